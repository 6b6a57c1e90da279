#pragma once

// The signature table shown in the editor's and the Database tab's lists, and records
// read into the Main tab.

#include <string>

#include "app/app.h"

namespace qbx {

enum class SigReadMode {
    ListBox,  // the full read: table, counters and lists
    RndSig,   // one record composed into the Main tab's block
};

// In the full read, this record number keeps the editor's list as it is.
inline constexpr int KeepEditorList = 500;

// Reads as the mode says. For a single record, false (with a message on the status
// line) when it could not be read.
bool SigRead(App& app, SigReadMode mode, int SelectedSig);

// The editor's record counters under its list.
void DisplayNumberSigs(App& app);

// Writes a new record after the last one; false, with a message, when the database is
// full or cannot be written. The caller lists it.
bool AppendSignature(App& app, const formats::SigRecord& record);

}  // namespace qbx
