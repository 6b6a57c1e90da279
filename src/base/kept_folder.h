#pragma once

// The folder of a file that is replaced again and again, kept open from one replacement
// to the next, so that a replacement makes, names and flushes its file through it without
// opening the folder each time. It needs no look of its own to know that the path still
// leads to it: the new file is named through this descriptor and renamed through the
// path, and the rename finds it only when both are the same folder. A replacement that
// fails through it is made again from the path alone (file_replacement.h).

#include <sys/types.h>

#include <string>

namespace qbx {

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

// The process's umask, looked at without changing it.
mode_t ProcessUmask();

}  // namespace qbx
