#pragma once

// The program as the user meets it: the windows, the user's settings, the signature
// table and the header and footer, and the state that belongs to the window's handlers.
// Every file and every rule on signatures is the signature layer's; the handlers here
// show what it does.

#include <deque>
#include <string>
#include <vector>

#include "app/modal_count.h"
#include "platform/services.h"
#include "signatures/blocks.h"
#include "signatures/program_files.h"
#include "signatures/settings.h"
#include "signatures/signature_editor.h"
#include "signatures/signature_table.h"
#include "signatures/table_read_ahead.h"
#include "ui/chooser_hosts.h"
#include "ui/form1.h"
#include "ui/form4.h"
#include "ui/form5.h"
#include "ui/form6.h"
#include "ui/form_debug.h"

namespace qbx {

// The state of the window's handlers.
struct AppState {
    std::string TempFile;
    std::string ProgramVersion;

    bool LaunchAtStartup = false;
    bool LoadingConfiguration = false;
    std::string TargetSignature;
    std::string TargetSignaturePath;
    bool SetupComplete = false;

    int CurrentRandomSigNumber = 0;
    int SecondsElapsed = 0;
    bool ResumeRandomizer = false;

    // Start-up found an old-format configuration and asks for the welcome form.
    bool WelcomeFormRequested = false;
    // The way out has begun; a second call only ends the process.
    bool Exiting = false;

    // The newsreader's window as the last check found it (1 and its handle and title, or 0,
    // 0 and ""), whether the watch has seen it while the shutdown setting was on, and
    // whether the wait window has been loaded.
    int AgentRunning = 0;
    platform::WindowHandle AgenthWnd = 0;
    std::string AgentTitle;
    bool NewsreaderSeen = false;
    bool Form5Loaded = false;

    // The failures of this run, the newest last, and whether the status line shows one.
    struct Failure {
        std::string time;  // hh:mm:ss
        std::string sentence;
    };
    std::deque<Failure> Failures;
    bool StatusShowsFailure = false;

    // The debug window's text as last built.
    std::string DebugText;
};

class App {
public:
    explicit App(platform::Services& services);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs the main window's load handler: the whole start-up sequence.
    void start();

    // Counts the dialogs open, for a timer that must not tick inside one; declared before
    // the services it stands in front of.
    ModalCount modals;
    platform::Services services;
    signatures::ProgramFiles files;
    signatures::Settings settings;
    signatures::SignatureTable table;
    // The database read begun while the window is built, for start-up's full read.
    signatures::TableReadAhead tableReadAhead;
    signatures::HeaderFooter blocks;
    // The signature or block in the Editor tab.
    signatures::SignatureEditor editor{settings, files, table, blocks};
    AppState state;
    ui::Form1 Form1;
    ui::Form4 Form4;
    ui::Form2 Form2;
    ui::Form3 Form3;
    ui::Form7 Form7;
    ui::Form6 Form6;
    ui::Form5 Form5;
    ui::FormDebug FormDebug;
};

}  // namespace qbx
