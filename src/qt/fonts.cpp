#include "qt/fonts.h"

#include <algorithm>
#include <cmath>

namespace qbx::qt {

namespace {

struct Substitute {
    const char* windowsFace;
    const char* face;
};

// Metric-compatible faces, so captions fit the places they were laid out for.
const Substitute kSubstitutes[] = {
    {"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},
    {"MS Serif", "Liberation Serif"},     {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},   {"Courier", "Liberation Mono"},
};

// The places are pixels at 96 dots per inch, so the text is sized for that density too
// rather than for whatever the screen reports.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

}  // namespace

QString substituteFace(const QString& face) {
    for (const Substitute& substitute : kSubstitutes) {
        if (face.compare(QLatin1String(substitute.windowsFace), Qt::CaseInsensitive) == 0) {
            return QString::fromLatin1(substitute.face);
        }
    }
    return face;
}

QFont toQFont(const ui::Font& font) {
    QFont qfont(substituteFace(QString::fromStdString(font.name)));
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * kPixelsPerPoint))));
    qfont.setBold(font.bold);
    return qfont;
}

}  // namespace qbx::qt
