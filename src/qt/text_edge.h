#pragma once

// Texts cross between model and widgets here. The model keeps UTF-8 with lines ending in
// CR LF and counts caret positions in bytes; widgets keep QStrings with lines ending in LF
// and count positions in UTF-16 units.

#include <QString>
#include <string>
#include <string_view>

namespace qbx::qt {

QString toWidgetText(std::string_view modelText);
std::string toModelText(const QString& widgetText);

// A caret position in a model text as the same place in its widget text, and back.
int toWidgetPosition(std::string_view modelText, int modelPosition);
int toModelPosition(std::string_view modelText, int widgetPosition);

}  // namespace qbx::qt
