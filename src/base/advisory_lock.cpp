#include "base/advisory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/failure_reason.h"
#include "base/file_calls.h"
#include "base/file_replacement.h"
#include "base/text.h"

namespace qbx {

namespace {

AdvisoryLock::State failedWith(std::string* error, int code) {
    FailedWithErrno(error, code);
    return AdvisoryLock::State::Failed;
}

// Closed on exec: a program this one starts (the newsreader) must not go on holding the
// lock after this one has ended. Opened without waiting, as every file is.
int openLockFile(const std::string& path) {
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
}

// The lock file at path, opened; a symbolic link at its name is first replaced by an empty
// file. Two programs that find the link replace it one after the other, under a lock on
// the folder, so that neither replaces the file the other has taken. -1 with the reason.
int openReplacingALink(const std::string& path, std::string* error) {
    int fd = openLockFile(path);
    if (fd < 0 && errno == ELOOP) {
        AdvisoryLock folder;
        folder.lockFolder(FolderOfPath(path), nullptr);
        fd = openLockFile(path);
        if (fd < 0 && errno == ELOOP) {
            if (!ReplaceWholeFile(path, "", error, SystemFileCalls(), FileOwner::Program)) {
                return -1;
            }
            fd = openLockFile(path);
        }
    }
    if (fd < 0) {
        Failed(error, OpeningFailureReason(path, errno));
        return -1;
    }
    struct stat info {};
    const std::string reason =
        ::fstat(fd, &info) == 0 ? NotAFileReason(info.st_mode) : std::strerror(errno);
    if (!reason.empty()) {
        ::close(fd);
        Failed(error, reason);
        return -1;
    }
    return fd;
}

}  // namespace

AdvisoryLock::~AdvisoryLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

AdvisoryLock::State AdvisoryLock::take(int fd, bool wait, std::string* error) {
    if (fd < 0) {
        return failedWith(error, errno);
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int code = errno;
        ::close(fd);
        return code == EWOULDBLOCK ? State::HeldElsewhere : failedWith(error, code);
    }
    fd_ = fd;
    return State::Held;
}

AdvisoryLock::State AdvisoryLock::lockFile(const std::string& path, std::string* error) {
    if (fd_ >= 0) {
        return State::Held;
    }
    const int fd = openReplacingALink(path, error);
    if (fd < 0) {
        return State::Failed;
    }
    const State state = take(fd, false, error);
    if (state != State::Held) {
        return state;
    }
    // Only a hint: the lock holds whether or not the number goes in.
    const std::string hint = std::to_string(::getpid()) + "\n";
    const FileCalls& calls = SystemFileCalls();
    if (calls.truncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = calls.writeAt(fd_, hint.data(), hint.size(), 0);
    }
    return State::Held;
}

AdvisoryLock::State AdvisoryLock::lockFolder(const std::string& folder, std::string* error) {
    if (fd_ >= 0) {
        return State::Held;
    }
    return take(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), true, error);
}

}  // namespace qbx
