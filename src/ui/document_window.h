#pragma once

// A documentation file that the program shows itself, when the desktop's viewer could not:
// the text, read-only, and a Close button, in a window that may be resized.

#include "ui/window.h"

namespace qbx::ui {

class DocumentWindow : public Window {
public:
    DocumentWindow();

    Control txtDocument;
    Control cmdClose;  // "Close"

    // Lets the text fill the client area as it stands now, the button in its lower right
    // corner.
    void arrange();
};

}  // namespace qbx::ui
