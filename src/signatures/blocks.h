#pragma once

// The header and footer blocks that frame a signature, kept in their two files
// (formats/block_file.h).

#include <string>
#include <vector>

#include "signatures/outcome.h"

namespace qbx::signatures {

struct HeaderFooter {
    std::vector<std::string> HeaderLines;  // line i of the block is HeaderLines[i - 1]
    std::vector<std::string> FooterLines;
};

enum class MissingBlock {
    Create,   // the window creates a missing file holding one empty line
    ReadOnly  // the command line changes no file: a missing one reads as that empty line
};

// Reads a block file into lines; on failure the lines are empty.
Outcome LoadBlock(const std::string& path, MissingBlock missing, std::vector<std::string>& lines);

// Replaces a block file with these lines.
Outcome SaveBlock(const std::string& path, const std::vector<std::string>& lines);

}  // namespace qbx::signatures
