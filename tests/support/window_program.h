#pragma once

// A data folder for a whole program, and the window program started on it as a user
// starts it, for the tests and benchmarks that run real processes on an X display.

#include <sys/types.h>

#include <string>
#include <vector>

namespace qbx::testing {

// What saving the first run's settings for this folder writes, followed by these
// "Key=value" lines (a later line wins).
std::string ConfigurationBytes(const std::string& folder,
                               const std::vector<std::string>& extraLines);

// The configuration above and a database of one signature.
bool WriteDataFolder(const std::string& folder, const std::vector<std::string>& extraLines);

// Starts the window program under the name argv0 (the launcher's name, as the launcher
// starts it) on the data folder, on the X display of DISPLAY; its runtime folder is the
// data folder. The process id, or -1.
pid_t StartWindowProgram(const std::string& program, const std::string& dataFolder,
                         std::string argv0 = "quillbox");

}  // namespace qbx::testing
