#pragma once

// Starting the newsreader and the Main tab's newsreader buttons.

#include "app/app.h"

namespace qbx {

// Looks for the newsreader's window; the watch keeps the first it finds.
void AgentCheck(App& app);

// Looks for the newsreader's window and decides which of the newsreader buttons the Main
// tab offers: "Launch Newsreader", or "Bring To Top" and "Minimize" while it runs.
void SetAgentLaunchButton(App& app);

// Starts the configured newsreader, then steps back with ForwardAgent.
void LaunchAgent(App& app);

// After a start: the main window minimised, the newsreader's window (when it is there
// already) shown and raised.
void ForwardAgent(App& app);

}  // namespace qbx
