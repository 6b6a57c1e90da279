#pragma once

// The outside-world services that need a desktop toolkit: modal dialogs and the screen.

#include "platform/services.h"

class QFileDialog;
class QWidget;

namespace qbx::qt {

// The window the program's dialogs open over and in front of: the program's window the
// user works in, or else the main window, even while that is hidden or minimised.
class DialogParent {
public:
    void setMainWindow(QWidget& window) { main_ = &window; }
    QWidget* window() const;

private:
    QWidget* main_ = nullptr;
};

// Sets a dialog up as the request asks (its accept mode set first): title, folder, name,
// filters, hidden files and the question before an existing file is chosen.
void prepareFileDialog(QFileDialog& dialog, const platform::FileDialogRequest& request);

class QtFileDialogs : public platform::FileDialogs {
public:
    explicit QtFileDialogs(const DialogParent& parent) : parent_(parent) {}
    platform::FileDialogResult chooseFileToOpen(
        const platform::FileDialogRequest& request) override;
    platform::FileDialogResult chooseFileToSave(
        const platform::FileDialogRequest& request) override;

private:
    const DialogParent& parent_;
};

class QtInputBox : public platform::InputBox {
public:
    explicit QtInputBox(const DialogParent& parent) : parent_(parent) {}
    std::string ask(const std::string& prompt, const std::string& title,
                    const std::string& defaultAnswer, int leftTwips, int topTwips) override;

private:
    const DialogParent& parent_;
};

class QtMessageBoxes : public platform::MessageBoxes {
public:
    explicit QtMessageBoxes(const DialogParent& parent) : parent_(parent) {}
    void inform(const std::string& title, const std::string& text) override;
    bool askYesNo(const std::string& title, const std::string& text) override;
    SaveChoice askSaveDiscardCancel(const std::string& title, const std::string& text) override;

private:
    const DialogParent& parent_;
};

class QtScreen : public platform::Screen {
public:
    int widthTwips() override;
    int heightTwips() override;
};

}  // namespace qbx::qt
