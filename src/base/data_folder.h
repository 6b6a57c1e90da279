#pragma once

// The folder of the program's own files (configuration, database, header, footer): the
// folder named by QUILLBOX_HOME when set; else, for a program whose folder is not named
// "bin" (a build folder, an unpacked archive), that folder when it is writable; else the
// per-user data folder, created on first start. An installed program (its executable in
// a folder named "bin") always uses the per-user folder, also when run by root, who may
// write to /usr/bin.

#include <string>

#include "platform/services.h"

namespace qbx {

std::string ResolveDataFolder(platform::Environment& environment);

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
