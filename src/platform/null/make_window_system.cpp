/*
 * Hands the caller a new NullWindowSystem to own, typed as WindowSystem.
 */
#include "platform/null/null_window_system.h"
#include "platform/window_system_factory.h"

namespace qbx::platform {

std::unique_ptr<WindowSystem> MakeWindowSystem() {
    return std::make_unique<NullWindowSystem>();
}

}  // namespace qbx::platform
