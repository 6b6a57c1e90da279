/*
 * Keeps a window's state in a toolkit-neutral model and reports changes to an optional observer,
 * which does the drawing. Calls from the program change the state and then notify; the methods
 * starting with user carry input the other way, mostly checking first that the target can be used,
 * and then run the same setters or the handlers. Keys arrive through userKey or the posted queue
 * and meet in pressKey, which tries Tab, then the dialog buttons, then the focused control.
 * Without an observer the model still works, only silently.
 */
#include "ui/window.h"

#include <algorithm>

namespace qbx::ui {

Window::Window(std::string name) : name_(std::move(name)) {}

// Searches in the order of adding and returns the first exact match, or null. Timers and menus are
// kept in other lists and are not found here.
Control* Window::findControl(const std::string& name) const {
    for (Control* control : controls_) {
        if (control->name() == name) {
            return control;
        }
    }
    return nullptr;
}

void Window::add(Control& control, std::string name, ControlKind kind, Control* parent, int page,
                 Rect place) {
    // The window stores only pointers, so the control must stay at its address as long as the
    // window uses it. It enters two lists: controls_ keeps the order of adding, while focusOrder_
    // may be rearranged later.
    control.build(*this, std::move(name), kind, parent, page, place);
    controls_.push_back(&control);
    focusOrder_.push_back(&control);
}

void Window::add(Timer& timer, std::string name, int interval) {
    timer.build(*this, std::move(name), interval);
    timers_.push_back(&timer);
}

void Window::addMenu(MenuItem& menu, std::string name, std::string caption) {
    menu.build(*this, std::move(name), std::move(caption));
    menus_.push_back(&menu);
}

void Window::addEntry(MenuItem& menu, MenuItem& entry, std::string name, std::string caption,
                      std::string shortcut) {
    entry.build(*this, std::move(name), std::move(caption), std::move(shortcut));
    // An entry is reached through its menu; only top-level menus go into menus_.
    menu.addEntry(entry);
}

// The control must have been added before. It is taken out first and the predecessor looked up
// afterwards, because erasing shifts positions: in A, B, C, placing A after B gives B, C and then
// B, A, C. An unknown predecessor sends the control to the end.
void Window::placeInFocusOrderAfter(Control& control, const Control& predecessor) {
    focusOrder_.erase(std::find(focusOrder_.begin(), focusOrder_.end(), &control));
    auto after = std::find(focusOrder_.begin(), focusOrder_.end(), &predecessor);
    focusOrder_.insert(after == focusOrder_.end() ? after : after + 1, &control);
}

void Window::notify(WindowProperty property) {
    if (observer_) {
        observer_->windowChanged(property);
    }
}

void Window::controlChanged(Control& control, Property property) {
    if (observer_) {
        observer_->controlChanged(control, property);
    }
}

void Window::timerChanged(Timer& timer) {
    if (observer_) {
        observer_->timerChanged(timer);
    }
}

void Window::menuChanged(MenuItem& item) {
    if (observer_) {
        observer_->menuChanged(item);
    }
}

void Window::setCaption(const std::string& caption) {
    if (caption != caption_) {
        caption_ = caption;
        notify(WindowProperty::Caption);
    }
}

void Window::setEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        notify(WindowProperty::Enabled);
    }
}

void Window::setVisible(bool visible) {
    if (visible != visible_) {
        visible_ = visible;
        notify(WindowProperty::Visible);
    }
}

// Unlike the setters above, this notifies even when the place is unchanged; moveOuterTo makes that
// comparison itself.
void Window::setPlace(const Rect& place) {
    place_ = place;
    notify(WindowProperty::Place);
}

// place_ is the area inside the frame. With a frame of 4 at the left and 30 at the top, a place at
// 100, 100 has its outer corner at 96, 70; moveOuterTo adds the same margins back. Without an
// observer, default margins are used.
Rect Window::outerPlace() const {
    const FrameMargins frame = observer_ ? observer_->frameMargins() : FrameMargins{};
    return {place_.left - frame.left, place_.top - frame.top,
            place_.width + frame.left + frame.right, place_.height + frame.top + frame.bottom};
}

void Window::moveOuterTo(int left, int top) {
    const FrameMargins frame = observer_ ? observer_->frameMargins() : FrameMargins{};
    Rect place = place_;
    place.left = left + frame.left;
    place.top = top + frame.top;
    if (place.left != place_.left || place.top != place_.top) {
        setPlace(place);
    }
}

void Window::setState(WindowState state) {
    // This check also stops the echo: when the observer reports back a state set here, Resize does
    // not run a second time.
    if (state == state_) {
        return;
    }
    state_ = state;
    notify(WindowProperty::State);
    if (onResize) {
        onResize();
    }
}

void Window::setMousePointer(MousePointer pointer) {
    if (pointer != pointer_) {
        pointer_ = pointer;
        notify(WindowProperty::Pointer);
    }
}

