// The input is a configuration file: read into settings, saved, read and saved again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text.h"
#include "base/version.h"
#include "formats/config_file.h"
#include "fuzz_check.h"
#include "signatures/settings.h"

namespace {

using qbx::fuzz::require;
using namespace qbx::signatures;

const FileStamp& stamp() {
    static const FileStamp fixed{qbx::kProgramVersion, qbx::formats::ConfigDate(2026, 1, 2)};
    return fixed;
}

// A value read from a line holds neither line end, whatever the file's encoding.
void checkValue(const std::string& value) {
    require(value.find_first_of("\r\n") == std::string::npos, "a value ends at its line's end");
    require(qbx::fuzz::isWellFormedUtf8(value), "a value is UTF-8");
}

void checkUsable(const LoadedSettings& loaded) {
    const Settings& s = loaded.settings;
    require(s.RandomizerDelay >= MinimumDelay && s.RandomizerDelay <= MaximumDelay,
            "the delay fits the scroll bar");
    require(s.FontStyle == "Fixed" || s.FontStyle == "Variable", "the font style is a known one");
    require(!(s.SetCurrentSwitchTab && s.SetCurrentMinimize),
            "only one Set-As-Current choice is on");
    require(loaded.minimizeAtStart || !s.MinimizeProgram, "a minimised setting minimises at start");
    require(loaded.launchAtStartup || !s.LaunchNewsreader, "a launch setting launches at start");
    for (const std::string* value :
         {&s.SigNewsreader, &s.SigNewsreaderPath, &s.SigTargetFile, &s.SigTargetFilepath,
          &s.SigDBaseFile, &s.FixedFontName, &s.FixedFontSize, &s.VariableFontName,
          &s.VariableFontSize, &s.NewsreaderWindowTitle, &loaded.TargetSignature}) {
        checkValue(*value);
    }
}

// No value can break its line or start another key's: the saved file has one line for
// each key that saving writes for these settings, in the table's order, each ended by
// CR LF.
void checkSavedLines(std::string_view saved, const Settings& settings) {
    require(qbx::fuzz::isWellFormedUtf8(saved), "the saved file is UTF-8");
    for (const SettingKey& key : SettingKeys()) {
        if (!key.saved || (key.savedWhen && !key.savedWhen(settings))) {
            continue;
        }
        const size_t end = saved.find(qbx::NewLine);
        require(end != std::string_view::npos, "the saved file has a line for each saved key");
        const std::string_view line = saved.substr(0, end);
        require(line.substr(0, key.key.size()) == key.key,
                "the saved file has the saved keys in the table's order");
        require(line.find_first_of("\r\n") == std::string_view::npos,
                "a saved line breaks only at its end");
        saved.remove_prefix(end + qbx::NewLine.size());
    }
    require(saved.empty(), "the saved file has no other lines");
}

void checkSettings(std::string_view bytes) {
    const LoadedSettings first = ReadSettings(bytes, Settings());
    checkUsable(first);
    const std::string saved = SettingsFileBytes(first.settings, stamp());
    checkSavedLines(saved, first.settings);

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Reading the settings takes the input's lines with formats::ReadConfigLines and each
    // delay with ReadDelayNumber; the delay reader gets the whole input as well.
    checkSettings(bytes);
    checkDelayNumber(bytes);
    return 0;
}
