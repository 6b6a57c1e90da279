#include "base/writable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/failure_reason.h"

namespace qbx {

bool WriteFileAt(const std::string& path, long long offset, std::string_view bytes, bool mayCreate,
                 std::string* error, const FileCalls& calls) {
    if (path.empty()) {
        return Failed(error, "No file name given");
    }
    const int flags = O_WRONLY | O_CLOEXEC | (mayCreate ? O_CREAT : 0);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        return FailedWithErrno(error, errno);
    }
    if (!WriteAllAt(calls, fd, offset, bytes, error)) {
        calls.close(fd);
        return false;
    }
    const bool flushed = calls.flush(fd) == 0;
    const int code = errno;
    const bool closed = calls.close(fd) == 0;
    if (!flushed || !closed) {
        return FailedWithErrno(error, flushed ? errno : code);
    }
    return true;
}

WritableFile::WritableFile() : WritableFile(SystemFileCalls()) {}

WritableFile::WritableFile(const FileCalls& calls) : calls_(&calls) {}

WritableFile::~WritableFile() {
    if (fd_ >= 0) {
        calls_->close(fd_);
    }
}

bool WritableFile::open(const std::string& path, std::string* error) {
    if (path.empty()) {
        return Failed(error, "No file name given");
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return FailedWithErrno(error, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return FailedWithErrno(error, code);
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
    fd_ = -1;
    if (!flushed || !closed) {
        return FailedWithErrno(error, flushed ? errno : code);
    }
    return true;
}

bool TruncateFile(const std::string& path, long long length, std::string* error,
                  const FileCalls& calls) {
    WritableFile file(calls);
    return file.open(path, error) && file.truncate(length, error) && file.finish(error);
}

}  // namespace qbx
