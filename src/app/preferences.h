#pragma once

// The Preferences window's handlers: it shows the settings in use when it opens, OK puts
// its changes into them and Cancel drops them. Save Configuration keeps them, as it keeps
// every other setting.

#include "app/app.h"

namespace qbx {

// Opens the window on the settings in use.
void ShowPreferences(App& app);

void ConnectPreferencesHandlers(App& app);

}  // namespace qbx
