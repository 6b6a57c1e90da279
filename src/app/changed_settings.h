#pragma once

// Settings changed in the window since they were last loaded or saved (app/config.h tells
// them). Saving them stays
// the user's act (Save Configuration), but a change never goes without a word: an exit
// the user chose asks whether to save it; an end that nobody chose (the newsreader
// closed, the desktop session ended) keeps it in the state folder, and the next start on
// the same data folder offers it.

#include "app/app.h"

namespace qbx {

// Before the program ends: changed settings are saved, dropped or kept as the user
// answers (Save, Discard, Cancel) when the user chose to end it, else kept. False when
// the program is to stay: Cancel, or a save that failed (the status line says why).
bool SettleChangedSettings(App& app, bool userChoseToEnd);

// Before the configuration is read at start: settings kept when the last run ended by
// itself are offered, to be saved as the configuration or dropped.
void OfferKeptSettings(App& app);

}  // namespace qbx
