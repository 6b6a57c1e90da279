/*
 * Helpers without state for numbers, paths, lines, UTF-8 and hexadecimal digits. Splitting into
 * lines rests on LineAt, which LineViews calls until the start position leaves the text;
 * SplitLines then copies the views. DecodeUtf8 judges single characters for MapUtf8, while
 * Utf8Length and Utf8Prefix only count bytes that are not continuation bytes and so validate
 * nothing. Results of type string_view point into the caller's text, which must outlive them.
 */
#include "base/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qbx {

std::string NumberText(long long number) {
    return number < 0 ? std::to_string(number) : " " + std::to_string(number);
}

std::string PathInFolder(std::string_view folder, std::string_view fileName) {
    std::string path(folder);
    path += PathSeparator;
    path += fileName;
    return path;
}

std::string_view FileNameOf(std::string_view path) {
    const std::size_t separator = path.rfind(PathSeparator);
    // A path that ends in a separator gives an empty name.
    return separator == std::string_view::npos ? path
                                               : path.substr(separator + PathSeparator.size());
}

std::string FolderOfPath(std::string_view path) {
    const size_t slash = path.rfind(PathSeparator.front());
    if (slash == std::string_view::npos) {
        return ".";
    }
    // For /a the slash is at 0, and cutting there would leave an empty folder instead of the root.
    return slash == 0 ? std::string(PathSeparator) : std::string(path.substr(0, slash));
}

std::string WithoutTrailingSeparators(std::string_view folder) {
    // The size check spares the last separator: a// becomes a, and /// becomes /.
    while (folder.size() > 1 && folder.back() == PathSeparator.front()) {
        folder.remove_suffix(1);
    }
    return std::string(folder);
}

std::string_view LineAt(std::string_view text, size_t& start) {
    const size_t from = std::min(start, text.size());
    // Without a further line end the search gives npos, which min turns into the text's size.
    // start then lands one past the text, which ends the loop in LineViews.
    const size_t end = std::min(text.find_first_of("\r\n", from), text.size());
    start = end + 1;
    // CR LF counts as one line end: for a CR LF b, end is 1 and start goes to 2, then to 3, where
    // b stands.
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') {
        ++start;
    }
    return text.substr(from, end - from);
}

std::vector<std::string> SplitLines(std::string_view text) {
    const std::vector<std::string_view> views = LineViews(text);
    return {views.begin(), views.end()};
}

std::vector<std::string_view> LineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    // A line end that closes the text opens no further line: a LF gives one line, a LF LF gives a
    // and an empty one.
    for (size_t start = 0; start < text.size();) {
        lines.push_back(LineAt(text, start));
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += NewLine;
    }
    return text;
}

namespace {

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::string Utf8Prefix(std::string_view text, size_t count) {
    size_t end = 0;
    for (size_t characters = 0; end < text.size(); ++end) {
        // Stops at the first byte of the character after the last one wanted, so no character is
        // split. With count 1, a two-byte character followed by a ends at 2.
        if (!isContinuationByte(text[end]) && characters++ == count) {
            break;
        }
    }
    return std::string(text.substr(0, end));
}

size_t Utf8Length(std::string_view text) {
    size_t characters = 0;
    for (char byte : text) {
        characters += isContinuationByte(byte) ? 0 : 1;
    }
    return characters;
}

std::string HexWord(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex = "x";
    hex.reserve(1 + 2 * bytes.size());
    for (const char c : bytes) {
        // A negative char would give a negative index after the shift.
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // The first byte settles most comparisons of a configuration line against the keys.
    return prefix.empty() || (!text.empty() && text.front() == prefix.front() &&
                              text.substr(0, prefix.size()) == prefix);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size check comes first because the subtraction would wrap for a suffix longer than the
    // text.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

size_t EndOfAscii(std::string_view text, size_t from) {
    // Eight bytes at a time: none of them has its high bit set.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        if ((word & kHighBits) != 0) {
            break;
        }
    }
    // Finds the exact place within the word that stopped the loop above, and covers a tail shorter
    // than eight bytes.
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) {
        ++i;
    }
    return i;
}

size_t AppendAscii(std::string& out, std::string_view text, size_t from) {
    const size_t end = EndOfAscii(text, from);
    out.append(text.substr(from, end - from));
    return end;
}

std::string ValidUtf8(std::string_view text) {
    // MapUtf8 copies the ASCII and writes the question marks itself, so the callback only passes
    // valid characters through.
    return MapUtf8(text,
                   [](std::string& out, char32_t, std::string_view bytes) { out.append(bytes); });
}

// The lead byte gives the length, the top bits and the smallest value that needs such a length;
// each further byte adds six bits. E2 82 AC goes from 0x2 to 0x82 to 0x20AC. i must lie within the
// text, and c means nothing when the result is 0.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& c) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (next & 0x3F);
    }
    // Refuses overlong forms (C0 80 gives 0, below its min of 0x80), surrogates and values past
    // the end of Unicode.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace qbx
