/*
 * Checks the base text helpers against literal inputs and results: number formatting, line
 * splitting, cutting and counting UTF-8 characters, and replacing invalid bytes. EndOfAscii has no
 * expected column; it is held against a count made in the loop. The tests share no state, and a
 * failing table row prints its input.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace qbx {
namespace {

TEST(NumberText, PutsABlankBeforeZeroAndPositiveNumbersAndAMinusBeforeNegativeOnes) {
    EXPECT_EQ(NumberText(0), " 0");
    EXPECT_EQ(NumberText(12), " 12");
    EXPECT_EQ(NumberText(-3), "-3");
    EXPECT_EQ("Total Signatures:" + NumberText(12), "Total Signatures: 12");
}

TEST(SplitLines, EndsLinesAtCrLfCrOrLfAndCountsALastLineWithoutEnd) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"\r\n\r\n", {"", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
    }
}

TEST(Utf8Prefix, CutsWholeCharactersNotBytes) {
    EXPECT_EQ(Utf8Prefix("abc", 5), "abc");
    EXPECT_EQ(Utf8Prefix("abcdef", 3), "abc");
    // This text has three characters in five bytes, as é is the pair C3 A9: its first two
    // characters are three bytes, while a cut at two bytes would give é alone.
    EXPECT_EQ(Utf8Prefix("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
    EXPECT_EQ(Utf8Length("\xC3\xA9t\xC3\xA9"), 3u);
}

TEST(ValidUtf8, KeepsEveryCharacterAndGivesEachBadByteAsAQuestionMark) {
    // ASCII runs shorter and longer than the eight bytes looked at together, and bad bytes
    // at each place in such a run.
    const struct {
        std::string text;
        std::string valid;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"seventeen letters", "seventeen letters"},
        {"abcdefg\xC3\xA9", "abcdefg\xC3\xA9"},
        {"abcdefgh\xC3\xA9ijklmnop\xF0\x9F\x98\x80", "abcdefgh\xC3\xA9ijklmnop\xF0\x9F\x98\x80"},
        {"abcdefghijk\xFFlmnop", "abcdefghijk?lmnop"},
        {"\x80\x80", "??"},
        {"abc\xC3", "abc?"},
        {"12345678\xE2\x82", "12345678??"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValidUtf8(c.text), c.valid) << c.text;
        size_t ascii = 0;
        // A byte-by-byte count serves as the reference: abcdefghijk before FF must give 11, three
        // bytes past the first group of eight.
        while (ascii < c.text.size() && static_cast<unsigned char>(c.text[ascii]) < 0x80) {
            ++ascii;
        }
        EXPECT_EQ(EndOfAscii(c.text, 0), ascii) << c.text;
    }
}

}  // namespace
}  // namespace qbx
