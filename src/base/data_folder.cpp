/*
 * Decides which folder holds the program's files and turns a folder written by the user into an
 * absolute path. ResolveDataFolder asks DataFolderOverride first and falls back on defaultFolder,
 * which picks the program's own folder or the one UserFolderPath builds. Everything about the
 * system is asked through the Environment passed in, so a wrapper such as
 * EnvironmentWithDataFolder changes the answers of all these functions. Only ResolveDataFolder
 * creates folders.
 */
#include "base/data_folder.h"

#include "base/file_places.h"
#include "base/text.h"

namespace qbx {

namespace {

constexpr const char* kDataFolderVariable = "QUILLBOX_HOME";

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

// UserFolderPath finds its row here by the folder value; a value without a row gets an empty path.
constexpr UserFolderPlaces kUserFolders[] = {
    {UserFolder::Data, "XDG_DATA_HOME", Place::UserDataFolder, Place::UserDataFolderInHome},
    {UserFolder::State, "XDG_STATE_HOME", Place::StateFolder, Place::StateFolderInHome},
};

// The program's own folder when it keeps the files, else the per-user folder.
struct DefaultFolder {
    std::string folder;
    bool isProgramFolder = false;
};

DefaultFolder defaultFolder(platform::Environment& environment) {
    // The trailing separator has to go before the name is tested: "/usr/bin/" would leave an empty
    // last step, not "bin", and pass for a folder that is not installed.
    const std::string programFolder = WithoutTrailingSeparators(environment.programFolder());
    if (!isInstalledProgramFolder(programFolder) && environment.isWritableFolder(programFolder)) {
        return {programFolder, true};
    }
    return {UserFolderPath(environment, UserFolder::Data), false};
}

// The path with no empty or "." step, beginning with the separator.
std::string withoutEmptySteps(const std::string& path) {
    // Steps are cut at each separator and put back with one in front: "//a/./b/" gives "/a/b". A
    // ".." stays, since the step before it may be a symbolic link and dropping both could name
    // another folder.
    const char separator = PathSeparator.front();
    std::string result;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(separator, start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string_view step = std::string_view(path).substr(start, end - start);
        if (!step.empty() && step != ".") {
            result += separator;
            result += step;
        }
        // After the last step end is the path's size, so start goes one past it and the loop
        // stops.
        start = end + 1;
    }
    return result.empty() ? std::string(PathSeparator) : result;
}

AbsoluteFolder refused(const std::string& written, const std::string& reason) {
    return {{}, "The folder " + written + " cannot be used: " + reason + "."};
}

}  // namespace

AbsoluteFolder MakeFolderAbsolute(const std::string& written, platform::Environment& environment) {
    const char separator = PathSeparator.front();
    if (written.empty()) {
        return {{}, "No folder is given."};
    }
    if (written.front() == '~') {
        const size_t nameEnd = written.find(separator);
        // "~/news" has its separator at 1 and "~" alone has size 1, so both pass; "~name" and
        // "~name/news" are refused.
        if (nameEnd != 1 && written.size() > 1) {
            return refused(written,
                           "only a leading ~ or ~/ stands for a home folder, your own; write any "
                           "other in full");
        }
        const std::string home = environment.variable("HOME").value_or("");
        // A relative HOME must stop here: withoutEmptySteps puts a separator in front of whatever
        // it gets, so "home/u" would quietly become "/home/u".
        if (home.empty() || home.front() != separator) {
            return refused(written, "it begins with ~, and HOME names no home folder");
        }
        // The rest keeps its own separator: with HOME "/home/u", "~/news" becomes "/home/u/news".
        return {withoutEmptySteps(home + written.substr(1)), {}};
    }
    if (written.front() == separator) {
        return {withoutEmptySteps(written), {}};
    }
    const std::string current = environment.currentFolder();
    // Without this check "news" would turn into "/news", a folder at the root.
    if (current.empty()) {
        return refused(written, "it is relative, and the current folder cannot be found");
    }
    return {withoutEmptySteps(current + separator + written), {}};
}

std::optional<AbsoluteFolder> DataFolderOverride(platform::Environment& environment) {
    const auto named = environment.variable(kDataFolderVariable);
    if (!named || named->empty()) {
        return std::nullopt;
    }
    return MakeFolderAbsolute(*named, environment);
}

std::string DefaultDataFolder(platform::Environment& environment) {
    return defaultFolder(environment).folder;
}

std::string ResolveDataFolder(platform::Environment& environment) {
    if (const std::optional<AbsoluteFolder> named = DataFolderOverride(environment)) {
        // A refused name does not fall back on the default folder, which would put the files where
        // the user did not ask for them.
        if (!named->problem.empty()) {
            return {};
        }
        environment.makeFolder(named->folder);
        return named->folder;
    }
    const DefaultFolder found = defaultFolder(environment);
    if (!found.isProgramFolder) {
        environment.makeFolder(found.folder);
    }
    return found.folder;
}

std::optional<std::string> EnvironmentWithDataFolder::variable(const std::string& name) {
    // DataFolderOverride reads the variable through here, so ResolveDataFolder given this
    // environment comes to the settled folder too.
    if (dataFolder_ && name == kDataFolderVariable) {
        return dataFolder_;
    }
    return environment_.variable(name);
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
