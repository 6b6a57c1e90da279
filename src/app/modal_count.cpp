/*
 * Wraps the message boxes, file dialogs and input box of the services it is given, so that the
 * shared depth_ is one higher while a call to one of them runs. Each call makes an Open guard,
 * passes its arguments on unchanged and returns the inner answer; the guard's destructor lowers
 * the count again, also when the call throws. NewsreaderWatchTick reads depth() and skips its
 * check while it is above 0.
 */
#include "app/modal_count.h"

namespace qbx {

ModalCount::ModalCount(platform::Services& inner)
    : inner_(inner),
      messages_(inner.messages, depth_),
      files_(inner.fileDialogs, depth_),
      input_(inner.inputBox, depth_) {}

// The result refers to the three wrappers held in this object, so this object must outlive it.
platform::Services ModalCount::services() {
    return platform::Services{files_,           input_,         messages_,         inner_.programs,
                              inner_.documents, inner_.windows, inner_.process,    inner_.clock,
                              inner_.random,    inner_.screen,  inner_.environment};
}

void ModalCount::Messages::inform(const std::string& title, const std::string& text) {
    const Open open(depth_);
    inner_.inform(title, text);
}

bool ModalCount::Messages::askYesNo(const std::string& title, const std::string& text) {
    const Open open(depth_);
    // The answer is in hand before open is destroyed. A question asked while a file dialog waits
    // takes the depth from 1 to 2, then back to 1.
    return inner_.askYesNo(title, text);
}

platform::MessageBoxes::SaveChoice ModalCount::Messages::askSaveDiscardCancel(
    const std::string& title, const std::string& text) {
    const Open open(depth_);
    return inner_.askSaveDiscardCancel(title, text);
}

platform::FileDialogResult ModalCount::Files::chooseFileToOpen(
    const platform::FileDialogRequest& request) {
    const Open open(depth_);
    return inner_.chooseFileToOpen(request);
}

platform::FileDialogResult ModalCount::Files::chooseFileToSave(
    const platform::FileDialogRequest& request) {
    const Open open(depth_);
    return inner_.chooseFileToSave(request);
}

std::string ModalCount::Input::ask(const std::string& prompt, const std::string& title,
                                   const std::string& defaultAnswer, int leftTwips, int topTwips) {
    const Open open(depth_);
    return inner_.ask(prompt, title, defaultAnswer, leftTwips, topTwips);
}

}  // namespace qbx
