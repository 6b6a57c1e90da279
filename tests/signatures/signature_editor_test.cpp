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

// Drives one signature editor through real files in a temporary folder and checks both what it
// reports and the bytes it leaves behind. A test picks a record or opens a block, passes in text,
// then saves, deletes, creates or leaves, and compares the database with the same three records
// changed by hand. The editor works on the fixture's own settings, paths, table and blocks, so a
// test can alter these after construction and the editor follows. Typing counts only after a pick
// or an opened block, and a pending change has to be stored before the editor moves on.
std::vector<formats::SigRecord> threeRecords() {
    return {Record("One", "first\r\n"), Record("Two", "second\r\n", true),
            Record("Three", "third\r\n")};
}

class SignatureEditorTest : public ::testing::Test {
protected:
    // All members, the editor included, are already built when this body runs. Filling the
    // settings, table and blocks here therefore works only because the editor reads the fixture's
    // objects when a call needs them.
    SignatureEditorTest() {
        folder.writeFile("qbx.dat", DatabaseBytes(threeRecords()));
        folder.writeFile("header.dat", "Head\r\n");
        folder.writeFile("footer.dat", "Foot\r\n");
        settings.SigDBaseFile = folder.path("qbx.dat");
        files.HeaderFile = folder.path("header.dat");
        files.FooterFile = folder.path("footer.dat");
        table.count = 3;
        // Records are numbered from 1, so entry 0 is an empty filler: count is 3 while titleTexts
        // holds four entries, and titleTexts[2] is "Two".
        table.titleTexts = {"", "One", "Two", "Three"};
        // Blocks are held as lines without their line ends, so "Head\r\n" in the file is "Head"
        // here.
        blocks.HeaderLines = {"Head"};
        blocks.FooterLines = {"Foot"};
    }
    std::string database() const { return folder.readFile("qbx.dat"); }
    // A folder where the database was: no write reaches it.
    void makeDatabaseUnwritable() {
        // The file has to go first, because a folder cannot be made under a name that is taken.
        // Opening a folder for writing fails even for a user whom permission bits would not stop.
        testing::RemoveAll(folder.path("qbx.dat"));
        testing::MakeFolders(folder.path("qbx.dat"));
    }

    testing::TemporaryFolder folder;
    signatures::Settings settings;
    signatures::ProgramFiles files;
    signatures::SignatureTable table;
    signatures::HeaderFooter blocks;
    // Must stay after the four objects it is built from: members are initialised in the order of
    // declaration and destroyed in reverse, so the editor goes before them.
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
    // Both sides of the range 1 to 3 are refused, and neither refusal may disturb the text already
    // loaded.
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
    // Cancelling returns to the loaded text and so also clears the change.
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
    // The three line ends typed are cut to one. Comparing the whole file also proves that records
    // 2 and 3 kept their bytes.
    expected[0].Text = "first, better\r\n";
    EXPECT_EQ(database(), DatabaseBytes(expected));
    EXPECT_EQ(editor.text(), "third\r\n");
    EXPECT_FALSE(editor.changed());
}

TEST_F(SignatureEditorTest, SavingWritesTheNormalisedTextAndTheMarkAndReadsThemBack) {
    ASSERT_TRUE(editor.pick(1));
    // The result tells whether the mark changed: record 1 starts unmarked, so false changes
    // nothing and true does.
    EXPECT_FALSE(editor.mark(false));  // as it is
    EXPECT_TRUE(editor.mark(true));
    EXPECT_TRUE(editor.changed());
    // A changed mark makes the record count as changed, while typed() follows the text alone.
    EXPECT_FALSE(editor.typed());
    editor.edit("new\r\n\r\n");
    const signatures::Expected<signatures::SavedEdit> saved = editor.savePending();
    ASSERT_TRUE(saved) << saved.failure();
    EXPECT_TRUE(saved->written);
    EXPECT_EQ(saved->record, 1);
    EXPECT_EQ(saved->text, "new\r\n");
    std::vector<formats::SigRecord> expected = threeRecords();
    expected[0] = Record("One", "new\r\n", true);
    EXPECT_EQ(database(), DatabaseBytes(expected));
    // The saved, trimmed text becomes the new base for telling whether later text is a change.
    EXPECT_EQ(editor.loadedText(), "new\r\n");
    EXPECT_FALSE(editor.changed());

    // Nothing pending: nothing written.
    EXPECT_FALSE(editor.savePending()->written);
}

