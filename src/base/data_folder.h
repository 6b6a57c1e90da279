#pragma once

// The folder of the program's own files (configuration, database, header, footer): the
// folder named by QUILLBOX_HOME when set, else the program's folder when it is writable,
// else the per-user data folder, created on first start.

#include <string>

#include "platform/services.h"

namespace qbx {

std::string ResolveDataFolder(platform::Environment& environment);

}  // namespace qbx
