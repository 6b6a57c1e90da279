#pragma once

// Which widget shows which control, both ways.

#include <QObject>
#include <QWidget>
#include <unordered_map>

#include "ui/control.h"

namespace qbx::qt {

class WidgetMap {
public:
    void add(ui::Control& control, QWidget* widget);
    QWidget* widget(const ui::Control& control) const;
    // The control a widget belongs to: the one it shows or, for a widget's inner parts
    // (a viewport, a tab page), the one its nearest mapped ancestor shows.
    ui::Control* owner(const QObject* object) const;

private:
    std::unordered_map<const ui::Control*, QWidget*> widgets_;
    std::unordered_map<const QObject*, ui::Control*> controls_;
};

}  // namespace qbx::qt
