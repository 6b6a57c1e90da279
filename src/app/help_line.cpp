#include "app/help_line.h"

namespace qbx {

namespace {

using ui::MainWindow;

enum class HelpLine {
    Untouched,  // the help frame stays as it is
    Shows,      // the row's help text
    Rests,      // the frame is put back to rest
};

struct PointerHelp {
    ui::Control MainWindow::*control;
    HelpLine line;
    const char* helpText;  // for HelpLine::Shows
    const char* keyHint;   // null: the key-hint pane stays as it is
};

constexpr const char* kSameAsStartStop =
    "Performs same function as the Stop/Start button at right.";
constexpr const char* kFrequency =
    "Use slider to set delay in seconds between automatic signature changes.";

// Every control that answers the pointer, and what it shows. A control not listed here
// has no pointer handler at all, so moving over it leaves both places as they are.
const PointerHelp kPointerHelp[] = {
    // Setup tab.
    {&MainWindow::frmSigFile, HelpLine::Shows,
     "Displays the current signature database file, and allows changes.", nullptr},
    {&MainWindow::txtSigFile, HelpLine::Shows,
     "Full path and filename of the Agent signature database.", nullptr},
    {&MainWindow::cmdSigFile, HelpLine::Shows,
     "This allows you to select a new Agent signature file.", nullptr},
    {&MainWindow::cmdChangeNewsreader, HelpLine::Shows,
     "Select the newsreader to launch from within QBX.", nullptr},
    {&MainWindow::optEnabled, HelpLine::Shows, kSameAsStartStop, nullptr},
    {&MainWindow::optDisabled, HelpLine::Shows, kSameAsStartStop, nullptr},
    {&MainWindow::frmFrequency, HelpLine::Shows, kFrequency, nullptr},
    {&MainWindow::lblFrequency, HelpLine::Shows, kFrequency, nullptr},
    {&MainWindow::cmdStartStopOnSetup, HelpLine::Shows,
     "Starts or stops the automatic signature switching.", "CTRL-T"},
    {&MainWindow::frmFontOptions, HelpLine::Shows,
     "Changes font size and style used for signature boxes.", nullptr},
    {&MainWindow::chkUseHeaders, HelpLine::Shows, "Adds a header to the top of each signature.",
     nullptr},
    {&MainWindow::chkUseFooters, HelpLine::Shows, "Adds a footer to the bottom of each signature.",
     nullptr},
    {&MainWindow::chkSetCurrentSwitchTab, HelpLine::Shows,
     "Switch to Main tab after clicking \"Set As Current\" in the Edit tab (Preview .sig).",
     nullptr},
    {&MainWindow::chkSetCurrentMinimize, HelpLine::Shows,
     "Minimize QBX when the \"Set As Current\" button in the Edit tab is used.", nullptr},
    {&MainWindow::chkMinimize, HelpLine::Shows,
     "Causes QBX to minimize itself immediately upon starting.", nullptr},
    {&MainWindow::chkLaunchNewsreader, HelpLine::Shows,
     "QBX will launch the selected Newsreader upon startup.", nullptr},
    {&MainWindow::cmdSaveConfig, HelpLine::Shows, "Saves configuration to disk.", nullptr},
    {&MainWindow::Image3, HelpLine::Rests, nullptr, nullptr},
    {&MainWindow::frmPreferences, HelpLine::Rests, nullptr, nullptr},
    {&MainWindow::frmRandomizer, HelpLine::Rests, nullptr, ""},
    {&MainWindow::frmSetupHelp, HelpLine::Rests, nullptr, nullptr},
    {&MainWindow::lblSetupHelp, HelpLine::Rests, nullptr, nullptr},
    {&MainWindow::SSTab1, HelpLine::Rests, nullptr, nullptr},
    // Main tab.
    {&MainWindow::cmdStartStop, HelpLine::Untouched, nullptr, "CTRL-T"},
    {&MainWindow::Frame1, HelpLine::Untouched, nullptr, ""},
    // Editor tab. "Edit Header" names the key that runs it, Ctrl+R.
    {&MainWindow::cmdStartStopOnEditor, HelpLine::Untouched, nullptr, "CTRL-T"},
    {&MainWindow::cmdCreateNewSig, HelpLine::Untouched, nullptr, "CTRL-N"},
    {&MainWindow::cmdSetCurrent, HelpLine::Untouched, nullptr, "CTRL-C"},
    {&MainWindow::cmdEditHeader, HelpLine::Untouched, nullptr, "CTRL-R"},
    {&MainWindow::cmdEditFooter, HelpLine::Untouched, nullptr, "CTRL-F"},
    {&MainWindow::frmSignatureToEdit, HelpLine::Untouched, nullptr, ""},
    {&MainWindow::Image2, HelpLine::Untouched, nullptr, ""},
};

void pointerMoved(App& app, const PointerHelp& row) {
    switch (row.line) {
        case HelpLine::Shows:
            ShowHelpLine(app, row.helpText);
            break;
        case HelpLine::Rests:
            ClearHelpLine(app);
            break;
        case HelpLine::Untouched:
            break;
    }
    if (row.keyHint) {
        ShowKeyHint(app, row.keyHint);
    }
}

}  // namespace

void ShowHelpLine(App& app, const std::string& text) {
    MainWindow& f = app.mainWindow;
    // The pointer reports many moves a second; an unchanged text costs nothing.
    if (app.state.helpShown == text) {
        return;
    }
    app.state.helpShown = text;
    f.frmSetupHelp.setVisible(true);
    f.lblSetupHelp.setText(text);
    f.lblSetupHelp.setEnabled(true);
    f.frmSetupHelp.setEnabled(true);
}

void ClearHelpLine(App& app) {
    MainWindow& f = app.mainWindow;
    if (app.state.helpShown == kRestingHelp) {
        return;
    }
    app.state.helpShown = kRestingHelp;
    f.lblSetupHelp.setText(kRestingHelp);
    // From now on help texts show in this smaller face; the first one used the bold face
    // the label starts with.
    ui::Font font = f.lblSetupHelp.font();
    font.bold = false;
    font.size = 8;
    f.lblSetupHelp.setFont(font);
    f.lblSetupHelp.setEnabled(false);
    f.frmSetupHelp.setEnabled(false);
    f.frmSetupHelp.setVisible(false);
}

void ShowKeyHint(App& app, const std::string& hint) {
    app.mainWindow.lblMainStatus.setText(hint);
    app.mainWindow.lblMainStatus.refresh();
}

void ConnectHelpLineHandlers(App& app) {
    for (const PointerHelp& row : kPointerHelp) {
        (app.mainWindow.*(row.control)).onMouseMove = [&app, &row] { pointerMoved(app, row); };
    }
}

}  // namespace qbx
