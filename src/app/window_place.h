#pragma once

// Where the program's windows open.

#include "app/app.h"

namespace qbx {

// Places a window in the middle of the screen, unless it is minimised or maximised.
void CenterWindow(App& app, ui::Window& window);

// Places a window of the program's own in the middle of the main window, where the user
// looks, yet whole on the screen; unless it is minimised or maximised. A main window not
// shown yet counts where it will open.
void CenterOverMainWindow(App& app, ui::Window& window);

}  // namespace qbx
