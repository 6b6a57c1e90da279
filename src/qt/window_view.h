#pragma once

// Shows any model window (ui::Window) as a Qt main window, with no code for any one control:
// each control becomes the widget for its kind at its place, the window mirrors every change
// of the model, and the user's actions go back through the window's user* methods.
//
// Create the view before the model window is first shown; the model window must outlive it.

#include <QMainWindow>
#include <memory>

#include "qt/control_events.h"
#include "qt/control_mirror.h"
#include "qt/echo_guard.h"
#include "qt/menu_view.h"
#include "qt/timer_driver.h"
#include "qt/widget_map.h"
#include "ui/window.h"

namespace qbx::qt {

class WindowView : public QMainWindow, public ui::WindowObserver {
    Q_OBJECT

public:
    explicit WindowView(ui::Window& window, QWidget* parent = nullptr);
    ~WindowView() override;
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    ui::Window& model() const { return window_; }
    QWidget* widgetFor(const ui::Control& control) const { return widgets_.widget(control); }

    void controlChanged(ui::Control& control, ui::Property property) override;
    void windowChanged(ui::WindowProperty property) override;
    void timerChanged(ui::Timer& timer) override;
    void menuChanged(ui::MenuItem& item) override;
    void eventsPosted() override;
    ui::FrameMargins frameMargins() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    QWidget* containerFor(const ui::Control& control);
    void applyWindow(ui::WindowProperty property);
    void applyPlace();
    void applyVisible();
    void prepareToShow();
    void claimOwnedWindows();
    void applyState();
    void activateOnceSettled();
    void applyPointer();
    void applyFocus();
    void paintNow();
    int menuHeight() const;
    // The user moved or resized the window: the model learns its new place.
    void takePlaceFromWidget();

    ui::Window& window_;
    EchoGuard echo_;
    WidgetMap widgets_;
    ControlMirror mirror_;
    TimerDriver timers_;
    std::unique_ptr<MenuView> menus_;
    // Last, so that it goes first: the widgets it listens to outlive it.
    std::unique_ptr<ControlEvents> events_;
};

}  // namespace qbx::qt
