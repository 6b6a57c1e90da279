#pragma once

// The debug window: one box that shows a few of the program's values, hung below the
// main window.

#include "ui/window.h"

namespace qbx::ui {

class FormDebug : public Window {
public:
    FormDebug();

    Control txtDebug;
    Timer Timer1;  // refresh
};

}  // namespace qbx::ui
