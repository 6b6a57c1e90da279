#pragma once

// Where an edit that could not be saved when the desktop session ended is kept: a file of
// its own in the state folder, named for the moment it was kept, and a notice naming it
// that the next start reads once.

#include <string>

#include "platform/services.h"

namespace qbx::signatures {

// The notice's name in the state folder; it holds the kept file's path.
inline constexpr const char* kUnsavedEditNotice = "unsaved-notice";

// The kept edit's file name: "unsaved-YYYY-MM-DD-hhmmss.txt".
std::string UnsavedEditFileName(const platform::Date& when);

}  // namespace qbx::signatures
