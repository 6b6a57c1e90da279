#pragma once

// The configuration file's lines: "Key=value", each ending in CR LF. A key ends with its
// "=" and is matched exactly, on its whole length, at the start of a line; the value is
// the rest of the line, blanks included. There are no sections, comments or quotes; a
// line that matches no key is skipped, and a key given twice counts twice, in file
// order. The text is UTF-8 when the whole file is valid UTF-8, else Windows-1252; it is
// always written as UTF-8. Which keys there are, and what they mean, is the settings'
// business (signatures/settings.h).

#include <string>
#include <string_view>
#include <vector>

namespace qbx::formats {

struct ConfigLine {
    size_t key = 0;  // index into the keys given
    std::string value;
};

// Every line that begins with one of the keys, in file order.
std::vector<ConfigLine> ReadConfigLines(std::string_view bytes,
                                        const std::vector<std::string_view>& keys);

struct ConfigEntry {
    std::string_view key;
    std::string value;
};

// The file's bytes: each key and its value on a line of its own.
std::string ConfigFileBytes(const std::vector<ConfigEntry>& entries);

// A delay value: leading blanks skipped, the longest leading decimal number taken and
// rounded, halves to the even neighbour; 0 when there is none. Numbers too large to
// hold read as a very large number, too small ones as 0.
long long ReadDelayNumber(std::string_view value);

// A date as the file writes it: month-day-year, as 09-30-1996.
std::string ConfigDate(int year, int month, int day);

}  // namespace qbx::formats
