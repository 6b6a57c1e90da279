#pragma once

// The window system of X11: the top-level client windows the window manager lists, their
// titles, and the requests to show, minimise and raise them.

#include <memory>

#include "platform/services.h"

namespace qbx::platform {

class X11WindowSystem : public WindowSystem {
public:
    // Connects to the display named by DISPLAY; without one, it finds no windows.
    X11WindowSystem();
    ~X11WindowSystem() override;
    X11WindowSystem(const X11WindowSystem&) = delete;
    X11WindowSystem& operator=(const X11WindowSystem&) = delete;

    bool connected() const;

    std::vector<WindowHandle> topLevelWindows() override;
    std::string windowTitle(WindowHandle window) override;
    std::vector<std::string> windowTitles(const std::vector<WindowHandle>& windows) override;
    void showDefault(WindowHandle window) override;
    void minimize(WindowHandle window) override;
    void bringToTop(WindowHandle window) override;
    PickedWindow pickWindow() override;

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace qbx::platform
