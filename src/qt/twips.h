#pragma once

// The model measures in twips; on a screen of 96 dots per inch a pixel is 15 twips.

#include <QRect>
#include <cmath>

#include "ui/control.h"

namespace qbx::qt {

inline constexpr int TwipsPerPixel = 15;

inline int toPixels(int twips) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel));
}

inline int toTwips(int pixels) {
    return pixels * TwipsPerPixel;
}

inline QRect toPixelRect(const ui::Rect& place) {
    return {toPixels(place.left), toPixels(place.top), toPixels(place.width),
            toPixels(place.height)};
}

}  // namespace qbx::qt
