#include "base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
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

// Opens a file, not a folder, for reading; what fstat finds goes to *look.
int openForReading(const std::string& path, std::string* error, struct stat* look = nullptr) {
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
    if (look) {
        *look = info;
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

// Writes size bytes through putFrom(done), which writes what is left from byte done on,
// going on after short writes; *written says how many went in.
template <typename PutFrom>
bool writeAll(size_t size, std::string* error, PutFrom putFrom, size_t* written = nullptr) {
    size_t done = 0;
    int code = 0;
    while (done < size) {
        const ssize_t put = putFrom(done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            code = put < 0 ? errno : EIO;
            break;
        }
        done += static_cast<size_t>(put);
    }
    if (written) {
        *written = done;
    }
    return code == 0 || failWithErrno(error, code);
}

// Writes everything at the descriptor's own position.
bool writeFully(const FileCalls& calls, int fd, std::string_view bytes, std::string* error) {
    return writeAll(bytes.size(), error, [&](size_t done) {
        return calls.write(fd, bytes.data() + done, bytes.size() - done);
    });
}

// Writes everything from offset on.
bool writeFullyAt(const FileCalls& calls, int fd, long long offset, std::string_view bytes,
                  std::string* error, size_t* written = nullptr) {
    return writeAll(
        bytes.size(), error,
        [&](size_t done) {
            return calls.writeAt(fd, bytes.data() + done, bytes.size() - done,
                                 static_cast<off_t>(offset + static_cast<long long>(done)));
        },
        written);
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t processUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The mode a new file gets: what the umask leaves of rw-rw-rw-.
mode_t newFileMode() {
    return 0666 & ~processUmask();
}

// Whether files made in the folder get their permission bits from the umask alone: the
// folder has no default access control list, which would take the umask's place.
bool umaskAloneGivesModes(int folder) {
    return ::fgetxattr(folder, "system.posix_acl_default", nullptr, 0) < 0 &&
           (errno == ENODATA || errno == ENOTSUP);
}

struct ReplacedFile {
    std::string path;
    mode_t mode;
    int error;  // why there is no file to replace: a loop of links, or an unreadable one
};

// The file a path finally names, and the mode its replacement gets (the old file's, else
// a new file's): a symbolic link is followed to its target (which need not exist yet),
// so that replacing it keeps the link. As many links are followed as the system follows.
ReplacedFile finalTarget(std::string path) {
    constexpr int kMaxLinks = 40;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            const int code = errno;
            return {path, newFileMode(), code == ENOENT ? 0 : code};
        }
        if (!S_ISLNK(info.st_mode)) {
            return {path, static_cast<mode_t>(info.st_mode & 07777), 0};
        }
        std::vector<char> target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return {path, 0, errno};
        }
        // A link changed between the two looks is looked at again.
        if (length == 0 || static_cast<size_t>(length) >= target.size()) {
            continue;
        }
        const std::string next(target.data(), static_cast<size_t>(length));
        path = next.front() == '/' ? next : folderOf(path) + "/" + next;
    }
    return {path, 0, ELOOP};
}

bool flushFolder(const FileCalls& calls, const std::string& folder, std::string* error) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        return failWithErrno(error, errno);
    }
    // Some file systems cannot flush a folder; the rename is then as safe as they allow.
    if (calls.flush(fd.get()) != 0 && errno != EINVAL && errno != EROFS) {
        return failWithErrno(error, errno);
    }
    return true;
}

int systemMakeTemporary(char* nameTemplate) {
    return ::mkostemp(nameTemplate, O_CLOEXEC);
}

