#pragma once

// Starting the window program, which lies in the same folder as this one.

#include <ostream>
#include <string>

#include "platform/services.h"

namespace qbx::cli {

// The window program's path: beside the running executable; "" when the executable's
// folder cannot be found.
std::string WindowProgramPath(platform::Environment& environment);

// Replaces this process with the window program, given argv exactly as this program
// got it: the window names its configuration file after argv[0], so it must see the
// launcher's name. Returns only when that fails, after saying why on err, with exit
// status 1.
int StartWindowProgram(platform::Environment& environment, char* const argv[], std::ostream& err);

// The same for the window on another data folder: QUILLBOX_HOME names it, and the
// window gets only argv[0].
int StartWindowProgramOn(platform::Environment& environment, const char* argv0,
                         const std::string& dataFolder, std::ostream& err);

}  // namespace qbx::cli
