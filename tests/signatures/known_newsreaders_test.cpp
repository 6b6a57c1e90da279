// The title pattern in use: the user's, a known newsreader's, or the default.

#include "signatures/known_newsreaders.h"

#include <gtest/gtest.h>

#include <string>

namespace qbx::signatures {
namespace {

// The rows run from plain commands to terminals and then to the fallbacks. A terminal's own title
// option beats the program after "-e": xterm -T "tin - news" -e tin gives "tin - news", while
// xterm -e tin gives "tin".
TEST(NewsreaderTitlePattern, TheUsersOwnThenAKnownNewsreaderThenTheDefault) {
    const struct {
        const char* userPattern;
        const char* path;
        // A whole command line, not just a program name. Arguments after the program must not
        // spoil the match, and an unclosed quote falls back to the default.
        const char* name;
        const char* pattern;
        // Checked apart from the pattern, because "Agent -*" can come from the default or from the
        // user and only the source tells the two apart.
        TitlePatternSource source;
    } cases[] = {
        {"", "/usr/bin/", "pan", "Pan", TitlePatternSource::KnownNewsreader},
        {"", "", "pan", "Pan", TitlePatternSource::KnownNewsreader},
        {"", "", "thunderbird -P work", "*Mozilla Thunderbird",
         TitlePatternSource::KnownNewsreader},
        {"", "", "xterm -T \"tin - news\" -e tin", "tin - news",
         TitlePatternSource::KnownNewsreader},
        {"", "", "xterm -title news -e slrn", "news", TitlePatternSource::KnownNewsreader},
        {"", "", "xterm -e /usr/bin/slrn -h news.example", "slrn",
         TitlePatternSource::KnownNewsreader},
        {"", "/usr/bin/", "xterm -e mutt", "mutt", TitlePatternSource::KnownNewsreader},
        // "-T" after "-e" belongs to the program the terminal runs.
        {"", "", "xterm -e tin -T x", "tin", TitlePatternSource::KnownNewsreader},
        {"", "", "x-terminal-emulator -e tin", "Agent -*", TitlePatternSource::Default},
        {"", "", "lxterm -e tin", "uxterm", TitlePatternSource::KnownNewsreader},
        {"", "", "xterm", "Agent -*", TitlePatternSource::Default},
        {"", "", "agent.exe", "Agent -*", TitlePatternSource::Default},
        {"", "", "", "Agent -*", TitlePatternSource::Default},
        {"", "", "pan \"unclosed", "Agent -*", TitlePatternSource::Default},
        // A pattern the user set wins, even the default's own.
        {"Agent -*", "", "pan", "Agent -*", TitlePatternSource::YourSetting},
        {"Pan*", "", "thunderbird", "Pan*", TitlePatternSource::YourSetting},
    };
    for (const auto& c : cases) {
        // Built anew for each row, so no value set by an earlier row can decide a later one.
        Settings settings;
        settings.NewsreaderWindowTitle = c.userPattern;
        settings.SigNewsreaderPath = c.path;
        settings.SigNewsreader = c.name;
        const PatternInUse found = NewsreaderTitlePattern(settings);
        // EXPECT rather than ASSERT, so that one wrong row does not hide the results of the rows
        // after it.
        EXPECT_EQ(found.pattern, c.pattern) << c.path << c.name;
        EXPECT_EQ(found.source, c.source) << c.path << c.name;
    }
}

// The texts are compared literally, so rewording one means changing it here as well.
TEST(NewsreaderTitlePattern, SaysWhereItCameFrom) {
    EXPECT_EQ(TitlePatternSourceText(TitlePatternSource::YourSetting), "your setting");
    EXPECT_EQ(TitlePatternSourceText(TitlePatternSource::KnownNewsreader), "known newsreader");
    EXPECT_EQ(TitlePatternSourceText(TitlePatternSource::Default), "default");
}

}  // namespace
}  // namespace qbx::signatures
