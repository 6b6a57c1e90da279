// The import's journal and the writers' lock: an import that is all or nothing under a
// kill at any step of its writes, readers that never take a part of it for records, and
// an undo that only a holder of the lock does.

#include "signatures/database_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "base/hashing.h"
#include "formats/database_file.h"
#include "signatures/maintenance.h"
#include "signatures/signature_table.h"
#include "support/eventually.h"
#include "support/temporary_folder.h"

namespace qbx::signatures {
namespace {

using formats::kRecordSize;
using formats::kRecordsPerPiece;
using testing::DatabaseBytes;
using testing::Record;

// An import file of this many signatures.
std::string ImportFileBytes(int count) {
    std::string bytes;
    for (int n = 1; n <= count; ++n) {
        bytes += "X-Signature: Imported " + std::to_string(n) + "\r\n-\r\ntext " +
                 std::to_string(n) + "\r\n.\r\n";
    }
    return bytes;
}

// Enough signatures for three pieces of appended records, the last one short.
constexpr int kImported = 2 * kRecordsPerPiece + 5;

const std::vector<formats::SigRecord> kOldRecords = {Record("One", "1\r\n"), Record("Two", "2\r\n"),
                                                     Record("Three", "3\r\n")};

class DatabaseJournalTest : public ::testing::Test {
protected:
    std::string path(const std::string& name = "qbx.dat") const { return files.path(name); }
    std::string bytes() const { return files.readFile("qbx.dat"); }
    bool journalThere() const { return testing::PathExists(path(".qbx.dat.quillbox-journal")); }
    void writeDatabase(const std::string& bytes) const {
        ASSERT_TRUE(testing::WriteBytes(path(), bytes));
    }
    Expected<ImportedSignatures> import(const FileCalls& calls = SystemFileCalls()) const {
        SignatureTable table = ReadSignatureTable(path()).table;
        return ImportSignatureFile(path("sig.dat"), path(), table, 0, calls);
    }

    testing::TemporaryFolder files;
};

TEST(JournalFormat, ReadsBackWhatItWroteAndTakesNothingDamagedForAJournal) {
    const Journal withKept{3 * kRecordSize + 4, 2049, 123456, 3 * kRecordSize,
                           std::string("\x01\xFF\0b", 4)};
    const Journal withoutKept{2 * kRecordSize, 7, 8, 2 * kRecordSize, ""};
    for (const Journal& journal : {withKept, withoutKept}) {
        const std::optional<Journal> read = ParseJournal(JournalBytes(journal));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->length, journal.length);
        EXPECT_EQ(read->device, journal.device);
        EXPECT_EQ(read->inode, journal.inode);
        EXPECT_EQ(read->start, journal.start);
        EXPECT_EQ(read->kept, journal.kept);
    }

    const std::string good = JournalBytes(withKept);
    // Lines whose check is right, but which no writer makes.
    const auto checkedLines = [](const std::string& lines) {
        return lines + "end " + std::to_string(BytesHash(lines)) + "\n";
    };
    const auto checked = [&](const std::string& line) {
        return checkedLines("quillbox journal 1\n" + line + "\n");
    };
    std::string digitChanged = good;
    digitChanged[std::string("quillbox journal 1\n").size()] ^= 1;
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 2)},
        {"without its last line end", good.substr(0, good.size() - 1)},
        {"a digit changed", digitChanged},
        {"another version", checkedLines("quillbox journal 2\n10 1 2 10 x\n")},
        {"a word too many", checked("10 1 2 10 x more")},
        {"a word too few", checked("10 1 2 10")},
        {"a negative length", checked("-1 1 2 0 x")},
        {"kept bytes short of the old length", checked("10 1 2 7 x0102")},
        {"no kept bytes though the start lies before the old length", checked("10 1 2 7 x")},
        {"an odd number of digits", checked("10 1 2 9 x012")},
        {"a digit that is none", checked("10 1 2 9 x0g")},
    };
    for (const auto& c : damaged) {
        EXPECT_FALSE(ParseJournal(c.bytes)) << c.what;
    }
    EXPECT_TRUE(ParseJournal(checked("10 1 2 9 x0a")));
}

