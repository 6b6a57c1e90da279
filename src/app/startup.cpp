#include "app/startup.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <ctime>

#include "app/changed_settings.h"
#include "app/config.h"
#include "app/editor.h"
#include "app/editor_view.h"
#include "app/font_options.h"
#include "app/header_footer.h"
#include "app/launch.h"
#include "app/newsreader_chooser.h"
#include "app/setup_check.h"
#include "app/signatures.h"
#include "app/status_line.h"
#include "app/switching_control.h"
#include "app/window_place.h"
#include "base/data_folder.h"
#include "base/file_places.h"
#include "base/file_reading.h"
#include "base/file_replacement.h"
#include "base/text.h"
#include "base/version.h"
#include "signatures/database_journal.h"
#include "signatures/leftover_files.h"
#include "signatures/settings.h"
#include "signatures/unsaved_edit.h"

namespace qbx {

using ui::MousePointer;

namespace {

void setPathsAndConstants(App& app) {
    const std::string version = kProgramVersion;
    app.mainWindow.setCaption("Quillbox " + version);
    app.mainWindow.lblAboutTabVersion.setText("Version " + version);
    app.files = signatures::LocateProgramFiles(app.services.environment);
}

// The next start says where the last unsaved edit went, once.
void tellOfUnsavedEdit(App& app) {
    const std::string notice =
        PathInFolder(UserFolderPath(app.services.environment, UserFolder::State),
                     signatures::kUnsavedEditNotice);
    if (const std::optional<std::string> path = ReadWholeFile(notice, nullptr)) {
        ShowStatus(app, " An edit that could not be saved when the last session ended is in " +
                            *path + ".");
        ::unlink(notice.c_str());
    }
}

// An import that a crash or a kill cut short is undone before the start-up looks at the
// database's folder, and said once.
void undoUnfinishedImport(App& app) {
    const signatures::Expected<std::string> undone =
        signatures::UndoUnfinishedImport(app.settings.SigDBaseFile);
    if (!undone) {
        ShowProblem(app, undone.failure());
    } else if (!undone->empty()) {
        ShowProblem(app, *undone);
    }
}

}  // namespace

void ReadDatabaseBehindSplash(App& app) {
    CenterOverMainWindow(app, app.splash);
    app.splash.show();
    app.splash.refresh();
    ReadAllSignatures(app);
    app.splash.close();
}

void StartProgram(App& app) {
    AppState& s = app.state;
    ui::MainWindow& f = app.mainWindow;

    app.services.random.seed(app.services.clock.seedValue());
    f.hide();
    f.setMousePointer(MousePointer::Hourglass);
    CenterWindow(app, f);
    app.settings.RandomizerEnabled = false;
    setPathsAndConstants(app);
    f.HScrollFreq.setRange(signatures::MinimumDelay, signatures::MaximumDelay);

    OfferKeptSettings(app);
    LoadConfiguration(app);
    undoUnfinishedImport(app);
    signatures::RemoveLeftoverFiles(app.files.dataFolder, app.settings, std::time(nullptr));
    SetFonts(app);
    ShowNewsreaderButtons(app);
    ShowFrequency(app);
    const signatures::Settings& settings = app.settings;
    f.txtSigFile.setText(settings.SigTargetFilepath + settings.SigTargetFile);
    ShowNewsreaderChoice(app);
    LoadHeaderAndFooter(app);
    if (s.launchNewsreaderAtStart) {
        ShowStatus(app, "Starting up Agent...");
        LaunchNewsreader(app);
    }
    ReadDatabaseBehindSplash(app);
    if (app.settings.RandomizerEnabled) {
        StartSwitching(app);
    } else {
        StopSwitching(app);
    }
    CheckTargetFileAtStart(app);
    tellOfUnsavedEdit(app);
    NoteSettingsStored(app);
    f.setMousePointer(MousePointer::Default);
    f.show();
}

void KeepUnsavedEdit(App& app) {
    platform::Environment& environment = app.services.environment;
    const std::string folder = UserFolderPath(environment, UserFolder::State);
    const std::string path =
        PathInFolder(folder, signatures::UnsavedEditFileName(app.services.clock.today()));
    // The session is ending: no window can say what failed, so the session's log is told.
    std::string error = "the folder could not be made";
    if (!environment.makeFolder(folder) || !ReplaceWholeFile(path, app.editor.text(), &error)) {
        std::fprintf(stderr, "Quillbox: the unsaved signature could not be kept in %s: %s.\n",
                     path.c_str(), error.c_str());
    } else if (!ReplaceWholeFile(PathInFolder(folder, signatures::kUnsavedEditNotice), path,
                                 &error)) {
        std::fprintf(stderr, "Quillbox: the unsaved signature is in %s (%s).\n", path.c_str(),
                     error.c_str());
    }
}

namespace {

// Saves what the editor holds: a pending signature change, or a header or footer edited
// since it was last stored.
bool savePendingEdits(App& app) {
    return SavePendingEdit(app) && (!app.editor.blockChanged() || SaveHeaderAndFooter(app));
}

// What the editor is editing, for the question on the way out.
std::string whatIsEdited(const App& app) {
    std::string block = signatures::BlockName(app.editor.block());
    if (app.editor.changed() || block.empty()) {
        return "signature";
    }
    block[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(block[0])));
    return block;
}

// A pending edit that could not be saved: the user may stay and keep it, or leave
// without it; when nobody can be asked, it goes into a file of its own.
bool mayLeaveWithout(App& app, ExitRequest request) {
    if (request == ExitRequest::DesktopSession) {
        KeepUnsavedEdit(app);
        return true;
    }
    return app.services.messages.askYesNo(
        "Quillbox", "The " + whatIsEdited(app) + " you are editing could not be saved." +
                        app.state.status.text() + "\n\nQuit without saving it?");
}

}  // namespace

void ExitProgram(App& app, ExitRequest request) {
    AppState& s = app.state;
    if (!s.exiting) {
        // The watch may end the program too: it stops first, so that no tick starts the
        // way out again while this one saves or asks.
        ui::Timer& watch = app.mainWindow.newsreaderWatchTimer;
        const bool watching = watch.enabled();
        watch.setEnabled(false);
        // The editor promises that any other action saves a pending change; leaving the
        // program is one of them.
        if ((!savePendingEdits(app) && !mayLeaveWithout(app, request)) ||
            !SettleChangedSettings(app, request == ExitRequest::User)) {
            watch.setEnabled(watching);
            return;
        }
        s.exiting = true;
        app.launchWait.close();
        app.mainWindow.close();
    }
    app.services.process.endProcess();
}

void ConnectStartupHandlers(App& app) {
    ui::MainWindow& f = app.mainWindow;
    f.onClose = [&app] {
        // Switching waits while the way out asks; when the user stays, it waits as while
        // editing, until the next change of tab.
        SuspendSwitching(app);
        ExitProgram(app);
        if (!app.state.exiting) {
            app.mainWindow.cancelClose();
        }
    };
    f.onDestroy = [&app] { ExitProgram(app, ExitRequest::DesktopSession); };
    f.onResize = [&app] {
        if (app.switcher.paused()) {
            StartSwitching(app);
        }
    };
    f.cmdExit.onClick = [&app] { ExitProgram(app); };
    f.mnuExit.onClick = [&app] { ExitProgram(app); };
    f.cmdMinimize.onClick = [&app] { app.mainWindow.setState(ui::WindowState::Minimized); };
}

}  // namespace qbx
