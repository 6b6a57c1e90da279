/*
 * Runs an application against a database file written for the test and checks what reading,
 * picking, switching, saving, deleting and adding signatures do to it. A test first puts the
 * config and database on disk, then starts the application, which reads them at once. It then acts
 * through the signature functions or the window's controls. The results are compared in up to
 * three places that have to agree: the window's lists and labels, the in-memory table, and the
 * bytes of the file. Record numbers count from 1, while list positions count from 0.
 */
#include "app/signatures.h"

#include "app/editor.h"
#include "app/editor_view.h"
#include "app/switching.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <sys/stat.h>

#include <csignal>
#include <string>
#include <vector>

#include "base/text.h"
#include "formats/database_file.h"
#include "support/child_process.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using formats::kRecordSize;
using formats::SigRecord;
using testing::DatabaseBytes;
using testing::Record;
using testing::TestApp;

// Built afresh on each call, so a test can alter its copy into the expected file content. The
// third argument sets the deletion mark: "Two" and "Four" carry it, so neighbouring records differ
// in mark as well as in text.
std::vector<SigRecord> fiveRecords() {
    return {Record("One", "first\r\n"), Record("Two", "second\r\n", true),
            Record("Three", "third\r\n"), Record("Four", "fourth\r\n", true),
            Record("Five", "fifth\r\n")};
}

// Keep count within 0 to 5: a larger one would pad the result with default records, and a negative
// one turns into a huge size.
std::vector<SigRecord> firstRecords(int count) {
    std::vector<SigRecord> records = fiveRecords();
    records.resize(static_cast<size_t>(count));
    return records;
}

// Copies the titles untrimmed. The lists drop trailing spaces, so this gives the right expectation
// only for titles that have none.
std::vector<std::string> titlesOf(const std::vector<SigRecord>& records) {
    std::vector<std::string> titles;
    for (const SigRecord& record : records) {
        titles.push_back(record.Title);
    }
    return titles;
}

// A started application whose database holds the given records.
class SignaturesTest : public ::testing::Test {
protected:
    App& start(const std::vector<SigRecord>& records) {
        t.writeConfig();
        t.writeDatabase(records);
        return t.start();
    }
    // Takes raw bytes rather than records, so a test can start on a file that is empty or ends in
    // the middle of a record.
    App& startWithBytes(const std::string& bytes) {
        t.writeConfig();
        t.writeFile("qbx.dat", bytes);
        return t.start();
    }
    // Loads record n into the editor, as picking it in the list does.
    void edit(int n) { ASSERT_TRUE(LoadSignature(t.app(), n)) << lblMessage(); }
    // Takes record n out, as its Delete button does.
    void remove(int n) {
        // The pick has to come first, because DeleteSignature takes no number and acts on the
        // record loaded in the editor.
        edit(n);
        DeleteSignature(t.app());
    }
    void type(const std::string& text) { t.app().mainWindow.txtSignature.setText(text); }
    // Reads the disk on every call, so a comparison sees what was really stored and not what the
    // table believes.
    std::string database() const { return t.readFile("qbx.dat"); }
    const std::string& lblMessage() { return t.app().mainWindow.lblMessage.text(); }
    // A delete that failed: the file, the count and the lists as before, and why.
    void expectDeleteRefused() {
        // Comparing every byte also catches a file in which only some of the later records have
        // moved down.
        EXPECT_EQ(database(), DatabaseBytes(fiveRecords()));
        EXPECT_EQ(t.app().table.count, 5);
        EXPECT_EQ(t.app().mainWindow.lstBatch.items(), titlesOf(fiveRecords()));
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The reason after the colon is left open.
        EXPECT_EQ(lblMessage().rfind(
                      " The signature could not be deleted from " + t.path("qbx.dat") + ": ", 0),
                  0u)
            << lblMessage();
    }

    TestApp t;
};

// --- The full read ---

