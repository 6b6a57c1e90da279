#include "app/keyboard_commands.h"

#include "app/editor.h"
#include "app/header_footer_editing.h"

namespace qbx {

namespace {

using ui::Form1;

// The character code of Ctrl and a letter: its place in the alphabet.
constexpr int ctrl(char letter) {
    return letter - 'A' + 1;
}

void showTab(App& app, int tab) {
    app.Form1.setCurrentTabNumber(tab);
}

}  // namespace

void SendKey(App& app, int KeyAscii) {
    Form1& f = app.Form1;
    switch (KeyAscii) {
        case ctrl('N'):
            showTab(app, Form1::EditorTab);
            CreateNewSignature(app);
            break;
        case ctrl('C'):
            SetAsCurrent(app);
            break;
        case ctrl('T'):
            if (f.cmdStopRandomizer1.onClick) {
                f.cmdStopRandomizer1.onClick();
            }
            break;
        case ctrl('R'):
            if (f.cmdEditHeader.enabled()) {
                showTab(app, Form1::EditorTab);
                EditBlock(app, signatures::EditedBlock::Header);
            }
            break;
        case ctrl('F'):
            if (f.cmdEditFooter.enabled()) {
                showTab(app, Form1::EditorTab);
                EditBlock(app, signatures::EditedBlock::Footer);
            }
            break;
        case ctrl('I'):
            showTab(app, Form1::MainTab);
            break;
        case ctrl('E'):
            showTab(app, Form1::EditorTab);
            break;
        case ctrl('S'):
            showTab(app, Form1::SetupTab);
            break;
        case ctrl('A'):
            showTab(app, Form1::DatabaseTab);
            break;
        default:
            break;
    }
}

void ConnectKeyboardCommands(App& app) {
    Form1& f = app.Form1;
    // No control of the Database tab takes part, nor the mark box, the two path boxes
    // and the two size boxes.
    ui::Control* const controls[] = {
        &f.SSTab1,
        // Main tab.
        &f.txtTab1_CurrentSig,
        &f.cmdRandomizeNow,
        &f.cmdStopRandomizer,
        &f.cmdMinimize,
        &f.cmdExit,
        &f.cmdStartAgent,
        &f.cmdAgentTop,
        &f.cmdAgentRestore,
        // Editor tab.
        &f.lstCurrentSig,
        &f.txtSignature,
        &f.cmdCreateNewSig,
        &f.cmdDeleteSig,
        &f.cmdSetCurrent,
        &f.cmdSave,
        &f.cmdEditHeader,
        &f.cmdEditFooter,
        &f.cmdStopRandomizer1,
        // Setup tab.
        &f.cmdSigFile,
        &f.cmdSigBlock,
        &f.optEnabled,
        &f.optDisabled,
        &f.HScrollFreq,
        &f.cmdStopRandomizer2,
        &f.optFPitchFixed,
        &f.optFPitchVariable,
        &f.chkUseHeaders,
        &f.chkUseFooters,
        &f.chkSetCurrentSwitchTab,
        &f.chkSetCurrentMinimize,
        &f.chkMinimize,
        &f.chkLaunchAgent,
        &f.cmdSaveConfig,
        // About tab.
        &f.cmdDocs,
        &f.cmdRevisionHistory,
        &f.cmdPlannedChanges,
        &f.cmdContributors,
        &f.cmdEULA,
        &f.cmdTheAuthor,
    };
    for (ui::Control* control : controls) {
        control->onKeyPress = [&app](int KeyAscii) { SendKey(app, KeyAscii); };
    }
}

}  // namespace qbx
