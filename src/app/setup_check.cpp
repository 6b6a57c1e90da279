#include "app/setup_check.h"

#include "app/launch.h"
#include "app/newsreader_chooser.h"
#include "app/status_line.h"
#include "app/switching_control.h"
#include "signatures/chosen_files.h"

namespace qbx {

namespace {

using F = ui::MainWindow;

// The controls that work only with a complete set-up, in the order they are set (the
// menu entry File / Save Configuration comes first).
constexpr ui::Control F::*kSetupControls[] = {
    &F::cmdUpdateNow,         &F::cmdSaveConfig,
    &F::cmdStartStop,         &F::cmdStartStopOnEditor,
    &F::cmdStartStopOnSetup,  &F::frmRandomizer,
    &F::optDisabled,          &F::optEnabled,
    &F::frmPreferences,       &F::chkMinimize,
    &F::frmFrequency,         &F::lblFrequency,
    &F::HScrollFreq,          &F::frmNewsreaderToLaunch,
    &F::cmdChangeNewsreader,  &F::frmCurrentSig,
    &F::lblCurrentSig,        &F::lstCurrentSig,
    &F::cmdCreateNewSig,      &F::frmSignatureToEdit,
    &F::chkUseHeaders,        &F::chkUseFooters,
    &F::txtSignature,         &F::lblEditorMessage,
    &F::lblMiddleMessage,     &F::chkLaunchNewsreader,
    &F::chkEndWithNewsreader, &F::cmdLaunchNewsreader,
    &F::chkNetscapeSigfile,   &F::frmNewsreader,
    &F::frmFontOptions,       &F::optFPitchFixed,
    &F::optFPitchVariable,    &F::txtFPitchFixed,
    &F::txtFPitchVariable,
};

}  // namespace

void EnableWorkingControls(App& app) {
    const bool complete = app.state.setupComplete;
    if (!complete) {
        StopSwitching(app);
    }
    ui::MainWindow& f = app.mainWindow;
    f.mnuSave.setEnabled(complete);
    for (ui::Control F::*control : kSetupControls) {
        (f.*control).setEnabled(complete);
    }
    if (complete) {
        // The newsreader's controls keep following the newsreader choice.
        FollowNewsreaderChoice(app);
        ShowNewsreaderButtons(app);
    }
}

namespace {

// The check's answer for a target file that is set, applied and said. The box keeps a
// path whose folder is what is wrong, so that the user sees which one failed.
void applyCheck(App& app, const std::string& path, const std::string& problem) {
    ui::MainWindow& f = app.mainWindow;
    const bool writable = problem.empty();
    app.state.setupComplete = writable;
    EnableWorkingControls(app);
    if (writable) {
        // Whatever was typed into the box, it shows the file in use.
        f.txtSigFile.setText(path);
        ShowStatus(app, " Pick your settings, don't forget to save!");
    } else {
        f.txtSigFile.setText(problem == signatures::kTargetFileNotFound ? "" : path);
        ShowStatus(app, problem);
    }
}

}  // namespace

void CheckTargetFile(App& app) {
    // The file the check tests is the one the next switch writes; without a file name
    // there is none.
    const std::string path = signatures::TargetFilePath(app.settings);
    if (path.empty()) {
        app.state.setupComplete = false;
        EnableWorkingControls(app);
        return;
    }
    applyCheck(app, path, signatures::TargetFileProblem(path));
}

void CheckTargetFileAtStart(App& app) {
    const std::string path = signatures::TargetFilePath(app.settings);
    if (path.empty()) {
        return;
    }
    const std::string problem = signatures::TargetFileProblem(path);
    if (!problem.empty()) {
        applyCheck(app, path, problem);
    }
}

void ConnectSetupCheckHandlers(App& app) {
    app.mainWindow.txtSigFile.onLostFocus = [&app] { CheckTargetFile(app); };
}

}  // namespace qbx