void Window::close() {
    // Closing runs the close handler once, even when that handler closes again.
    if (closing_) {
        return;
    }
    closing_ = true;
    // Cleared before the handler runs, so that a refusal from an earlier attempt does not block
    // this one.
    closeCancelled_ = false;
    if (onClose) {
        onClose();
    }
    if (!closeCancelled_) {
        setVisible(false);
    }
    // Reset only after hiding, so a close called in answer to the Visible notification is ignored
    // as well.
    closing_ = false;
}

// Returns false when the control belongs to another window or cannot take the focus, and true
// without running handlers when it already has it. focused_ changes before LostFocus runs, so that
// handler sees the new holder. If it moves the focus on, the result is still true although this
// control no longer has it.
bool Window::setFocus(Control& control) {
    if (control.window() != this || !control.isFocusable() || !control.isReachable()) {
        return false;
    }
    if (focused_ == &control) {
        return true;
    }
    Control* previous = focused_;
    focused_ = &control;
    notify(WindowProperty::Focus);
    if (previous && previous->onLostFocus) {
        previous->onLostFocus();
    }
    // A LostFocus handler may have sent the focus on elsewhere.
    if (focused_ == &control && control.onGotFocus) {
        control.onGotFocus();
    }
    return true;
}

void Window::postKeys(const std::vector<Keystroke>& keys) {
    posted_.insert(posted_.end(), keys.begin(), keys.end());
    if (observer_) {
        observer_->eventsPosted();
    }
}

void Window::runPostedEvents() {
    while (!posted_.empty()) {
        // The key is copied and removed before it is pressed, because its handlers may post more
        // keys or run the queue themselves. Keys posted meanwhile are handled in this same loop.
        const Keystroke key = posted_.front();
        posted_.pop_front();
        pressKey(key);
    }
}

void Window::moveFocus(bool backwards) {
    if (focusOrder_.empty()) {
        return;
    }
    const auto count = static_cast<long>(focusOrder_.size());
    const auto here = std::find(focusOrder_.begin(), focusOrder_.end(), focused_);
    // With nothing focused, the start is chosen so that the first step lands on an end of the
    // order: -1 + 1 = 0 going forwards, 0 - 1 going backwards, which wraps to the last.
    long start = here == focusOrder_.end() ? (backwards ? 0 : -1) : here - focusOrder_.begin();
    for (long step = 1; step <= count; ++step) {
        // The remainder of a negative number is negative in C++, hence the added count: with 4
        // controls, -1 becomes 3. The loop makes at most one full round, so it ends even if
        // nothing can take the focus.
        const long index = ((start + (backwards ? -step : step)) % count + count) % count;
        Control* candidate = focusOrder_[static_cast<size_t>(index)];
        if (candidate->isFocusable() && candidate->isReachable()) {
            setFocus(*candidate);
            return;
        }
    }
}

void Window::moveListCaret(Control& list, const Keystroke& key) {
    const int last = list.listCount() - 1;
    if (last < 0) {
        return;
    }
    int target = list.caretIndex();
    switch (key.key) {
        case Key::Up:
            // The caret may be -1 or lie beyond a list that has shrunk. With 5 items, a caret of 7
            // goes up to 3; from -1, Up and Down both give 0.
            target = std::max(0, std::min(target, last) - 1);
            break;
        case Key::Down:
            target = std::min(last, target + 1);
            break;
        case Key::Home:
            target = 0;
            break;
        case Key::End:
            target = last;
            break;
        default:
            return;
    }
    if (list.style.multiSelect) {
        // In a multi-select list, moving the caret replaces the whole selection with the one item.
        list.setSelectedItems({target});
    } else {
        list.setListIndex(target);
    }
}

// Return and Escape in a dialog; false when the key is left to the focused control.
bool Window::pressDialogButton(const Keystroke& key) {
    // A window without a default button is not treated as a dialog, so even Escape goes to the
    // focused control.
    if (!defaultButton_ || key.ctrl || key.shift) {
        return false;
    }
    Control* focused = focused_;
    Control* button = nullptr;
    if (key.key == Key::Escape) {
        button = cancelButton_;
    } else if (key.key == Key::Enter) {
        // Only a multi-line box that can be edited keeps Return.
        const bool takesReturn = focused && focused->kind() == ControlKind::TextBox &&
                                 focused->style.multiLine && !focused->style.readOnly;
        if (takesReturn) {
            return false;
        }
        button = focused && focused->kind() == ControlKind::Button ? focused : defaultButton_;
    }
    if (!button) {
        return false;
    }
    // The key counts as used even if the button is unreachable and userClick does nothing; it does
    // not fall through to the focused control.
    userClick(*button);
    return true;
}

