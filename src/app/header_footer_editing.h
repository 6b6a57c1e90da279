#pragma once

// Editing the header and the footer in the editor box: "Edit Header" or "Edit Footer"
// swaps the signature selection area for a large label naming the block; clicking the
// label (or coming back to the Editor tab) stores the block and brings the signature
// editor back.

#include "app/app.h"

namespace qbx {

// Turns framing with the header or the footer on or off, with its tick.
void UseFrameBlock(App& app, signatures::EditedBlock block, bool use);

// Each Edit button follows its tick, except while its own block is in the box.
void FollowFrameTicks(App& app);

// Begins editing the header or the footer.
void EditBlock(App& app, signatures::EditedBlock block);

// Stores the block being edited and returns to the signature editor; false when it
// could not be stored, and the block stays in the box.
bool EndBlockEditing(App& app);

void ConnectHeaderFooterEditingHandlers(App& app);

}  // namespace qbx