TEST_F(SignaturesTest, FullReadListsEveryTitleWithoutItsTrailingSpacesAndCountsThem) {
    // Only trailing spaces go: "Alpha   " becomes "Alpha", but " Gamma" keeps its leading one. Two
    // of the three records are marked, hence the marked count of 2 below.
    App& app = start({Record("Alpha   ", "a\r\n"), Record("Beta", "b\r\n", true),
                      Record(" Gamma", "c\r\n", true)});
    const std::vector<std::string> titles = {"Alpha", "Beta", " Gamma"};
    EXPECT_EQ(app.mainWindow.lstCurrentSig.items(), titles);
    EXPECT_EQ(app.mainWindow.lstBatch.items(), titles);
    // Entry 0 is blank, so a record number indexes the titles directly: number 1 is "Alpha".
    EXPECT_EQ(app.table.titleTexts, (std::vector<std::string>{"", "Alpha", "Beta", " Gamma"}));
    EXPECT_EQ(app.table.count, 3);
    EXPECT_EQ(app.table.markedCount, 2);
    EXPECT_EQ(app.table.fileSize, 3 * kRecordSize);
    EXPECT_EQ(app.mainWindow.lblTotalSignatures.text(), "Total Signatures: 3");
    EXPECT_EQ(app.mainWindow.lblPickedSignature.text(), "No signature currently selected.");
}

// Ten thousand titles are held once: the table and both lists share them, a new
// signature included, and a list that loses an entry keeps the table's titles intact.
TEST_F(SignaturesTest, TheTableAndBothListsHoldOneCopyOfTheTitles) {
    App& app = start(fiveRecords());
    ui::MainWindow& f = app.mainWindow;
    // Equal contents would not be enough here, since separate copies also compare equal; the
    // storage itself has to be the same.
    EXPECT_TRUE(f.lstBatch.items().sharesStorageWith(app.table.titleTexts));
    EXPECT_TRUE(f.lstCurrentSig.items().sharesStorageWith(app.table.titleTexts));

    t.fakes.inputBox.answers = {"Six"};
    CreateNewSignature(app);
    ASSERT_EQ(app.table.count, 6);
    EXPECT_EQ(f.lstCurrentSig.items(), app.table.titles());
    EXPECT_TRUE(f.lstCurrentSig.items().sharesStorageWith(app.table.titleTexts));

    // The shared titles must survive a change made through one list: afterwards number 1 in the
    // table is still "One".
    f.lstCurrentSig.removeItem(0);
    EXPECT_EQ(app.table.titleOf(1), "One");
    // Still the five titles from the start, because adding "Six" extended the table and the
    // editor's list but not this one.
    EXPECT_EQ(f.lstBatch.items(), titlesOf(fiveRecords()));
    // Puts the full list back, as the deletion below removes its own entry and would otherwise
    // start from a list that is one short.
    f.lstCurrentSig.setItems(app.table.titles());

    // A deletion takes the entry from the editor's list first, then reads the file again.
    remove(2);
    EXPECT_EQ(f.lstCurrentSig.items(),
              (std::vector<std::string>{"One", "Three", "Four", "Five", "Six"}));
    EXPECT_TRUE(f.lstCurrentSig.items().sharesStorageWith(app.table.titleTexts));
    // Position 1 now holds "Three", which moved into the place of the deleted "Two", so the
    // selection stays where it was.
    EXPECT_EQ(f.lstCurrentSig.listIndex(), 1);
}

TEST_F(SignaturesTest, ADatabaseLargerThanTheTableSaysSoAndUsesTheFirst10001) {
    std::string bytes = DatabaseBytes({Record("Filler", "f\r\n")});
    // The copy is taken once, while bytes holds a single record, so each pass adds exactly one
    // record and the loop ends at 10003. Appending bytes to itself would double it instead.
    for (std::string one = bytes; bytes.size() < 10003u * kRecordSize;) {
        bytes += one;
    }
    App& app = startWithBytes(bytes);
    EXPECT_EQ(lblMessage(), " The signature database " + t.path("qbx.dat") +
                                " holds 10003 signatures; only the first 10001 are used.");
    EXPECT_EQ(app.table.count, 10001);
    EXPECT_EQ(app.mainWindow.lstCurrentSig.items().size(), 10001u);
    // Nothing goes beyond them.
    EXPECT_FALSE(app.editor.create("More"));
    // The two surplus records are ignored but not cut off: the file keeps its full length.
    EXPECT_EQ(t.readFile("qbx.dat").size(), bytes.size());
}

