#pragma once

// A label or one-line box whose text is wider than the room it has shows the whole text
// as its tooltip, so that a long path or title cut at the edge can still be read. A
// tooltip the model gives wins.

#include <QWidget>

#include "ui/control.h"

namespace qbx::qt {

void applyToolTip(const ui::Control& control, QWidget& widget);

}  // namespace qbx::qt