// What a process leaves when it dies at one step of its writes: a kill lets nothing after
// that step run, neither a clean-up nor a destructor.
enum class Death { Before, After };  // after: a write puts in only half its bytes

struct Kill {
    static int steps;  // the seam's calls so far
    static int at;     // the call at which the process dies; 0 for none
    static Death death;

    // Counts a call; ends the process there when it is the one, after doing the call
    // (or, for a write, half of it) when so asked.
    template <typename Call>
    static auto step(Call call) {
        if (++steps != at) {
            return call(false);
        }
        if (death == Death::After) {
            call(true);
        }
        ::_exit(kKilled);
    }
    static constexpr int kKilled = 77;
};
int Kill::steps = 0;
int Kill::at = 0;
Death Kill::death = Death::Before;

FileCalls KillingCalls() {
    FileCalls calls{};
    calls.makeTemporary = [](char* name) {
        return Kill::step([&](bool) { return SystemFileCalls().makeTemporary(name); });
    };
    calls.write = [](int fd, const void* bytes, size_t size) {
        return Kill::step(
            [&](bool half) { return SystemFileCalls().write(fd, bytes, half ? size / 2 : size); });
    };
    calls.flush = [](int fd) {
        return Kill::step([&](bool) { return SystemFileCalls().flush(fd); });
    };
    calls.close = [](int fd) {
        return Kill::step([&](bool) { return SystemFileCalls().close(fd); });
    };
    calls.rename = [](const char* from, const char* to) {
        return Kill::step([&](bool) { return SystemFileCalls().rename(from, to); });
    };
    calls.makeUnnamed = [](int at, const char* name, mode_t mode) {
        return Kill::step([&](bool) { return SystemFileCalls().makeUnnamed(at, name, mode); });
    };
    calls.link = [](int fd, int at, const char* name) {
        return Kill::step([&](bool) { return SystemFileCalls().link(fd, at, name); });
    };
    calls.writeAt = [](int fd, const void* bytes, size_t size, off_t offset) {
        return Kill::step([&](bool half) {
            return SystemFileCalls().writeAt(fd, bytes, half ? size / 2 : size, offset);
        });
    };
    calls.truncate = [](int fd, off_t length) {
        return Kill::step([&](bool) { return SystemFileCalls().truncate(fd, length); });
    };
    calls.unlink = [](const char* name) {
        return Kill::step([&](bool) { return SystemFileCalls().unlink(name); });
    };
    return calls;
}

// What a reader makes of the database: the titles, the byte count and the warning.
std::string ReaderSees(const std::string& database) {
    const TableRead read = ReadSignatureTable(database);
    std::string seen = std::to_string(read.table.fileSize) + " " + read.message;
    for (const std::string& title : read.table.titles()) {
        seen += "|" + title;
    }
    return seen;
}

