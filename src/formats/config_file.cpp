/*
 * Turns configuration bytes into key and value pairs and back, and converts the delay and date
 * values. It only matches the keys it is handed, reporting each by its index, so the caller
 * decides what a key means.
 */
#include "formats/config_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "formats/cp1252.h"

namespace qbx::formats {

std::vector<ConfigLine> ReadConfigLines(std::string_view bytes,
                                        const std::vector<std::string_view>& keys) {
    std::vector<ConfigLine> found;
    for (const std::string& line : SplitLines(decodeWindowsText(bytes))) {
        for (size_t key = 0; key < keys.size(); ++key) {
            // Each key must bring its own "=", or a shorter key would also match a longer one.
            if (StartsWith(line, keys[key])) {
                found.push_back({key, line.substr(keys[key].size())});
            }
        }
    }
    return found;
}

std::string ConfigFileBytes(const std::vector<ConfigEntry>& entries) {
    std::string bytes;
    for (const ConfigEntry& entry : entries) {
        // Nothing is escaped, so a value must not contain a line end.
        bytes += entry.key;
        bytes += entry.value;
        bytes += NewLine;
    }
    return bytes;
}

namespace {

constexpr double kLargest = 1e9;

// Where from_chars gives up on a number out of range, its exponent's sign tells a huge
// number from a tiny one.
double outOfRange(std::string_view number) {
    const size_t exponent = number.find_first_of("eE");
    const bool tiny = exponent != std::string_view::npos && exponent + 1 < number.size() &&
                      number[exponent + 1] == '-';
    return tiny ? 0 : kLargest;
}

}  // namespace

long long ReadDelayNumber(std::string_view value) {
    size_t i = value.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        return 0;
    }
    bool negative = false;
    if (value[i] == '+' || value[i] == '-') {
        negative = value[i] == '-';
        ++i;
    }
    double number = 0;
    const char* first = value.data() + i;
    const auto [end, error] =
        std::from_chars(first, value.data() + value.size(), number, std::chars_format::general);
    // Text without a number leaves end at first; this is tested before the range error, which does
    // move end past the number.
    if (end == first) {
        return 0;
    }
    if (error == std::errc::result_out_of_range) {
        // On this error from_chars leaves number at 0, so the digits' text decides: "1e999" gives
        // a billion, "1e-999" gives 0.
        number = outOfRange(std::string_view(first, static_cast<size_t>(end - first)));
    } else if (error != std::errc()) {
        return 0;
    }
    if (negative) {
        number = -number;
    }
    // The limit keeps the cast to long long defined.
    number = std::fmax(-kLargest, std::fmin(kLargest, number));
    return static_cast<long long>(std::nearbyint(number));
}

std::string ConfigDate(int year, int month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
    return text;
}

}  // namespace qbx::formats
