/*
 * Writes the state of a control into its Qt widget, one property at a time. apply() shuts off the
 * way back into the model for the length of the write, and applyProperty() picks the steps,
 * redoing whatever depends on the changed property: a new font or place cuts elided text afresh,
 * and new items bring the selection with them. Differences between widgets are settled by the
 * functions in widgetKind() or by casts to the Qt class, and a step that doesn't suit the widget
 * does nothing. Between calls, only the entries last given to each combo box are remembered.
 */
#include "qt/control_mirror.h"

#include <QComboBox>
#include <QItemSelection>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QSignalBlocker>

#include "qt/cut_text_tip.h"
#include "qt/fonts.h"
#include "qt/list_entries_model.h"
#include "qt/list_sync.h"
#include "qt/tab_strip_widget.h"
#include "qt/text_edge.h"
#include "qt/text_widgets.h"
#include "qt/twips.h"
#include "qt/widget_factory.h"

namespace qbx::qt {

namespace {

// The range must lie within the texts: from 2 with count 3 takes entries 2, 3 and 4.
QStringList toWidgetTexts(const SharedTexts& texts, int from, int count) {
    QStringList list;
    list.reserve(count);
    for (int i = from; i < from + count; ++i) {
        list.append(toWidgetText(texts[static_cast<std::size_t>(i)]));
    }
    return list;
}

// Columns split the width inside the list's frame evenly, so that exactly that many show
// at once; a row is as high as the font needs.
void fitListColumns(const ui::Control& control, QListView& list) {
    // The division rounds down so that the last column still fits: a list 100 pixels wide with a
    // frame of 1 has 98 inside, and three columns get 32 each, where 33 would need 99.
    if (control.style.columns > 1) {
        const int inside = toPixels(control.place().width) - 2 * list.frameWidth();
        list.setGridSize(QSize(inside / control.style.columns, list.fontMetrics().height() + 2));
    }
}

// Makes the list's selection and current row match the model. The widget's own selection is tested
// too, because a model with nothing selected must still clear what the list shows.
void selectListRows(const ui::Control& control, QListView& list) {
    QItemSelectionModel* selection = list.selectionModel();
    QAbstractItemModel* rows = list.model();
    // Lists fill one entry at a time with nothing selected: no need to walk them then.
    if (control.selectedCount() > 0 || selection->hasSelection()) {
        QItemSelection selected;
        for (int row = 0; row < control.listCount(); ++row) {
            if (!control.isSelected(row)) {
                continue;
            }
            // Neighbouring selected rows are joined into one range, so rows 2, 3, 4 and 7 give the
            // ranges 2 to 4 and 7 to 7. The outer loop then goes on behind the run.
            int last = row;
            while (last + 1 < control.listCount() && control.isSelected(last + 1)) {
                ++last;
            }
            selected.select(rows->index(row, 0), rows->index(last, 0));
            row = last;
        }
        // Replaces the old selection in one step; an empty one just clears it.
        selection->select(selected, QItemSelectionModel::ClearAndSelect);
    }
    const int caret = control.style.multiSelect ? control.caretIndex() : control.listIndex();
    // NoUpdate moves the current row without touching the selection set above. An index outside
    // the list, such as -1, leaves the current row where it was.
    if (caret >= 0 && caret < control.listCount()) {
        selection->setCurrentIndex(rows->index(caret, 0), QItemSelectionModel::NoUpdate);
        // A selection made from code scrolls into sight, as the user's would.
        if (control.isSelected(caret)) {
            list.scrollTo(rows->index(caret, 0));
        }
    }
}

// A caption as it reads: without the "&" that marks its access key, "&&" as one "&".
QString withoutAccessKey(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the "&" and takes the next character as it is, so "Save && &Quit" becomes "Save &
        // Quit". A single "&" at the very end marks nothing and stays.
        if (caption.at(i) == u'&' && i + 1 < caption.size()) {
            ++i;
        }
        text.append(caption.at(i));
    }
    return text;
}

}  // namespace

