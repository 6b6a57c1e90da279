/*
 * Checks the character code that keyAsciiFor finds for a key press, or that it finds none. Each
 * case builds a QKeyEvent by hand and passes it straight to the function, so no widget or focus
 * takes part.
 */
#include "qt/key_codes.h"

#include <gtest/gtest.h>

namespace qbx::qt {
namespace {

TEST(KeyCodesTest, KeyPressesGiveTheCodesAHandlerSees) {
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::optional<int> code;
    };
    // Ctrl with a letter gives the letter's place in the alphabet, so N gives 14 and Z gives 26
    // even when the event has no text. Text alone does not decide: Tab and Delete carry a
    // character here and still give no code.
    const Case cases[] = {
        {"letter", Qt::Key_A, Qt::NoModifier, "a", 'a'},
        {"capital", Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
        {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, "\x0e", 14},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01", 1},
        {"Ctrl+Z without text", Qt::Key_Z, Qt::ControlModifier, "", 26},
        {"Ctrl+Shift+N", Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, "", 14},
        {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", std::nullopt},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "", std::nullopt},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", std::nullopt},
        {"arrow", Qt::Key_Up, Qt::NoModifier, "", std::nullopt},
        {"F1", Qt::Key_F1, Qt::NoModifier, "", std::nullopt},
        {"Alt+letter", Qt::Key_F, Qt::AltModifier, "f", std::nullopt},
        {"Ctrl+digit", Qt::Key_2, Qt::ControlModifier, "", std::nullopt},
        {"non-ASCII", Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)), 0xE9},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(keyAsciiFor(event), c.code) << c.what;
    }
}

}  // namespace
}  // namespace qbx::qt
