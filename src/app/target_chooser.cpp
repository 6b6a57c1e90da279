/*
 * Runs the save dialog for the target signature file and keeps the choice in the settings as a
 * folder and a file name. The main window is disabled while the dialog is up; the Browse handler
 * then closes the host window and refreshes the path on the Setup tab.
 */
#include "app/target_chooser.h"

#include "app/setup_check.h"
#include "app/status_line.h"
#include "signatures/chosen_files.h"

namespace qbx {

bool ChooseTargetFile(App& app) {
    app.mainWindow.setEnabled(false);
    platform::FileDialogRequest request;
    request.confirmOverwrite = true;
    request.hideReadOnly = true;
    request.filter = "Text Files | *.txt | All Files | *";
    request.initialFileName = app.settings.SigTargetFile;
    request.initialFolder = app.settings.SigTargetFilepath;
    request.title = "Target Signature File";
    // Newsreaders read ~/.signature by default.
    request.showHidden = true;
    const platform::FileDialogResult chosen = app.services.fileDialogs.chooseFileToSave(request);
    // An empty name means the user cancelled, and the settings keep the old target. Choosing the
    // same file again still counts as changed, so it is checked again.
    const bool changed = !chosen.fileName.empty();
    if (changed) {
        signatures::Settings& settings = app.settings;
        // The folder is stored first because TargetFileName is given the new one.
        settings.SigTargetFilepath = signatures::FolderOfChoice(chosen.path, chosen.fileName);
        settings.SigTargetFile =
            signatures::TargetFileName(settings.SigTargetFilepath, chosen.fileName);
    }
    app.mainWindow.setEnabled(true);
    app.targetChooser.hide();
    return changed;
}

namespace {

void BrowseTargetFileClicked(App& app) {
    ShowStatus(app, "");
    const bool changed = ChooseTargetFile(app);
    app.targetChooser.close();
    const signatures::Settings& settings = app.settings;
    app.mainWindow.txtSigFile.setText(settings.SigTargetFilepath + settings.SigTargetFile);
    app.mainWindow.activate();
    if (changed) {
        CheckTargetFile(app);
    }
}

}  // namespace

void ConnectTargetChooserHandlers(App& app) {
    app.mainWindow.cmdSigFile.onClick = [&app] { BrowseTargetFileClicked(app); };
    // However the host window goes, the main window takes input again.
    app.targetChooser.onClose = [&app] { app.mainWindow.setEnabled(true); };
}

}  // namespace qbx
