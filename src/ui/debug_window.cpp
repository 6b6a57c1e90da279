#include "ui/debug_window.h"

#include "ui/layout.h"

namespace qbx::ui {

namespace {

using K = ControlKind;
using Row = LayoutRow<DebugWindow>;

// clang-format off
const Row kLayout[] = {
    {"txtDebug", &DebugWindow::txtDebug, K::TextBox, nullptr, -1, {0, 0, 6375, 1095}, "", DefaultFace, MultiLine | VerticalScrollBar},
};
// clang-format on

constexpr int kRefreshMilliseconds = 50;

}  // namespace

DebugWindow::DebugWindow() : Window("FormDebug") {
    setCaption("QBX - Debug Window");
    // It only displays: the main window keeps the focus when it opens.
    style.activatesOnShow = false;
    setPlace({0, 0, 6375, 1095});
    buildLayout(*this, kLayout);
    add(refreshTimer, "Timer1", kRefreshMilliseconds);
}

}  // namespace qbx::ui
