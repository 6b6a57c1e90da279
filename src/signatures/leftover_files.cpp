/*
 * Gathers the folders that replacements write in, then clears each of temporaries more than an
 * hour old.
 */
#include "signatures/leftover_files.h"

#include <set>

#include "base/file_replacement.h"
#include "base/temporary_names.h"

namespace qbx::signatures {

void RemoveLeftoverFiles(const std::string& dataFolder, const Settings& settings, std::time_t now) {
    constexpr std::time_t kHour = 60 * 60;
    // A set, so that files sharing a folder do not have it swept twice.
    std::set<std::string> folders = {dataFolder};
    for (const std::string& file : {settings.SigDBaseFile, TargetFilePath(settings)}) {
        if (!file.empty()) {
            folders.insert(ReplacedFileFolder(file));
        }
    }
    for (const std::string& folder : folders) {
        RemoveLeftoverTemporaries(folder, now - kHour);
    }
}

}  // namespace qbx::signatures
