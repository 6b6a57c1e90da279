#include "base/data_folder.h"

#include "base/text.h"

namespace qbx {

namespace {

std::string withoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == PathSeparator.front()) {
        folder.pop_back();
    }
    return folder;
}

std::string userDataFolder(platform::Environment& environment) {
    const auto dataHome = environment.variable("XDG_DATA_HOME");
    if (dataHome && !dataHome->empty()) {
        return PathInFolder(withoutTrailingSeparator(*dataHome), "quillbox");
    }
    const std::string home = environment.variable("HOME").value_or("");
    return PathInFolder(withoutTrailingSeparator(home), ".local/share/quillbox");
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
    if (environment.isWritableFolder(programFolder)) {
        return programFolder;
    }
    const std::string folder = userDataFolder(environment);
    environment.makeFolder(folder);
    return folder;
}

}  // namespace qbx
