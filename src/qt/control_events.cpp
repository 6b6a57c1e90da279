/*
 * Passes what the user does with the controls' widgets to the model and has the mirror show the
 * model's answer. attach() ties one control in: an event filter on the parts of its widget catches
 * keys and mouse, while Qt signals report clicks, values, selections and text. Most signal
 * handlers go through route(), which drops whatever arrives while the echo guard is raised, so
 * that a change made by the model isn't taken for the user's. Filtered events go straight to the
 * window's user methods. Focus comes from one application-wide signal instead.
 */
#include "qt/control_events.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>

#include "qt/key_codes.h"
#include "qt/tab_strip_widget.h"
#include "qt/text_widgets.h"
#include "qt/widget_factory.h"

namespace qbx::qt {

// Shift+Return is no dialog key, but the keypad's Enter is: the KeypadModifier it carries isn't
// among the modifiers tested.
std::optional<ui::Keystroke> dialogKey(const ui::Window& window, const QKeyEvent& event) {
    if (!window.defaultButton() ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        return std::nullopt;
    }
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return ui::Keystroke{ui::Key::Enter};
        case Qt::Key_Escape:
            return ui::Keystroke{ui::Key::Escape};
        default:
            return std::nullopt;
    }
}

ControlEvents::ControlEvents(ui::Window& window, const WidgetMap& widgets, ControlMirror& mirror,
                             const EchoGuard& echo, QObject* parent)
    : QObject(parent), window_(window), widgets_(widgets), mirror_(mirror), echo_(echo) {
    // The signal covers the whole application, so focusChanged() has to sort out widgets of other
    // windows. Naming this object as context ends the connection with it.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusChanged(now); });
}

// The widget has usually changed itself before its signal arrives. The property is therefore
// written back even if the action did nothing: a scroll bar moved to 7 while the model keeps 5 is
// told to show 5 again.
template <class Action>
void ControlEvents::route(ui::Control& control, ui::Property property, Action action) {
    if (echo_.active()) {
        return;
    }
    action();
    mirror_.apply(control, property);
}

void ControlEvents::attach(ui::Control& control) {
    QWidget* widget = widgets_.widget(control);
    if (!widget) {
        return;
    }
    watch(control, *widget);
    connectSignals(control, *widget);
}

// Every part of the widget reports the pointer when the control has a pointer handler,
// and mouse events stay with the control they happen on instead of reaching the frame or
// page beneath it: moving over a control without a handler changes nothing.
void ControlEvents::watch(ui::Control& control, QWidget& widget) {
    // Without tracking, Qt sends moves only while a button is held. The handler is looked up once,
    // here, so it must be set before attach() for plain moves to be reported.
    const bool tracksPointer = static_cast<bool>(control.onMouseMove);
    QList<QWidget*> parts = widget.findChildren<QWidget*>();
    parts.prepend(&widget);
    for (QWidget* part : parts) {
        // findChildren() goes down through all levels, and a container may hold the widgets of
        // other controls; those are left to their own attach().
        if (widgets_.owner(part) == &control) {
            part->installEventFilter(this);
            part->setMouseTracking(tracksPointer);
            part->setAttribute(Qt::WA_NoMousePropagation);
        }
    }
}

