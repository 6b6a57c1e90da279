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

}  // namespace qbx
