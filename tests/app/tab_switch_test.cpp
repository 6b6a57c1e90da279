// What a change of the tab in front does.

#include "app/tab_switch.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;
using ui::Form1;

TEST(TabSwitch, RunsOnlyWhenTheTabInFrontChanges) {
    TestApp t;
    App& app = t.start({Record("One", "1\r\n")});
    int switches = 0;
    app.Form1.SSTab1.onClick = [&] { ++switches; };
    app.Form1.setCurrentTabNumber(Form1::MainTab);
    app.Form1.setCurrentTabNumber(Form1::EditorTab);
    app.Form1.setCurrentTabNumber(Form1::EditorTab);
    app.Form1.userSelectTab(app.Form1.SSTab1, Form1::AboutTab);
    EXPECT_EQ(switches, 2);
    EXPECT_EQ(app.Form1.CurrentTabNumber(), Form1::AboutTab);
}

TEST(TabSwitch, LeavingTheEditorSavesTheEditBeforeTheNewTabIsSetUp) {
    TestApp t;
    App& app = t.start({Record("One", "1\r\n"), Record("Two", "2\r\n")});
    Form1& f = app.Form1;
    f.setCurrentTabNumber(Form1::EditorTab);
    f.userSelectItem(f.lstCurrentSig, 1);
    f.userSetText(f.txtSignature, "two again\r\n");
    f.setCurrentTabNumber(Form1::DatabaseTab);
    EXPECT_EQ(t.records().at(1).Text, "two again\r\n");
    EXPECT_EQ(f.lblMessage.text(), " Saved 'Two' successfully.");
    EXPECT_EQ(f.lblDBEntries.text(), "2");
    EXPECT_EQ(f.lblDBPurge.text(), "0");
    EXPECT_EQ(f.lblDBSize.text(), "10,208");
}

TEST(TabSwitch, TheDatabaseTabShowsTheCountsInMemoryWithoutReadingTheFile) {
    TestApp t;
    App& app = t.start({Record("One", "1\r\n"), Record("Two", "2\r\n", true)});
    t.writeDatabase({});  // the file changes behind the program's back
    app.Form1.setCurrentTabNumber(Form1::DatabaseTab);
    EXPECT_EQ(app.Form1.lblDBEntries.text(), "2");
    EXPECT_EQ(app.Form1.lblDBPurge.text(), "1");
}

TEST(TabSwitch, TheMainTabOffersTheLaunchButtonExactlyWhenANewsreaderIsSet) {
    TestApp t;
    App& app = t.start({Record("One", "1\r\n")});
    app.Form1.setCurrentTabNumber(Form1::SetupTab);
    app.Form1.cmdStartAgent.setEnabled(true);
    app.Form1.setCurrentTabNumber(Form1::MainTab);
    EXPECT_FALSE(app.Form1.cmdStartAgent.enabled());
    app.settings.SigNewsreader = "agent";
    app.Form1.setCurrentTabNumber(Form1::SetupTab);
    app.Form1.setCurrentTabNumber(Form1::MainTab);
    EXPECT_TRUE(app.Form1.cmdStartAgent.enabled());
}

TEST(TabSwitch, DeleteFollowsThePickAndTheCount) {
    TestApp t;
    App& app = t.start({Record("One", "1\r\n"), Record("Two", "2\r\n")});
    Form1& f = app.Form1;
    f.setCurrentTabNumber(Form1::EditorTab);
    EXPECT_FALSE(f.cmdDeleteSig.enabled());
    f.userSelectItem(f.lstCurrentSig, 0);
    f.setCurrentTabNumber(Form1::MainTab);
    EXPECT_TRUE(f.cmdDeleteSig.enabled());
}

TEST(GroupedSize, SeparatesThousandsAndShowsZeroAsNothing) {
    EXPECT_EQ(GroupedSize(0), "");
    EXPECT_EQ(GroupedSize(999), "999");
    EXPECT_EQ(GroupedSize(15312), "15,312");
    EXPECT_EQ(GroupedSize(51045104), "51,045,104");
}

}  // namespace
}  // namespace qbx
