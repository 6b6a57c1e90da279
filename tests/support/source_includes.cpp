/*
 * Lists the source files under a folder and works out which project file each include line names.
 * Include lines are matched one by one with a regular expression and nothing is preprocessed, so
 * one inside an inactive #if counts too. Resolved folds each written name and tests it against the
 * disk. Paths stay relative to the root throughout; the root is put in front only for a call that
 * touches the disk.
 */
#include "support/source_includes.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace qbx::testing {
namespace {

bool IsFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The path with its "." and ".." steps folded away; one that climbs above its start
// keeps its leading "..".
std::string Folded(const std::string& path) {
    std::vector<std::string> steps;
    std::istringstream in(path);
    for (std::string step; std::getline(in, step, '/');) {
        // Empty steps come from doubled or leading slashes; dropping them means the result never
        // starts with a slash.
        if (step.empty() || step == ".") {
            continue;
        }
        // A ".." takes back a named step but never another "..": "ui/../base/text.h" becomes
        // "base/text.h", while "../../x.h" stays as it is.
        if (step == ".." && !steps.empty() && steps.back() != "..") {
            steps.pop_back();
        } else {
            steps.push_back(step);
        }
    }
    std::string folded;
    for (const std::string& step : steps) {
        folded += (folded.empty() ? "" : "/") + step;
    }
    return folded;
}

// The slash is kept so that an include's name can be appended directly; a file in the root itself
// gives an empty folder.
std::string FolderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// Where the compiler would find the include in the project, or "" for a file that is
// not the project's.
std::string Resolved(const std::string& root, const std::string& file, bool quoted,
                     const std::string& written) {
    if (quoted) {
        const std::string beside = Folded(FolderOf(file) + written);
        if (IsFile(root + "/" + beside)) {
            return beside;
        }
    }
    const std::string fromRoot = Folded(written);
    const std::size_t slash = fromRoot.find('/');
    // With a folder "ui" in the root, "ui/made.h" counts even when no such file is there. A name
    // without a slash, such as "vector", counts only as a file in the root itself.
    const bool underAFolder =
        slash != std::string::npos && IsFolder(root + "/" + fromRoot.substr(0, slash));
    return IsFile(root + "/" + fromRoot) || underAFolder ? fromRoot : std::string();
}

}  // namespace

std::vector<std::string> SourceFiles(const std::string& root, const std::string& folder) {
    static const std::regex source(R"(\.(h|cpp|h\.in)$)");
    std::vector<std::string> files;
    DIR* dir = ::opendir((root + "/" + folder).c_str());
    // A folder that cannot be opened gives an empty list, not an error.
    if (!dir) {
        return files;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Following these two would make the recursion go round without end.
        if (name == "." || name == "..") {
            continue;
        }
        const std::string path = folder.empty() ? name : folder + "/" + name;
        if (entry->d_type == DT_DIR) {
            const std::vector<std::string> inner = SourceFiles(root, path);
            files.insert(files.end(), inner.begin(), inner.end());
        } else if (std::regex_search(name, source)) {
            files.push_back(path);
        }
    }
    ::closedir(dir);
    // readdir promises no order, so sorting is what makes the list the same on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<ProjectInclude> ProjectIncludes(const std::string& root, const std::string& file) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<ProjectInclude> includes;
    std::ifstream in(root + "/" + file);
    std::string line;
    // Every line is counted, matching or not, so the number is the include's place in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) {
            continue;
        }
        const std::string written = match[2];
        const std::string path = Resolved(root, file, match[1] == "\"", written);
        if (!path.empty()) {
            includes.push_back({number, written, path});
        }
    }
    return includes;
}

}  // namespace qbx::testing
