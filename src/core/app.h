#pragma once

// The one application-state object: every program-wide variable, the windows and the
// services. Each module's procedures take it and work on it directly.

#include <string>
#include <vector>

#include "platform/services.h"
#include "store/sig_record.h"
#include "ui/form1.h"
#include "ui/form4.h"

namespace qbx {

struct AppState {
    // Paths, constants and defaults, set by the start-up sequence.
    std::string AppPath;  // without a trailing separator
    std::string ConfigFile;
    std::string HeaderFile;
    std::string FooterFile;
    std::string TempFile;
    std::string ProgramVersion;
    std::string DefaultFixedFont;
    std::string DefaultFixedSize;
    std::string DefaultVariableFont;
    std::string DefaultVariableSize;
    std::string DefaultFontStyle;

    // Settings, loaded and saved with the configuration file.
    std::string SigNewsreader;
    std::string SigNewsreaderPath;
    std::string SigTargetFile;
    std::string SigTargetFilepath;  // with its trailing separator
    std::string SigDBaseFile;
    int RandomizerDelay = 0;
    bool RandomizerEnabled = false;
    bool LaunchAtStartup = false;
    std::string FixedFontName;
    std::string FixedFontSize;
    std::string VariableFontName;
    std::string VariableFontSize;
    std::string FontStyle;
    bool LoadingConfiguration = false;
    std::string TargetSignature;
    std::string TargetSignaturePath;
    bool SetupComplete = false;

    // Signature store, randomizer and editor.
    int TotalNumberOfSigs = 0;
    std::vector<std::string> SigTitle;  // SigTitle[n] is record n's title; slot 0 unused
    store::SigRecord SigBuffer;
    int CurrentSigNumber = 0;
    int EditedSigNumber = 0;
    bool SigChanged = false;
    int SkipSavingSigNumber = 0;
    bool SuppressChange = false;
    std::string SigWorkText;
    std::string LoadedSigText;
    long long DBaseFileSize = 0;
    int PurgeCount = 0;
    bool ReadingDatabase = false;
    std::vector<std::string> HeaderLines;  // line i of the block is HeaderLines[i - 1]
    std::vector<std::string> FooterLines;
    std::string ImportFile;
    int CurrentRandomSigNumber = 0;
    int SecondsElapsed = 0;
    bool ResumeRandomizer = false;
    std::string EditingBlock;
    std::string SavedEditorText;

    // The text of the record last read for the editor or a switch (the hidden scratch box
    // of the main window).
    std::string txtTemp;

    // Start-up found an old-format configuration and asks for the welcome form.
    bool WelcomeFormRequested = false;
    // The way out has begun; a second call only ends the process.
    bool Exiting = false;

    int HeaderLineCount() const { return static_cast<int>(HeaderLines.size()); }
    int FooterLineCount() const { return static_cast<int>(FooterLines.size()); }
};

class App {
public:
    explicit App(platform::Services& services);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs the main window's load handler: the whole start-up sequence.
    void start();

    platform::Services& services;
    AppState state;
    ui::Form1 Form1;
    ui::Form4 Form4;
};

// The outcome of an action, in one sentence on the status line.
void ShowStatus(App& app, const std::string& message);

}  // namespace qbx
