// An edit that cannot be saved is never lost: the action that would save it first stops,
// the edit stays in the box, still pending, and every way out asks or keeps it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/editor.h"
#include "app/startup.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;

// Record 2 picked and edited, then the database made unwritable: a folder where the file
// was, which stops root as well.
class EditThatCannotBeSaved {
public:
    // The order matters: the config, the database and the state folder must be in place before
    // t.start(), and the database is spoiled only after the edit is made, so that start-up and
    // picking work as usual and the next save is the first thing to fail.
    App& start() {
        t.writeConfig();
        t.writeDatabase({Record("One", "first\r\n"), Record("Two", "second\r\n"),
                         Record("Three", "third\r\n")});
        t.fakes.environment.variables["XDG_STATE_HOME"] = state.folder();
        App& app = t.start();
        app.mainWindow.setCurrentTabNumber(ui::MainWindow::EditorTab);
        // List rows count from 0 while picked() counts from 1: row 1 here is the record that
        // expectEditKept() looks for as 2.
        app.mainWindow.lstCurrentSig.setListIndex(1);
        app.mainWindow.txtSignature.setText("mine\r\n");
        // A method that returns a value cannot use the ASSERT macros, so a failed set-up is
        // reported here and the test still runs on.
        EXPECT_TRUE(app.editor.changed());
        // The file has to go first, since a folder cannot be made at a name that a file still
        // holds.
        testing::RemoveAll(t.path("qbx.dat"));
        testing::MakeFolders(t.path("qbx.dat"));
        return app;
    }
    // The state that every stopped action must leave behind. The action's name serves only to tell
    // in a failure message which case broke.
    void expectEditKept(const std::string& action) {
        App& app = t.app();
        EXPECT_TRUE(app.editor.changed()) << action;
        EXPECT_EQ(app.editor.picked(), 2) << action;
        EXPECT_EQ(app.mainWindow.txtSignature.text(), "mine\r\n") << action;
        // rfind() with position 0 can match only at the very start, so this tests a prefix. The
        // system's own reason after the colon is left open, as its wording is not this test's
        // concern.
        EXPECT_EQ(app.mainWindow.lblMessage.text().rfind(
                      " The signature could not be saved to " + t.path("qbx.dat") + ": ", 0),
                  0u)
            << action << ": " << app.mainWindow.lblMessage.text();
    }

    // Declared before t, so it is made first and destroyed last: the app's environment points into
    // this folder for as long as t lives.
    testing::TemporaryFolder state;
    TestApp t;
};

// The protected base lets the test bodies use start(), t and state as if they were the fixture's
// own.
class UnsavedEditTest : public ::testing::Test, protected EditThatCannotBeSaved {};

// A plain TEST, since each case builds its own app. The case runs its action, then the shared
// check for the kept edit, then its own check that the action itself did not go through.
TEST(UnsavedEdit, EveryActionThatSavesFirstStopsAndKeepsTheEdit) {
    const struct {
        const char* action;
        std::function<void(App&)> run;
        std::function<void(App&)> check;
    } cases[] = {
        {"picking another signature",
         [](App& app) { app.mainWindow.lstCurrentSig.setListIndex(2); },
         [](App& app) {
             // The list must go back from row 2 to row 1, or it would show one record while the
             // box holds the edit of another.
             EXPECT_EQ(app.mainWindow.lstCurrentSig.listIndex(), 1);
             EXPECT_EQ(app.editor.picked(), 2);
         }},
        {"a change of tab",
         [](App& app) { app.mainWindow.setCurrentTabNumber(ui::MainWindow::MainTab); },
         [](App& app) { EXPECT_EQ(app.mainWindow.CurrentTabNumber(), ui::MainWindow::EditorTab); }},
        {"Start", [](App& app) { app.mainWindow.userClick(app.mainWindow.cmdStartStopOnEditor); },
         [](App& app) { EXPECT_FALSE(app.settings.RandomizerEnabled); }},
        {"Create New", [](App& app) { app.mainWindow.userClick(app.mainWindow.cmdCreateNewSig); },
         [](App& app) { EXPECT_EQ(app.mainWindow.lstCurrentSig.items().size(), 3u); }},
        {"Edit Header",
         [](App& app) {
             app.mainWindow.chkUseHeaders.setTicked(true);
             app.mainWindow.userClick(app.mainWindow.cmdEditHeader);
         },
         [](App& app) { EXPECT_EQ(app.editor.block(), signatures::EditedBlock::None); }},
        {"Delete", [](App& app) { DeleteSignature(app); },
         [](App& app) { EXPECT_EQ(app.mainWindow.lstCurrentSig.items().size(), 3u); }},
    };
    for (const auto& c : cases) {
        // A new app for each case: the failure message and the pending edit of one case would
        // otherwise let the next one pass without doing anything.
        EditThatCannotBeSaved one;
        App& app = one.start();
        c.run(app);
        one.expectEditKept(c.action);
        c.check(app);
    }
}

