/*
 * Keeps the text form of the settings in one table, where each entry ties a key to a function that
 * reads its value and to functions that give its value for a saved file and for a newly created
 * one. A null function leaves the key out of that use. Reading starts from settings the caller
 * gives and applies the recognised lines one after another, so some readers depend on what earlier
 * lines did. Writing walks the same table and picks one of the two value functions, so a new
 * setting needs its entry here and no change to either loop.
 */
#include "signatures/settings.h"

#include <cstddef>
#include <utility>

#include "base/file_places.h"
#include "base/text.h"
#include "formats/config_file.h"

namespace qbx::signatures {

namespace {

constexpr std::string_view kTrue = "True";
constexpr std::string_view kFalse = "False";
constexpr std::string_view kCrLf = "CRLF";

std::string onOff(bool on) {
    return std::string(on ? kTrue : kFalse);
}

bool isOn(const std::string& value) {
    return value == kTrue;
}

// The delay the frequency scroll bar can hold: none or below 1 gives the default.
int usableDelay(long long delay) {
    // Both limits are compared as long long, before the cast, so a huge number becomes
    // MaximumDelay instead of overflowing int. Too small a number gives the default, not the
    // minimum.
    if (delay < MinimumDelay) {
        return DefaultDelay;
    }
    return static_cast<int>(delay > MaximumDelay ? MaximumDelay : delay);
}

// Stands for any one member in a brace initialiser.
template <std::size_t>
struct AnyMember {
    // Declared without a body: it is used only inside decltype, where nothing is evaluated.
    template <typename T>
    operator T() const;
};

// Whether an aggregate takes that many initialisers: no more than it has members.
template <typename Aggregate, std::size_t... Index>
constexpr auto TakesInitialisers(std::index_sequence<Index...>, int)
    -> decltype(void(Aggregate{AnyMember<Index>{}...}), true) {
    return true;
}

// The fallback. A call passes 0, an int, so the overload above is preferred; when the brace
// initialiser does not compile, that overload drops out and this one, which needs a conversion to
// long, answers false.
template <typename Aggregate, std::size_t... Index>
constexpr bool TakesInitialisers(std::index_sequence<Index...>, long) {
    return false;
}

constexpr std::size_t kFieldCount = std::tuple_size_v<decltype(Settings().fields())>;
// Both counts are tried: the number of fields must fit as initialisers and one more must not. If
// fields() names 20 members and a 21st is added to the struct alone, 21 initialisers fit and the
// build stops here.
static_assert(TakesInitialisers<Settings>(std::make_index_sequence<kFieldCount>(), 0) &&
                  !TakesInitialisers<Settings>(std::make_index_sequence<kFieldCount + 1>(), 0),
              "Settings::fields() must name every member of Settings");

using Text = std::string Settings::*;
using OnOff = bool Settings::*;

// The member is a template argument, so each instance is an ordinary function that the table can
// hold as a plain pointer. The stamp is unused but belongs to the signature that all value
// functions share.
template <Text field>
std::string textOf(const Settings& settings, const FileStamp&) {
    return settings.*field;
}

template <OnOff field>
std::string onOffOf(const Settings& settings, const FileStamp&) {
    return onOff(settings.*field);
}

// A setting that is the line's value as it stands.
template <Text field>
SettingKey textKey(std::string_view key) {
    return {key, [](LoadedSettings& l, const std::string& v) { l.settings.*field = v; },
            textOf<field>, textOf<field>, false};
}

// An on/off line of our own: written as "True" only when on, so that the files of users
// who never set it keep their original lines.
template <OnOff field>
SettingKey ownOnOffKey(std::string_view key) {
    // With the setting off no line is written, so on the next reading it is off only if the
    // starting settings have it off.
    return {key,
            [](LoadedSettings& l, const std::string& v) { l.settings.*field = isOn(v); },
            onOffOf<field>,
            nullptr,
            true,
            [](const Settings& s) { return s.*field; }};
}

// An on/off setting: only the exact word "True" is on.
template <OnOff field>
SettingKey onOffKey(std::string_view key, bool inDefaultFile = true) {
    // Without inDefaultFile the key has no value function for a created file: the line appears in
    // saved files only, but is read wherever it stands.
    return {key, [](LoadedSettings& l, const std::string& v) { l.settings.*field = isOn(v); },
            onOffOf<field>, inDefaultFile ? onOffOf<field> : nullptr, false};
}

std::string savedFixedFont(const Settings&, const FileStamp&) {
    return DefaultFixedFont;
}

std::string savedVariableFont(const Settings&, const FileStamp&) {
    return DefaultVariableFont;
}

std::string version(const Settings&, const FileStamp& stamp) {
    return stamp.ProgramVersion;
}

std::string date(const Settings&, const FileStamp& stamp) {
    return stamp.date;
}

}  // namespace

// The position of an entry is also its number when reading: ReadSettings hands the keys over in
// this order and uses the index it gets back to find the reader. Built once, on the first call.
const std::vector<SettingKey>& SettingKeys() {
    static const std::vector<SettingKey> keys = {
        textKey<&Settings::SigNewsreader>("SigNewsreader="),
        textKey<&Settings::SigNewsreaderPath>("SigNewsreaderPath="),
        textKey<&Settings::SigTargetFile>("SigTargetFile="),
        textKey<&Settings::SigTargetFilepath>("SigTargetFilePath="),
        textKey<&Settings::SigDBaseFile>("SigDBaseFile="),
        {"RandomizerDelay=",
         [](LoadedSettings& l, const std::string& v) {
             l.settings.RandomizerDelay = usableDelay(formats::ReadDelayNumber(v));
         },
         // Saving puts the number text (with its blank); the default file has none.
         [](const Settings& s, const FileStamp&) { return NumberText(s.RandomizerDelay); },
         [](const Settings& d, const FileStamp&) { return std::to_string(d.RandomizerDelay); },
         true},
        onOffKey<&Settings::RandomizerEnabled>("StartRandomizer="),
        {"MinimizeProgram=",
         [](LoadedSettings& l, const std::string& v) {
             l.settings.MinimizeProgram = isOn(v);
             // The flag only ever goes from off to on: with a "True" line followed by a "False"
             // one, the setting ends off but minimizeAtStart stays set.
             l.minimizeAtStart = l.minimizeAtStart || isOn(v);
         },
         onOffOf<&Settings::MinimizeProgram>, onOffOf<&Settings::MinimizeProgram>, false},
        onOffKey<&Settings::UseHeaders>("Headers_Enabled="),
        onOffKey<&Settings::UseFooters>("Footers_Enabled="),
        {"Launch_Agent=",
         [](LoadedSettings& l, const std::string& v) {
             l.settings.LaunchNewsreader = isOn(v);
             // Sticky in the same way as minimizeAtStart above.
             l.launchAtStartup = l.launchAtStartup || isOn(v);
         },
         onOffOf<&Settings::LaunchNewsreader>, onOffOf<&Settings::LaunchNewsreader>, false},
        onOffKey<&Settings::EndWithNewsreader>("Shutdown_With_Agent="),
        onOffKey<&Settings::NetscapeSigfile>("Create_Netscape_Sigfile=", false),
        // The two Set-As-Current choices exclude each other: the later line wins.
        {"SetCurrentSwitchTab=",
         [](LoadedSettings& l, const std::string& v) {
             l.settings.SetCurrentSwitchTab = isOn(v);
             // Only a "True" here clears the other choice; "False" leaves it as it was, so both
             // can be off but not both on through these lines.
             l.settings.SetCurrentMinimize = l.settings.SetCurrentMinimize && !isOn(v);
         },
         onOffOf<&Settings::SetCurrentSwitchTab>, onOffOf<&Settings::SetCurrentSwitchTab>, true},
        {"SetCurrentMinimize=",
         [](LoadedSettings& l, const std::string& v) {
             l.settings.SetCurrentMinimize = isOn(v);
             l.settings.SetCurrentSwitchTab = l.settings.SetCurrentSwitchTab && !isOn(v);
         },
         onOffOf<&Settings::SetCurrentMinimize>, onOffOf<&Settings::SetCurrentMinimize>, true},
        // Saving writes the default font names, so a name edited by hand lasts one run.
        {"FontFixed_Name=",
         [](LoadedSettings& l, const std::string& v) { l.settings.FixedFontName = v; },
         savedFixedFont, savedFixedFont, true},
        textKey<&Settings::FixedFontSize>("FontFixed_Size="),
        {"FontVariable_Name=",
         [](LoadedSettings& l, const std::string& v) { l.settings.VariableFontName = v; },
         savedVariableFont, savedVariableFont, true},
        textKey<&Settings::VariableFontSize>("FontVariable_Size="),
        {"FontStyle=",
         [](LoadedSettings& l, const std::string& v) {
             // Anything but the exact word "Fixed", an empty value included, becomes "Variable",
             // so no third style gets in from a file.
             l.settings.FontStyle = v == "Fixed" ? "Fixed" : "Variable";
         },
         textOf<&Settings::FontStyle>, textOf<&Settings::FontStyle>, true},
        // Lines that only inform, never read back.
        {"ProgramVersion=", nullptr, version, version, false},
        {"ConfigfileDate=", nullptr, date, nullptr, false},
        {"CreatefileDate=", nullptr, nullptr, date, false},
        {"UserNote=", nullptr, nullptr,
         [](const Settings&, const FileStamp&) {
             return std::string(
                 " THIS IS THE BARE MINIMAL SETUP FILE. PLEASE UPDATE AND SAVE YOUR SETTINGS!");
         },
         false},
        // The old format's only key: never written, it marks a file to convert.
        {"TargetSignature=",
         [](LoadedSettings& l, const std::string& v) {
             l.oldFormat = true;
             l.TargetSignature = v;
         },
         nullptr, nullptr, false},
        // Lines of our own after the original ones, saved only when set.
        {"NewsreaderWindowTitle=",
         [](LoadedSettings& l, const std::string& v) { l.settings.NewsreaderWindowTitle = v; },
         textOf<&Settings::NewsreaderWindowTitle>, nullptr, false,
         [](const Settings& s) { return !s.NewsreaderWindowTitle.empty(); }},
        {"SignatureLineEnds=",
         [](LoadedSettings& l, const std::string& v) {
             // Any value but "CRLF" reads as LF. The value saved can be a constant because the
             // condition at the end of this entry lets the line through only for CRLF.
             l.settings.SignatureLineEnds = v == kCrLf ? LineEnds::CRLF : LineEnds::LF;
         },
         [](const Settings&, const FileStamp&) { return std::string(kCrLf); }, nullptr, true,
         [](const Settings& s) { return s.SignatureLineEnds == LineEnds::CRLF; }},
        ownOnOffKey<&Settings::DrawWithoutRepeats>("DrawWithoutRepeats="),
        ownOnOffKey<&Settings::DrawOnlyFitting>("DrawOnlyFitting="),
    };
    return keys;
}

Settings DefaultSettings(const std::string& appPath) {
    Settings settings;
    settings.SigTargetFile = std::string(PlaceName(Place::Target));
    // The folder must end in a separator, since TargetFilePath joins folder and name without
    // adding one.
    settings.SigTargetFilepath = appPath + std::string(PathSeparator);
    settings.SigDBaseFile = PathInFolder(appPath, PlaceName(Place::Database));
    return settings;
}

std::string TargetFilePath(const Settings& settings) {
    // Without a file name the result is empty rather than the bare folder, so a caller can tell
    // that no target is set.
    return settings.SigTargetFile.empty() ? std::string()
                                          : settings.SigTargetFilepath + settings.SigTargetFile;
}

LoadedSettings ReadSettings(std::string_view bytes, const Settings& start) {
    const std::vector<SettingKey>& keys = SettingKeys();
    std::vector<std::string_view> names;
    for (const SettingKey& key : keys) {
        names.push_back(key.key);
    }
    LoadedSettings loaded;
    // A setting whose line is absent keeps the value it has in start.
    loaded.settings = start;
    for (const formats::ConfigLine& line : formats::ReadConfigLines(bytes, names)) {
        // Keys that only inform have no reader; their lines are recognised and passed over.
        if (keys[line.key].read) {
            keys[line.key].read(loaded, line.value);
        }
    }
    return loaded;
}

namespace {

using ValueOf = std::string (*SettingKey::*)(const Settings&, const FileStamp&);

// The member pointer chooses the column of the table, saved or created, so both kinds of file come
// from one loop.
std::string fileBytes(const Settings& settings, const FileStamp& stamp, ValueOf value) {
    std::vector<formats::ConfigEntry> entries;
    for (const SettingKey& key : SettingKeys()) {
        // A null function means the key has no line in this kind of file. The savedWhen condition
        // counts for the saved column alone, and an entry without one is saved regardless of its
        // value.
        if (key.*value &&
            (value != &SettingKey::saved || !key.savedWhen || key.savedWhen(settings))) {
            entries.push_back({key.key, (key.*value)(settings, stamp)});
        }
    }
    return formats::ConfigFileBytes(entries);
}

}  // namespace

std::string SettingsFileBytes(const Settings& settings, const FileStamp& stamp) {
    return fileBytes(settings, stamp, &SettingKey::saved);
}

std::string DefaultSettingsFileBytes(const std::string& appPath, const FileStamp& stamp) {
    return fileBytes(DefaultSettings(appPath), stamp, &SettingKey::created);
}

}  // namespace qbx::signatures
