#pragma once

// For systems without a window system the program can reach: finds no windows, and the
// requests to show, minimise and raise do nothing.

#include "platform/services.h"

namespace qbx::platform {

class NullWindowSystem : public WindowSystem {
public:
    std::vector<WindowHandle> topLevelWindows() override;
    std::string windowTitle(WindowHandle window) override;
    void showDefault(WindowHandle window) override;
    void minimize(WindowHandle window) override;
    void bringToTop(WindowHandle window) override;
};

}  // namespace qbx::platform
