// The newsreader's title pattern and command line.

#include "signatures/newsreader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace qbx::signatures {
namespace {

// The tests run tables of inputs through title matching, command-line splitting and the building
// of a command from the settings. The first two work on strings alone. The last needs a real file
// in a temporary folder, since the same settings give one program or a list of words depending on
// whether the whole line names an existing file.
TEST(TitleMatches, TheWholeTitleAgainstAGlobLetterCaseAside) {
    const struct {
        const char* pattern;
        const char* title;
        bool matches;
    } cases[] = {
        {"Agent -*", "Agent - [alt.test]", true},
        {"Agent -*", "Agent -", true},
        {"Agent -*", "AGENT - News", true},
        {"Agent -*", "agent - news", true},
        {"Agent -*", "My Agent - News", false},
        {"Agent -*", "Agent- News", false},
        {"Agent -*", "Agent", false},
        {"Agent -*", "", false},
        {"Pan*", "Pan", true},
        {"*Mozilla Thunderbird", "Inbox - Mozilla Thunderbird", true},
        {"*Mozilla Thunderbird", "Mozilla Thunderbird - Inbox", false},
        {"Claws Mail*", "Claws Mail - 4.1.1", true},
        {"tin ?.?.?", "tin 2.6.2", true},
        {"tin ?.?.?", "tin 2.6.21", false},
        {"*a*b", "xaybzab", true},
        {"*a*b", "xaybza", false},
        {"**", "", true},
        {"", "", true},
        {"", "x", false},
        // A character is a code point; the case of accented Latin-1 letters is ignored too,
        // but not the signs among them, nor stray bytes, nor letters beyond.
        {"Caf? *", "Caf\xC3\xA9 News", true},
        {"\xC3\x89*", "\xC3\xA9t\xC3\xA9", true},
        {"*\xC3\xBE", "\xC3\x9E", true},
        {"\xC3\x97", "\xC3\xB7", false},
        {"\xC3\x89", "\xE9", false},
        {"\xC5\x81*", "\xC5\x82", false},
        {"*?", "\xE2\x80\x93", true},
        {"??", "\xE2\x80\x93", false},
        // A stray byte is a character of its own.
        {"a?b",
         "a\xFF"
         "b",
         true},
        // Pattern characters in the title are plain characters.
        {"a\\*", "a\\x", true},
        {"[ab]*", "a", false},
    };
    // The table lists the pattern first, but TitleMatches takes the title first. Swapped arguments
    // would still compile, since both are strings.
    for (const auto& c : cases) {
        EXPECT_EQ(TitleMatches(c.title, c.pattern), c.matches)
            << "pattern \"" << c.pattern << "\", title \"" << c.title << "\"";
    }
}

TEST(SplitCommandWords, AsAShellSplitsWithoutExpandingAnything) {
    using Words = std::vector<std::string>;
    // Quoted and bare pieces that touch form one word, so one''two gives onetwo, while a pair of
    // quotes standing alone gives an empty word. Inside double quotes a backslash disappears
    // before a quote, a backslash or a dollar sign, but stays before n.
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"tin", {"tin"}},
        {"  x-terminal-emulator\t-e  tin  ", {"x-terminal-emulator", "-e", "tin"}},
        {"xterm -T 'Agent - tin' -e tin", {"xterm", "-T", "Agent - tin", "-e", "tin"}},
        {R"(a "b \"c\" \\ \$x \n" d)", {"a", R"(b "c" \ $x \n)", "d"}},
        {R"(/opt/My\ News/pan)", {"/opt/My News/pan"}},
        {R"(one''two "" '')", {"onetwo", "", ""}},
        {"echo $HOME ~ *", {"echo", "$HOME", "~", "*"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) {
        // The list starts with a word in it, so the cases also show that the call replaces what it
        // is given. For an empty line the result must be an empty list, not the old word.
        Words words{"left over"};
        EXPECT_TRUE(SplitCommandWords(c.line, words)) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
    }
    // In the last of these lines the only quote that could close the word is escaped, so it counts
    // as text and the word stays open. A failed split must also leave the list empty.
    for (const char* open : {"pan 'News", "pan \"News", "pan \\", "pan \"a\\\""}) {
        Words words{"left over"};
        EXPECT_FALSE(SplitCommandWords(open, words)) << open;
        EXPECT_TRUE(words.empty()) << open;
    }
}

TEST(NewsreaderCommandLine, AnExistingFileAsItIsElseTheWordsOfTheLine) {
    testing::TemporaryFolder dir;
    // The path ends in a slash because the folder and the name are joined as they stand. The blank
    // in it makes a split visible.
    const std::string folder = dir.folder() + "/My News/";
    ASSERT_TRUE(testing::MakeFolders(folder));
    ASSERT_TRUE(testing::WriteBytes(folder + "news reader", "#!/bin/sh\n"));

    Settings settings;
    settings.SigNewsreaderPath = folder;
    settings.SigNewsreader = "news reader";
    NewsreaderCommand command = NewsreaderCommandLine(settings);
    EXPECT_EQ(command.program, folder + "news reader");
    EXPECT_TRUE(command.arguments.empty());
    EXPECT_EQ(command.problem, "");

    // No file has this longer name, so the line is split at its blanks, even the one inside the
    // folder's name: .../My, News/news, reader, --offline. The expected program holds only while
    // the temporary folder's own path has no blanks.
    settings.SigNewsreader = "news reader --offline";
    command = NewsreaderCommandLine(settings);
    EXPECT_EQ(command.line, folder + "news reader --offline");
    EXPECT_EQ(command.program, dir.folder() + "/My");
    EXPECT_EQ(command.arguments, (std::vector<std::string>{"News/news", "reader", "--offline"}));

    settings.SigNewsreaderPath = "";
    settings.SigNewsreader = "";
    EXPECT_EQ(NewsreaderCommandLine(settings).problem, "no newsreader is chosen");
    settings.SigNewsreader = "pan 'x";
    // The folder is still empty here, so the line is just the open quote's text. A problem comes
    // with an empty program.
    command = NewsreaderCommandLine(settings);
    EXPECT_EQ(command.problem, "a quotation mark or a backslash at its end is left open");
    EXPECT_EQ(command.program, "");
}

}  // namespace
}  // namespace qbx::signatures
