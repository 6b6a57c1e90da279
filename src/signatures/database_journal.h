#pragma once

// Records added to the end of the database as one whole, under a crash as under a failed
// write, as a rollback journal makes them: before the first byte is appended, the
// database's length goes durably into a file of the program's own beside it,
// ".<name>.quillbox-journal" (".qbx.dat.quillbox-journal" beside qbx.dat); once the
// appended records are on the disk, the journal is removed, and only then do they count.
// A journal found by a writer holding the writers' lock (database_lock.h) was left by one
// that ended before it was done: the database is cut back to the length it names. While
// a journal is there, readers read the database only up to that length, so that no reader
// ever takes half an import, or half a record, for records. The start-up clean-up of
// temporary files never touches the journal or the lock file.
//
// The journal is text:
//
//   quillbox journal 1
//   <length> <device> <inode> <start> <kept>
//   end <hash of the lines before>
//
// <length> is the database's length before the import, <device> and <inode> say which file
// it is, <start> is where the first appended record begins, and <kept> holds, as "x" and
// two hexadecimal digits a byte, the bytes from <start> to <length> that the first record
// writes over: those of an incomplete last record, which the table does not count ("x"
// alone when there are none). A journal that does not read so is damaged: nothing can tell
// what the database held, so the database is left as it is, the journal is removed, and
// the user is told once.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_calls.h"
#include "base/file_reading.h"
#include "base/writable_file.h"
#include "formats/sig_record.h"
#include "signatures/database_lock.h"
#include "signatures/outcome.h"

namespace qbx::signatures {

std::string JournalPath(const std::string& databasePath);

struct Journal {
    long long length = 0;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long start = 0;
    std::string kept;
};

std::string JournalBytes(const Journal& journal);

// The journal these bytes hold; nullopt when they are damaged.
std::optional<Journal> ParseJournal(std::string_view bytes);

// How much of a database of this length, just opened, a reader may read: all of it, or,
// while a journal of this database is there, the length before its import.
long long ReadableLength(const std::string& databasePath, long long length);

enum class Creation {
    MustExist,  // writing in place: a missing database is a failure
    MayCreate   // replacing it whole: a missing database comes into being
};

// Held by every writer of the database for the length of its write: the writers' lock,
// and then any import that a writer which ended too soon left undone, so that what this
// writer writes is never cut off by a later undo.
class DatabaseWriting {
public:
    // False, with the reason in *error, when the database is missing though it must exist,
    // the lock cannot be taken, or an unfinished import cannot be undone: nothing may be
    // written then.
    bool begin(const std::string& databasePath, Creation creation, std::string* error,
               const FileCalls& calls = SystemFileCalls(),
               std::chrono::milliseconds patience = kWritersPatience);
    // What was undone, in a sentence for the user: an import left unfinished, or a
    // journal that could not be used; empty when nothing was found. A writer leaves it
    // unsaid, since no reader ever counted what was undone; the window's start and a
    // command that writes say it (UndoUnfinishedImport).
    const std::string& undone() const { return undone_; }

private:
    AdvisoryLock lock_;
    std::string undone_;
};

// Appends the records as records first, first + 1, ... of the existing database, with
// one opening and one flush; first may be at most one after its last record. Either all
// of them go in, or none: a failure, or a crash at any step, leaves the database as it
// was. The caller holds a DatabaseWriting. When even the undo of a failure fails, the
// journal stays and the undo is done by the next writer, and *error says so.
bool AppendRecordsWhole(const std::string& databasePath, int first,
                        const std::vector<formats::SigRecord>& records, std::string* error,
                        const FileCalls& calls = SystemFileCalls());

// Whether anything lies at the journal's name: an import is under way or was left
// unfinished. Looking takes no lock; undoing it does (DatabaseWriting).
bool JournalExists(const std::string& databasePath);

// What the window does at its start, and a command before it writes the database: when a
// journal is there, the writers' lock is taken, waiting for an import still being written,
// and an import left unfinished is undone. The value is what to tell the user, once; empty
// when there was nothing to undo.
Expected<std::string> UndoUnfinishedImport(const std::string& databasePath,
                                           const FileCalls& calls = SystemFileCalls(),
                                           std::chrono::milliseconds patience = kWritersPatience);

}  // namespace qbx::signatures
