// Editing the header and the footer in the editor box.

#include "app/header_footer_editing.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/test_app.h"

namespace qbx {
namespace {

using signatures::EditedBlock;
using testing::Record;
using testing::TestApp;
using ui::MainWindow;

// Starts the app with both block files in place, the Editor tab in front and signature "One"
// picked. The tests then open a block in the same box and check what becomes of the block, of its
// file and of the signature text that had to make way. By default both blocks are enabled.
class BlockEditing : public ::testing::Test {
protected:
    App& start(const std::vector<std::string>& config = {"Headers_Enabled=True",
                                                         "Footers_Enabled=True"}) {
        // Written before the app starts, because a start that finds no block files is free to
        // create its own.
        t.writeFile("header.dat", "Head one\r\nHead two\r\n");
        t.writeFile("footer.dat", "Foot\r\n");
        App& app = t.start({Record("One", "first\r\n"), Record("Two", "second\r\n")}, config);
        app.mainWindow.setCurrentTabNumber(MainWindow::EditorTab);
        // The pick gives block editing a signature to put aside and bring back. It also suspends
        // switching when that is running.
        app.mainWindow.userSelectItem(app.mainWindow.lstCurrentSig, 0);
        return app;
    }
    TestApp t;
};

TEST_F(BlockEditing, TheTicksEnableTheirEditButtons) {
    // The empty list replaces the default argument, so both ticks start clear.
    App& app = start({});
    MainWindow& f = app.mainWindow;
    EXPECT_FALSE(f.cmdEditHeader.enabled());
    EXPECT_FALSE(f.cmdEditFooter.enabled());
    f.setCurrentTabNumber(MainWindow::SetupTab);
    f.userClick(f.chkUseHeaders);
    EXPECT_TRUE(f.cmdEditHeader.enabled());
    EXPECT_FALSE(f.cmdEditFooter.enabled());
    // Footer goes on and header off, to show that each tick governs its own button only.
    f.userClick(f.chkUseFooters);
    f.userClick(f.chkUseHeaders);
    EXPECT_FALSE(f.cmdEditHeader.enabled());
    EXPECT_TRUE(f.cmdEditFooter.enabled());
}

TEST_F(BlockEditing, EditHeaderShowsTheBlockInPlaceOfTheList) {
    App& app = start();
    MainWindow& f = app.mainWindow;
    f.userClick(f.cmdEditHeader);
    EXPECT_EQ(app.editor.block(), EditedBlock::Header);
    EXPECT_EQ(f.txtSignature.text(), "Head one\r\nHead two\r\n");
    EXPECT_EQ(f.lblHFBig.text(), "Header");
    EXPECT_TRUE(f.lblHFBig.isShown());
    EXPECT_TRUE(f.lblHFSmall.isShown());
    // The list and its buttons act on signatures, so they go out of sight while the box holds a
    // block.
    EXPECT_FALSE(f.lstCurrentSig.isShown());
    EXPECT_FALSE(f.cmdCreateNewSig.isShown());
    EXPECT_FALSE(f.cmdDeleteSig.isShown());
    EXPECT_FALSE(f.cmdSave.isShown());
    // The button of the open block is off, while the other stays on so that the user can pass
    // straight from one block to the other.
    EXPECT_FALSE(f.cmdEditHeader.enabled());
    EXPECT_TRUE(f.cmdEditFooter.enabled());
    EXPECT_EQ(f.lblEditorMessage.text(), "Edit your header. Any changes will be saved.");
}

TEST_F(BlockEditing, ClickingTheLabelStoresTheBlockAndBringsTheSignatureBack) {
    App& app = start();
    MainWindow& f = app.mainWindow;
    f.userClick(f.cmdEditHeader);
    // The blank line at the end is dropped on storing. The file gets "New head\r\n", and
    // HeaderLines holds the single entry "New head" without its line end.
    f.userSetText(f.txtSignature, "New head\r\n\r\n");
    EXPECT_FALSE(app.editor.changed());  // typing in a block is no change of the signature
    f.userClick(f.lblHFBig);
    EXPECT_EQ(t.readFile("header.dat"), "New head\r\n");
    EXPECT_EQ(t.readFile("footer.dat"), "Foot\r\n");
    EXPECT_EQ(app.blocks.HeaderLines, std::vector<std::string>{"New head"});
    EXPECT_EQ(f.lblMessage.text(), " Header / Footer information saved.");
    EXPECT_EQ(f.txtSignature.text(), "first\r\n");
    EXPECT_TRUE(f.lstCurrentSig.isShown());
    EXPECT_TRUE(f.cmdSave.isShown());
    EXPECT_FALSE(f.cmdSave.enabled());
    EXPECT_TRUE(f.cmdEditHeader.enabled());
    EXPECT_EQ(f.lblEditorMessage.text(), "Select a signature to edit from the selections above.");
    // The pick outlives the block editing, which is why the next typing belongs to signature 1
    // again.
    EXPECT_EQ(app.editor.picked(), 1);

    // Typing is again a change of the picked signature.
    f.userSetText(f.txtSignature, "first, changed\r\n");
    EXPECT_TRUE(app.editor.changed());
}

// The rule is the editor's (signature_editor_test.cpp); every other tab leaves it.
TEST_F(BlockEditing, LeavingTheEditorForAnyTabStoresTheBlock) {
    App& app = start();
    MainWindow& f = app.mainWindow;
    for (const int tab : {MainWindow::MainTab, MainWindow::SetupTab, MainWindow::DatabaseTab,
                          MainWindow::AboutTab}) {
        SCOPED_TRACE(tab);
        f.userClick(f.cmdEditHeader);
        // The text differs in each round, so a file left over from the round before cannot satisfy
        // the check.
        f.userSetText(f.txtSignature, "Left for " + std::to_string(tab) + "\r\n");
        f.setCurrentTabNumber(tab);
        EXPECT_EQ(t.readFile("header.dat"), "Left for " + std::to_string(tab) + "\r\n");
        EXPECT_EQ(f.lblMessage.text(), " Header / Footer information saved.");
        // Coming back to the Editor ends the block's editing and enables Edit Header again for the
        // next round.
        f.setCurrentTabNumber(MainWindow::EditorTab);
    }
}

TEST_F(BlockEditing, PassingFromHeaderToFooterStoresTheHeaderAndKeepsTheSignatureAside) {
    App& app = start();
    MainWindow& f = app.mainWindow;
    f.userClick(f.cmdEditHeader);
    f.userSetText(f.txtSignature, "H\r\n");
    // The header has to be stored before the footer's text takes its place in the box.
    f.userClick(f.cmdEditFooter);
    EXPECT_EQ(t.readFile("header.dat"), "H\r\n");
    EXPECT_EQ(f.txtSignature.text(), "Foot\r\n");
    EXPECT_EQ(f.lblHFBig.text(), "Footer");
    EXPECT_EQ(f.lblEditorMessage.text(), "Edit your footer. Any changes will be saved.");
    // The signature was put aside when the first block was opened. Passing to the second must not
    // put "H" aside in its place, or the header would come back here as the signature.
    f.userClick(f.lblHFBig);
    EXPECT_EQ(f.txtSignature.text(), "first\r\n");
}

TEST_F(BlockEditing, LeavingTheTabStoresTheBlockAndComingBackEndsItsEditing) {
    App& app = start({"Headers_Enabled=True", "Footers_Enabled=True", "StartRandomizer=True"});
    MainWindow& f = app.mainWindow;
    f.userClick(f.cmdEditFooter);
    f.userSetText(f.txtSignature, "Bye\r\n");
    f.setCurrentTabNumber(MainWindow::MainTab);
    // Stored before switching resumes, so that the switch it makes at once frames the
    // signature with the new footer.
    EXPECT_EQ(t.readFile("footer.dat"), "Bye\r\n");
    const std::string target = t.readFile("sigfile.txt");
    // The resumed switch picks its signature at random, so only the end is compared. "\nBye\n" is
    // five characters, with LF line ends as in every target file.
    EXPECT_EQ(target.substr(target.size() - 5), "\nBye\n");
    // Leaving the tab stores the block but does not close it; the footer stays in the box, and the
    // list stays hidden.
    EXPECT_EQ(app.editor.block(), EditedBlock::Footer);
    EXPECT_EQ(f.txtSignature.text(), "Bye\r\n");
    EXPECT_FALSE(f.lstCurrentSig.visible());

    // Until the block changes again, leaving another tab writes nothing.
    t.writeFile("footer.dat", "changed behind its back\r\n");
    // The block was stored on leaving the Editor and has not changed since, so moving between
    // other tabs has nothing to write.
    f.setCurrentTabNumber(MainWindow::SetupTab);
    EXPECT_EQ(t.readFile("footer.dat"), "changed behind its back\r\n");

    // Ending the editing writes the block once more, changed or not, and so replaces what was put
    // into the file meanwhile.
    f.setCurrentTabNumber(MainWindow::EditorTab);
    EXPECT_EQ(app.editor.block(), EditedBlock::None);
    EXPECT_EQ(t.readFile("footer.dat"), "Bye\r\n");
    EXPECT_EQ(f.txtSignature.text(), "first\r\n");
}

// The header file replaced by something no write gets through: a folder holding a file.
class BlockThatCannotBeStored : public BlockEditing {
protected:
    App& startEditingTheHeader() {
        // Points the state folder at a temporary one before the app starts, so that text rescued
        // at the end of a session lands where the test can read it.
        t.fakes.environment.variables["XDG_STATE_HOME"] = state.folder();
        App& app = start();
        app.mainWindow.userClick(app.mainWindow.cmdEditHeader);
        app.mainWindow.userSetText(app.mainWindow.txtSignature, "My head\r\n");
        // Done only after the header is open and edited, since opening it needs a readable file.
        // From here on storing the block fails.
        testing::RemoveAll(t.path("header.dat"));
        testing::MakeFolders(t.path("header.dat/inside"));
        return app;
    }
    // After a failed store the block must still be open, still count as changed and still show its
    // text, or the user's only copy would be gone. The argument names the step tried, for the
    // failure output.
    void expectStillEditing(const char* after) {
        App& app = t.app();
        EXPECT_EQ(app.editor.block(), EditedBlock::Header) << after;
        EXPECT_TRUE(app.editor.blockChanged()) << after;
        EXPECT_EQ(app.mainWindow.txtSignature.text(), "My head\r\n") << after;
        EXPECT_EQ(app.mainWindow.lblMessage.text().rfind(
                      " The block file " + t.path("header.dat") + " could not be written: ", 0),
                  0u)
            << after << ": " << app.mainWindow.lblMessage.text();
    }
    testing::TemporaryFolder state;
};

TEST_F(BlockThatCannotBeStored, KeepsBlockEditingOpen) {
    App& app = startEditingTheHeader();
    MainWindow& f = app.mainWindow;
    f.userClick(f.lblHFBig);
    expectStillEditing("the label");
    EXPECT_TRUE(f.lblHFBig.isShown());
    EXPECT_FALSE(f.lstCurrentSig.isShown());

    // Opening the footer would replace the text in the box, so it has to be refused while the
    // header cannot be stored.
    f.userClick(f.cmdEditFooter);
    expectStillEditing("Edit Footer");

    // The tab change itself goes through. Coming back would normally end the editing, but after
    // another failed store the header stays open.
    f.setCurrentTabNumber(MainWindow::MainTab);
    f.setCurrentTabNumber(MainWindow::EditorTab);
    expectStillEditing("coming back to the Editor tab");
}

TEST_F(BlockThatCannotBeStored, ExitAsksBeforeQuittingWithoutIt) {
    App& app = startEditingTheHeader();
    // No answer is scripted, which counts as No: one question is shown, and the program does not
    // end.
    app.mainWindow.userMenu(app.mainWindow.mnuExit);  // No: stay
    EXPECT_EQ(t.fakes.process.endRequests, 0);
    ASSERT_EQ(t.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(t.fakes.messages.shown[0].text.rfind(
                  "The header you are editing could not be saved. The block file ", 0),
              0u)
        << t.fakes.messages.shown[0].text;
    expectStillEditing("No");

    // With Yes the program quits although the header is still not stored.
    t.fakes.messages.answers = {true};
    app.mainWindow.userMenu(app.mainWindow.mnuExit);
    EXPECT_GE(t.fakes.process.endRequests, 1);
}

TEST_F(BlockThatCannotBeStored, TheEndOfTheSessionKeepsItInAFile) {
    // The end of the session asks nothing. As header.dat cannot take the text, it goes into a file
    // of its own in the state folder.
    startEditingTheHeader().mainWindow.userDestroy();
    EXPECT_GE(t.fakes.process.endRequests, 1);
    EXPECT_TRUE(t.fakes.messages.shown.empty());
    EXPECT_EQ(testing::ReadBytes(state.path("quillbox/unsaved-1996-09-30-000000.txt")),
              "My head\r\n");
}

TEST_F(BlockEditing, EveryWayOutStoresAnEditedBlock) {
    const struct {
        const char* way;
        std::function<void(App&)> leave;
    } ways[] = {
        {"Exit", [](App& app) { app.mainWindow.userMenu(app.mainWindow.mnuExit); }},
        {"the close button", [](App& app) { app.mainWindow.userClose(); }},
        {"the end of the session", [](App& app) { app.mainWindow.userDestroy(); }},
    };
    for (const auto& way : ways) {
        // Each way out ends the program, so each needs an app of its own; the fixture's own is
        // never started here.
        TestApp fresh;
        fresh.writeFile("header.dat", "Head\r\n");
        App& app = fresh.start({Record("One", "first\r\n")}, {"Headers_Enabled=True"});
        app.mainWindow.setCurrentTabNumber(MainWindow::EditorTab);
        app.mainWindow.userClick(app.mainWindow.cmdEditHeader);
        app.mainWindow.userSetText(app.mainWindow.txtSignature, "Left with\r\n");
        way.leave(app);
        EXPECT_GE(fresh.fakes.process.endRequests, 1) << way.way;
        // The store succeeds, so there is nothing to ask about before quitting.
        EXPECT_TRUE(fresh.fakes.messages.shown.empty()) << way.way;
        EXPECT_EQ(fresh.readFile("header.dat"), "Left with\r\n") << way.way;
    }
}

TEST_F(BlockEditing, ReadingTheDatabaseAgainLeavesTheBlockBeingEditedAlone) {
    for (const char* action : {"Refresh", "Purge"}) {
        TestApp fresh;
        fresh.writeFile("header.dat", "Head\r\n");
        App& app = fresh.start({Record("One", "first\r\n"), Record("Two", "second\r\n", true)},
                               {"Headers_Enabled=True"});
        MainWindow& f = app.mainWindow;
        f.setCurrentTabNumber(MainWindow::EditorTab);
        f.userClick(f.cmdEditHeader);
        f.userSetText(f.txtSignature, "Kept head\r\n");
        // This already stores the block, but its text stays in the box, where reading the database
        // again could overwrite it with a signature.
        f.setCurrentTabNumber(MainWindow::DatabaseTab);
        f.userClick(std::string(action) == "Purge" ? f.cmdDBPurge : f.cmdDBRefresh);
        EXPECT_EQ(f.txtSignature.text(), "Kept head\r\n") << action;
        // Coming back writes the box to header.dat once more. Had the database action put a
        // signature there, the signature would now be stored as the header.
        f.setCurrentTabNumber(MainWindow::EditorTab);
        EXPECT_EQ(fresh.readFile("header.dat"), "Kept head\r\n") << action;
    }
}

TEST_F(BlockEditing, APendingSignatureChangeIsSavedFirst) {
    App& app = start();
    MainWindow& f = app.mainWindow;
    f.userSetText(f.txtSignature, "first, saved\r\n");
    // Opening the block must save the typed signature first and then put the new text aside, so
    // closing the block brings back "first, saved" and not "first".
    f.userClick(f.cmdEditHeader);
    EXPECT_EQ(t.records().at(0).Text, "first, saved\r\n");
    f.userClick(f.lblHFBig);
    EXPECT_EQ(f.txtSignature.text(), "first, saved\r\n");
}

TEST_F(BlockEditing, EmptyBlocksAndManyLines) {
    App& app = start();
    MainWindow& f = app.mainWindow;
    f.userClick(f.cmdEditHeader);
    // An empty block gives an empty file and no lines at all, not one empty line.
    f.userSetText(f.txtSignature, "");
    f.userClick(f.lblHFBig);
    EXPECT_EQ(t.readFile("header.dat"), "");
    EXPECT_TRUE(app.blocks.HeaderLines.empty());
    f.userClick(f.cmdEditHeader);
    EXPECT_EQ(f.txtSignature.text(), "");

    // Thirty lines have to come through without a limit cutting them, in memory as well as in the
    // file.
    std::string thirty;
    for (int i = 1; i <= 30; ++i) {
        thirty += "line " + std::to_string(i) + "\r\n";
    }
    f.userSetText(f.txtSignature, thirty);
    f.userClick(f.lblHFBig);
    EXPECT_EQ(app.blocks.HeaderLines.size(), 30u);
    EXPECT_EQ(t.readFile("header.dat"), thirty);
}

TEST_F(BlockEditing, EditingSuspendsSwitchingUntilTheTabChanges) {
    App& app = start({"Headers_Enabled=True", "StartRandomizer=True"});
    MainWindow& f = app.mainWindow;
    f.setCurrentTabNumber(MainWindow::MainTab);  // resume what the pick suspended
    ASSERT_TRUE(app.settings.RandomizerEnabled);
    f.setCurrentTabNumber(MainWindow::EditorTab);
    f.userClick(f.cmdEditHeader);
    EXPECT_FALSE(app.settings.RandomizerEnabled);
    EXPECT_TRUE(app.switcher.paused());
    // Leaving the Editor resumes switching even though the block is still open, so the two states
    // are independent of each other.
    f.setCurrentTabNumber(MainWindow::SetupTab);
    EXPECT_TRUE(app.settings.RandomizerEnabled);
    EXPECT_EQ(app.editor.block(),
              EditedBlock::Header);  // still in the box until the Editor returns
}

}  // namespace
}  // namespace qbx
