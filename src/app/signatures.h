#pragma once

// The signature table shown in the editor's and the Database tab's lists, records read
// into the editor and the Main tab, and the editor's record saved back.

#include <string>

#include "app/app.h"

namespace qbx {

enum class SigReadMode {
    ListBox,  // the full read: table, counters and lists
    EditSig,  // one record into the editor
    RndSig,   // one record composed into the Main tab's block
};

// In the full read, this record number keeps the editor's list and box as they are.
inline constexpr int KeepEditorList = 500;

// Reads as the mode says. For the single-record modes, false (with a message on the
// status line) when the record could not be read.
bool SigRead(App& app, SigReadMode mode, int SelectedSig);

// Writes the editor's pending change into its record, or takes the record being deleted
// out of the database, then refreshes the table and reloads the editor.
bool SigSave(App& app);

// Saves a pending edit before another action; false when it could not be saved, and the
// action must then not go on.
bool SavePendingEdit(App& app);

// Normalises SigWorkText for storage (signatures::TextForStorage).
void StripCR(App& app);

// The editor's record counters under its list.
void DisplayNumberSigs(App& app);

// Writes a new record after the last one; false, with a message, when the database is
// full or cannot be written. The caller lists it.
bool AppendSignature(App& app, const formats::SigRecord& record);

}  // namespace qbx
