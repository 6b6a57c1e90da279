// Single records: the text as stored, reading, saving, adding and taking out.

#include "signatures/records.h"

#include <gtest/gtest.h>

#include "formats/database_file.h"
#include "support/temporary_folder.h"

namespace qbx {
namespace {

using testing::DatabaseBytes;
using testing::Record;

// The tests cover how a signature's text is made ready for its record, and how single records are
// read, saved, added and deleted in a database file. The text tests need no file. The others write
// a database into a temporary folder, make the calls, and mostly compare the whole file with the
// bytes expected, so that a change to a neighbouring record shows as well. Records are numbered
// from 1, and adding also updates a table of titles held in memory, which has to stay in step with
// the file.
TEST(TextForStorage, LeavesExactlyOneLineBreakAtTheEnd) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"line", "line\r\n"},
        {"line\r\n", "line\r\n"},
        {"line\r\n\r\n\r\n", "line\r\n"},
        {"a\r\n\r\nb", "a\r\n\r\nb\r\n"},  // blank lines inside stay
        {"\r\n", "[Empty]\r\n"},
        {"\r\n\r\n", "\r\n"},
        {"\r\n\r\n\r\n", "\r\n"},
        {"", ""},
        // Only whole CR LF pairs count as line breaks; anything else at the end stays.
        {"line\r", "line\r\r\n"},
        {"line\n", "line\n\r\n"},
        {"line\n\r", "line\n\r\r\n"},
        {"line  ", "line  \r\n"},
        {"line\t", "line\t\r\n"},
        {"line\r\n ", "line\r\n \r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(signatures::TextForStorage(c.typed), c.stored) << c.typed;
    }
}

TEST(TextAsStored, KeepsEveryCharacter) {
    // The text mixes characters of two, three and four bytes in UTF-8. All come back whole, and
    // only the second of the two line breaks at the end is dropped.
    EXPECT_EQ(signatures::TextAsStored("caf\u00e9 \u6f22\U0001F600\r\n\r\n"),
              "caf\u00e9 \u6f22\U0001F600\r\n");
    EXPECT_EQ(signatures::TextAsStored("\r\n"), "[Empty]\r\n");
    // The record's field ends the text.
    EXPECT_EQ(signatures::TextAsStored(std::string(6000, 'x')).size(), 5000u);
}

TEST(CutTextNote, SaysHowManyCharactersTheCutTextKeeps) {
    formats::SigRecord record;
    record.Text = std::string(5000, 'x');
    // 5000 bytes fill the field exactly, so nothing is cut and the note is empty.
    EXPECT_EQ(signatures::CutTextNote(record), "");
    // Cyrillic is two bytes a character: 2500 fit, and the title does not count.
    record.Text.clear();
    // 2600 characters of two bytes make 5200 bytes, 200 more than the field holds. 5000 / 2 gives
    // the 2500 in the note, which counts characters and not bytes.
    for (int i = 0; i < 2600; ++i) {
        record.Text += "\u0436";
    }
    EXPECT_EQ(signatures::CutTextNote(record),
              " The text was too long for the database and was cut to its first 2500 "
              "characters.");
}

// GoogleTest builds a new fixture for each test, so each starts with a folder of its own and no
// database until it writes one.
class RecordsTest : public ::testing::Test {
protected:
    std::string path() const { return folder.path("qbx.dat"); }
    std::string database() const { return folder.readFile("qbx.dat"); }
    // A regular file where the database's folder should be: no process, root included,
    // writes past it.
    std::string unreachable() const {
        // The call has a side effect: it writes the plain file before it returns a path that leads
        // through it. The path cannot be opened because one of its parts is not a folder.
        folder.writeFile("plain", "a file, not a folder");
        return folder.path("plain") + "/qbx.dat";
    }
    testing::TemporaryFolder folder;
};

TEST_F(RecordsTest, EachRecordIsReadSavedAndTakenOutInItsPlace) {
    const std::vector<formats::SigRecord> three = {Record("One", "1\r\n"), Record("Two", "2\r\n"),
                                                   Record("Three", "3\r\n")};
    folder.writeFile("qbx.dat", DatabaseBytes(three));
    formats::SigRecord record;
    ASSERT_TRUE(signatures::ReadRecord(path(), 2, record));
    EXPECT_EQ(record.Title, "Two");
    // The number is one past the last of three records. The failure names the record, not the
    // file, since the file itself could be read.
    EXPECT_EQ(signatures::ReadRecord(path(), 4, record).failure(),
              "There is no signature # 4 in the database.");

    // The new text is longer than the old, yet records 1 and 3 must keep their bytes and places.
    ASSERT_TRUE(signatures::SaveRecord(path(), 2, Record("Zwei", "zwei\r\n", true)));
    EXPECT_EQ(database(), DatabaseBytes({three[0], Record("Zwei", "zwei\r\n", true), three[2]}));

    // Deleting closes the gap: Zwei becomes record 1 and Three becomes record 2. Number 3 was
    // valid before this call and no longer is, so the next deletion fails and leaves the file as
    // it was.
    ASSERT_TRUE(signatures::DeleteRecord(path(), 1));
    EXPECT_EQ(database(), DatabaseBytes({Record("Zwei", "zwei\r\n", true), three[2]}));
    EXPECT_FALSE(signatures::DeleteRecord(path(), 3));
    EXPECT_EQ(database(), DatabaseBytes({Record("Zwei", "zwei\r\n", true), three[2]}));
}

