#include "qt/window_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWindow>

#include "qt/text_edge.h"
#include "qt/twips.h"
#include "qt/widget_factory.h"
#include "qt/window_manager_hints.h"

namespace qbx::qt {

namespace {

Qt::WindowFlags windowFlagsFor(const ui::WindowStyle& style) {
    if (style.border == ui::WindowBorder::None) {
        // A borderless window kept off the taskbar is a splash screen.
        return (style.showInTaskbar ? Qt::Window : Qt::SplashScreen) | Qt::FramelessWindowHint;
    }
    // A window kept off the taskbar is a dialog: the desktop keeps it in front of the
    // window that owns it.
    Qt::WindowFlags flags = (style.showInTaskbar ? Qt::Window : Qt::Dialog) |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style.minimizeBox) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (style.maximizeBox) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

ui::WindowState toModelState(Qt::WindowStates states) {
    if (states & Qt::WindowMinimized) {
        return ui::WindowState::Minimized;
    }
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return ui::WindowState::Maximized;
    }
    return ui::WindowState::Normal;
}

bool samePlace(const ui::Rect& a, const ui::Rect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

}  // namespace

WindowView::WindowView(ui::Window& window, QWidget* parent)
    : QMainWindow(parent, windowFlagsFor(window.style)),
      window_(window),
      mirror_(widgets_, echo_),
      timers_(window.timers(), *this) {
    const EchoGuard::Scope guard(echo_);
    setObjectName(QString::fromStdString(window.name()));
    auto* client = new QWidget(this);
    if (window.style.backColor >= 0) {
        QPalette palette = client->palette();
        palette.setColor(QPalette::Window,
                         QColor::fromRgb(static_cast<QRgb>(window.style.backColor)));
        client->setPalette(palette);
        client->setAutoFillBackground(true);
    }
    setCentralWidget(client);
    setAttribute(Qt::WA_ShowWithoutActivating, !window.style.activatesOnShow);
    if (!window.menus().empty()) {
        menus_ = std::make_unique<MenuView>(window, *menuBar(), echo_);
    }
    events_ = std::make_unique<ControlEvents>(window_, widgets_, mirror_, echo_);
    buildControls();
    for (ui::WindowProperty property :
         {ui::WindowProperty::Caption, ui::WindowProperty::Enabled, ui::WindowProperty::Place,
          ui::WindowProperty::Pointer, ui::WindowProperty::State, ui::WindowProperty::Visible,
          ui::WindowProperty::Focus}) {
        applyWindow(property);
    }
    window_.setObserver(this);
}

WindowView::~WindowView() {
    if (window_.observer() == this) {
        window_.setObserver(nullptr);
    }
}

void WindowView::buildControls() {
    for (ui::Control* control : window_.controls()) {
        QWidget* widget = createControlWidget(*control, containerFor(*control));
        widgets_.add(*control, widget);
        if (widgetKind(control->kind()).lowest) {
            widget->lower();
        }
    }
    for (ui::Control* control : window_.controls()) {
        mirror_.applyAll(*control);
        events_->attach(*control);
    }
}

QWidget* WindowView::containerFor(const ui::Control& control) {
    const ui::Control* parent = control.parent();
    QWidget* widget = parent ? widgets_.widget(*parent) : nullptr;
    if (!widget) {
        return centralWidget();
    }
    const auto page = widgetKind(parent->kind()).page;
    return page ? page(*widget, control.page()) : widget;
}

void WindowView::controlChanged(ui::Control& control, ui::Property property) {
    mirror_.apply(control, property);
}

void WindowView::windowChanged(ui::WindowProperty property) {
    const EchoGuard::Scope guard(echo_);
    applyWindow(property);
}

void WindowView::timerChanged(ui::Timer& timer) {
    timers_.apply(timer);
}

void WindowView::menuChanged(ui::MenuItem& item) {
    if (menus_) {
        menus_->apply(item);
    }
}

void WindowView::eventsPosted() {
    // After the handler that posted them has returned.
    QMetaObject::invokeMethod(
        this, [this] { window_.runPostedEvents(); }, Qt::QueuedConnection);
}

void WindowView::applyWindow(ui::WindowProperty property) {
    switch (property) {
        case ui::WindowProperty::Caption:
            setWindowTitle(toWidgetText(window_.caption()));
            break;
        case ui::WindowProperty::Enabled:
            setEnabled(window_.enabled());
            break;
        case ui::WindowProperty::Visible:
            applyVisible();
            break;
        case ui::WindowProperty::State:
            applyState();
            break;
        case ui::WindowProperty::Pointer:
            applyPointer();
            break;
        case ui::WindowProperty::Place:
            applyPlace();
            break;
        case ui::WindowProperty::Focus:
            applyFocus();
            break;
        case ui::WindowProperty::Repaint:
            paintNow();
            break;
        case ui::WindowProperty::Activation:
            // Asked for again and again by a form that keeps the focus; only a change acts.
            if (isVisible() && !isActiveWindow()) {
                raise();
                activateWindow();
            }
            break;
    }
}

// A window shown in the middle of a long handler is drawn before the handler goes on;
// the user's input waits.
void WindowView::paintNow() {
    if (isVisible()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        repaint();
    }
}

int WindowView::menuHeight() const {
    if (!menus_) {
        return 0;
    }
    const QMenuBar* bar = menuBar();
    const int width = toPixels(window_.place().width);
    return bar->hasHeightForWidth() ? bar->heightForWidth(width) : bar->sizeHint().height();
}

// The model's place is the client area below the menu bar.
void WindowView::applyPlace() {
    const QRect client = toPixelRect(window_.place());
    const QRect wanted(client.left(), client.top(), client.width(), client.height() + menuHeight());
    if (window_.style.border != ui::WindowBorder::Sizable) {
        setFixedSize(wanted.size());
    }
    if (geometry() != wanted) {
        setGeometry(wanted);
    }
}

void WindowView::applyVisible() {
    if (!window_.visible()) {
        hide();
        return;
    }
    const bool appears = !isVisible();
    if (appears) {
        prepareToShow();
    }
    switch (window_.state()) {
        case ui::WindowState::Minimized:
            showMinimized();
            return;
        case ui::WindowState::Maximized:
            showMaximized();
            break;
        case ui::WindowState::Normal:
            show();
            break;
    }
    if (appears) {
        claimOwnedWindows();
    }
    raise();
    if (window_.style.activatesOnShow) {
        activateOnceSettled();
    }
}

// What the desktop reads as a window is shown, and forgets when it is hidden: the window it
// belongs to, and whether the taskbar lists it.
void WindowView::prepareToShow() {
    const ui::Window* owner = window_.owner();
    if (auto* ownerView = owner ? dynamic_cast<WindowView*>(owner->observer()) : nullptr) {
        // Both need a window of the window system, the owner's even while it is hidden.
        ownerView->winId();
        winId();
        windowHandle()->setTransientParent(ownerView->windowHandle());
    }
    if (!window_.style.showInTaskbar) {
        LeaveOffTaskbar(*this);
    }
    // Openbox keeps the minimise button of every dialog, whatever the Motif hints say; it
    // leaves it off a window typed as a toolbar, which stays in front of its owner as a
    // dialog does. The type goes first in the list, the dialog's after it. Qt passes it on
    // only to a window that exists.
    if (!window_.style.showInTaskbar && !window_.style.minimizeBox &&
        window_.style.border != ui::WindowBorder::None) {
        winId();
        setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
    }
}

// The windows of the program's own that this one owns and that were shown before it.
void WindowView::claimOwnedWindows() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* owned = qobject_cast<WindowView*>(widget);
        if (owned && owned->isVisible() && owned->model().owner() == &window_) {
            NameOwnerAgain(*owned, *this);
        }
    }
}