TEST_F(SignatureEditorTest, AChangeThatCannotBeSavedStaysPendingAndStopsEveryVerb) {
    ASSERT_TRUE(editor.pick(2));
    editor.edit("mine\r\n\r\n");
    makeDatabaseUnwritable();
    const signatures::Expected<signatures::SavedEdit> saved = editor.savePending();
    EXPECT_FALSE(saved);
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the message and leaves the rest of it free.
    EXPECT_EQ(
        saved.failure().rfind("The signature could not be saved to " + settings.SigDBaseFile, 0),
        0u)
        << saved.failure();

    // Each of these verbs saves the pending change first and gives up when that fails, so the pick
    // and the edit stay where they were.
    EXPECT_FALSE(editor.pick(1));
    EXPECT_FALSE(editor.remove());
    EXPECT_FALSE(editor.beginBlock(EditedBlock::Header));
    EXPECT_EQ(editor.block(), EditedBlock::None);
    EXPECT_EQ(editor.picked(), 2);
    EXPECT_TRUE(editor.changed());
    // The extra line end is gone although nothing was written: the text is trimmed before the
    // write is tried.
    EXPECT_EQ(editor.text(), "mine\r\n");
}

TEST_F(SignatureEditorTest, DeletingNamesTheRecordThatTakesItsPlace) {
    const struct {
        int n;
        // The following record moves up into the free number, so next equals n, unless the last
        // one was deleted: with 3 gone, two remain and next is 2.
        int next;
    } cases[] = {{1, 1}, {2, 2}, {3, 2}};
    for (const auto& c : cases) {
        folder.writeFile("qbx.dat", DatabaseBytes(threeRecords()));
        ASSERT_TRUE(editor.pick(c.n));
        const signatures::Expected<signatures::RemovedSignature> deleted = editor.remove();
        ASSERT_TRUE(deleted) << deleted.failure();
        // The title is looked up after the deletion, so this also relies on remove() leaving the
        // table as it was; only the file is written afresh for each case.
        EXPECT_EQ(deleted->title, table.titleOf(c.n));
        EXPECT_EQ(deleted->next, c.next) << c.n;
        EXPECT_EQ(editor.picked(), 0);
        std::vector<formats::SigRecord> expected = threeRecords();
        expected.erase(expected.begin() + (c.n - 1));
        EXPECT_EQ(database(), DatabaseBytes(expected)) << c.n;
    }
    EXPECT_FALSE(editor.remove());  // nothing picked
}

TEST_F(SignatureEditorTest, TheLastSignatureIsNeverTakenOut) {
    const std::string one = DatabaseBytes({Record("Only", "only\r\n")});
    folder.writeFile("qbx.dat", one);
    // The fixture's table still counts three records, so it is read again to agree with the
    // one-record file.
    table = signatures::ReadSignatureTable(settings.SigDBaseFile).table;
    ASSERT_TRUE(editor.pick(1));
    EXPECT_FALSE(editor.mayRemove());
    EXPECT_EQ(editor.remove().failure(), signatures::kLastSignatureKept);
    EXPECT_EQ(editor.picked(), 1);
    EXPECT_EQ(database(), one);
}

TEST_F(SignatureEditorTest, ANewSignatureGoesAfterTheLastWithTheWorkingRecordsReservedField) {
    ASSERT_TRUE(editor.pick(2));
    // Copied before create() runs, to keep the Reserved field of record 2, which the new record
    // has to inherit.
    formats::SigRecord working = editor.record();
    editor.edit("typed\r\n");
    const signatures::Expected<int> created = editor.create("Four");
    ASSERT_TRUE(created) << created.failure();
    EXPECT_EQ(*created, 4);
    EXPECT_EQ(table.titleOf(4), "Four");
    EXPECT_FALSE(editor.changed());  // the pending edit was saved first
    formats::SigRecord added = Record("Four", "");
    added.Reserved = working.Reserved;
    std::vector<formats::SigRecord> expected = threeRecords();
    expected[1].Text = "typed\r\n";
    expected.push_back(added);
    EXPECT_EQ(database(), DatabaseBytes(expected));
}

// Leaving the editor for any other part of the window stores a changed block; the block
// stays in the editor until the user comes back.
TEST_F(SignatureEditorTest, LeavingStoresAChangedBlockAndKeepsItInTheEditor) {
    EXPECT_FALSE(editor.leave()->bothWritten);  // no block: nothing to store
    ASSERT_TRUE(editor.beginBlock(EditedBlock::Footer));
    EXPECT_FALSE(editor.leave()->bothWritten);  // unchanged: nothing written
    editor.edit("Bye\r\n");
    const signatures::Expected<signatures::StoredBlocks> left = editor.leave();
    ASSERT_TRUE(left) << left.failure();
    EXPECT_TRUE(left->bothWritten);
    EXPECT_EQ(folder.readFile("footer.dat"), "Bye\r\n");
    EXPECT_EQ(editor.block(), EditedBlock::Footer);
    EXPECT_FALSE(editor.blockChanged());
}

