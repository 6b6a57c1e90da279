/*
 * Converts text between Windows-1252 and UTF-8 by way of code points, and decides which of the two
 * a file's bytes are in. ASCII is the same in both, so the loops pass over runs of it and handle
 * only the remaining bytes one character at a time.
 */
#include "formats/cp1252.h"

#include <array>
#include <cstdint>

#include "base/text.h"

namespace qbx::formats {

namespace {

// 0x80 to 0x9F; the five bytes the code page leaves undefined map to the C1 controls of
// the same value, as Windows itself maps them, so that every byte survives a round trip.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside 0x80 to 0x9F a byte equals its code point. The parameter is unsigned so that high bytes
// do not turn negative.
char32_t byteToCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

// The Windows byte 0x80 is U+20AC, which takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The reverse of byteToCodePoint: U+20AC is found at index 0 and gives 0x80. A result of -1 means
// that the code page has no such character.
int codePointToByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    for (size_t k = 0; k < kHighControls.size(); ++k) {
        if (kHighControls[k] == c) {
            return static_cast<int>(0x80 + k);
        }
    }
    return -1;
}

bool isValidUtf8(std::string_view bytes) {
    for (size_t i = EndOfAscii(bytes, 0); i < bytes.size(); i = EndOfAscii(bytes, i)) {
        char32_t c = 0;
        const size_t length = DecodeUtf8(bytes, i, c);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // This is a starting size only, as one high byte can become three.
    out.reserve(bytes.size());
    for (size_t i = AppendAscii(out, bytes, 0); i < bytes.size(); i = AppendAscii(out, bytes, i)) {
        appendUtf8(out, byteToCodePoint(static_cast<unsigned char>(bytes[i])));
        ++i;
    }
    return out;
}

std::string utf8ToCp1252(std::string_view text) {
    return MapUtf8(text, [](std::string& out, char32_t c, std::string_view) {
        const int byte = codePointToByte(c);
        // A character without a Windows byte is lost as "?"; holdsOnlyCp1252 can tell beforehand.
        out += byte < 0 ? '?' : static_cast<char>(byte);
    });
}

bool holdsOnlyCp1252(std::string_view text) {
    for (size_t i = EndOfAscii(text, 0); i < text.size(); i = EndOfAscii(text, i)) {
        char32_t c = 0;
        const size_t length = DecodeUtf8(text, i, c);
        if (length != 0 && codePointToByte(c) < 0) {
            return false;
        }
        // Bytes that do not decode are stepped over singly and do not make the answer false.
        i += length == 0 ? 1 : length;
    }
    return true;
}

std::string decodeWindowsText(std::string_view bytes) {
    // One invalid sequence makes the whole text Windows-1252. Bytes C3 A9 alone are valid UTF-8
    // and stay one character, while a lone E9 is converted.
    return isValidUtf8(bytes) ? std::string(bytes) : cp1252ToUtf8(bytes);
}

}  // namespace qbx::formats
