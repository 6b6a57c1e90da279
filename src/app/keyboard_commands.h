#pragma once

// The Ctrl-key commands. The controls that take part pass every character typed into
// them to RunKeyCommand and then handle it as usual, so the key is not consumed.

#include "app/app.h"

namespace qbx {

// Runs the command of a typed character's code, if it has one.
void RunKeyCommand(App& app, int key);

void ConnectKeyboardCommands(App& app);

}  // namespace qbx
