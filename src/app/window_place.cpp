#include "app/window_place.h"

namespace qbx {

void CenterWindow(App& app, ui::Window& window) {
    if (window.state() != ui::WindowState::Normal) {
        return;
    }
    ui::Rect place = window.place();
    place.top = (app.services.screen.heightTwips() - place.height) / 2;
    place.left = (app.services.screen.widthTwips() - place.width) / 2;
    window.setPlace(place);
}

}  // namespace qbx
