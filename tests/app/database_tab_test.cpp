// The Database tab as the user meets it: counters, purge, batch marking, the editor's
// "Mark for deletion" box, the import and the test database, asserted on the controls and
// on the bytes of the database.

#include "app/database_tab.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/signatures.h"
#include "support/child_process.h"
#include "support/quiet_observer.h"
#include "support/test_app.h"

namespace qbx {
namespace {

using formats::SigRecord;
using testing::DatabaseBytes;
using testing::Record;
using testing::TestApp;
using ui::MainWindow;

// Drives the application object against a database file in the test's own folder and checks what
// simulated clicks leave in the window and in that file. A test hands its records to the fixture's
// start, which sets up the program and brings the Database tab forward; clicks and selections
// follow, while fakes answer the message boxes and file dialogs. Expected files are built whole
// from records, so a stray change anywhere in the file fails the comparison. These three records,
// the second one marked, are the starting table of several tests: 3 entries, 1 marked, 3 × 5,104 =
// 15,312 bytes.
std::vector<SigRecord> threeRecords() {
    return {Record("One", "first\r\n"), Record("Two", "second\r\n", true),
            Record("Three", "third\r\n")};
}

// googletest builds a new fixture object for each TEST_F, so the table, the file and the queued
// answers of one test do not carry over into the next.
class DatabaseTabTest : public ::testing::Test {
protected:
    // Comes first in a test, since the window and the file that the other helpers read are set up
    // here. The tab is chosen after the start, so the counters are looked at with the Database tab
    // in front.
    App& start(const std::vector<SigRecord>& records) {
        t.start(records);
        f().setCurrentTabNumber(MainWindow::DatabaseTab);
        return t.app();
    }
    MainWindow& f() { return t.app().mainWindow; }
    // Reads the file again at each call, so a copy kept before an action can be compared with the
    // bytes after it.
    std::string database() const { return t.readFile("qbx.dat"); }
    // The counters as the tab shows them: entries, marked, size.
    std::vector<std::string> counters() {
        // The texts are compared as shown: the size carries its thousands separator, and an empty
        // table gives an empty size text, not a zero.
        return {f().lblDBEntries.text(), f().lblDBPurge.text(), f().lblDBSize.text()};
    }
    // Queues the answer for a coming file dialog, the full path first and the bare name second.
    // With nothing queued the dialog counts as cancelled, which the import test relies on for its
    // first click.
    void chooseImportFile(const std::string& name) {
        t.fakes.fileDialogs.answers.push_back({t.path(name), name});
    }

