#pragma once

// One window per data folder: a second window on the same folder could renumber the
// records under the first one's pending save (a purge, a deletion). The lock is an
// advisory lock on quillbox.lock in the data folder, which ends with the process that
// held it, so that no file left behind locks the user out.

#include <string>

#include "base/advisory_lock.h"
#include "platform/services.h"

namespace qbx::qt {

// Takes the data folder's lock for this run, saying in a message box what stands in the
// way. False when another Quillbox holds it: its window has been brought to the front
// (or the box says it cannot be found), and this one ends. A folder that cannot be made,
// or where no lock file can be written, gets no lock, and the program runs.
bool ClaimDataFolder(const std::string& dataFolder, AdvisoryLock& lock,
                     platform::MessageBoxes& messages, platform::WindowSystem& windows);

// Brings the window of the Quillbox that holds the lock to the front; false when there is
// none to be found.
bool RaiseRunningWindow(platform::WindowSystem& windows);

}  // namespace qbx::qt
