#include "base/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "base/descriptor.h"
#include "base/failure_reason.h"
#include "base/temporary_names.h"
#include "base/text.h"

namespace qbx {

namespace {

// The mode a new file gets: what the umask leaves of rw-rw-rw-.
mode_t newFileMode() {
    return 0666 & ~ProcessUmask();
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
        path = next.front() == '/' ? next : PathInFolder(FolderOfPath(path), next);
    }
    return {path, 0, ELOOP};
}

// The program's own file at path, which is replaced whatever stands at its name: it keeps
// its mode when it is a file, and anything else gives way to a new file.
ReplacedFile ownFile(std::string path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        return {std::move(path), static_cast<mode_t>(info.st_mode & 07777), 0};
    }
    return {std::move(path), newFileMode(), 0};
}

// The file a path names, looked at through the folder kept for it when that is open:
// a regular file found there is the one to replace, while anything else is looked at
// from the path. Should the kept folder no longer be the path's, the rename fails and
// the replacement is made again from the path alone, so what was found there is never
// acted on.
ReplacedFile targetThrough(const KeptFolder* folder, std::string path) {
    const int fd = folder ? folder->descriptorIfFor(FolderOfPath(path)) : -1;
    struct stat info {};
    if (fd >= 0 &&
        ::fstatat(fd, path.c_str() + path.rfind('/') + 1, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode)) {
        return {std::move(path), static_cast<mode_t>(info.st_mode & 07777), 0};
    }
    return finalTarget(std::move(path));
}

}  // namespace

std::string ReplacedFileFolder(const std::string& path) {
    return FolderOfPath(finalTarget(path).path);
}

FileReplacement::FileReplacement(std::string path, const FileCalls& calls, FileOwner owner,
                                 KeptFolder* folder)
    : calls_(calls), owner_(owner), kept_(folder), folder_(AT_FDCWD) {
    ReplacedFile target = owner == FileOwner::Program ? ownFile(std::move(path))
                                                      : targetThrough(folder, std::move(path));
    path_ = std::move(target.path);
    mode_ = target.mode;
    targetError_ = target.error;
}

FileReplacement::~FileReplacement() {
    cancel();
}

bool FileReplacement::failedWith(std::string* error, int code) {
    failure_ = code;
    return FailedWithErrno(error, code);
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
        return Failed(error, "No file name given");
    }
    if (targetError_ != 0) {
        return failedWith(error, targetError_);
    }
    // Unnamed, a file being written cannot outlive a crash; where the file system cannot
    // make one, a named file serves.
    const std::string folder = FolderOfPath(path_);
    folder_ = kept_ ? kept_->descriptorFor(folder) : -1;
    if (folder_ < 0) {
        folder_ = AT_FDCWD;
    }
    fd_ = calls_.makeUnnamed(folder_, folder_ == AT_FDCWD ? folder.c_str() : ".", mode_);
    if (fd_ < 0) {
        // Made from the path, the named file is flushed from the path too.
        folder_ = AT_FDCWD;
        std::string name = TemporaryNameFor(path_);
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
        return Failed(error, "The file is not open for writing");
    }
    if (!WriteAll(calls_, fd_, bytes, error)) {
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
    const std::string path = TemporaryNameFor(path_);
    std::string name = folder_ == AT_FDCWD ? path : path.substr(path.rfind('/') + 1);
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        FillUniqueCharacters(name, reinterpret_cast<std::uintptr_t>(this) + attempt);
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
        return Failed(error, "The file is not open for writing");
    }
    if (owner_ == FileOwner::User && calls_.flush(fd_) != 0) {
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
    const std::string from =
        folder_ == AT_FDCWD ? temporary_ : PathInFolder(FolderOfPath(path_), temporary_);
    if (calls_.rename(from.c_str(), path_.c_str()) != 0) {
        const int code = errno;
        cancel();
        return failedWith(error, code);
    }
    temporary_.clear();
    // The new file is in place from here on, and callers act on that (a table follows the
    // file it describes). A folder that cannot be flushed only leaves the rename less sure
    // to survive a crash, so it cannot turn the replacement into a failure.
    if (owner_ == FileOwner::User) {
        if (folder_ == AT_FDCWD) {
            FlushFolder(FolderOfPath(path_), nullptr, calls_);
        } else {
            calls_.flush(folder_);
        }
    }
    return true;
}

bool ReplaceWholeFile(const std::string& path, std::string_view bytes, std::string* error,
                      const FileCalls& calls, FileOwner owner, KeptFolder* folder) {
    if (folder) {
        FileReplacement replacement(path, calls, owner, folder);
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
    FileReplacement replacement(path, calls, owner);
    return replacement.open(error) && replacement.write(bytes, error) && replacement.commit(error);
}

}  // namespace qbx
