#include "signatures/database_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace qbx::signatures {

namespace {

// Opens the lock file for reading, which is all flock needs: a lock file made by another
// user, or lying in a folder mounted read-only since, serves as well. Never follows a
// symbolic link, and never waits on a named pipe put in its place. *making says whether
// the failure, if any, was that of making the file.
int openLockFile(const std::string& path, int* code, bool* making) {
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    // One more round when a link was taken away, or another writer made the file first.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(path.c_str(), kFlags);
        *making = fd < 0 && errno == ENOENT;
        if (*making) {
            fd = ::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
            if (fd < 0 && errno == EEXIST) {
                continue;
            }
        }
        if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) {
            continue;
        }
        if (fd < 0) {
            *code = errno;
            return -1;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            *code = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
            ::close(fd);
            return -1;
        }
        return fd;
    }
    *code = EAGAIN;
    return -1;
}

}  // namespace

std::string FileBesideDatabase(const std::string& databasePath, std::string_view suffix) {
    const size_t slash = databasePath.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    return databasePath.substr(0, name) + "." + databasePath.substr(name) + std::string(suffix);
}

std::string WritersLockPath(const std::string& databasePath) {
    return FileBesideDatabase(databasePath, ".quillbox-lock");
}

DatabaseLock::~DatabaseLock() {
    unlock();
}

void DatabaseLock::unlock() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

DatabaseLock::State DatabaseLock::lock(const std::string& databasePath, Mode mode,
                                       std::chrono::milliseconds patience, std::string* error) {
    unlock();
    const std::string path = WritersLockPath(databasePath);
    int code = 0;
    bool making = false;
    const int fd = openLockFile(path, &code, &making);
    if (fd < 0) {
        if (making && (code == EROFS || code == EACCES)) {
            return State::NoLockFile;
        }
        if (error) {
            *error = "its lock file " + path + " could not be opened: " + std::strerror(code);
        }
        return State::Failed;
    }
    const int operation = (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd, operation) == 0) {
            fd_ = fd;
            return State::Held;
        }
        code = errno;
        if (code == EINTR) {
            continue;
        }
        if (code != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        // flock cannot wait with a limit; a writer holds the lock for milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(fd);
    if (code == EWOULDBLOCK) {
        if (error) {
            *error = "another Quillbox is still writing it";
        }
        return State::Busy;
    }
    if (error) {
        *error = "its lock file " + path + " could not be locked: " + std::strerror(code);
    }
    return State::Failed;
}

}  // namespace qbx::signatures
