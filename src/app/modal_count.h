#pragma once

// The dialogs that wait for the user run the toolkit's events meanwhile, so a timer may
// tick inside another handler. These stand in front of the dialog services and count the
// dialogs open, so that a tick can tell and wait.

#include <string>

#include "platform/services.h"

namespace qbx {

class ModalCount {
public:
    explicit ModalCount(platform::Services& inner);
    ModalCount(const ModalCount&) = delete;
    ModalCount& operator=(const ModalCount&) = delete;

    // The services with every dialog counted.
    platform::Services services();
    // How many dialogs are open now, one inside another.
    int depth() const { return depth_; }

private:
    // Counts one dialog for as long as it is open.
    class Open {
    public:
        explicit Open(int& depth) : depth_(depth) { ++depth_; }
        ~Open() { --depth_; }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;

    private:
        int& depth_;
    };

    class Messages : public platform::MessageBoxes {
    public:
        Messages(platform::MessageBoxes& inner, int& depth) : inner_(inner), depth_(depth) {}
        void inform(const std::string& title, const std::string& text) override;
        bool askYesNo(const std::string& title, const std::string& text) override;
        SaveChoice askSaveDiscardCancel(const std::string& title, const std::string& text) override;

    private:
        platform::MessageBoxes& inner_;
        int& depth_;
    };

    class Files : public platform::FileDialogs {
    public:
        Files(platform::FileDialogs& inner, int& depth) : inner_(inner), depth_(depth) {}
        platform::FileDialogResult chooseFileToOpen(
            const platform::FileDialogRequest& request) override;
        platform::FileDialogResult chooseFileToSave(
            const platform::FileDialogRequest& request) override;

    private:
        platform::FileDialogs& inner_;
        int& depth_;
    };

    class Input : public platform::InputBox {
    public:
        Input(platform::InputBox& inner, int& depth) : inner_(inner), depth_(depth) {}
        std::string ask(const std::string& prompt, const std::string& title,
                        const std::string& defaultAnswer, int leftTwips, int topTwips) override;

    private:
        platform::InputBox& inner_;
        int& depth_;
    };

    platform::Services& inner_;
    int depth_ = 0;
    Messages messages_;
    Files files_;
    Input input_;
};

}  // namespace qbx
