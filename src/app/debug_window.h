#pragma once

// The debug window: ten of the program's values, rebuilt twenty times a second while the
// window is open, in a window that hangs from the main window's lower edge and follows it.

#include <string>

#include "app/app.h"

namespace qbx {

// Appends one line, the name, ": " and the value, to DebugText.
void AddDebugValue(App& app, const std::string& name, const std::string& value);

// Hangs the debug window from the main window's lower edge, left edges aligned, unless it
// is minimised or maximised.
void PlaceDebugWindow(App& app);

// Rebuilds DebugText and writes it into the box only when it changed.
void RefreshDebugWindow(App& app);

// Opens the debug window: placed, shown, refreshing, the focus left with the main window.
void OpenDebugWindow(App& app);

void ConnectDebugWindowHandlers(App& app);

}  // namespace qbx
