#include "app/newsreader_chooser.h"

#include "app/status_line.h"
#include "signatures/chosen_files.h"

namespace qbx {

std::string NewsreaderFileFilter() {
    return std::string("Executable Files | ") + platform::ExecutableFilesPattern +
           " | Shortcuts | *.lnk | PIF Files | *.pif | All Files | *";
}

void ShowNewsreaderChoice(App& app) {
    const signatures::Settings& settings = app.settings;
    app.Form1.txtNewsreader.setText(settings.SigNewsreader.empty()
                                        ? "None selected."
                                        : settings.SigNewsreaderPath + settings.SigNewsreader);
}

void FollowNewsreaderChoice(App& app) {
    ui::Control& launch = app.Form1.chkLaunchAgent;
    if (!app.settings.SigNewsreader.empty()) {
        launch.setEnabled(true);
    } else {
        launch.setEnabled(false);
        launch.setTicked(false);
    }
}

void Form3_Load(App& app) {
    app.Form1.setEnabled(false);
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
    if (!chosen.fileName.empty()) {
        app.settings.SigNewsreaderPath = signatures::FolderOfChoice(chosen.path, chosen.fileName);
        app.settings.SigNewsreader = chosen.fileName;
    }
    app.Form1.setEnabled(true);
    app.Form3.hide();
}

namespace {

void cmdSigBlock_Click(App& app) {
    ShowStatus(app, "");
    Form3_Load(app);
    app.Form3.close();
    ShowNewsreaderChoice(app);
    app.Form1.activate();
}

}  // namespace

void ConnectNewsreaderChooserHandlers(App& app) {
    app.Form1.cmdSigBlock.onClick = [&app] { cmdSigBlock_Click(app); };
    app.Form1.txtNewsreader.onChange = [&app] { FollowNewsreaderChoice(app); };
    // However the host window goes, the main window takes input again.
    app.Form3.onClose = [&app] { app.Form1.setEnabled(true); };
}

}  // namespace qbx