ControlMirror::ControlMirror(const WidgetMap& widgets, EchoGuard& echo)
    : widgets_(widgets), echo_(echo) {}

void ControlMirror::apply(const ui::Control& control, ui::Property property) {
    QWidget* widget = widgets_.widget(control);
    if (!widget) {
        return;
    }
    // Both are needed: the blocker silences only the widget itself, while inner parts such as a
    // combo box's line edit or a strip's tab bar still send signals, which the guard makes the
    // receivers drop.
    const EchoGuard::Scope guard(echo_);
    const QSignalBlocker blocker(widget);
    applyProperty(control, *widget, property);
}

// Font and place come before the text because elided text is cut to the room they leave, and the
// text comes before its selection, which is skipped while the two texts differ.
void ControlMirror::applyAll(const ui::Control& control) {
    // Range before value (the value must fit it), items before the selection among them.
    for (ui::Property property :
         {ui::Property::Font, ui::Property::Place, ui::Property::Range, ui::Property::Items,
          ui::Property::Text, ui::Property::Value, ui::Property::Selection,
          ui::Property::TextSelection, ui::Property::Enabled, ui::Property::Visible,
          ui::Property::ToolTip}) {
        apply(control, property);
    }
}

void ControlMirror::applyProperty(const ui::Control& control, QWidget& widget,
                                  ui::Property property) {
    switch (property) {
        case ui::Property::Text:
            applyText(control, widget);
            // Comes after the text, since the tip may depend on whether the text shown is cut.
            applyToolTip(control, widget);
            break;
        case ui::Property::Enabled:
            widget.setEnabled(control.enabled());
            break;
        case ui::Property::Visible:
            widget.setVisible(control.visible());
            break;
        case ui::Property::Value:
            applyValue(control, widget);
            break;
        case ui::Property::Items:
            applyItems(control, widget);
            break;
        case ui::Property::Selection:
            applySelection(control, widget);
            break;
        case ui::Property::TextSelection:
            applyTextSelection(control, widget);
            break;
        case ui::Property::Font:
            applyFont(control, widget);
            applyElidedText(control, widget);
            applyToolTip(control, widget);
            break;
        case ui::Property::Place:
            applyPlace(control, widget);
            applyElidedText(control, widget);
            applyToolTip(control, widget);
            break;
        case ui::Property::Range:
            applyRange(control, widget);
            break;
        case ui::Property::Repaint:
            // Paints at once, where update() would wait for the event loop.
            widget.repaint();
            break;
        case ui::Property::ToolTip:
            applyToolTip(control, widget);
            break;
    }
}

bool ControlMirror::applyElidedText(const ui::Control& control, QWidget& widget) {
    auto* label = qobject_cast<QLabel*>(&widget);
    if (!label || !control.style.elided) {
        return false;
    }
    // Starts from the model's text each time, as the label may hold only a shortened one; a label
    // that grew can so show more again.
    showElided(*label, toWidgetText(control.text()));
    return true;
}

void ControlMirror::applyText(const ui::Control& control, QWidget& widget) {
    if (applyElidedText(control, widget)) {
        return;
    }
    const auto show = widgetKind(control.kind()).showText;
    // Replacing an editor's text moves its caret, so when showText returns true the model's
    // selection is put back.
    if (show && show(widget, control.text())) {
        applyTextSelection(control, widget);
    }
    applyLabelFor(control, widget);
}

// The label's access key focuses the control it names, and assistive tools call that
// control by the label's caption.
void ControlMirror::applyLabelFor(const ui::Control& control, QWidget& widget) {
    const ui::Control* named = control.labelFor();
    auto* label = qobject_cast<QLabel*>(&widget);
    // The named control may have no widget yet, and then nothing is linked. The label's text has
    // to be applied once that widget exists.
    QWidget* target = named ? widgets_.widget(*named) : nullptr;
    if (!label || !target) {
        return;
    }
    label->setBuddy(target);
    target->setAccessibleName(withoutAccessKey(label->text()));
}

