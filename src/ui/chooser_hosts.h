#pragma once

// The small windows that host the file dialogs: TargetFileChooserHost the target file's save
// dialog, NewsreaderChooserHost the newsreader's open dialog, ImportChooserHost the import file's
// open dialog. They hold no controls of their own.

#include "ui/window.h"

namespace qbx::ui {

class TargetFileChooserHost : public Window {
public:
    TargetFileChooserHost();
};

class NewsreaderChooserHost : public Window {
public:
    NewsreaderChooserHost();
};

class ImportChooserHost : public Window {
public:
    ImportChooserHost();
};

}  // namespace qbx::ui
