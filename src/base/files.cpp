#include "base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace qbx {

namespace {

bool fail(std::string* error, const std::string& reason) {
    if (error) {
        *error = reason;
    }
    return false;
}

bool failWithErrno(std::string* error, int code) {
    return fail(error, std::strerror(code));
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now, so that a failure of the close is seen.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Opens a file, not a folder, for reading; its length goes to *length.
int openForReading(const std::string& path, std::string* error, long long* length = nullptr) {
    if (path.empty()) {
        fail(error, "No file name given");
        return -1;
    }
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        failWithErrno(error, errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int code = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        failWithErrno(error, code);
        return -1;
    }
    if (length) {
        *length = static_cast<long long>(info.st_size);
    }
    return fd;
}

// Reads until size bytes are in or the file ends.
bool readFully(int fd, long long offset, size_t size, std::string& out, std::string* error) {
    out.resize(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, out.data() + done, size - done,
                                    static_cast<off_t>(offset + static_cast<long long>(done)));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return failWithErrno(error, errno);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    out.resize(done);
    return true;
}

// Writes everything, going on after short writes.
bool writeFully(const FileCalls& calls, int fd, std::string_view bytes, std::string* error) {
    while (!bytes.empty()) {
        const ssize_t written = calls.write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return failWithErrno(error, errno);
        }
        if (written == 0) {
            return failWithErrno(error, EIO);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode a new file gets: what the umask leaves of rw-rw-rw-.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

struct ReplacedFile {
    std::string path;
    mode_t mode;
};

// The file a path finally names, and the mode its replacement gets (the old file's, else
// a new file's): a symbolic link is followed to its target (which need not exist yet),
// so that replacing it keeps the link.
ReplacedFile finalTarget(std::string path) {
    constexpr int kMaxLinks = 40;
    for (int links = 0; links < kMaxLinks; ++links) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            break;
        }
        if (!S_ISLNK(info.st_mode)) {
            return {path, static_cast<mode_t>(info.st_mode & 07777)};
        }
        std::vector<char> target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<size_t>(length) >= target.size()) {
            break;
        }
        const std::string next(target.data(), static_cast<size_t>(length));
        path = next.front() == '/' ? next : folderOf(path) + "/" + next;
    }
    return {path, newFileMode()};
}

bool flushFolder(const std::string& folder, std::string* error) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        return failWithErrno(error, errno);
    }
    // Some file systems cannot flush a folder; the rename is then as safe as they allow.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) {
        return failWithErrno(error, errno);
    }
    return true;
}

int systemMakeTemporary(char* nameTemplate) {
    return ::mkostemp(nameTemplate, O_CLOEXEC);
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
    Descriptor fd(openForReading(path, error));
    if (!fd.valid()) {
        return std::nullopt;
    }
    std::string bytes;
    char piece[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd.get(), piece, sizeof piece);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            failWithErrno(error, errno);
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(piece, static_cast<size_t>(got));
    }
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool ReadOnlyFile::open(const std::string& path, std::string* error) {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = openForReading(path, error, &length_);
    return fd_ >= 0;
}

std::optional<std::string> ReadOnlyFile::readAt(long long offset, size_t size,
                                                std::string* error) const {
    std::string bytes;
    if (fd_ < 0) {
        fail(error, "The file is not open for reading");
        return std::nullopt;
    }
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

bool WriteFileAt(const std::string& path, long long offset, std::string_view bytes, bool mayCreate,
                 std::string* error) {
    if (path.empty()) {
        return fail(error, "No file name given");
    }
    const int flags = O_WRONLY | O_CLOEXEC | (mayCreate ? O_CREAT : 0);
    Descriptor fd(::open(path.c_str(), flags, 0666));
    if (!fd.valid()) {
        return failWithErrno(error, errno);
    }
    if (::lseek(fd.get(), static_cast<off_t>(offset), SEEK_SET) < 0) {
        return failWithErrno(error, errno);
    }
    if (!writeFully(SystemFileCalls(), fd.get(), bytes, error)) {
        return false;
    }
    if (::fsync(fd.get()) != 0 || fd.close() != 0) {
        return failWithErrno(error, errno);
    }
    return true;
}

WritableFile::~WritableFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool WritableFile::open(const std::string& path, std::string* error) {
    if (path.empty()) {
        return fail(error, "No file name given");
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return failWithErrno(error, errno);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return failWithErrno(error, code);
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
    length_ = static_cast<long long>(info.st_size);
    return true;
}

bool WritableFile::writeAt(long long offset, std::string_view bytes, std::string* error,
                           size_t* written) {
    size_t done = 0;
    const auto report = [&] {
        if (written) {
            *written = done;
        }
    };
    if (fd_ < 0) {
        report();
        return fail(error, "The file is not open for writing");
    }
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                     static_cast<off_t>(offset + static_cast<long long>(done)));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            report();
            return failWithErrno(error, put < 0 ? errno : EIO);
        }
        done += static_cast<size_t>(put);
    }
    report();
    return true;
}

