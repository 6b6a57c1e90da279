#include "app/welcome.h"

#include "app/status_line.h"
#include "app/window_place.h"
#include "base/data_folder.h"
#include "signatures/newsreader_settings.h"
#include "signatures/settings.h"

namespace qbx {

namespace {

// The command a newsreader runs for a signature from this data folder.
std::string printCommand(App& app) {
    return signatures::PrintCommand(app.files.dataFolder,
                                    DefaultDataFolder(app.services.environment));
}

void load(App& app, ui::WelcomeWindow::Page page) {
    ui::WelcomeWindow& form = app.welcome;
    form.showPage(page);
    app.mainWindow.setEnabled(false);
    CenterOverMainWindow(app, form);
    form.keepInFrontTimer.setEnabled(true);
    form.show();
    form.setFocus(form.cmdOK);
}

// The form goes and the main window takes input again.
void dismiss(App& app) {
    app.welcome.keepInFrontTimer.setEnabled(false);
    app.mainWindow.setEnabled(true);
}

}  // namespace

void CloseWelcome(App& app) {
    dismiss(app);
    app.welcome.hide();
}

void ShowConversionWelcome(App& app) {
    load(app, ui::WelcomeWindow::Page::Conversion);
}

void ShowFirstRunWelcome(App& app) {
    const std::string file = signatures::TargetFilePath(app.settings);
    app.welcome.txtSignatureFile.setText(file);
    app.welcome.txtNewsreaderSettings.setText(
        signatures::NewsreaderSettingLines(file, printCommand(app)));
    load(app, ui::WelcomeWindow::Page::FirstRun);
    if (app.state.status.shows() != StatusLine::Shows::Failure) {
        ShowStatus(app, " Quillbox writes your signature into " + file + ".");
    }
}

void ConnectWelcomeFormHandlers(App& app) {
    ui::WelcomeWindow& form = app.welcome;
    // Stays in front of the main window.
    form.keepInFrontTimer.onTick = [&app] { app.welcome.activate(); };
    form.cmdOK.onClick = [&app] { CloseWelcome(app); };
    // Closing it by its title bar must not leave the main window disabled for good.
    form.onClose = [&app] { dismiss(app); };
    // A click on the greyed main window, or its choice from the desktop's list of windows,
    // brings the form back in front of it, restored if it was minimised with it.
    app.mainWindow.onActivate = [&app] {
        ui::WelcomeWindow& welcome = app.welcome;
        if (welcome.visible()) {
            welcome.setState(ui::WindowState::Normal);
            welcome.activate();
        }
    };
}

}  // namespace qbx
