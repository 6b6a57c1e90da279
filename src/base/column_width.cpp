/*
 * Measures text in terminal columns: LineColumns decodes a line character by character and adds up
 * what CharacterColumns gives for each, looking in range tables from U+0300 on.
 */
#include "base/column_width.h"

#include <algorithm>
#include <iterator>

#include "base/text.h"

namespace qbx {

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};

#include "base/column_width_table.inc"

template <size_t N>
bool inTable(const CodeRange (&table)[N], char32_t character) {
    // The tables must be sorted with no overlaps: this finds the first range that begins after the
    // character, so only the range before it can hold it.
    const CodeRange* after =
        std::upper_bound(std::begin(table), std::end(table), character,
                         [](char32_t c, const CodeRange& range) { return c < range.first; });
    return after != std::begin(table) && character <= std::prev(after)->last;
}

constexpr int kTabWidth = 8;

}  // namespace

int CharacterColumns(char32_t character) {
    if (character < 0x20 || (character >= 0x7F && character < 0xA0)) {
        return 0;
    }
    if (character < 0x300) {
        return 1;
    }
    if (inTable(kZeroWidthCharacters, character)) {
        return 0;
    }
    return inTable(kWideCharacters, character) ? 2 : 1;
}

int LineColumns(std::string_view line) {
    int columns = 0;
    for (size_t i = 0; i < line.size();) {
        char32_t character = 0;
        const size_t length = DecodeUtf8(line, i, character);
        if (length == 0) {
            columns += 1;
            i += 1;
            continue;
        }
        i += length;
        // A tab's width depends on the columns before it: after 5 it adds 3, after 8 a full 8.
        columns +=
            character == '\t' ? kTabWidth - columns % kTabWidth : CharacterColumns(character);
    }
    return columns;
}

}  // namespace qbx
