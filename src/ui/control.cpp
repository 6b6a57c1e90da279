/*
 * Implements the state changes of controls, timers and menu entries. Most setters go through the
 * same steps: compare, store, report to the hosting window and, for some properties, run the
 * attached handler. A handler therefore sees the new value with the host already told, and one
 * that sets the same value again ends at the comparison instead of looping. Before build supplies
 * the window, changes are stored but reported to nobody. Questions such as isReachable are
 * answered by walking up the parents and asking the host.
 */
#include "ui/control.h"

#include <algorithm>

namespace qbx::ui {

bool operator==(const Font& a, const Font& b) {
    return a.name == b.name && a.size == b.size && a.bold == b.bold;
}

bool operator!=(const Font& a, const Font& b) {
    return !(a == b);
}

Font defaultFont() {
    return {"MS Sans Serif", 8.25, false};
}

// The fields are set directly, so building a control reports no change and runs no handler.
void Control::build(ControlHost& window, std::string name, ControlKind kind, Control* parent,
                    int page, Rect place) {
    window_ = &window;
    name_ = std::move(name);
    kind_ = kind;
    parent_ = parent;
    page_ = page;
    place_ = place;
    if (kind == ControlKind::ListBox || kind == ControlKind::ComboBox) {
        listIndex_ = -1;
    }
}

void Control::notify(Property property) {
    if (window_) {
        window_->controlChanged(*this, property);
    }
}

void Control::run(const std::function<void()>& handler) {
    if (handler) {
        handler();
    }
}

// There is no comparison here: even an unchanged place is reported.
void Control::setPlace(const Rect& place) {
    place_ = place;
    notify(Property::Place);
}

void Control::setToolTip(const std::string& toolTip) {
    if (toolTip == toolTip_) {
        return;
    }
    toolTip_ = toolTip;
    notify(Property::ToolTip);
}

void Control::setText(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    const bool editable = kind_ == ControlKind::TextBox || kind_ == ControlKind::ComboBox;
    // The old selection could lie beyond the end of the new text, so it is reset before the host
    // or a handler looks at it.
    if (editable) {
        // A text set from code leaves the caret at its start.
        selStart_ = 0;
        selLength_ = 0;
    }
    notify(Property::Text);
    if (editable) {
        run(onChange);
    }
}

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    notify(Property::Enabled);
}

void Control::setVisible(bool visible) {
    if (visible == visible_) {
        return;
    }
    visible_ = visible;
    notify(Property::Visible);
}

// Makes this the one selected option of its group, which is the option buttons with the same
// parent and the same tab page; options on another page keep their value. The others are cleared
// first, so no two are on when the host hears of this one. They report their new value but run no
// Click; only the chosen button does.
void Control::selectOption() {
    if (window_) {
        for (Control* other : window_->controls()) {
            if (other != this && other->kind_ == ControlKind::OptionButton &&
                other->parent_ == parent_ && other->page_ == page_ && other->value_ != 0) {
                other->value_ = 0;
                other->notify(Property::Value);
            }
        }
    }
    value_ = 1;
    notify(Property::Value);
    run(onClick);
}

void Control::setValue(int value) {
    switch (kind_) {
        case ControlKind::OptionButton:
            // Option buttons are dealt with in full here. Selecting one that is already on does
            // nothing, and switching one off runs no Click and leaves its group without a choice.
            if (value != 0 && value_ == 0) {
                selectOption();
            } else if (value == 0 && value_ != 0) {
                value_ = 0;
                notify(Property::Value);
            }
            return;
        case ControlKind::ScrollBar:
            // Clamping comes before the comparison below: with a range of 0 to 40 and the bar at
            // 40, asking for 50 changes nothing and runs no handler.
            value = std::clamp(value, min_, max_);
            break;
        case ControlKind::TabStrip:
            // A tab strip has one item per tab, so its captions must be set before a tab other
            // than 0 can be brought to the front.
            if (value < 0 || value >= listCount()) {
                return;
            }
            break;
        default:
            break;
    }
    if (value == value_) {
        return;
    }
    value_ = value;
    notify(Property::Value);
    switch (kind_) {
        case ControlKind::CheckBox:
        case ControlKind::TabStrip:
            run(onClick);
            break;
        case ControlKind::ScrollBar:
            run(onChange);
            break;
        default:
            break;
    }
}

void Control::setFont(const Font& font) {
    if (font == font_) {
        return;
    }
    font_ = font;
    notify(Property::Font);
}

// A maximum below the minimum is raised to it, so that the clamp in setValue gets a valid range:
// 10 and 3 give 10 to 10. The range is reported before the value is pulled in, and pulling it in
// runs onChange: a bar at 50 whose range becomes 0 to 40 moves to 40.
void Control::setRange(int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    notify(Property::Range);
    if (value_ < min_ || value_ > max_) {
        setValue(value_);
    }
}

void Control::setSteps(int smallChange, int largeChange) {
    smallChange_ = smallChange;
    largeChange_ = largeChange;
    notify(Property::Range);
}

// selected_ holds one flag per entry and must change size together with items_, here and in
// addItem and removeItem. The selection is dropped without a Click.
void Control::setItems(SharedTexts items) {
    items_ = std::move(items);
    selected_.assign(items_.size(), false);
    listIndex_ = -1;
    caretIndex_ = 0;
    notify(Property::Items);
}

void Control::addItem(const std::string& item) {
    items_.push_back(item);
    selected_.push_back(false);
    notify(Property::Items);
}

