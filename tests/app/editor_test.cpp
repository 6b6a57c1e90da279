// The signature editor, driven as the user drives it.

#include "app/editor.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace qbx {
namespace {

using testing::Record;
using testing::TestApp;

// Five signatures, the Editor tab in front.
App& startEditor(TestApp& t, const std::vector<std::string>& config = {}) {
    // Positions in the list count from 0, while editor.picked() counts from 1 and gives 0 when
    // nothing is picked. So pick(app, 2) takes "Three" and makes picked() 3.
    App& app = t.start(
        {Record("One", "first\r\n"), Record("Two", "second\r\n"), Record("Three", "third\r\n"),
         Record("Four", "fourth\r\n"), Record("Five", "fifth\r\n")},
        config);
    app.mainWindow.setCurrentTabNumber(ui::MainWindow::EditorTab);
    return app;
}

void pick(App& app, int position) {
    app.mainWindow.userSelectItem(app.mainWindow.lstCurrentSig, position);
}

// The box losing the focus is what enables Delete after a pick.
void leaveTheBox(App& app) {
    // Focus has to enter the box first, since a control can only lose the focus while it holds it.
    // The second call then takes it away again by moving to the list.
    app.mainWindow.userFocus(app.mainWindow.txtSignature);
    app.mainWindow.userFocus(app.mainWindow.lstCurrentSig);
}

// googletest builds a new fixture for each TEST_F, so every test gets its own TestApp and nothing
// saved in one reaches the next. Call start() before touching the window. Tests that need other
// records call t.start themselves, and those that need several runs build further TestApps.
class Editor : public ::testing::Test {
protected:
    App& start(const std::vector<std::string>& config = {}) { return startEditor(t, config); }
    // Replaces the whole text of the box, not just the part at the cursor, so nothing of the
    // loaded signature remains unless it is typed again.
    void type(App& app, const std::string& text) {
        app.mainWindow.userSetText(app.mainWindow.txtSignature, text);
    }
    TestApp t;
};

TEST_F(Editor, PickingLoadsTheSignatureAndItsCounters) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    pick(app, 2);
    EXPECT_EQ(app.editor.picked(), 3);
    EXPECT_EQ(f.txtSignature.text(), "third\r\n");
    EXPECT_EQ(f.lblPickedSignature.text(), "Current Signature: 3");
    EXPECT_EQ(f.lblTotalSignatures.text(), "Total Signatures: 5");
    EXPECT_EQ(f.lblEditorMessage.text(),
              "Blank lines at the end of your signature will be deleted.");
    // The button stays off after a pick: loading a signature changes the text in the box but must
    // not count as an edit.
    EXPECT_FALSE(f.cmdSave.enabled());
    EXPECT_TRUE(f.cmdSetCurrent.enabled());
    EXPECT_FALSE(app.editor.changed());
}

TEST_F(Editor, TypingMarksAChangeAndPickingAnotherSavesItIntoTheFirst) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    pick(app, 0);
    // Three line breaks go in at the end and the stored record keeps one, because saving drops the
    // blank lines at the end.
    type(app, "first, better\r\n\r\n\r\n");
    EXPECT_TRUE(app.editor.changed());
    EXPECT_TRUE(f.cmdSave.enabled());
    EXPECT_EQ(f.cmdSave.text(), "&Cancel Changes");
    EXPECT_EQ(f.lblEditorMessage.text(),
              "<- Click here to cancel any changes. Any other action will save the new signature.");
    // No save is asked for here. The pick itself has to store the pending text into record 0
    // before it loads "Two"; in the other order the edit would be lost or would land in the wrong
    // record.
    pick(app, 1);
    EXPECT_EQ(t.records().at(0).Text, "first, better\r\n");
    EXPECT_EQ(t.records().at(0).Title, "One");
    EXPECT_EQ(f.lblMessage.text(), " Saved 'One' successfully.");
    EXPECT_EQ(f.txtSignature.text(), "second\r\n");
    EXPECT_FALSE(app.editor.changed());
}

