#pragma once

// How the desktop recognises the window program: the id of its menu entry, metainfo and
// icon, and the window class (WM_CLASS) that the menu entry's StartupWMClass names.

#include <vector>

namespace qbx::qt {

// The arguments for QApplication: the program's own, then the X11 instance name, so that
// WM_CLASS is ("quillbox", "Quillbox") however the program was started (by the launcher
// under another name, directly, or with a -name of its own). The class is the
// application's name, which SetDesktopIdentity sets. The pointers stay valid as long as
// argv does.
std::vector<char*> ArgumentsWithWindowClass(int argc, char* argv[]);

// The application's name (the window class), the menu entry's id and the program's icon.
void SetDesktopIdentity();

}  // namespace qbx::qt
