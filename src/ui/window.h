#pragma once

// The model of one window: its own properties, its controls in creation order (which is
// also their stacking order, bottom first, and their focus order), its timers and menus,
// the keyboard focus, and the queue of keystrokes that handlers post.
//
// The user* methods are what the front end (or a test acting as the user) calls. They
// obey the toolkit's rule that a user's action on a disabled or hidden control does
// nothing; code that sets properties directly is not bound by it.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace qbx::ui {

enum class WindowState { Normal, Minimized, Maximized };

enum class MousePointer { Default, Hourglass, ArrowHourglass };

enum class WindowBorder { Sizable, FixedDialog, FixedSingle, None };

// How the window looks; fixed when it is built.
struct WindowStyle {
    WindowBorder border = WindowBorder::Sizable;
    bool minimizeBox = true;
    bool maximizeBox = true;
    bool showInTaskbar = true;
    int backColor = -1;  // 0xRRGGBB, or -1 for the toolkit's default
    // Showing the window makes it the active one; a window that only displays leaves the
    // focus where it is.
    bool activatesOnShow = true;
};

// How far the window's outer edges (border, title bar, menu bar) stand beyond its place.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

enum class WindowProperty {
    Caption,
    Enabled,
    Visible,
    State,
    Pointer,
    Place,
    Focus,
    Repaint,
    Activation,
};

enum class Key { Tab, Enter, Escape, Up, Down, Home, End };

// A key that produces no character of its own (Enter and Escape aside), as a handler queues
// it.
struct Keystroke {
    Key key;
    bool ctrl = false;
    bool shift = false;
};

// What the front end implements to mirror the model.
class WindowObserver {
public:
    virtual ~WindowObserver() = default;
    virtual void controlChanged(Control& control, Property property) = 0;
    virtual void windowChanged(WindowProperty property) = 0;
    virtual void timerChanged(Timer& timer) = 0;
    virtual void menuChanged(MenuItem& item) = 0;
    // Keystrokes were posted; run runPostedEvents() once the current handler returns.
    virtual void eventsPosted() = 0;
    // How far the outer edges the desktop draws stand beyond the window's place.
    virtual FrameMargins frameMargins() const { return {}; }
};

class Window : public ControlHost {
public:
    explicit Window(std::string name);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() override = default;

    const std::string& name() const { return name_; }
    WindowStyle style;
    const std::vector<Control*>& controls() const override { return controls_; }
    const std::vector<Timer*>& timers() const { return timers_; }
    const std::vector<MenuItem*>& menus() const { return menus_; }
    Control* findControl(const std::string& name) const;

    void setObserver(WindowObserver* observer) { observer_ = observer; }
    WindowObserver* observer() const { return observer_; }

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const override { return visible_; }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // The client area's place on the screen and its size, in twips.
    const Rect& place() const { return place_; }
    void setPlace(const Rect& place);
    // The outer edges as the desktop draws them now, as the front end tells them.
    Rect outerPlace() const;
    // Moves the window so that its outer top-left corner stands there.
    void moveOuterTo(int left, int top);
    // Changing the state from code runs Resize, as the user's minimise would.
    WindowState state() const { return state_; }
    void setState(WindowState state);
    MousePointer mousePointer() const { return pointer_; }
    void setMousePointer(MousePointer pointer);
    // Asks the front end to draw the window now, as a window shown during a long
    // handler needs to be seen at all.
    void refresh() { notify(WindowProperty::Repaint); }
    // Brings the window in front of the program's other windows and gives it the
    // keyboard focus.
    void activate() { notify(WindowProperty::Activation); }

    // The window this one belongs to: it stands in front of its owner, and the desktop
    // lists only the owner. Null for a window of its own.
    Window* owner() const { return owner_; }
    void setOwner(Window& owner) { owner_ = &owner; }