TEST_F(UnsavedEditTest, LeavingAsksWhetherToQuitWithoutTheEdit) {
    App& app = start();
    app.mainWindow.userMenu(app.mainWindow.mnuExit);  // No: stay
    EXPECT_EQ(t.fakes.process.endRequests, 0);
    // Exactly one question, so a stopped exit neither asks twice nor shows a second message about
    // the failed save.
    ASSERT_EQ(t.fakes.messages.shown.size(), 1u);
    EXPECT_NE(t.fakes.messages.shown[0].text.find("Quit without saving it?"), std::string::npos);
    expectEditKept("No");

    // A true answer is Yes. The same menu item then goes through with the edit still unsaved.
    t.fakes.messages.answers = {true};
    app.mainWindow.userMenu(app.mainWindow.mnuExit);
    // At least one request: how often the way out asks the process to end does not matter here.
    EXPECT_GE(t.fakes.process.endRequests, 1);
}

TEST_F(UnsavedEditTest, StayingAfterTheCloseButtonKeepsTheWindowOpen) {
    App& app = start();
    app.mainWindow.userClose();  // No: stay
    EXPECT_EQ(t.fakes.process.endRequests, 0);
    EXPECT_TRUE(app.mainWindow.visible());
    expectEditKept("the close button");
}

TEST_F(UnsavedEditTest, TheEndOfTheSessionKeepsTheEditInAFileAndTheNextStartSaysWhere) {
    // A destroyed window leaves nobody to ask, so no message may be shown and the text has to go
    // to a file instead.
    start().mainWindow.userDestroy();
    EXPECT_GE(t.fakes.process.endRequests, 1);
    EXPECT_TRUE(t.fakes.messages.shown.empty());
    const std::string kept = state.path("quillbox/unsaved-1996-09-30-000000.txt");
    EXPECT_EQ(testing::ReadBytes(kept), "mine\r\n");

    // A second app with a database of its own that shares only the state folder with the first.
    // What it says about the kept edit can therefore have come only from there.
    TestApp next;
    next.fakes.environment.variables["XDG_STATE_HOME"] = state.folder();
    next.writeConfig();
    next.writeDatabase({Record("One", "first\r\n")});
    App& app = next.start();
    EXPECT_EQ(app.mainWindow.lblMessage.text(),
              " An edit that could not be saved when the last session ended is in " + kept + ".");
    // Said once.
    TestApp after;
    // A third start on the same state folder: the notice must have been used up by the second.
    after.fakes.environment.variables["XDG_STATE_HOME"] = state.folder();
    after.writeConfig();
    after.writeDatabase({Record("One", "first\r\n")});
    EXPECT_EQ(after.start().mainWindow.lblMessage.text().find("could not be saved"),
              std::string::npos);
}

}  // namespace
}  // namespace qbx
