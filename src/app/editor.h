#pragma once

// The signature editor of the Editor tab: pick, edit, cancel, create, delete and set as
// current. There is no save button: whatever the user does next saves a pending change,
// and only "Cancel Changes" throws it away. Editing suspends automatic switching until
// the next change of tab or resize of the window.

#include <string>

#include "app/app.h"

namespace qbx {

// Stops automatic switching while the user edits, to be resumed later.
void SuspendSwitching(App& app);

void PickSignature(App& app);  // Click of the list
void CreateNewSignature(App& app);
void SetAsCurrent(App& app);
void DeleteSignature(App& app);

// The title as the Set As Current message shows it: cut to 25 characters and "...".
std::string ShortTitle(const std::string& title);

void ConnectEditorHandlers(App& app);

}  // namespace qbx
