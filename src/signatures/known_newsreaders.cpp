#include "signatures/known_newsreaders.h"

#include <iterator>

#include "base/text.h"
#include "signatures/newsreader.h"

namespace qbx::signatures {

namespace {

// Measured on Debian 12 under openbox. Pan's main window is "Pan" and its dialogs
// "Pan: ...", so the pattern is the whole title; Thunderbird puts the open tab first
// ("Home - Mozilla Thunderbird", "Inbox - Mozilla Thunderbird").
constexpr KnownNewsreader kNewsreaders[] = {
    {"pan", "Pan"},
    {"thunderbird", "*Mozilla Thunderbird"},
};

// Terminals that take "-T TITLE" (and "-title"), and the title each gives the program it
// runs with "-e" when no title is named: xterm the program's name, uxterm (and lxterm,
// Debian's x-terminal-emulator without a desktop) its own name. Empty: the program's.
struct KnownTerminal {
    std::string_view program;
    std::string_view ownTitle;
};
constexpr KnownTerminal kTerminals[] = {
    {"xterm", ""},
    {"uxterm", "uxterm"},
    {"lxterm", "uxterm"},
};

std::string TerminalTitle(const KnownTerminal& terminal, const std::vector<std::string>& words) {
    for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        if (words[i] == "-T" || words[i] == "-title") {
            return words[i + 1];
        }
        if (words[i] == "-e") {
            return terminal.ownTitle.empty() ? std::string(FileNameOf(words[i + 1]))
                                             : std::string(terminal.ownTitle);
        }
    }
    return {};
}

}  // namespace

std::string KnownNewsreaderTitle(const std::vector<std::string>& words) {
    if (words.empty()) {
        return {};
    }
    const std::string_view program = FileNameOf(words.front());
    for (const KnownNewsreader& known : kNewsreaders) {
        if (program == known.program) {
            return std::string(known.pattern);
        }
    }
    for (const KnownTerminal& terminal : kTerminals) {
        if (program == terminal.program) {
            return TerminalTitle(terminal, words);
        }
    }
    return {};
}

std::vector<KnownNewsreader> KnownNewsreaders() {
    return {std::begin(kNewsreaders), std::end(kNewsreaders)};
}

std::vector<std::string_view> KnownTerminals() {
    std::vector<std::string_view> names;
    for (const KnownTerminal& terminal : kTerminals) {
        names.push_back(terminal.program);
    }
    return names;
}

PatternInUse NewsreaderTitlePattern(const Settings& settings) {
    if (!settings.NewsreaderWindowTitle.empty()) {
        return {settings.NewsreaderWindowTitle, TitlePatternSource::YourSetting};
    }
    const NewsreaderCommand command = NewsreaderCommandLine(settings);
    if (command.problem.empty()) {
        std::vector<std::string> words{command.program};
        words.insert(words.end(), command.arguments.begin(), command.arguments.end());
        std::string known = KnownNewsreaderTitle(words);
        if (!known.empty()) {
            return {std::move(known), TitlePatternSource::KnownNewsreader};
        }
    }
    return {DefaultNewsreaderWindowTitle, TitlePatternSource::Default};
}

std::string_view TitlePatternSourceText(TitlePatternSource source) {
    switch (source) {
        case TitlePatternSource::YourSetting:
            return "your setting";
        case TitlePatternSource::KnownNewsreader:
            return "known newsreader";
        case TitlePatternSource::Default:
            break;
    }
    return "default";
}

}  // namespace qbx::signatures
