#pragma once

// An advisory lock (flock) that one process at a time holds, on a lock file or on a
// folder itself. The kernel drops it when the holder ends, however it ends, so that a
// file left behind by a crash or a power loss, empty, damaged or written on another host,
// never keeps anyone out. It binds only the programs that ask for it: ours.

#include <string>

namespace qbx {

class AdvisoryLock {
public:
    enum class State { Held, HeldElsewhere, Failed };

    AdvisoryLock() = default;
    ~AdvisoryLock();  // lets go of the lock; a lock file stays
    AdvisoryLock(const AdvisoryLock&) = delete;
    AdvisoryLock& operator=(const AdvisoryLock&) = delete;

    // Takes the lock file at path without waiting, creating it when it is missing. The
    // lock file is the program's own (file_owner.h): a symbolic link at its name is
    // replaced by a file, and what it points to is left as it was. The holder writes its
    // process number into the file, as a hint for people; nothing reads it. Anything but a
    // file at its name (a folder, a pipe) is a failure, found without waiting.
    State lockFile(const std::string& path, std::string* error);

    // Takes the folder itself, waiting until it is free; no lock file is left behind.
    State lockFolder(const std::string& folder, std::string* error);

private:
    // Takes the lock on an opened descriptor, which this then owns.
    State take(int fd, bool wait, std::string* error);

    int fd_ = -1;
};

}  // namespace qbx
