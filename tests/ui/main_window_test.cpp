// The main window as it stands before the program touches it.

#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <set>

namespace qbx::ui {
namespace {

// Checks names in both directions: no two controls share one, and looking a name up leads back to
// the very same control. A duplicate would break the second check as well, since one lookup cannot
// return two controls.
TEST(MainWindowLayout, EveryControlHasItsOwnName) {
    MainWindow f;
    std::set<std::string> names;
    for (const Control* control : f.controls()) {
        // insert reports false in second when the name is already in the set; the name is printed
        // so that the failure says which one.
        EXPECT_TRUE(names.insert(control->name()).second) << control->name();
        EXPECT_EQ(f.findControl(control->name()), control);
    }
}

// Nothing is started or loaded here, so these values come from building the window alone. A change
// to a starting state in the layout has to be matched here.
TEST(MainWindowLayout, ControlsStartInTheirStates) {
    MainWindow f;
    // The order matters as well as the text, and the & stands before each tab's access key:
    // "Ma&in" answers to the i.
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
    // The two options are checked as a pair, so that exactly one of them starts chosen.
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
    // The leading space is part of the expected text.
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
    // The whole font is compared at once, so a different family, size or third value fails the
    // check.
    EXPECT_EQ(f.cmdStartStopOnEditor.font(), (Font{"MS Sans Serif", 9.75, true}));
    EXPECT_EQ(f.lblCurrentSig.font(), (Font{"MS Serif", 13.5, true}));
    EXPECT_FALSE(f.switchingTimer.enabled());
}

TEST(MainWindowLayout, MenusCarryTheirEntriesAndShortcuts) {
    MainWindow f;
    // ASSERT ends the test here when the count is wrong, while the EXPECT checks below carry on
    // after a failure.
    ASSERT_EQ(f.menus().size(), 3u);
    EXPECT_EQ(f.mnuFile.caption(), "&File");
    // Addresses are compared, so the menu must hold the window's own items in this order, not
    // others with equal captions.
    EXPECT_EQ(f.mnuFile.entries(), (std::vector<MenuItem*>{&f.mnuSave, &f.mnuExit}));
    EXPECT_EQ(f.mnuExit.caption(), "E&xit");
    EXPECT_EQ(f.mnuExit.shortcut(), "Ctrl+F4");
    EXPECT_EQ(f.mnuHelp.entries().size(), 6u);
    EXPECT_EQ(f.mnuDocumentation.shortcut(), "F1");
    EXPECT_EQ(f.mnuShowDebugWindow.shortcut(), "Ctrl+Shift+F1");
    // Hidden and disabled are separate states, and this entry must start as both.
    EXPECT_FALSE(f.mnuDebugWindowAlwaysOnTop.visible());
    EXPECT_FALSE(f.mnuDebugWindowAlwaysOnTop.enabled());
    EXPECT_EQ(f.mnuNewDB.caption(), "Create New Test Database (300 sigs!)");
}

}  // namespace
}  // namespace qbx::ui
