/*
 * Names files that lie hidden beside the database and takes the writers' lock on one of them,
 * putting a failure into words.
 */
#include "signatures/database_lock.h"

namespace qbx::signatures {

std::string FileBesideDatabase(const std::string& databasePath, std::string_view suffix) {
    // With no slash the name starts at 0; in "/a/qbx.dat" the slash is at 2, the name starts at 3,
    // and the result begins "/a/.qbx.dat".
    const size_t slash = databasePath.rfind('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    return databasePath.substr(0, name) + "." + databasePath.substr(name) + std::string(suffix);
}

std::string WritersLockPath(const std::string& databasePath) {
    return FileBesideDatabase(databasePath, ".quillbox-lock");
}

AdvisoryLock::State LockDatabase(AdvisoryLock& lock, const std::string& databasePath,
                                 AdvisoryLock::Mode mode, std::chrono::milliseconds patience,
                                 std::string* error) {
    // Whatever this object held is given up first, so a failed attempt leaves the caller without
    // its earlier lock too.
    lock.unlock();
    const std::string path = WritersLockPath(databasePath);
    std::string reason;
    const AdvisoryLock::State state = lock.lockFile(path, {mode, patience, false}, &reason);
    if (error && state == AdvisoryLock::State::HeldElsewhere) {
        *error = "another Quillbox is still writing it";
    } else if (error && state != AdvisoryLock::State::Held) {
        *error = "its lock file " + path + " could not be opened: " + reason;
    }
    return state;
}

}  // namespace qbx::signatures
