#include "qt/single_instance.h"

#include "base/text.h"

namespace qbx::qt {

std::unique_ptr<QLockFile> LockDataFolder(const std::string& dataFolder) {
    auto lock = std::make_unique<QLockFile>(
        QString::fromStdString(PathInFolder(dataFolder, "quillbox.lock")));
    // Never stale by age: only a lock whose process is gone is taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        return lock;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        return nullptr;
    }
    return std::make_unique<QLockFile>(QString());
}

void RaiseRunningWindow(platform::WindowSystem& windows) {
    for (const platform::WindowHandle window : windows.topLevelWindows()) {
        if (StartsWith(windows.windowTitle(window), "Quillbox ")) {
            windows.bringToTop(window);
            return;
        }
    }
}

}  // namespace qbx::qt
