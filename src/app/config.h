#pragma once

// The configuration as the window uses it: read at start-up into the settings and shown
// on the Setup tab's controls, whose handlers write every change back into the
// settings; saved when the user asks.

#include <string>

#include "app/app.h"
#include "signatures/settings.h"

namespace qbx {

// Reads the configuration (a first run writes the first database and the default file)
// and shows the settings; converts a file in the old format.
void LoadConfiguration(App& app);

// Writes the whole file from the settings; false when it could not be written (the
// status line then says why).
bool SaveConfiguration(App& app);

// The first run's files. False, said on the status line, when they could not be written.
bool WriteFirstRunFiles(App& app);

// What the configuration file records besides the settings: the version and today.
signatures::FileStamp ConfigurationStamp(App& app);

void ConnectConfigHandlers(App& app);

}  // namespace qbx
