#pragma once

// The Database tab: the counters and the full read behind the splash window, the purge of
// marked records, marking many records at once from the batch list, the import of the
// other newsreader's signature file; the editor's "Mark for deletion" box; and the
// Special menu's test database.

#include "app/app.h"

namespace qbx {

// The full read behind the splash window, then the counters (Refresh).
void DatabaseRefresh(App& app);

// Rewrites the database without its marked records (Purge).
void PurgeDatabase(App& app);

// Marks the records selected in the batch list (Execute).
void ExecuteBatch(App& app);

// The editor's "Mark for deletion" box, ticked or unticked by the user.
void MarkForDeletionClicked(App& app);

// Asks, keeps a backup, and replaces the database by the three-record test database.
void CreateTestDatabase(App& app);

// The import chooser: runs the file-open dialog while the main window waits, and sets
// ImportFile; false when the user cancelled.
bool Form7_Load(App& app);

// Appends the signatures of ImportFile to the database, then refreshes.
void Import(App& app);

// Click of the Import button.
void ImportClicked(App& app);

void ConnectDatabaseTabHandlers(App& app);

}  // namespace qbx
