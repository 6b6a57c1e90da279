#pragma once

// The database writers' lock. Every program of ours that writes the database, the window
// as the command line, holds it for the length of its write, so that two writers never
// work on the file at once and a journal (database_journal.h) is never taken for left
// behind while its import still runs. It is an advisory lock (flock) on a file of the
// program's own beside the database, ".<name>.quillbox-lock" (".qbx.dat.quillbox-lock"
// beside qbx.dat), never on the database itself, which a purge replaces by another file.
// The kernel drops the lock when its holder ends, however it ends; the file stays, empty,
// since a writer that waits holds it open, and nothing ever removes it.
//
// Lock order: the window's single-instance lock (quillbox.lock in the data folder, held
// for the window's life) before this one; the rotation's lock on the data folder is never
// held together with this one, as a draw writes no database.

#include <chrono>
#include <string>
#include <string_view>

#include "base/advisory_lock.h"

namespace qbx::signatures {

// The name of a file of the program's own beside the database: its folder, a dot, the
// database's name and the suffix.
std::string FileBesideDatabase(const std::string& databasePath, std::string_view suffix);

std::string WritersLockPath(const std::string& databasePath);

// How long a writer waits for another one to finish: an import of the largest database
// takes a fraction of a second, and a holder that is stopped must not freeze the window.
inline constexpr std::chrono::milliseconds kWritersPatience = std::chrono::seconds(10);

// Takes the writers' lock of the database at databasePath (Shared: a reader's), waiting up
// to patience for its holder to let go. When it is not held, *error says why in words that
// follow "the database could not be written:": "another Quillbox is still writing it", or
// what is wrong with the lock file.
AdvisoryLock::State LockDatabase(AdvisoryLock& lock, const std::string& databasePath,
                                 AdvisoryLock::Mode mode, std::chrono::milliseconds patience,
                                 std::string* error);

}  // namespace qbx::signatures