void ControlMirror::applyValue(const ui::Control& control, QWidget& widget) {
    if (const auto show = widgetKind(control.kind()).showValue) {
        show(widget, control.value());
    }
}

void ControlMirror::applyItems(const ui::Control& control, QWidget& widget) {
    const SharedTexts& items = control.items();
    if (auto* tabs = qobject_cast<TabStripWidget*>(&widget)) {
        tabs->setCaptions(toWidgetTexts(items, 0, control.listCount()));
        return;
    }
    if (auto* list = qobject_cast<QListView*>(&widget)) {
        // The cast is unchecked: each list view handled here must have a ListEntriesModel as its
        // model.
        static_cast<ListEntriesModel*>(list->model())->show(items);
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        SharedTexts& shown = shownItems_[&control];
        // Only the stretch that differs is exchanged. Going from A B C D to A X D can mean start
        // 1, two removed, one inserted: B and C go, X comes in, and A and D stay untouched.
        const ListSplice splice = spliceBetween(shown, items);
        for (int i = 0; i < splice.removed; ++i) {
            // The same index each time, because the entries behind move up after a removal.
            combo->removeItem(splice.start);
        }
        combo->insertItems(splice.start, toWidgetTexts(items, splice.start, splice.inserted));
        // The next splice is worked out against this record, so it must match the combo box's
        // entries exactly; entries changed elsewhere would put later splices in the wrong rows.
        shown = items;
    } else {
        return;
    }
    // Adding or removing entries can shift the current one, so the model's choice is set again.
    applySelection(control, widget);
}

void ControlMirror::applySelection(const ui::Control& control, QWidget& widget) {
    if (auto* list = qobject_cast<QListView*>(&widget)) {
        selectListRows(control, *list);
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        // Choosing an entry rewrites the edit text; the model's text stays what it is.
        combo->setCurrentIndex(control.listIndex());
        // Needed above all for text that matches no entry: setting the index to -1 empties the
        // edit field.
        setEditedText(&widget, control.text());
    }
}

void ControlMirror::applyTextSelection(const ui::Control& control, QWidget& widget) {
    // The model's positions count in its own text and would mark the wrong characters while the
    // widget shows another.
    if (!editsText(&widget) || editedText(&widget) != control.text()) {
        return;
    }
    const TextRange wanted{control.selStart(), control.selLength()};
    const TextRange shown = editedSelection(&widget, control.text());
    // Left alone when it already matches, so that a selection the user drags backwards
    // keeps its anchor.
    if (shown.start != wanted.start || shown.length != wanted.length) {
        setEditedSelection(&widget, control.text(), wanted);
    }
}

void ControlMirror::applyFont(const ui::Control& control, QWidget& widget) {
    const QFont font = toQFont(control.font());
    if (auto* tabs = qobject_cast<TabStripWidget*>(&widget)) {
        tabs->setTabFont(font);
        return;
    }
    widget.setFont(font);
    // The height of a grid row is taken from the font, so it has to be worked out again after
    // setFont().
    if (auto* list = qobject_cast<QListView*>(&widget)) {
        fitListColumns(control, *list);
    }
}

void ControlMirror::applyPlace(const ui::Control& control, QWidget& widget) {
    widget.setGeometry(toPixelRect(control.place()));
    if (auto* list = qobject_cast<QListView*>(&widget)) {
        fitListColumns(control, *list);
    }
}

void ControlMirror::applyRange(const ui::Control& control, QWidget& widget) {
    if (auto* bar = qobject_cast<QScrollBar*>(&widget)) {
        bar->setRange(control.min(), control.max());
        bar->setSingleStep(control.smallChange());
        bar->setPageStep(control.largeChange());
        // The value is set last, since a scroll bar clamps it to its range. A new QScrollBar runs
        // from 0 to 99, so a value of 500 would end up as 99 if it were set before a range of 0 to
        // 1000.
        bar->setValue(control.value());
    }
}

}  // namespace qbx::qt
