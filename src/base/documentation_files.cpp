#include "base/documentation_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "base/file_places.h"
#include "base/text.h"

namespace qbx {

namespace fs = std::filesystem;

namespace {

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The first name, in sorted order so the choice never depends on the directory's order,
// that matches when letter case is ignored.
std::optional<std::string> findIgnoringCase(const std::string& folder, const std::string& name) {
    std::error_code error;
    std::vector<std::string> matches;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string candidate = entry->path().filename().string();
        if (sameIgnoringCase(candidate, name) && isRegularFile(PathInFolder(folder, candidate))) {
            matches.push_back(candidate);
        }
    }
    if (matches.empty()) {
        return std::nullopt;
    }
    return PathInFolder(folder, *std::min_element(matches.begin(), matches.end()));
}

}  // namespace

std::vector<std::string> DocumentationFolders(const std::string& programFolder) {
    const std::string installed =
        PathInFolder(programFolder, "../" + std::string(PlaceName(Place::Documentation)));
    std::error_code error;
    const fs::path canonical = fs::canonical(installed, error);
    return {programFolder, error ? installed : canonical.string()};
}

std::optional<std::string> FindDocumentationFile(const std::string& programFolder,
                                                 const std::string& fileName) {
    // A name is a bare file name; anything else names no documentation file.
    // A program whose folder is unknown looks nowhere rather than from the root.
    if (programFolder.empty() || fileName.empty() || fileName.find('/') != std::string::npos ||
        fileName == "." || fileName == "..") {
        return std::nullopt;
    }
    const std::vector<std::string> folders = DocumentationFolders(programFolder);
    for (const std::string& folder : folders) {
        const std::string path = PathInFolder(folder, fileName);
        if (isRegularFile(path)) {
            return path;
        }
    }
    for (const std::string& folder : folders) {
        if (std::optional<std::string> path = findIgnoringCase(folder, fileName)) {
            return path;
        }
    }
    return std::nullopt;
}

}  // namespace qbx