TEST_F(Editor, CancelRestoresTheLoadedText) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    pick(app, 3);
    type(app, "scribble");
    // While a change is pending this button reads "&Cancel Changes", so the click throws
    // "scribble" away and puts back the text as it was loaded.
    f.userClick(f.cmdSave);
    EXPECT_EQ(f.txtSignature.text(), "fourth\r\n");
    EXPECT_EQ(f.lblMessage.text(), "Changes have been cancelled.");
    EXPECT_EQ(f.lblEditorMessage.text(), "Changes to signature block discarded.");
    EXPECT_FALSE(f.cmdSave.enabled());
    EXPECT_EQ(f.cmdSave.text(), "Cancel Changes");
    // Leaving the tab is one of the actions that would save a pending change. That the record
    // still reads "fourth" afterwards shows that cancelling cleared the change and not only the
    // box.
    f.setCurrentTabNumber(ui::MainWindow::MainTab);
    EXPECT_EQ(t.records().at(3).Text, "fourth\r\n");
}

TEST_F(Editor, TypingBeforeAnythingIsPickedChangesNothing) {
    App& app = start();
    // With nothing picked there is no record the text could be saved to, so it must not raise the
    // changed flag.
    type(app, "stray");
    EXPECT_FALSE(app.editor.changed());
    EXPECT_FALSE(app.mainWindow.cmdSave.enabled());
}

TEST_F(Editor, CreateNewAppendsSelectsAndLoadsTheEmptySignature) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    // The answer has to be scripted before the click, because the handler asks for the name while
    // the click is still running.
    t.fakes.inputBox.answers = {"Brand new"};
    f.userClick(f.cmdCreateNewSig);
    ASSERT_EQ(t.fakes.inputBox.requests.size(), 1u);
    const auto& request = t.fakes.inputBox.requests[0];
    EXPECT_EQ(request.prompt, "Enter the name of the new Signature");
    EXPECT_EQ(request.title, "Add A Signature");
    EXPECT_EQ(request.defaultAnswer, "");
    EXPECT_EQ(request.leftTwips, 1500);
    EXPECT_EQ(request.topTwips, 1500);
    EXPECT_EQ(f.lstCurrentSig.items().back(), "Brand new");
    EXPECT_EQ(app.table.count, 6);
    ASSERT_EQ(t.records().size(), 6u);
    EXPECT_EQ(t.records().back().Title, "Brand new");
    EXPECT_EQ(t.records().back().Text, "");

    // The new entry is picked, and the box takes the focus.
    EXPECT_EQ(f.lstCurrentSig.listIndex(), 5);
    // The sixth entry is list position 5 and signature number 6.
    EXPECT_EQ(app.editor.picked(), 6);
    EXPECT_EQ(f.txtSignature.text(), "");
    EXPECT_TRUE(f.txtSignature.hasFocus());
}

TEST_F(Editor, CreateNewWithAnEmptyAnswerCreatesNothingAndSwitchingStaysSuspended) {
    App& app = start({"StartRandomizer=True"});
    ui::MainWindow& f = app.mainWindow;
    const std::string before = t.readFile("qbx.dat");
    // Switching is suspended even though the question is cancelled, and the cancelling does not
    // resume it. Only the database is left as it was.
    f.userClick(f.cmdCreateNewSig);  // no answer scripted: cancelled
    EXPECT_EQ(t.readFile("qbx.dat"), before);
    EXPECT_FALSE(app.settings.RandomizerEnabled);
    EXPECT_TRUE(app.switcher.paused());
    EXPECT_EQ(f.lblMiddleMessage.text(), "");
    // Changing the tab is what ends the suspension: the setting comes back on and the label shows
    // AUTO again.
    f.setCurrentTabNumber(ui::MainWindow::MainTab);
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    EXPECT_EQ(f.lblMiddleMessage.text(), " AUTO");
}

TEST_F(Editor, CreateNewWhileTheListIsHiddenListsTheSignatureAndFocusesTheBox) {
    App& app = start({"Headers_Enabled=True"});
    ui::MainWindow& f = app.mainWindow;
    f.userClick(f.cmdEditHeader);
    t.fakes.inputBox.answers = {"While editing"};
    // The button is hidden while a block is edited, so the handler is called without a click on
    // it.
    app.mainWindow.cmdCreateNewSig.onClick();  // as Ctrl+N runs it
    EXPECT_EQ(t.records().back().Title, "While editing");
    EXPECT_EQ(f.lstCurrentSig.items().back(), "While editing");
    EXPECT_TRUE(f.txtSignature.hasFocus());
    // The focus is already in the box, with no queued event left that could move it later.
    EXPECT_FALSE(f.hasPostedEvents());
}

