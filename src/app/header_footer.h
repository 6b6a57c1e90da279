#pragma once

// The header and footer blocks as the window keeps them: read at start-up, and stored
// from the editor when the user has edited one.

#include "app/app.h"

namespace qbx {

// Reads both files, creating a missing one first.
void LoadHeaderAndFooter(App& app);

// Stores the block being edited, if any, and rewrites the other file too; false, said on
// the status line, when the block could not be stored. Block editing stays as it was.
bool SaveHeaderAndFooter(App& app);

// Says what storing a block came to.
void ShowStoredBlocks(App& app, const signatures::Expected<signatures::StoredBlocks>& stored);

}  // namespace qbx
