#pragma once

// The newsreader as the settings name it: the command that starts it and the pattern its
// main window's title is known by. Plain rules; starting the program and finding its
// window are the platform's.

#include <string>
#include <string_view>
#include <vector>

#include "signatures/settings.h"

namespace qbx::signatures {

// Whether a window title matches a title pattern as a whole: "*" stands for any run of
// characters (none included), "?" for one character, and letter case is ignored. Titles
// and patterns are UTF-8; a character is a code point.
bool TitleMatches(std::string_view title, std::string_view pattern);

// The same pattern, read once for many titles.
class TitlePattern {
public:
    explicit TitlePattern(std::string_view pattern);
    bool matches(std::string_view title) const;

private:
    std::u32string pattern_;
    mutable std::u32string title_;  // kept from title to title, to spare allocations
};

// Splits a command line into words as a POSIX shell would, without running one: blanks
// and tabs separate words; single quotes keep everything up to the next one; double
// quotes keep everything but a backslash before ", \, $ or `; a backslash outside quotes
// keeps the next character. Nothing is expanded. False, and no words, when a quote is
// not closed or the line ends in a lone backslash.
bool SplitCommandWords(std::string_view line, std::vector<std::string>& words);

// What starting the newsreader runs.
struct NewsreaderCommand {
    std::string line;  // the command line as the settings give it
    std::string program;
    std::vector<std::string> arguments;
    // Why nothing can be started; empty when the program can be tried.
    std::string problem;
};

// The command line is the newsreader's folder followed directly by its name. When it
// names an existing file, spaces and all, that file is the program and it takes no
// arguments; otherwise its first word is the program and the others its arguments, so
// that a terminal newsreader can be named as "x-terminal-emulator -e tin".
NewsreaderCommand NewsreaderCommandLine(const Settings& settings);

}  // namespace qbx::signatures
