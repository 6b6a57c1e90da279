#include "signatures/newsreader_settings.h"

#include <string_view>

#include "base/text.h"

namespace qbx::signatures {

namespace {

constexpr std::string_view kProgram = "quillbox";

bool leftAloneByShell(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_@%+=:,./-").find(c) != std::string_view::npos;
}

// Each of these characters with a backslash before it.
std::string escaped(const std::string& text, std::string_view special) {
    std::string result;
    for (const char c : text) {
        if (special.find(c) != std::string_view::npos) {
            result += '\\';
        }
        result += c;
    }
    return result;
}

// mutt evaluates a double-quoted value: a backslash escapes, and $ and ` would expand.
std::string muttQuoted(const std::string& value) {
    return "\"" + escaped(value, "\\\"$`") + "\"";
}

// slrn reads a double-quoted string with backslash escapes.
std::string slrnQuoted(const std::string& value) {
    return "\"" + escaped(value, "\\\"") + "\"";
}

}  // namespace

std::string ShellWord(const std::string& word) {
    bool plain = !word.empty();
    for (const char c : word) {
        plain = plain && leftAloneByShell(c);
    }
    if (plain) {
        return word;
    }
    std::string quoted = "'";
    for (const char c : word) {
        // A single quote ends the quoted part, stands escaped, and a new part begins.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string PrintCommand(const std::string& dataFolder, const std::string& defaultDataFolder) {
    std::string command(kProgram);
    if (dataFolder != defaultDataFolder) {
        command += " --data-folder=" + ShellWord(dataFolder);
    }
    return command + " --print";
}

std::string NewsreaderSettingLines(const std::string& file, const std::string& command) {
    std::string lines = JoinLines({
        "mutt, in ~/.muttrc:",
        "    set signature=" + muttQuoted(file),
        "    or set signature=" + muttQuoted(command + "|"),
        "tin, in ~/.tin/tinrc:",
        "    sigfile=" + file,
        "    or sigfile=!" + command,
        "slrn, in ~/.slrnrc:",
        "    set signature " + slrnQuoted(file),
        "Pan: Edit > Edit Posting Profiles > Signature:",
        "    the file, or the command " + command,
    });
    // No empty line below the last.
    lines.resize(lines.size() - NewLine.size());
    return lines;
}

}  // namespace qbx::signatures
