#pragma once

// The signature table shown in the editor's and the Database tab's lists.

#include <string>

#include "app/app.h"

namespace qbx {

// Whether the full read fills the editor's list anew or leaves it as it is.
enum class EditorList { Fill, Keep };

// The full read: the table, its counters and both lists.
void ReadAllSignatures(App& app, EditorList editorList = EditorList::Fill);

// The editor's record counters under its list.
void ShowEditorCounters(App& app);

// Writes a new record after the last one; false, with a message, when the database is
// full or cannot be written. The caller lists it.
bool AppendSignature(App& app, const formats::SigRecord& record);

}  // namespace qbx
