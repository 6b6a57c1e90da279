/*
 * Callers pass a plain QWidget, and the kind of editor is found by casts at run time. Line edits
 * and editable combo boxes share one path through lineEditOf; plain text edits have their own.
 * Texts and positions pass through the text_edge conversions in both directions, so callers see
 * just CR LF text and byte positions. Selections are converted against a model text the caller
 * supplies, which must be the one the widget shows.
 */
#include "qt/text_widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "qt/text_edge.h"

namespace qbx::qt {

namespace {

// A combo box that is not editable has no line edit, so this gives nullptr for it, and editsText
// is then false.
QLineEdit* lineEditOf(QWidget* widget) {
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        return combo->lineEdit();
    }
    return qobject_cast<QLineEdit*>(widget);
}

struct WidgetRange {
    int start = 0;
    int end = 0;
};

WidgetRange widgetRange(QWidget* widget) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        const QTextCursor cursor = edit->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    if (QLineEdit* edit = lineEditOf(widget)) {
        // QLineEdit reports a selection start of -1 when nothing is selected, so the caret has to
        // be read separately as an empty range.
        if (edit->hasSelectedText()) {
            return {edit->selectionStart(), edit->selectionEnd()};
        }
        return {edit->cursorPosition(), edit->cursorPosition()};
    }
    return {};
}

}  // namespace

bool editsText(QWidget* widget) {
    return qobject_cast<QPlainTextEdit*>(widget) || lineEditOf(widget);
}

std::string editedText(QWidget* widget) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        return toModelText(edit->toPlainText());
    }
    if (QLineEdit* edit = lineEditOf(widget)) {
        return toModelText(edit->text());
    }
    return {};
}

bool setEditedText(QWidget* widget, const std::string& modelText) {
    // Equal text is left alone because setting it again would move the caret and clear the undo
    // history. The comparison is made in model form, with CR LF on both sides.
    if (editedText(widget) == modelText) {
        return false;
    }
    const QString text = toWidgetText(modelText);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        edit->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setEditText(text);
    } else if (QLineEdit* line = lineEditOf(widget)) {
        line->setText(text);
    }
    return true;
}

TextRange editedSelection(QWidget* widget, const std::string& modelText) {
    const WidgetRange range = widgetRange(widget);
    // Both ends are converted and then subtracted, since a length alone cannot be: in "ab\r\ncd"
    // the widget range 3 to 5 becomes bytes 4 to 6, so start 4 and length 2.
    const int start = toModelPosition(modelText, range.start);
    return {start, toModelPosition(modelText, range.end) - start};
}

void setEditedSelection(QWidget* widget, const std::string& modelText, TextRange range) {
    const int start = toWidgetPosition(modelText, range.start);
    const int end = toWidgetPosition(modelText, range.start + range.length);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        QTextCursor cursor = edit->textCursor();
        // The first call moves caret and anchor together; the second moves just the caret and
        // leaves the selection between them. The widget changes only when the cursor is handed
        // back.
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    } else if (QLineEdit* line = lineEditOf(widget)) {
        if (end > start) {
            line->setSelection(start, end - start);
        } else {
            line->setCursorPosition(start);
        }
    }
}

}  // namespace qbx::qt