    // A dialog's buttons: Return presses the focused button, or else the default button
    // (unless the focus is in a box of several lines that takes Return itself), and
    // Escape presses the cancel button. One button may be both. A window without a
    // default button leaves both keys to the focused control's KeyPress.
    void setDefaultButton(Control& button) { defaultButton_ = &button; }
    void setCancelButton(Control& button) { cancelButton_ = &button; }
    Control* defaultButton() const { return defaultButton_; }
    Control* cancelButton() const { return cancelButton_; }

    // Closes the window: runs its close handler, then hides it.
    void close();
    // Called from the close handler: the window stays open.
    void cancelClose() { closeCancelled_ = true; }

    // The control with the keyboard focus, or null.
    Control* focused() const override { return focused_; }
    // Gives the focus to a control that can take it; false (and nothing changes) when it
    // cannot. The control that loses the focus runs its LostFocus handler.
    bool setFocus(Control& control);

    // Keystrokes queued by a handler; they run after it has returned, through the same
    // handling as a user's keys.
    void postKeys(const std::vector<Keystroke>& keys);
    bool hasPostedEvents() const { return !posted_.empty(); }
    void runPostedEvents();

    // The user's actions.
    void userClick(Control& control);
    void userDoubleClick(Control& control);
    void userSetText(Control& control, const std::string& text);
    void userTypeCharacter(Control& control, int keyAscii);  // KeyPress only
    void userSelectItem(Control& control, int index);
    void userSelectItems(Control& control, const std::vector<int>& indexes);
    // A combo box's entry chosen from its list: the text follows without a Change, then
    // Click runs.
    void userChooseItem(Control& comboBox, int index);
    void userScroll(Control& control, int value, bool dragging);
    void userSelectTab(Control& tabStrip, int tab);
    void userFocus(Control& control);
    void userMouseMove(Control& control);
    void userKey(const Keystroke& key);  // to the focused control
    void userMenu(MenuItem& item);
    void userClose();
    void userResize();
    // The window goes with the program, as when the desktop session ends.
    void userDestroy();
    void userSetState(WindowState state);
    // The user made this window the active one (a click on it, the desktop's window list).
    void userActivate();

    std::function<void()> onClose;   // the close request, before the window goes
    std::function<void()> onResize;  // size or state changed
    std::function<void()> onDestroy;
    std::function<void()> onActivate;

    // Building the window (layout tables call these once).
    void add(Control& control, std::string name, ControlKind kind, Control* parent, int page,
             Rect place);
    void add(Timer& timer, std::string name, int interval);
    void addMenu(MenuItem& menu, std::string name, std::string caption);
    void addEntry(MenuItem& menu, MenuItem& entry, std::string name, std::string caption,
                  std::string shortcut = {});
    // Puts a control right after another in the focus order.
    void placeInFocusOrderAfter(Control& control, const Control& predecessor);

private:
    // The controls' changes, passed on to the observer.
    void controlChanged(Control& control, Property property) override;
    void timerChanged(Timer& timer) override;
    void menuChanged(MenuItem& item) override;
    void setVisible(bool visible);
    void notify(WindowProperty property);
    void pressKey(const Keystroke& key);
    void moveFocus(bool backwards);
    void moveListCaret(Control& list, const Keystroke& key);
    bool pressDialogButton(const Keystroke& key);

    std::string name_;
    std::vector<Control*> controls_;
    std::vector<Control*> focusOrder_;
    std::vector<Timer*> timers_;
    std::vector<MenuItem*> menus_;
    WindowObserver* observer_ = nullptr;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = false;
    Rect place_;
    WindowState state_ = WindowState::Normal;
    MousePointer pointer_ = MousePointer::Default;
    Control* focused_ = nullptr;
    Window* owner_ = nullptr;
    Control* defaultButton_ = nullptr;
    Control* cancelButton_ = nullptr;
    std::deque<Keystroke> posted_;
    bool closing_ = false;
    bool closeCancelled_ = false;
};

}  // namespace qbx::ui