// An unnamed file is named from its descriptor (linkat with AT_EMPTY_PATH, which Linux
// allows since 6.10 for a file the process opened itself, and before only with a
// privilege) or else through /proc; without /proc the named way serves.
int systemMakeUnnamed(int at, const char* name, mode_t mode) {
    static const bool canBeNamed = ::access("/proc/self/fd", X_OK) == 0;
    if (!canBeNamed) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::openat(at, name, O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

int systemLink(int fd, int at, const char* name) {
    // Refused without the privilege (as if the file had no name to link from), or by a
    // sandbox that knows only the older way, it is tried through /proc; a name already
    // taken is the caller's to change.
    if (::linkat(fd, "", at, name, AT_EMPTY_PATH) == 0) {
        return 0;
    }
    if (errno == EEXIST) {
        return -1;
    }
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, self, at, name, AT_SYMLINK_FOLLOW);
}

ssize_t systemWriteAt(int fd, const void* bytes, size_t size, off_t offset) {
    return ::pwrite(fd, bytes, size, offset);
}

// What every temporary file's name holds between the target's name and its own six
// characters, so that a leftover is told from any file of the user's.
constexpr std::string_view kTemporaryMark = ".quillbox-tmp-";
constexpr size_t kTemporaryUniqueLength = 6;
constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The temporary name beside a file, with the six characters that mkstemp or
// uniqueCharacters fills in.
std::string temporaryNameFor(const std::string& path) {
    const size_t slash = path.rfind('/');
    return folderOf(path) + "/." + path.substr(slash == std::string::npos ? 0 : slash + 1) +
           std::string(kTemporaryMark) + std::string(kTemporaryUniqueLength, 'X');
}

// Fills the template's last six characters from a value that differs with every call in
// the process and from process to process (a clash is tried again).
void uniqueCharacters(std::string& nameTemplate, std::uint64_t seed) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The clock is read without a system call; the seed holds an address, which differs
    // from process to process.
    std::uint64_t value = seed ^ static_cast<std::uint64_t>(now.tv_nsec) ^
                          (static_cast<std::uint64_t>(now.tv_sec) << 20);
    // splitmix64's finaliser spreads every bit of the value over the characters.
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    value ^= value >> 31;
    for (size_t i = nameTemplate.size() - kTemporaryUniqueLength; i < nameTemplate.size(); ++i) {
        nameTemplate[i] = kNameCharacters[value % kNameCharacters.size()];
        value /= kNameCharacters.size();
    }
}

}  // namespace

void LetWritesPastTheSizeLimitFail() {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool IsTemporaryName(std::string_view name) {
    const size_t mark = name.rfind(kTemporaryMark);
    return name.size() > 1 && name.front() == '.' && mark != std::string_view::npos && mark > 1 &&
           name.size() - mark - kTemporaryMark.size() == kTemporaryUniqueLength &&
           name.find_first_not_of(kNameCharacters, mark + kTemporaryMark.size()) ==
               std::string_view::npos;
}

int RemoveLeftoverTemporaries(const std::string& folder, std::time_t changedBefore) {
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) {
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(entries)) {
        if (!IsTemporaryName(entry->d_name)) {
            continue;
        }
        struct stat info {};
        if (::fstatat(::dirfd(entries), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_mtime < changedBefore &&
            ::unlinkat(::dirfd(entries), entry->d_name, 0) == 0) {
            ++removed;
        }
    }
    ::closedir(entries);
    return removed;
}

std::string ReplacedFileFolder(const std::string& path) {
    return folderOf(finalTarget(path).path);
}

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
    close();
}

void ReadOnlyFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool ReadOnlyFile::open(const std::string& path, std::string* error) {
    close();
    struct stat look {};
    fd_ = openForReading(path, error, &look);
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
                 std::string* error, const FileCalls& calls) {
    if (path.empty()) {
        return fail(error, "No file name given");
    }
    const int flags = O_WRONLY | O_CLOEXEC | (mayCreate ? O_CREAT : 0);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        return failWithErrno(error, errno);
    }
    if (!writeFullyAt(calls, fd, offset, bytes, error)) {
        calls.close(fd);
        return false;
    }
    const bool flushed = calls.flush(fd) == 0;
    const int code = errno;
    const bool closed = calls.close(fd) == 0;
    if (!flushed || !closed) {
        return failWithErrno(error, flushed ? errno : code);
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
        return fail(error, "The file is not open for writing");
    }
    return writeFullyAt(*calls_, fd_, offset, bytes, error, written);
}