TEST_F(RecordsTest, AFailureNamesTheDatabaseAndChangesNothing) {
    // This has to come before the table, whose rows make their calls while it is being
    // initialised.
    const std::string nowhere = unreachable();
    const struct {
        const char* what;
        signatures::Outcome outcome;
        // Only the start of the message is given, since the reason that follows the colon comes
        // from the system.
        std::string start;
    } cases[] = {
        {"saving", signatures::SaveRecord(nowhere, 1, Record("A", "a\r\n")),
         "The signature could not be saved to " + nowhere + ": "},
        {"taking out", signatures::DeleteRecord(nowhere, 1),
         "The signature could not be deleted from " + nowhere + ": "},
        {"reading",
         [&] {
             formats::SigRecord record;
             return signatures::ReadRecord(nowhere, 1, record);
         }(),
         "The signature database " + nowhere + " could not be read: "},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.outcome) << c.what;
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means that the message begins with the expected text.
        EXPECT_EQ(c.outcome.failure().rfind(c.start, 0), 0u)
            << c.what << ": " << c.outcome.failure();
    }
    EXPECT_EQ(folder.readFile("plain"), "a file, not a folder");
}

TEST_F(RecordsTest, AddingGoesAfterTheLastRecordOfTheTableAndStopsAtItsLimit) {
    // One less than the limit leaves room for exactly one more record: the first addition must
    // succeed and the second must be refused.
    std::vector<formats::SigRecord> records(formats::kMaxRecords - 1, Record("Filler", "x\r\n"));
    folder.writeFile("qbx.dat", DatabaseBytes(records));
    // AppendRecord gets this table along with the path and brings both up to date, so the count
    // and the last title are checked without reading the file again.
    signatures::SignatureTable table = signatures::ReadSignatureTable(path()).table;

    const formats::SigRecord last = Record("Last", "fits\r\n");
    ASSERT_TRUE(signatures::AppendRecord(path(), table, last));
    EXPECT_EQ(table.count, formats::kMaxRecords);
    EXPECT_EQ(table.titleOf(formats::kMaxRecords), "Last");
    records.push_back(last);
    EXPECT_EQ(database(), DatabaseBytes(records));

    // The refusal must come before anything changes: the count stays at the limit and the file
    // keeps its bytes.
    const signatures::Outcome full =
        signatures::AppendRecord(path(), table, Record("One too many", "x\r\n"));
    EXPECT_EQ(full.failure(), "The database is full: it holds 10001 signatures, the most it can.");
    EXPECT_EQ(table.count, formats::kMaxRecords);
    EXPECT_EQ(database(), DatabaseBytes(records));
}

TEST_F(RecordsTest, AddingThatCannotWriteCountsNothingAndCreatesNothing) {
    // The two paths fail differently. The first lies in a folder that exists, so the file could be
    // created there, but adding must not start a new database; the second cannot be reached at
    // all.
    for (const std::string& database : {folder.path("missing.dat"), unreachable()}) {
        signatures::SignatureTable table;
        // The table holds a title that is in no file. If the new record were counted before the
        // write succeeded, the count would be 2 and the title list would have a second entry.
        table.append("Before");
        const signatures::Outcome added =
            signatures::AppendRecord(database, table, Record("New", "text\r\n"));
        EXPECT_EQ(
            added.failure().rfind("The signature could not be added to " + database + ": ", 0), 0u)
            << added.failure();
        EXPECT_EQ(table.count, 1);
        EXPECT_EQ(table.titles(), std::vector<std::string>{"Before"});
    }
    EXPECT_FALSE(folder.exists("missing.dat"));
}

TEST_F(RecordsTest, TheFullReadWarnsOfRecordsBeyondTheTableAndOfAnIncompleteLastOne) {
    // A database here is nothing but encoded records end to end, so joining copies and cutting one
    // short gives each kind of file.
    const std::string one = formats::encodeRecord(Record("R", "r\r\n"));
    const struct {
        const char* what;
        std::string bytes;
        std::string warning;
        int count;
    } cases[] = {
        {"whole records", one + one, "", 2},
        {"a last record cut short", one + one.substr(0, 100),
         "The signature database " + path() +
             " is not a whole number of signatures; its last one is incomplete.",
         1},
        {"more records than the table holds",
         [&] {
             std::string bytes;
             // Two records beyond the limit give a file of 10003, of which the table takes 10001.
             for (int n = 0; n < formats::kMaxRecords + 2; ++n) {
                 bytes += one;
             }
             return bytes;
         }(),
         "The signature database " + path() +
             " holds 10003 signatures; only the first 10001 are used.",
         formats::kMaxRecords},
    };
    for (const auto& c : cases) {
        folder.writeFile("qbx.dat", c.bytes);
        const signatures::TableRead read = signatures::ReadSignatureTable(path());
        // A warning is not a failure: the read succeeds with the whole records that fit, and the
        // message tells what was left out. The first case has an empty message.
        EXPECT_TRUE(read.read) << c.what;
        EXPECT_EQ(read.message, c.warning) << c.what;
        EXPECT_EQ(read.table.count, c.count) << c.what;
    }
    const signatures::TableRead missing = signatures::ReadSignatureTable(folder.path("none.dat"));
    // Only here is the read itself false, which tells a database that could not be opened from one
    // read with a warning.
    EXPECT_FALSE(missing.read);
    EXPECT_EQ(missing.message, "The signature database " + folder.path("none.dat") +
                                   " could not be read: No such file or directory.");
}

}  // namespace
}  // namespace qbx
