#pragma once

// The signature block as a newsreader reads it: a record's text framed by the header and
// footer lines, and the target file's bytes for it in the line ends the settings name.

#include <string>

#include "signatures/blocks.h"
#include "signatures/settings.h"

namespace qbx::signatures {

// The block of a record's text with its header and footer.
std::string ComposeSignatureBlock(const Settings& settings, const HeaderFooter& blocks,
                                  const std::string& text);

// The target file's bytes for a composed block: every CR LF and every lone CR or LF
// becomes the line end the settings name; an LF file ends after its last line that is
// not empty or blank, a CR LF one with one more line end after the block.
std::string TargetFileBytes(const std::string& block, LineEnds lineEnds);

}  // namespace qbx::signatures
