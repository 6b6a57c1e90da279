#pragma once

// Where the program's windows open.

#include "app/app.h"

namespace qbx {

// Places a window in the middle of the screen, unless it is minimised or maximised.
void CenterWindow(App& app, ui::Window& window);

}  // namespace qbx
