#pragma once

// The splash window shown while the whole database is read: a borderless dark purple
// window holding one picture, drawn as two centred lines of text.

#include "ui/window.h"

namespace qbx::ui {

class SplashWindow : public Window {
public:
    SplashWindow();

    Control Picture1;
    Control lblPleaseWait;
    Control lblReading;
};

}  // namespace qbx::ui
