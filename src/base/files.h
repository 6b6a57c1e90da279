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
    // A temporary file without a name in the folder at name, open for writing; -1 where
    // the file system cannot make one. As with openat, name is taken from the folder
    // descriptor at, or from the working folder when at is AT_FDCWD.
    int (*makeUnnamed)(int at, const char* name, mode_t mode);
    // Gives a file made by makeUnnamed this name, taken as makeUnnamed takes its own.
    int (*link)(int fd, int at, const char* name);
    ssize_t (*writeAt)(int fd, const void* bytes, size_t size, off_t offset);
    int (*truncate)(int fd, off_t length);
    // Takes a file's name away, as unlink does.
    int (*unlink)(const char* path);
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

// Waits until the names in the folder (a file made, renamed or removed) are on the disk.
// A file system that cannot flush a folder counts as done.
bool FlushFolder(const std::string& folder, std::string* error,
                 const FileCalls& calls = SystemFileCalls());

// Cuts the file to this length.
bool TruncateFile(const std::string& path, long long length, std::string* error,
                  const FileCalls& calls = SystemFileCalls());

// Whether a replacement waits until the new file and the rename are on the disk. Only a
// file that is worth nothing but the work of making it again (a cache) may go without:
// after a crash it may be lost, short or the old one, never half of each.
enum class Flush { FileAndFolder, NotNeeded };

// The folder of a file that is replaced again and again, kept open from one replacement
// to the next, so that a replacement makes, names and flushes its file through it without
// opening the folder each time. It needs no look of its own to know that the path still
// leads to it: the new file is named through this descriptor and renamed through the
// path, and the rename finds it only when both are the same folder. A replacement that
// fails through it is made again from the path alone (ReplaceWholeFile).
class KeptFolder {
public:
    KeptFolder() = default;
    ~KeptFolder();
    KeptFolder(const KeptFolder&) = delete;
    KeptFolder& operator=(const KeptFolder&) = delete;

    // The folder at path, open; opened now when another one, or none, is kept. -1 when it
    // cannot be opened.
    int descriptorFor(const std::string& path);
    // The folder at path when it is the one kept, else -1; never opens one.
    int descriptorIfFor(const std::string& path) const;
    void forget();
    // Whether a file made in the folder with this mode gets it as it is: neither the
    // umask, as it was when the folder was opened, nor a default access control list
    // takes a permission from it.
    bool makesFilesWithMode(mode_t mode) const;

private:
    static constexpr mode_t kUnknownUmask = static_cast<mode_t>(-1);
    std::string path_;
    int fd_ = -1;
    mode_t umask_ = kUnknownUmask;
};

// One replacement of a file: open, write as often as needed, commit. Anything but a
// successful commit (a failed step, or the object going away first) removes the
// temporary file and leaves the old one untouched. When the name is a symbolic link, the
// file it points to is replaced and the link kept; a loop of links, or a chain longer
// than the system follows, is a failure that changes nothing.
class FileReplacement {
public:
    explicit FileReplacement(std::string path, const FileCalls& calls = SystemFileCalls(),
                             Flush flush = Flush::FileAndFolder, KeptFolder* folder = nullptr);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool open(std::string* error);
    bool write(std::string_view bytes, std::string* error);
    bool commit(std::string* error);
    // The system's error number of the step that failed, 0 while none has.
    int failure() const { return failure_; }

private:
    void cancel();
    bool nameTemporary(std::string* error);
    bool failedWith(std::string* error, int code);

    std::string path_;
    mode_t mode_ = 0;
    int targetError_ = 0;    // why the name leads to no file that can be replaced
    std::string temporary_;  // the temporary file's name from folder_, once it has one
    const FileCalls& calls_;
    Flush flush_;
    KeptFolder* kept_;
    int folder_;  // the kept folder's descriptor, or AT_FDCWD when names are whole paths
    int fd_ = -1;
    int failure_ = 0;
};

// Replaces (or creates) the file with these bytes, through the kept folder when one is
// given.
bool ReplaceWholeFile(const std::string& path, std::string_view bytes, std::string* error,
                      const FileCalls& calls = SystemFileCalls(),
                      Flush flush = Flush::FileAndFolder, KeptFolder* folder = nullptr);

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
