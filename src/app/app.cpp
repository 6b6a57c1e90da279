#include "app/app.h"

namespace qbx {

App::App(platform::Services& services_)
    : modals(services_), services(modals.services()), watch(services.windows) {
    // The dialogs stand in front of the main window and share its taskbar entry.
    for (ui::Window* dialog :
         {static_cast<ui::Window*>(&welcome), static_cast<ui::Window*>(&preferencesWindow),
          static_cast<ui::Window*>(&documentWindow)}) {
        dialog->setOwner(mainWindow);
    }
}

}  // namespace qbx
