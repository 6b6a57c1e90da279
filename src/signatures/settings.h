#pragma once

// The user's settings as one value, and the one table of configuration keys that reads
// them from the configuration file, writes the default file of a first run and saves
// them. The file's lines are formats/config_file.h's; this table says what each means.

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace qbx::signatures {

inline constexpr const char* DefaultFixedFont = "courier new";
inline constexpr const char* DefaultFixedSize = "8";
inline constexpr const char* DefaultVariableFont = "arial";
inline constexpr const char* DefaultVariableSize = "8";
inline constexpr const char* DefaultFontStyle = "Fixed";

// The newsreader's window is the first whose title matches this pattern, unless the user
// set one or the newsreader is one Quillbox knows (signatures/known_newsreaders.h).
inline constexpr const char* DefaultNewsreaderWindowTitle = "Agent -*";

inline constexpr int MinimumDelay = 1;
inline constexpr int MaximumDelay = 300;
inline constexpr int DefaultDelay = 30;

// The line ends of the composed signature: LF for Linux newsreaders and mailers, CR LF
// for one that runs under a Windows compatibility layer.
enum class LineEnds { LF, CRLF };

struct Settings {
    std::string SigNewsreader;
    std::string SigNewsreaderPath;
    std::string SigTargetFile;
    std::string SigTargetFilepath;  // with its trailing separator
    std::string SigDBaseFile;
    int RandomizerDelay = DefaultDelay;
    bool RandomizerEnabled = false;  // automatic switching is on
    bool MinimizeProgram = false;
    bool UseHeaders = false;
    bool UseFooters = false;
    bool LaunchNewsreader = false;
    bool EndWithNewsreader = false;
    bool NetscapeSigfile = false;
    bool SetCurrentSwitchTab = false;
    bool SetCurrentMinimize = false;
    std::string FixedFontName = DefaultFixedFont;
    std::string FixedFontSize = DefaultFixedSize;
    std::string VariableFontName = DefaultVariableFont;
    std::string VariableFontSize = DefaultVariableSize;
    std::string FontStyle = DefaultFontStyle;
    // Lines of our own, written only when set, so that the files of users who never set
    // them keep their original lines. An empty title pattern is one the user never set.
    std::string NewsreaderWindowTitle;
    LineEnds SignatureLineEnds = LineEnds::LF;
    // Every random draw takes the next record of a shuffled cycle, so that none comes
    // again before every other has had its turn.
    bool DrawWithoutRepeats = false;
    // Every random draw takes only a signature that fits the common limit of 4 lines of
    // 80 columns, header and footer included.
    bool DrawOnlyFitting = false;

    // Every field, so that settings compare as one value. A field missing here does not
    // compile: settings.cpp counts the members.
    auto fields() const {
        return std::tie(SigNewsreader, SigNewsreaderPath, SigTargetFile, SigTargetFilepath,
                        SigDBaseFile, RandomizerDelay, RandomizerEnabled, MinimizeProgram,
                        UseHeaders, UseFooters, LaunchNewsreader, EndWithNewsreader,
                        NetscapeSigfile, SetCurrentSwitchTab, SetCurrentMinimize, FixedFontName,
                        FixedFontSize, VariableFontName, VariableFontSize, FontStyle,
                        NewsreaderWindowTitle, SignatureLineEnds, DrawWithoutRepeats,
                        DrawOnlyFitting);
    }
    bool operator==(const Settings& other) const { return fields() == other.fields(); }
};

// The settings of a first run, whose files lie in this folder (no trailing separator).
Settings DefaultSettings(const std::string& appPath);

// The target signature file the settings name; empty when no file name is set.
std::string TargetFilePath(const Settings& settings);

// What reading a configuration file gives.
struct LoadedSettings {
    Settings settings;
    // A "TargetSignature=" line: a file of the old format, to be converted.
    bool oldFormat = false;
    std::string TargetSignature;
    // Some lines act when read, not only through their value: a "True" in any
    // "MinimizeProgram=" line minimises the window at start, in any "Launch_Agent=" line
    // starts the newsreader.
    bool minimizeAtStart = false;
    bool launchAtStartup = false;
};

// Reads a configuration file's bytes. Keys that are missing keep the values of start.
// The load normalises some values on purpose (the delay into 1 to 300, the font style
// into "Fixed" or "Variable", only one of the two Set-As-Current choices kept), so
// reading what was saved need not give the settings that were saved.
LoadedSettings ReadSettings(std::string_view bytes, const Settings& start);

// What a configuration file records besides the settings.
struct FileStamp {
    std::string ProgramVersion;
    std::string date;  // month-day-year
};

// The file that saving these settings writes.
std::string SettingsFileBytes(const Settings& settings, const FileStamp& stamp);

// The minimal file that a first run writes, for files in this folder.
std::string DefaultSettingsFileBytes(const std::string& appPath, const FileStamp& stamp);

// One key of the configuration file.
struct SettingKey {
    std::string_view key;
    // Sets the setting from a line's value; nullptr for lines that only inform.
    void (*read)(LoadedSettings& loaded, const std::string& value);
    // The value saving writes; nullptr when saving writes no such line.
    std::string (*saved)(const Settings& settings, const FileStamp& stamp);
    // The value of the default file; nullptr when it has no such line.
    std::string (*created)(const Settings& defaults, const FileStamp& stamp);
    // Reading the value back may give another value than the one saved.
    bool normalisedOnLoad = false;
    // Saving writes the line only when this says so; nullptr: always.
    bool (*savedWhen)(const Settings& settings) = nullptr;
};

// Every key, in the order the files write them.
const std::vector<SettingKey>& SettingKeys();

}  // namespace qbx::signatures
