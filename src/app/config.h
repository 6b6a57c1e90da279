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

// Writes the whole file from the settings as chosen; false when it could not be written
// (the status line then says why).
bool SaveConfiguration(App& app);

// The settings as the user chose them: switching that the editor only paused is on.
signatures::Settings ChosenSettings(const App& app);

// What the window holds now is what the configuration holds: after the start, which may
// adjust what it read, and after each save.
void NoteSettingsStored(App& app);

// The settings differ from those last loaded or saved.
bool SettingsChanged(const App& app);

// The first run's files. False, said on the status line, when they could not be written.
bool WriteFirstRunFiles(App& app);

// What the configuration file records besides the settings: the version and today.
signatures::FileStamp ConfigurationStamp(App& app);

void ConnectConfigHandlers(App& app);

}  // namespace qbx
