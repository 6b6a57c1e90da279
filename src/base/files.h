#pragma once

// Reading files, writing records in place, and replacing whole files safely, in plain
// POSIX. A replacement writes a temporary file in the same folder, flushes it to the disk
// and renames it over the old name, so that a failure at any step leaves the old file
// exactly as it was and no reader ever sees half a file. Where the file system allows,
// the temporary file has no name until it is complete (O_TMPFILE), so that a crash while
// it is written leaves nothing behind; otherwise, and for the instant between naming and
// renaming, it carries a name of the program's own (.<name>.quillbox-tmp-XXXXXX) that
// RemoveLeftoverTemporaries recognises. Failures come back as false or nullopt, with the
// system's reason in words in *error.

#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace qbx {

// The system calls that write, flush, truncate and rename files, so that a test can make
// each of them fail. Every write of the program goes through them.
struct FileCalls {
    // A named temporary file from a template ending in XXXXXX, as mkstemp makes it.
    int (*makeTemporary)(char* nameTemplate);
    ssize_t (*write)(int fd, const void* bytes, size_t size);
    int (*flush)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    // A temporary file without a name in the folder, open for writing; -1 where the file
    // system cannot make one.
    int (*makeUnnamed)(const char* folder, mode_t mode);
    // Gives a file made by makeUnnamed this name.
    int (*link)(int fd, const char* name);
    ssize_t (*writeAt)(int fd, const void* bytes, size_t size, off_t offset);
    int (*truncate)(int fd, off_t length);
};

const FileCalls& SystemFileCalls();

// Lets a write past the process's file-size limit (ulimit -f) fail with EFBIG, as any
// other failed write does, instead of ending the program with SIGXFSZ.
void LetWritesPastTheSizeLimitFail();

// True when the path names a regular file (through any symbolic link).
bool FileExists(const std::string& path);

// The file's bytes.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error);

// The file's length in bytes.
std::optional<long long> FileLength(const std::string& path, std::string* error);

// Up to size bytes from offset on; fewer where the file ends.
std::optional<std::string> ReadFileAt(const std::string& path, long long offset, size_t size,
                                      std::string* error);

// A file open for reading, for its length and any number of reads with one opening.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Fails for a folder as for a missing file.
    bool open(const std::string& path, std::string* error);
    // The length when it was opened.
    long long length() const { return length_; }
    // Up to size bytes from offset on; fewer where the file ends.
    std::optional<std::string> readAt(long long offset, size_t size, std::string* error) const;

private:
    int fd_ = -1;
    long long length_ = 0;
};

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

// One replacement of a file: open, write as often as needed, commit. Anything but a
// successful commit (a failed step, or the object going away first) removes the
// temporary file and leaves the old one untouched. When the name is a symbolic link, the
// file it points to is replaced and the link kept; a loop of links, or a chain longer
// than the system follows, is a failure that changes nothing.
class FileReplacement {
public:
    explicit FileReplacement(std::string path, const FileCalls& calls = SystemFileCalls());
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool open(std::string* error);
    bool write(std::string_view bytes, std::string* error);
    bool commit(std::string* error);

private:
    void cancel();
    bool nameTemporary(std::string* error);

    std::string path_;
    mode_t mode_ = 0;
    int targetError_ = 0;    // why the name leads to no file that can be replaced
    std::string temporary_;  // the temporary file's name, once it has one
    const FileCalls& calls_;
    int fd_ = -1;
};

// Replaces (or creates) the file with these bytes.
bool ReplaceWholeFile(const std::string& path, std::string_view bytes, std::string* error,
                      const FileCalls& calls = SystemFileCalls());

// Whether a file name is one a replacement gives its temporary files.
bool IsTemporaryName(std::string_view name);

// Removes the temporary files that replacements left in the folder (a crash between
// naming and renaming, or one from before unnamed files) and that were last changed
// before the given time, so that no running writer's file is taken. Nothing else is
// touched. The number removed.
int RemoveLeftoverTemporaries(const std::string& folder, std::time_t changedBefore);

// The folder that holds the file a replacement of this path writes: the folder of the
// file a chain of symbolic links ends at.
std::string ReplacedFileFolder(const std::string& path);

}  // namespace qbx
