#pragma once

// The Editor tab drawn from the signature editing object (signatures/signature_editor.h),
// and the save of a pending change that every action replacing the signature makes
// first.

#include "app/app.h"

namespace qbx {

// Writes the editor box, its Cancel button, the mark box and the face of the Editor tab
// (the signature list, or the large label of the block being edited) from the editor.
void ShowEditor(App& app);

// Loads record n into the editor, with the counters and the editor's note; false, said
// on the status line, when it cannot be read.
bool LoadSignature(App& app, int n);

// Saves a pending change (SaveSignature), then reads the titles again and reloads the record;
// false, said on the status line, when it could not be saved: the change stays pending.
bool SaveSignature(App& app);

// Saves a pending change before another action; false when it could not be saved, and
// the action must then not go on.
bool SavePendingEdit(App& app);

// Nothing is picked any more: the editor's list was read anew.
void ForgetEditedSignature(App& app);

// The record a position of the editor's list stands for, and back: the list holds every
// record in order.
int RecordAt(int listPosition);
int ListPositionOf(int record);

}  // namespace qbx
