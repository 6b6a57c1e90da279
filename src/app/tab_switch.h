#pragma once

// What happens whenever the tab in front changes: a pending edit is saved, an edited
// header or footer is stored when the Editor tab is left, the new tab is set up, and
// switching that the editor suspended starts again.

#include "app/app.h"

namespace qbx {

void TabChanged(App& app);

// The tab strip's Click handler, and the Database tab's counters.
void ConnectTabHandlers(App& app);

// A size in the grouping of "###,###,###": thousands separated, 0 as an empty text.
std::string GroupedSize(long long bytes);

// The Database tab's counters from the table in memory.
void ShowDatabaseCounters(App& app);

}  // namespace qbx
