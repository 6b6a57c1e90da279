/*
 * Prepares a data folder and launches the real window program on it as a separate process.
 * WriteDataFolder comes first, since the child is only pointed at the folder and nothing is
 * written for it here. The caller gets the process id and has the child to end and wait for.
 */
#include "support/window_program.h"

#include <spawn.h>

#include "base/text.h"
#include "base/version.h"
#include "signatures/settings.h"
#include "support/temporary_folder.h"

extern char** environ;

namespace qbx::testing {

std::string ConfigurationBytes(const std::string& folder,
                               const std::vector<std::string>& extraLines) {
    return signatures::SettingsFileBytes(signatures::DefaultSettings(folder),
                                         {kProgramVersion, "01-02-2026"}) +
           JoinLines(extraLines);
}

bool WriteDataFolder(const std::string& folder, const std::vector<std::string>& extraLines) {
    // The database is written only if the configuration was, and true means both succeeded.
    return WriteBytes(PathInFolder(folder, "quillbox.INI"),
                      ConfigurationBytes(folder, extraLines)) &&
           WriteBytes(PathInFolder(folder, "qbx.dat"), DatabaseBytes({Record("One", "one\r\n")}));
}

pid_t StartWindowProgram(const std::string& program, const std::string& dataFolder,
                         std::string argv0) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        // Inherited values are left out so that each of these names appears once, with the value
        // added below.
        if (!StartsWith(*variable, "QT_QPA_PLATFORM=") &&
            !StartsWith(*variable, "QUILLBOX_HOME=") &&
            !StartsWith(*variable, "XDG_RUNTIME_DIR=")) {
            environment.emplace_back(*variable);
        }
    }
    environment.push_back("QUILLBOX_HOME=" + dataFolder);
    environment.push_back("XDG_RUNTIME_DIR=" + dataFolder);
    environment.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    // The pointers are taken only after the last string is added, because a growing vector moves
    // its strings and would leave earlier pointers dangling.
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    char* argv[] = {argv0.data(), nullptr};
    pid_t child = 0;
    // posix_spawn returns an error number directly, with 0 for success, and copies nothing back
    // into this process but the id.
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        return -1;
    }
    return child;
}

}  // namespace qbx::testing
