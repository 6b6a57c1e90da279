#include "base/data_folder.h"

#include "base/file_places.h"
#include "base/text.h"

namespace qbx {

namespace {

std::string withoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == PathSeparator.front()) {
        folder.pop_back();
    }
    return folder;
}

// An installed program lies in a prefix's bin folder (/usr/bin, /usr/local/bin,
// ~/.local/bin).
bool isInstalledProgramFolder(const std::string& folder) {
    const size_t slash = folder.rfind(PathSeparator.front());
    const std::string_view name =
        std::string_view(folder).substr(slash == std::string::npos ? 0 : slash + 1);
    return name == "bin";
}

std::string userDataFolder(platform::Environment& environment) {
    const auto dataHome = environment.variable("XDG_DATA_HOME");
    if (dataHome && !dataHome->empty()) {
        return PathInFolder(withoutTrailingSeparator(*dataHome), PlaceName(Place::UserDataFolder));
    }
    const std::string home = environment.variable("HOME").value_or("");
    return PathInFolder(withoutTrailingSeparator(home), PlaceName(Place::UserDataFolderInHome));
}

}  // namespace

std::string ResolveDataFolder(platform::Environment& environment) {
    const auto override = environment.variable("QUILLBOX_HOME");
    if (override && !override->empty()) {
        const std::string folder = withoutTrailingSeparator(*override);
        environment.makeFolder(folder);
        return folder;
    }
    const std::string programFolder = withoutTrailingSeparator(environment.programFolder());
    if (!isInstalledProgramFolder(programFolder) && environment.isWritableFolder(programFolder)) {
        return programFolder;
    }
    const std::string folder = userDataFolder(environment);
    environment.makeFolder(folder);
    return folder;
}

}  // namespace qbx
