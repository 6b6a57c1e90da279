#pragma once

// A label or one-line box whose text is wider than the room it has shows the whole text
// as its tooltip, so that a long path or title cut at the edge can still be read. A
// tooltip the model gives wins.

#include <QLabel>
#include <QSize>
#include <QWidget>

#include "ui/control.h"

namespace qbx::qt {

void applyToolTip(const ui::Control& control, QWidget& widget);

// The room a label's text takes, wrapped as the label wraps it, and the room it has.
struct TextRoom {
    QSize needed;
    QSize room;
    bool cut() const { return needed.width() > room.width() || needed.height() > room.height(); }
};
TextRoom labelTextRoom(const QLabel& label);

}  // namespace qbx::qt