bool WritableFile::truncate(long long length, std::string* error) {
    if (fd_ < 0 || calls_->truncate(fd_, static_cast<off_t>(length)) != 0) {
        return failWithErrno(error, fd_ < 0 ? EBADF : errno);
    }
    return true;
}

bool WritableFile::finish(std::string* error) {
    if (fd_ < 0) {
        return fail(error, "The file is not open for writing");
    }
    const bool flushed = calls_->flush(fd_) == 0;
    const int code = errno;
    const bool closed = calls_->close(fd_) == 0;
    fd_ = -1;
    if (!flushed || !closed) {
        return failWithErrno(error, flushed ? errno : code);
    }
    return true;
}

bool FlushFolder(const std::string& folder, std::string* error, const FileCalls& calls) {
    return flushFolder(calls, folder, error);
}

bool TruncateFile(const std::string& path, long long length, std::string* error,
                  const FileCalls& calls) {
    WritableFile file(calls);
    return file.open(path, error) && file.truncate(length, error) && file.finish(error);
}

const FileCalls& SystemFileCalls() {
    static const FileCalls calls = {
        systemMakeTemporary, ::write,    ::fsync,       ::close,     ::rename,
        systemMakeUnnamed,   systemLink, systemWriteAt, ::ftruncate, ::unlink};
    return calls;
}

KeptFolder::~KeptFolder() {
    forget();
}

int KeptFolder::descriptorFor(const std::string& path) {
    if (fd_ >= 0 && path == path_) {
        return fd_;
    }
    forget();
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) {
        path_ = path;
        umask_ = umaskAloneGivesModes(fd_) ? processUmask() : kUnknownUmask;
    }
    return fd_;
}

int KeptFolder::descriptorIfFor(const std::string& path) const {
    return path == path_ ? fd_ : -1;
}

bool KeptFolder::makesFilesWithMode(mode_t mode) const {
    return umask_ != kUnknownUmask && (mode & umask_) == 0;
}

void KeptFolder::forget() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    path_.clear();
    umask_ = kUnknownUmask;
}

namespace {

// The file a path names, looked at through the folder kept for it when that is open:
// a regular file found there is the one to replace, while anything else is looked at
// from the path. Should the kept folder no longer be the path's, the rename fails and
// the replacement is made again from the path alone, so what was found there is never
// acted on.
ReplacedFile targetThrough(const KeptFolder* folder, std::string path) {
    const int fd = folder ? folder->descriptorIfFor(folderOf(path)) : -1;
    struct stat info {};
    if (fd >= 0 &&
        ::fstatat(fd, path.c_str() + path.rfind('/') + 1, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode)) {
        return {std::move(path), static_cast<mode_t>(info.st_mode & 07777), 0};
    }
    return finalTarget(std::move(path));
}

}  // namespace

FileReplacement::FileReplacement(std::string path, const FileCalls& calls, Flush flush,
                                 KeptFolder* folder)
    : calls_(calls), flush_(flush), kept_(folder), folder_(AT_FDCWD) {
    ReplacedFile target = targetThrough(folder, std::move(path));
    path_ = std::move(target.path);
    mode_ = target.mode;
    targetError_ = target.error;
}

FileReplacement::~FileReplacement() {
    cancel();
}

bool FileReplacement::failedWith(std::string* error, int code) {
    failure_ = code;
    return failWithErrno(error, code);
}

void FileReplacement::cancel() {
    if (fd_ >= 0) {
        calls_.close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlinkat(folder_, temporary_.c_str(), 0);
        temporary_.clear();
    }
}

