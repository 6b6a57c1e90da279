#pragma once

// The status line: the outcome of each action in one sentence, shown whole as the
// pane's tooltip, and the failures of this run, of which a click on the pane lists the
// last ten with their times (app/status_line_state.h keeps them).

#include <string>

#include "app/app.h"

namespace qbx {

// The outcome of an action the user took; it replaces whatever the line showed.
void ShowStatus(App& app, const std::string& message);

// A failure the signature layer reported, said on the status line and kept in the list.
void ShowProblem(App& app, const std::string& sentence);

// What a switch came to (StatusLine::showSwitch says in which order).
void ShowSwitchOnStatusLine(App& app, const SwitchReport& report);

// The word on the size of a signature a switch wrote.
void ShowSizeWarning(App& app, const std::string& warning);

void ConnectStatusLineHandlers(App& app);

}  // namespace qbx
