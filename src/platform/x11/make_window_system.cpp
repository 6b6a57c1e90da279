/*
 * Supplies the X11 window system, never null: without a display it is merely unconnected.
 */
#include "platform/window_system_factory.h"
#include "platform/x11/x11_window_system.h"

namespace qbx::platform {

std::unique_ptr<WindowSystem> MakeWindowSystem() {
    return std::make_unique<X11WindowSystem>();
}

}  // namespace qbx::platform
