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

// The Delete button may be pressed while the editor may remove its signature; its tooltip
// says why not when only one is left.
void ShowDeleteButton(App& app);

}  // namespace qbx
