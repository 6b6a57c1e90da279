#include "qt/menu_view.h"

#include <QMenu>

#include "qt/text_edge.h"

namespace qbx::qt {

MenuView::MenuView(ui::Window& window, QMenuBar& bar, const EchoGuard& echo)
    : window_(window), echo_(echo) {
    for (ui::MenuItem* menu : window.menus()) {
        addItem(*menu, bar);
    }
}

void MenuView::addItem(ui::MenuItem& item, QWidget& parent) {
    const QString name = QString::fromStdString(item.name());
    const QString caption = toWidgetText(item.caption());
    QAction* action = nullptr;
    if (!item.entries().empty()) {
        auto* menu = new QMenu(caption, &parent);
        menu->setObjectName(name);
        for (ui::MenuItem* entry : item.entries()) {
            addItem(*entry, *menu);
        }
        // A title reports its click as it opens, in time to set up its entries.
        ui::MenuItem* target = &item;
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this, target] {
            if (!echo_.active()) {
                window_.userMenu(*target);
            }
        });
        action = menu->menuAction();
    } else {
        action = new QAction(caption, &parent);
        // A caption of a single dash is a separator line.
        action->setSeparator(item.caption() == "-");
        action->setShortcut(QKeySequence::fromString(QString::fromStdString(item.shortcut()),
                                                     QKeySequence::PortableText));
        ui::MenuItem* target = &item;
        QObject::connect(action, &QAction::triggered, action, [this, target] {
            if (!echo_.active()) {
                window_.userMenu(*target);
                apply(*target);
            }
        });
    }
    action->setObjectName(name);
    parent.addAction(action);
    actions_[&item] = action;
    apply(item);
}

void MenuView::apply(const ui::MenuItem& item) {
    const auto found = actions_.find(&item);
    if (found == actions_.end()) {
        return;
    }
    QAction* action = found->second;
    const QSignalBlocker blocker(action);
    action->setEnabled(item.enabled());
    action->setVisible(item.visible());
    // Only a ticked entry shows a box for its tick, as the model's menus look.
    action->setCheckable(item.checked());
    action->setChecked(item.checked());
}

}  // namespace qbx::qt
