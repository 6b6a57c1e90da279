/*
 * Assembles the main window from the table kLayout: a tab strip with five pages and, below it,
 * four status panes. The constructor sets the window's frame, lets buildLayout() create and style
 * the controls, then adds what a row cannot hold: list contents, scroll steps, focus order, timers
 * and menus. Those calls work on controls that buildLayout() has already added, so they have to
 * follow it. No click or tick handler is attached here, so a new row yields a control that does
 * nothing until other code reacts to it.
 */
#include "ui/main_window.h"

#include "ui/layout.h"

namespace qbx::ui {

namespace {

using K = ControlKind;
using F = MainWindow;
using Row = LayoutRow<MainWindow>;

// Short names for the page column of the table. The numbers pick the pages of SSTab1, so they have
// to agree with the order of the captions given to setItems() in the constructor; moving a caption
// without its constant would put controls under the wrong tab.
constexpr int Main = MainWindow::MainTab;
constexpr int Editor = MainWindow::EditorTab;
constexpr int Setup = MainWindow::SetupTab;
constexpr int Database = MainWindow::DatabaseTab;
constexpr int About = MainWindow::AboutTab;
// Used by each row whose parent is not the tab strip. Offsets of nested frames add up: HScrollFreq
// at 120, 480 sits in frmFrequency at 1440, 360, which sits in frmRandomizer at 120, 2160, so it
// appears at 1680, 3000 within the tab control. Moving a frame therefore moves everything in it.
constexpr int NoPage = -1;

// Places are relative to the tab control for controls on a page and relative to the
// frame for controls inside a frame. Rows come in stacking order, bottom first. Where a
// fixed text did not fit in the faces that stand in for the Windows ones (the countdown
// at 300 seconds, the database counters' captions, the whole height of the big header
// and footer word), the control grew into free room beside it.
// clang-format off
const Row kLayout[] = {
    {QBX_CONTROL(SSTab1), K::TabStrip, nullptr, NoPage, {0, 0, 9135, 4335}, "", SansSerif975},

    // Main tab.
    {QBX_CONTROL(frmCurrentSig), K::Frame, &F::SSTab1, Main, {120, 360, 8892, 3132}, "Current Random Signature"},
    {QBX_CONTROL(lblCurrentSig), K::Label, &F::frmCurrentSig, NoPage, {120, 240, 8655, 375}, "", SerifBold135, Centered | Transparent},
    {QBX_CONTROL(lblMainSigInfo), K::Label, &F::frmCurrentSig, NoPage, {0, 600, 8895, 255}, "", DefaultFace, Centered | Transparent},
    {QBX_NAMED_CONTROL("txtTab1_CurrentSig", txtCurrentSignature), K::TextBox, &F::frmCurrentSig, NoPage, {0, 840, 8895, 2280}, "", DefaultFace, MultiLine | ScrollBars | ReadOnly},
    {QBX_CONTROL(Frame1), K::Frame, &F::SSTab1, Main, {120, 3480, 5775, 735}, "Tagline Manager"},
    {QBX_NAMED_CONTROL("cmdRandomizeNow", cmdUpdateNow), K::Button, &F::Frame1, NoPage, {120, 240, 1815, 375}, "Update Now"},
    {QBX_NAMED_CONTROL("cmdStopRandomizer", cmdStartStop), K::Button, &F::Frame1, NoPage, {2040, 240, 1212, 372}, "Stop", SansSerif975},
    {QBX_CONTROL(cmdMinimize), K::Button, &F::Frame1, NoPage, {3360, 240, 1095, 375}, "Minimize"},
    {QBX_CONTROL(cmdExit), K::Button, &F::Frame1, NoPage, {4560, 240, 1095, 375}, "Exit", SansSerif975},
    {QBX_NAMED_CONTROL("frmAgent", frmNewsreader), K::Frame, &F::SSTab1, Main, {6000, 3480, 3015, 735}, "Newsreader"},
    {QBX_NAMED_CONTROL("cmdStartAgent", cmdLaunchNewsreader), K::Button, &F::frmNewsreader, NoPage, {120, 240, 2775, 375}, "Launch Newsreader", DefaultFace, Disabled},
    {QBX_NAMED_CONTROL("cmdAgentTop", cmdNewsreaderToTop), K::Button, &F::frmNewsreader, NoPage, {120, 240, 1335, 375}, "Bring To Top", DefaultFace, Hidden},
    {QBX_NAMED_CONTROL("cmdAgentRestore", cmdMinimizeNewsreader), K::Button, &F::frmNewsreader, NoPage, {1560, 240, 1335, 375}, "Minimize", DefaultFace, Hidden},

    // Editor tab.
    {QBX_CONTROL(Image2), K::Area, &F::SSTab1, Editor, {0, 360, 9132, 3972}},
    {QBX_NAMED_CONTROL("frm1_CurrentSig", frmSignatureToEdit), K::Frame, &F::SSTab1, Editor, {120, 360, 7335, 1575}, "Signature to Edit"},
    // The list leaves room for the Delete button beside it, where it covers no other control.
    {QBX_CONTROL(lstCurrentSig), K::ListBox, &F::frmSignatureToEdit, NoPage, {120, 240, 4095, 1035}},
    {QBX_CONTROL(cmdCreateNewSig), K::Button, &F::frmSignatureToEdit, NoPage, {5640, 240, 1575, 375}, "Create New"},
    {QBX_CONTROL(cmdDeleteSig), K::Button, &F::frmSignatureToEdit, NoPage, {4320, 240, 1212, 372}, "Delete", DefaultFace, Disabled},
    {QBX_CONTROL(cmdSetCurrent), K::Button, &F::frmSignatureToEdit, NoPage, {5640, 720, 1575, 375}, "Set As Current", DefaultFace, Disabled},
    {QBX_CONTROL(chkPurge), K::CheckBox, &F::frmSignatureToEdit, NoPage, {5640, 1200, 1575, 255}, "Mark for deletion"},
    {QBX_NAMED_CONTROL("lblTab2NumberSigs", lblPickedSignature), K::Label, &F::frmSignatureToEdit, NoPage, {120, 1320, 2535, 255}, "No signature currently selected.", DefaultFace, Transparent},
    {QBX_NAMED_CONTROL("lblTab2TotalSigs", lblTotalSignatures), K::Label, &F::frmSignatureToEdit, NoPage, {2880, 1320, 2655, 255}, "", DefaultFace, RightAligned | Transparent},
    {QBX_CONTROL(frmHFEdit), K::Frame, &F::SSTab1, Editor, {120, 360, 7335, 1575}, "", DefaultFace, Hidden},
    {QBX_CONTROL(lblHFBig), K::Label, &F::frmHFEdit, NoPage, {120, 120, 7092, 912}, "Header", DefaultFace, Border | Centered | Transparent | Hidden},
    {QBX_CONTROL(lblHFSmall), K::Label, &F::frmHFEdit, NoPage, {120, 1080, 7092, 252}, "Click within the above box to return to the Signature Editor!", DefaultFace, Centered | Hidden},
    {QBX_CONTROL(cmdEditHeader), K::Button, &F::SSTab1, Editor, {7680, 480, 1332, 372}, "Edit Header", DefaultFace, Disabled},
    {QBX_CONTROL(cmdEditFooter), K::Button, &F::SSTab1, Editor, {7680, 960, 1332, 372}, "Edit Footer", DefaultFace, Disabled},
    {QBX_NAMED_CONTROL("cmdStopRandomizer1", cmdStartStopOnEditor), K::Button, &F::SSTab1, Editor, {7680, 1440, 1332, 372}, "Stop", SansSerifBold975},
    {QBX_CONTROL(txtSignature), K::TextBox, &F::SSTab1, Editor, {120, 1920, 8895, 1815}, "", DefaultFace, MultiLine | ScrollBars},
    {QBX_CONTROL(cmdSave), K::Button, &F::SSTab1, Editor, {120, 3840, 2172, 372}, "Cancel Changes"},
    {QBX_NAMED_CONTROL("lblMessage1", lblEditorMessage), K::Label, &F::SSTab1, Editor, {2400, 3960, 6612, 252}},

    // Setup tab.
    {QBX_CONTROL(Image3), K::Area, &F::SSTab1, Setup, {0, 360, 9132, 3972}},
    {QBX_CONTROL(frmSigFile), K::Frame, &F::SSTab1, Setup, {120, 360, 6732, 732}, "Target Signature File"},
    {QBX_CONTROL(txtSigFile), K::TextBox, &F::frmSigFile, NoPage, {120, 240, 5052, 288}, "", DefaultFace, Disabled},
    {QBX_CONTROL(cmdSigFile), K::Button, &F::frmSigFile, NoPage, {5400, 240, 1212, 384}, "Browse"},
    {QBX_NAMED_CONTROL("frmSigBlock", frmNewsreaderToLaunch), K::Frame, &F::SSTab1, Setup, {120, 1200, 6735, 735}, "Newsreader To Launch"},
    {QBX_CONTROL(txtNewsreader), K::TextBox, &F::frmNewsreaderToLaunch, NoPage, {120, 240, 5055, 285}, "None Selected", DefaultFace, Disabled},
    {QBX_NAMED_CONTROL("cmdSigBlock", cmdChangeNewsreader), K::Button, &F::frmNewsreaderToLaunch, NoPage, {5400, 240, 1212, 372}, "Change"},
    {QBX_CONTROL(frmRandomizer), K::Frame, &F::SSTab1, Setup, {120, 2160, 4455, 1455}, "Automatic Tagline Switching"},
    {QBX_CONTROL(optEnabled), K::OptionButton, &F::frmRandomizer, NoPage, {120, 240, 972, 252}, "Enabled"},
    {QBX_CONTROL(optDisabled), K::OptionButton, &F::frmRandomizer, NoPage, {120, 480, 972, 252}, "Disabled", DefaultFace, Selected},
    {QBX_CONTROL(frmFrequency), K::Frame, &F::frmRandomizer, NoPage, {1440, 360, 2892, 852}, "Frequency"},
    {QBX_CONTROL(lblFrequency), K::Label, &F::frmFrequency, NoPage, {120, 240, 2652, 252}, "", DefaultFace, Centered},
    {QBX_CONTROL(HScrollFreq), K::ScrollBar, &F::frmFrequency, NoPage, {120, 480, 2652, 252}},
    {QBX_NAMED_CONTROL("cmdStopRandomizer2", cmdStartStopOnSetup), K::Button, &F::frmRandomizer, NoPage, {120, 840, 1215, 375}, "Stop", SansSerifBold975},
    {QBX_CONTROL(frmFontOptions), K::Frame, &F::SSTab1, Setup, {4680, 2160, 2175, 1455}, "Font Options"},
    {QBX_CONTROL(Label6), K::Label, &F::frmFontOptions, NoPage, {1560, 240, 495, 255}, "Size ", DefaultFace, RightAligned},
    {QBX_CONTROL(optFPitchFixed), K::OptionButton, &F::frmFontOptions, NoPage, {120, 480, 1215, 255}, "Fixed Pitch", DefaultFace, Selected},
    {QBX_CONTROL(optFPitchVariable), K::OptionButton, &F::frmFontOptions, NoPage, {120, 840, 1335, 255}, "Variable Pitch"},
    {QBX_CONTROL(txtFPitchFixed), K::ComboBox, &F::frmFontOptions, NoPage, {1440, 480, 615, 315}, "8"},
    {QBX_CONTROL(txtFPitchVariable), K::ComboBox, &F::frmFontOptions, NoPage, {1440, 840, 615, 315}, "8"},
    {QBX_CONTROL(frmPreferences), K::Frame, &F::SSTab1, Setup, {6960, 360, 2055, 3255}},
    {QBX_CONTROL(Label9), K::Label, &F::frmPreferences, NoPage, {120, 120, 1815, 195}, "General Preferences", DefaultFace, Centered | Disabled},
    {QBX_CONTROL(chkUseHeaders), K::CheckBox, &F::frmPreferences, NoPage, {120, 360, 1815, 255}, "Use Headers"},
    {QBX_CONTROL(chkUseFooters), K::CheckBox, &F::frmPreferences, NoPage, {120, 600, 1815, 255}, "Use Footers"},
    {QBX_NAMED_CONTROL("chkShutdownWithAgent", chkEndWithNewsreader), K::CheckBox, &F::frmPreferences, NoPage, {120, 840, 1815, 255}, "Shutdown W/Agent", DefaultFace, Hidden},
    {QBX_CONTROL(chkNetscapeSigfile), K::CheckBox, &F::frmPreferences, NoPage, {120, 1080, 1815, 255}, "Make Netscape Files", DefaultFace, Hidden},
    {QBX_CONTROL(Label7), K::Label, &F::frmPreferences, NoPage, {120, 1440, 1815, 255}, "Manual .Sig Selection", DefaultFace, Centered | Transparent | Disabled},
    {QBX_CONTROL(chkSetCurrentSwitchTab), K::CheckBox, &F::frmPreferences, NoPage, {120, 1680, 1815, 255}, "Switch To Main Tab"},
    {QBX_CONTROL(chkSetCurrentMinimize), K::CheckBox, &F::frmPreferences, NoPage, {120, 1920, 1815, 255}, "Minimize When Set"},
    {QBX_CONTROL(Label8), K::Label, &F::frmPreferences, NoPage, {120, 2280, 1815, 255}, "Start Up", DefaultFace, Centered | Transparent | Disabled},
    {QBX_CONTROL(chkMinimize), K::CheckBox, &F::frmPreferences, NoPage, {120, 2520, 1815, 255}, "Minimize"},
    {QBX_NAMED_CONTROL("chkLaunchAgent", chkLaunchNewsreader), K::CheckBox, &F::frmPreferences, NoPage, {120, 2760, 1815, 255}, "Launch Newsreader"},
    {QBX_CONTROL(cmdSaveConfig), K::Button, &F::SSTab1, Setup, {6960, 3720, 2052, 492}, "Save Configuration", SansSerifBold825},
    {QBX_CONTROL(frmSetupHelp), K::Frame, &F::SSTab1, Setup, {120, 3600, 6732, 612}, "Help"},
    {QBX_CONTROL(lblSetupHelp), K::Label, &F::frmSetupHelp, NoPage, {120, 240, 6492, 252}, "Sample Help Data", TimesBold9, Centered | Transparent},

    // Database tab.
    {QBX_CONTROL(Frame3), K::Frame, &F::SSTab1, Database, {120, 360, 8895, 1215}, "Signature Database Information"},
    {QBX_CONTROL(Label10), K::Label, &F::Frame3, NoPage, {120, 360, 2505, 255}, "Total number of signature entries :", DefaultFace, RightAligned},
    {QBX_CONTROL(lblDBEntries), K::Label, &F::Frame3, NoPage, {2640, 360, 735, 255}, "0", DefaultFace, Border},
    {QBX_CONTROL(Label11), K::Label, &F::Frame3, NoPage, {120, 720, 2505, 255}, "Signatures marked for deletion :", DefaultFace, RightAligned},
    {QBX_CONTROL(lblDBPurge), K::Label, &F::Frame3, NoPage, {2640, 720, 735, 255}, "0", DefaultFace, Border},
    {QBX_CONTROL(Label14), K::Label, &F::Frame3, NoPage, {3480, 360, 1455, 255}, "Size of data file :", DefaultFace, RightAligned | Hidden},
    {QBX_CONTROL(lblDBSize), K::Label, &F::Frame3, NoPage, {5040, 360, 1575, 255}, "0", DefaultFace, Border | Hidden},
    {QBX_CONTROL(cmdDBPurge), K::Button, &F::Frame3, NoPage, {7560, 240, 1215, 375}, "Purge"},
    {QBX_CONTROL(cmdDBRefresh), K::Button, &F::Frame3, NoPage, {7560, 720, 1215, 375}, "Refresh"},
    {QBX_CONTROL(Frame4), K::Frame, &F::SSTab1, Database, {120, 1680, 8895, 1695}, "Batch Signature Operations"},
    {QBX_CONTROL(lstBatch), K::ListBox, &F::Frame4, NoPage, {120, 240, 5295, 1035}, "", DefaultFace, TwoColumns | MultiSelect},
    {QBX_CONTROL(optBatchDelete), K::OptionButton, &F::Frame4, NoPage, {5520, 240, 1935, 255}, "Mark for Deletion", DefaultFace, Selected},
    {QBX_CONTROL(optBatchExport), K::OptionButton, &F::Frame4, NoPage, {5520, 480, 1935, 255}, "Export to Text File", DefaultFace, Disabled},
    {QBX_CONTROL(lblSelected), K::Label, &F::Frame4, NoPage, {5520, 960, 3255, 255}},
    {QBX_CONTROL(cmdExecute), K::Button, &F::Frame4, NoPage, {7560, 240, 1215, 375}, "Execute", DefaultFace, Disabled},
    {QBX_CONTROL(Label12), K::Label, &F::Frame4, NoPage, {120, 1320, 8655, 255}, "Select the desired signatures and action above. Click 'execute' to perform the task.", DefaultFace, Centered},
    {QBX_CONTROL(Frame5), K::Frame, &F::SSTab1, Database, {120, 3480, 8895, 735}, "Importing Signature Files"},
    {QBX_CONTROL(lstImport), K::ListBox, &F::Frame5, NoPage, {120, 240, 5295, 255}},
    {QBX_CONTROL(cmdImport), K::Button, &F::Frame5, NoPage, {7560, 240, 1215, 375}, "Import"},

    // About tab.
    {QBX_CONTROL(Frame2), K::Frame, &F::SSTab1, About, {240, 600, 8655, 1335}},
    {QBX_CONTROL(Label1), K::Label, &F::Frame2, NoPage, {240, 240, 8175, 375}, "Quillbox", SansSerif12, Centered},
    {QBX_CONTROL(lblAboutTabVersion), K::Label, &F::Frame2, NoPage, {120, 600, 8415, 255}, "", Serif825, Centered},
    {QBX_CONTROL(lblCredit1), K::Label, &F::Frame2, NoPage, {240, 960, 8175, 255}, "A signature manager for people who post to Usenet and send mail.", DefaultFace, Centered},
    {QBX_CONTROL(lblCredit2), K::Label, &F::SSTab1, About, {240, 2160, 8655, 255}, "Keeps your signatures, frames them with a header and footer,", DefaultFace, Centered},
    {QBX_CONTROL(lblCredit3), K::Label, &F::SSTab1, About, {240, 2520, 8655, 255}, "and writes a fresh one into your newsreader's signature file.", DefaultFace, Centered},
    {QBX_CONTROL(lblCredit4), K::Label, &F::SSTab1, About, {240, 3960, 8655, 255}, "Free software: see License for the terms.", DefaultFace, Centered},
    {QBX_NAMED_CONTROL("frm3_Help", frmHelpFiles), K::Frame, &F::SSTab1, About, {240, 2880, 8655, 975}, "Help and Documentation"},
    {QBX_CONTROL(cmdDocs), K::Button, &F::frmHelpFiles, NoPage, {120, 360, 1335, 375}, "Documentation"},
    {QBX_CONTROL(cmdRevisionHistory), K::Button, &F::frmHelpFiles, NoPage, {1560, 360, 1335, 375}, "Revision History"},
    {QBX_CONTROL(cmdPlannedChanges), K::Button, &F::frmHelpFiles, NoPage, {3000, 360, 1575, 375}, "What's Next + Bugs"},
    {QBX_CONTROL(cmdContributors), K::Button, &F::frmHelpFiles, NoPage, {4680, 360, 1215, 375}, "Contributors"},
    {QBX_CONTROL(cmdEULA), K::Button, &F::frmHelpFiles, NoPage, {6000, 360, 1215, 375}, "License"},
    {QBX_CONTROL(cmdTheAuthor), K::Button, &F::frmHelpFiles, NoPage, {7320, 360, 1215, 375}, "More Help"},

    // Status bar, on the window itself below the tab control.
    {QBX_CONTROL(lblMessage), K::Label, nullptr, NoPage, {0, 4440, 4044, 252}, "", DefaultFace, Border | Elided},
    {QBX_CONTROL(lblTimeRemaining), K::Label, nullptr, NoPage, {4092, 4440, 3600, 252}, "", DefaultFace, Border | Elided},
    {QBX_CONTROL(lblMiddleMessage), K::Label, nullptr, NoPage, {7740, 4440, 612, 252}, " AUTO", DefaultFace, Border},
    {QBX_CONTROL(lblMainStatus), K::Label, nullptr, NoPage, {8400, 4440, 732, 252}, "", DefaultFace, Border | Elided},
};
// clang-format on

#undef QBX_CONTROL

// Shared by the fixed and the variable pitch box, so a change reaches both. The entries are text,
// and "8" should stay among them because both rows start with that caption. The vector is filled
// during program start-up; a MainWindow built as a global in another source file could find it
// still empty.
const std::vector<std::string> kFontSizes = {"8", "9", "10", "11", "12", "14"};

}  // namespace

MainWindow::MainWindow() : Window("Form1") {
    // The table holds fixed places meant for one window size, so a maximised window would gain
    // only empty space.
    style.maximizeBox = false;
    // The size just encloses the table: the status panes end at 4440 + 252 = 4692 of 4710
    // downwards, and the last one ends at 8400 + 732 = 9132 of 9150 across, 18 units short both
    // ways. The tab strip stops at 4335, 105 units above the panes. A row that reaches past these
    // edges needs a larger window here.
    setPlace({0, 0, 9150, 4710});
    // A parent's row has to stand above its children's, since each control is added to its parent
    // at once. Some rows share a place on purpose and take turns by visibility:
    // cmdLaunchNewsreader spans 120 to 2895, the same stretch as cmdNewsreaderToTop and
    // cmdMinimizeNewsreader together, and frmHFEdit lies exactly over frmSignatureToEdit. The
    // second of each set starts hidden, so code that shows one has to hide the other.
    buildLayout(*this, kLayout);

    // The captions follow the page numbers used in the table. The ampersand marks the access key:
    // i, e, s, d and a have to differ from one another and from the f of the File menu, or a key
    // press would be ambiguous.
    SSTab1.setItems({"Ma&in", "&Editor", "&Setup", "&Database", "&About"});
    // Only the steps are set here; the bar's range and starting position are not.
    HScrollFreq.setSteps(5, 30);
    txtFPitchFixed.setItems(kFontSizes);
    txtFPitchVariable.setItems(kFontSizes);
    // The list's row is 255 high, as much as a one-line label. More entries would call for a
    // taller box, and Frame5 has 735 - 240 - 255 = 240 units left below it.
    lstImport.setItems({"Forte' Agent"});
    // The box follows the list when the user tabs on from it.
    placeInFocusOrderAfter(txtSignature, lstCurrentSig);

    // Added with an interval of 0 and not enabled here, which fits the table, where optDisabled
    // starts selected. Code that turns switching on has to supply a period as well as start the
    // timer.
    add(switchingTimer, "Timer1", 0);
    // The interval is in milliseconds, so the watch ticks once a second.
    add(newsreaderWatchTimer, "Timer2", 1000);
    // Enabled from construction on, so a tick may arrive while txtNewsreader still reads "None
    // Selected" and the launch button is disabled.
    newsreaderWatchTimer.setEnabled(true);

    // A menu is added before its entries, because each addEntry() call names it as the parent. The
    // menu items are members of the window, so they live as long as it does.
    addMenu(mnuFile, "mnuFile", "&File");
    addEntry(mnuFile, mnuSave, "mnuSave", "&Save Configuration");
    // The x is underlined because S already serves the entry above; access keys need to differ
    // only within one open menu, so that S does not clash with the Setup tab's.
    addEntry(mnuFile, mnuExit, "mnuExit", "E&xit", "Ctrl+F4");
    addMenu(mnuHelp, "mnuHelp", "Help");
    // The six entries of this menu pair up with the six buttons in frmHelpFiles on the About tab,
    // though some captions differ: "Changes / Bugs" here is "What's Next + Bugs" there. A topic
    // added or renamed in one place needs the same in the other.
    addEntry(mnuHelp, mnuDocumentation, "mnuDocumentation", "Documentation", "F1");
    addEntry(mnuHelp, mnuRevisionHistory, "mnuRevisionHistory", "Revision History");
    addEntry(mnuHelp, mnuChanges, "mnuChanges", "Changes / Bugs");
    addEntry(mnuHelp, mnuContributors, "mnuContributors", "Contributors");
    addEntry(mnuHelp, mnuLicense, "mnuLicense", "License");
    addEntry(mnuHelp, mnuMoreHelp, "mnuMoreHelp", "More Help");
    // Neither this menu nor Help has an access key; S would collide with the Setup tab.
    addMenu(mnuSpecial, "mnuSpecial", "Special");
    addEntry(mnuSpecial, mnuPreferences, "mnuPreferences", "Preferences...", "Ctrl+P");
    // This shortcut differs from that of Documentation only by its modifiers. Shortcuts have to
    // stay unique across all the menus, not just within one.
    addEntry(mnuSpecial, mnuShowDebugWindow, "mnuShowDebugWindow", "Show Debugging Window",
             "Ctrl+Shift+F1");
    addEntry(mnuSpecial, mnuDebugWindowAlwaysOnTop, "mnuDebugWindowAlwaysOnTop",
             "Debug Window Always On Top");
    // The 300 is plain caption text with no link to the number of signatures created, so the two
    // have to be changed together.
    addEntry(mnuSpecial, mnuNewDB, "mnuNewDB", "Create New Test Database (300 sigs!)");
    // The entry is created with the others, so its member is ready for use, but it stays out of
    // sight at first.
    mnuDebugWindowAlwaysOnTop.setVisible(false);
    // Being hidden and being disabled are separate states: code that offers this entry has to call
    // both setVisible(true) and setEnabled(true), or it would appear greyed out.
    mnuDebugWindowAlwaysOnTop.setEnabled(false);
}

}  // namespace qbx::ui
