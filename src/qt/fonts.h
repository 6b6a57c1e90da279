#pragma once

// The model names fonts as the Windows layouts did; this picks the face that stands in
// for each here and sizes it for the fixed pixel places.

#include <QFont>
#include <QString>

#include "ui/control.h"

namespace qbx::qt {

// The installed face for a Windows face name; other names come through unchanged.
QString substituteFace(const QString& face);

QFont toQFont(const ui::Font& font);

}  // namespace qbx::qt