    TestApp t;
};

TEST_F(DatabaseTabTest, TheCountersShowTheTableAndRefreshReadsTheFileAgain) {
    start(threeRecords());
    EXPECT_EQ(counters(), (std::vector<std::string>{"3", "1", "15,312"}));
    EXPECT_FALSE(f().lblDBSize.visible());

    // Another program changed the file: only Refresh reads it.
    t.writeDatabase({Record("Only", "only\r\n")});
    // Leaving the tab and coming back shows the table in memory again: still 15,312, although the
    // file now holds one record of 5,104 bytes.
    f().setCurrentTabNumber(MainWindow::MainTab);
    f().setCurrentTabNumber(MainWindow::DatabaseTab);
    EXPECT_EQ(counters(), (std::vector<std::string>{"3", "1", "15,312"}));
    f().userClick(f().cmdDBRefresh);
    EXPECT_EQ(counters(), (std::vector<std::string>{"1", "0", "5,104"}));
    // The batch list and the editor's list show the same table, so a refresh has to renew both.
    EXPECT_EQ(f().lstBatch.items(), std::vector<std::string>{"Only"});
    EXPECT_EQ(f().lstCurrentSig.items(), std::vector<std::string>{"Only"});
    // The refresh has to leave no sign of being busy: the pointer is back to its default and the
    // splash window is hidden.
    EXPECT_EQ(f().mousePointer(), ui::MousePointer::Default);
    EXPECT_FALSE(t.app().splash.visible());

    t.writeDatabase({});
    f().userClick(f().cmdDBRefresh);
    EXPECT_EQ(counters(), (std::vector<std::string>{"0", "0", ""}));
}

// The marked record is the middle one, so "Three" moves from number 3 to number 2 and the size
// falls from 15,312 to 10,208. A signature number from before a purge may name another record
// afterwards, which is why the editor is expected on number 1 with its text, and not just with a
// lower total.
TEST_F(DatabaseTabTest, PurgeRemovesTheMarkedRecordsAndShowsTheFirstInTheEditor) {
    App& app = start(threeRecords());
    f().userClick(f().cmdDBPurge);

    EXPECT_EQ(database(),
              DatabaseBytes({Record("One", "first\r\n"), Record("Three", "third\r\n")}));
    EXPECT_EQ(counters(), (std::vector<std::string>{"2", "0", "10,208"}));
    EXPECT_EQ(app.editor.picked(), 1);
    EXPECT_EQ(f().txtSignature.text(), "first\r\n");
    EXPECT_EQ(f().lblPickedSignature.text(), "Current Signature: 1");
    EXPECT_EQ(f().lblTotalSignatures.text(), "Total Signatures: 2");
}

// Signature numbers start at 1, so 0 stands for none picked. With every record gone there is no
// first one to show, and the editor has to fall back to that state.
TEST_F(DatabaseTabTest, PurgingEveryRecordLeavesAnEmptyFileAndNoSignatureInTheEditor) {
    App& app = start({Record("A", "a\r\n", true), Record("B", "b\r\n", true)});
    f().userClick(f().cmdDBPurge);
    EXPECT_EQ(database(), "");
    EXPECT_EQ(counters(), (std::vector<std::string>{"0", "0", ""}));
    EXPECT_EQ(app.editor.picked(), 0);
    EXPECT_EQ(f().lblPickedSignature.text(), "No signature currently selected.");
}

TEST_F(DatabaseTabTest, APurgeThatCannotWriteLeavesTheDatabaseAndSaysWhy) {
    start(threeRecords());
    const std::string before = database();
    // A read-only folder stops root as well.
    const testing::ChildOutcome outcome = testing::RunInChild(
        [&] { return testing::MountReadOnly(t.folder()); },
        [&] {
            // These checks run in the child process, under the read-only mount. A failure here
            // reaches the test through the outcome, which is why that is compared with Passed at
            // the end.
            f().userClick(f().cmdDBPurge);
            EXPECT_EQ(database(), before);
            EXPECT_EQ(f().lblMessage.text(),
                      " The marked signatures could not be purged from " + t.path("qbx.dat") +
                          ": Read-only file system; the database is as it was.");
            // One record still counts as marked, so the table in memory was not purged ahead of
            // the write that failed.
            EXPECT_EQ(counters(), (std::vector<std::string>{"3", "1", "15,312"}));
        });
    // A system that refuses the mount says nothing about the purge, so the test is skipped and not
    // failed. GTEST_SKIP returns from the function it stands in, so it belongs here in the test
    // body and not in one of the lambdas.
    if (outcome == testing::ChildOutcome::NotSetUp) {
        GTEST_SKIP() << "no private read-only mount can be made here";
    }
    EXPECT_EQ(outcome, testing::ChildOutcome::Passed);
}

// List positions count from 0, so {0, 1, 3} selects A, B and D. B is marked beforehand and
// selected as well: executing sets the mark and does not flip it, so B stays marked, and C and E
// keep their bytes.
TEST_F(DatabaseTabTest, TheBatchListCountsItsSelectionAndExecuteMarksExactlyIt) {
    start({Record("A", "a\r\n"), Record("B", "b\r\n", true), Record("C", "c\r\n"),
           Record("D", "d\r\n"), Record("E", "e\r\n")});
    EXPECT_FALSE(f().cmdExecute.enabled());
    f().userSelectItems(f().lstBatch, {0, 1, 3});
    EXPECT_EQ(f().lblSelected.text(), "There are 3 items selected.");
    EXPECT_TRUE(f().cmdExecute.enabled());
    // An empty selection has to clear the text, not report 0 items, and take the button away
    // again.
    f().userSelectItems(f().lstBatch, {});
    EXPECT_EQ(f().lblSelected.text(), "");
    EXPECT_FALSE(f().cmdExecute.enabled());

    f().userSelectItems(f().lstBatch, {0, 1, 3});
    f().userClick(f().cmdExecute);

    EXPECT_EQ(database(), DatabaseBytes({Record("A", "a\r\n", true), Record("B", "b\r\n", true),
                                         Record("C", "c\r\n"), Record("D", "d\r\n", true),
                                         Record("E", "e\r\n")}));
    // Marking changes no record's length: the size stays at 5 × 5,104 = 25,520, while the marked
    // count goes from 1 to 3.
    EXPECT_EQ(counters(), (std::vector<std::string>{"5", "3", "25,520"}));
    // The list was read again: nothing is selected, nothing to execute.
    EXPECT_EQ(f().lstBatch.selectedCount(), 0);
    EXPECT_EQ(f().lblSelected.text(), "");
    EXPECT_FALSE(f().cmdExecute.enabled());
}

// A click on the box changes the editor's state, not the file; the mark is written with the save
// that leaving the Editor tab brings about. The file is therefore compared twice, once while the
// change is pending and once after the switch of tabs.
TEST_F(DatabaseTabTest, TheEditorsBoxMarksTheRecordWithTheNextSave) {
    App& app = start(threeRecords());
    f().setCurrentTabNumber(MainWindow::EditorTab);
    f().userClick(f().chkPurge);  // no signature picked: nothing happens
    EXPECT_FALSE(app.editor.changed());

    // List position 0 is signature number 1, the unmarked "One".
    f().userSelectItem(f().lstCurrentSig, 0);
    f().userClick(f().chkPurge);
    EXPECT_EQ(f().lblMessage.text(), " Signature will be deleted on next database purge.");
    EXPECT_TRUE(app.editor.changed());
    EXPECT_EQ(database(), DatabaseBytes(threeRecords()));

    // With this click and the next the box has been clicked three times for this record: marked,
    // cancelled, marked again. The last state is the one that gets saved.
    f().userClick(f().chkPurge);
    EXPECT_EQ(f().lblMessage.text(), " Purging of signature has been cancelled.");
    f().userClick(f().chkPurge);
    f().setCurrentTabNumber(MainWindow::DatabaseTab);  // saves, then counts
    EXPECT_EQ(database(),
              DatabaseBytes({Record("One", "first\r\n", true), Record("Two", "second\r\n", true),
                             Record("Three", "third\r\n")}));
    // "Two" was marked from the start, so "One" brings the count to 2.
    EXPECT_EQ(counters()[1], "2");

    // Picking a marked record ticks the box without taking it for the user's change.
    f().setCurrentTabNumber(MainWindow::EditorTab);
    f().userSelectItem(f().lstCurrentSig, 1);
    EXPECT_TRUE(f().chkPurge.ticked());
    EXPECT_FALSE(app.editor.changed());
}

// The order under test is: save the pending edit, ask, keep the old file under a backup name,
// write the new one, read it back. A No has to end it before any backup is made.
TEST_F(DatabaseTabTest, TheTestDatabaseIsWrittenOnlyAfterYesWithABackupAndReadAgain) {
    App& app = start(threeRecords());
    const std::string old = database();
    const std::string question =
        "Replace the signature database with a test database of three signatures?\n\n"
        "The database " +
        t.path("qbx.dat") + " holds 3 signatures; it will be kept as " + t.path("qbx.dat.bak") +
        ".";

    // No answer is queued, so the fake message box answers No.
    f().userMenu(f().mnuNewDB);  // No
    ASSERT_EQ(t.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(t.fakes.messages.shown[0].text, question);
    EXPECT_EQ(database(), old);
    EXPECT_FALSE(t.exists("qbx.dat.bak"));

    // A pending edit is saved before the question.
    f().setCurrentTabNumber(MainWindow::EditorTab);
    // Position 2 is "Three". Its new text has no line end, and the save adds one: "edited" is
    // stored as "edited\r\n".
    f().userSelectItem(f().lstCurrentSig, 2);
    f().userSetText(f().txtSignature, "edited");
    t.fakes.messages.answers = {true};
    f().userMenu(f().mnuNewDB);

    // The edit is in the backup, so the save came before the file was set aside; otherwise "third"
    // would stand here.
    EXPECT_EQ(t.readFile("qbx.dat.bak"),
              DatabaseBytes({Record("One", "first\r\n"), Record("Two", "second\r\n", true),
                             Record("Three", "edited\r\n")}));
    EXPECT_EQ(database(),
              DatabaseBytes({Record("Test Sig  1", "This is test signature number  1\r\n"),
                             Record("Test Sig  2", "This is test signature number  2\r\n"),
                             Record("Test Sig  3", "This is test signature number  3\r\n")}));
    // Table, list and editor all have to follow the new file. The pick goes back to 0, because
    // number 3 now belongs to a different signature.
    EXPECT_EQ(app.table.count, 3);
    EXPECT_EQ(f().lstCurrentSig.items(),
              (std::vector<std::string>{"Test Sig  1", "Test Sig  2", "Test Sig  3"}));
    EXPECT_EQ(app.editor.picked(), 0);
    EXPECT_EQ(f().lblMessage.text(),
              " A test database of three signatures replaced the old one, which is kept as " +
                  t.path("qbx.dat.bak") + ".");

    // The next one keeps the first backup.
    t.fakes.messages.answers = {true};
    f().userMenu(f().mnuNewDB);
    // The name qbx.dat.bak is taken, so a digit is added instead of overwriting it. The database
    // was already the test database before this run, so the second backup and the newly written
    // file hold the same bytes and can be compared with each other.
    EXPECT_TRUE(t.exists("qbx.dat.bak1"));
    EXPECT_EQ(t.readFile("qbx.dat.bak1"), database());
}

TEST_F(DatabaseTabTest, TheTestDatabasesQuestionAndStatusNameTheBackupOnlyWhenThereIsOne) {
    start(threeRecords());
    // This part is the same with and without a file to keep; only the words after the semicolon
    // differ.
    const std::string question =
        "Replace the signature database with a test database of three signatures?\n\nThe "
        "database " +
        t.path("qbx.dat") + " holds 3 signatures; ";
    f().userMenu(f().mnuNewDB);  // No
    ASSERT_EQ(t.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(t.fakes.messages.shown[0].text,
              question + "it will be kept as " + t.path("qbx.dat.bak") + ".");
    EXPECT_EQ(database(), DatabaseBytes(threeRecords()));

    // The file went away behind the program's back: nothing to keep, and nothing said to be.
    ASSERT_EQ(std::remove(t.path("qbx.dat").c_str()), 0);
    t.fakes.messages.answers = {true};
    f().userMenu(f().mnuNewDB);
    ASSERT_EQ(t.fakes.messages.shown.size(), 2u);
    // The count of 3 comes from the table in memory, as the file is gone by now; the words about
    // the backup go by the file itself.
    EXPECT_EQ(t.fakes.messages.shown[1].text, question + "there is no database file to keep.");
    EXPECT_EQ(f().lblMessage.text(), " A test database of three signatures was written to " +
                                         t.path("qbx.dat") +
                                         "; there was no database file to keep.");
    EXPECT_FALSE(t.exists("qbx.dat.bak"));
    EXPECT_EQ(t.app().table.count, 3);
}

TEST_F(DatabaseTabTest, ImportAsksForTheFileAndAppendsItsSignatures) {
    App& app = start(threeRecords());
    // The entries differ in the line after the header: blank, a lone "-", or the closing dot at
    // once. Neither the blank line nor the "-" becomes part of the signature, and a lone dot ends
    // it, which gives "line one\r\nline two\r\n", "home\r\n" and an empty text.
    t.writeFile("sig.dat",
                "X-Signature: Work\r\n\r\nline one\r\nline two\r\n.\r\n\r\n"
                "X-Signature: Home\r\n-\r\nhome\r\n.\r\nX-Signature: Bare\r\n.\r\n");

    // What the user sees happen, in order: the status line each time it is repainted, the
    // main window taking input or not, taking the focus, and the host window closing.
    struct Steps : testing::QuietObserver {
        explicit Steps(MainWindow& watched) : form(watched) {}
        void controlChanged(ui::Control& control, ui::Property property) override {
            // A new text and a repaint are recorded apart, because the message about reading has
            // to be painted before the import starts its work. The pointer is noted at the repaint
            // to show that the hourglass was already set.
            if (&control == &form.lblMessage && property == ui::Property::Text) {
                seen.push_back("status: " + control.text());
            } else if (&control == &form.lblMessage && property == ui::Property::Repaint) {
                seen.push_back(form.mousePointer() == ui::MousePointer::Hourglass
                                   ? "repainted under the hourglass"
                                   : "repainted");
            }
        }
        void windowChanged(ui::WindowProperty property) override {
            if (property == ui::WindowProperty::Activation) {
                seen.push_back("focus");
            } else if (property == ui::WindowProperty::Enabled) {
                seen.push_back(form.enabled() ? "enabled" : "disabled");
            }
        }
        MainWindow& form;
        std::vector<std::string> seen;
    } steps(f());
    // Set before the observer is attached, so this text does not turn up among the recorded steps.
    f().lblMessage.setText("something earlier");
    f().setObserver(&steps);
    // The program's own handler is kept and called from the replacement, so closing is recorded
    // and still does its work.
    const auto hostClosing = app.importChooser.onClose;
    app.importChooser.onClose = [&] {
        steps.seen.push_back("host closed");
        hostClosing();
    };
    // Called while the fake dialog is open, the moment at which the main window must not take
    // input.
    t.fakes.fileDialogs.whileOpen = [&] {
        steps.seen.push_back(std::string("dialog, main window ") +
                             (f().enabled() ? "enabled" : "disabled"));
    };
    EXPECT_EQ(app.importChooser.caption(), "Import Agent Signature Database...");

    f().userClick(f().cmdImport);  // cancelled
    // The main window takes input again before the host window closes, here and in the full run
    // below. A cancelled import stops at that point, with the status line cleared and no file
    // named.
    EXPECT_EQ(steps.seen,
              (std::vector<std::string>{"status: ", "disabled", "dialog, main window disabled",
                                        "enabled", "host closed"}));
    EXPECT_EQ(f().lblMessage.text(), "");
    EXPECT_FALSE(app.importChooser.visible());
    ASSERT_EQ(t.fakes.fileDialogs.openRequests.size(), 1u);
    const platform::FileDialogRequest& request = t.fakes.fileDialogs.openRequests[0];
    EXPECT_EQ(request.title, "Import Agent Signature Database...");
    EXPECT_EQ(request.filter, "Agent Database Files | sig.dat | All Files | *");
    EXPECT_EQ(request.initialFolder, t.folder());
    EXPECT_TRUE(request.hideReadOnly);
    EXPECT_TRUE(request.mustExist);
    EXPECT_EQ(database(), DatabaseBytes(threeRecords()));
    EXPECT_TRUE(f().enabled());

    chooseImportFile("sig.dat");
    f().lblMessage.setText("something earlier");
    // The observer is still attached and has recorded the text set just above, so the list is
    // emptied after it, not before.
    steps.seen.clear();
    f().userClick(f().cmdImport);
    // The observer is local to this test while the window belongs to the fixture and outlives it,
    // so it has to be detached before the test ends.
    f().setObserver(nullptr);
    EXPECT_EQ(steps.seen,
              (std::vector<std::string>{
                  "status: ", "disabled", "dialog, main window disabled", "enabled", "host closed",
                  "status: Import Agent file " + t.path("sig.dat"), "repainted", "focus",
                  "status: Reading file, importing signatures...", "repainted under the hourglass",
                  "status:  Complete! There were  3 signatures imported."}));

    // New records go behind the old ones in the order of the import file, unmarked: 6 × 5,104 =
    // 30,624 bytes, with 1 still marked.
    std::vector<SigRecord> expected = threeRecords();
    for (const SigRecord& added : {Record("Work", "line one\r\nline two\r\n"),
                                   Record("Home", "home\r\n"), Record("Bare", "")}) {
        expected.push_back(added);
    }
    EXPECT_EQ(database(), DatabaseBytes(expected));
    EXPECT_EQ(f().lblMessage.text(), " Complete! There were  3 signatures imported.");
    EXPECT_EQ(counters(), (std::vector<std::string>{"6", "1", "30,624"}));
    EXPECT_EQ(f().lstBatch.items().back(), "Bare");
    EXPECT_EQ(f().mousePointer(), ui::MousePointer::Default);

    // Importing the same file again appends its signatures again.
    chooseImportFile("sig.dat");
    f().userClick(f().cmdImport);
    // Titles are not checked for duplicates: 6 + 3 = 9.
    EXPECT_EQ(app.table.count, 9);
}

// The fake dialog returns a name with no file behind it, so the failure comes up in the reading
// and not in the choosing.
TEST_F(DatabaseTabTest, AnImportFileThatCannotBeReadIsNamedAndNothingIsAppended) {
    start(threeRecords());
    chooseImportFile("missing.dat");
    f().userClick(f().cmdImport);
    EXPECT_EQ(f().lblMessage.text(), " The file " + t.path("missing.dat") +
                                         " could not be read: No such file or directory; "
                                         "nothing was imported.");
    EXPECT_EQ(database(), DatabaseBytes(threeRecords()));
    EXPECT_EQ(counters()[0], "3");
}

}  // namespace
}  // namespace qbx
