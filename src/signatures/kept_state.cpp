/*
 * Tells whether a file is still the one seen before, hashes and encodes bytes, and wraps a
 * read-only mapping and a folder lock in objects that release them. IdentifyFile takes the
 * snapshot that FileIdentity compares or turns into text, and ChangedJustNow judges whether that
 * snapshot is old enough to rely on. MappedFile and FolderLock start out empty, get their resource
 * from map or lock, and give it up in their destructors.
 */
#include "signatures/kept_state.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

#include "base/files.h"

namespace qbx::signatures {

namespace {

// Time stamps of Linux file systems follow a coarse clock, a few milliseconds a tick.
constexpr long long kClockTickNanoseconds = 20'000'000;

}  // namespace

// The change time is left out, so after a chmod, which moves only that, the text is the same while
// operator== says different.
std::string FileIdentity::text() const {
    return std::to_string(device) + ":" + std::to_string(inode) + ":" + std::to_string(size) + ":" +
           std::to_string(modifiedSeconds) + "." + std::to_string(modifiedNanoseconds);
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
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) {
        // Without a clock the age is unknown, and the file is taken as just changed.
        return true;
    }
    // The nanosecond difference may be negative: modified at 10 s 995,000,000 ns and now 11 s
    // 5,000,000 ns gives 1,000,000,000 - 990,000,000 = 10,000,000, which counts as just now. A
    // modification time ahead of the clock gives a negative result and counts too.
    const long long since =
        (static_cast<long long>(now.tv_sec) - identity.modifiedSeconds) * 1'000'000'000LL +
        (static_cast<long long>(now.tv_nsec) - identity.modifiedNanoseconds);
    return since < kClockTickNanoseconds;
}

std::uint64_t BytesHash(std::string_view bytes) {
    // FNV-1a over 8-byte words, then the bytes left over.
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = (hash ^ word) * kPrime;
        // The multiplication carries changes only towards the higher bits; this brings them back
        // down before the next word.
        hash ^= hash >> 29;
    }
    for (; at < bytes.size(); ++at) {
        hash = (hash ^ static_cast<unsigned char>(bytes[at])) * kPrime;
    }
    return hash ^ bytes.size();
}

std::string HexWord(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex = "x";
    hex.reserve(1 + 2 * bytes.size());
    for (const char c : bytes) {
        // As a signed char, a byte from 0x80 up would index before the table. "Az" becomes
        // "x417a".
        const auto byte = static_cast<unsigned char>(c);
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

bool ReplaceKeptFile(const std::string& path, std::string_view bytes, std::string* error) {
    return ReplaceWholeFile(path, bytes, error, SystemFileCalls(), Flush::NotNeeded);
}

MappedFile::~MappedFile() {
    if (address_) {
        ::munmap(address_, size_);
    }
}

// The source is emptied, or both destructors would unmap the same range.
MappedFile::MappedFile(MappedFile&& other) noexcept : address_(other.address_), size_(other.size_) {
    other.address_ = nullptr;
    other.size_ = 0;
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // The other one unmaps what this held when it goes.
    std::swap(address_, other.address_);
    std::swap(size_, other.size_);
    return *this;
}

bool MappedFile::map(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    bool mapped = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // mmap refuses a length of zero, so an empty file succeeds without a call.
    if (mapped && status.st_size > 0) {
        void* address =
            ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        mapped = address != MAP_FAILED;
        if (mapped) {
            address_ = address;
            size_ = static_cast<size_t>(status.st_size);
        }
    }
    ::close(fd);
    return mapped;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool FolderLock::lock(const std::string& folder, std::string* error) {
    // The descriptor stays in fd_ because closing it releases the lock; O_CLOEXEC keeps a program
    // started by exec from inheriting it and holding the folder longer.
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        if (error) {
            *error = std::strerror(errno);
        }
        return false;
    }
    // A signal may interrupt the wait, which then starts again.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            if (error) {
                *error = std::strerror(errno);
            }
            return false;
        }
    }
    return true;
}

}  // namespace qbx::signatures
