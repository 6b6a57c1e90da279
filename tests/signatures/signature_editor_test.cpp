// The signature editor on its own: a database, a header and a footer in a temporary
// folder, and no window.

#include "signatures/signature_editor.h"

#include <gtest/gtest.h>

#include "support/temporary_folder.h"

namespace qbx {
namespace {

using signatures::EditedBlock;
using signatures::EditKind;
using testing::DatabaseBytes;
using testing::Record;

std::vector<formats::SigRecord> threeRecords() {
    return {Record("One", "first\r\n"), Record("Two", "second\r\n", true),
            Record("Three", "third\r\n")};
}

class SignatureEditorTest : public ::testing::Test {
protected:
    SignatureEditorTest() {
        folder.writeFile("qbx.dat", DatabaseBytes(threeRecords()));
        folder.writeFile("header.dat", "Head\r\n");
        folder.writeFile("footer.dat", "Foot\r\n");
        settings.SigDBaseFile = folder.path("qbx.dat");
        files.HeaderFile = folder.path("header.dat");
        files.FooterFile = folder.path("footer.dat");
        table.count = 3;
        table.titleTexts = {"", "One", "Two", "Three"};
        blocks.HeaderLines = {"Head"};
        blocks.FooterLines = {"Foot"};
    }
    std::string database() const { return folder.readFile("qbx.dat"); }
    // A folder where the database was: no write reaches it.
    void makeDatabaseUnwritable() {
        testing::RemoveAll(folder.path("qbx.dat"));
        testing::MakeFolders(folder.path("qbx.dat"));
    }

