/*
 * Two hash maps hold the same pairs in opposite directions, and add fills both. The pointers are
 * keys and results only: the map owns neither controls nor widgets.
 */
#include "qt/widget_map.h"

namespace qbx::qt {

void WidgetMap::add(ui::Control& control, QWidget* widget) {
    widgets_[&control] = widget;
    controls_[widget] = &control;
}

QWidget* WidgetMap::widget(const ui::Control& control) const {
    const auto found = widgets_.find(&control);
    return found == widgets_.end() ? nullptr : found->second;
}

ui::Control* WidgetMap::owner(const QObject* object) const {
    // The search starts at the object itself and climbs through its parents, so the nearest mapped
    // one wins. A null object, or a chain with no mapped ancestor, gives nullptr.
    for (; object; object = object->parent()) {
        const auto found = controls_.find(object);
        if (found != controls_.end()) {
            return found->second;
        }
    }
    return nullptr;
}

}  // namespace qbx::qt
