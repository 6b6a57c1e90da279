/*
 * Checks how the header and footer blocks travel between disk, memory and the editor box. Starting
 * the program loads header.dat and footer.dat into app.blocks, so a test that needs particular
 * files writes them before start(). An edit is then made in a strict order: EditBlock opens a
 * block, the text goes into the signature box, and SaveHeaderAndFooter stores it. A save with a
 * block open rewrites both files, which is why the tests look at the unedited block as well.
 */
#include "app/header_footer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/header_footer_editing.h"
#include "base/text.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using testing::TestApp;
using Lines = std::vector<std::string>;

using signatures::EditedBlock;

// Stores the text typed into the editor box as the header or footer.
void storeBlock(App& app, EditedBlock block, const std::string& typed) {
    // None leaves the editor with no block open, so the save below runs with nothing it may store.
    if (block != EditedBlock::None) {
        EditBlock(app, block);
    }
    // Set after EditBlock, so the typed text is what the box holds when the save reads it.
    app.mainWindow.txtSignature.setText(typed);
    SaveHeaderAndFooter(app);
}

class HeaderFooterTest : public ::testing::Test {
protected:
    // Writes no block files of its own: a test either puts them in place first or lets start-up
    // create them.
    App& start() {
        t.writeConfig();
        t.writeDatabase({testing::Record("One", "text\r\n")});
        return t.start();
    }
    void store(EditedBlock block, const std::string& typed) { storeBlock(t.app(), block, typed); }

    TestApp t;
};

TEST_F(HeaderFooterTest, FirstStartCreatesBothFilesHoldingOneEmptyLine) {
    App& app = start();
    EXPECT_EQ(t.readFile("header.dat"), "\r\n");
    EXPECT_EQ(t.readFile("footer.dat"), "\r\n");
    // One line end makes one empty line, so the list has one element and is not empty.
    EXPECT_EQ(app.blocks.HeaderLines, Lines{""});
    EXPECT_EQ(app.blocks.FooterLines, Lines{""});
}

TEST_F(HeaderFooterTest, ExistingFilesAreReadAsTheyAre) {
    // The second line has no line end. It still counts as a line, and reading leaves the file
    // without one.
    t.writeFile("header.dat", "h1\r\nh2");
    t.writeFile("footer.dat", "");
    App& app = start();
    EXPECT_EQ(app.blocks.HeaderLines, (Lines{"h1", "h2"}));
    EXPECT_EQ(app.blocks.HeaderLines.size(), 2u);
    EXPECT_EQ(app.blocks.FooterLines.size(), 0u);  // an empty file is a block of no lines
    EXPECT_EQ(t.readFile("header.dat"), "h1\r\nh2");
    EXPECT_EQ(t.readFile("footer.dat"), "");
}

TEST_F(HeaderFooterTest, StoringABlockRewritesBothFiles) {
    // Each case starts from a header of h1 and h2 and a footer of f1. Empty lines inside the text
    // stay and those at the end go. A lone line end is stored as [Empty], while an empty text
    // leaves a file of no bytes.
    const struct {
        EditedBlock block;
        const char* typed;
        const char* header;
        const char* footer;
    } cases[] = {
        {EditedBlock::Header, "one\r\ntwo\r\n\r\n\r\n", "one\r\ntwo\r\n",
         "f1\r\n"},  // trailing blanks go
        {EditedBlock::Header, "one\r\n\r\ntwo", "one\r\n\r\ntwo\r\n", "f1\r\n"},
        {EditedBlock::Header, "\r\n", "[Empty]\r\n", "f1\r\n"},
        {EditedBlock::Header, "", "", "f1\r\n"},
        // The unchanged header is written again, now with its last line ended.
        {EditedBlock::Footer, "new", "h1\r\nh2\r\n", "new\r\n"},
        {EditedBlock::Footer, "a\nb\r\n", "h1\r\nh2\r\n", "a\nb\r\n"},
        {EditedBlock::Footer, "", "h1\r\nh2\r\n", ""},
    };
    for (const auto& c : cases) {
        // Each case needs its own program and folder, because a save changes both files for
        // whatever runs next.
        TestApp fresh;
        fresh.writeConfig();
        fresh.writeFile("header.dat", "h1\r\nh2");
        fresh.writeFile("footer.dat", "f1\r\n");
        App& app = fresh.start();
        storeBlock(app, c.block, c.typed);
        EXPECT_EQ(fresh.readFile("header.dat"), c.header)
            << signatures::BlockName(c.block) << " " << c.typed;
        EXPECT_EQ(fresh.readFile("footer.dat"), c.footer)
            << signatures::BlockName(c.block) << " " << c.typed;
        EXPECT_EQ(app.mainWindow.lblMessage.text(), " Header / Footer information saved.");
        // What is kept in memory is what the files now hold.
        EXPECT_EQ(JoinLines(app.blocks.HeaderLines), c.header);
        EXPECT_EQ(JoinLines(app.blocks.FooterLines), c.footer);
    }
}

