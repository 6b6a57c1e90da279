#pragma once

// A window's menus as a menu bar: one menu per title, one action per entry, each named as
// its model item and sharing its state; choosing an entry goes to the model.

#include <QAction>
#include <QMenuBar>
#include <unordered_map>

#include "qt/echo_guard.h"
#include "ui/window.h"

namespace qbx::qt {

class MenuView {
public:
    MenuView(ui::Window& window, QMenuBar& bar, const EchoGuard& echo);

    void apply(const ui::MenuItem& item);

private:
    void addItem(ui::MenuItem& item, QWidget& parent);

    ui::Window& window_;
    const EchoGuard& echo_;
    std::unordered_map<const ui::MenuItem*, QAction*> actions_;
};

}  // namespace qbx::qt