TEST_F(SignatureEditorTest, ABlockIsEditedApartFromTheSignatureAndStoredWithItsOwnFileFirst) {
    ASSERT_TRUE(editor.pick(1));
    ASSERT_TRUE(editor.beginBlock(EditedBlock::Header));
    EXPECT_EQ(editor.text(), "Head\r\n");
    EXPECT_EQ(editor.edit("New head\r\n\r\n"), EditKind::Block);
    EXPECT_TRUE(editor.blockChanged());
    // Block text and signature text have separate change states, so an edited header never marks
    // the picked signature as changed.
    EXPECT_FALSE(editor.changed());

    const signatures::Expected<signatures::StoredBlocks> written = editor.writeBlock();
    ASSERT_TRUE(written) << written.failure();
    // Storing writes the header and the footer files, and bothWritten is true only when neither
    // write failed.
    EXPECT_TRUE(written->bothWritten);
    EXPECT_EQ(folder.readFile("header.dat"), "New head\r\n");
    EXPECT_EQ(blocks.HeaderLines, std::vector<std::string>{"New head"});
    EXPECT_FALSE(editor.blockChanged());
    EXPECT_EQ(editor.block(), EditedBlock::Header);  // writing does not end the edit

    ASSERT_TRUE(editor.endBlock());
    EXPECT_EQ(editor.block(), EditedBlock::None);
    // Ending the block brings back the signature picked before it, and typing counts for that
    // signature again.
    EXPECT_EQ(editor.text(), "first\r\n");
    EXPECT_EQ(editor.edit("first, typed"), EditKind::Signature);
}

TEST_F(SignatureEditorTest, OnlyTheEditedBlocksOwnFileKeepsItsEditingOpen) {
    ASSERT_TRUE(editor.beginBlock(EditedBlock::Footer));
    editor.edit("Bye\r\n");
    // The header cannot be written; the footer's own file can.
    files.HeaderFile = folder.path("missing/header.dat");
    const signatures::Expected<signatures::StoredBlocks> ended = editor.endBlock();
    // Failure of the other block's file is not failure of the call: the result holds a value with
    // a warning, and the editing ends.
    ASSERT_TRUE(ended) << ended.failure();
    EXPECT_FALSE(ended->bothWritten);
    EXPECT_EQ(ended->warning.rfind("The block file " + files.HeaderFile, 0), 0u) << ended->warning;
    EXPECT_EQ(folder.readFile("footer.dat"), "Bye\r\n");
    EXPECT_EQ(editor.block(), EditedBlock::None);

    // Now the edited block's own file fails: editing stays open, the edit pending.
    ASSERT_TRUE(editor.beginBlock(EditedBlock::Header));
    editor.edit("Hi\r\n");
    // HeaderFile still points into the missing folder, but now it belongs to the edited block, so
    // the call itself fails. Passing to the footer is refused too, since that has to store the
    // header first.
    EXPECT_FALSE(editor.endBlock());
    EXPECT_FALSE(editor.beginBlock(EditedBlock::Footer));
    EXPECT_EQ(editor.block(), EditedBlock::Header);
    EXPECT_TRUE(editor.blockChanged());
    EXPECT_EQ(editor.text(), "Hi\r\n");
    // The lines in memory are replaced only once the write has succeeded, so they still match the
    // last stored header.
    EXPECT_EQ(blocks.HeaderLines, std::vector<std::string>{"Head"});
}

TEST_F(SignatureEditorTest, PassingToTheOtherBlockStoresTheFirst) {
    ASSERT_TRUE(editor.beginBlock(EditedBlock::Header));
    editor.edit("H\r\n");
    // The result describes the store of the block being left, not the one being opened.
    const signatures::Expected<signatures::StoredBlocks> passed =
        editor.beginBlock(EditedBlock::Footer);
    ASSERT_TRUE(passed) << passed.failure();
    EXPECT_TRUE(passed->bothWritten);
    EXPECT_EQ(folder.readFile("header.dat"), "H\r\n");
    EXPECT_EQ(editor.block(), EditedBlock::Footer);
    EXPECT_EQ(editor.text(), "Foot\r\n");
}

}  // namespace
}  // namespace qbx
