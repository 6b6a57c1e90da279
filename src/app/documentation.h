#pragma once

// The documentation viewer: the Help menu and the About tab's buttons open the program's
// text files in the desktop's viewer for them, or, where the desktop has none that works,
// in a window of the program's own.

#include <string>

#include "app/app.h"

namespace qbx {

// Opens the documentation file of that bare name in the desktop's viewer, without
// waiting; a file found nowhere is said in a message box. A viewer that cannot start, or
// that ends in failure, leaves the file to ShowDocumentItself.
void OpenDocument(App& app, const std::string& fileName);

// Shows a documentation file in the program's own read-only window, and says on the
// status line why the desktop's viewer was not used; a file that cannot be read is said
// in a message box.
void ShowDocumentItself(App& app, const std::string& path, const std::string& reason);

void ConnectDocumentationHandlers(App& app);

}  // namespace qbx
