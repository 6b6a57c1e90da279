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
    EXPECT_EQ(Utf8Prefix("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
    EXPECT_EQ(Utf8Length("\xC3\xA9t\xC3\xA9"), 3u);
}

}  // namespace
}  // namespace qbx
