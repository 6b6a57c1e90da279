#include "base/lock_file.h"

#include "base/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qbx {

LockFile::~LockFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

LockFile::State LockFile::lock(const std::string& path, std::string* error) {
    const auto failed = [error](int code) {
        if (error) {
            *error = std::strerror(code);
        }
        return State::Failed;
    };
    if (fd_ >= 0) {
        return State::Held;
    }
    // Closed on exec: a program this one starts (the newsreader) must not go on holding
    // the lock after this one has ended.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return failed(errno);
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int code = errno;
        ::close(fd);
        return code == EWOULDBLOCK ? State::HeldElsewhere : failed(code);
    }
    fd_ = fd;
    // Only a hint: the lock holds whether or not the number goes in.
    const std::string hint = std::to_string(::getpid()) + "\n";
    const FileCalls& calls = SystemFileCalls();
    if (calls.truncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = calls.writeAt(fd_, hint.data(), hint.size(), 0);
    }
    return State::Held;
}

}  // namespace qbx
