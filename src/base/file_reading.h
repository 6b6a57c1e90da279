#pragma once

// Reading files. Every opening takes only a regular file (through symbolic links, for the
// user's files) and finds out without waiting: a named pipe in a file's place would hold
// the program until another one writes to it, and a device could give bytes without end.
// A folder, a pipe, a device or a socket is a failure with its reason in words, as a
// missing file is. Failures come back as false or nullopt, with the reason in *error.

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

#include "base/file_owner.h"

namespace qbx {

// True when the path names a regular file (through any symbolic link).
bool FileExists(const std::string& path);

// True when nothing at all is at the path (through any symbolic link), so that a file may
// be made there. A folder, a pipe or a file that cannot be looked at is something.
bool NothingAt(const std::string& path);

// Opens a file for reading, for a reader of its own (a mapping): the descriptor, or -1.
// What fstat found goes to *look.
int OpenForReading(const std::string& path, FileOwner owner, std::string* error,
                   struct stat* look = nullptr);

// The user's file's bytes.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error);

// One of the program's own files, whole, when it holds at most maxBytes: the program never
// writes a longer one, so a longer one is damaged and is not read at all.
std::optional<std::string> ReadOwnFile(const std::string& path, size_t maxBytes,
                                       std::string* error);

// The file's length in bytes.
std::optional<long long> FileLength(const std::string& path, std::string* error);

// Up to size bytes from offset on; fewer where the file ends.
std::optional<std::string> ReadFileAt(const std::string& path, long long offset, size_t size,
                                      std::string* error);

// A user's file open for reading, for its length and any number of reads with one
// opening.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool open(const std::string& path, std::string* error);
    // For a program that reads the same file again and again: keeps the opening when the
    // path still leads to the file opened, unchanged since the last look (its length is
    // then taken again), and opens the path anew otherwise. Each read so finds what the
    // path names now, as an opening for every read would, for one look at the path.
    bool refresh(const std::string& path, std::string* error);
    // The length when it was opened, or refreshed.
    long long length() const { return length_; }
    // Up to size bytes from offset on; fewer where the file ends.
    std::optional<std::string> readAt(long long offset, size_t size, std::string* error) const;
    // Lets the file go now; a refresh opens the path again.
    void close();

private:
    int fd_ = -1;
    long long length_ = 0;
    std::string path_;
    // What a look at the path must find again for the opening to be kept: the same file
    // (device and inode), not changed in any way since (ctime covers a write, a chmod and a
    // change of links).
    dev_t device_ = 0;
    ino_t inode_ = 0;
    timespec changed_{};
};

}  // namespace qbx