TEST_F(HeaderFooterTest, StoringKeepsEveryLineHoweverMany) {
    App& app = start();
    Lines lines;
    for (int i = 1; i <= 40; ++i) {
        lines.push_back("line" + std::to_string(i));
    }
    store(EditedBlock::Footer, JoinLines(lines));
    EXPECT_EQ(t.readFile("footer.dat"), JoinLines(lines));
    EXPECT_EQ(app.blocks.FooterLines, lines);
}

TEST_F(HeaderFooterTest, NothingIsStoredWhileNoBlockIsBeingEdited) {
    App& app = start();
    store(EditedBlock::None, "typed\r\n");
    EXPECT_EQ(t.readFile("header.dat"), "\r\n");
    EXPECT_EQ(t.readFile("footer.dat"), "\r\n");
    EXPECT_EQ(app.blocks.HeaderLines, Lines{""});
}

TEST_F(HeaderFooterTest, FilesThatCannotBeCreatedOrWrittenAreReportedAndStopOnlyTheirOwnBlock) {
    App& app = start();
    t.writeFile("plain", "a file, not a folder");
    // A path below a plain file cannot be created, whatever rights the user has.
    app.files.HeaderFile = t.path("plain") + "/header.dat";

    LoadHeaderAndFooter(app);
    // rfind with position 0 matches only at the start, so this tests the beginning and leaves the
    // system's own reason open.
    EXPECT_EQ(app.mainWindow.lblMessage.text().rfind(
                  " The block file " + app.files.HeaderFile + " could not be created: ", 0),
              0u)
        << app.mainWindow.lblMessage.text();
    EXPECT_TRUE(app.blocks.HeaderLines.empty());
    EXPECT_EQ(app.blocks.FooterLines, Lines{""});

    // The edited footer's own file goes first: the header that cannot be written keeps
    // no footer edit from being stored.
    store(EditedBlock::Footer, "new\r\n");
    EXPECT_EQ(app.mainWindow.lblMessage.text().rfind(
                  " The block file " + app.files.HeaderFile + " could not be written: ", 0),
              0u)
        << app.mainWindow.lblMessage.text();
    EXPECT_EQ(t.readFile("plain"), "a file, not a folder");
    EXPECT_EQ(t.readFile("footer.dat"), "new\r\n");
    EXPECT_EQ(app.blocks.FooterLines, Lines{"new"});

    // An edited header that cannot be stored is a failure, and memory keeps what the
    // file holds.
    EditBlock(app, EditedBlock::Header);
    app.mainWindow.txtSignature.setText("head\r\n");
    EXPECT_FALSE(SaveHeaderAndFooter(app));
    EXPECT_TRUE(app.blocks.HeaderLines.empty());
    EXPECT_EQ(app.editor.block(), EditedBlock::Header);
    // The edit stays open and marked as changed, so the typed header is not lost and can be saved
    // again.
    EXPECT_TRUE(app.editor.blockChanged());
}

}  // namespace
}  // namespace qbx