TEST_F(SignaturesTest, FullReadOfAnEmptyFileListsNothing) {
    App& app = startWithBytes("");
    EXPECT_EQ(app.table.count, 0);
    EXPECT_TRUE(app.mainWindow.lstCurrentSig.items().empty());
    EXPECT_TRUE(app.mainWindow.lstBatch.items().empty());
    // The one entry is the blank at index 0, which is there even without records.
    EXPECT_EQ(app.table.titleTexts.size(), 1u);
    EXPECT_EQ(app.mainWindow.lblTotalSignatures.text(), "Total Signatures: 0");
    // An empty file counts as a valid database with no signatures, so the start must not complain
    // about it.
    EXPECT_EQ(lblMessage().find("database"), std::string::npos) << lblMessage();
    EXPECT_EQ(database(), "");
}

TEST_F(SignaturesTest, FullReadRoundsAnIncompleteLastRecordAndSaysSo) {
    const std::string three = DatabaseBytes(fiveRecords()).substr(0, 3 * kRecordSize);
    const struct {
        size_t length;
        std::vector<std::string> titles;
    } cases[] = {
        {kRecordSize + kRecordSize / 2, {"One", "Two"}},      // 1.5 records: to even 2
        {2 * kRecordSize + kRecordSize / 2, {"One", "Two"}},  // 2.5 records: to even 2
        {2 * kRecordSize + kRecordSize / 2 + 1, {"One", "Two", "Three"}},
    };
    for (const auto& c : cases) {
        TestApp fresh;
        fresh.writeConfig();
        // The cut leaves the beginning of the last record in the file, which is enough for its
        // title: at 1.5 records "Two" is still listed. At 2.5 the half of "Three" is dropped, and
        // one byte more brings it back.
        fresh.writeFile("qbx.dat", three.substr(0, c.length));
        App& app = fresh.start();
        EXPECT_EQ(app.mainWindow.lstCurrentSig.items(), c.titles) << c.length;
        EXPECT_EQ(app.mainWindow.lblMessage.text(),
                  " The signature database " + fresh.path("qbx.dat") +
                      " is not a whole number of signatures; its last one is incomplete.");
    }
}