// Entries behind the removed one move up, and the selected index follows its entry: with 4
// selected, removing 2 leaves 3 selected. No Click runs, even when the selected entry itself goes.
// The caret keeps its position unless that is now past the end.
void Control::removeItem(int index) {
    if (index < 0 || index >= listCount()) {
        return;
    }
    items_.erase(static_cast<size_t>(index));
    selected_.erase(selected_.begin() + index);
    if (listIndex_ == index) {
        listIndex_ = -1;
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    caretIndex_ = std::clamp(caretIndex_, 0, std::max(0, listCount() - 1));
    notify(Property::Items);
}

// Replacing the list is harmless to the selection because only equal entries get this far, so the
// flags and indexes still fit. The cheap test for the same shared copy goes first and spares
// comparing the texts.
void Control::shareItems(const SharedTexts& same) {
    if (same.isSameAs(items_) || same != items_) {
        return;
    }
    items_ = same;
    notify(Property::Items);
}

// An index of -1 clears the selection but leaves the caret where it was; other indexes outside the
// list are ignored. In a multi-select list the new index replaces the whole set of selected
// entries.
void Control::setListIndex(int index) {
    if (index < -1 || index >= listCount() || index == listIndex_) {
        return;
    }
    listIndex_ = index;
    if (index >= 0) {
        caretIndex_ = index;
    }
    if (style.multiSelect) {
        selected_.assign(items_.size(), false);
        if (index >= 0) {
            selected_[static_cast<size_t>(index)] = true;
        }
    }
    notify(Property::Selection);
    run(onClick);
}

bool Control::isSelected(int index) const {
    if (index < 0 || index >= listCount()) {
        return false;
    }
    return style.multiSelect ? bool(selected_[static_cast<size_t>(index)]) : index == listIndex_;
}

int Control::selectedCount() const {
    if (!style.multiSelect) {
        return listIndex_ >= 0 ? 1 : 0;
    }
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

// Indexes outside the list set no flag, and the comparison is between sets, so the same entries in
// another order are no change. The last index given becomes the list index and takes the caret.
void Control::setSelectedItems(const std::vector<int>& indexes) {
    std::vector<bool> selected(items_.size(), false);
    for (int index : indexes) {
        if (index >= 0 && index < listCount()) {
            selected[static_cast<size_t>(index)] = true;
        }
    }
    if (selected == selected_) {
        return;
    }
    selected_ = std::move(selected);
    listIndex_ = indexes.empty() ? -1 : indexes.back();
    if (listIndex_ >= 0) {
        caretIndex_ = listIndex_;
    }
    notify(Property::Selection);
    run(onClick);
}

// The start is clamped first and the length then to the room left: in a text of size 10, start 8
// and length 5 become 8 and 2.
void Control::setTextSelection(int start, int length) {
    const int size = static_cast<int>(text_.size());
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    if (start == selStart_ && length == selLength_) {
        return;
    }
    selStart_ = start;
    selLength_ = length;
    notify(Property::TextSelection);
}

void Control::refresh() {
    notify(Property::Repaint);
}

bool Control::hasFocus() const {
    return window_ && window_->focused() == this;
}

// Climbs from the control to its outermost container. At a tab strip the control's page must be
// the tab in front, so a control on a hidden tab is not shown although its own visible flag is
// set.
bool Control::isShown() const {
    if (!visible_) {
        return false;
    }
    if (!parent_) {
        return true;
    }
    if (parent_->kind_ == ControlKind::TabStrip && parent_->value_ != page_) {
        return false;
    }
    return parent_->isShown();
}

bool Control::isReachable() const {
    if (!window_ || !window_->visible() || !window_->enabled() || !isShown()) {
        return false;
    }
    // isShown has already checked visibility along the containers; this loop checks that the
    // control and its containers are all enabled.
    for (const Control* c = this; c; c = c->parent_) {
        if (!c->enabled_) {
            return false;
        }
    }
    return true;
}

bool Control::isFocusable() const {
    switch (kind_) {
        case ControlKind::Frame:
        case ControlKind::Label:
        case ControlKind::Picture:
        case ControlKind::Area:
            return false;
        default:
            return true;
    }
}

void Timer::build(ControlHost& window, std::string name, int interval) {
    window_ = &window;
    name_ = std::move(name);
    interval_ = interval;
}

void Timer::setInterval(int milliseconds) {
    if (milliseconds == interval_) {
        return;
    }
    interval_ = milliseconds;
    if (window_) {
        window_->timerChanged(*this);
    }
}

void Timer::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (window_) {
        window_->timerChanged(*this);
    }
}

// An interval of 0 keeps an enabled timer silent, and a tick that arrives after the timer was
// disabled is dropped.
void Timer::tick() {
    if (enabled_ && interval_ > 0 && onTick) {
        onTick();
    }
}

void MenuItem::build(ControlHost& window, std::string name, std::string caption,
                     std::string shortcut) {
    window_ = &window;
    name_ = std::move(name);
    caption_ = std::move(caption);
    shortcut_ = std::move(shortcut);
}

// Menu entries report without saying which property changed, so the host has to look at the whole
// entry.
void MenuItem::notify() {
    if (window_) {
        window_->menuChanged(*this);
    }
}

void MenuItem::setEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        notify();
    }
}

void MenuItem::setVisible(bool visible) {
    if (visible != visible_) {
        visible_ = visible;
        notify();
    }
}

void MenuItem::setChecked(bool checked) {
    if (checked != checked_) {
        checked_ = checked;
        notify();
    }
}

}  // namespace qbx::ui
