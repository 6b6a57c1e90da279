#pragma once

// The header and footer files ("header.dat", "footer.dat"): one line of the block per
// line of the file, each followed by CR LF, the last included; a block of no lines is an
// empty file. On reading, a CR ends a line and a LF right after it is dropped; a lone LF
// stays in its line; a last line without a line end counts. The text is UTF-8 when the
// whole file is valid UTF-8, else Windows-1252 (files carried over from the original);
// it is always written as UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace qbx::formats {

// The lines of a block file's bytes.
std::vector<std::string> BlockFileLines(std::string_view bytes);

// The bytes of a block file holding these lines.
std::string BlockFileBytes(const std::vector<std::string>& lines);

}  // namespace qbx::formats
