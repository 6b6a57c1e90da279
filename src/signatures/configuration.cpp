#include "signatures/configuration.h"

#include <sys/stat.h>

#include "base/file_places.h"
#include "base/file_reading.h"
#include "base/file_replacement.h"
#include "base/text.h"

namespace qbx::signatures {

namespace {

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

ConfigurationRead ReadConfiguration(const ProgramFiles& files) {
    ConfigurationRead result;
    const Settings defaults = DefaultSettings(files.dataFolder);
    result.loaded.settings = defaults;
    // A folder in the configuration's place makes a first run, which says that it cannot
    // write the file there; anything else (a pipe) is the user's, and fails below.
    result.found = !NothingAt(files.ConfigFile) && !isFolder(files.ConfigFile);
    if (!result.found) {
        return result;
    }
    std::string error;
    const std::optional<std::string> bytes = ReadWholeFile(files.ConfigFile, &error);
    if (!bytes) {
        result.message =
            "The configuration file " + files.ConfigFile + " could not be read: " + error + ".";
        return result;
    }
    result.loaded = ReadSettings(*bytes, Settings());
    // An empty or damaged file names no database: nothing could be switched or kept.
    if (!result.loaded.oldFormat && result.loaded.settings.SigDBaseFile.empty()) {
        result.message =
            "The configuration file " + files.ConfigFile + " gives no signature database file.";
        result.loaded = LoadedSettings();
        result.loaded.settings = defaults;
    }
    return result;
}

Settings ConvertedSettings(const LoadedSettings& loaded, const ProgramFiles& files) {
    Settings settings = loaded.settings;
    if (loaded.oldFormat) {
        settings.SigDBaseFile = PathInFolder(files.dataFolder, PlaceName(Place::OldFormatDatabase));
        settings.SigTargetFile = std::string(PlaceName(Place::OldFormatTarget));
        settings.SigTargetFilepath = files.dataFolder + std::string(PathSeparator);
    }
    return settings;
}

Outcome SaveConfiguration(const ProgramFiles& files, const Settings& settings,
                          const FileStamp& stamp) {
    std::string error;
    if (!ReplaceWholeFile(files.ConfigFile, SettingsFileBytes(settings, stamp), &error)) {
        return Failure{"The configuration could not be saved to " + files.ConfigFile + ": " +
                       error + "."};
    }
    return Done{};
}

}  // namespace qbx::signatures
