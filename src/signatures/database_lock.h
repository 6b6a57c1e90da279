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

namespace qbx::signatures {

// The name of a file of the program's own beside the database: its folder, a dot, the
// database's name and the suffix.
std::string FileBesideDatabase(const std::string& databasePath, std::string_view suffix);

std::string WritersLockPath(const std::string& databasePath);

// How long a writer waits for another one to finish: an import of the largest database
// takes a fraction of a second, and a holder that is stopped must not freeze the window.
inline constexpr std::chrono::milliseconds kWritersPatience = std::chrono::seconds(10);

class DatabaseLock {
public:
    enum class Mode {
        Exclusive,  // a writer: nobody else holds the lock
        Shared      // a reader: other readers may hold it too, no writer
    };
    enum class State {
        Held,
        Busy,    // another program held it all the time given
        Failed,  // the lock file could not be opened or locked; *error says why
        // The folder can hold no lock file, nor any other new file: no journal, no
        // replacement, so only writes in place are left, and those need no lock.
        NoLockFile
    };

    DatabaseLock() = default;
    ~DatabaseLock();  // lets go of the lock
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // Takes the lock of the database at databasePath, waiting up to patience for its
    // holder to let go. A symbolic link at the lock file's name is replaced by a file of
    // our own: what it points to is never opened.
    State lock(const std::string& databasePath, Mode mode, std::chrono::milliseconds patience,
               std::string* error);
    // Lets go of the lock now.
    void unlock();

private:
    int fd_ = -1;
};

}  // namespace qbx::signatures
