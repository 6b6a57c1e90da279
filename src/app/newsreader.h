#pragma once

// Watching for the newsreader's window: the check, the watch on Timer2 once a second,
// "Bring To Top", "Minimize", and ending the program with the newsreader.

#include <string>
#include <vector>

#include "app/app.h"

namespace qbx {

struct AgentWindow {
    platform::WindowHandle handle = 0;
    std::string title;  // as read for the match
};

// The windows whose titles match the newsreader's title pattern, in the window system's
// order.
std::vector<AgentWindow> FindAgentWindows(App& app);

// Records the first matching window (AgentRunning, AgenthWnd, AgentTitle), or none.
void AgentCheck(App& app);

// Shows the window of the last check in its default state and brings it to the top;
// does nothing when that check found none.
void RaiseAgentWindow(App& app);

// One tick of the watch.
void Timer2_Timer(App& app);

void ConnectNewsreaderHandlers(App& app);

}  // namespace qbx
