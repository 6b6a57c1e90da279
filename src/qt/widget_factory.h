#pragma once

// One widget kind for each kind of control, styled once as the control's style says.
// Properties that change later are the mirror's job (control_mirror.h).

#include <QWidget>

#include "ui/control.h"

namespace qbx::qt {

QWidget* createControlWidget(const ui::Control& control, QWidget* parent);

}  // namespace qbx::qt