TEST_F(SignaturesTest, FullReadKeepingTheEditorListRebuildsOnlyTheBatchList) {
    const std::vector<SigRecord> records = fiveRecords();
    App& app = start(firstRecords(3));
    app.mainWindow.lstCurrentSig.setListIndex(1);
    app.mainWindow.txtSignature.setText("being typed");
    // Changes the file behind the running application, so that a list that was rebuilt (five
    // titles) can be told from one that was kept (three).
    t.writeDatabase(records);

    ReadAllSignatures(app, EditorList::Keep);
    EXPECT_EQ(app.mainWindow.lstCurrentSig.items(),
              (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(app.mainWindow.lstCurrentSig.listIndex(), 1);
    EXPECT_EQ(app.mainWindow.txtSignature.text(), "being typed");
    EXPECT_EQ(app.mainWindow.lstBatch.items(), titlesOf(records));
    EXPECT_EQ(app.table.count, 5);

    // Any other number rebuilds the editor's list.
    ReadAllSignatures(app);
    EXPECT_EQ(app.mainWindow.lstCurrentSig.items(), titlesOf(records));
    // A rebuilt list has no selection, which -1 stands for.
    EXPECT_EQ(app.mainWindow.lstCurrentSig.listIndex(), -1);
}

// The editor refuses to take out the last signature (signature_editor_test.cpp); the
// button shows it, whatever read or pick came last.
TEST_F(SignaturesTest, DeleteIsOfferedOnlyForAPickedSignatureThatIsNotTheLast) {
    // One and two records are the smallest counts on either side of the rule.
    for (int count : {1, 2}) {
        SCOPED_TRACE(std::to_string(count) + " records");
        TestApp fresh;
        fresh.writeConfig();
        fresh.writeDatabase(firstRecords(count));
        App& app = fresh.start();
        const ui::Control& button = app.mainWindow.cmdDeleteSig;
        EXPECT_FALSE(button.enabled());  // nothing picked
        ASSERT_TRUE(LoadSignature(app, 1));
        EXPECT_EQ(button.enabled(), count > 1);
        EXPECT_EQ(button.toolTip(), count > 1 ? "" : signatures::kLastSignatureKept);
        // Reading again must not switch the button on or off by itself; the state still follows
        // from the pick and the count.
        ReadAllSignatures(app, EditorList::Keep);
        EXPECT_EQ(button.enabled(), count > 1);
        ReadAllSignatures(app);
        EXPECT_EQ(button.enabled(), count > 1);
    }
}

// --- Single records ---

TEST_F(SignaturesTest, EditorReadLoadsTextMarkAndCounters) {
    App& app = start(fiveRecords());
    edit(2);
    EXPECT_EQ(app.mainWindow.txtSignature.text(), "second\r\n");
    EXPECT_EQ(app.editor.loadedText(), "second\r\n");
    EXPECT_TRUE(app.mainWindow.chkPurge.ticked());
    EXPECT_EQ(app.editor.record().Title, "Two");
    EXPECT_EQ(app.mainWindow.lblPickedSignature.text(), "Current Signature: 2");
    EXPECT_FALSE(app.mainWindow.cmdSave.enabled());
    EXPECT_TRUE(app.mainWindow.cmdSetCurrent.enabled());
    EXPECT_FALSE(app.editor.changed());  // loading is not typing

    // Record 3 is unmarked and follows a marked one, so a tick left over from record 2 would show
    // here.
    edit(3);
    EXPECT_EQ(app.mainWindow.txtSignature.text(), "third\r\n");
    EXPECT_FALSE(app.mainWindow.chkPurge.ticked());
}

TEST_F(SignaturesTest, ASwitchReadShowsTheRecordWithoutTouchingTheEditor) {
    App& app = start(fiveRecords());
    edit(2);
    // The switch fills the current-signature controls only; the editor must go on holding record
    // 2, or a later save would write to the wrong record.
    ASSERT_TRUE(SwitchSignatureNow(app, 4));
    EXPECT_EQ(app.mainWindow.txtCurrentSignature.text(), "fourth\r\n");
    EXPECT_EQ(app.mainWindow.lblCurrentSig.text(), "Four");
    EXPECT_EQ(app.editor.record().Title, "Two");
    EXPECT_EQ(app.editor.record().MarkedForDeletion, formats::kMarked);
    EXPECT_EQ(app.mainWindow.txtSignature.text(), "second\r\n");
}

TEST_F(SignaturesTest, ARecordBeyondTheEndIsRefusedWithAMessageAndNothingChanges) {
    App& app = start(firstRecords(3));
    edit(1);
    // A text that no record contains, so any write to this box by a refused switch would be
    // noticed.
    app.mainWindow.txtCurrentSignature.setText("shown");
    for (const bool editor : {true, false}) {
        // A switch to 0 draws at random; only the editor has no record 0 to pick.
        for (int n : editor ? std::vector<int>{4, 0} : std::vector<int>{4}) {
            // Both branches of the conditional need a common type, hence ok() on the result of the
            // switch.
            EXPECT_FALSE(editor ? LoadSignature(app, n) : SwitchSignatureNow(app, n).ok());
            EXPECT_EQ(lblMessage(),
                      " There is no signature #" + NumberText(n) + " in the database.");
            EXPECT_EQ(app.mainWindow.txtSignature.text(), "first\r\n");
            EXPECT_EQ(app.editor.record().Title, "One");
            EXPECT_EQ(app.editor.picked(), 1);
            EXPECT_EQ(app.mainWindow.txtCurrentSignature.text(), "shown");
        }
    }
    EXPECT_EQ(database(), DatabaseBytes(firstRecords(3)));
}

// --- Saving ---

TEST_F(SignaturesTest, SavingStoresTheNormalisedTextAndReloadsTheRecord) {
    App& app = start(fiveRecords());
    edit(2);
    type("new text\r\n\r\n\r\n");
    // Without a detected change a save writes nothing, and the checks below would not be testing
    // the save.
    ASSERT_TRUE(app.editor.changed());
    SaveSignature(app);

    std::vector<SigRecord> expected = fiveRecords();
    // Index 1 is record 2. The three line ends are reduced to one, while title and mark stay as
    // they were.
    expected[1].Text = "new text\r\n";
    EXPECT_EQ(database(), DatabaseBytes(expected));
    EXPECT_EQ(lblMessage(), " Saved 'Two' successfully.");
    EXPECT_EQ(app.mainWindow.txtSignature.text(), "new text\r\n");
    EXPECT_EQ(app.editor.loadedText(), "new text\r\n");
    EXPECT_FALSE(app.editor.changed());
    EXPECT_FALSE(app.mainWindow.cmdSave.enabled());
    EXPECT_TRUE(app.mainWindow.enabled());
}

TEST_F(SignaturesTest, SavingWithoutAChangeWritesNothing) {
    // The first text has no line end, something normalising could alter, so a needless write could
    // show up in the bytes.
    const std::vector<SigRecord> records = {Record("Raw", "no line end"), Record("B", "b")};
    App& app = start(records);
    edit(1);
    SaveSignature(app);
    EXPECT_EQ(database(), DatabaseBytes(records));
}

TEST_F(SignaturesTest, SavingKeepsTheTitleAndMarkOfTheEditedRecordAcrossASwitch) {
    App& app = start(fiveRecords());
    edit(2);
    type("edited\r\n");
    // Reads another record, unmarked and titled "Three", between typing and saving. The save has
    // to use the editor's own record, not the one read last.
    ASSERT_TRUE(SwitchSignatureNow(app, 3));
    SaveSignature(app);

    std::vector<SigRecord> expected = fiveRecords();
    expected[1] = Record("Two", "edited\r\n", true);
    EXPECT_EQ(database(), DatabaseBytes(expected));
}

TEST_F(SignaturesTest, DeletingTakesOutOneRecordAndMovesTheLaterOnesDown) {
    // The first, a middle and the last record: for 1 all the others move down, for 5 none does.
    for (int n : {1, 3, 5}) {
        TestApp fresh;
        fresh.writeConfig();
        fresh.writeDatabase(fiveRecords());
        App& app = fresh.start();
        ASSERT_TRUE(LoadSignature(app, n));
        DeleteSignature(app);

        std::vector<SigRecord> expected = fiveRecords();
        // Record numbers start at 1, so deleting 3 erases index 2, and "Four" and "Five" each move
        // down one place.
        expected.erase(expected.begin() + (n - 1));
        EXPECT_EQ(fresh.readFile("qbx.dat"), DatabaseBytes(expected)) << "deleting " << n;
        EXPECT_EQ(app.mainWindow.lblMessage.text(),
                  " '" + fiveRecords()[static_cast<size_t>(n - 1)].Title + "' has been deleted.");
        EXPECT_EQ(app.table.count, 4);
        EXPECT_EQ(app.mainWindow.lstBatch.items(), titlesOf(expected));
        EXPECT_EQ(app.mainWindow.lblTotalSignatures.text(), "Total Signatures: 4");
    }
}

// While alive, the process may not make any file longer than `bytes`; a write past it
// fails instead of raising a signal. Works for root too, unlike file permissions.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is set, because its default action would end the
    // process at the first write that goes too far.
    explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Undone in reverse order: the signal gets its old handling back only once the limit is
        // lifted.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would put the old limit back when it is destroyed, while the original is still meant
    // to hold it down.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

TEST_F(SignaturesTest, ADeleteThatCannotReplaceTheFileLeavesItWhole) {
    start(fiveRecords());
    edit(3);
    {
        // Four records would remain after the delete, four times what the limit lets a file hold,
        // so the new content cannot be written. The inner scope lifts the limit before the checks
        // run.
        const FileSizeLimit limit(kRecordSize);
        DeleteSignature(t.app());
    }
    expectDeleteRefused();
}

TEST_F(SignaturesTest, ADeleteInAReadOnlyFolderLeavesTheFileWhole) {
    start(fiveRecords());
    // Root writes into any folder its permissions forbid; a read-only mount stops it too.
    const bool root = ::geteuid() == 0;
    const std::string folder = t.folder();
    // The first callable makes the folder read-only and the second deletes and checks. A mode set
    // by chmod belongs to the folder and outlasts the child, so it is reset right afterwards,
    // ahead of the skip, which leaves the test.
    const testing::ChildOutcome outcome = testing::RunInChild(
        [&] { return root ? testing::MountReadOnly(folder) : ::chmod(folder.c_str(), 0500) == 0; },
        [&] {
            remove(3);
            expectDeleteRefused();
        });
    ::chmod(folder.c_str(), 0700);
    if (outcome == testing::ChildOutcome::NotSetUp) {
        GTEST_SKIP() << "neither a read-only mount nor a read-only folder could be made here";
    }
    EXPECT_EQ(outcome, testing::ChildOutcome::Passed);
    // Looks at the file once more from the parent, apart from what the child saw.
    EXPECT_EQ(database(), DatabaseBytes(fiveRecords()));
}

// --- Databases that cannot be read or written ---

TEST_F(SignaturesTest, AnUnreachableDatabaseIsReportedAndNothingIsWritten) {
    t.writeFile("plain", "a file, not a folder");
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing", t.path("missing.dat")},
        {"under a file", t.path("plain") + "/qbx.dat"},
        {"a folder", t.folder()},
    };
    for (const auto& c : cases) {
        TestApp fresh;
        fresh.writeConfig({"SigDBaseFile=" + c.path});
        App& app = fresh.start();
        // A reference to the label's text, not a copy, so the checks after the pick below see the
        // new message.
        const std::string& message = app.mainWindow.lblMessage.text();
        const std::string cannotRead = " The signature database " + c.path + " could not be read: ";
        EXPECT_EQ(message.rfind(cannotRead, 0), 0u) << c.name << ": " << message;
        // The test for emptiness comes first because back() must not be called on an empty string.
        EXPECT_TRUE(!message.empty() && message.back() == '.') << c.name;
        EXPECT_EQ(app.table.count, 0) << c.name;
        EXPECT_EQ(app.mainWindow.lblTotalSignatures.text(), "Total Signatures: 0") << c.name;

        // Cleared so that the next check can pass only if the failed pick reports the error
        // itself, not on the message left from the start.
        app.mainWindow.lblMessage.setText("");
        EXPECT_FALSE(LoadSignature(app, 1)) << c.name;
        EXPECT_EQ(message.rfind(cannotRead, 0), 0u) << c.name << ": " << message;
        // Trying to read a missing database must not create it.
        EXPECT_FALSE(t.exists("missing.dat")) << c.name;
    }
    EXPECT_EQ(t.readFile("plain"), "a file, not a folder");
}

TEST_F(SignaturesTest, ASaveThatCannotWriteSaysSoAndCreatesNothing) {
    App& app = start(fiveRecords());
    edit(2);
    type("lost\r\n");
    // Removed only after the record is loaded and changed, so the save has something to write and
    // fails on the file alone.
    testing::RemoveAll(t.path("qbx.dat"));
    SaveSignature(app);

    EXPECT_FALSE(t.exists("qbx.dat"));
    EXPECT_EQ(lblMessage().rfind(" The signature could not be saved to " + t.path("qbx.dat"), 0),
              0u)
        << lblMessage();
    // The typed text stays in the box.
    EXPECT_EQ(app.mainWindow.txtSignature.text(), "lost\r\n");
}

// --- Adding ---

// The rules of adding are the signature layer's (records_test.cpp); the window says what
// they refuse.
TEST_F(SignaturesTest, CreateNewOnAFullDatabaseSaysSoAndListsNothingNew) {
    std::vector<SigRecord> records(formats::kMaxRecords, Record("Filler", "x\r\n"));
    App& app = start(records);
    const std::string before = database();
    // A title is supplied, so the refusal comes from the full table and not from a missing answer.
    t.fakes.inputBox.answers = {"One too many"};
    app.mainWindow.setCurrentTabNumber(ui::MainWindow::EditorTab);
    // Clicks the button instead of calling CreateNewSignature, so the path from the window's
    // control to its message is covered too.
    app.mainWindow.userClick(app.mainWindow.cmdCreateNewSig);
    EXPECT_EQ(lblMessage(), " The database is full: it holds 10001 signatures, the most it can.");
    EXPECT_EQ(app.mainWindow.lstCurrentSig.items().size(),
              static_cast<size_t>(formats::kMaxRecords));
    EXPECT_EQ(database(), before);
}

}  // namespace
}  // namespace qbx
