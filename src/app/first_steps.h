#pragma once

// The first run page's ways to signatures of the user's own, before any switch writes the
// example the database starts with: the Editor on a new signature, as Create New, and the
// Database tab's import. Each closes the page first.

#include "app/app.h"

namespace qbx {

void ConnectFirstStepsHandlers(App& app);

}  // namespace qbx
