#pragma once

// An advisory lock (flock) on a lock file or on a folder itself. The kernel drops it when
// the holder ends, however it ends, so that a file left behind by a crash or a power
// loss, empty, damaged or written on another host, never keeps anyone out. It binds only
// the programs that ask for it: ours. A lock file is the program's own (file_owner.h): a
// symbolic link at its name is replaced by a file, and what it points to is never opened;
// anything but a file at its name (a folder, a pipe) is a failure, found without waiting.

#include <chrono>
#include <string>

namespace qbx {

class AdvisoryLock {
public:
    enum class State {
        Held,
        HeldElsewhere,  // another holder kept it for all the time given
        Failed,         // *error says why
        // The lock file is not there and its folder can make no new file (mounted
        // read-only, or not ours to write): only a caller that asked may go on without.
        NoLockFile,
    };
    enum class Mode {
        Exclusive,  // one holder
        Shared,     // any number of holders, and no exclusive one
    };
    struct FileLock {
        Mode mode = Mode::Exclusive;
        // How long to wait for another holder to let go; flock cannot wait with a limit,
        // so the lock is tried again every few milliseconds.
        std::chrono::milliseconds patience{0};
        // The holder writes its process number into the file, as a hint for people;
        // nothing reads it. A file opened for the hint must be writable by this user.
        bool writeProcessNumber = false;
    };

    AdvisoryLock() = default;
    ~AdvisoryLock();  // lets go of the lock; a lock file stays
    AdvisoryLock(const AdvisoryLock&) = delete;
    AdvisoryLock& operator=(const AdvisoryLock&) = delete;

    // Takes the lock file at path as asked, creating it when it is missing.
    State lockFile(const std::string& path, const FileLock& how, std::string* error);

    // Takes the folder itself, waiting until it is free; no lock file is left behind.
    State lockFolder(const std::string& folder, std::string* error);

    // Lets go of the lock now.
    void unlock();

private:
    int fd_ = -1;
};

}  // namespace qbx
