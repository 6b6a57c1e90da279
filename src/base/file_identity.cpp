/*
 * Takes a snapshot of which file a path leads to and in what state, so that a later look can tell
 * whether what was derived from it still holds. An identity is compared field by field or through
 * its text, and ChangedJustNow tells when its stamps are too fresh to rely on.
 */
#include "base/file_identity.h"

#include <sys/stat.h>

#include <ctime>

namespace qbx {

namespace {

// Time stamps of Linux file systems follow a coarse clock, a few milliseconds a tick.
constexpr long long kClockTickNanoseconds = 20'000'000;

}  // namespace

// Nanoseconds are not padded, so 5 seconds and 7 nanoseconds read 5.7: good for comparing, not as
// a decimal time.
std::string FileIdentity::text() const {
    return std::to_string(device) + ":" + std::to_string(inode) + ":" + std::to_string(size) + ":" +
           std::to_string(modifiedSeconds) + "." + std::to_string(modifiedNanoseconds) + ":" +
           std::to_string(changedSeconds) + "." + std::to_string(changedNanoseconds);
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    FileIdentity identity;
    identity.device = static_cast<unsigned long long>(status.st_dev);
    identity.inode = static_cast<unsigned long long>(status.st_ino);
    identity.size = static_cast<long long>(status.st_size);
    identity.modifiedSeconds = static_cast<long long>(status.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<long long>(status.st_mtim.tv_nsec);
    identity.changedSeconds = static_cast<long long>(status.st_ctim.tv_sec);
    identity.changedNanoseconds = static_cast<long long>(status.st_ctim.tv_nsec);
    return identity;
}

bool FileIdentity::operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modifiedSeconds == other.modifiedSeconds &&
           modifiedNanoseconds == other.modifiedNanoseconds &&
           changedSeconds == other.changedSeconds && changedNanoseconds == other.changedNanoseconds;
}

bool ChangedJustNow(const FileIdentity& identity) {
    timespec now{};
    // Without a clock the cautious answer is that the file has just changed.
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) {
        return true;
    }
    // The change time moves on with every change, whatever is done to the modification
    // time.
    const long long since =
        (static_cast<long long>(now.tv_sec) - identity.changedSeconds) * 1'000'000'000LL +
        (static_cast<long long>(now.tv_nsec) - identity.changedNanoseconds);
    // Changed at 5.990 s and asked at 6.005 s gives 1,000,000,000 - 985,000,000 = 15,000,000, so
    // true. A change time ahead of the clock gives a negative number and is true as well.
    return since < kClockTickNanoseconds;
}

}  // namespace qbx
