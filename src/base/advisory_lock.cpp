#include "base/advisory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "base/failure_reason.h"
#include "base/file_calls.h"
#include "base/text.h"

namespace qbx {

namespace {

// The lock file, opened: closed on exec, so that a program this one starts (the
// newsreader) does not go on holding the lock after this one has ended; never through a
// symbolic link, and never waiting on a named pipe put in its place. A file only locked
// is opened for reading, which is all flock needs: one made by another user, or lying in
// a folder mounted read-only since, serves as well. A link at the name is taken away,
// under a lock on the folder, so that two programs that find it do not each take a
// different file. -1, with errno, and *making when it was making the file that failed.
int openLockFile(const std::string& path, bool writable, bool* making) {
    const int flags = (writable ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    // Another round when a link was taken away, or another program made the file first.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(path.c_str(), flags);
        *making = fd < 0 && errno == ENOENT;
        if (*making) {
            fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0644);
            if (fd < 0 && errno == EEXIST) {
                continue;
            }
        }
        if (fd < 0 && errno == ELOOP) {
            AdvisoryLock folder;
            folder.lockFolder(FolderOfPath(path), nullptr);
            struct stat info {};
            if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
                ::unlink(path.c_str());
            }
            continue;
        }
        return fd;
    }
    errno = EAGAIN;
    return -1;
}

// flock, tried again until it is had or patience runs out.
int lockWithin(int fd, int operation, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0) {
            return 0;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

AdvisoryLock::~AdvisoryLock() {
    unlock();
}

void AdvisoryLock::unlock() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

AdvisoryLock::State AdvisoryLock::lockFile(const std::string& path, const FileLock& how,
                                           std::string* error) {
    if (fd_ >= 0) {
        return State::Held;
    }
    bool making = false;
    const int fd = openLockFile(path, how.writeProcessNumber, &making);
    if (fd < 0) {
        const int code = errno;
        Failed(error, OpeningFailureReason(path, code));
        return making && (code == EROFS || code == EACCES) ? State::NoLockFile : State::Failed;
    }
    struct stat info {};
    const std::string notAFile =
        ::fstat(fd, &info) == 0 ? NotAFileReason(info.st_mode) : std::strerror(errno);
    if (!notAFile.empty()) {
        ::close(fd);
        Failed(error, notAFile);
        return State::Failed;
    }
    if (lockWithin(fd, how.mode == Mode::Exclusive ? LOCK_EX : LOCK_SH, how.patience) != 0) {
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) {
            return State::HeldElsewhere;
        }
        FailedWithErrno(error, code);
        return State::Failed;
    }
    fd_ = fd;
    if (how.writeProcessNumber) {
        // Only a hint: the lock holds whether or not the number goes in.
        const std::string hint = std::to_string(::getpid()) + "\n";
        const FileCalls& calls = SystemFileCalls();
        if (calls.truncate(fd_, 0) == 0) {
            [[maybe_unused]] const ssize_t written =
                calls.writeAt(fd_, hint.data(), hint.size(), 0);
        }
    }
    return State::Held;
}

AdvisoryLock::State AdvisoryLock::lockFolder(const std::string& folder, std::string* error) {
    if (fd_ >= 0) {
        return State::Held;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        FailedWithErrno(error, errno);
        return State::Failed;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        FailedWithErrno(error, errno);
        ::close(fd);
        return State::Failed;
    }
    fd_ = fd;
    return State::Held;
}

}  // namespace qbx
