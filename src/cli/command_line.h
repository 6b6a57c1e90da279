#pragma once

// The options of "quillbox": one switch of the signature file as the window's
// "Update Now" makes it, the block such a switch would write, the list of records, the
// usage and the version, and the window on another data folder. They read the window's
// data folder and configuration and never change the configuration, the database, the
// header or the footer; besides the signature file they write only the rotation's cycle
// and cache files in the data folder.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace qbx::cli {

enum ExitStatus {
    kExitDone = 0,
    kExitFailed = 1,      // the reason is one sentence on standard error
    kExitWrongUsage = 2,  // a wrong use of the options, or a number not whole from 1 up
};

// Opens the window on the absolute data folder that --data-folder or QUILLBOX_HOME named,
// or on the default one for "": returns the exit status, once the window has closed or
// could not be opened.
using WindowOpener = std::function<int(const std::string& dataFolder)>;

// Answers the arguments that follow the program's name. What an option asks for goes to
// out as bytes, unchanged; a failure goes to err. Returns the exit status. The random
// source must be seeded already. No option, or "--data-folder=DIR" alone, runs
// openWindow. A leading ~ of the folder named is expanded and a relative one made
// absolute; one that cannot be is one sentence on err and exit status 1.
int RunCommandLine(const std::vector<std::string>& arguments, platform::Environment& environment,
                   platform::RandomSource& random, std::ostream& out, std::ostream& err,
                   const WindowOpener& openWindow = {});

// Every option's names, long and short ("--next", "-h"), from the one table the
// arguments are read with.
std::vector<std::string_view> OptionNames();

// The text of --help, naming the data folder in use.
std::string UsageText(const std::string& dataFolder);

}  // namespace qbx::cli
