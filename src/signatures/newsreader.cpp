#include "signatures/newsreader.h"

#include <cstddef>

#include "base/file_reading.h"
#include "base/text.h"

namespace qbx::signatures {

namespace {

// One character of a UTF-8 text, letter case of the Latin-1 letters folded; a byte that
// begins no valid sequence counts as a character of its own.
char32_t nextCharacter(std::string_view text, std::size_t& at) {
    // Most titles are ASCII, and a draw from a pattern reads thousands of them.
    const auto first = static_cast<unsigned char>(text[at]);
    if (first < 0x80) {
        ++at;
        return first >= 'a' && first <= 'z' ? static_cast<char32_t>(first - 0x20) : first;
    }
    char32_t value = 0;
    std::size_t length = DecodeUtf8(text, at, value);
    if (length == 0) {
        length = 1;
        value = static_cast<unsigned char>(text[at]);
    }
    at += length;
    // Small letters to capitals: ASCII, and the accented Latin-1 letters a sequence names
    // (U+00E0-U+00FE but the division sign; a stray byte stays as it is).
    const bool ascii = value >= 'a' && value <= 'z';
    const bool latin1 = length == 2 && value >= 0xE0u && value <= 0xFEu && value != 0xF7u;
    if (ascii || latin1) {
        value -= 0x20u;
    }
    return value;
}

void readCharacters(std::string_view text, std::u32string& result) {
    result.clear();
    for (std::size_t at = 0; at < text.size();) {
        result.push_back(nextCharacter(text, at));
    }
}

}  // namespace

bool TitleMatches(std::string_view title, std::string_view pattern) {
    return TitlePattern(pattern).matches(title);
}

TitlePattern::TitlePattern(std::string_view pattern) {
    readCharacters(pattern, pattern_);
}

bool TitlePattern::matches(std::string_view title) const {
    readCharacters(title, title_);
    const std::u32string& t = title_;
    const std::u32string& p = pattern_;
    // The classic glob walk: on a mismatch, the last "*" takes one more character. Each
    // "*" gives up the ones before it, so the walk stays linear in practice.
    std::size_t ti = 0;
    std::size_t pi = 0;
    std::size_t starAt = std::u32string::npos;
    std::size_t starTitle = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == U'*') {
            starAt = pi++;
            starTitle = ti;
        } else if (pi < p.size() && (p[pi] == U'?' || p[pi] == t[ti])) {
            ++ti;
            ++pi;
        } else if (starAt != std::u32string::npos) {
            pi = starAt + 1;
            ti = ++starTitle;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == U'*') {
        ++pi;
    }
    return pi == p.size();
}

bool SplitCommandWords(std::string_view line, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) {
                words.push_back(word);
                word.clear();
                inWord = false;
            }
            continue;
        }
        inWord = true;
        if (c == '\\') {
            if (++i == line.size()) {
                words.clear();
                return false;
            }
            word += line[i];
        } else if (c == '\'') {
            const std::size_t end = line.find('\'', i + 1);
            if (end == std::string_view::npos) {
                words.clear();
                return false;
            }
            word.append(line.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i == line.size()) {
                    words.clear();
                    return false;
                }
                if (line[i] == '"') {
                    break;
                }
                if (line[i] == '\\' && i + 1 < line.size() &&
                    std::string_view("\"\\$`").find(line[i + 1]) != std::string_view::npos) {
                    ++i;
                }
                word += line[i];
            }
        } else {
            word += c;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return true;
}

NewsreaderCommand NewsreaderCommandLine(const Settings& settings) {
    NewsreaderCommand command;
    command.line = settings.SigNewsreaderPath + settings.SigNewsreader;
    if (FileExists(command.line)) {
        command.program = command.line;
        return command;
    }
    std::vector<std::string> words;
    if (!SplitCommandWords(command.line, words)) {
        command.problem = "a quotation mark or a backslash at its end is left open";
    } else if (words.empty()) {
        command.problem = "no newsreader is chosen";
    } else {
        command.program = words.front();
        command.arguments.assign(words.begin() + 1, words.end());
    }
    return command;
}

}  // namespace qbx::signatures
