#include "app/keyboard_commands.h"

#include "app/editor.h"
#include "app/header_footer_editing.h"

namespace qbx {

namespace {

using ui::MainWindow;

// The character code of Ctrl and a letter: its place in the alphabet.
constexpr int ctrl(char letter) {
    return letter - 'A' + 1;
}

void showTab(App& app, int tab) {
    app.mainWindow.setCurrentTabNumber(tab);
}

}  // namespace

void RunKeyCommand(App& app, int key) {
    MainWindow& f = app.mainWindow;
    switch (key) {
        case ctrl('N'):
            showTab(app, MainWindow::EditorTab);
            CreateNewSignature(app);
            break;
        case ctrl('C'):
            SetAsCurrent(app);
            break;
        case ctrl('T'):
            if (f.cmdStartStopOnEditor.onClick) {
                f.cmdStartStopOnEditor.onClick();
            }
            break;
        case ctrl('R'):
            if (f.cmdEditHeader.enabled()) {
                showTab(app, MainWindow::EditorTab);
                EditBlock(app, signatures::EditedBlock::Header);
            }
            break;
        case ctrl('F'):
            if (f.cmdEditFooter.enabled()) {
                showTab(app, MainWindow::EditorTab);
                EditBlock(app, signatures::EditedBlock::Footer);
            }
            break;
        case ctrl('I'):
            showTab(app, MainWindow::MainTab);
            break;
        case ctrl('E'):
            showTab(app, MainWindow::EditorTab);
            break;
        case ctrl('S'):
            showTab(app, MainWindow::SetupTab);
            break;
        case ctrl('A'):
            showTab(app, MainWindow::DatabaseTab);
            break;
        default:
            break;
    }
}

void ConnectKeyboardCommands(App& app) {
    MainWindow& f = app.mainWindow;
    // No control of the Database tab takes part, nor the mark box, the two path boxes
    // and the two size boxes.
    ui::Control* const controls[] = {
        &f.SSTab1,
        // Main tab.
        &f.txtCurrentSignature,
        &f.cmdUpdateNow,
        &f.cmdStartStop,
        &f.cmdMinimize,
        &f.cmdExit,
        &f.cmdLaunchNewsreader,
        &f.cmdNewsreaderToTop,
        &f.cmdMinimizeNewsreader,
        // Editor tab.
        &f.lstCurrentSig,
        &f.txtSignature,
        &f.cmdCreateNewSig,
        &f.cmdDeleteSig,
        &f.cmdSetCurrent,
        &f.cmdSave,
        &f.cmdEditHeader,
        &f.cmdEditFooter,
        &f.cmdStartStopOnEditor,
        // Setup tab.
        &f.cmdSigFile,
        &f.cmdChangeNewsreader,
        &f.optEnabled,
        &f.optDisabled,
        &f.HScrollFreq,
        &f.cmdStartStopOnSetup,
        &f.optFPitchFixed,
        &f.optFPitchVariable,
        &f.chkUseHeaders,
        &f.chkUseFooters,
        &f.chkSetCurrentSwitchTab,
        &f.chkSetCurrentMinimize,
        &f.chkMinimize,
        &f.chkLaunchNewsreader,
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
        control->onKeyPress = [&app](int key) { RunKeyCommand(app, key); };
    }
}

}  // namespace qbx
