/*
 * Lays out the window once, in its constructor: the table supplies four controls, and the lines
 * after buildLayout() restyle three of them. Label2 starts with no text.
 */
#include "ui/launch_wait_window.h"

#include "ui/layout.h"

namespace qbx::ui {

namespace {

using K = ControlKind;
using Row = LayoutRow<LaunchWaitWindow>;

// The rule is a picture one pixel high.
// clang-format off
const Row kLayout[] = {
    {QBX_CONTROL(Label2), K::Label, nullptr, -1, {0, 120, 5070, 252}, "", DefaultFace, Centered},
    {QBX_CONTROL(Line1), K::Picture, nullptr, -1, {0, 360, 5040, 15}},
    {QBX_CONTROL(Label1), K::Label, nullptr, -1, {0, 480, 5070, 492}, "Launching Newsreader", DefaultFace, Centered},
    {QBX_CONTROL(Label3), K::Label, nullptr, -1, {0, 960, 5070, 372}, "Please Wait...", DefaultFace, Centered},
};
// clang-format on

#undef QBX_CONTROL

constexpr int kRuleColour = 0x000000;

}  // namespace

LaunchWaitWindow::LaunchWaitWindow() : Window("Form5") {
    setCaption("QBX - Starting Newsreader");
    style.border = WindowBorder::FixedSingle;
    style.minimizeBox = false;
    style.maximizeBox = false;
    setPlace({0, 0, 5070, 1365});
    buildLayout(*this, kLayout);
    // A layout row has no column for a colour, so the rule gets its black here.
    Line1.style.backColor = kRuleColour;
    // The fonts come after buildLayout(), which gives each control its row's face and would
    // overwrite them.
    Label1.setFont({"MS Sans Serif", 18, false});
    Label3.setFont({"Courier", 15, false});
}

}  // namespace qbx::ui
