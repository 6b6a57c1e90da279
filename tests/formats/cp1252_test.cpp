#include "formats/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace qbx::formats {
namespace {

std::string everyByte() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    return bytes;
}

TEST(Cp1252, EveryByteSurvivesTheTripThroughUtf8) {
    const std::string bytes = everyByte();
    const std::string text = cp1252ToUtf8(bytes);
    EXPECT_EQ(utf8ToCp1252(text), bytes);
    // One character per byte, whatever its UTF-8 length.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(one)), one) << "byte " << b;
    }
}

TEST(Cp1252, MapsTheHighControlRangeToItsPrintableCharacters) {
    const struct {
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {"\x80", "\xE2\x82\xAC"},  // euro sign
        {"\x85", "\xE2\x80\xA6"},  // ellipsis
        {"\x93\x94", "\xE2\x80\x9C\xE2\x80\x9D"},
        {"\x9F", "\xC5\xB8"},  // Y with diaeresis
        {"\x81", "\xC2\x81"},  // undefined in the code page: the C1 control of that value
        {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1252ToUtf8(c.bytes), c.utf8) << c.utf8;
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
    }
}

TEST(Cp1252, EachCharacterOrBadByteOutsideTheCodePageBecomesOneQuestionMark) {
    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"a\xE4\xB8\xAD"
         "b",
         "a?b"},                             // a CJK character, three bytes long
        {"\xF0\x9F\x98\x80", "?"},           // four bytes, beyond the basic plane
        {"\xC2\x80", "?"},                   // U+0080: its byte stands for the euro sign
        {"\xC5\x81", "?"},                   // L with stroke: not in the code page
        {"caf\xE9", "caf?"},                 // a lone Latin-1 byte is not UTF-8
        {"\xC3", "?"},                       // cut-off sequence at the end
        {"\xC0\x80", "??"},                  // overlong encoding of NUL
        {"\xED\xA0\x80", "???"},             // a surrogate half
        {"\xE2\x82\xAC\xE2\x82", "\x80??"},  // a good character, then a cut-off one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
    }
}

TEST(DecodeWindowsText, KeepsValidUtf8AndReadsAnythingElseAsTheCodePage) {
    EXPECT_EQ(decodeWindowsText("caf\xC3\xA9 \xE2\x82\xAC"), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(decodeWindowsText("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
    // One bad byte makes the whole text Windows-1252, the valid sequences included.
    EXPECT_EQ(decodeWindowsText("\xC3\xA9\xFF"), "\xC3\x83\xC2\xA9\xC3\xBF");
    EXPECT_EQ(decodeWindowsText(""), "");
}

}  // namespace
}  // namespace qbx::formats
