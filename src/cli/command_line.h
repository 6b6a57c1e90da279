#pragma once

// The options of "quillbox": one switch of the signature file as the window's
// "Update Now" makes it, the block such a switch would write, the list of records, the
// usage and the version. They read the window's data folder and configuration and never
// change the configuration, the database, the header or the footer.

#include <ostream>
#include <string>
#include <vector>

#include "platform/services.h"

namespace qbx::cli {

enum ExitStatus {
    kExitDone = 0,
    kExitFailed = 1,      // the reason is one sentence on standard error
    kExitWrongUsage = 2,  // an unknown option or a bad record number
};

// Answers the arguments that follow the program's name: exactly one option. What the
// option asks for goes to out as bytes, unchanged; a failure goes to err. Returns the
// exit status. The random source must be seeded already.
int RunCommandLine(const std::vector<std::string>& arguments, platform::Environment& environment,
                   platform::RandomSource& random, std::ostream& out, std::ostream& err);

// The text of --help.
std::string UsageText();

}  // namespace qbx::cli
