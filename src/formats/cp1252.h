#pragma once

// Windows-1252, the single-byte code page of the database records that it can hold:
// every character is one byte, as older writers of the file wrote them.

#include <string>
#include <string_view>

namespace qbx::formats {

// Each byte becomes its character, in UTF-8.
std::string cp1252ToUtf8(std::string_view bytes);

// Each character becomes one byte; a character the code page cannot hold, and a byte
// that is not valid UTF-8, becomes "?".
std::string utf8ToCp1252(std::string_view text);

// Whether the code page holds every character of a UTF-8 text; a byte that is not valid
// UTF-8 counts as held, since either encoding gives it as "?".
bool holdsOnlyCp1252(std::string_view text);

// Valid UTF-8 text comes through unchanged; anything else is read as Windows-1252.
std::string decodeWindowsText(std::string_view bytes);

}  // namespace qbx::formats
