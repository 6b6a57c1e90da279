#pragma once

// The keys the program gives a meaning: the Ctrl-key commands, and the editing keys that
// a text box keeps for itself. The controls that take part pass every character typed into
// them to KeyTypedInto and then handle it as usual, so the key is not consumed.

#include <vector>

#include "app/app.h"

namespace qbx {

// The character code of Ctrl and a letter: its place in the alphabet.
constexpr int CtrlKey(char letter) {
    return letter - 'A' + 1;
}

enum class KeyPlace {
    TextBox,   // in a text box that edits, or holds a selection: the box's own key
    Anywhere,  // anywhere else
};

struct KeyBinding {
    int key;
    KeyPlace place;
    const char* what;
    void (*run)(App& app);  // null for a key the box handles itself
};

// Every key with a meaning; a key means at most one thing in each place.
const std::vector<KeyBinding>& KeyBindings();

// Runs the command of a typed character's code, if it has one.
void RunKeyCommand(App& app, int key);

// A character typed into a control: a text box that edits keeps its own keys, anything
// else runs the command.
void KeyTypedInto(App& app, const ui::Control& control, int key);

void ConnectKeyboardCommands(App& app);

}  // namespace qbx
