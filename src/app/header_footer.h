#pragma once

// The header and footer blocks as the window keeps them: read at start-up, and stored
// from the editor box when the user has edited one.

#include "app/app.h"

namespace qbx {

// Reads both files, creating a missing one first.
void HF_Load(App& app);

// Stores the block in the editor box (when one is being edited) and rewrites both files.
void HF_Save(App& app);

}  // namespace qbx
