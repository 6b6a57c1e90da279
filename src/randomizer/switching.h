#pragma once

// One switch: a named or randomly drawn signature, framed by the header and footer
// lines while their ticks are set, replaces the target signature file and shows on the
// Main tab.
//
// The target file holds, in the system's text encoding: each header line and CR LF (with
// "Use Headers" ticked), the signature's text as stored, each footer line and CR LF (with
// "Use Footers" ticked), and one more CR LF.

#include <string>

#include "core/app.h"

namespace qbx {

// Writes record Selection when it is greater than 0, else one drawn at random. False,
// with a message on the status line, when nothing could be written.
bool SignatureRandomize(App& app, int Selection);

// Puts the block of a record's text and its header and footer into the Main tab's box,
// and its title above it.
void ComposeSignatureBlock(App& app, const std::string& text, const std::string& title);

// A record number from 1 to count, each equally likely, from the random source.
int DrawRecordNumber(platform::RandomSource& random, int count);

}  // namespace qbx
