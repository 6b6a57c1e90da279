#include "app/help_line.h"

namespace qbx {

namespace {

using ui::Form1;

enum class HelpLine {
    Untouched,  // the help frame stays as it is
    Shows,      // the row's help text
    Rests,      // the frame is put back to rest
};

struct PointerHelp {
    ui::Control Form1::*control;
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
    {&Form1::frmSigFile, HelpLine::Shows,
     "Displays the current signature database file, and allows changes.", nullptr},
    {&Form1::txtSigFile, HelpLine::Shows, "Full path and filename of the Agent signature database.",
     nullptr},
    {&Form1::cmdSigFile, HelpLine::Shows, "This allows you to select a new Agent signature file.",
     nullptr},
    {&Form1::cmdSigBlock, HelpLine::Shows, "Select the newsreader to launch from within QBX.",
     nullptr},
    {&Form1::optEnabled, HelpLine::Shows, kSameAsStartStop, nullptr},
    {&Form1::optDisabled, HelpLine::Shows, kSameAsStartStop, nullptr},
    {&Form1::frmFrequency, HelpLine::Shows, kFrequency, nullptr},
    {&Form1::lblFrequency, HelpLine::Shows, kFrequency, nullptr},
    {&Form1::cmdStopRandomizer2, HelpLine::Shows,
     "Starts or stops the automatic signature switching.", "CTRL-T"},
    {&Form1::frmFontOptions, HelpLine::Shows,
     "Changes font size and style used for signature boxes.", nullptr},
    {&Form1::chkUseHeaders, HelpLine::Shows, "Adds a header to the top of each signature.",
     nullptr},
    {&Form1::chkUseFooters, HelpLine::Shows, "Adds a footer to the bottom of each signature.",
     nullptr},
    {&Form1::chkSetCurrentSwitchTab, HelpLine::Shows,
     "Switch to Main tab after clicking \"Set As Current\" in the Edit tab (Preview .sig).",
     nullptr},
    {&Form1::chkSetCurrentMinimize, HelpLine::Shows,
     "Minimize QBX when the \"Set As Current\" button in the Edit tab is used.", nullptr},
    {&Form1::chkMinimize, HelpLine::Shows,
     "Causes QBX to minimize itself immediately upon starting.", nullptr},
    {&Form1::chkLaunchAgent, HelpLine::Shows,
     "QBX will launch the selected Newsreader upon startup.", nullptr},
    {&Form1::cmdSaveConfig, HelpLine::Shows, "Saves configuration to disk.", nullptr},
    {&Form1::Image3, HelpLine::Rests, nullptr, nullptr},
    {&Form1::frmPreferences, HelpLine::Rests, nullptr, nullptr},
    {&Form1::frmRandomizer, HelpLine::Rests, nullptr, ""},
    {&Form1::frmSetupHelp, HelpLine::Rests, nullptr, nullptr},
    {&Form1::lblSetupHelp, HelpLine::Rests, nullptr, nullptr},
    {&Form1::SSTab1, HelpLine::Rests, nullptr, nullptr},
    // Main tab.
    {&Form1::cmdStopRandomizer, HelpLine::Untouched, nullptr, "CTRL-T"},
    {&Form1::Frame1, HelpLine::Untouched, nullptr, ""},
    // Editor tab. "Edit Header" names the key that runs it, Ctrl+R.
    {&Form1::cmdStopRandomizer1, HelpLine::Untouched, nullptr, "CTRL-T"},
    {&Form1::cmdCreateNewSig, HelpLine::Untouched, nullptr, "CTRL-N"},
    {&Form1::cmdSetCurrent, HelpLine::Untouched, nullptr, "CTRL-C"},
    {&Form1::cmdEditHeader, HelpLine::Untouched, nullptr, "CTRL-R"},
    {&Form1::cmdEditFooter, HelpLine::Untouched, nullptr, "CTRL-F"},
    {&Form1::frm1_CurrentSig, HelpLine::Untouched, nullptr, ""},
    {&Form1::Image2, HelpLine::Untouched, nullptr, ""},
};

void pointerMoved(App& app, const PointerHelp& row) {
    switch (row.line) {
        case HelpLine::Shows:
            Help(app, row.helpText);
            break;
        case HelpLine::Rests:
            ClearHelp(app);
            break;
        case HelpLine::Untouched:
            break;
    }
    if (row.keyHint) {
        ShowKeyHint(app, row.keyHint);
    }
}

}  // namespace

void Help(App& app, const std::string& HelpText) {
    Form1& f = app.Form1;
    // The pointer reports many moves a second; an unchanged text costs nothing.
    if (f.lblSetupHelp.text() == HelpText) {
        return;
    }
    f.frmSetupHelp.setVisible(true);
    f.lblSetupHelp.setText(HelpText);
    f.lblSetupHelp.setEnabled(true);
    f.frmSetupHelp.setEnabled(true);
}

void ClearHelp(App& app) {
    Form1& f = app.Form1;
    if (f.lblSetupHelp.text() == kRestingHelp) {
        return;
    }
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
    app.Form1.lblMainStatus.setText(hint);
    app.Form1.lblMainStatus.refresh();
}

void ConnectHelpLineHandlers(App& app) {
    for (const PointerHelp& row : kPointerHelp) {
        (app.Form1.*(row.control)).onMouseMove = [&app, &row] { pointerMoved(app, row); };
    }
}

}  // namespace qbx
