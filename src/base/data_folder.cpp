#include "base/data_folder.h"

#include "base/file_places.h"
#include "base/text.h"

namespace qbx {

namespace {

// An installed program lies in a prefix's bin folder (/usr/bin, /usr/local/bin,
// ~/.local/bin).
bool isInstalledProgramFolder(const std::string& folder) {
    const size_t slash = folder.rfind(PathSeparator.front());
    const std::string_view name =
        std::string_view(folder).substr(slash == std::string::npos ? 0 : slash + 1);
    return name == "bin";
}

struct UserFolderPlaces {
    UserFolder folder;
    const char* variable;
    Place underVariable;
    Place inHome;
};

constexpr UserFolderPlaces kUserFolders[] = {
    {UserFolder::Data, "XDG_DATA_HOME", Place::UserDataFolder, Place::UserDataFolderInHome},
    {UserFolder::State, "XDG_STATE_HOME", Place::StateFolder, Place::StateFolderInHome},
};

}  // namespace

std::string ResolveDataFolder(platform::Environment& environment) {
    const auto override = environment.variable("QUILLBOX_HOME");
    if (override && !override->empty()) {
        const std::string folder = WithoutTrailingSeparators(*override);
        environment.makeFolder(folder);
        return folder;
    }
    const std::string programFolder = WithoutTrailingSeparators(environment.programFolder());
    if (!isInstalledProgramFolder(programFolder) && environment.isWritableFolder(programFolder)) {
        return programFolder;
    }
    const std::string folder = UserFolderPath(environment, UserFolder::Data);
    environment.makeFolder(folder);
    return folder;
}

std::string UserFolderPath(platform::Environment& environment, UserFolder folder) {
    for (const UserFolderPlaces& places : kUserFolders) {
        if (places.folder != folder) {
            continue;
        }
        const auto base = environment.variable(places.variable);
        if (base && !base->empty()) {
            return PathInFolder(WithoutTrailingSeparators(*base), PlaceName(places.underVariable));
        }
        return PathInFolder(WithoutTrailingSeparators(environment.variable("HOME").value_or("")),
                            PlaceName(places.inHome));
    }
    return {};
}

}  // namespace qbx
