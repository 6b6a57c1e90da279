#pragma once

// One widget kind for each kind of control, styled once as the control's style says.
// Properties that change later are the mirror's job (control_mirror.h); what differs
// between the kinds lies in one table here, which the factory, the mirror, the window
// view and the event routing all read.

#include <QWidget>
#include <string>

#include "ui/control.h"

namespace qbx::qt {

struct WidgetKind {
    ui::ControlKind kind;
    QWidget* (*create)(const ui::Control& control, QWidget* parent);
    // Shows the control's text; true when it replaced an edited text, whose selection
    // must then follow. nullptr: the kind shows no text.
    bool (*showText)(QWidget& widget, const std::string& text);
    // Shows the tick, the option's selection, the scroll position or the tab in front;
    // nullptr: the kind has no value to show.
    void (*showValue)(QWidget& widget, int value);
    // The widget that holds the controls of one page (a tab strip's); nullptr: the
    // controls within this one lie on the widget itself.
    QWidget* (*page)(QWidget& widget, int index);
    bool lowest;       // lies beneath every other control of its page
    bool passive;      // draws only itself and leaves mouse buttons to the model's handlers
    bool doubleClick;  // takes a double click
};

const WidgetKind& widgetKind(ui::ControlKind kind);

QWidget* createControlWidget(const ui::Control& control, QWidget* parent);

}  // namespace qbx::qt
