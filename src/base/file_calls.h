#pragma once

// The seam every write of the program goes through: the system calls that write, flush,
// truncate, link and rename files, so that a test can make each of them fail.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace qbx {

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

// Waits until the names in the folder (a file made, renamed or removed) are on the disk.
// A file system that cannot flush a folder counts as done.
bool FlushFolder(const std::string& folder, std::string* error,
                 const FileCalls& calls = SystemFileCalls());

// Lets a write past the process's file-size limit (ulimit -f) fail with EFBIG, as any
// other failed write does, instead of ending the program with SIGXFSZ.
void LetWritesPastTheSizeLimitFail();

// Writes all the bytes at the descriptor's own position, going on after short writes.
bool WriteAll(const FileCalls& calls, int fd, std::string_view bytes, std::string* error);

// Writes all the bytes from offset on; *written (when given) says how many went in.
bool WriteAllAt(const FileCalls& calls, int fd, long long offset, std::string_view bytes,
                std::string* error, size_t* written = nullptr);

}  // namespace qbx