// The window manager is asked to activate a shown window only after the handler that showed
// it: Qt sends the request once the window is mapped, and an activation restores a window
// that the same handler minimised right after showing it (a start that steps back for the
// newsreader).
void WindowView::activateOnceSettled() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible() && window_.visible() && window_.state() != ui::WindowState::Minimized) {
                activateWindow();
            }
        },
        Qt::QueuedConnection);
}

void WindowView::applyState() {
    if (toModelState(windowState()) == window_.state()) {
        return;
    }
    if (!isVisible()) {
        // Takes effect when the window is shown.
        applyVisible();
        return;
    }
    switch (window_.state()) {
        case ui::WindowState::Minimized:
            showMinimized();
            break;
        case ui::WindowState::Maximized:
            showMaximized();
            break;
        case ui::WindowState::Normal:
            showNormal();
            break;
    }
}

void WindowView::applyPointer() {
    switch (window_.mousePointer()) {
        case ui::MousePointer::Hourglass:
            setCursor(Qt::WaitCursor);
            break;
        case ui::MousePointer::ArrowHourglass:
            setCursor(Qt::BusyCursor);
            break;
        case ui::MousePointer::Default:
            unsetCursor();
            break;
    }
}

void WindowView::applyFocus() {
    const ui::Control* control = window_.focused();
    QWidget* widget = control ? widgets_.widget(*control) : nullptr;
    if (widget && !widget->hasFocus()) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

// Return and Escape when no control of the window has the focus; a control's own keys
// reach the model through its events.
void WindowView::keyPressEvent(QKeyEvent* event) {
    const std::optional<ui::Keystroke> key = dialogKey(window_, *event);
    if (key && !widgets_.owner(QApplication::focusWidget())) {
        window_.userKey(*key);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void WindowView::closeEvent(QCloseEvent* event) {
    // The model decides: it hides the window when it is done.
    event->ignore();
    if (!echo_.active()) {
        window_.userClose();
    }
}

void WindowView::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    takePlaceFromWidget();
}

void WindowView::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    takePlaceFromWidget();
}

void WindowView::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (echo_.active()) {
        return;
    }
    if (event->type() == QEvent::WindowStateChange) {
        window_.userSetState(toModelState(windowState()));
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        window_.userActivate();
    }
}

void WindowView::takePlaceFromWidget() {
    if (echo_.active() || !isVisible() || isMinimized()) {
        return;
    }
    const QSize client = centralWidget()->size();
    const ui::Rect place{toTwips(geometry().x()), toTwips(geometry().y()), toTwips(client.width()),
                         toTwips(client.height())};
    const ui::Rect& known = window_.place();
    if (samePlace(place, known)) {
        return;
    }
    const bool resized = place.width != known.width || place.height != known.height;
    window_.setPlace(place);
    if (resized) {
        window_.userResize();
    }
}

// The model's place is the client area from the menu bar's top down, as tall as the area
// below the menu bar; the margins reach from there to the outer edges the desktop draws,
// which it may change at any time (a window manager frames a window after it is shown).
ui::FrameMargins WindowView::frameMargins() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    // Until the window is first laid out, its client area is the one the model asked for.
    const QWidget* client = centralWidget();
    const int clientHeight =
        client->testAttribute(Qt::WA_Resized) ? client->height() : toPixels(window_.place().height);
    return {toTwips(inner.left() - outer.left()), toTwips(inner.top() - outer.top()),
            toTwips(outer.right() - inner.right()),
            toTwips(outer.bottom() + 1 - inner.top() - clientHeight)};
}

}  // namespace qbx::qt
