#pragma once

// The documentation viewer: the Help menu and the About tab's buttons open the program's
// text files in the desktop's viewer for them.

#include <string>

#include "app/app.h"

namespace qbx {

// Opens the documentation file of that bare name in the desktop's viewer, without
// waiting; a file found nowhere, or a viewer that cannot start, is said in a message box.
void OpenDocument(App& app, const std::string& fileName);

void ConnectDocumentationHandlers(App& app);

}  // namespace qbx
