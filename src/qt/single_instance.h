#pragma once

// One window per data folder: a second window on the same folder could renumber the
// records under the first one's pending save (a purge, a deletion). A lock file in the
// data folder says who holds it; the lock of a process that has died is taken over.

#include <QLockFile>

#include <memory>
#include <string>

#include "platform/services.h"

namespace qbx::qt {

// The lock of this data folder, or nullptr when another Quillbox holds it. A folder
// where no lock file can be written at all gets no lock, and the program runs.
std::unique_ptr<QLockFile> LockDataFolder(const std::string& dataFolder);

// Brings the window of the Quillbox that holds the lock to the front.
void RaiseRunningWindow(platform::WindowSystem& windows);

}  // namespace qbx::qt
