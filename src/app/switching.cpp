#include "app/switching.h"

#include "app/size_hint.h"
#include "app/status_line.h"
#include "base/text.h"
#include "signatures/switch.h"

namespace qbx {

namespace {

// Shows what a switch composed on the Main tab, of the size measured, and says what went
// wrong.
void showSwitch(App& app, const signatures::SwitchOutcome& outcome,
                const signatures::SignatureSize& size, SwitchCause cause) {
    if (outcome.read) {
        app.mainWindow.txtCurrentSignature.setText(outcome.block);
        ShowMainSignatureSize(app, size);
        app.mainWindow.lblCurrentSig.setText(outcome.title);
    }
    // As after every read: the last signature may not be deleted.
    if (app.table.count == 1) {
        app.mainWindow.cmdDeleteSig.setEnabled(false);
    }
    // A switch that was made but could not keep the rotation says so as a failure does.
    const std::string& problem = outcome.message.empty() ? outcome.warning : outcome.message;
    if (problem.empty()) {
        return;
    }
    if (cause == SwitchCause::Switching) {
        ShowRepeatedProblem(app, problem);
    } else {
        ShowProblem(app, problem);
    }
}

}  // namespace

bool ShowRecordOnMain(App& app, int n) {
    const signatures::SwitchOutcome outcome =
        signatures::ComposeRecord(app.settings, app.blocks, n);
    showSwitch(app, outcome, signatures::MeasureSignature(outcome.block), SwitchCause::User);
    return outcome.read;
}

bool SwitchSignatureNow(App& app, int Selection, SwitchCause cause) {
    ui::MainWindow& f = app.mainWindow;
    f.setMousePointer(ui::MousePointer::ArrowHourglass);
    f.cmdUpdateNow.setEnabled(false);
    f.cmdSetCurrent.setEnabled(false);
    // The word on the size of the signature shown so far, which a fitting one takes away.
    const bool showsSizeWarning = app.state.status.shows() == StatusLine::Shows::SizeWarning;

    const signatures::SwitchOutcome outcome = signatures::SwitchSignature(
        app.settings, app.blocks, {app.files.dataFolder, {}, false}, app.table.count, Selection,
        app.services.random, signatures::Target::Write, app.switchFiles);
    const signatures::SignatureSize size = signatures::MeasureSignature(outcome.block);
    showSwitch(app, outcome, size, cause);
    if (outcome.read) {
        app.switcher.drew(outcome.record);
    }

    f.switchingTimer.setEnabled(app.settings.RandomizerEnabled);
    f.cmdUpdateNow.setEnabled(true);
    f.cmdSetCurrent.setEnabled(true);
    f.setMousePointer(ui::MousePointer::Default);
    if (outcome.read) {
        f.lblMainSigInfo.setText("(Signature #" + NumberText(app.switcher.lastDrawn()) + ")");
        f.lblMainSigInfo.refresh();
    }
    // Switching on its own leaves a failure on the line in place.
    const std::string warning = outcome.written ? signatures::SizeWarning(size) : std::string();
    const bool showsFailure = app.state.status.shows() == StatusLine::Shows::Failure;
    if (!warning.empty() && (cause == SwitchCause::User || !showsFailure)) {
        ShowSizeWarning(app, warning);
    } else if (warning.empty() && outcome.written && showsSizeWarning) {
        ShowStatus(app, "");
    }
    return outcome.written;
}

}  // namespace qbx
