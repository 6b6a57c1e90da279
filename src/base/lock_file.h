#pragma once

// A lock file that one process at a time holds: an advisory lock (flock) on the file, which
// the kernel drops when the holder ends, however it ends. A file left behind by a crash or
// a power loss, empty, damaged or written on another host, is therefore free to take. The
// holder writes its process number into the file, as a hint for people; nothing reads it.

#include <string>

namespace qbx {

class LockFile {
public:
    enum class State { Held, HeldElsewhere, Failed };

    LockFile() = default;
    ~LockFile();  // lets go of the lock; the file stays
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock without waiting, creating the file when it is missing. Failed, with
    // the system's reason in *error, when the file cannot be opened or locked.
    State lock(const std::string& path, std::string* error);

private:
    int fd_ = -1;
};

}  // namespace qbx
