#pragma once

// Choosing the target signature file on the Setup tab ("Browse").

#include "app/app.h"

namespace qbx {

// The host window's load: runs the save dialog and keeps the choice; false when the
// user cancelled.
bool ChooseTargetFile(App& app);

void ConnectTargetChooserHandlers(App& app);

}  // namespace qbx
