#pragma once

// What replacements cut short by a crash or a kill left behind: their temporary files,
// under the name that only this program gives (base/temporary_names.h).

#include <ctime>
#include <string>

#include "signatures/settings.h"

namespace qbx::signatures {

// Removes such files from the data folder and from the folders the database and the
// target file are replaced in, when they were last changed more than an hour before now:
// no writer that still runs takes that long. Nothing else is touched.
void RemoveLeftoverFiles(const std::string& dataFolder, const Settings& settings, std::time_t now);

}  // namespace qbx::signatures
