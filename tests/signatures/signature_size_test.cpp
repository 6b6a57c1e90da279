// The size of a composed signature: lines and widest line in columns, as newsreaders
// judge it.

#include "signatures/signature_size.h"

#include <gtest/gtest.h>

#include <string>

#include "base/column_width.h"
#include "signatures/switch.h"

namespace qbx::signatures {
namespace {

std::string line(int columns) {
    return std::string(static_cast<size_t>(columns), 'x');
}

// A kanji, two columns wide, count times.
std::string kanji(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "\xE6\xBC\xA2";
    }
    return text;
}

// A text as a switch composes it with "Use Headers" and "Use Footers" on: a "-- " header
// line and a footer whose last line is blank.
std::string framed(const std::string& text) {
    Settings settings;
    settings.UseHeaders = true;
    settings.UseFooters = true;
    const HeaderFooter blocks{{"-- ", "Jane Doe"}, {"http://example.org/", ""}};
    return ComposeSignatureBlock(settings, blocks, text);
}

TEST(MeasureSignature, CountsLinesAndTheWidestLineAsANewsreaderWould) {
    const std::string eighty = line(80);
    const struct {
        const char* name;
        std::string block;
        SignatureSize size;
        bool exceeds;
    } cases[] = {
        {"empty", "", {0, 0}, false},
        {"one line", "Jane\r\n", {1, 4}, false},
        {"no line end at the end", "Jane", {1, 4}, false},
        {"blank lines at the end", "a\r\nbb\r\n\r\n  \r\n\t\r\n", {2, 2}, false},
        {"blank lines inside count", "a\r\n\r\nb\r\n", {3, 1}, false},
        {"a leading delimiter", "-- \r\na\r\nb\r\nc\r\nd\r\n", {4, 1}, false},
        {"a delimiter further down counts", "a\r\n-- \r\nb\r\n", {3, 3}, false},
        {"a delimiter without its blank counts", "--\r\na\r\n", {2, 2}, false},
        {"only a delimiter", "-- \r\n\r\n", {0, 0}, false},
        {"header and footer counted", framed("a\r\nb\r\n"), {4, 19}, false},
        {"header and footer make 5 lines", framed("a\r\nb\r\nc\r\n"), {5, 19}, true},
        {"a tab to the next multiple of 8", "\tx\r\nabc\tx\r\nabcdefgh\tx\r\n", {3, 17}, false},
        {"exactly 4 x 80",
         eighty + "\r\n" + eighty + "\r\n" + eighty + "\r\n" + eighty + "\r\n",
         {4, 80},
         false},
        {"5 lines", "1\r\n2\r\n3\r\n4\r\n5\r\n", {5, 1}, true},
        {"81 columns", line(81) + "\r\n", {1, 81}, true},
        {"80 columns by a tab", line(73) + "\tx\r\n", {1, 81}, true},
        // Four kanji and a full-width letter take 2 columns each; é and a combining
        // accent take 1 and 0.
        {"wide characters",
         "\xE6\xBC\xA2\xE5\xAD\x97\xE6\xBC\xA2\xE5\xAD\x97\xEF\xBC\xA1\r\n"
         "e\xCC\x81\xC3\xA9\r\n",
         {2, 10},
         false},
        {"40 kanji fill 80 columns", kanji(40) + "\r\n", {1, 80}, false},
        {"41 kanji are too wide", kanji(41), {1, 82}, true},
        {"lone CR and LF end lines too", "a\rb\nc", {3, 1}, false},
        {"a byte that is not UTF-8 takes a column", "caf\xE9\r\n", {1, 4}, false},
    };
    for (const auto& c : cases) {
        const SignatureSize size = MeasureSignature(c.block);
        EXPECT_EQ(size.lines, c.size.lines) << c.name;
        EXPECT_EQ(size.widest, c.size.widest) << c.name;
        EXPECT_EQ(ExceedsCommonLimit(size), c.exceeds) << c.name;
    }
}

TEST(MeasureSignature, WidthsComeFromTheTableNotTheLocale) {
    const struct {
        char32_t character;
        int columns;
    } cases[] = {
        {U'a', 1},    {0x00E9, 1}, {0x0301, 0},  // combining acute accent
        {0x200B, 0},                             // zero width space
        {0x1100, 2},                             // Hangul choseong, wide
        {0x3000, 2},  {0x4E00, 2}, {0x9FFF, 2},
        {0xAC00, 2},  {0xFF21, 2}, {0xFF61, 1},  // half-width katakana stop
        {0x1F600, 2},                            // an emoji face
        {0x20000, 2}, {0x0007, 0}, {0x0378, 1},  // unassigned, narrow
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CharacterColumns(c.character), c.columns) << std::hex << c.character;
    }
}

TEST(SizeWarning, SaysTheSizeOnlyWhenItExceedsTheCommonLimit) {
    EXPECT_EQ(SizeToolTip({1, 1}), "Signature size: 1 line, the widest 1 column");
    EXPECT_EQ(SizeToolTip({4, 80}), "Signature size: 4 lines, the widest 80 columns");
    EXPECT_EQ(SizeWarning({4, 80}), "");
    EXPECT_EQ(SizeWarning({5, 20}),
              " The signature has 5 lines, the widest 20 columns: more than the 4 lines of at "
              "most 80 columns that many newsreaders accept.");
    EXPECT_NE(SizeWarning({2, 81}), "");
}

}  // namespace
}  // namespace qbx::signatures
