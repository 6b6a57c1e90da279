#include "app/app.h"

namespace qbx {

App::App(platform::Services& services_)
    : modals(services_), services(modals.services()), watch(services.windows) {}

}  // namespace qbx