// An import killed at each step of its writes (the journal's, each piece of records, the
// flush, the journal's removal), before the step or in its middle, and the undo the next
// writer does: the database is the old one byte for byte, or the whole import, and a
// reader never sees anything else, not even before the undo.
TEST_F(DatabaseJournalTest, AnImportKilledAtAnyStepIsUndoneOrComplete) {
    const std::string whole = DatabaseBytes(kOldRecords);
    const struct {
        const char* what;
        std::string before;
    } databases[] = {
        {"whole records", whole},
        // Too short to count: the first imported record writes over it.
        {"an incomplete last record",
         whole + formats::encodeRecord(Record("Cut", "c")).substr(0, 900)},
    };
    ASSERT_TRUE(testing::WriteBytes(path("sig.dat"), ImportFileBytes(kImported)));
    for (const auto& database : databases) {
        SCOPED_TRACE(database.what);
        // A run that nobody kills counts the steps and gives the database as it is after.
        writeDatabase(database.before);
        const std::string seenBefore = ReaderSees(path());
        Kill::steps = 0;
        Kill::at = 0;
        ASSERT_TRUE(import(KillingCalls()));
        const std::string after = bytes();
        const std::string seenAfter = ReaderSees(path());
        const int steps = Kill::steps;
        // Three pieces and a journal written and removed.
        ASSERT_GE(steps, 3 + 4);

        int undone = 0;
        int completed = 0;
        for (const Death death : {Death::Before, Death::After}) {
            for (int at = 1; at <= steps; ++at) {
                const std::string when =
                    (death == Death::Before ? "before step " : "inside step ") + std::to_string(at);
                writeDatabase(database.before);
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    Kill::steps = 0;
                    Kill::at = at;
                    Kill::death = death;
                    import(KillingCalls());
                    ::_exit(0);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == Kill::kKilled) << when;

                const std::string seen = ReaderSees(path());
                EXPECT_TRUE(seen == seenBefore || seen == seenAfter) << when << ": " << seen;
                const bool journal = journalThere();
                const bool longer = bytes().size() > database.before.size();
                const Expected<std::string> undo = UndoUnfinishedImport(path());
                ASSERT_TRUE(undo) << when << ": " << undo.failure();
                EXPECT_EQ(undo->empty(), !journal) << when << ": " << *undo;
                EXPECT_FALSE(journalThere()) << when;
                const std::string now = bytes();
                EXPECT_TRUE(now == database.before || now == after) << when;
                EXPECT_EQ(now == after, seen == seenAfter) << when;
                undone += journal && longer && now == database.before ? 1 : 0;
                completed += now == after ? 1 : 0;
            }
        }
        // The kills did land amid appended records, and after the import's end.
        EXPECT_GE(undone, 3);
        EXPECT_GE(completed, 1);
    }
}

