#include "ui/form_debug.h"

#include "ui/layout.h"

namespace qbx::ui {

namespace {

using K = ControlKind;
using Row = LayoutRow<FormDebug>;

// clang-format off
const Row kLayout[] = {
    {"txtDebug", &FormDebug::txtDebug, K::TextBox, nullptr, -1, {0, 0, 6375, 1095}, "", DefaultFace, MultiLine | VerticalScrollBar},
};
// clang-format on

constexpr int kRefreshMilliseconds = 50;

}  // namespace

FormDebug::FormDebug() : Window("FormDebug") {
    setCaption("QBX - Debug Window");
    // It only displays: the main window keeps the focus when it opens.
    style.activatesOnShow = false;
    setPlace({0, 0, 6375, 1095});
    buildLayout(*this, kLayout);
    add(Timer1, "Timer1", kRefreshMilliseconds);
}

}  // namespace qbx::ui
