// Single records: the text as stored, reading, saving, adding and taking out.

#include "signatures/records.h"

#include <gtest/gtest.h>

#include "support/temporary_folder.h"

namespace qbx {
namespace {

TEST(TextForStorage, LeavesExactlyOneLineBreakAtTheEnd) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"line", "line\r\n"},
        {"line\r\n", "line\r\n"},
        {"line\r\n\r\n\r\n", "line\r\n"},
        {"a\r\n\r\nb", "a\r\n\r\nb\r\n"},  // blank lines inside stay
        {"\r\n", "[Empty]\r\n"},
        {"\r\n\r\n", "\r\n"},
        {"\r\n\r\n\r\n", "\r\n"},
        {"", ""},
        // Only whole CR LF pairs count as line breaks; anything else at the end stays.
        {"line\r", "line\r\r\n"},
        {"line\n", "line\n\r\n"},
        {"line\n\r", "line\n\r\r\n"},
        {"line  ", "line  \r\n"},
        {"line\t", "line\t\r\n"},
        {"line\r\n ", "line\r\n \r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(signatures::TextForStorage(c.typed), c.stored) << c.typed;
    }
}

TEST(TextAsStored, KeepsEveryCharacter) {
    EXPECT_EQ(signatures::TextAsStored("caf\u00e9 \u6f22\U0001F600\r\n\r\n"),
              "caf\u00e9 \u6f22\U0001F600\r\n");
    EXPECT_EQ(signatures::TextAsStored("\r\n"), "[Empty]\r\n");
    // The record's field ends the text.
    EXPECT_EQ(signatures::TextAsStored(std::string(6000, 'x')).size(), 5000u);
}

TEST(CutTextNote, SaysHowManyCharactersTheCutTextKeeps) {
    formats::SigRecord record;
    record.Text = std::string(5000, 'x');
    EXPECT_EQ(signatures::CutTextNote(record), "");
    // Cyrillic is two bytes a character: 2500 fit, and the title does not count.
    record.Text.clear();
    for (int i = 0; i < 2600; ++i) {
        record.Text += "\u0436";
    }
    EXPECT_EQ(signatures::CutTextNote(record),
              " The text was too long for the database and was cut to its first 2500 "
              "characters.");
}

}  // namespace
}  // namespace qbx
