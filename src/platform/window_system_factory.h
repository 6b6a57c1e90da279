#pragma once

// The window system this build was configured for (X11, or none), so that callers need no
// conditional compilation: the build links exactly one definition of MakeWindowSystem.

#include <memory>

#include "platform/services.h"

namespace qbx::platform {

std::unique_ptr<WindowSystem> MakeWindowSystem();

}  // namespace qbx::platform
