#pragma once

// The setup check: whether the target signature file can be written, and the working
// controls of the main window enabled or disabled to match.

#include "app/app.h"

namespace qbx {

// Decides SetupComplete, says so on the status line and applies it to the controls.
void CheckTargetFile(App& app);

// At the end of start-up: a target file that cannot be written is said at once, as the
// check says it, rather than at the next switch, and switching stops. A set-up that works
// leaves the status line and the controls as they are.
void CheckTargetFileAtStart(App& app);

// Enables or disables the working controls to match SetupComplete; an incomplete set-up
// stops automatic switching.
void EnableWorkingControls(App& app);

void ConnectSetupCheckHandlers(App& app);

}  // namespace qbx
