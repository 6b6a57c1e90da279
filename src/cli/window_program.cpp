/*
 * Replaces the running process with the window program that lies in the same folder. A successful
 * start does not return, so whatever follows the call is the report of a failure, with status 1.
 * One entry point passes on the arguments and environment as they are; the other hands over a data
 * folder through a rebuilt environment.
 */
#include "cli/window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/text.h"

namespace qbx::cli {

namespace {

constexpr const char* kWindowProgramName = QUILLBOX_WINDOW_PROGRAM;
constexpr const char* kDataFolderVariable = "QUILLBOX_HOME";

}  // namespace

// Gives an empty path when the folder of this program is not known; startWith turns that into a
// message.
std::string WindowProgramPath(platform::Environment& environment) {
    const std::string folder = environment.programFolder();
    if (folder.empty()) {
        return {};
    }
    // The root folder already ends in the separator.
    if (folder == PathSeparator) {
        return folder + kWindowProgramName;
    }
    return PathInFolder(folder, kWindowProgramName);
}

namespace {

int startWith(platform::Environment& environment, char* const argv[], char* const envp[],
              std::ostream& err) {
    const std::string path = WindowProgramPath(environment);
    if (path.empty()) {
        err << "The window program " << kWindowProgramName
            << " could not be started: the folder of this program could not be found.\n";
        return 1;
    }
    // A program started without even argv[0] gets the launcher's name.
    const std::string ownName = environment.executableName();
    // The cast is needed for the parameter type of execve, which does not change the strings.
    char* const nameOnly[] = {const_cast<char*>(ownName.c_str()), nullptr};
    ::execve(path.c_str(), argv[0] ? argv : nameOnly, envp);
    // Saved at once, because writing to the stream may change errno.
    const int error = errno;
    err << "The window program " << path << " could not be started: " << std::strerror(error)
        << ".\n";
    return 1;
}

}  // namespace

int StartWindowProgram(platform::Environment& environment, char* const argv[], std::ostream& err) {
    return startWith(environment, argv, environ, err);
}

int StartWindowProgramOn(platform::Environment& environment, const char* argv0,
                         const std::string& dataFolder, std::ostream& err) {
    const std::string variable = std::string(kDataFolderVariable) + "=";
    std::vector<std::string> kept;
    for (char** entry = environ; *entry; ++entry) {
        // The prefix includes the equals sign, so a variable whose name merely begins the same way
        // is kept.
        if (!StartsWith(*entry, variable)) {
            kept.emplace_back(*entry);
        }
    }
    kept.push_back(variable + dataFolder);
    std::vector<char*> envp;
    // Pointers are taken once kept is complete, since adding to it later could move the strings.
    for (std::string& entry : kept) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::string name = argv0 ? argv0 : "";
    // Without argv0 the list is empty, and startWith puts in the launcher's name.
    char* const argv[] = {argv0 ? name.data() : nullptr, nullptr};
    return startWith(environment, argv, envp.data(), err);
}

}  // namespace qbx::cli
