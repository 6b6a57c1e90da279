/*
 * Each Show function first changes the StatusLine in app.state, then render copies the resulting
 * text to the pane. Failures and switches also bring the clock's current date, which gives their
 * list entries a time.
 */
#include "app/status_line.h"

namespace qbx {

namespace {

void render(App& app) {
    ui::Control& pane = app.mainWindow.lblMessage;
    const std::string& text = app.state.status.text();
    pane.setText(text);
    // The pane is narrower than most sentences that name a path.
    pane.setToolTip(text);
}

}  // namespace

void ShowStatus(App& app, const std::string& message) {
    app.state.status.showMessage(message);
    render(app);
}

void ShowProblem(App& app, const std::string& sentence) {
    app.state.status.showFailure(sentence, app.services.clock.today());
    render(app);
}

void ShowSwitchOnStatusLine(App& app, const SwitchReport& report) {
    app.state.status.showSwitch(report, app.services.clock.today());
    render(app);
}

void ShowSizeWarning(App& app, const std::string& warning) {
    app.state.status.showSizeWarning(warning);
    render(app);
}

void ConnectStatusLineHandlers(App& app) {
    app.mainWindow.lblMessage.onClick = [&app] {
        // The list is built at the click, so it includes failures kept since the handler was
        // connected.
        app.services.messages.inform("Quillbox", app.state.status.failureList());
    };
}

}  // namespace qbx
