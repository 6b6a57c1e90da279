#pragma once

// Settings changed in the window and not saved when it ended by itself (with the
// newsreader, or with the desktop session), kept in the state folder until the next start
// on the same data folder offers them. Each data folder has a file of its own, named
// "settings-<hash of the folder's path>.INI"; it holds the line "DataFolder=<folder>",
// then the lines that saving the configuration writes (settings.h), so that a file is
// read only for the folder it names.

#include <optional>
#include <string>

#include "signatures/outcome.h"
#include "signatures/settings.h"

namespace qbx::signatures {

// The file that keeps the data folder's settings, in the state folder.
std::string KeptSettingsPath(const std::string& stateFolder, const std::string& dataFolder);

// Writes the file, in a state folder that exists; a failure names the file and the reason.
Outcome KeepSettings(const std::string& stateFolder, const std::string& dataFolder,
                     const Settings& settings, const FileStamp& stamp);

// The settings kept for this data folder; nullopt when there is no such file, or it
// names another folder, cannot be read or names no database (then it is left as it is).
std::optional<Settings> KeptSettings(const std::string& stateFolder, const std::string& dataFolder);

// Removes the file; a failure names the file and the reason.
Outcome ForgetKeptSettings(const std::string& stateFolder, const std::string& dataFolder);

}  // namespace qbx::signatures
