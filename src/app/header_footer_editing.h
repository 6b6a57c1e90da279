#pragma once

// Editing the header and the footer in the editor box: "Edit Header" or "Edit Footer"
// swaps the signature selection area for a large label naming the block; clicking the
// label (or coming back to the Editor tab) stores the block and brings the signature
// editor back.

#include <string>

#include "app/app.h"

namespace qbx {

void Headers_On(App& app);
void Headers_Off(App& app);
void Footers_On(App& app);
void Footers_Off(App& app);

// Each Edit button follows its tick.
void HeadersRefresh(App& app);

// Turns the Editor tab to block editing, the box holding the block EditingBlock names.
void HFEdit_Show(App& app);

// Turns it back to signature editing, the set-aside signature text in the box.
void HFEdit_Hide(App& app);

// Begins editing "Header" or "Footer".
void EditBlock(App& app, const std::string& block);

// Stores the block being edited and returns to the signature editor.
void EndBlockEditing(App& app);

void ConnectHeaderFooterEditingHandlers(App& app);

}  // namespace qbx
