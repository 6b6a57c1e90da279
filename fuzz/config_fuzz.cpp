// The input is a configuration file: read into settings, saved, read and saved again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "base/version.h"
#include "formats/config_file.h"
#include "formats/cp1252.h"
#include "fuzz_check.h"
#include "signatures/settings.h"

namespace {

using qbx::fuzz::require;
using namespace qbx::signatures;

const FileStamp& stamp() {
    static const FileStamp fixed{qbx::kProgramVersion, qbx::formats::ConfigDate(2026, 1, 2)};
    return fixed;
}

void checkUsable(const LoadedSettings& loaded) {
    const Settings& s = loaded.settings;
    require(s.RandomizerDelay >= MinimumDelay && s.RandomizerDelay <= MaximumDelay,
            "the delay fits the scroll bar");
    require(s.FontStyle == "Fixed" || s.FontStyle == "Variable", "the font style is a known one");
    require(!(s.SetCurrentSwitchTab && s.SetCurrentMinimize),
            "only one Set-As-Current choice is on");
    require(loaded.minimizeAtStart || !s.MinimizeProgram, "a minimised setting minimises at start");
    require(loaded.launchAtStartup || !s.LaunchAgent, "a launch setting launches at start");
}

// No value can break its line or start another key's: the saved file has one line for
// each key that saving writes, in the table's order.
void checkSavedLines(const std::string& saved) {
    require(qbx::fuzz::isWellFormedUtf8(saved), "the saved file is UTF-8");
    const std::vector<std::string> lines = qbx::SplitLines(saved);
    size_t at = 0;
    for (const SettingKey& key : SettingKeys()) {
        if (key.saved) {
            require(at < lines.size() && qbx::StartsWith(lines[at], key.key),
                    "the saved file has each saved key on its own line, in order");
            ++at;
        }
    }
    require(at == lines.size(), "the saved file has no other lines");
    require(qbx::JoinLines(lines) == saved, "every saved line ends with CR LF");
}

void checkSettings(std::string_view bytes) {
    const LoadedSettings first = ReadSettings(bytes, Settings());
    checkUsable(first);
    const std::string saved = SettingsFileBytes(first.settings, stamp());
    checkSavedLines(saved);

    const LoadedSettings second = ReadSettings(saved, Settings());
    checkUsable(second);
    require(!second.oldFormat, "a saved file is never of the old format");
    require(SettingsFileBytes(second.settings, stamp()) == saved,
            "saving what a saved file reads gives the same file");
}

// Any text reads as some number; blanks before it change nothing.
void checkDelayNumber(std::string_view value) {
    const long long number = qbx::formats::ReadDelayNumber(value);
    require(qbx::formats::ReadDelayNumber("  " + std::string(value)) == number,
            "leading blanks of a delay are skipped");
}

// The lines of a file: each CR LF, CR or LF ends one, and a last line without an end
// counts. Either encoding keeps the line ends as the bytes have them.
size_t lineCount(std::string_view bytes) {
    size_t count = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            ++count;
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        }
    }
    const bool lastEnds = bytes.empty() || bytes.back() == '\r' || bytes.back() == '\n';
    return lastEnds ? count : count + 1;
}

void checkConfigLines(std::string_view bytes) {
    using namespace qbx::formats;
    // A key of no characters begins every line, so it finds each whole line.
    const std::vector<std::string_view> everyLine = {""};
    const std::vector<ConfigLine> found = ReadConfigLines(bytes, everyLine);
    require(found.size() == lineCount(bytes), "an empty key finds every line");
    for (const ConfigLine& line : found) {
        require(line.key == 0, "a line names one of the keys");
        require(line.value.find_first_of("\r\n") == std::string::npos,
                "a value ends at its line's end");
        require(qbx::fuzz::isWellFormedUtf8(line.value), "a value is UTF-8");
        constexpr std::string_view delayKey = "RandomizerDelay=";
        if (qbx::StartsWith(line.value, delayKey)) {
            checkDelayNumber(std::string_view(line.value).substr(delayKey.size()));
        }
    }
    checkDelayNumber(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkSettings(bytes);
    checkConfigLines(bytes);
    return 0;
}
