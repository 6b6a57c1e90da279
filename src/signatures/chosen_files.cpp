/*
 * Splits a chosen path into folder and name, settles the name of a new target file, and explains
 * why a target could not be written. An existing file settles that check at once; otherwise the
 * folder is examined first and then the name in it. The first obstacle supplies the message, and
 * TargetFileWritable only asks whether that message is empty.
 */
#include "signatures/chosen_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/file_reading.h"
#include "base/text.h"

namespace qbx::signatures {

namespace {

// Everything up to the last separator, that included.
std::string FolderPart(const std::string& path) {
    const size_t separator = path.rfind('/');
    // The + 1 keeps the separator: "/a/b.txt" gives "/a/", and "/b.txt" gives "/".
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

}  // namespace

std::string FolderOfChoice(const std::string& path, const std::string& fileName) {
    // Cutting by length is right only when the path really ends in the name; otherwise the last
    // separator decides.
    if (!fileName.empty() && EndsWith(path, fileName)) {
        return path.substr(0, path.size() - fileName.size());
    }
    return FolderPart(path);
}

std::string TargetFileName(const std::string& folder, const std::string& fileName) {
    // A new "sig" becomes "sig.txt" and a new "sig.Txt" becomes "sig.Txt.txt", while an existing
    // "sig" keeps its name.
    if (fileName.empty() || FileExists(folder + fileName) || EndsWith(fileName, ".txt") ||
        EndsWith(fileName, ".TXT")) {
        return fileName;
    }
    return fileName + ".txt";
}

std::string TargetFileProblem(const std::string& path) {
    if (path.empty()) {
        return kTargetFileNotFound;
    }
    if (FileExists(path)) {
        return {};
    }
    // A name without a folder is written into the current folder.
    std::string folder = FolderPart(path);
    if (folder.empty()) {
        folder = ".";
    }
    constexpr const char* kChooseAnother = " Click Browse to choose another file.";
    // Without its trailing separator, so that a file in the folder's place is found as one.
    std::string bare = folder;
    // Stops at one character, so that the root stays "/".
    while (bare.size() > 1 && bare.back() == '/') {
        bare.pop_back();
    }
    struct stat status {};
    if (::stat(bare.c_str(), &status) != 0) {
        return errno == ENOTDIR ? " A part of the folder " + folder + " is a file, not a folder." +
                                      kChooseAnother
                                : " The folder " + folder + " does not exist." + kChooseAnother;
    }
    if (!S_ISDIR(status.st_mode)) {
        return " " + folder + " is a file, not a folder." + kChooseAnother;
    }
    // Making a new entry in a folder takes both write and search permission on it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return " Quillbox may not create files in the folder " + folder + "." + kChooseAnother;
    }
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) {
        return kTargetFileNotFound;  // a folder, not a file
    }
    return {};
}

bool TargetFileWritable(const std::string& path) {
    return TargetFileProblem(path).empty();
}

}  // namespace qbx::signatures
