// Work on the whole database: purge, marking, import and the test database, asserted on
// the bytes of the files.

#include "signatures/maintenance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "formats/database_file.h"
#include "signatures/records.h"
#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace qbx::signatures {
namespace {

using formats::kRecordSize;
using formats::SigRecord;
using testing::DatabaseBytes;
using testing::Record;

// A record whose mark is some other value than -1 or 0, as only a foreign file holds.
SigRecord WithMark(const std::string& title, std::int16_t mark) {
    // The title doubles as the text, so records with different titles differ in both fields and a
    // mix-up between them shows in the byte comparison.
    SigRecord record = Record(title, title + "\r\n");
    record.MarkedForDeletion = mark;
    return record;
}

// A database of count records titled by their numbers, each marked when marked(n) says so.
std::string NumberedDatabase(int count, bool (*marked)(int)) {
    std::string bytes;
    // The callers ask for about as many records as the table can hold, so the space is taken once
    // instead of growing the string again and again.
    bytes.reserve(static_cast<size_t>(count) * kRecordSize);
    // Numbers start at 1, as they do for MarkRecords, so a title equals the record's number in the
    // database.
    for (int n = 1; n <= count; ++n) {
        bytes += formats::encodeRecord(Record(std::to_string(n), "", marked(n)));
    }
    return bytes;
}

// What a writer leaves in the database's folder: the database, and the writers' lock file,
// which stays; a scratch file or a journal would show up beside them.
const std::vector<std::string> kDatabaseAndItsLock = {".qbx.dat.quillbox-lock", "qbx.dat"};

// GoogleTest builds a new fixture object for every test, so each test works with its own
// TemporaryFolder and can assert on the full list of files in it.
class MaintenanceTest : public ::testing::Test {
protected:
    std::string path(const std::string& name = "qbx.dat") const { return files.path(name); }
    std::string bytes(const std::string& name = "qbx.dat") const { return files.readFile(name); }
    // The content comes first so that the name can be left out for the database itself. Import
    // files and old backups pass their name as the second argument.
    void write(const std::string& content, const std::string& name = "qbx.dat") const {
        files.writeFile(name, content);
    }

