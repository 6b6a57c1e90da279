#pragma once

// The Database tab: the counters and the full read behind the splash window, the purge of
// marked records, marking many records at once from the batch list, the import of the
// other newsreader's signature file; and the Special menu's test database.

#include <optional>
#include <string>

#include "app/app.h"

namespace qbx {

// The full read behind the splash window, then the counters (Refresh).
void DatabaseRefresh(App& app);

// Rewrites the database without its marked records (Purge).
void PurgeDatabase(App& app);

// Marks the records selected in the batch list (Execute).
void ExecuteBatch(App& app);

// Asks, keeps a backup, and replaces the database by the three-record test database.
void CreateTestDatabase(App& app);

// The import chooser: runs the file-open dialog while the main window waits; the file
// chosen, or nothing when the user cancelled.
std::optional<std::string> ChooseImportFile(App& app);

// Appends the signatures of the file to the database, then refreshes.
void Import(App& app, const std::string& importFile);

// Click of the Import button.
void ImportClicked(App& app);

void ConnectDatabaseTabHandlers(App& app);

}  // namespace qbx
