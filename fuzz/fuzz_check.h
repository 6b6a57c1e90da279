#pragma once

// Stops the run at a broken property, so that libFuzzer keeps the input that broke it.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace qbx::fuzz {

inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing
// past U+10FFFF. Written from the table of well-formed byte sequences rather than by
// decoding, so that it does not share its mistakes with the code page module's check.
inline bool isWellFormedUtf8(std::string_view bytes) {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto within = [](unsigned char byte, unsigned char low, unsigned char high) {
        return byte >= low && byte <= high;
    };
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = at(i);
        // The range of the second byte, which is where the lead's exceptions lie; any
        // further bytes are plain continuation bytes.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        size_t length = 0;
        if (lead <= 0x7F) {
            length = 1;
        } else if (within(lead, 0xC2, 0xDF)) {
            length = 2;
        } else if (lead == 0xE0) {
            length = 3, low = 0xA0;
        } else if (lead == 0xED) {
            length = 3, high = 0x9F;
        } else if (within(lead, 0xE1, 0xEF)) {
            length = 3;
        } else if (lead == 0xF0) {
            length = 4, low = 0x90;
        } else if (lead == 0xF4) {
            length = 4, high = 0x8F;
        } else if (within(lead, 0xF1, 0xF3)) {
            length = 4;
        } else {
            return false;
        }
        if (bytes.size() - i < length) {
            return false;
        }
        if (length > 1 && !within(at(i + 1), low, high)) {
            return false;
        }
        for (size_t k = 2; k < length; ++k) {
            if (!within(at(i + k), 0x80, 0xBF)) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

}  // namespace qbx::fuzz
