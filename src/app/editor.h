#pragma once

// The signature editor of the Editor tab: pick, edit, mark, cancel, create, delete and set
// as current. There is no save button: whatever the user does next saves a pending
// change, and only "Cancel Changes" throws it away. Editing suspends automatic switching
// until the next change of tab or resize of the window. The editing itself is the
// signature editing object's (signatures/signature_editor.h); these handlers read the
// user's action, call it, and show what it holds.

#include <string>

#include "app/app.h"

namespace qbx {

// Stops automatic switching while the user edits, to be resumed later.
void SuspendSwitching(App& app);

void PickSignature(App& app);  // Click of the list
void CreateNewSignature(App& app);
void SetAsCurrent(App& app);
void DeleteSignature(App& app);

// The editor's "Mark for deletion" box, ticked or unticked by the user.
void MarkForDeletionClicked(App& app);

// The title as the Set As Current message shows it: cut to 25 characters and "...".
std::string ShortTitle(const std::string& title);

void ConnectEditorHandlers(App& app);

}  // namespace qbx
