#include "app/window_place.h"

#include <algorithm>

namespace qbx {

namespace {

// Where a length starts so that it stands in the middle of another, kept within 0..limit.
// Rounded once, so that over a window centred on the screen it is centred on the screen.
int centredWithin(int start, int length, int inner, int limit) {
    const int centred = (2 * start + length - inner) / 2;
    return std::max(0, std::min(centred, limit - inner));
}

}  // namespace

void CenterWindow(App& app, ui::Window& window) {
    if (window.state() != ui::WindowState::Normal) {
        return;
    }
    ui::Rect place = window.place();
    place.top = (app.services.screen.heightTwips() - place.height) / 2;
    place.left = (app.services.screen.widthTwips() - place.width) / 2;
    window.setPlace(place);
}

void CenterOverMainWindow(App& app, ui::Window& window) {
    if (window.state() != ui::WindowState::Normal) {
        return;
    }
    const ui::Rect main = app.mainWindow.outerPlace();
    const ui::Rect outer = window.outerPlace();
    window.moveOuterTo(
        centredWithin(main.left, main.width, outer.width, app.services.screen.widthTwips()),
        centredWithin(main.top, main.height, outer.height, app.services.screen.heightTwips()));
}

}  // namespace qbx
