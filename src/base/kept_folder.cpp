#include "base/kept_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

namespace qbx {

namespace {

// Whether files made in the folder get their permission bits from the umask alone: the
// folder has no default access control list, which would take the umask's place.
bool umaskAloneGivesModes(int folder) {
    return ::fgetxattr(folder, "system.posix_acl_default", nullptr, 0) < 0 &&
           (errno == ENODATA || errno == ENOTSUP);
}

}  // namespace

mode_t ProcessUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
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
        umask_ = umaskAloneGivesModes(fd_) ? ProcessUmask() : kUnknownUmask;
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

}  // namespace qbx
