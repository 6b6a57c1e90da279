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

const std::vector<std::string_view>& keyNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const SettingKey& key : SettingKeys()) {
            all.push_back(key.key);
        }
        return all;
    }();
    return names;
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

// No value can break its line or start another key's: the saved file reads back as one
// line for each key that saving writes, in the table's order.
void checkSavedLines(const std::string& saved) {
    require(qbx::fuzz::isWellFormedUtf8(saved), "the saved file is UTF-8");
    std::vector<size_t> written;
    for (size_t key = 0; key < SettingKeys().size(); ++key) {
        if (SettingKeys()[key].saved) {
            written.push_back(key);
        }
    }
    std::vector<size_t> read;
    for (const qbx::formats::ConfigLine& line : qbx::formats::ReadConfigLines(saved, keyNames())) {
        read.push_back(line.key);
    }
    require(read == written, "the saved file has each saved key once, in order");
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

void checkConfigLines(std::string_view bytes) {
    using namespace qbx::formats;
    for (const ConfigLine& line : ReadConfigLines(bytes, keyNames())) {
        require(line.key < keyNames().size(), "a line names one of the keys");
        require(line.value.find_first_of("\r\n") == std::string::npos,
                "a value ends at its line's end");
        require(qbx::fuzz::isWellFormedUtf8(line.value), "a value is UTF-8");
        if (keyNames()[line.key] == "RandomizerDelay=") {
            checkDelayNumber(line.value);
        }
    }
    // A key of no characters begins every line, so it finds every one of them.
    const std::vector<std::string_view> everyLine = {""};
    require(ReadConfigLines(bytes, everyLine).size() ==
                qbx::SplitLines(decodeWindowsText(bytes)).size(),
            "an empty key finds every line");
    checkDelayNumber(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkSettings(bytes);
    checkConfigLines(bytes);
    return 0;
}
