/*
 * Starts the chosen newsreader and makes way for it, with the newsreader buttons following whether
 * it is running. The watch is the shared state: it is checked against the title pattern from the
 * settings before the buttons read it. Only a successful start goes on to StepBackForNewsreader;
 * the other paths end in a message.
 */
#include "app/launch.h"

#include "app/status_line.h"
#include "app/window_place.h"
#include "base/version.h"
#include "signatures/known_newsreaders.h"
#include "signatures/newsreader.h"

namespace qbx {

namespace {

// The wait window is loaded once, hidden, and stays so until the program ends.
void loadLaunchWaitWindow(App& app) {
    // The flag makes later calls return at once, so the text and position are set a single time.
    if (app.state.launchWaitLoaded) {
        return;
    }
    app.state.launchWaitLoaded = true;
    app.launchWait.Label2.setText(std::string("Quillbox - Version ") + kProgramVersion);
    CenterOverMainWindow(app, app.launchWait);
}

void startFailed(App& app, const std::string& line, const std::string& reason) {
    app.services.messages.inform(
        "Quillbox", "The newsreader could not be started: " + reason + ".\n\nCommand: " + line);
}

}  // namespace

void LookForNewsreader(App& app) {
    app.watch.check(signatures::NewsreaderTitlePattern(app.settings).pattern);
}

void ShowNewsreaderButtons(App& app) {
    LookForNewsreader(app);
    // Without a target path the buttons keep their present visibility, though the watch has been
    // checked.
    if (signatures::TargetFilePath(app.settings).empty()) {
        return;
    }
    ui::MainWindow& f = app.mainWindow;
    const bool running = app.watch.running();
    // A running newsreader shows the two window buttons and hides Launch; otherwise it is the
    // reverse.
    f.cmdNewsreaderToTop.setVisible(running);
    f.cmdMinimizeNewsreader.setVisible(running);
    f.cmdLaunchNewsreader.setVisible(!running);
}

void LaunchNewsreader(App& app) {
    ShowNewsreaderButtons(app);
    if (app.settings.SigNewsreader.empty()) {
        // Start-up asks for the launch by its own setting, which the configuration file
        // may hold without a newsreader.
        ShowStatus(app, " No newsreader started: choose one on the Setup tab.");
        return;
    }
    const signatures::NewsreaderCommand command = signatures::NewsreaderCommandLine(app.settings);
    // A command with a problem is never started, but its line still appears in the message.
    if (!command.problem.empty()) {
        startFailed(app, command.line, command.problem);
        return;
    }
    std::string error;
    if (!app.services.programs.start(command.program, command.arguments,
                                     platform::StartWindowState::Normal, &error)) {
        startFailed(app, command.line, error);
        return;
    }
    StepBackForNewsreader(app);
}

void StepBackForNewsreader(App& app) {
    ShowNewsreaderButtons(app);
    LookForNewsreader(app);
    loadLaunchWaitWindow(app);
    app.launchWait.hide();
    app.mainWindow.show();
    app.mainWindow.setState(ui::WindowState::Minimized);
    // Raised last, once the main window has been shown and minimized.
    app.watch.raise();
}

}  // namespace qbx
