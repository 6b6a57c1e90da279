/*
 * Builds a borderless notice, two lines of text on a picture, wholly in its constructor; it has no
 * button, handler or timer, so the code that shows it also has to take it down.
 */
#include "ui/splash_window.h"

#include "ui/layout.h"

namespace qbx::ui {

namespace {

using K = ControlKind;
using Row = LayoutRow<SplashWindow>;

// clang-format off
const Row kLayout[] = {
    {QBX_CONTROL(Picture1), K::Picture, nullptr, -1, {75, 90, 6015, 795}},
    {QBX_CONTROL(lblPleaseWait), K::Label, &SplashWindow::Picture1, -1, {0, 90, 6015, 300}, "Please Wait", SansSerifBold975, Centered | Transparent},
    {QBX_CONTROL(lblReading), K::Label, &SplashWindow::Picture1, -1, {0, 420, 6015, 300}, "Signature names are being read from the database...", SansSerif975, Centered | Transparent},
};
// clang-format on

#undef QBX_CONTROL

constexpr int kDarkPurple = 0x400040;
constexpr int kGreyishBrown = 0xA89B8A;
constexpr int kPurple = 0x800080;

}  // namespace

SplashWindow::SplashWindow() : Window("Form4") {
    setCaption("Searching through database...");
    style.border = WindowBorder::None;
    style.minimizeBox = false;
    style.maximizeBox = false;
    style.showInTaskbar = false;
    // It only displays while the database is read: the keyboard stays with the window the
    // user works in.
    style.activatesOnShow = false;
    style.backColor = kDarkPurple;
    // The picture is smaller than the window, so the dark purple shows as a rim: 75 on the left,
    // 90 at the top, 6180 - 75 - 6015 = 90 on the right and 990 - 90 - 795 = 105 below.
    setPlace({0, 0, 6180, 990});
    setMousePointer(MousePointer::Hourglass);
    buildLayout(*this, kLayout);
    Picture1.style.backColor = kGreyishBrown;
    lblPleaseWait.style.foreColor = 0x000000;
    lblReading.style.foreColor = kPurple;
}

}  // namespace qbx::ui
