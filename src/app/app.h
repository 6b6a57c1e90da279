#pragma once

// The program as the user meets it: the windows, the user's settings, the signature
// table and the header and footer, automatic switching, the newsreader watch, and the
// state that belongs to the window's handlers. Every file and every rule on signatures
// is the signature layer's; the handlers here show what it does. The handlers are
// connected to their controls by Program (app/program.h), above them all.

#include <string>

#include "app/modal_count.h"
#include "app/status_line_state.h"
#include "platform/services.h"
#include "signatures/automatic_switcher.h"
#include "signatures/blocks.h"
#include "signatures/newsreader_watch.h"
#include "signatures/program_files.h"
#include "signatures/settings.h"
#include "signatures/signature_editor.h"
#include "signatures/signature_table.h"
#include "signatures/switch.h"
#include "signatures/table_read_ahead.h"
#include "ui/chooser_hosts.h"
#include "ui/debug_window.h"
#include "ui/document_window.h"
#include "ui/launch_wait_window.h"
#include "ui/main_window.h"
#include "ui/preferences_window.h"
#include "ui/splash_window.h"
#include "ui/welcome_window.h"

namespace qbx {

// The state of the window's handlers.
struct AppState {
    bool launchNewsreaderAtStart = false;
    bool loadingConfiguration = false;
    bool setupComplete = false;

    // The way out has begun; a second call only ends the process.
    bool exiting = false;

    // The settings as last loaded or saved, to tell a change that is not saved yet.
    signatures::Settings storedSettings;

    // Whether the wait window has been loaded.
    bool launchWaitLoaded = false;

    // What the status line shows, and the failures of this run.
    StatusLine status;

    // The text the Setup tab's help line was last given; empty while it shows the
    // layout's sample.
    std::string helpShown;

    // The debug window's text as last built.
    std::string debugText;
};

// Holds the program's state; builds no handler.
class App {
public:
    explicit App(platform::Services& services);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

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
    signatures::AutomaticSwitcher switcher;
    // The database and the target's folder, kept open from one switch to the next.
    signatures::KeptSwitchFiles switchFiles;
    signatures::NewsreaderWatch watch;
    AppState state;
    ui::MainWindow mainWindow;
    ui::SplashWindow splash;
    ui::TargetFileChooserHost targetChooser;
    ui::NewsreaderChooserHost newsreaderChooser;
    ui::ImportChooserHost importChooser;
    ui::WelcomeWindow welcome;
    ui::LaunchWaitWindow launchWait;
    ui::DebugWindow debugWindow;
    ui::PreferencesWindow preferencesWindow;
    // A documentation file, when the desktop's viewer could not show it.
    ui::DocumentWindow documentWindow;
};

}  // namespace qbx
