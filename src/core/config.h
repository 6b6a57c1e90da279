#pragma once

// The configuration file: the executable's name with ".INI", in the data folder. One
// "Key=value" line per setting, each ending in CR LF; keys are matched exactly on their
// whole length, "=" included, and a key given twice acts twice, the later line winning.
// On/off values are "True" and "False"; only the exact word "True" reads as on.

#include <string>
#include <string_view>

#include "core/app.h"

namespace qbx {

// Reads the file (writing a default one first when there is none) into the settings and
// the Setup tab's controls; converts a file in the old format.
void Config_Load(App& app);

// Writes the whole file from the current settings; false when it could not be written
// (the status line then says why).
bool Config_Save(App& app);

// Writes the default file and, when there is no database yet, a first database holding
// the welcome signature. Returns the default file's text.
std::string Config_Create(App& app);

// The delay a "RandomizerDelay=" value gives: leading blanks skipped, the longest
// leading decimal number taken and rounded, halves to the even neighbour; 0 when there
// is none.
long long ReadDelayNumber(std::string_view value);

// The delay the frequency scroll bar can hold: below 1 gives 30, above 300 gives 300.
int UsableDelay(long long delay);

// A date as the file writes it: month-day-year, as 09-30-1996.
std::string ConfigDate(const platform::Date& date);

void ConnectConfigHandlers(App& app);

}  // namespace qbx
