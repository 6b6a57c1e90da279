#pragma once

// Starting the newsreader and the Main tab's newsreader buttons.

#include "app/app.h"

namespace qbx {

// Looks for the newsreader's window; the watch keeps the first it finds.
void LookForNewsreader(App& app);

// Looks for the newsreader's window and decides which of the newsreader buttons the Main
// tab offers: "Launch Newsreader", or "Bring To Top" and "Minimize" while it runs.
void ShowNewsreaderButtons(App& app);

// Starts the configured newsreader, then steps back with StepBackForNewsreader.
void LaunchNewsreader(App& app);

// After a start: the main window minimised, the newsreader's window (when it is there
// already) shown and raised.
void StepBackForNewsreader(App& app);

}  // namespace qbx
