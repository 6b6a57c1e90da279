#include "signatures/chosen_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include "base/file_reading.h"
#include "base/text.h"

namespace qbx::signatures {

namespace {

// Everything up to the last separator, that included.
std::string FolderPart(const std::string& path) {
    const size_t separator = path.rfind('/');
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

}  // namespace

std::string FolderOfChoice(const std::string& path, const std::string& fileName) {
    if (!fileName.empty() && EndsWith(path, fileName)) {
        return path.substr(0, path.size() - fileName.size());
    }
    return FolderPart(path);
}

std::string TargetFileName(const std::string& folder, const std::string& fileName) {
    if (fileName.empty() || FileExists(folder + fileName) || EndsWith(fileName, ".txt") ||
        EndsWith(fileName, ".TXT")) {
        return fileName;
    }
    return fileName + ".txt";
}

bool TargetFileWritable(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    if (FileExists(path)) {
        return true;
    }
    // A name without a folder is written into the current folder.
    std::string folder = FolderPart(path);
    if (folder.empty()) {
        folder = ".";
    }
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace qbx::signatures
