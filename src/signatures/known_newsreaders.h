#pragma once

// The newsreaders and mail programs whose main window Quillbox knows by its title, and
// the title pattern in use: the user's own when set, else the known newsreader's, else
// the pattern of old. A known pattern is never saved, so that a newsreader chosen later
// brings its own.

#include <string>
#include <string_view>
#include <vector>

#include "signatures/settings.h"

namespace qbx::signatures {

// The pattern the main window of the program these words start is known by: a known
// newsreader's, or for a terminal the title it shows ("-T TITLE", else the title it gives
// the program after "-e"). Empty when the program is not known.
std::string KnownNewsreaderTitle(const std::vector<std::string>& words);

// The programs known by name and the pattern each one's main window is found by; the
// terminals, whose window's title depends on how they are started. For the documents,
// which list them.
struct KnownNewsreader {
    std::string_view program;
    std::string_view pattern;
};
std::vector<KnownNewsreader> KnownNewsreaders();
std::vector<std::string_view> KnownTerminals();

enum class TitlePatternSource { YourSetting, KnownNewsreader, Default };

struct PatternInUse {
    std::string pattern;
    TitlePatternSource source = TitlePatternSource::Default;
};

// The pattern that finds the newsreader's window with these settings.
PatternInUse NewsreaderTitlePattern(const Settings& settings);

// Where the pattern came from, in words: "your setting", "known newsreader" or "default".
std::string_view TitlePatternSourceText(TitlePatternSource source);

}  // namespace qbx::signatures
