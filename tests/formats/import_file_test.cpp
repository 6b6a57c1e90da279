/*
 * Checks how a text file of signatures is split into titles and texts. One table pairs the bytes
 * of a file with the entries it must give, and a single loop runs ParseImportFile over the rows
 * and also checks whether the file stopped inside an entry. An entry is a header line, one line
 * that is dropped, the lines of the text and a lone "." as its end. Results are UTF-8 with CR LF
 * line ends, whatever the file used.
 */
#include "formats/import_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qbx::formats {
namespace {

using Signatures = std::vector<ImportedSignature>;

// Repeats whole pieces, so a character of several bytes is never split.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST(ParseImportFile, FindsEveryEntryAsTheFileLaysItOut) {
    const std::string longTitle(101, 't');
    // Line ends count towards the 5000 characters of a text: 4990 and CR LF make 4992, which
    // leaves room for the eight characters "second-l" of the next line.
    const std::string longLine(4990, 'x');
    // The header needs its exact case and the blank after the colon; otherwise its line is skipped
    // like any other outside an entry. The line after it is dropped whatever it says, except a
    // lone ".", which ends the entry at once with an empty text. In the row that is cut by
    // characters, 50 letters and 60 accented ones are 110 characters, so 50 of each stay.
    const struct {
        const char* what;
        std::string bytes;
        Signatures expected;
        // False unless a row says otherwise; the last three do. Their unfinished entry is still
        // returned, and a last line without a line end gets one.
        bool endsInsideEntry = false;
    } cases[] = {
        {"an empty file", "", {}},
        {"no header line", "Hello\r\nthere\r\n.\r\n", {}},
        {"three entries back to back",
         "X-Signature: A\r\n-\r\na1\r\n.\r\nX-Signature: B\r\n-\r\nb1\r\nb2\r\n.\r\n"
         "X-Signature: C\r\n-\r\nc1\r\n.\r\n",
         {{"A", "a1\r\n"}, {"B", "b1\r\nb2\r\n"}, {"C", "c1\r\n"}}},
        {"the line after the header is dropped, blank lines between entries are skipped",
         "X-Signature: Work\r\n\r\nline one\r\nline two\r\n.\r\n\r\n\r\n"
         "X-Signature: Home\r\nanything here\r\nhome\r\n.\r\n",
         {{"Work", "line one\r\nline two\r\n"}, {"Home", "home\r\n"}}},
        {"a header followed by \".\" has an empty text",
         "X-Signature: Bare\r\n.\r\n",
         {{"Bare", ""}}},
        {"a dropped line and then \".\"", "X-Signature: Bare\r\nskip\r\n.\r\n", {{"Bare", ""}}},
        {"lines before, between and after entries are skipped",
         "junk\r\nX-Signature:NoBlank\r\n.\r\nX-Signature: One\r\n-\r\n1\r\n.\r\nmore\r\n",
         {{"One", "1\r\n"}}},
        {"the header is case-sensitive",
         "x-Signature: a\r\n-\r\nt\r\n.\r\nX-signature: b\r\n-\r\nt\r\n.\r\n",
         {}},
        {"only a lone \".\" ends an entry",
         "X-Signature: Dots\r\n-\r\n..\r\n. \r\n .\r\n.\r\n",
         {{"Dots", "..\r\n. \r\n .\r\n"}}},
        {"a header line inside a text is text",
         "X-Signature: Outer\r\n-\r\nX-Signature: Inner\r\n.\r\n",
         {{"Outer", "X-Signature: Inner\r\n"}}},
        {"empty lines inside and at the end of a text are kept",
         "X-Signature: Gaps\r\n-\r\na\r\n\r\nb\r\n\r\n\r\n.\r\n",
         {{"Gaps", "a\r\n\r\nb\r\n\r\n\r\n"}}},
        {"an empty title", "X-Signature: \r\n-\r\nt\r\n.\r\n", {{"", "t\r\n"}}},
        {"a title is cut to 100 characters",
         "X-Signature: " + longTitle + "\r\n-\r\nt\r\n.\r\n",
         {{std::string(100, 't'), "t\r\n"}}},
        {"a text is cut to 5000 characters",
         "X-Signature: Long\r\n-\r\n" + longLine + "\r\nsecond-line\r\n.\r\n",
         {{"Long", longLine + "\r\nsecond-l"}}},
        {"CR-only line ends", "X-Signature: Mac\r-\rm1\rm2\r.\r", {{"Mac", "m1\r\nm2\r\n"}}},
        {"LF-only line ends", "X-Signature: Unix\n-\nu1\n.\n", {{"Unix", "u1\r\n"}}},
        {"no line end after the last \".\"", "X-Signature: End\r\n-\r\ne\r\n.", {{"End", "e\r\n"}}},
        {"UTF-8 stays UTF-8",
         "X-Signature: Caf\xC3\xA9\r\n-\r\n\xE2\x82\xAC 5\r\n.\r\n",
         {{"Caf\xC3\xA9", "\xE2\x82\xAC 5\r\n"}}},
        {"anything else is Windows-1252",
         "X-Signature: Caf\xE9\r\n-\r\n\x80 5\r\n.\r\n",
         {{"Caf\xC3\xA9", "\xE2\x82\xAC 5\r\n"}}},
        {"a title beyond ASCII is cut by characters",
         "X-Signature: " + repeated("a", 50) + repeated("\xC3\xA9", 60) + "\r\n.\r\n",
         {{repeated("a", 50) + repeated("\xC3\xA9", 50), ""}}},
        // The file ends inside an entry: what was read so far is the entry.
        {"ends after the header line", "X-Signature: Cut\r\n", {{"Cut", ""}}, true},
        {"ends after the dropped line", "X-Signature: Cut\r\n-\r\n", {{"Cut", ""}}, true},
        {"ends inside the text",
         "X-Signature: Whole\r\n-\r\nw\r\n.\r\nX-Signature: Cut\r\n-\r\nc1\r\nc2",
         {{"Whole", "w\r\n"}, {"Cut", "c1\r\nc2\r\n"}},
         true},
    };
    for (const auto& c : cases) {
        const ImportFileContents contents = ParseImportFile(c.bytes);
        // Compares the complete list, so an extra entry, a missing one or a wrong order fails as
        // well as a wrong text.
        EXPECT_EQ(contents.signatures, c.expected) << c.what;
        EXPECT_EQ(contents.endsInsideEntry, c.endsInsideEntry) << c.what;
    }
}

}  // namespace
}  // namespace qbx::formats
