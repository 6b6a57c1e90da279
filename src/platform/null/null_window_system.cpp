/*
 * Answers every window request with nothing: an empty list, an empty title or no action, whatever
 * handle is passed.
 */
#include "platform/null/null_window_system.h"

namespace qbx::platform {

std::vector<WindowHandle> NullWindowSystem::topLevelWindows() {
    return {};
}

std::string NullWindowSystem::windowTitle(WindowHandle) {
    return {};
}

void NullWindowSystem::showDefault(WindowHandle) {}

void NullWindowSystem::minimize(WindowHandle) {}

void NullWindowSystem::bringToTop(WindowHandle) {}

}  // namespace qbx::platform
