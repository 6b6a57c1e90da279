#pragma once

// One switch as the window makes it: the signature layer writes the target file
// (signatures/switch.h), and the Main tab shows the block, its title and its number.

#include "app/app.h"

namespace qbx {

// Writes record Selection when it is greater than 0, else one drawn at random. False,
// with a message on the status line, when nothing could be written.
bool SignatureRandomize(App& app, int Selection);

// Composes record n into the Main tab without writing the target file; false, said on
// the status line, when it cannot be read.
bool SwitchRead(App& app, int n);

}  // namespace qbx
