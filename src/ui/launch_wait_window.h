#pragma once

// The wait window of a newsreader start: a small fixed window of three centred lines
// under a rule. It is kept loaded and hidden.

#include "ui/window.h"

namespace qbx::ui {

class LaunchWaitWindow : public Window {
public:
    LaunchWaitWindow();

    Control Label2;  // the program's version
    Control Line1;
    Control Label1;
    Control Label3;
};

}  // namespace qbx::ui