bool WritableFile::truncate(long long length, std::string* error) {
    if (fd_ < 0 || ::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
        return failWithErrno(error, fd_ < 0 ? EBADF : errno);
    }
    return true;
}

bool WritableFile::finish(std::string* error) {
    if (fd_ < 0) {
        return fail(error, "The file is not open for writing");
    }
    const bool flushed = ::fsync(fd_) == 0;
    const int code = errno;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!flushed || !closed) {
        return failWithErrno(error, flushed ? errno : code);
    }
    return true;
}

bool TruncateFile(const std::string& path, long long length, std::string* error) {
    if (::truncate(path.c_str(), static_cast<off_t>(length)) != 0) {
        return failWithErrno(error, errno);
    }
    return true;
}

const FileCalls& SystemFileCalls() {
    static const FileCalls calls = {systemMakeTemporary, ::write, ::fsync, ::close, ::rename};
    return calls;
}

FileReplacement::FileReplacement(std::string path, const FileCalls& calls) : calls_(calls) {
    ReplacedFile target = finalTarget(std::move(path));
    path_ = std::move(target.path);
    mode_ = target.mode;
}

FileReplacement::~FileReplacement() {
    cancel();
}

void FileReplacement::cancel() {
    if (fd_ >= 0) {
        calls_.close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool FileReplacement::open(std::string* error) {
    cancel();
    if (path_.empty()) {
        return fail(error, "No file name given");
    }
    std::string name = folderOf(path_) + "/.";
    name += path_.substr(path_.rfind('/') + 1);
    name += ".XXXXXX";
    const int fd = calls_.makeTemporary(name.data());
    if (fd < 0) {
        return failWithErrno(error, errno);
    }
    fd_ = fd;
    temporary_ = name;
    if (::fchmod(fd_, mode_) != 0) {
        const int code = errno;
        cancel();
        return failWithErrno(error, code);
    }
    return true;
}

bool FileReplacement::write(std::string_view bytes, std::string* error) {
    if (fd_ < 0) {
        return fail(error, "The file is not open for writing");
    }
    if (!writeFully(calls_, fd_, bytes, error)) {
        cancel();
        return false;
    }
    return true;
}

bool FileReplacement::commit(std::string* error) {
    if (fd_ < 0) {
        return fail(error, "The file is not open for writing");
    }
    if (calls_.flush(fd_) != 0) {
        const int code = errno;
        cancel();
        return failWithErrno(error, code);
    }
    const int closed = calls_.close(fd_);
    fd_ = -1;
    if (closed != 0) {
        const int code = errno;
        cancel();
        return failWithErrno(error, code);
    }
    if (calls_.rename(temporary_.c_str(), path_.c_str()) != 0) {
        const int code = errno;
        cancel();
        return failWithErrno(error, code);
    }
    temporary_.clear();
    // The new file is in place from here on, and callers act on that (a table follows the
    // file it describes). A folder that cannot be flushed only leaves the rename less sure
    // to survive a crash, so it cannot turn the replacement into a failure.
    flushFolder(folderOf(path_), nullptr);
    return true;
}

bool ReplaceWholeFile(const std::string& path, std::string_view bytes, std::string* error,
                      const FileCalls& calls) {
    FileReplacement replacement(path, calls);
    return replacement.open(error) && replacement.write(bytes, error) && replacement.commit(error);
}

}  // namespace qbx
