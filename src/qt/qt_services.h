#pragma once

// The outside-world services that need a desktop toolkit: modal dialogs and the screen.

#include "platform/services.h"

class QFileDialog;

namespace qbx::qt {

// Sets a dialog up as the request asks (its accept mode set first): title, folder, name,
// filters, hidden files and the question before an existing file is chosen.
void prepareFileDialog(QFileDialog& dialog, const platform::FileDialogRequest& request);

class QtFileDialogs : public platform::FileDialogs {
public:
    platform::FileDialogResult chooseFileToOpen(
        const platform::FileDialogRequest& request) override;
    platform::FileDialogResult chooseFileToSave(
        const platform::FileDialogRequest& request) override;
};

class QtInputBox : public platform::InputBox {
public:
    std::string ask(const std::string& prompt, const std::string& title,
                    const std::string& defaultAnswer, int leftTwips, int topTwips) override;
};

class QtMessageBoxes : public platform::MessageBoxes {
public:
    void inform(const std::string& title, const std::string& text) override;
    bool askYesNo(const std::string& title, const std::string& text) override;
    SaveChoice askSaveDiscardCancel(const std::string& title, const std::string& text) override;
};

class QtScreen : public platform::Screen {
public:
    int widthTwips() override;
    int heightTwips() override;
};

}  // namespace qbx::qt