bool FileReplacement::open(std::string* error) {
    cancel();
    if (path_.empty()) {
        return fail(error, "No file name given");
    }
    if (targetError_ != 0) {
        return failedWith(error, targetError_);
    }
    // Unnamed, a file being written cannot outlive a crash; where the file system cannot
    // make one, a named file serves.
    const std::string folder = folderOf(path_);
    folder_ = kept_ ? kept_->descriptorFor(folder) : -1;
    if (folder_ < 0) {
        folder_ = AT_FDCWD;
    }
    fd_ = calls_.makeUnnamed(folder_, folder_ == AT_FDCWD ? folder.c_str() : ".", mode_);
    if (fd_ < 0) {
        // Made from the path, the named file is flushed from the path too.
        folder_ = AT_FDCWD;
        std::string name = temporaryNameFor(path_);
        fd_ = calls_.makeTemporary(name.data());
        if (fd_ < 0) {
            return failedWith(error, errno);
        }
        temporary_ = name;
    }
    const bool hasMode = folder_ != AT_FDCWD && kept_->makesFilesWithMode(mode_);
    if (!hasMode && ::fchmod(fd_, mode_) != 0) {
        const int code = errno;
        cancel();
        return failedWith(error, code);
    }
    return true;
}

bool FileReplacement::write(std::string_view bytes, std::string* error) {
    if (fd_ < 0) {
        failure_ = EBADF;
        return fail(error, "The file is not open for writing");
    }
    if (!writeFully(calls_, fd_, bytes, error)) {
        failure_ = EIO;  // whatever the write's own reason, never a folder gone from the path
        cancel();
        return false;
    }
    return true;
}

// An unnamed temporary file gets its name only now, complete and on the disk, to be
// renamed at once.
bool FileReplacement::nameTemporary(std::string* error) {
    if (!temporary_.empty()) {
        return true;
    }
    const std::string path = temporaryNameFor(path_);
    std::string name = folder_ == AT_FDCWD ? path : path.substr(path.rfind('/') + 1);
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        uniqueCharacters(name, reinterpret_cast<std::uintptr_t>(this) + attempt);
        if (calls_.link(fd_, folder_, name.c_str()) == 0) {
            temporary_ = name;
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return failedWith(error, errno);
}

bool FileReplacement::commit(std::string* error) {
    if (fd_ < 0) {
        failure_ = EBADF;
        return fail(error, "The file is not open for writing");
    }
    if (flush_ == Flush::FileAndFolder && calls_.flush(fd_) != 0) {
        const int code = errno;
        cancel();
        return failedWith(error, code);
    }
    if (!nameTemporary(error)) {
        cancel();
        return false;
    }
    const int closed = calls_.close(fd_);
    fd_ = -1;
    if (closed != 0) {
        const int code = errno;
        cancel();
        return failedWith(error, code);
    }
    // Renamed from its path, also when it was named through a kept folder: the rename
    // finds it only when the path still leads to that folder.
    const std::string from = folder_ == AT_FDCWD ? temporary_ : folderOf(path_) + "/" + temporary_;
    if (calls_.rename(from.c_str(), path_.c_str()) != 0) {
        const int code = errno;
        cancel();
        return failedWith(error, code);
    }
    temporary_.clear();
    // The new file is in place from here on, and callers act on that (a table follows the
    // file it describes). A folder that cannot be flushed only leaves the rename less sure
    // to survive a crash, so it cannot turn the replacement into a failure.
    if (flush_ == Flush::FileAndFolder) {
        if (folder_ == AT_FDCWD) {
            flushFolder(calls_, folderOf(path_), nullptr);
        } else {
            calls_.flush(folder_);
        }
    }
    return true;
}

bool ReplaceWholeFile(const std::string& path, std::string_view bytes, std::string* error,
                      const FileCalls& calls, Flush flush, KeptFolder* folder) {
    if (folder) {
        FileReplacement replacement(path, calls, flush, folder);
        if (replacement.open(error) && replacement.write(bytes, error) &&
            replacement.commit(error)) {
            return true;
        }
        folder->forget();
        // Not found is what a kept folder the path no longer leads to gives (or one since
        // removed): the path alone decides then.
        if (replacement.failure() != ENOENT) {
            return false;
        }
    }
    FileReplacement replacement(path, calls, flush);
    return replacement.open(error) && replacement.write(bytes, error) && replacement.commit(error);
}

}  // namespace qbx
