#pragma once

// A label or one-line box whose text is wider than the room it has shows the whole text
// as its tooltip, so that a long path or title cut at the edge can still be read. A
// tooltip the model gives wins. A label of the program's sentences (the status bar's
// panes) also shows where it is cut: its text ends in "…".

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
// The same for a text the label may show instead of its own.
TextRoom labelTextRoom(const QLabel& label, const QString& text);

// Shows as much of the text as the label has room for, ending in "…" when it is cut.
void showElided(QLabel& label, const QString& whole);

}  // namespace qbx::qt
