/*
 * Opens regular files and reads them whole or in pieces. OpenForReading is the one gate: it
 * refuses anything but a regular file and hands over a descriptor that its caller must close.
 * Whole reads pass that descriptor to readToEnd, which holds them to a size limit. ReadOnlyFile
 * keeps it instead, with what fstat found, so that refresh can tell whether the opening still
 * serves; its reads name their offset and share no position. FileLength and ReadFileAt use such an
 * object for a single call.
 */
#include "base/file_reading.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/descriptor.h"
#include "base/failure_reason.h"

namespace qbx {

namespace {

// Reads until size bytes are in or the file ends.
bool readFully(int fd, long long offset, size_t size, std::string& out, std::string* error) {
    // The full size is claimed before reading and cut back afterwards: 100 bytes asked at offset
    // 40 of a 100-byte file give 60, then 0, and out ends at 60 bytes.
    out.resize(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, out.data() + done, size - done,
                                    static_cast<off_t>(offset + static_cast<long long>(done)));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return FailedWithErrno(error, errno);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    out.resize(done);
    return true;
}

constexpr const char* kLongerThanWritten = "Is longer than the program writes it";

// Reads from the descriptor's position to the end, which must come within maxBytes.
std::optional<std::string> readToEnd(int fd, size_t maxBytes, std::string* error) {
    std::string bytes;
    char piece[1 << 16];
    // With maxBytes 10, a 10-byte file comes in whole, then a read of 1 byte finds the end and it
    // is returned. A 12-byte file gives 11 bytes, which ends the loop and is a failure.
    while (bytes.size() <= maxBytes) {
        // One byte beyond the limit tells a longer file.
        const size_t wanted = std::min(sizeof piece, maxBytes - bytes.size() + 1);
        const ssize_t got = ::read(fd, piece, wanted);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            FailedWithErrno(error, errno);
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(piece, static_cast<size_t>(got));
    }
    Failed(error, kLongerThanWritten);
    return std::nullopt;
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool NothingAt(const std::string& path) {
    struct stat info {};
    // ENOTDIR means that a file stands where the path needs a folder. Other errors, such as a
    // folder that may not be searched, prove nothing and give false. A link whose target is
    // missing counts as nothing.
    return !path.empty() && ::stat(path.c_str(), &info) != 0 &&
           (errno == ENOENT || errno == ENOTDIR);
}

int OpenForReading(const std::string& path, FileOwner owner, std::string* error,
                   struct stat* look) {
    if (path.empty()) {
        Failed(error, "No file name given");
        return -1;
    }
    // Without waiting: a pipe with no writer opens at once, and is refused below. On a
    // regular file the flag changes nothing, so it stays.
    const int flags =
        O_RDONLY | O_CLOEXEC | O_NONBLOCK | (owner == FileOwner::Program ? O_NOFOLLOW : 0);
    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // With O_NOFOLLOW the system reports a link at the name itself as ELOOP, which would
        // otherwise read as a loop of links.
        if (errno == ELOOP && owner == FileOwner::Program) {
            Failed(error, "Is a symbolic link");
        } else {
            Failed(error, OpeningFailureReason(path, errno));
        }
        return -1;
    }
    Descriptor opened(fd);
    struct stat info {};
    // Looks at the descriptor, not the path again, so that the file judged is the file opened even
    // if the name has since moved to another.
    if (::fstat(fd, &info) != 0) {
        FailedWithErrno(error, errno);
        return -1;
    }
    if (const std::string reason = NotAFileReason(info.st_mode); !reason.empty()) {
        Failed(error, reason);
        return -1;
    }
    if (look) {
        *look = info;
    }
    return opened.release();
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
    const Descriptor fd(OpenForReading(path, FileOwner::User, error));
    if (!fd.valid()) {
        return std::nullopt;
    }
    // One below the string's own limit, because readToEnd may take in one byte more than maxBytes.
    return readToEnd(fd.get(), std::string().max_size() - 1, error);
}

std::optional<std::string> ReadOwnFile(const std::string& path, size_t maxBytes,
                                       std::string* error) {
    struct stat look {};
    const Descriptor fd(OpenForReading(path, FileOwner::Program, error, &look));
    if (!fd.valid()) {
        return std::nullopt;
    }
    // Refuses a file already too long before reading any of it. readToEnd keeps the same limit,
    // since the file can grow after this look.
    if (static_cast<unsigned long long>(look.st_size) > maxBytes) {
        Failed(error, kLongerThanWritten);
        return std::nullopt;
    }
    return readToEnd(fd.get(), maxBytes, error);
}

ReadOnlyFile::~ReadOnlyFile() {
    close();
}

void ReadOnlyFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        // Marks the object closed, so that the destructor or a second close does not close a
        // number that may by then belong to another file.
        fd_ = -1;
    }
}

bool ReadOnlyFile::open(const std::string& path, std::string* error) {
    // The old file goes first, so a failed open leaves the object closed, not on the previous
    // file.
    close();
    struct stat look {};
    fd_ = OpenForReading(path, FileOwner::User, error, &look);
    if (fd_ < 0) {
        return false;
    }
    path_ = path;
    length_ = static_cast<long long>(look.st_size);
    device_ = look.st_dev;
    inode_ = look.st_ino;
    changed_ = look.st_ctim;
    return true;
}

bool ReadOnlyFile::refresh(const std::string& path, std::string* error) {
    struct stat look {};
    // The look is at the path, so a file renamed over it shows as another inode. While the
    // descriptor is open, the old inode number cannot be given to a new file, so a match means the
    // same file. A failed look falls through to open, which reports the reason.
    if (fd_ >= 0 && path == path_ && ::stat(path.c_str(), &look) == 0 && look.st_dev == device_ &&
        look.st_ino == inode_ && look.st_ctim.tv_sec == changed_.tv_sec &&
        look.st_ctim.tv_nsec == changed_.tv_nsec) {
        length_ = static_cast<long long>(look.st_size);
        return true;
    }
    return open(path, error);
}

std::optional<std::string> ReadOnlyFile::readAt(long long offset, size_t size,
                                                std::string* error) const {
    std::string bytes;
    if (fd_ < 0) {
        Failed(error, "The file is not open for reading");
        return std::nullopt;
    }
    // An offset at or past the end is no failure: it gives an empty string, so callers must tell
    // that from nullopt.
    if (!readFully(fd_, offset, size, bytes, error)) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<long long> FileLength(const std::string& path, std::string* error) {
    ReadOnlyFile file;
    if (!file.open(path, error)) {
        return std::nullopt;
    }
    return file.length();
}

std::optional<std::string> ReadFileAt(const std::string& path, long long offset, size_t size,
                                      std::string* error) {
    ReadOnlyFile file;
    if (!file.open(path, error)) {
        return std::nullopt;
    }
    return file.readAt(offset, size, error);
}

}  // namespace qbx
