#pragma once

// The help line and the key hints that follow the mouse pointer: on the Setup tab the
// "Help" frame describes the setting under the pointer, and the rightmost status pane
// names the Ctrl key of the button under it. Only pointer movement drives them.

#include <string>

#include "app/app.h"

namespace qbx {

// The text the help line rests with.
inline constexpr const char* kRestingHelp = "Help is displayed when you mouse over an item.";

// Shows a help text in the Setup tab's help frame.
void ShowHelpLine(App& app, const std::string& text);

// Puts the help frame back to rest, hidden.
void ClearHelpLine(App& app);

// Names a key in the status bar's rightmost pane (empty: none), drawn at once.
void ShowKeyHint(App& app, const std::string& hint);

// The pointer-movement handlers of the controls that explain themselves.
void ConnectHelpLineHandlers(App& app);

}  // namespace qbx
