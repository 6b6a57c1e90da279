/*
 * Writes into files in place, either in one call that opens, writes, flushes and closes, or
 * through an object that keeps the descriptor from open to finish. Both ways open through
 * openForWriting and then work on the descriptor through the FileCalls they were given. Success is
 * known only after the flush and the close, so a caller of WritableFile must end with finish: the
 * destructor closes without flushing or reporting.
 */
#include "base/writable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/failure_reason.h"

namespace qbx {

namespace {

// Opens a file for writing in place, refusing anything but a regular file without
// waiting on it (a pipe with no reader would otherwise hold the program): the descriptor,
// or -1 with the reason. What fstat found goes to *look.
int openForWriting(const std::string& path, bool mayCreate, std::string* error, struct stat* look) {
    if (path.empty()) {
        Failed(error, "No file name given");
        return -1;
    }
    // With O_NONBLOCK, opening a pipe that has no reader fails at once. Without O_TRUNC, the bytes
    // outside the written range stay.
    const int flags = O_WRONLY | O_CLOEXEC | O_NONBLOCK | (mayCreate ? O_CREAT : 0);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        Failed(error, OpeningFailureReason(path, errno));
        return -1;
    }
    if (::fstat(fd, look) != 0) {
        // Saved first, as close may overwrite errno.
        const int code = errno;
        ::close(fd);
        FailedWithErrno(error, code);
        return -1;
    }
    // The mode comes from the open descriptor, so the file judged is the very one that will be
    // written.
    if (const std::string reason = NotAFileReason(look->st_mode); !reason.empty()) {
        ::close(fd);
        Failed(error, reason);
        return -1;
    }
    return fd;
}

}  // namespace

bool WriteFileAt(const std::string& path, long long offset, std::string_view bytes, bool mayCreate,
                 std::string* error, const FileCalls& calls) {
    struct stat look {};
    const int fd = openForWriting(path, mayCreate, error, &look);
    if (fd < 0) {
        return false;
    }
    if (!WriteAllAt(calls, fd, offset, bytes, error)) {
        calls.close(fd);
        return false;
    }
    const bool flushed = calls.flush(fd) == 0;
    // The close runs even after a failed flush, so that the descriptor is released, and it may
    // overwrite errno. The flush's code is kept here and takes precedence in the report.
    const int code = errno;
    const bool closed = calls.close(fd) == 0;
    if (!flushed || !closed) {
        return FailedWithErrno(error, flushed ? errno : code);
    }
    return true;
}

WritableFile::WritableFile() : WritableFile(SystemFileCalls()) {}

// Only the address is kept, so calls must outlive this object.
WritableFile::WritableFile(const FileCalls& calls) : calls_(&calls) {}

WritableFile::~WritableFile() {
    if (fd_ >= 0) {
        calls_->close(fd_);
    }
}

bool WritableFile::open(const std::string& path, std::string* error) {
    struct stat info {};
    // Unlike WriteFileAt, this creates no file. The new file is opened before the old one is
    // closed, so a failure leaves the earlier descriptor and length_ in place.
    const int fd = openForWriting(path, false, error, &info);
    if (fd < 0) {
        return false;
    }
    if (fd_ >= 0) {
        calls_->close(fd_);
    }
    fd_ = fd;
    length_ = static_cast<long long>(info.st_size);
    return true;
}

bool WritableFile::writeAt(long long offset, std::string_view bytes, std::string* error,
                           size_t* written) {
    if (fd_ < 0) {
        if (written) {
            *written = 0;
        }
        return Failed(error, "The file is not open for writing");
    }
    return WriteAllAt(*calls_, fd_, offset, bytes, error, written);
}

bool WritableFile::truncate(long long length, std::string* error) {
    if (fd_ < 0 || calls_->truncate(fd_, static_cast<off_t>(length)) != 0) {
        // With no file open no call was made, and errno would be left over from something earlier,
        // so EBADF is given.
        return FailedWithErrno(error, fd_ < 0 ? EBADF : errno);
    }
    return true;
}

bool WritableFile::finish(std::string* error) {
    if (fd_ < 0) {
        return Failed(error, "The file is not open for writing");
    }
    const bool flushed = calls_->flush(fd_) == 0;
    const int code = errno;
    const bool closed = calls_->close(fd_) == 0;
    // Given up even when a step failed, so that the destructor does not close the same number
    // again; another try needs a new open.
    fd_ = -1;
    if (!flushed || !closed) {
        return FailedWithErrno(error, flushed ? errno : code);
    }
    return true;
}

bool TruncateFile(const std::string& path, long long length, std::string* error,
                  const FileCalls& calls) {
    WritableFile file(calls);
    // Each step runs only when the one before succeeded; if truncate fails, the destructor closes
    // the file.
    return file.open(path, error) && file.truncate(length, error) && file.finish(error);
}

}  // namespace qbx
