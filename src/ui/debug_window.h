#pragma once

// The debug window: one box that shows a few of the program's values, hung below the
// main window.

#include "ui/window.h"

namespace qbx::ui {

class DebugWindow : public Window {
public:
    DebugWindow();

    Control txtDebug;
    Timer refreshTimer;
};

}  // namespace qbx::ui
