#pragma once

// The font of the two signature boxes: fixed or variable pitch, each with its own size.

#include <optional>
#include <string>

#include "app/app.h"

namespace qbx {

// Puts the chosen font on both signature boxes, and the block label's own font on it.
void SetFonts(App& app);

// A size box's text as a point size; nullopt when it is not a positive number.
std::optional<double> FontSize(const std::string& text);

void ConnectFontHandlers(App& app);

}  // namespace qbx
