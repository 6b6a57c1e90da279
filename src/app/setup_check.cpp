#include "app/setup_check.h"

#include "app/launch.h"
#include "app/newsreader_chooser.h"
#include "app/randomizer_control.h"
#include "app/status_line.h"
#include "signatures/chosen_files.h"

namespace qbx {

namespace {

using F = ui::Form1;

// The controls that work only with a complete set-up, in the order they are set (the
// menu entry File / Save Configuration comes first).
constexpr ui::Control F::*kSetupControls[] = {
    &F::cmdRandomizeNow,    &F::cmdSaveConfig,  &F::cmdStopRandomizer,    &F::cmdStopRandomizer1,
    &F::cmdStopRandomizer2, &F::frmRandomizer,  &F::optDisabled,          &F::optEnabled,
    &F::frmPreferences,     &F::chkMinimize,    &F::frmFrequency,         &F::lblFrequency,
    &F::HScrollFreq,        &F::frmSigBlock,    &F::cmdSigBlock,          &F::frmCurrentSig,
    &F::lblCurrentSig,      &F::lstCurrentSig,  &F::cmdCreateNewSig,      &F::frm1_CurrentSig,
    &F::chkUseHeaders,      &F::chkUseFooters,  &F::txtSignature,         &F::lblMessage1,
    &F::lblMiddleMessage,   &F::chkLaunchAgent, &F::chkShutdownWithAgent, &F::cmdStartAgent,
    &F::chkNetscapeSigfile, &F::frmAgent,       &F::frmFontOptions,       &F::optFPitchFixed,
    &F::optFPitchVariable,  &F::txtFPitchFixed, &F::txtFPitchVariable,
};

}  // namespace

void FlipButtons(App& app) {
    const bool complete = app.state.SetupComplete;
    if (!complete) {
        Timer_Off(app);
    }
    ui::Form1& f = app.Form1;
    f.mnuSave.setEnabled(complete);
    for (ui::Control F::*control : kSetupControls) {
        (f.*control).setEnabled(complete);
    }
    if (complete) {
        // The newsreader's controls keep following the newsreader choice.
        FollowNewsreaderChoice(app);
        SetAgentLaunchButton(app);
    }
}

namespace {

// The check's answer for a target file that is set, applied and said.
void applyCheck(App& app, const std::string& path, bool writable) {
    ui::Form1& f = app.Form1;
    app.state.SetupComplete = writable;
    FlipButtons(app);
    if (writable) {
        // Whatever was typed into the box, it shows the file in use.
        f.txtSigFile.setText(path);
        ShowStatus(app, " Pick your settings, don't forget to save!");
    } else {
        f.txtSigFile.setText("");
        ShowStatus(app, " File not found. Click browse to search for file.");
    }
}

}  // namespace

void CheckSigfilename(App& app) {
    // The file the check tests is the one the next switch writes; without a file name
    // there is none.
    const std::string path = signatures::TargetFilePath(app.settings);
    if (path.empty()) {
        app.state.SetupComplete = false;
        FlipButtons(app);
        return;
    }
    applyCheck(app, path, signatures::TargetFileWritable(path));
}

void CheckSigfilenameAtStartup(App& app) {
    const std::string path = signatures::TargetFilePath(app.settings);
    if (!path.empty() && !signatures::TargetFileWritable(path)) {
        applyCheck(app, path, false);
    }
}

void ConnectSetupCheckHandlers(App& app) {
    app.Form1.txtSigFile.onLostFocus = [&app] { CheckSigfilename(app); };
}

}  // namespace qbx
