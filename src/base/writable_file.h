#pragma once

// Writing into an existing file in place (a record of the database), each write checked
// and the whole flushed to the disk, through the FileCalls seam. As for a read, only a
// regular file is opened, and a pipe or a device is refused without waiting on it.
// Failures come back as false, with the reason in words in *error.

#include <string>
#include <string_view>

#include "base/file_calls.h"

namespace qbx {

// Writes the bytes at offset into an existing file (created when mayCreate is set), and
// waits until they are on the disk.
bool WriteFileAt(const std::string& path, long long offset, std::string_view bytes, bool mayCreate,
                 std::string* error, const FileCalls& calls = SystemFileCalls());

// An existing file open for writing in place, for several writes with one opening and
// one flush to the disk.
class WritableFile {
public:
    WritableFile();
    explicit WritableFile(const FileCalls& calls);
    ~WritableFile();
    WritableFile(const WritableFile&) = delete;
    WritableFile& operator=(const WritableFile&) = delete;

    // Never creates the file.
    bool open(const std::string& path, std::string* error);
    // The length when it was opened.
    long long length() const { return length_; }
    // Writes all the bytes at offset; *written (when given) says how many went in.
    bool writeAt(long long offset, std::string_view bytes, std::string* error,
                 size_t* written = nullptr);
    bool truncate(long long length, std::string* error);
    // Waits until everything written is on the disk, and closes the file.
    bool finish(std::string* error);

private:
    const FileCalls* calls_;
    int fd_ = -1;
    long long length_ = 0;
};

// Cuts the file to this length.
bool TruncateFile(const std::string& path, long long length, std::string* error,
                  const FileCalls& calls = SystemFileCalls());

}  // namespace qbx
