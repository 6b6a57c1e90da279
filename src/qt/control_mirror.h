#pragma once

// Copies a control's properties from the model to its widget, with the widget's signals
// blocked and the echo guard raised, so that nothing flows back into the model.

#include <unordered_map>

#include "base/shared_texts.h"
#include "qt/echo_guard.h"
#include "qt/widget_map.h"
#include "ui/control.h"

namespace qbx::qt {

class ControlMirror {
public:
    ControlMirror(const WidgetMap& widgets, EchoGuard& echo);

    void apply(const ui::Control& control, ui::Property property);
    // Everything, as when the widget is new.
    void applyAll(const ui::Control& control);

private:
    void applyProperty(const ui::Control& control, QWidget& widget, ui::Property property);
    void applyText(const ui::Control& control, QWidget& widget);
    // A label of the program's sentences, shown cut to its room; false for any other.
    bool applyElidedText(const ui::Control& control, QWidget& widget);
    void applyLabelFor(const ui::Control& control, QWidget& widget);
    void applyValue(const ui::Control& control, QWidget& widget);
    void applyItems(const ui::Control& control, QWidget& widget);
    void applySelection(const ui::Control& control, QWidget& widget);
    void applyTextSelection(const ui::Control& control, QWidget& widget);
    void applyFont(const ui::Control& control, QWidget& widget);
    void applyPlace(const ui::Control& control, QWidget& widget);
    void applyRange(const ui::Control& control, QWidget& widget);

    const WidgetMap& widgets_;
    EchoGuard& echo_;
    // The entries each combo box shows, to patch it rather than rebuild it (a list's
    // model keeps its own).
    std::unordered_map<const ui::Control*, SharedTexts> shownItems_;
};

}  // namespace qbx::qt
