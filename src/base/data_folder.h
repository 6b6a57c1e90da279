#pragma once

// The folders of the program's own files. The data folder (configuration, database,
// header, footer) is the folder named by --data-folder or QUILLBOX_HOME when set; else, for
// a program whose folder is not named "bin" (a build folder, an unpacked archive), that
// folder when it is writable; else the per-user data folder, created on first start. An
// installed program (its executable in a folder named "bin") always uses the per-user
// folder, also when run by root, who may write to /usr/bin. The state folder keeps what
// the window could not save when it ended by itself.

#include <optional>
#include <string>
#include <utility>

#include "platform/services.h"

namespace qbx {

// A folder as the user wrote it, made absolute; or why it cannot be.
struct AbsoluteFolder {
    std::string folder;   // without a trailing separator; empty when refused
    std::string problem;  // one sentence
};

// A leading "~" or "~/" stands for the home folder (HOME), as a shell would have
// expanded it where it does not ("--data-folder=~/news"); "~name" is refused, as the
// user database is not read. A relative folder lies in the current folder. Empty and "."
// steps are dropped. Nothing is created.
AbsoluteFolder MakeFolderAbsolute(const std::string& written, platform::Environment& environment);

// The folder QUILLBOX_HOME names, made absolute; nullopt when it is unset or empty.
std::optional<AbsoluteFolder> DataFolderOverride(platform::Environment& environment);

// The data folder when nothing names another one; not created.
std::string DefaultDataFolder(platform::Environment& environment);

// The data folder, created when it is named or is the per-user folder. Empty, with
// nothing created, when QUILLBOX_HOME names a folder that cannot be made absolute: the
// programs check DataFolderOverride before.
std::string ResolveDataFolder(platform::Environment& environment);

// The environment as the programs see it once the data folder is settled: QUILLBOX_HOME
// names this folder (an absolute one), whatever the process's own says; with none, the
// environment as it is.
class EnvironmentWithDataFolder : public platform::Environment {
public:
    EnvironmentWithDataFolder(platform::Environment& environment,
                              std::optional<std::string> dataFolder)
        : environment_(environment), dataFolder_(std::move(dataFolder)) {}
    std::string programFolder() override { return environment_.programFolder(); }
    std::string executableName() override { return environment_.executableName(); }
    std::optional<std::string> variable(const std::string& name) override;
    std::string currentFolder() override { return environment_.currentFolder(); }
    bool isWritableFolder(const std::string& folder) override {
        return environment_.isWritableFolder(folder);
    }
    bool makeFolder(const std::string& folder) override { return environment_.makeFolder(folder); }

private:
    platform::Environment& environment_;
    std::optional<std::string> dataFolder_;
};

// The program's folders of each user, by the XDG rules.
enum class UserFolder {
    Data,   // the data folder of an installed program
    State,  // where an edit that could not be saved is kept
};

// The program's folder under the folder the XDG variable names (XDG_DATA_HOME,
// XDG_STATE_HOME) when it is set and not empty, else under its default in the home
// folder; never with a trailing separator.
std::string UserFolderPath(platform::Environment& environment, UserFolder folder);

}  // namespace qbx
