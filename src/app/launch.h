#pragma once

// Starting the newsreader and the Main tab's newsreader buttons.

#include "app/app.h"

namespace qbx {

// Decides which of the newsreader buttons the Main tab offers.
void SetAgentLaunchButton(App& app);

// Starts the configured newsreader.
void LaunchAgent(App& app);

}  // namespace qbx