// The toolkit's own handling of a key that produces no character.
void Window::pressKey(const Keystroke& key) {
    if (key.key == Key::Tab) {
        moveFocus(key.shift);
        return;
    }
    if (pressDialogButton(key)) {
        return;
    }
    Control* control = focused_;
    if (!control) {
        return;
    }
    if (key.key == Key::Enter || key.key == Key::Escape) {
        if (control->onKeyPress) {
            // Handlers receive these two keys as the character codes 13 and 27.
            control->onKeyPress(key.key == Key::Enter ? 13 : 27);
        }
        return;
    }
    switch (control->kind()) {
        case ControlKind::ListBox:
            moveListCaret(*control, key);
            break;
        case ControlKind::TextBox:
        case ControlKind::ComboBox: {
            const int size = static_cast<int>(control->text().size());
            const int caret = control->selStart();
            if (key.key == Key::End || key.key == Key::Home) {
                const int to = key.key == Key::End ? size : 0;
                if (key.shift) {
                    // Shift selects from the caret to the chosen end. With 10 characters and the
                    // caret at 4, Shift+End selects 6 from position 4, and Shift+Home selects 4
                    // from position 0.
                    control->setTextSelection(std::min(caret, to), std::abs(to - caret));
                } else {
                    control->setTextSelection(to, 0);
                }
            }
            break;
        }
        default:
            break;
    }
}

void Window::userClick(Control& control) {
    if (!control.isReachable()) {
        return;
    }
    switch (control.kind()) {
        case ControlKind::CheckBox:
            // A value other than Checked becomes Checked. Check boxes and option buttons go
            // through setValue; onClick is called directly only for the other kinds.
            control.setValue(control.value() == Checked ? Unchecked : Checked);
            break;
        case ControlKind::OptionButton:
            control.setValue(1);
            break;
        default:
            if (control.onClick) {
                control.onClick();
            }
            break;
    }
}

void Window::userDoubleClick(Control& control) {
    if (control.isReachable() && control.onDblClick) {
        control.onDblClick();
    }
}

void Window::userSetText(Control& control, const std::string& text) {
    // Read-only binds the user alone: the program can still fill such a box through setText.
    if (control.isReachable() && !control.style.readOnly) {
        control.setText(text);
    }
}

void Window::userTypeCharacter(Control& control, int keyAscii) {
    if (control.isReachable() && control.onKeyPress) {
        control.onKeyPress(keyAscii);
    }
}

void Window::userSelectItem(Control& control, int index) {
    if (!control.isReachable()) {
        return;
    }
    if (control.style.multiSelect) {
        control.setSelectedItems({index});
    } else {
        control.setListIndex(index);
    }
}

void Window::userSelectItems(Control& control, const std::vector<int>& indexes) {
    if (control.isReachable()) {
        control.setSelectedItems(indexes);
    }
}

void Window::userScroll(Control& control, int value, bool dragging) {
    if (!control.isReachable()) {
        return;
    }
    // Dragging writes the value directly and runs Scroll, leaving Change for the release. In a
    // range of 1 to 60, a drag from 10 to 20 runs Scroll and sets dragged_; letting go at 20 finds
    // the value unchanged, so only that flag tells that a Change is due. Letting go at 25 goes
    // through setValue instead.
    const int clamped = std::clamp(value, control.min(), control.max());
    if (!dragging) {
        // Letting go of the thumb reports the value it was dragged to as a Change.
        const bool dragged = control.dragged_;
        control.dragged_ = false;
        if (clamped != control.value_) {
            control.setValue(clamped);
        } else if (dragged && control.onChange) {
            control.onChange();
        }
        return;
    }
    if (clamped != control.value_) {
        control.value_ = clamped;
        control.dragged_ = true;
        control.notify(Property::Value);
        if (control.onScroll) {
            control.onScroll();
        }
    }
}

void Window::userChooseItem(Control& comboBox, int index) {
    if (!comboBox.isReachable() || index < 0 || index >= comboBox.listCount()) {
        return;
    }
    // Text and index are set together before the notification and Click, so the handler sees both.
    // Click runs even when the same item is chosen again.
    comboBox.text_ = comboBox.items()[static_cast<size_t>(index)];
    comboBox.listIndex_ = index;
    comboBox.notify(Property::Text);
    if (comboBox.onClick) {
        comboBox.onClick();
    }
}

void Window::userSelectTab(Control& tabStrip, int tab) {
    if (tabStrip.isReachable()) {
        tabStrip.setValue(tab);
    }
}

void Window::userFocus(Control& control) {
    if (control.isReachable()) {
        setFocus(control);
    }
}

void Window::userMouseMove(Control& control) {
    // Being shown is enough here; the window's enabled state is not asked.
    if (control.isShown() && visible_ && control.onMouseMove) {
        control.onMouseMove();
    }
}

void Window::userKey(const Keystroke& key) {
    if (enabled_ && visible_) {
        pressKey(key);
    }
}

void Window::userMenu(MenuItem& item) {
    if (enabled_ && item.enabled() && item.visible() && item.onClick) {
        item.onClick();
    }
}

void Window::userClose() {
    // Takes the same path as a close by the program, so the close handler can refuse it.
    close();
}

void Window::userResize() {
    if (onResize) {
        onResize();
    }
}

void Window::userDestroy() {
    if (onDestroy) {
        onDestroy();
    }
}

void Window::userSetState(WindowState state) {
    // A state the model set itself has run its Resize already.
    setState(state);
}

void Window::userActivate() {
    if (visible_ && onActivate) {
        onActivate();
    }
}

}  // namespace qbx::ui
