#include "ui/document_window.h"

#include <algorithm>

#include "ui/layout.h"

namespace qbx::ui {

namespace {

using K = ControlKind;
using Row = LayoutRow<DocumentWindow>;

constexpr int kMargin = 120;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
constexpr Rect kPlace{0, 0, 10800, 7200};

// clang-format off
const Row kLayout[] = {
    {QBX_CONTROL(txtDocument), K::TextBox, nullptr, -1, {kMargin, kMargin, kPlace.width - 2 * kMargin, kPlace.height - 3 * kMargin - kButtonHeight}, "", DefaultFace, MultiLine | ScrollBars | ReadOnly},
    {QBX_CONTROL(cmdClose), K::Button, nullptr, -1, {kPlace.width - kMargin - kButtonWidth, kPlace.height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight}, "Close"},
};
// clang-format on

#undef QBX_CONTROL

}  // namespace

DocumentWindow::DocumentWindow() : Window("FormDocument") {
    setCaption("Quillbox");
    // It belongs to the main window: no taskbar entry of its own, and so no minimise
    // button that would hide it where nothing brings it back; it may be resized.
    style.minimizeBox = false;
    style.maximizeBox = false;
    style.showInTaskbar = false;
    setPlace(kPlace);
    buildLayout(*this, kLayout);
    // Documentation is laid out in columns of a fixed pitch.
    txtDocument.setFont({"Courier New", 9, false});
    setDefaultButton(cmdClose);
    setCancelButton(cmdClose);
}

void DocumentWindow::arrange() {
    const Rect& area = place();
    const int width = std::max(0, area.width - 2 * kMargin);
    const int textHeight = std::max(0, area.height - 3 * kMargin - kButtonHeight);
    txtDocument.setPlace({kMargin, kMargin, width, textHeight});
    cmdClose.setPlace({std::max(kMargin, area.width - kMargin - kButtonWidth),
                       kMargin + textHeight + kMargin, kButtonWidth, kButtonHeight});
}

}  // namespace qbx::ui
