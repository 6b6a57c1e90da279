#pragma once

// Where the program's own files lie: the configuration, the header and the footer, all in
// the data folder (base/data_folder.h).

#include <string>

#include "platform/services.h"

namespace qbx::signatures {

constexpr const char* kConfigFileName = "quillbox.INI";

struct ProgramFiles {
    std::string dataFolder;  // the data folder, without a trailing separator
    std::string ConfigFile;
    std::string HeaderFile;
    std::string FooterFile;
};

ProgramFiles LocateProgramFiles(platform::Environment& environment);

}  // namespace qbx::signatures
