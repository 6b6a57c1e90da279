#pragma once

// Routes what the user does to a control's widget into the model through the window's
// user* methods, then shows whatever the model made of it (it may refuse an action on a
// control it considers unreachable, or change the outcome in a handler).

#include <QObject>
#include <QWidget>
#include <optional>

#include "qt/control_mirror.h"
#include "qt/echo_guard.h"
#include "qt/widget_map.h"
#include "ui/window.h"

class QKeyEvent;
class QListView;
class QMouseEvent;

namespace qbx::qt {

// Return and Escape in a window with dialog buttons, as the model's keys; other keys, and
// these in any other window, are typed into the focused control.
std::optional<ui::Keystroke> dialogKey(const ui::Window& window, const QKeyEvent& event);

class ControlEvents : public QObject {
    Q_OBJECT

public:
    ControlEvents(ui::Window& window, const WidgetMap& widgets, ControlMirror& mirror,
                  const EchoGuard& echo, QObject* parent = nullptr);

    // Call once the widgets of all controls exist.
    void attach(ui::Control& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(ui::Control& control, QWidget& widget);
    void connectSignals(ui::Control& control, QWidget& widget);
    void connectTextSignals(ui::Control& control, QWidget& widget);
    void focusChanged(QWidget* now);
    bool moveFocus(const QKeyEvent& event);
    bool pressDialogKey(const QKeyEvent& event);
    void typeCharacter(ui::Control& control, const QKeyEvent& event);
    void mouseButton(ui::Control& control, QObject* watched, const QMouseEvent& event);
    void editText(ui::Control& control, QWidget& widget);
    void chooseComboItem(ui::Control& control, int index);
    void selectListRows(ui::Control& control, const QListView& list);
    void pushTextSelection(ui::Control& control, QWidget& widget);
    // Runs a user action unless the change came from the model, then shows the property
    // as the model has it.
    template <class Action>
    void route(ui::Control& control, ui::Property property, Action action);

    ui::Window& window_;
    const WidgetMap& widgets_;
    ControlMirror& mirror_;
    const EchoGuard& echo_;
    // The widget whose double-click is followed by a button release that is no click.
    QObject* doubleClicked_ = nullptr;
};

}  // namespace qbx::qt
