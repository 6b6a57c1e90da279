#pragma once

// The debug window: ten of the program's values, rebuilt twenty times a second while the
// window is open, in a window that hangs from the main window's lower edge and follows it.

#include <string>

#include "app/app.h"

namespace qbx {

// Appends one line, the name, ": " and the value, to DebugText.
void DB(App& app, const std::string& DataName, const std::string& DataValue);

// Hangs the debug window from the main window's lower edge, left edges aligned, unless it
// is minimised or maximised.
void DebugSize(App& app);

// Rebuilds DebugText and writes it into the box only when it changed.
void RefreshData(App& app);

// Opens the debug window: placed, shown, refreshing, the focus left with the main window.
void FormDebug_Load(App& app);

void ConnectDebugWindowHandlers(App& app);

}  // namespace qbx
