/*
 * Start-up decides here whether this run may go on, and the answer is false in just one case: the
 * lock is held elsewhere. The folder is checked first because the lock file lies in it. Trouble
 * with the folder or the lock file is reported in a box and the run goes on unlocked. When the
 * lock is held elsewhere, a line goes to stderr and the running window is looked for by its title.
 */
#include "qt/single_instance.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/text.h"

namespace qbx::qt {

namespace {

constexpr const char* kTitle = "Quillbox";

// Why the data folder is not there, when it is not: the start-up made it where it could,
// and one more try gives the system's reason.
std::string missingFolderReason(const std::string& folder) {
    // A folder that exists, or that mkdir can make now, gives an empty string, which the caller
    // reads as no obstacle. Only the last path component is made, so a missing parent is reported
    // as an error.
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return "";
    }
    if (::mkdir(folder.c_str(), 0777) == 0) {
        return "";
    }
    // EEXIST here means the path is taken by something stat did not see as a directory, so "Not a
    // directory" tells the user more than "File exists".
    return std::strerror(errno == EEXIST ? ENOTDIR : errno);
}

}  // namespace

bool ClaimDataFolder(const std::string& dataFolder, AdvisoryLock& lock,
                     platform::MessageBoxes& messages, platform::WindowSystem& windows) {
    const std::string folderReason = missingFolderReason(dataFolder);
    if (!folderReason.empty()) {
        messages.inform(kTitle, "The data folder " + dataFolder + " could not be made: " +
                                    folderReason + "; no signature can be kept there.");
        return true;
    }
    const std::string path = PathInFolder(dataFolder, "quillbox.lock");
    std::string error;
    AdvisoryLock::FileLock exclusive;
    exclusive.writeProcessNumber = true;
    switch (lock.lockFile(path, exclusive, &error)) {
        case AdvisoryLock::State::Held:
            return true;
        case AdvisoryLock::State::Failed:
        case AdvisoryLock::State::NoLockFile:
            messages.inform(kTitle, "The lock file " + path + " could not be written: " + error +
                                        "; a second Quillbox on this data folder would not be "
                                        "stopped.");
            return true;
        case AdvisoryLock::State::HeldElsewhere:
            break;
    }
    std::fprintf(stderr, "Quillbox is already running on the data folder %s.\n",
                 dataFolder.c_str());
    if (!RaiseRunningWindow(windows)) {
        messages.inform(kTitle, "Quillbox is already running on the data folder " + dataFolder +
                                    ", but its window could not be found.");
    }
    return false;
}

bool RaiseRunningWindow(platform::WindowSystem& windows) {
    for (const platform::WindowHandle window : windows.topLevelWindows()) {
        // The trailing space matters: a box titled just kTitle does not match, while a title such
        // as "Quillbox - Letters" does. The first match ends the search.
        if (StartsWith(windows.windowTitle(window), "Quillbox ")) {
            windows.bringToTop(window);
            return true;
        }
    }
    return false;
}

}  // namespace qbx::qt
