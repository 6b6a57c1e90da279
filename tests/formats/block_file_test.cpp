// The header and footer files' lines and bytes.

#include "formats/block_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qbx {
namespace {

using Lines = std::vector<std::string>;

TEST(BlockFileLines, EndsALineAtCrAndDropsOnlyTheLfRightAfterIt) {
    const struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},  // a last line without line end counts
        {"a\nb\r\n", {"a\nb"}},        // a lone LF stays in its line
        {"\n", {"\n"}},
        {"a\r\n\nb", {"a", "\nb"}},  // only the first LF after a CR goes
        {" \t ", {" \t "}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formats::BlockFileLines(c.text), c.lines) << c.text;
    }
}

TEST(BlockFileLines, ReadsUtf8AsItIsAndAnythingElseAsWindows1252) {
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"H\xC3\xA9\r\n", {"H\xC3\xA9"}},                            // UTF-8 stays
        {"H\xE9\r\n", {"H\xC3\xA9"}},                                // a carried-over é
        {"\x80 \xA9\r\n", {"\xE2\x82\xAC \xC2\xA9"}},                // € and ©
        {"\xC3\xA9\r\n\xE9\r\n", {"\xC3\x83\xC2\xA9", "\xC3\xA9"}},  // one file, one encoding
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formats::BlockFileLines(c.bytes), c.lines) << c.bytes;
    }
}

TEST(BlockFileBytes, WritesEveryLineWithItsLineEndAsUtf8) {
    EXPECT_EQ(formats::BlockFileBytes({}), "");
    EXPECT_EQ(formats::BlockFileBytes({""}), "\r\n");
    EXPECT_EQ(formats::BlockFileBytes({"H\xC3\xA9", "x"}), "H\xC3\xA9\r\nx\r\n");
    // What was read from a single-byte file is written back as UTF-8, nothing lost.
    EXPECT_EQ(formats::BlockFileBytes(formats::BlockFileLines("H\xE9\r\n")), "H\xC3\xA9\r\n");
}

}  // namespace
}  // namespace qbx
