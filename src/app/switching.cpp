/*
 * Makes one switch and shows what came of it. On success the Main tab takes the block, its size,
 * title and number, and the switcher is told which record was used; on failure the previous ones
 * stay in view. Either way the outcome goes to the status line as a SwitchReport and back to the
 * caller.
 */
#include "app/switching.h"

#include "app/size_hint.h"
#include "app/status_line.h"
#include "base/text.h"
#include "signatures/switch.h"

namespace qbx {

signatures::Expected<signatures::SwitchedSignature> SwitchSignatureNow(App& app, int selection,
                                                                       SwitchCause cause) {
    ui::MainWindow& f = app.mainWindow;
    f.setMousePointer(ui::MousePointer::ArrowHourglass);
    f.cmdUpdateNow.setEnabled(false);
    f.cmdSetCurrent.setEnabled(false);

    signatures::Expected<signatures::SwitchedSignature> switched = signatures::SwitchSignature(
        app.settings, app.blocks, {app.files.dataFolder, {}, false}, app.table.count, selection,
        app.services.random, signatures::Target::Write, app.switchFiles);
    SwitchReport report;
    report.automatic = cause == SwitchCause::Switching;
    report.failure = switched.failure();
    if (switched) {
        const signatures::SignatureSize size = signatures::MeasureSignature(switched->block);
        f.txtCurrentSignature.setText(switched->block);
        ShowMainSignatureSize(app, size);
        f.lblCurrentSig.setText(switched->title);
        app.switcher.drew(switched->record);
        report.rotationWarning = switched->warning;
        report.sizeWarning = signatures::SizeWarning(size);
    }

    // This follows the setting as it stands. StartSwitching calls here before it sets
    // RandomizerEnabled, so it has to enable the timer itself afterwards.
    f.switchingTimer.setEnabled(app.settings.RandomizerEnabled);
    f.cmdUpdateNow.setEnabled(true);
    f.cmdSetCurrent.setEnabled(true);
    f.setMousePointer(ui::MousePointer::Default);
    if (switched) {
        f.lblMainSigInfo.setText("(Signature #" + NumberText(app.switcher.lastDrawn()) + ")");
        f.lblMainSigInfo.refresh();
    }
    ShowSwitchOnStatusLine(app, report);
    return switched;
}

}  // namespace qbx
