#include "app/launch.h"

#include "app/status_line.h"
#include "app/window_place.h"
#include "base/version.h"
#include "signatures/known_newsreaders.h"
#include "signatures/newsreader.h"

namespace qbx {

namespace {

// The wait window is loaded once, hidden, and stays so until the program ends.
void loadForm5(App& app) {
    if (app.state.Form5Loaded) {
        return;
    }
    app.state.Form5Loaded = true;
    app.Form5.Label2.setText(std::string("Quillbox - Version ") + kProgramVersion);
    CenterForm(app, app.Form5);
}

void startFailed(App& app, const std::string& line, const std::string& reason) {
    app.services.messages.inform(
        "Quillbox", "The newsreader could not be started: " + reason + ".\n\nCommand: " + line);
}

}  // namespace

void AgentCheck(App& app) {
    app.watch.check(signatures::NewsreaderTitlePattern(app.settings).pattern);
}

void SetAgentLaunchButton(App& app) {
    AgentCheck(app);
    if (signatures::TargetFilePath(app.settings).empty()) {
        return;
    }
    ui::Form1& f = app.Form1;
    const bool running = app.watch.running();
    f.cmdAgentTop.setVisible(running);
    f.cmdAgentRestore.setVisible(running);
    f.cmdStartAgent.setVisible(!running);
}

void LaunchAgent(App& app) {
    SetAgentLaunchButton(app);
    if (app.settings.SigNewsreader.empty()) {
        // Start-up asks for the launch by its own setting, which the configuration file
        // may hold without a newsreader.
        ShowStatus(app, " No newsreader started: choose one on the Setup tab.");
        return;
    }
    const signatures::NewsreaderCommand command = signatures::NewsreaderCommandLine(app.settings);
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
    ForwardAgent(app);
}

void ForwardAgent(App& app) {
    SetAgentLaunchButton(app);
    AgentCheck(app);
    loadForm5(app);
    app.Form5.hide();
    app.Form1.show();
    app.Form1.setState(ui::WindowState::Minimized);
    app.watch.raise();
}

}  // namespace qbx
