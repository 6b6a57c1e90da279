#pragma once

// The header and footer blocks: "header.dat" and "footer.dat" in the data folder, one
// line of the block per line of the file, each ending in CR LF, the last included. A
// block of no lines is an empty file; a missing file is created holding one empty line.

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"

namespace qbx {

// Reads both files, creating a missing one first.
void HF_Load(App& app);

// Stores the block in the editor box (when one is being edited) and rewrites both files.
void HF_Save(App& app);

// A block file's lines: a CR ends a line and a LF right after it is dropped; a lone LF
// stays in its line; a last line without a line end counts.
std::vector<std::string> BlockFileLines(std::string_view text);

}  // namespace qbx
