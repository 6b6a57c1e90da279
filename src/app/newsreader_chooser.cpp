/*
 * Lets the user pick the newsreader program and keeps the choice in two settings, the folder and
 * the file name; an empty SigNewsreader means none is chosen. A click on Change runs the open
 * dialog first and writes the result into txtNewsreader afterwards. A change of that box in turn
 * decides whether chkLaunchNewsreader may be ticked.
 */
#include "app/newsreader_chooser.h"

#include "app/status_line.h"
#include "signatures/chosen_files.h"

namespace qbx {

std::string NewsreaderFileFilter() {
    // Names and patterns alternate between the bars, so each entry needs both: "Shortcuts" goes
    // with "*.lnk".
    return std::string("Executable Files | ") + platform::ExecutableFilesPattern +
           " | Shortcuts | *.lnk | PIF Files | *.pif | All Files | *";
}

void ShowNewsreaderChoice(App& app) {
    const signatures::Settings& settings = app.settings;
    // Folder and name are joined without a separator, so the folder has to bring its own:
    // "/usr/bin/" and "reader" give "/usr/bin/reader".
    app.mainWindow.txtNewsreader.setText(settings.SigNewsreader.empty()
                                             ? "None selected."
                                             : settings.SigNewsreaderPath + settings.SigNewsreader);
}

void FollowNewsreaderChoice(App& app) {
    ui::Control& launch = app.mainWindow.chkLaunchNewsreader;
    if (!app.settings.SigNewsreader.empty()) {
        launch.setEnabled(true);
    } else {
        launch.setEnabled(false);
        // Disabling alone would leave an earlier tick standing with no program to launch.
        launch.setTicked(false);
    }
}

void ChooseNewsreader(App& app) {
    // Keeps the user out of the main window until the dialog returns; every path from here has to
    // enable it again.
    app.mainWindow.setEnabled(false);
    platform::FileDialogRequest request;
    request.confirmOverwrite = true;
    request.hideReadOnly = true;
    request.filter = NewsreaderFileFilter();
    request.initialFileName = app.settings.SigNewsreader;
    request.initialFolder = app.settings.SigNewsreaderPath;
    request.title = "Launch Which Newsreader?";
    // Nothing checks the choice: a typed name of a missing file is taken as it is.
    request.mustExist = false;
    const platform::FileDialogResult chosen = app.services.fileDialogs.chooseFileToOpen(request);
    // An empty file name changes neither setting, so the earlier choice stays. Folder and name are
    // replaced together, as they only make sense as a pair.
    if (!chosen.fileName.empty()) {
        app.settings.SigNewsreaderPath = signatures::FolderOfChoice(chosen.path, chosen.fileName);
        app.settings.SigNewsreader = chosen.fileName;
    }
    app.mainWindow.setEnabled(true);
    app.newsreaderChooser.hide();
}

namespace {

void ChangeNewsreaderClicked(App& app) {
    ShowStatus(app, "");
    ChooseNewsreader(app);
    app.newsreaderChooser.close();
    ShowNewsreaderChoice(app);
    app.mainWindow.activate();
}

}  // namespace

void ConnectNewsreaderChooserHandlers(App& app) {
    app.mainWindow.cmdChangeNewsreader.onClick = [&app] { ChangeNewsreaderClicked(app); };
    app.mainWindow.txtNewsreader.onChange = [&app] { FollowNewsreaderChoice(app); };
    // However the host window goes, the main window takes input again.
    app.newsreaderChooser.onClose = [&app] { app.mainWindow.setEnabled(true); };
}

}  // namespace qbx
