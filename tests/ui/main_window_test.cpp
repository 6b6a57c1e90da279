// The main window as it stands before the program touches it.

#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <set>

namespace qbx::ui {
namespace {

TEST(Form1Layout, EveryControlHasItsOwnName) {
    MainWindow f;
    std::set<std::string> names;
    for (const Control* control : f.controls()) {
        EXPECT_TRUE(names.insert(control->name()).second) << control->name();
        EXPECT_EQ(f.findControl(control->name()), control);
    }
    EXPECT_EQ(names.size(), 104u);
}

TEST(Form1Layout, ControlsStandAtTheirPlacesWithTheirCaptions) {
    MainWindow f;
    const struct {
        const Control& control;
        const Control* parent;
        int page;
        Rect place;
        const char* caption;
    } rows[] = {
        {f.frmCurrentSig,
         &f.SSTab1,
         MainWindow::MainTab,
         {120, 360, 8892, 3132},
         "Current Random Signature"},
        {f.cmdStartStop, &f.Frame1, -1, {2040, 240, 1212, 372}, "Stop"},
        {f.cmdDeleteSig, &f.frmSignatureToEdit, -1, {4320, 240, 1212, 372}, "Delete"},
        {f.txtSignature, &f.SSTab1, MainWindow::EditorTab, {120, 1920, 8895, 1815}, ""},
        {f.HScrollFreq, &f.frmFrequency, -1, {120, 480, 2652, 252}, ""},
        {f.cmdSaveConfig,
         &f.SSTab1,
         MainWindow::SetupTab,
         {6960, 3720, 2052, 492},
         "Save Configuration"},
        {f.Label12,
         &f.Frame4,
         -1,
         {120, 1320, 8655, 255},
         "Select the desired signatures and action above. Click 'execute' to perform the task."},
        {f.cmdEULA, &f.frmHelpFiles, -1, {6000, 360, 1215, 375}, "License"},
        {f.lblMainStatus, nullptr, -1, {8400, 4440, 732, 252}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control.name());
        EXPECT_EQ(row.control.parent(), row.parent);
        EXPECT_EQ(row.control.page(), row.page);
        EXPECT_EQ(row.control.place().left, row.place.left);
        EXPECT_EQ(row.control.place().top, row.place.top);
        EXPECT_EQ(row.control.place().width, row.place.width);
        EXPECT_EQ(row.control.place().height, row.place.height);
        EXPECT_EQ(row.control.text(), row.caption);
    }
}

TEST(Form1Layout, ControlsStartInTheirStates) {
    MainWindow f;
    EXPECT_EQ(f.SSTab1.items(),
              (std::vector<std::string>{"Ma&in", "&Editor", "&Setup", "&Database", "&About"}));
    EXPECT_EQ(f.CurrentTabNumber(), MainWindow::MainTab);
    EXPECT_FALSE(f.cmdLaunchNewsreader.enabled());
    EXPECT_FALSE(f.cmdNewsreaderToTop.visible());
    EXPECT_FALSE(f.cmdMinimizeNewsreader.visible());
    EXPECT_FALSE(f.cmdSetCurrent.enabled());
    EXPECT_FALSE(f.cmdEditHeader.enabled());
    EXPECT_FALSE(f.cmdEditFooter.enabled());
    EXPECT_FALSE(f.frmHFEdit.visible());
    EXPECT_FALSE(f.txtSigFile.enabled());
    EXPECT_EQ(f.txtNewsreader.text(), "None Selected");
    EXPECT_EQ(f.optDisabled.value(), 1);
    EXPECT_EQ(f.optEnabled.value(), 0);
    EXPECT_EQ(f.optFPitchFixed.value(), 1);
    EXPECT_EQ(f.optBatchDelete.value(), 1);
    EXPECT_FALSE(f.optBatchExport.enabled());
    EXPECT_FALSE(f.cmdExecute.enabled());
    EXPECT_FALSE(f.chkEndWithNewsreader.visible());
    EXPECT_FALSE(f.chkNetscapeSigfile.visible());
    EXPECT_FALSE(f.lblDBSize.visible());
    EXPECT_EQ(f.lblDBEntries.text(), "0");
    EXPECT_EQ(f.lblMiddleMessage.text(), " AUTO");
    EXPECT_EQ(f.txtFPitchFixed.items(),
              (std::vector<std::string>{"8", "9", "10", "11", "12", "14"}));
    EXPECT_EQ(f.txtFPitchVariable.text(), "8");
    EXPECT_EQ(f.lstImport.items(), std::vector<std::string>{"Forte' Agent"});
    EXPECT_EQ(f.HScrollFreq.smallChange(), 5);
    EXPECT_EQ(f.HScrollFreq.largeChange(), 30);
    EXPECT_TRUE(f.lstBatch.style.multiSelect);
    EXPECT_EQ(f.lstBatch.style.columns, 2);
    EXPECT_TRUE(f.txtCurrentSignature.style.readOnly);
    EXPECT_EQ(f.cmdStartStopOnEditor.font(), (Font{"MS Sans Serif", 9.75, true}));
    EXPECT_EQ(f.lblCurrentSig.font(), (Font{"MS Serif", 13.5, true}));
    EXPECT_FALSE(f.switchingTimer.enabled());
}

TEST(Form1Layout, MenusCarryTheirEntriesAndShortcuts) {
    MainWindow f;
    ASSERT_EQ(f.menus().size(), 3u);
    EXPECT_EQ(f.mnuFile.caption(), "&File");
    EXPECT_EQ(f.mnuFile.entries(), (std::vector<MenuItem*>{&f.mnuSave, &f.mnuExit}));
    EXPECT_EQ(f.mnuExit.caption(), "E&xit");
    EXPECT_EQ(f.mnuExit.shortcut(), "Ctrl+F4");
    EXPECT_EQ(f.mnuHelp.entries().size(), 6u);
    EXPECT_EQ(f.mnuDocumentation.shortcut(), "F1");
    EXPECT_EQ(f.mnuShowDebugWindow.shortcut(), "Ctrl+Shift+F1");
    EXPECT_FALSE(f.mnuDebugWindowAlwaysOnTop.visible());
    EXPECT_FALSE(f.mnuDebugWindowAlwaysOnTop.enabled());
    EXPECT_EQ(f.mnuNewDB.caption(), "Create New Test Database (300 sigs!)");
}

}  // namespace
}  // namespace qbx::ui