TEST_F(Editor, DeleteLeavesTheSignatureInTheDeletedOnesPlacePicked) {
    // The position stays the same where it can: deleting position 2 moves "Four" up into 2, and
    // deleting 0 brings "Two" to 0. Deleting the last one, 4, leaves no entry at 4, so the pick
    // falls back to 3, which is "Four".
    const struct {
        int position;
        std::vector<std::string> left;
        int picked;
        const char* text;
    } cases[] = {
        {2, {"One", "Two", "Four", "Five"}, 2, "fourth\r\n"},
        {0, {"Two", "Three", "Four", "Five"}, 0, "second\r\n"},
        {4, {"One", "Two", "Three", "Four"}, 3, "fourth\r\n"},
    };
    for (const auto& c : cases) {
        // Each case deletes from a full list of five, so it needs an app and a database of its
        // own.
        TestApp local;
        App& app = startEditor(local);
        ui::MainWindow& f = app.mainWindow;
        // Copied before the deletion, which takes the entry out of the list.
        const std::string title = f.lstCurrentSig.items()[static_cast<size_t>(c.position)];
        pick(app, c.position);
        leaveTheBox(app);
        ASSERT_TRUE(f.cmdDeleteSig.isReachable());
        f.userClick(f.cmdDeleteSig);
        EXPECT_EQ(f.lblMessage.text(), " '" + title + "' has been deleted.");
        // The database and the list are compared with the same titles, so a deletion that reached
        // only one of them fails here.
        std::vector<std::string> stored;
        for (const formats::SigRecord& record : local.records()) {
            stored.push_back(record.Title);
        }
        EXPECT_EQ(stored, c.left) << title;
        EXPECT_EQ(f.lstCurrentSig.items(), c.left) << title;
        EXPECT_EQ(f.lstCurrentSig.listIndex(), c.picked) << title;
        EXPECT_EQ(app.editor.picked(), c.picked + 1) << title;
        EXPECT_EQ(f.txtSignature.text(), c.text) << title;
        EXPECT_EQ(app.table.count, 4);
    }
}

TEST_F(Editor, TheLastSignatureCannotBeDeleted) {
    // The fixture's start() loads five signatures, so this test starts the app itself with a
    // single record.
    App& app = t.start({Record("Alone", "only\r\n")});
    ui::MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(ui::MainWindow::EditorTab);
    pick(app, 0);
    EXPECT_FALSE(f.cmdDeleteSig.enabled());
    // Losing the focus enables Delete when there are several signatures. With one left it must
    // stay off, though still visible.
    leaveTheBox(app);
    EXPECT_FALSE(f.cmdDeleteSig.enabled());
    EXPECT_TRUE(f.cmdDeleteSig.visible());
}

TEST_F(Editor, TheDeleteButtonIsReachableOnceASignatureIsPicked) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    EXPECT_TRUE(f.cmdDeleteSig.isShown());
    EXPECT_FALSE(f.cmdDeleteSig.enabled());
    pick(app, 1);
    leaveTheBox(app);
    EXPECT_TRUE(f.cmdDeleteSig.isReachable());
}

TEST_F(Editor, SetAsCurrentWritesThePickedRecordAndSaysSo) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    pick(app, 4);
    f.userClick(f.cmdSetCurrent);
    // Records hold CR LF line ends while the target file is written with LF, hence "fifth\r\n"
    // arrives as "fifth\n".
    EXPECT_EQ(t.readFile("sigfile.txt"), "fifth\n");
    EXPECT_EQ(f.lblMainSigInfo.text(), "(Signature # 5)");
    EXPECT_EQ(f.lblMessage.text(), " \"Five\" set as new signature.");
    EXPECT_EQ(f.CurrentTabNumber(), ui::MainWindow::EditorTab);
}

// Thirty characters become the first 25 and three dots, 28 in all. A title of exactly 25 is
// returned whole, so the dots appear from 26 characters on.
TEST(ShortTitle, CutsALongTitleToTwentyFiveCharacters) {
    EXPECT_EQ(ShortTitle("123456789012345678901234567890"), "1234567890123456789012345...");
    EXPECT_EQ(ShortTitle("1234567890123456789012345"), "1234567890123456789012345");
}

TEST_F(Editor, SetAsCurrentWithNothingPickedSwitchesAtRandom) {
    App& app = start();
    // Enabled by hand so that the click reaches the handler while picked() is still 0.
    app.mainWindow.cmdSetCurrent.setEnabled(true);
    app.mainWindow.userClick(app.mainWindow.cmdSetCurrent);
    // One draw shows that the record was chosen at random. The message names the picked signature,
    // and with none picked its title is empty.
    EXPECT_EQ(t.fakes.random.draws, 1);
    EXPECT_EQ(app.mainWindow.lblMessage.text(), " \"\" set as new signature.");
}

