#pragma once

// The start-up sequence, the shared window procedures and every way out of the program.

#include "app/app.h"
#include "base/version.h"

namespace qbx {

// The main window's load handler: the whole start-up, in its fixed order.
void Form1_Load(App& app);

// Places a window in the middle of the screen, unless it is minimised or maximised.
void CenterForm(App& app, ui::Window& window);

// The one orderly way out. Safe to re-enter; ends the process through the services.
void ExitProgram(App& app);

void ConnectStartupHandlers(App& app);

}  // namespace qbx