// Kills the child when the test leaves, however it leaves.
class ChildProcess {
public:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    ~ChildProcess() { kill(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Sends SIGKILL and waits for the end; the status the child ended with.
    int kill() {
        if (pid_ <= 0) {
            return status_;
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
        pid_ = 0;
        return status_;
    }

private:
    pid_t pid_;
    int status_ = 0;
};

// A real kill -9 of an import that hangs in the middle of its second piece. Until then, no
// other process undoes its journal (it holds the writers' lock) and readers see only the
// old records; once it is gone, the next one undoes it and says so, once.
TEST_F(DatabaseJournalTest, AKilledImportIsUndoneOnlyOnceItsWriterIsGone) {
    const std::string before = DatabaseBytes(kOldRecords);
    writeDatabase(before);
    ASSERT_TRUE(testing::WriteBytes(path("sig.dat"), ImportFileBytes(kImported)));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        FileCalls slowed = SystemFileCalls();
        slowed.writeAt = [](int fd, const void* bytes, size_t size, off_t offset) -> ssize_t {
            static int pieces = 0;
            if (++pieces < 2) {
                return ::pwrite(fd, bytes, size, offset);
            }
            // Half of the second piece, and then the writer hangs until it is killed.
            if (::pwrite(fd, bytes, size / 2, offset) > 0) {
                for (;;) {
                    ::pause();
                }
            }
            return -1;
        };
        import(slowed);
        ::_exit(1);
    }
    ChildProcess writer(pid);
    const auto halfWritten = [&] {
        return journalThere() &&
               bytes().size() > before.size() + static_cast<size_t>(kRecordsPerPiece) * kRecordSize;
    };
    ASSERT_TRUE(testing::Eventually(halfWritten));

    const TableRead read = ReadSignatureTable(path());
    EXPECT_EQ(read.table.titles(), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(read.message, "");

    const Expected<std::string> meanwhile =
        UndoUnfinishedImport(path(), SystemFileCalls(), std::chrono::milliseconds(0));
    EXPECT_EQ(meanwhile.failure(), "The signature database " + path() +
                                       " could not be checked for an import that did not finish: "
                                       "another Quillbox is still writing it.");
    DatabaseWriting writing;
    std::string error;
    EXPECT_FALSE(writing.begin(path(), Creation::MustExist, &error, SystemFileCalls(),
                               std::chrono::milliseconds(0)));
    EXPECT_EQ(error, "another Quillbox is still writing it");
    EXPECT_TRUE(halfWritten());

    const int status = writer.kill();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const Expected<std::string> undone = UndoUnfinishedImport(path());
    ASSERT_TRUE(undone) << undone.failure();
    EXPECT_EQ(*undone, "An import into the signature database " + path() +
                           " did not finish and was undone: the database holds 3 signatures, as "
                           "it did before.");
    EXPECT_EQ(bytes(), before);
    EXPECT_FALSE(journalThere());
    const Expected<std::string> again = UndoUnfinishedImport(path());
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, "");
}

// A journal that cannot be used is never guessed at: the database stays as it is, the
// journal goes, and the user is told once. Every writer does the same before it writes.
TEST_F(DatabaseJournalTest, AJournalThatCannotBeUsedLeavesTheDatabaseAsItIs) {
    const std::string before = DatabaseBytes(kOldRecords) + std::string(kRecordSize / 3, 'x');
    struct stat info {};
    writeDatabase(before);
    ASSERT_EQ(::stat(path().c_str(), &info), 0);
    Journal another{kRecordSize, info.st_dev, info.st_ino + 1, kRecordSize, ""};
    Journal longer{static_cast<long long>(before.size()) + 1, info.st_dev, info.st_ino,
                   static_cast<long long>(before.size()) + 1, ""};
    const std::string replaced = "An import into the signature database " + path() +
                                 " did not finish, but the database was replaced or cut since; "
                                 "it is left as it is.";
    const struct {
        const char* what;
        std::string journal;
        std::string said;
    } cases[] = {
        {"damaged", "quillbox journal 1\n",
         "The import journal " + path(".qbx.dat.quillbox-journal") +
             " was damaged, so an import into the signature database " + path() +
             " that did not finish could not be undone; the database is left as it is, and its "
             "last signatures may be incomplete."},
        {"of another file", JournalBytes(another), replaced},
        {"longer than the database", JournalBytes(longer), replaced},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testing::WriteBytes(path(".qbx.dat.quillbox-journal"), c.journal));
        // A reader takes the database as it is.
        EXPECT_EQ(ReadSignatureTable(path()).table.fileSize, static_cast<long long>(before.size()));
        const Expected<std::string> undone = UndoUnfinishedImport(path());
        ASSERT_TRUE(undone) << undone.failure();
        EXPECT_EQ(*undone, c.said);
        EXPECT_EQ(bytes(), before);
        EXPECT_FALSE(journalThere());
    }
    // A link in the journal's place is no journal of ours: it goes, what it points to stays.
    ASSERT_TRUE(testing::WriteBytes(path("elsewhere"), JournalBytes(longer)));
    ASSERT_EQ(::symlink("elsewhere", path(".qbx.dat.quillbox-journal").c_str()), 0);
    ASSERT_TRUE(MarkRecords(path(), {1}));
    EXPECT_FALSE(journalThere());
    EXPECT_EQ(testing::ReadBytes(path("elsewhere")), JournalBytes(longer));
}

// The lock: writers one at a time, readers (who may take it shared) together, and nobody
// while a writer holds it.
TEST_F(DatabaseJournalTest, TheWritersLockLetsOneWriterOrManyReadersIn) {
    writeDatabase(DatabaseBytes(kOldRecords));
    using Mode = AdvisoryLock::Mode;
    using State = AdvisoryLock::State;
    constexpr std::chrono::milliseconds kNow(0);
    const struct {
        Mode first;
        Mode second;
        State got;
    } cases[] = {
        {Mode::Exclusive, Mode::Exclusive, State::HeldElsewhere},
        {Mode::Exclusive, Mode::Shared, State::HeldElsewhere},
        {Mode::Shared, Mode::Exclusive, State::HeldElsewhere},
        {Mode::Shared, Mode::Shared, State::Held},
    };
    for (const auto& c : cases) {
        AdvisoryLock holder;
        std::string error;
        ASSERT_EQ(LockDatabase(holder, path(), c.first, kNow, &error), State::Held) << error;
        AdvisoryLock other;
        EXPECT_EQ(LockDatabase(other, path(), c.second, kNow, &error), c.got);
        holder.unlock();
        // Once the holder lets go, the other gets in.
        EXPECT_EQ(LockDatabase(other, path(), c.second, kNow, &error), State::Held) << error;
    }
    EXPECT_TRUE(testing::PathExists(path(".qbx.dat.quillbox-lock")));
}

}  // namespace
}  // namespace qbx::signatures
