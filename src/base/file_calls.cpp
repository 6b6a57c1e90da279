#include "base/file_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include "base/descriptor.h"
#include "base/failure_reason.h"

namespace qbx {

namespace {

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
    return code == 0 || FailedWithErrno(error, code);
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

}  // namespace

const FileCalls& SystemFileCalls() {
    static const FileCalls calls = {
        systemMakeTemporary, ::write,    ::fsync,       ::close,     ::rename,
        systemMakeUnnamed,   systemLink, systemWriteAt, ::ftruncate, ::unlink};
    return calls;
}

bool FlushFolder(const std::string& folder, std::string* error, const FileCalls& calls) {
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        return FailedWithErrno(error, errno);
    }
    // Some file systems cannot flush a folder; the rename is then as safe as they allow.
    if (calls.flush(fd.get()) != 0 && errno != EINVAL && errno != EROFS) {
        return FailedWithErrno(error, errno);
    }
    return true;
}

void LetWritesPastTheSizeLimitFail() {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool WriteAll(const FileCalls& calls, int fd, std::string_view bytes, std::string* error) {
    return writeAll(bytes.size(), error, [&](size_t done) {
        return calls.write(fd, bytes.data() + done, bytes.size() - done);
    });
}

bool WriteAllAt(const FileCalls& calls, int fd, long long offset, std::string_view bytes,
                std::string* error, size_t* written) {
    return writeAll(
        bytes.size(), error,
        [&](size_t done) {
            return calls.writeAt(fd, bytes.data() + done, bytes.size() - done,
                                 static_cast<off_t>(offset + static_cast<long long>(done)));
        },
        written);
}

}  // namespace qbx