void ControlEvents::connectSignals(ui::Control& control, QWidget& widget) {
    // The handlers below keep this bare pointer, so the control must outlive the connections.
    ui::Control* target = &control;
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        // A checkable button has already toggled itself when clicked arrives; mirroring Value
        // brings it in line with the model.
        connect(button, &QAbstractButton::clicked, this, [this, target] {
            route(*target, ui::Property::Value, [&] { window_.userClick(*target); });
        });
    } else if (auto* list = qobject_cast<QListView*>(&widget)) {
        // The connection is to the selection model the list has now. QListView::setModel() puts a
        // new one in place, so the list needs its model before attach().
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, target, list] { selectListRows(*target, *list); });
        connect(list, &QListView::doubleClicked, this, [this, target] {
            route(*target, ui::Property::Selection, [&] { window_.userDoubleClick(*target); });
        });
    } else if (auto* bar = qobject_cast<QScrollBar*>(&widget)) {
        connect(bar, &QScrollBar::valueChanged, this, [this, target, bar](int value) {
            route(*target, ui::Property::Value,
                  [&] { window_.userScroll(*target, value, bar->isSliderDown()); });
        });
        // Releasing the slider changes no value, so valueChanged stays silent. Dragging to 30
        // reports 30 as still sliding; this reports 30 once more as final.
        connect(bar, &QScrollBar::sliderReleased, this, [this, target, bar] {
            route(*target, ui::Property::Value,
                  [&] { window_.userScroll(*target, bar->value(), false); });
        });
    } else if (auto* strip = qobject_cast<TabStripWidget*>(&widget)) {
        connect(strip->tabBar(), &QTabBar::currentChanged, this, [this, target](int tab) {
            route(*target, ui::Property::Value, [&] { window_.userSelectTab(*target, tab); });
        });
    } else if (editsText(&widget)) {
        connectTextSignals(control, widget);
    }
}

