#pragma once

// The setup check: whether the target signature file can be written, and the working
// controls of the main window enabled or disabled to match.

#include "app/app.h"

namespace qbx {

// Decides SetupComplete, says so on the status line and applies it to the controls.
void CheckSigfilename(App& app);

// Enables or disables the working controls to match SetupComplete; an incomplete set-up
// stops automatic switching.
void FlipButtons(App& app);

void ConnectSetupCheckHandlers(App& app);

}  // namespace qbx
