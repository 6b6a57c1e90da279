#pragma once

// The text and selection of the widgets that edit text (a line edit, a plain text edit or
// an editable combo box), read and written in the model's terms.

#include <QWidget>
#include <string>

namespace qbx::qt {

struct TextRange {
    int start = 0;
    int length = 0;
};

bool editsText(QWidget* widget);

std::string editedText(QWidget* widget);
// Replaces the widget's text when it differs; true when it did.
bool setEditedText(QWidget* widget, const std::string& modelText);

// The selection (or the caret, with length 0) as positions in the model text the widget
// shows.
TextRange editedSelection(QWidget* widget, const std::string& modelText);
// Selects the range with the caret at its end.
void setEditedSelection(QWidget* widget, const std::string& modelText, TextRange range);

}  // namespace qbx::qt