TEST_F(Editor, SetAsCurrentMinimisesFirstOrSwitchesToTheMainTabAfter) {
    {
        App& app = start({"SetCurrentMinimize=True"});
        pick(app, 0);
        std::vector<std::string> order;
        // The resize marks the moment of minimising, and the change of the Main tab's box marks
        // the switch, since the new signature is shown there.
        app.mainWindow.onResize = [&] { order.push_back("minimised"); };
        app.mainWindow.txtCurrentSignature.onChange = [&] { order.push_back("switched"); };
        app.mainWindow.userClick(app.mainWindow.cmdSetCurrent);
        EXPECT_EQ(order, (std::vector<std::string>{"minimised", "switched"}));
        EXPECT_EQ(app.mainWindow.state(), ui::WindowState::Minimized);
    }
    // The option is given at the start, so the other half of the test needs a second app.
    TestApp other;
    App& app = other.start({Record("One", "first\r\n")}, {"SetCurrentSwitchTab=True"});
    app.mainWindow.setCurrentTabNumber(ui::MainWindow::EditorTab);
    app.mainWindow.userSelectItem(app.mainWindow.lstCurrentSig, 0);
    app.mainWindow.userClick(app.mainWindow.cmdSetCurrent);
    EXPECT_EQ(app.mainWindow.CurrentTabNumber(), ui::MainWindow::MainTab);
}

TEST_F(Editor, TheTwoSetAsCurrentBoxesExcludeEachOther) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(ui::MainWindow::SetupTab);
    f.userClick(f.chkSetCurrentMinimize);
    f.userClick(f.chkSetCurrentSwitchTab);
    EXPECT_TRUE(f.chkSetCurrentSwitchTab.ticked());
    EXPECT_FALSE(f.chkSetCurrentMinimize.ticked());
    // Ticking in the opposite order shows that the exclusion works both ways.
    f.userClick(f.chkSetCurrentMinimize);
    EXPECT_FALSE(f.chkSetCurrentSwitchTab.ticked());
    EXPECT_TRUE(f.chkSetCurrentMinimize.ticked());
}

TEST_F(Editor, DoubleClickingTheListSelectsTheWholeTextInTheBox) {
    App& app = start();
    ui::MainWindow& f = app.mainWindow;
    pick(app, 1);
    // The list takes the focus first, so finding it in the box afterwards is the work of the
    // double click.
    f.userFocus(f.lstCurrentSig);
    f.userDoubleClick(f.lstCurrentSig);
    EXPECT_TRUE(f.txtSignature.hasFocus());
    EXPECT_EQ(f.txtSignature.selStart(), 0);
    EXPECT_EQ(f.txtSignature.selLength(), static_cast<int>(f.txtSignature.text().size()));
}

TEST_F(Editor, DoubleClickingTheMainTabsBoxBringsTheEditor) {
    App& app = start();
    app.mainWindow.setCurrentTabNumber(ui::MainWindow::MainTab);
    app.mainWindow.userDoubleClick(app.mainWindow.txtCurrentSignature);
    EXPECT_EQ(app.mainWindow.CurrentTabNumber(), ui::MainWindow::EditorTab);
    // The double click brings the tab forward without picking a signature in it.
    EXPECT_EQ(app.editor.picked(), 0);
}

TEST_F(Editor, PickingWhileSwitchingSuspendsItUntilTheTabChanges) {
    App& app = start({"StartRandomizer=True"});
    ui::MainWindow& f = app.mainWindow;
    EXPECT_EQ(f.lblEditorMessage.text(),
              "Editing a signature will suspend the randomizer. It will resume when you leave the "
              "Edit tab.");
    type(app, "typed before picking");
    EXPECT_FALSE(f.cmdSave.enabled());
    pick(app, 0);
    EXPECT_EQ(f.lblMiddleMessage.text(), "");
    EXPECT_FALSE(app.settings.RandomizerEnabled);
    // Taken after the pick, so the one further draw below can only come from the resumed
    // switching.
    const int draws = t.fakes.random.draws;
    f.setCurrentTabNumber(ui::MainWindow::SetupTab);
    EXPECT_EQ(f.lblMiddleMessage.text(), " AUTO");
    EXPECT_EQ(t.fakes.random.draws, draws + 1);  // switched at once
}

}  // namespace
}  // namespace qbx
