// What a change of the tab in front does.

#include "app/tab_switch.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;
using ui::MainWindow;

TEST(TabChanged, RunsOnlyWhenTheTabInFrontChanges) {
    TestApp t;
    App& app = t.start({Record("One", "1\r\n")});
    int switches = 0;
    // Replaces the window's own handler with a counter, so this test sees only when the handler is
    // called, not what it does.
    app.mainWindow.SSTab1.onClick = [&] { ++switches; };
    // The Main tab is in front from the start, so this is no change. Neither is the second move to
    // the Editor, which leaves two: Editor and About. A change made by code counts like one made
    // by the user.
    app.mainWindow.setCurrentTabNumber(MainWindow::MainTab);
    app.mainWindow.setCurrentTabNumber(MainWindow::EditorTab);
    app.mainWindow.setCurrentTabNumber(MainWindow::EditorTab);
    app.mainWindow.userSelectTab(app.mainWindow.SSTab1, MainWindow::AboutTab);
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(app.mainWindow.CurrentTabNumber(), MainWindow::AboutTab);
}

TEST(TabChanged, LeavingTheEditorSavesTheEditBeforeTheNewTabIsSetUp) {
    TestApp t;
    App& app = t.start({Record("One", "1\r\n"), Record("Two", "2\r\n")});
    MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(MainWindow::EditorTab);
    f.userSelectItem(f.lstCurrentSig, 1);
    f.userSetText(f.txtSignature, "two again\r\n");
    // Leaving the Editor is the only thing that saves here; no save button is pressed.
    f.setCurrentTabNumber(MainWindow::DatabaseTab);
    EXPECT_EQ(t.records().at(1).Text, "two again\r\n");
    EXPECT_EQ(f.lblMessage.text(), " Saved 'Two' successfully.");
    EXPECT_EQ(f.lblDBEntries.text(), "2");
    EXPECT_EQ(f.lblDBPurge.text(), "0");
    EXPECT_EQ(f.lblDBSize.text(), "10,208");
}

TEST(TabChanged, TheDatabaseTabShowsTheCountsInMemoryWithoutReadingTheFile) {
    TestApp t;
    App& app = t.start({Record("One", "1\r\n"), Record("Two", "2\r\n", true)});
    // The tab must still show 2 entries and 1 to purge, the counts read at start. The record
    // marked for purging is included in the entries.
    t.writeDatabase({});  // the file changes behind the program's back
    app.mainWindow.setCurrentTabNumber(MainWindow::DatabaseTab);
    EXPECT_EQ(app.mainWindow.lblDBEntries.text(), "2");
    EXPECT_EQ(app.mainWindow.lblDBPurge.text(), "1");
}

TEST(TabChanged, TheMainTabOffersTheLaunchButtonExactlyWhenANewsreaderIsSet) {
    TestApp t;
    App& app = t.start({Record("One", "1\r\n")});
    app.mainWindow.setCurrentTabNumber(MainWindow::SetupTab);
    // Switched on by hand, so that finding it off below proves the Main tab did it.
    app.mainWindow.cmdLaunchNewsreader.setEnabled(true);
    app.mainWindow.setCurrentTabNumber(MainWindow::MainTab);
    EXPECT_FALSE(app.mainWindow.cmdLaunchNewsreader.enabled());
    app.settings.SigNewsreader = "agent";
    // The Main tab has to be left and entered again, because its set-up runs only on a change of
    // tab.
    app.mainWindow.setCurrentTabNumber(MainWindow::SetupTab);
    app.mainWindow.setCurrentTabNumber(MainWindow::MainTab);
    EXPECT_TRUE(app.mainWindow.cmdLaunchNewsreader.enabled());
}

TEST(TabChanged, DeleteFollowsThePickAndTheCount) {
    TestApp t;
    App& app = t.start({Record("One", "1\r\n"), Record("Two", "2\r\n")});
    MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(MainWindow::EditorTab);
    // Records exist but none is picked, and that alone keeps Delete off. Once made, the pick
    // outlasts the move to another tab.
    EXPECT_FALSE(f.cmdDeleteSig.enabled());
    f.userSelectItem(f.lstCurrentSig, 0);
    f.setCurrentTabNumber(MainWindow::MainTab);
    EXPECT_TRUE(f.cmdDeleteSig.enabled());
}

// Zero gives an empty string, and 999 is the largest size without a separator. The last case needs
// two separators and must keep the leading zero of its middle group, 045.
TEST(GroupedSize, SeparatesThousandsAndShowsZeroAsNothing) {
    EXPECT_EQ(GroupedSize(0), "");
    EXPECT_EQ(GroupedSize(999), "999");
    EXPECT_EQ(GroupedSize(15312), "15,312");
    EXPECT_EQ(GroupedSize(51045104), "51,045,104");
}

}  // namespace
}  // namespace qbx