void ControlEvents::connectTextSignals(ui::Control& control, QWidget& widget) {
    ui::Control* target = &control;
    QWidget* editor = &widget;
    const auto edited = [this, target, editor] { editText(*target, *editor); };
    const auto moved = [this, target, editor] { pushTextSelection(*target, *editor); };
    if (auto* edit = qobject_cast<QPlainTextEdit*>(&widget)) {
        // textChanged also fires when code sets the text, and the guard in route() stops those; a
        // line edit's textEdited, used below, comes from user edits only.
        connect(edit, &QPlainTextEdit::textChanged, this, edited);
        connect(edit, &QPlainTextEdit::cursorPositionChanged, this, moved);
        connect(edit, &QPlainTextEdit::selectionChanged, this, moved);
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(&widget);
    QLineEdit* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(&widget);
    connect(line, &QLineEdit::textEdited, this, edited);
    connect(line, &QLineEdit::cursorPositionChanged, this, moved);
    connect(line, &QLineEdit::selectionChanged, this, moved);
    if (combo) {
        // activated comes only from a choice by the user, also when the entry chosen is the
        // current one.
        connect(combo, &QComboBox::activated, this,
                [this, target](int index) { chooseComboItem(*target, index); });
    }
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
    if (echo_.active()) {
        return false;
    }
    ui::Control* control = widgets_.owner(watched);
    if (!control) {
        return false;
    }
    switch (event->type()) {
        case QEvent::KeyPress:
            // A key the focused widget leaves unhandled travels on to its parents; only the
            // widget that has the focus acts on it.
            if (watched != QApplication::focusWidget()) {
                break;
            }
            // Tab is tested first and swallowed, or Qt would move the focus a second time by its
            // own order.
            if (moveFocus(static_cast<const QKeyEvent&>(*event))) {
                return true;
            }
            // A dialog key isn't also typed into the control, though the widget still receives it.
            if (pressDialogKey(static_cast<const QKeyEvent&>(*event))) {
                break;
            }
            typeCharacter(*control, static_cast<const QKeyEvent&>(*event));
            break;
        case QEvent::MouseMove:
            window_.userMouseMove(*control);
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            mouseButton(*control, watched, static_cast<const QMouseEvent&>(*event));
            break;
        default:
            break;
    }
    // The widget still handles the event: a typed character still lands in the text and
    // Ctrl+C still copies.
    return false;
}

// Tab goes through the model, which keeps the focus order (it need not be the order the
// widgets were made in) and knows which controls can take the focus.
bool ControlEvents::moveFocus(const QKeyEvent& event) {
    const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    if (!tab || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        return false;
    }
    // Shift+Tab can arrive as Backtab or as Tab with Shift held; both go backwards.
    const bool backwards =
        event.key() == Qt::Key_Backtab || (event.modifiers() & Qt::ShiftModifier);
    window_.userKey({ui::Key::Tab, false, backwards});
    return true;
}

bool ControlEvents::pressDialogKey(const QKeyEvent& event) {
    const std::optional<ui::Keystroke> key = dialogKey(window_, event);
    if (key) {
        window_.userKey(*key);
    }
    return key.has_value();
}

void ControlEvents::typeCharacter(ui::Control& control, const QKeyEvent& event) {
    if (const std::optional<int> keyAscii = keyAsciiFor(event)) {
        window_.userTypeCharacter(control, *keyAscii);
    }
}

// Qt reports a double-click as press, release, double-click, release. For a passive kind with
// double-clicks that makes one click, from the first release, and one double-click; the last
// release is swallowed. A passive kind without them leaves doubleClicked_ unset, so both releases
// count and two quick clicks stay two clicks.
void ControlEvents::mouseButton(ui::Control& control, QObject* watched, const QMouseEvent& event) {
    if (event.type() == QEvent::MouseButtonDblClick) {
        if (widgetKind(control.kind()).doubleClick) {
            doubleClicked_ = watched;
            window_.userDoubleClick(control);
        }
        return;
    }
    if (doubleClicked_ == watched) {
        // The release that ends a double-click.
        doubleClicked_ = nullptr;
        return;
    }
    // The pressed widget keeps the mouse until the release, so a release dragged off it still
    // arrives here, with a position outside its rectangle, and is no click.
    const auto* widget = static_cast<const QWidget*>(watched);
    if (widgetKind(control.kind()).passive && event.button() == Qt::LeftButton &&
        widget->rect().contains(event.position().toPoint())) {
        window_.userClick(control);
    }
}

void ControlEvents::editText(ui::Control& control, QWidget& widget) {
    route(control, ui::Property::Text, [&] { window_.userSetText(control, editedText(&widget)); });
    // Only now do both texts agree; caret signals that came before the model had the new text were
    // dropped by the check in pushTextSelection().
    pushTextSelection(control, widget);
}

// Picking an entry puts it into the text, then reports the click, as the drop-down did
// where the model's behaviour comes from.
void ControlEvents::chooseComboItem(ui::Control& control, int index) {
    if (index < 0 || index >= control.listCount()) {
        return;
    }
    route(control, ui::Property::Text, [&] { window_.userChooseItem(control, index); });
}

void ControlEvents::selectListRows(ui::Control& control, const QListView& list) {
    // The selection model is no widget: the mirror's blocker does not silence it.
    if (echo_.active()) {
        return;
    }
    std::vector<int> rows;
    for (const QModelIndex& index : list.selectionModel()->selectedIndexes()) {
        rows.push_back(index.row());
    }
    // selectedIndexes() promises no order. Sorting makes the front the topmost row.
    std::sort(rows.begin(), rows.end());
    route(control, ui::Property::Selection, [&] {
        if (!control.style.multiSelect) {
            window_.userSelectItem(control, rows.empty() ? -1 : rows.front());
            return;
        }
        // The model takes the last index as the entry with the caret.
        const auto caret = std::find(rows.begin(), rows.end(), list.currentIndex().row());
        if (caret != rows.end()) {
            // Moves the caret's row to the end and keeps the others ascending: rows 1, 3, 5, 8
            // with the caret on 3 become 1, 5, 8, 3. If the caret's row isn't selected, as after
            // deselecting it, the rows stay sorted.
            std::rotate(caret, caret + 1, rows.end());
        }
        window_.userSelectItems(control, rows);
    });
}

void ControlEvents::pushTextSelection(ui::Control& control, QWidget& widget) {
    // While the widget's text runs ahead of the model's, its positions mean nothing there.
    if (echo_.active() || editedText(&widget) != control.text()) {
        return;
    }
    const TextRange range = editedSelection(&widget, control.text());
    // Set on the control without route(), as the widget already shows this selection.
    control.setTextSelection(range.start, range.length);
}

// The new widget is null when the application loses the focus; the model then keeps the control it
// had.
void ControlEvents::focusChanged(QWidget* now) {
    if (echo_.active() || !now) {
        return;
    }
    if (ui::Control* control = widgets_.owner(now); control && control->window() == &window_) {
        window_.userFocus(*control);
    }
}

}  // namespace qbx::qt
