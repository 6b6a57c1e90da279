#pragma once

// What the rotation keeps between runs in the data folder (the cycle and the cache of
// titles and sizes): files that describe another file, replaced whole without a flush,
// since losing one only costs a new cycle or a rebuild. Each carries the identity of what
// it describes and a hash of its own bytes, so that it is never trusted when short,
// damaged or older than what it describes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qbx::signatures {

// A file as the system knows it: which file, how long, when its bytes last changed
// (modified) and when anything of it last changed (changed, which a write in place moves
// on even where the modification time is set back).
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;
    long long changedSeconds = 0;
    long long changedNanoseconds = 0;

    // One word without blanks, to be kept in a file and compared: the file, its size and
    // its modification time.
    std::string text() const;
    // Every field the same: still the very file that was read.
    bool operator==(const FileIdentity& other) const;
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// The identity of a file (through any symbolic link); nullopt when it cannot be read.
std::optional<FileIdentity> IdentifyFile(const std::string& path);

// Whether the file changed so recently that a change within the same clock tick could
// leave its identity as it is: what describes it is then not kept.
bool ChangedJustNow(const FileIdentity& identity);

// A 64-bit hash of bytes, fast enough for the cache's whole length on every run.
std::uint64_t BytesHash(std::string_view bytes);

// Any bytes as one word of hexadecimal digits after an "x", never empty.
std::string HexWord(std::string_view bytes);

// Replaces the file with these bytes, flushing neither the file nor its folder.
bool ReplaceKeptFile(const std::string& path, std::string_view bytes, std::string* error);

// A file's bytes mapped into memory, read-only, for as long as this lives: the cache is
// read on every run, and mapping it spares copying it.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False when the file cannot be opened or mapped; an empty file maps to no bytes.
    bool map(const std::string& path);
    std::string_view bytes() const { return {static_cast<const char*>(address_), size_}; }

private:
    void* address_ = nullptr;
    size_t size_ = 0;
};

// The data folder held exclusively against other programs of ours (an advisory lock on
// the folder itself, so that no lock file is left behind) for as long as this lives.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Waits until the folder is free.
    bool lock(const std::string& folder, std::string* error);

private:
    int fd_ = -1;
};

}  // namespace qbx::signatures
