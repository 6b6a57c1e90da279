#pragma once

// The small windows that host the file dialogs: Form2 the target file's save dialog, Form3
// the newsreader's open dialog, Form7 the import file's open dialog. They hold no controls
// of their own.

#include "ui/window.h"

namespace qbx::ui {

class Form2 : public Window {
public:
    Form2();
};

class Form3 : public Window {
public:
    Form3();
};

class Form7 : public Window {
public:
    Form7();
};

}  // namespace qbx::ui