    testing::TemporaryFolder folder;
    signatures::Settings settings;
    signatures::ProgramFiles files;
    signatures::SignatureTable table;
    signatures::HeaderFooter blocks;
    signatures::SignatureEditor editor{settings, files, table, blocks};
};

TEST_F(SignatureEditorTest, PickingLoadsTheRecordWithItsMark) {
    ASSERT_TRUE(editor.pick(2));
    EXPECT_EQ(editor.picked(), 2);
    EXPECT_EQ(editor.text(), "second\r\n");
    EXPECT_EQ(editor.loadedText(), "second\r\n");
    EXPECT_EQ(editor.record().Title, "Two");
    EXPECT_EQ(editor.record().MarkedForDeletion, formats::kMarked);
    EXPECT_FALSE(editor.changed());

    // A record the file does not hold leaves the pick as it was.
    EXPECT_FALSE(editor.pick(4));
    EXPECT_FALSE(editor.pick(0));
    EXPECT_EQ(editor.picked(), 2);
    EXPECT_EQ(editor.text(), "second\r\n");
}

TEST_F(SignatureEditorTest, WhatATextCountsAs) {
    EXPECT_EQ(editor.edit("before a pick"), EditKind::Ignored);
    EXPECT_FALSE(editor.changed());
    ASSERT_TRUE(editor.pick(1));
    EXPECT_EQ(editor.edit("first\r\n"), EditKind::Same);  // the loaded text shown back
    EXPECT_EQ(editor.edit("typed"), EditKind::Signature);
    EXPECT_TRUE(editor.typed());
    editor.cancel();
    EXPECT_EQ(editor.text(), "first\r\n");
    EXPECT_FALSE(editor.changed());

    editor.holdTyping();
    EXPECT_EQ(editor.edit("held"), EditKind::Ignored);
    EXPECT_FALSE(editor.changed());
    ASSERT_TRUE(editor.pick(3));  // a load ends the hold
    EXPECT_EQ(editor.edit("third, typed"), EditKind::Signature);
}

TEST_F(SignatureEditorTest, PickingAnotherSavesThePendingChangeFirst) {
    ASSERT_TRUE(editor.pick(1));
    editor.edit("first, better\r\n\r\n\r\n");
    ASSERT_TRUE(editor.pick(3));
    std::vector<formats::SigRecord> expected = threeRecords();
    expected[0].Text = "first, better\r\n";
    EXPECT_EQ(database(), DatabaseBytes(expected));
    EXPECT_EQ(editor.text(), "third\r\n");
    EXPECT_FALSE(editor.changed());
}

TEST_F(SignatureEditorTest, SavingWritesTheNormalisedTextAndTheMarkAndReadsThemBack) {
    ASSERT_TRUE(editor.pick(1));
    EXPECT_FALSE(editor.mark(false));  // as it is
    EXPECT_TRUE(editor.mark(true));
    EXPECT_TRUE(editor.changed());
    EXPECT_FALSE(editor.typed());
    editor.edit("new\r\n\r\n");
    const signatures::SaveOutcome saved = editor.savePending();
    EXPECT_TRUE(saved.ok);
    EXPECT_TRUE(saved.written);
    EXPECT_EQ(saved.record, 1);
    EXPECT_EQ(saved.text, "new\r\n");
    std::vector<formats::SigRecord> expected = threeRecords();
    expected[0] = Record("One", "new\r\n", true);
    EXPECT_EQ(database(), DatabaseBytes(expected));
    EXPECT_EQ(editor.loadedText(), "new\r\n");
    EXPECT_FALSE(editor.changed());

    // Nothing pending: nothing written.
    EXPECT_FALSE(editor.savePending().written);
}

TEST_F(SignatureEditorTest, AChangeThatCannotBeSavedStaysPendingAndStopsEveryVerb) {
    ASSERT_TRUE(editor.pick(2));
    editor.edit("mine\r\n\r\n");
    makeDatabaseUnwritable();
    const signatures::SaveOutcome saved = editor.savePending();
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(
        saved.message.rfind("The signature could not be saved to " + settings.SigDBaseFile, 0), 0u)
        << saved.message;

    EXPECT_FALSE(editor.pick(1));
    EXPECT_FALSE(editor.remove().ok);
    EXPECT_FALSE(editor.beginBlock(EditedBlock::Header).ok);
    EXPECT_EQ(editor.block(), EditedBlock::None);
    EXPECT_EQ(editor.picked(), 2);
    EXPECT_TRUE(editor.changed());
    EXPECT_EQ(editor.text(), "mine\r\n");
}

TEST_F(SignatureEditorTest, DeletingNamesTheRecordThatTakesItsPlace) {
    const struct {
        int n;
        int next;
    } cases[] = {{1, 1}, {2, 2}, {3, 2}};
    for (const auto& c : cases) {
        folder.writeFile("qbx.dat", DatabaseBytes(threeRecords()));
        ASSERT_TRUE(editor.pick(c.n));
        const signatures::DeleteOutcome deleted = editor.remove();
        EXPECT_TRUE(deleted.ok) << deleted.message;
        EXPECT_EQ(deleted.title, table.titleOf(c.n));
        EXPECT_EQ(deleted.next, c.next) << c.n;
        EXPECT_EQ(editor.picked(), 0);
        std::vector<formats::SigRecord> expected = threeRecords();
        expected.erase(expected.begin() + (c.n - 1));
        EXPECT_EQ(database(), DatabaseBytes(expected)) << c.n;
    }
    EXPECT_FALSE(editor.remove().ok);  // nothing picked
}

TEST_F(SignatureEditorTest, ABlockIsEditedApartFromTheSignatureAndStoredWithItsOwnFileFirst) {
    ASSERT_TRUE(editor.pick(1));
    ASSERT_TRUE(editor.beginBlock(EditedBlock::Header).ok);
    EXPECT_EQ(editor.text(), "Head\r\n");
    EXPECT_EQ(editor.edit("New head\r\n\r\n"), EditKind::Block);
    EXPECT_TRUE(editor.blockChanged());
    EXPECT_FALSE(editor.changed());

    const signatures::BlockOutcome written = editor.writeBlock();
    EXPECT_TRUE(written.ok);
    EXPECT_TRUE(written.written);
    EXPECT_EQ(folder.readFile("header.dat"), "New head\r\n");
    EXPECT_EQ(blocks.HeaderLines, std::vector<std::string>{"New head"});
    EXPECT_FALSE(editor.blockChanged());
    EXPECT_EQ(editor.block(), EditedBlock::Header);  // writing does not end the edit

    ASSERT_TRUE(editor.endBlock().ok);
    EXPECT_EQ(editor.block(), EditedBlock::None);
    EXPECT_EQ(editor.text(), "first\r\n");
    EXPECT_EQ(editor.edit("first, typed"), EditKind::Signature);
}

TEST_F(SignatureEditorTest, OnlyTheEditedBlocksOwnFileKeepsItsEditingOpen) {
    ASSERT_TRUE(editor.beginBlock(EditedBlock::Footer).ok);
    editor.edit("Bye\r\n");
    // The header cannot be written; the footer's own file can.
    files.HeaderFile = folder.path("missing/header.dat");
    const signatures::BlockOutcome ended = editor.endBlock();
    EXPECT_TRUE(ended.ok);
    EXPECT_FALSE(ended.written);
    EXPECT_EQ(ended.message.rfind("The block file " + files.HeaderFile, 0), 0u) << ended.message;
    EXPECT_EQ(folder.readFile("footer.dat"), "Bye\r\n");
    EXPECT_EQ(editor.block(), EditedBlock::None);

    // Now the edited block's own file fails: editing stays open, the edit pending.
    ASSERT_TRUE(editor.beginBlock(EditedBlock::Header).ok);
    editor.edit("Hi\r\n");
    EXPECT_FALSE(editor.endBlock().ok);
    EXPECT_FALSE(editor.beginBlock(EditedBlock::Footer).ok);
    EXPECT_EQ(editor.block(), EditedBlock::Header);
    EXPECT_TRUE(editor.blockChanged());
    EXPECT_EQ(editor.text(), "Hi\r\n");
    EXPECT_EQ(blocks.HeaderLines, std::vector<std::string>{"Head"});
}

TEST_F(SignatureEditorTest, PassingToTheOtherBlockStoresTheFirst) {
    ASSERT_TRUE(editor.beginBlock(EditedBlock::Header).ok);
    editor.edit("H\r\n");
    const signatures::BlockOutcome passed = editor.beginBlock(EditedBlock::Footer);
    EXPECT_TRUE(passed.written);
    EXPECT_EQ(folder.readFile("header.dat"), "H\r\n");
    EXPECT_EQ(editor.block(), EditedBlock::Footer);
    EXPECT_EQ(editor.text(), "Foot\r\n");
}

}  // namespace
}  // namespace qbx
