#pragma once

// Replacing whole files safely. A replacement writes a temporary file in the same folder,
// flushes it to the disk and renames it over the old name, so that a failure at any step
// leaves the old file exactly as it was and no reader ever sees half a file. Where the
// file system allows, the temporary file has no name until it is complete (O_TMPFILE), so
// that a crash while it is written leaves nothing behind; otherwise, and for the instant
// between naming and renaming, it carries a name of the program's own
// (temporary_names.h). Every step goes through the FileCalls seam. Failures come back as
// false, with the system's reason in words in *error.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "base/file_calls.h"
#include "base/file_owner.h"
#include "base/kept_folder.h"

namespace qbx {

// One replacement of a file: open, write as often as needed, commit. Anything but a
// successful commit (a failed step, or the object going away first) removes the
// temporary file and leaves the old one untouched. Whose the file is decides how a
// symbolic link at its name is treated and whether the replacement waits for the disk
// (file_owner.h): for the user's files the file a link points to is replaced and the link
// kept, and a loop of links, or a chain longer than the system follows, is a failure that
// changes nothing; for the program's own the link itself is replaced.
class FileReplacement {
public:
    explicit FileReplacement(std::string path, const FileCalls& calls = SystemFileCalls(),
                             FileOwner owner = FileOwner::User, KeptFolder* folder = nullptr);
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
    FileOwner owner_;
    KeptFolder* kept_;
    int folder_;  // the kept folder's descriptor, or AT_FDCWD when names are whole paths
    int fd_ = -1;
    int failure_ = 0;
};

// Replaces (or creates) the file with these bytes, through the kept folder when one is
// given.
bool ReplaceWholeFile(const std::string& path, std::string_view bytes, std::string* error,
                      const FileCalls& calls = SystemFileCalls(), FileOwner owner = FileOwner::User,
                      KeptFolder* folder = nullptr);

// The folder that holds the file a replacement of a user's file at this path writes: the
// folder of the file a chain of symbolic links ends at.
std::string ReplacedFileFolder(const std::string& path);

}  // namespace qbx
