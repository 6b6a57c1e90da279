#pragma once

// The Database tab's batch list: how many records are selected for marking.

#include "app/app.h"

namespace qbx {

// The batch list's selection count and the Execute button (Click of lstBatch, and after
// every full read, which empties the selection).
void ShowBatchSelection(App& app);

}  // namespace qbx