    testing::TemporaryFolder files;
};

// Only a mark of exactly -1 removes a record. The last row holds marks of 1 and -2 around a record
// marked -1, and both must survive with their marks unchanged.
TEST_F(MaintenanceTest, PurgeKeepsExactlyTheRecordsNotMarkedMinusOne) {
    const SigRecord a = Record("A", "a\r\n"), b = Record("B", "b\r\n", true),
                    cc = Record("C", "c\r\n");
    const struct {
        const char* what;
        std::vector<SigRecord> before;
        std::vector<SigRecord> after;
    } cases[] = {
        {"one of three marked", {a, b, cc}, {a, cc}},
        {"none marked", {a, cc}, {a, cc}},
        {"every record marked", {b, b}, {}},
        {"an empty database", {}, {}},
        {"other marks are kept",
         {WithMark("one", 1), b, WithMark("odd", -2)},
         {WithMark("one", 1), WithMark("odd", -2)}},
    };
    // The rows share one folder, so from the second row on the purge meets the lock file left by
    // the row before. The folder listing must come out the same either way.
    for (const auto& c : cases) {
        write(DatabaseBytes(c.before));
        const Expected<PurgedRecords> purged = PurgeMarkedRecords(path());
        EXPECT_TRUE(purged) << c.what << ": " << purged.failure();
        EXPECT_EQ(bytes(), DatabaseBytes(c.after)) << c.what;
        EXPECT_EQ(purged->kept, static_cast<int>(c.after.size())) << c.what;
        // The subtraction is done on unsigned sizes. It cannot wrap, because in each row the list
        // after the purge is no longer than the one before.
        EXPECT_EQ(purged->removed, static_cast<int>(c.before.size() - c.after.size())) << c.what;
        EXPECT_EQ(testing::FolderEntries(files.folder()), kDatabaseAndItsLock) << c.what;
    }
}

TEST_F(MaintenanceTest, PurgeLooksAtRecordsBeyondTheTableAndKeepsAnIncompleteLastRecord) {
    // Used both to mark the records and to work out what should remain, so the two cannot drift
    // apart. It captures nothing, which lets it convert to the function pointer NumberedDatabase
    // takes.
    const auto everyThird = [](int n) { return n % 3 == 0; };
    // Two records more than the table holds. With a limit of 10001 there are 10003 records: number
    // 10002 is marked and must go, number 10003 is not and must stay, so both outcomes are tried
    // beyond the table.
    const int count = formats::kMaxRecords + 2;
    const std::string tail = "\xFF\xFF partial";  // a mark's bytes, but no whole record
    write(NumberedDatabase(count, everyThird) + tail);

    const Expected<PurgedRecords> purged = PurgeMarkedRecords(path());

    ASSERT_TRUE(purged) << purged.failure();
    // Whole-number division counts the multiples of three: 10003 / 3 gives 3334 removed, which
    // leaves 6669 kept. The incomplete tail counts in neither number.
    EXPECT_EQ(purged->removed, count / 3);
    EXPECT_EQ(purged->kept, count - count / 3);
    std::string expected;
    for (int n = 1; n <= count; ++n) {
        if (!everyThird(n)) {
            expected += formats::encodeRecord(Record(std::to_string(n), ""));
        }
    }
    // The records beyond the table's limit are kept too, and the partial one stays last.
    EXPECT_EQ(bytes(), expected + tail);
}

// Fails the way the system call does, with -1 and errno set, because the messages under test end
// in the system's text for that errno.
int writeFails(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

TEST_F(MaintenanceTest, AFailedPurgeLeavesTheDatabaseAsItWasAndNoScratchFile) {
    const std::string before = DatabaseBytes({Record("A", "a\r\n"), Record("B", "b\r\n", true)});
    write(before);
    // Starts from the real calls and replaces one, so the locking, opening and clean-up around the
    // failing write still work on real files.
    FileCalls calls = SystemFileCalls();
    calls.write = [](int fd, const void* data, size_t size) -> ssize_t {
        return writeFails(fd, data, size);
    };

    const Expected<PurgedRecords> purged = PurgeMarkedRecords(path(), calls);

    EXPECT_FALSE(purged);
    EXPECT_EQ(purged.failure(), "The marked signatures could not be purged from " + path() +
                                    ": No space left on device; the database is as it was.");
    EXPECT_EQ(bytes(), before);
    // The lock file stays even after a failure. What must be gone is the scratch file the purge
    // had begun.
    EXPECT_EQ(testing::FolderEntries(files.folder()), kDatabaseAndItsLock);

    // Nor when the folder is read-only, for root as well (where a private mount can be made).
    const testing::ChildOutcome readOnly =
        testing::RunInChild([&] { return testing::MountReadOnly(files.folder()); },
                            [&] {
                                // Here the real calls are used and the folder itself refuses the
                                // change. File modes would not do for this, since root passes over
                                // them.
                                EXPECT_FALSE(PurgeMarkedRecords(path()));
                                EXPECT_EQ(bytes(), before);
                            });
    // Compared with Failed rather than Passed, so that a system which does not allow the mount
    // does not fail the test. Only a broken expectation in the child does.
    EXPECT_NE(readOnly, testing::ChildOutcome::Failed);
}

TEST_F(MaintenanceTest, MarkingSetsTheMarkOfExactlyTheNamedRecords) {
    write(DatabaseBytes({Record("A", "a\r\n"), Record("B", "b\r\n", true), Record("C", "c\r\n"),
                         Record("D", "d\r\n")}));
    // Record 2 is marked already and record 3 is not. Marking must set the second and leave the
    // first at -1, not switch it off or refuse it.
    ASSERT_TRUE(MarkRecords(path(), {2, 3}));
    EXPECT_EQ(bytes(), DatabaseBytes({Record("A", "a\r\n"), Record("B", "b\r\n", true),
                                      Record("C", "c\r\n", true), Record("D", "d\r\n")}));

    // A number beyond the file changes nothing, not even the numbers before it.
    const std::string before = bytes();
    // Number 1 is valid and comes first, so the unchanged bytes below show that the whole list is
    // checked against the four records before any mark is written.
    const Outcome refused = MarkRecords(path(), {1, 5});
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.failure(), "There is no signature # 5 in the database.");
    EXPECT_EQ(bytes(), before);
    // A failure says how many marks went in before it, as those stay.
    EXPECT_EQ(MarkRecords(path("missing.dat"), {1, 2}).failure(),
              "The signatures could not be marked for deletion in " + path("missing.dat") +
                  ": No such file or directory; 0 of 2 were marked before.");
}

TEST_F(MaintenanceTest, ImportAppendsRecordsAfterTheTableAndTitlesToTheTable) {
    write(DatabaseBytes({Record("Old", "old\r\n")}));
    // An entry opens with its title line, a line with "-" starts the text and a line with "." ends
    // the entry. The second entry has no "-" line, so it is imported with an empty text rather
    // than skipped.
    write("X-Signature: New\r\n-\r\nnew\r\n.\r\nX-Signature: Empty\r\n.\r\n", "sig.dat");
    // The table is read before the import, because the import adds to the caller's table as well
    // as to the file and the two must agree at the start.
    SignatureTable table = ReadSignatureTable(path()).table;

    const Expected<ImportedSignatures> imported =
        ImportSignatureFile(path("sig.dat"), path(), table, -1);

    ASSERT_TRUE(imported) << imported.failure();
    EXPECT_FALSE(imported->incomplete);
    EXPECT_EQ(imported->imported, 2);
    EXPECT_EQ(imported->sentence, " Complete! There were  2 signatures imported.");
    SigRecord added = Record("New", "new\r\n"), empty = Record("Empty", "");
    // The last argument of the import ends up in the Reserved field of each new record. The record
    // that was there before keeps its own value, as the next comparison shows.
    added.Reserved = empty.Reserved = -1;
    EXPECT_EQ(bytes(), DatabaseBytes({Record("Old", "old\r\n"), added, empty}));
    EXPECT_EQ(table.count, 3);
    // The titles stand in the order of the records in the file, so a position in the table still
    // leads to the right record after an import.
    EXPECT_EQ(table.titles(), (std::vector<std::string>{"Old", "New", "Empty"}));
}

TEST_F(MaintenanceTest, AnImportFileThatCannotBeReadAppendsNothing) {
    const std::string before = DatabaseBytes({Record("Old", "old\r\n")});
    write(before);
    ::mkdir(path("folder").c_str(), 0700);
    // The two names fail differently. A missing file cannot be opened, while a folder can be
    // opened for reading on Linux and fails only when it is read, so a check of the open alone
    // would take it for an empty file.
    for (const std::string name : {"missing.dat", "folder"}) {
        SignatureTable table = ReadSignatureTable(path()).table;
        const Expected<ImportedSignatures> imported =
            ImportSignatureFile(path(name), path(), table, 0);
        EXPECT_FALSE(imported) << name;
        // rfind with position 0 matches only at the very start, so this is a test for a prefix.
        // The system's reason that follows is left open, as it differs between the two names.
        EXPECT_EQ(imported.failure().rfind("The file " + path(name) + " could not be read: ", 0),
                  0u)
            << imported.failure();
        EXPECT_EQ(table.count, 1);
        EXPECT_EQ(bytes(), before);
    }

    // A file the user may not read.
    write("X-Signature: Secret\r\n-\r\nsecret\r\n.\r\n", "secret.dat");
    // Root can read a file whatever its mode, so the mode alone proves nothing when the tests run
    // as root. That is why the attempt is made in a child started with HonourFilePermissions.
    ASSERT_EQ(::chmod(path("secret.dat").c_str(), 0), 0);
    SignatureTable table = ReadSignatureTable(path()).table;
    const testing::ChildOutcome unreadable =
        testing::RunInChild(testing::HonourFilePermissions, [&] {
            const Expected<ImportedSignatures> imported =
                ImportSignatureFile(path("secret.dat"), path(), table, 0);
            EXPECT_FALSE(imported);
            EXPECT_EQ(imported.failure().rfind(
                          "The file " + path("secret.dat") + " could not be read: ", 0),
                      0u)
                << imported.failure();
        });
    // The expectations inside the child reach this process only through its outcome, so without
    // this check a failure there would go unnoticed.
    EXPECT_EQ(unreadable, testing::ChildOutcome::Passed);
    EXPECT_EQ(bytes(), before);
}

TEST_F(MaintenanceTest, ImportStopsAtTheTablesLimit) {
    const auto none = [](int) { return false; };
    // One place is left in the table and the file brings three entries, so one goes in and two
    // find no room.
    const std::string before = NumberedDatabase(formats::kMaxRecords - 1, none);
    write(before);
    write("X-Signature: 1\r\n.\r\nX-Signature: 2\r\n.\r\nX-Signature: 3\r\n.\r\n", "sig.dat");
    SignatureTable table = ReadSignatureTable(path()).table;

    const Expected<ImportedSignatures> imported =
        ImportSignatureFile(path("sig.dat"), path(), table, 0);

    ASSERT_TRUE(imported) << imported.failure();
    // Running out of room is not a failure. The result is still a success, with this flag set and
    // the sentence telling the user how many were left out.
    EXPECT_TRUE(imported->incomplete);
    EXPECT_EQ(imported->imported, 1);
    EXPECT_EQ(imported->sentence,
              "There were  1 signatures imported; the database is full at 10001 signatures, and "
              "2 more found no room.");
    // The first entry of the file is the one that gets the last place, and nothing is written to
    // the database beyond the table's limit.
    EXPECT_EQ(bytes(), before + DatabaseBytes({Record("1", "")}));
    EXPECT_EQ(table.count, formats::kMaxRecords);
}

TEST_F(MaintenanceTest, AnImportFileEndingInsideAnEntryImportsWhatItHolds) {
    write("");
    // The last entry stops after "c", with neither a line end nor the closing "." line. It is
    // still imported, and its text is given the missing line end, as the comparison of the bytes
    // shows.
    write("X-Signature: Whole\r\n-\r\nw\r\n.\r\nX-Signature: Cut\r\n-\r\nc", "sig.dat");
    // An empty table already matches the empty database written above, so there is nothing to read
    // first.
    SignatureTable table;
    const Expected<ImportedSignatures> imported =
        ImportSignatureFile(path("sig.dat"), path(), table, 0);
    ASSERT_TRUE(imported) << imported.failure();
    EXPECT_TRUE(imported->incomplete);
    EXPECT_EQ(imported->sentence,
              "There were  2 signatures imported; the file ended inside the last one, which was "
              "imported as far as it went.");
    EXPECT_EQ(bytes(), DatabaseBytes({Record("Whole", "w\r\n"), Record("Cut", "c\r\n")}));
}

// An import is all or nothing: the records that went in before a failed write are taken
// out again.
TEST_F(MaintenanceTest, AFailedImportWriteLeavesTheDatabaseAsItWas) {
    const std::string before = DatabaseBytes({Record("Old", "old\r\n")});
    write(before);
    write("X-Signature: A\r\n.\r\nX-Signature: B\r\n.\r\nX-Signature: C\r\n.\r\n", "sig.dat");
    // The database holds one record, so the limit lies at two and a half: the first new record
    // fits whole and the second is cut in the middle. The undo therefore has to remove a complete
    // record as well as a piece of one.
    const unsigned long limit = before.size() + kRecordSize + kRecordSize / 2;
    // A limit on file sizes holds for a whole process. It is set in a child so that it cannot
    // break the writes of this test or of those that follow.
    EXPECT_EQ(testing::RunInChild([limit] { return testing::LimitFileSizes(limit); },
                                  [&] {
                                      SignatureTable table = ReadSignatureTable(path()).table;
                                      const Expected<ImportedSignatures> imported =
                                          ImportSignatureFile(path("sig.dat"), path(), table, 0);
                                      EXPECT_FALSE(imported);
                                      EXPECT_EQ(imported.failure(),
                                                "No signatures were imported into the signature "
                                                "database " +
                                                    path() +
                                                    ": File too large; the database is as it was.");
                                      // Titles may enter the table only once the import has
                                      // succeeded. Otherwise the table would list records that
                                      // were taken out of the file again.
                                      EXPECT_EQ(table.count, 1);
                                  }),
              testing::ChildOutcome::Passed);
    EXPECT_EQ(bytes(), before);
    // The import journal must be gone too: once the undo has succeeded there is nothing left for a
    // later writer to repair.
    EXPECT_EQ(testing::FolderEntries(files.folder()),
              (std::vector<std::string>{".qbx.dat.quillbox-lock", "qbx.dat", "sig.dat"}));
}

// Appended records count only once they are on the disk: a flush that fails fails the
// import, whether it is the journal's or the database's own.
TEST_F(MaintenanceTest, AFlushThatFailsFailsTheMarkingAndTheImport) {
    FileCalls noFlush = SystemFileCalls();
    // Every flush fails, whichever file it is for. The marking below meets this at the database,
    // the import already at its journal.
    noFlush.flush = [](int) {
        errno = EIO;
        return -1;
    };
    write(DatabaseBytes({Record("A", "a\r\n"), Record("B", "b\r\n")}));
    const Outcome marked = MarkRecords(path(), {2}, noFlush);
    EXPECT_FALSE(marked);
    // The count speaks of marks written, not of marks known to be on the disk. The one mark was in
    // the file when the flush failed, hence 1 of 1 in a message that reports a failure.
    EXPECT_EQ(marked.failure(), "The signatures could not be marked for deletion in " + path() +
                                    ": Input/output error; 1 of 1 were marked before.");

    // Read again instead of reusing the bytes written above, because the mark set by the failed
    // marking stays in the file.
    const std::string before = bytes();
    write("X-Signature: New\r\n-\r\nnew\r\n.\r\n", "sig.dat");
    SignatureTable table = ReadSignatureTable(path()).table;
    const Expected<ImportedSignatures> imported =
        ImportSignatureFile(path("sig.dat"), path(), table, 0, noFlush);
    EXPECT_FALSE(imported);
    // The journal has to be on the disk before the database is touched. When it cannot be flushed
    // the import stops there, so no record needs to be taken out.
    EXPECT_EQ(imported.failure(), "No signatures were imported into the signature database " +
                                      path() + ": its import journal " +
                                      path(".qbx.dat.quillbox-journal") +
                                      " could not be written: Input/output error; the database "
                                      "is as it was.");
    EXPECT_EQ(table.count, 2);
    EXPECT_EQ(bytes(), before);

    // Only the database's flush fails: the journal is written, the records go in, and
    // are taken out again.
    static ino_t database;
    struct stat info {};
    ASSERT_EQ(::stat(path().c_str(), &info), 0);
    // The inode tells which file a descriptor belongs to, since flush is given no path. The
    // variable is static so that the lambda can use it without a capture.
    database = info.st_ino;
    FileCalls databaseFlushFails = SystemFileCalls();
    databaseFlushFails.flush = [](int fd) {
        struct stat status {};
        if (::fstat(fd, &status) == 0 && status.st_ino == database) {
            errno = EIO;
            return -1;
        }
        // Other files, the journal among them, are flushed for real. That lets the import get past
        // its journal and fail only after the records are in.
        return ::fsync(fd);
    };
    const Expected<ImportedSignatures> unflushed =
        ImportSignatureFile(path("sig.dat"), path(), table, 0, databaseFlushFails);
    EXPECT_FALSE(unflushed);
    // The undo needs the same flush, so the journal stays for the next writer.
    EXPECT_EQ(unflushed.failure(),
              "No signatures were imported into the signature database " + path() +
                  ": Input/output error, and what was written could not be taken out yet "
                  "(Input/output error); it is taken out before the database is next written.");
    EXPECT_EQ(table.count, 2);
    // The journal is the only note of what has to be taken out, so it must outlive a failed undo.
    // Removing it here would turn the unconfirmed records into ordinary ones.
    EXPECT_TRUE(files.exists(".qbx.dat.quillbox-journal"));
}

// A write that fails part way leaves no piece of a record; when even the undo fails, the
// journal stays: readers leave what was written out, and the next writer takes it out.
TEST_F(MaintenanceTest, AnImportWhosePartialRecordCannotBeCutOffSaysSo) {
    FileCalls failing = SystemFileCalls();
    // Room for ten bytes after the one record there is.
    failing.writeAt = [](int fd, const void* bytes, size_t size, off_t offset) -> ssize_t {
        // The room shrinks as the offset grows. An append at kRecordSize finds room for 10 bytes
        // and gets a short write, which is no error in itself. The next call, at kRecordSize + 10,
        // finds none and fails with ENOSPC.
        const off_t room = kRecordSize + 10 - offset;
        if (room <= 0) {
            errno = ENOSPC;
            return -1;
        }
        // The cast gives std::min two arguments of one type. It cannot wrap, because a room of
        // zero or less has already returned above.
        return ::pwrite(fd, bytes, std::min(size, static_cast<size_t>(room)), offset);
    };
    failing.truncate = [](int, off_t) {
        errno = EIO;
        return -1;
    };
    const std::string before = DatabaseBytes({Record("Old", "old\r\n")});
    // Both rounds use the same folder. The purge at the end of each one clears up what the import
    // left, so the next starts without a journal.
    for (const bool cutFails : {false, true}) {
        SCOPED_TRACE(cutFails ? "the cut fails" : "the cut succeeds");
        write(before);
        write("X-Signature: New\r\n-\r\nnew\r\n.\r\n", "sig.dat");
        SignatureTable table = ReadSignatureTable(path()).table;
        FileCalls calls = failing;
        if (!cutFails) {
            // With the real truncate back in place the undo works, and the import ends as an
            // ordinary failure with the database restored.
            calls.truncate = SystemFileCalls().truncate;
        }
        const Expected<ImportedSignatures> imported =
            ImportSignatureFile(path("sig.dat"), path(), table, 0, calls);
        EXPECT_FALSE(imported);
        EXPECT_EQ(table.count, 1);
        EXPECT_EQ(imported.failure(),
                  "No signatures were imported into the signature database " + path() +
                      ": No space left on device" +
                      (cutFails ? ", and what was written could not be taken out yet "
                                  "(Input/output error); it is taken out before the database "
                                  "is next written."
                                : "; the database is as it was."));
        // The ten bytes that fitted are still in the file when the cut fails. They lie behind the
        // old record, which the next line shows to be untouched.
        EXPECT_EQ(bytes().size(), before.size() + (cutFails ? 10 : 0));
        EXPECT_EQ(bytes().substr(0, before.size()), before);
        EXPECT_EQ(files.exists(".qbx.dat.quillbox-journal"), cutFails);
        const TableRead read = ReadSignatureTable(path());
        // The size reported is that of the valid part, one record, although ten more bytes may be
        // on the disk. A reader that counted them would take the database for a damaged one.
        EXPECT_EQ(read.table.fileSize, static_cast<long long>(before.size()));
        EXPECT_EQ(read.message, "");

        // This purge uses the real calls and stands for the next writer. No record is marked, so
        // the only thing it can change is the leftover of the import, which it must cut off before
        // its own work.
        ASSERT_TRUE(PurgeMarkedRecords(path()));
        EXPECT_EQ(bytes(), before);
        EXPECT_FALSE(files.exists(".qbx.dat.quillbox-journal"));
    }
}

TEST_F(MaintenanceTest, TheTestDatabaseReplacesTheOldOneAfterABackupThatNothingOverwrites) {
    const std::string old = DatabaseBytes({Record("Mine", "mine\r\n")});
    write(old);
    write("first backup", "qbx.dat.bak");
    ::mkdir(path("qbx.dat.bak1").c_str(), 0700);
    // Any existing entry makes a name unusable, a folder as much as a file: "qbx.dat.bak" is taken
    // by a file and "qbx.dat.bak1" by a folder, so the first free name ends in 2.
    const std::string backup = FreeBackupPath(path());
    EXPECT_EQ(backup, path("qbx.dat.bak2"));

    ASSERT_TRUE(WriteTestDatabase(path(), backup, 0));

    EXPECT_EQ(bytes("qbx.dat.bak2"), old);
    EXPECT_EQ(bytes("qbx.dat.bak"), "first backup");
    std::string expected;
    for (int i = 1; i <= 3; ++i) {
        // The two spaces before the number belong to the title and the text. The comparison is
        // made on bytes, so a single space would fail it.
        expected += formats::encodeRecord(
            Record("Test Sig  " + std::to_string(i),
                   "This is test signature number  " + std::to_string(i) + "\r\n"));
    }
    EXPECT_EQ(bytes(), expected);
}

TEST_F(MaintenanceTest, AFailedTestDatabaseLeavesTheDatabaseAsItWasAndNoScratchFile) {
    const std::string old = DatabaseBytes({Record("Mine", "mine\r\n")});
    write(old);

    // The backup cannot be written: the database is not touched.
    FileCalls full = SystemFileCalls();
    full.write = [](int fd, const void* data, size_t size) -> ssize_t {
        return writeFails(fd, data, size);
    };
    // The backup is written first, so a full disk stops the work there and the message speaks of
    // the copy, not of the test database.
    const Outcome noBackup = WriteTestDatabase(path(), path("qbx.dat.bak"), 0, full);
    EXPECT_FALSE(noBackup);
    EXPECT_EQ(noBackup.failure(), "The signature database " + path() + " could not be copied to " +
                                      path("qbx.dat.bak") +
                                      ": No space left on device; it is as it was.");
    EXPECT_EQ(bytes(), old);
    // The backup's name must not appear in the listing. A partly written copy under that name
    // could later be taken for a good one.
    EXPECT_EQ(testing::FolderEntries(files.folder()), kDatabaseAndItsLock);

    // The backup went in, the test database does not: the database stays as it was.
    FileCalls noReplacing = SystemFileCalls();
    noReplacing.rename = [](const char* from, const char* to) -> int {
        const std::string target(to);
        // Only a rename onto the database itself fails. The target must end in the 8 characters
        // "/qbx.dat", while the backup's path ends in ".dat.bak" and passes. The size is tested
        // first because the subtraction would wrap on a shorter path.
        if (target.size() >= 8 && target.compare(target.size() - 8, 8, "/qbx.dat") == 0) {
            errno = EIO;
            return -1;
        }
        return ::rename(from, to);
    };
    // The same backup name can be used again, since the first attempt left no file under it.
    const Outcome notWritten = WriteTestDatabase(path(), path("qbx.dat.bak"), 0, noReplacing);
    EXPECT_FALSE(notWritten);
    EXPECT_EQ(notWritten.failure(), "The test database could not be written to " + path() +
                                        ": Input/output error; the database is as it was.");
    EXPECT_EQ(bytes(), old);
    // The finished backup is kept although the replacement failed. It is a full copy of the old
    // database, so leaving it there costs nothing but space.
    EXPECT_EQ(bytes("qbx.dat.bak"), old);
    EXPECT_EQ(testing::FolderEntries(files.folder()),
              (std::vector<std::string>{".qbx.dat.quillbox-lock", "qbx.dat", "qbx.dat.bak"}));

    // With no database there is nothing to keep; one that appears after the question is
    // not replaced without its backup.
    EXPECT_EQ(FreeBackupPath(path("none.dat")), "");
    const Outcome unasked = WriteTestDatabase(path(), "", 0);
    EXPECT_FALSE(unasked);
    EXPECT_EQ(bytes(), old);
}

// A file written by an older program, in Windows-1252 with its own Reserved values: the
// record edited becomes UTF-8, and every other record keeps its bytes through the save,
// the marking and the purge, but for the mark that was set.
TEST_F(MaintenanceTest, AnOldDatabaseKeepsEveryOtherRecordByteForByte) {
    std::vector<std::string> old;
    for (int n = 1; n <= 6; ++n) {
        std::string record(kRecordSize, ' ');
        // Two bytes of Reserved come first, then two of the mark. Odd records get another Reserved
        // value than even ones, so a save or purge that evened them out would show. The length is
        // given because a plain literal would end at its first zero byte.
        record.replace(0, 4, n % 2 ? std::string("\xFF\xFF\x00\x00", 4) : std::string(4, '\0'));
        // The title field starts at byte 4 and the text at byte 104. Each replacement is exactly
        // as long as what it replaces, 6 and 9 bytes here, otherwise the later fields would shift
        // and the record would lose its fixed size.
        record.replace(4, 6, "Caf\xE9 " + std::to_string(n));
        record.replace(104, 9, "\x80 na\xEFve\r\n");
        old.push_back(record);
    }
    old[4].replace(2, 2, "\xFF\xFF");  // record 5 is marked already
    std::string all;
    for (const std::string& record : old) {
        all += record;
    }
    write(all);

    SigRecord edited;
    ASSERT_TRUE(ReadRecord(path(), 2, edited));
    // Reading converts to UTF-8: the single byte E9 becomes C3 A9, and in the text 80 becomes E2
    // 82 AC. The file itself is not changed by this.
    EXPECT_EQ(edited.Title, "Caf\xC3\xA9 2");
    EXPECT_EQ(edited.Text, "\xE2\x82\xAC na\xC3\xAFve\r\n");
    // The new text begins with a Cyrillic letter, which Windows-1252 does not have, so the record
    // can be saved without loss only as UTF-8.
    edited.Text = "\xD0\x96 \xE2\x82\xAC\r\n";
    ASSERT_TRUE(SaveRecord(path(), 2, edited));
    ASSERT_TRUE(MarkRecords(path(), {3}));
    const Expected<PurgedRecords> purged = PurgeMarkedRecords(path());
    ASSERT_TRUE(purged) << purged.failure();
    // Record 3, marked just now, and record 5, marked from the start.
    EXPECT_EQ(purged->removed, 2);

    const std::string now = bytes();
    ASSERT_EQ(now.size(), 4u * kRecordSize);
    // Takes numbers from 1, as they stand after the purge. Old records 1, 2, 4 and 6 are now 1 to
    // 4, so record(3) is compared with old[3] and record(4) with old[5].
    const auto record = [&](int n) { return now.substr((n - 1) * kRecordSize, kRecordSize); };
    EXPECT_EQ(record(1), old[0]);
    EXPECT_EQ(record(3), old[3]);
    EXPECT_EQ(record(4), old[5]);
    // The edited record: the UTF-8 mark, its title now in UTF-8, the old mark kept.
    const std::string second = record(2);
    // The first two bytes tell that this record is in UTF-8 while its neighbours are still in
    // Windows-1252, so the encoding is settled record by record and not for the file as a whole.
    EXPECT_EQ(second.substr(0, 4), std::string("U8\x00\x00", 4));
    // Fields are filled up with spaces to their full width, 100 bytes for the title, so the
    // padding is taken off before comparing.
    EXPECT_EQ(formats::withoutTrailingSpaces(second.substr(4, 100)), "Caf\xC3\xA9 2");
    EXPECT_EQ(formats::withoutTrailingSpaces(second.substr(104)), "\xD0\x96 \xE2\x82\xAC\r\n");
}

}  // namespace
}  // namespace qbx::signatures
