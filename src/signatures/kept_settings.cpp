/*
 * Keeps one settings file per data folder inside a state folder, and writes, reads or removes it.
 * The three operations each work out the path afresh with KeptSettingsPath, so they meet at the
 * same file only when given the same two strings. The name holds just a hash of the data folder,
 * so the folder itself is written into the file and compared on reading.
 */
#include "signatures/kept_settings.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/file_reading.h"
#include "base/file_replacement.h"
#include "base/hashing.h"
#include "base/text.h"
#include "formats/config_file.h"

namespace qbx::signatures {

namespace {

constexpr std::string_view kDataFolderKey = "DataFolder=";

// The folder the file's settings belong to; "" when it names none.
std::string namedFolder(std::string_view bytes) {
    const std::vector<formats::ConfigLine> lines =
        formats::ReadConfigLines(bytes, {kDataFolderKey});
    return lines.empty() ? std::string() : lines.front().value;
}

}  // namespace

std::string KeptSettingsPath(const std::string& stateFolder, const std::string& dataFolder) {
    // The name takes 29 characters, 9 before the hash, 16 digits and 4 after them, plus the
    // closing zero: 30 of the 40.
    char name[40];
    std::snprintf(name, sizeof name, "settings-%016llx.INI",
                  static_cast<unsigned long long>(BytesHash(dataFolder)));
    return PathInFolder(stateFolder, name);
}

Outcome KeepSettings(const std::string& stateFolder, const std::string& dataFolder,
                     const Settings& settings, const FileStamp& stamp) {
    const std::string path = KeptSettingsPath(stateFolder, dataFolder);
    // The folder line comes first, since namedFolder takes the first one it finds.
    const std::string bytes = formats::ConfigFileBytes({{kDataFolderKey, dataFolder}}) +
                              SettingsFileBytes(settings, stamp);
    std::string error;
    if (!ReplaceWholeFile(path, bytes, &error)) {
        return Failure{"The changed settings could not be kept in " + path + ": " + error + "."};
    }
    return Done{};
}

std::optional<Settings> KeptSettings(const std::string& stateFolder,
                                     const std::string& dataFolder) {
    const std::optional<std::string> bytes =
        ReadWholeFile(KeptSettingsPath(stateFolder, dataFolder), nullptr);
    // Two folders with the same hash would share one file name; the comparison keeps one from
    // getting the other's settings.
    if (!bytes || namedFolder(*bytes) != dataFolder) {
        return std::nullopt;
    }
    // A damaged file, which would name no database, is not offered.
    Settings settings = ReadSettings(*bytes, Settings()).settings;
    if (settings.SigDBaseFile.empty()) {
        return std::nullopt;
    }
    return settings;
}

Outcome ForgetKeptSettings(const std::string& stateFolder, const std::string& dataFolder) {
    const std::string path = KeptSettingsPath(stateFolder, dataFolder);
    // A file already gone counts as removed, so forgetting twice succeeds.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return Failure{"The kept settings " + path +
                       " could not be removed: " + std::strerror(errno) + "."};
    }
    return Done{};
}

}  // namespace qbx::signatures
