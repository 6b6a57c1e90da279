/*
 * Keeps the program's settings in step with a text file of "Key=value" lines. Loading finds or
 * creates the file, runs a small function from a table for each line whose key it knows, then
 * settles what depends on several lines: the delay's range and the target file's full path. Saving
 * goes the other way, gathering values from AppState and from the Setup tab's controls into one
 * text that replaces the file. AppState's paths, defaults and version must be set before loading,
 * and the handlers connected, since setting a control can run its handler.
 */
#include "core/config.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>

#include "core/files.h"
#include "core/text.h"
#include "store/database_file.h"
#include "ui/header_footer_editing.h"

namespace qbx {

namespace {

constexpr std::string_view kTrue = "True";
constexpr std::string_view kFalse = "False";
// Config_Create's default text spells out the same 30, so a change here needs one there too.
constexpr int kDefaultDelay = 30;
constexpr int kMinDelay = 1;
constexpr int kMaxDelay = 300;

// Writes the same two words that the key table compares with, so a saved box reads back as it was.
std::string onOff(bool on) {
    return std::string(on ? kTrue : kFalse);
}

// Ticks a Setup-tab box from a value; its Click handler runs as the user's would.
void tickFrom(ui::Control& box, std::string_view value) {
    box.setTicked(value == kTrue);
}

// The key includes its "="; apply gets the rest of the line unchanged, blanks included.
struct KeyEffect {
    std::string_view key;
    std::function<void(App&, const std::string& value)> apply;
};

// What each key does when it is read, in the order the file writes them.
const std::vector<KeyEffect>& keyEffects() {
    // Built on the first call and then kept. The functions capture nothing and get the App as an
    // argument, so the table holds no reference to it.
    static const std::vector<KeyEffect> effects = {
        {"SigNewsreader=",
         [](App& app, const std::string& v) {
             app.state.SigNewsreader = v;
             // An empty value leaves the button as it was.
             if (!v.empty()) {
                 app.Form1.cmdStartAgent.setEnabled(true);
             }
         }},
        {"SigNewsreaderPath=",
         [](App& app, const std::string& v) { app.state.SigNewsreaderPath = v; }},
        {"SigTargetFile=", [](App& app, const std::string& v) { app.state.SigTargetFile = v; }},
        {"SigTargetFilePath=",
         [](App& app, const std::string& v) { app.state.SigTargetFilepath = v; }},
        {"SigDBaseFile=", [](App& app, const std::string& v) { app.state.SigDBaseFile = v; }},
        {"RandomizerDelay=",
         [](App& app, const std::string& v) {
             // "45" gives 45, "0" or a word without a number gives 30, and "500" gives 300.
             app.state.RandomizerDelay = UsableDelay(ReadDelayNumber(v));
         }},
        {"StartRandomizer=",
         [](App& app, const std::string& v) { app.state.RandomizerEnabled = v == kTrue; }},
        {"MinimizeProgram=",
         [](App& app, const std::string& v) {
             tickFrom(app.Form1.chkMinimize, v);
             if (v == kTrue) {
                 app.Form1.setState(ui::WindowState::Minimized);
             }
         }},
        {"Headers_Enabled=",
         [](App& app, const std::string& v) { v == kTrue ? Headers_On(app) : Headers_Off(app); }},
        {"Footers_Enabled=",
         [](App& app, const std::string& v) { v == kTrue ? Footers_On(app) : Footers_Off(app); }},
        {"Launch_Agent=",
         [](App& app, const std::string& v) {
             tickFrom(app.Form1.chkLaunchAgent, v);
             if (v == kTrue) {
                 app.state.LaunchAtStartup = true;
             }
         }},
        {"Shutdown_With_Agent=",
         [](App& app, const std::string& v) { tickFrom(app.Form1.chkShutdownWithAgent, v); }},
        {"Create_Netscape_Sigfile=",
         [](App& app, const std::string& v) { tickFrom(app.Form1.chkNetscapeSigfile, v); }},
        {"SetCurrentSwitchTab=",
         [](App& app, const std::string& v) { tickFrom(app.Form1.chkSetCurrentSwitchTab, v); }},
        {"SetCurrentMinimize=",
         [](App& app, const std::string& v) { tickFrom(app.Form1.chkSetCurrentMinimize, v); }},
        {"FontFixed_Name=", [](App& app, const std::string& v) { app.state.FixedFontName = v; }},
        {"FontFixed_Size=",
         [](App& app, const std::string& v) {
             app.state.FixedFontSize = v;
             // Config_Save writes the size from this box, not from FixedFontSize, so the box must
             // receive it as well.
             app.Form1.txtFPitchFixed.setText(v);
         }},
        {"FontVariable_Name=",
         [](App& app, const std::string& v) { app.state.VariableFontName = v; }},
        {"FontVariable_Size=",
         [](App& app, const std::string& v) {
             app.state.VariableFontSize = v;
             app.Form1.txtFPitchVariable.setText(v);
         }},
        {"FontStyle=",
         [](App& app, const std::string& v) {
             app.state.FontStyle = v;
             // Selecting an option runs its Click, which sets FontStyle to its own word.
             (v == "Fixed" ? app.Form1.optFPitchFixed : app.Form1.optFPitchVariable).setValue(1);
         }},
        {"TargetSignature=", [](App& app, const std::string& v) { app.state.TargetSignature = v; }},
    };
    return effects;
}

// Config_Save and Config_Create never write this key, so a line that starts with it marks an old
// file. The key also stands in the table above, which stores its value.
constexpr std::string_view kOldFormatKey = "TargetSignature=";

std::string welcomeText(const std::string& version) {
    return JoinLines({"Welcome to Quillbox!", "", "You can specify your settings on the Setup tab,",
                      "and also import and export Forte Agent style", "signature databases.", "",
                      "Thank you for trying QBX version" + version});
}

// The checks of the setup see the target file that the settings name.
void updateTargetSignaturePath(AppState& s) {
    // The two parts are joined as they are, so SigTargetFilepath must already end with its
    // separator. With no target file name, both results keep their earlier values.
    if (!s.SigTargetFile.empty()) {
        s.TargetSignaturePath = s.SigTargetFilepath + s.SigTargetFile;
        s.TargetSignature = s.SigTargetFile;
    }
}

// The first run writes the welcome signature only into a database that has no records,
// so that an existing database keeps every signature it holds.
void writeWelcomeRecord(App& app) {
    AppState& s = app.state;
    // This fills the shared record buffer before looking at the database, so the buffer holds the
    // welcome record afterwards even when nothing is written.
    s.SigBuffer.Reserved = -1;
    s.SigBuffer.MarkedForDeletion = store::kKept;
    s.SigBuffer.Title = "Welcome to QBX!";
    s.SigBuffer.Text = welcomeText(s.ProgramVersion);
    const store::DatabaseFile database(s.SigDBaseFile);
    if (FileExists(s.SigDBaseFile) &&
        store::RecordCountForLength(database.length(nullptr).value_or(0)) > 0) {
        return;
    }
    std::string error;
    if (!database.write(1, s.SigBuffer, &error)) {
        ShowStatus(app, " The first signature database " + s.SigDBaseFile +
                            " could not be written: " + error + ".");
    }
}

}  // namespace

long long ReadDelayNumber(std::string_view value) {
    size_t i = value.find_first_not_of(' ');
    if (i == std::string_view::npos) {
        return 0;
    }
    bool negative = false;
    // std::from_chars accepts no leading plus sign, so the sign is taken off here and applied
    // after the number is read.
    if (value[i] == '+' || value[i] == '-') {
        negative = value[i] == '-';
        ++i;
    }
    double number = 0;
    const char* first = value.data() + i;
    const auto [end, error] =
        std::from_chars(first, value.data() + value.size(), number, std::chars_format::general);
    // With no digits to read, end stays at first; the 0 returned then becomes the default delay in
    // UsableDelay.
    if (error != std::errc() || end == first) {
        return 0;
    }
    if (negative) {
        number = -number;
    }
    constexpr double kLimit = 1e9;
    // Converting a double that long long cannot hold is undefined, so the number is brought within
    // a billion either way before the cast.
    number = std::fmax(-kLimit, std::fmin(kLimit, number));
    // Under the default rounding mode "12.5" gives 12 and "13.5" gives 14.
    return static_cast<long long>(std::nearbyint(number));
}

// The range is checked while the value is still a long long, so narrowing to int cannot change it.
// A usable delay passes through unchanged, which lets Config_Load apply this once per line and
// once more at the end.
int UsableDelay(long long delay) {
    if (delay < kMinDelay) {
        return kDefaultDelay;
    }
    return static_cast<int>(delay > kMaxDelay ? kMaxDelay : delay);
}

std::string ConfigDate(const platform::Date& date) {
    // A date with a four-digit year takes ten characters and the closing null, which fits.
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
    return text;
}

std::string Config_Create(App& app) {
    AppState& s = app.state;
    const std::string folder = s.AppPath + std::string(PathSeparator);
    // The database path must be set before writeWelcomeRecord runs, since that function takes it
    // from AppState.
    s.SigDBaseFile = PathInFolder(s.AppPath, "qbx.dat");
    s.SigTargetFile = "sigfile.txt";
    s.SigTargetFilepath = folder;
    // The version, date and note lines are for a human reader: the key table has no entry for
    // them, so loading skips them.
    const std::string text = JoinLines({
        "SigNewsreader=",
        "SigNewsreaderPath=",
        "SigTargetFile=sigfile.txt",
        "SigTargetFilePath=" + folder,
        "SigDBaseFile=" + s.SigDBaseFile,
        "RandomizerDelay=30",
        "StartRandomizer=False",
        "MinimizeProgram=False",
        "Headers_Enabled=False",
        "Footers_Enabled=False",
        "Launch_Agent=False",
        "Shutdown_With_Agent=False",
        "SetCurrentSwitchTab=False",
        "SetCurrentMinimize=False",
        "FontFixed_Name=" + s.DefaultFixedFont,
        "FontFixed_Size=" + s.DefaultFixedSize,
        "FontVariable_Name=" + s.DefaultVariableFont,
        "FontVariable_Size=" + s.DefaultVariableSize,
        "FontStyle=" + s.DefaultFontStyle,
        "ProgramVersion=" + s.ProgramVersion,
        "CreatefileDate=" + ConfigDate(app.services.clock.today()),
        "UserNote= THIS IS THE BARE MINIMAL SETUP FILE. PLEASE UPDATE AND SAVE YOUR SETTINGS!",
    });
    std::string error;
    // A failed write is only reported. The text is still returned, so that Config_Load can take
    // the settings from it.
    if (!ReplaceWholeFile(s.ConfigFile, text, &error)) {
        ShowStatus(app, " The configuration file " + s.ConfigFile +
                            " could not be created: " + error + ".");
    }
    s.FixedFontName = s.DefaultFixedFont;
    s.FixedFontSize = s.DefaultFixedSize;
    s.VariableFontName = s.DefaultVariableFont;
    s.VariableFontSize = s.DefaultVariableSize;
    writeWelcomeRecord(app);
    return text;
}

void Config_Load(App& app) {
    AppState& s = app.state;
    // The flag stays up for the whole load, the saving of a converted file included. There is no
    // early return before it is cleared; a new one would have to clear it too.
    s.LoadingConfiguration = true;
    // This must be asked before Config_Create runs, because afterwards the file normally exists.
    const bool firstRun = !FileExists(s.ConfigFile);
    const std::string defaults = firstRun ? Config_Create(app) : std::string();

    std::string error;
    std::optional<std::string> text = ReadWholeFile(s.ConfigFile, &error);
    if (!text && firstRun) {
        // The default file could not be written; its settings still apply to this run.
        text = defaults;
    } else if (!text) {
        ShowStatus(app, " The configuration file " + s.ConfigFile + " could not be read: " + error +
                            ". Default settings are used.");
        // Empty text matches no key, so the settings keep the values they had on entry, except the
        // delay, which ends up as 30.
        text = std::string();
    }
    // The delay counts as missing until a line gives it.
    s.RandomizerDelay = 0;
    bool oldFormat = false;
    for (const std::string& line : SplitLines(*text)) {
        // The loop need not stop at a match: each key has its only "=" at the end, so none is the
        // beginning of another, and a line triggers at most one entry. "SigNewsreaderPath=x" does
        // not match "SigNewsreader=".
        for (const KeyEffect& effect : keyEffects()) {
            if (StartsWith(line, effect.key)) {
                effect.apply(app, line.substr(effect.key.size()));
            }
        }
        oldFormat = oldFormat || StartsWith(line, kOldFormatKey);
    }
    // A file without a usable delay line still gets a delay the scroll bar can hold.
    s.RandomizerDelay = UsableDelay(s.RandomizerDelay);
    // Folder and file name come from separate lines in either order, so they are joined only after
    // the last line.
    updateTargetSignaturePath(s);
    // The bar is set once, with the final delay, which now lies between 1 and 300.
    app.Form1.HScrollFreq.setValue(s.RandomizerDelay);

    // An old file's database and target file are replaced by fixed names in the program's folder.
    // The path is rebuilt from them, and saving rewrites the file without the old key, so the next
    // start loads it normally. If the save fails, the old file remains and is converted again next
    // time.
    if (oldFormat) {
        s.SigDBaseFile = PathInFolder(s.AppPath, "sig.dat");
        s.SigTargetFile = "default.txt";
        s.SigTargetFilepath = s.AppPath + std::string(PathSeparator);
        updateTargetSignaturePath(s);
        Config_Save(app);
        s.WelcomeFormRequested = true;
    } else if (!firstRun && !s.TargetSignaturePath.empty()) {
        ShowStatus(app, " Previous configuration loaded.");
    }
    s.LoadingConfiguration = false;
}

bool Config_Save(App& app) {
    AppState& s = app.state;
    ui::Form1& f = app.Form1;
    // The button is disabled during the write and enabled again whether or not it succeeded.
    f.cmdSaveConfig.setEnabled(false);
    // Ticks and font sizes are read from the controls, the other settings from AppState. The whole
    // file is replaced, so lines with keys not listed here, such as the default file's note,
    // disappear at the first save.
    const std::string text = JoinLines({
        "SigNewsreader=" + s.SigNewsreader,
        "SigNewsreaderPath=" + s.SigNewsreaderPath,
        "SigTargetFile=" + s.SigTargetFile,
        "SigTargetFilePath=" + s.SigTargetFilepath,
        "SigDBaseFile=" + s.SigDBaseFile,
        "RandomizerDelay=" + NumberText(s.RandomizerDelay),
        "StartRandomizer=" + onOff(s.RandomizerEnabled),
        "MinimizeProgram=" + onOff(f.chkMinimize.ticked()),
        "Headers_Enabled=" + onOff(f.chkUseHeaders.ticked()),
        "Footers_Enabled=" + onOff(f.chkUseFooters.ticked()),
        "Launch_Agent=" + onOff(f.chkLaunchAgent.ticked()),
        "Shutdown_With_Agent=" + onOff(f.chkShutdownWithAgent.ticked()),
        "Create_Netscape_Sigfile=" + onOff(f.chkNetscapeSigfile.ticked()),
        "SetCurrentSwitchTab=" + onOff(f.chkSetCurrentSwitchTab.ticked()),
        "SetCurrentMinimize=" + onOff(f.chkSetCurrentMinimize.ticked()),
        "FontFixed_Name=" + s.DefaultFixedFont,
        "FontFixed_Size=" + f.txtFPitchFixed.text(),
        "FontVariable_Name=" + s.DefaultVariableFont,
        "FontVariable_Size=" + f.txtFPitchVariable.text(),
        "FontStyle=" + s.FontStyle,
        "ProgramVersion=" + s.ProgramVersion,
        "ConfigfileDate=" + ConfigDate(app.services.clock.today()),
    });
    std::string error;
    const bool saved = ReplaceWholeFile(s.ConfigFile, text, &error);
    ShowStatus(app, saved ? std::string(" Configuration saved.")
                          : " The configuration could not be saved to " + s.ConfigFile + ": " +
                                error + ".");
    f.cmdSaveConfig.setEnabled(true);
    return saved;
}

void ConnectConfigHandlers(App& app) {
    // The handlers keep a reference to the App. It stays valid because they live in the App's own
    // form and an App cannot be copied. Only the button changes its caption after a successful
    // save; the menu item leaves it alone.
    app.Form1.cmdSaveConfig.onClick = [&app] {
        if (Config_Save(app)) {
            app.Form1.cmdSaveConfig.setText("Configuration Saved");
        }
    };
    app.Form1.mnuSave.onClick = [&app] { Config_Save(app); };
}

}  // namespace qbx
