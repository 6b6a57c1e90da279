#pragma once

// How many columns a character takes on a terminal, from a built-in table of the Unicode
// East Asian Width property, so that the answer is the same whatever the locale.

#include <cstdint>
#include <string_view>

namespace qbx {

// 2 for a wide or full-width character, 0 for a combining mark, a format character or a
// control character, 1 for every other.
int CharacterColumns(char32_t character);

// The columns of one line of UTF-8 text, a tab advancing to the next multiple of 8. A
// byte that is not part of a valid UTF-8 character counts one column.
int LineColumns(std::string_view line);

}  // namespace qbx
