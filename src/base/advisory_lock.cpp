#include "base/advisory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "base/failure_reason.h"
#include "base/file_calls.h"

namespace qbx {

namespace {

AdvisoryLock::State failedWith(std::string* error, int code) {
    FailedWithErrno(error, code);
    return AdvisoryLock::State::Failed;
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
    // Closed on exec: a program this one starts (the newsreader) must not go on holding
    // the lock after this one has ended.
    const State state =
        take(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644), false, error);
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
