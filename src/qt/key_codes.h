#pragma once

// Which character code, if any, a key press hands to a control's KeyPress handler.

#include <QKeyEvent>
#include <optional>

namespace qbx::qt {

// Ctrl with a letter gives the letter's place in the alphabet (Ctrl+N is 14); a key that
// types a character gives that character, Enter 13, Backspace 8 and Escape 27. Tab and
// Delete give none, nor do keys with Alt held or keys that type nothing.
std::optional<int> keyAsciiFor(const QKeyEvent& event);

}  // namespace qbx::qt
