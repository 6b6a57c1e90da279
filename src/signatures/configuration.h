#pragma once

// The configuration file of the data folder, read into the settings and saved from them.

#include <string>

#include "signatures/outcome.h"
#include "signatures/program_files.h"
#include "signatures/settings.h"

namespace qbx::signatures {

struct ConfigurationRead {
    bool found = false;  // there is a configuration file
    LoadedSettings loaded;
    // why it could not be read or used; the settings are then the defaults
    std::string message;
};

// The settings a configuration of the old format stands for: its database and target
// file named in the data folder, as the conversion writes them.
Settings ConvertedSettings(const LoadedSettings& loaded, const ProgramFiles& files);

// Reads the configuration; without one, or when it cannot be read or names no database
// file, the settings are the defaults of a first run.
ConfigurationRead ReadConfiguration(const ProgramFiles& files);

// Replaces the configuration file with these settings.
Outcome SaveConfiguration(const ProgramFiles& files, const Settings& settings,
                          const FileStamp& stamp);

}  // namespace qbx::signatures
