#include "cli/window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/text.h"

namespace qbx::cli {

namespace {

constexpr const char* kWindowProgramName = QUILLBOX_WINDOW_PROGRAM;

}  // namespace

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

int StartWindowProgram(platform::Environment& environment, char* const argv[], std::ostream& err) {
    const std::string path = WindowProgramPath(environment);
    if (path.empty()) {
        err << "The window program " << kWindowProgramName
            << " could not be started: the folder of this program could not be found.\n";
        return 1;
    }
    // A program started without even argv[0] gets the launcher's name.
    const std::string ownName = environment.executableName();
    char* const nameOnly[] = {const_cast<char*>(ownName.c_str()), nullptr};
    ::execv(path.c_str(), argv[0] ? argv : nameOnly);
    const int error = errno;
    err << "The window program " << path << " could not be started: " << std::strerror(error)
        << ".\n";
    return 1;
}

}  // namespace qbx::cli
