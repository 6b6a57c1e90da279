#pragma once

// The toolkit-free model of one control. It holds the control's properties and the
// handlers that the logic attaches; the front end mirrors the properties to a widget and
// routes the widget's events back through the window (window.h), which hosts the control
// through the small ControlHost interface below.
//
// Setting a value from code runs the control's handler exactly as the user's action
// would, and only when the value really changes.

#include <functional>
#include <string>
#include <vector>

#include "base/shared_texts.h"

namespace qbx::ui {

class Control;
class Timer;
class MenuItem;

// Places and sizes are in twips (1/1440 inch); the front end divides by 15 for pixels.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Font {
    std::string name;
    double size = 0;
    bool bold = false;
};
bool operator==(const Font& a, const Font& b);
bool operator!=(const Font& a, const Font& b);

// The toolkit's default face for controls that name none.
Font defaultFont();

enum class ControlKind {
    TabStrip,      // value: the tab in front; items: the tab captions
    Frame,         // a captioned group
    Label,         //
    Button,        //
    CheckBox,      // value: 0 unticked, 1 ticked, 2 greyed
    OptionButton,  // value: 1 selected, 0 not; exclusive among its container's options
    TextBox,       //
    ComboBox,      // an editable text with a drop-down list of items
    ListBox,       // items, one selected index or, with multiSelect, a set of selected items
    ScrollBar,     // value within min..max
    Picture,       // a coloured area holding other controls
    Area,          // an invisible area that only reports pointer movement
};

enum class Align { Left, Center, Right };

enum CheckValue { Unchecked = 0, Checked = 1, Grayed = 2 };

// What changed, so that an observer mirrors only that.
enum class Property {
    Text,
    Enabled,
    Visible,
    Value,
    Items,
    Selection,      // list selection
    TextSelection,  // caret and selected range of a text box
    Font,
    Place,
    Range,
    Repaint,
    ToolTip,
};

// How the control looks; fixed when the window is built.
struct Style {
    Align align = Align::Left;
    bool border = false;       // single-line border around a label
    bool transparent = false;  // label drawn without its own background
    bool multiLine = false;    // text box of several lines
    bool scrollBars = false;   // both scroll bars on a multi-line text box
    // Only a vertical scroll bar on a multi-line text box, whose lines then wrap.
    bool verticalScrollBar = false;
    bool readOnly = false;
    bool multiSelect = false;  // list with extended selection (click, Shift, Ctrl)
    // A label that shows sentences of the program: a sentence wider than its room ends in
    // "…" where it is cut, and its whole is the tooltip.
    bool elided = false;
    int columns = 1;     // list entries flow into this many newspaper columns
    int foreColor = -1;  // 0xRRGGBB, or -1 for the toolkit's default
    int backColor = -1;
};

// What a control, timer or menu needs of the window it lives in: its fellow controls, the
// focus, whether the window can be used, and where a change is reported.
class ControlHost {
public:
    virtual ~ControlHost() = default;
    virtual const std::vector<Control*>& controls() const = 0;
    virtual Control* focused() const = 0;
    virtual bool visible() const = 0;
    virtual bool enabled() const = 0;
    virtual void controlChanged(Control& control, Property property) = 0;
    virtual void timerChanged(Timer& timer) = 0;
    virtual void menuChanged(MenuItem& item) = 0;
};

class Control {
public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Set once when the window is built.
    void build(ControlHost& window, std::string name, ControlKind kind, Control* parent, int page,
               Rect place);

    const std::string& name() const { return name_; }
    ControlKind kind() const { return kind_; }
    Control* parent() const { return parent_; }
    int page() const { return page_; }  // tab page within a TabStrip parent, else -1
    ControlHost* window() const { return window_; }
    Style style;

    const Rect& place() const { return place_; }
    void setPlace(const Rect& place);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);  // runs Change on text and combo boxes

    // The text shown while the pointer rests on the control; empty for none.
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(const std::string& toolTip);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);

    // Tick, option selection, scroll position or tab in front (see ControlKind).
    int value() const { return value_; }
    void setValue(int value);
    bool ticked() const { return value_ == Checked; }
    void setTicked(bool ticked) { setValue(ticked ? Checked : Unchecked); }

    const Font& font() const { return font_; }
    void setFont(const Font& font);

    // Scroll bar range and steps.
    int min() const { return min_; }
    int max() const { return max_; }
    int smallChange() const { return smallChange_; }
    int largeChange() const { return largeChange_; }
    void setRange(int min, int max);
    void setSteps(int smallChange, int largeChange);

    // List entries (list and combo boxes, tab captions), shared with whoever gave them.
    const SharedTexts& items() const { return items_; }
    int listCount() const { return static_cast<int>(items_.size()); }
    void setItems(SharedTexts items);  // clears the selection
    void addItem(const std::string& item);
    void removeItem(int index);  // a removed selected entry leaves nothing selected
    // The same entries from another holder, so that both keep one copy; the selection
    // stays. Different entries are left as they are.
    void shareItems(const SharedTexts& same);
    void clear() { setItems({}); }

    // Single selection: the selected position, -1 for none. Setting it runs Click.
    int listIndex() const { return listIndex_; }
    void setListIndex(int index);
    // The entry with the keyboard caret; it survives a removal, so that arrow keys
    // move from where the removed entry stood.
    int caretIndex() const { return caretIndex_; }

    // Extended selection.
    bool isSelected(int index) const;
    int selectedCount() const;
    void setSelectedItems(const std::vector<int>& indexes);  // runs Click when it changes

    // Caret and selected range of a text box, in characters.
    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setTextSelection(int start, int length);

    // Asks the front end to repaint the control at once.
    void refresh();

    // The control a label names: the access key of the label's caption gives it the
    // focus, and assistive tools call it by that caption. Null for none.
    Control* labelFor() const { return labelFor_; }
    void setLabelFor(Control& control) { labelFor_ = &control; }

    // The window has the focus on this control.
    bool hasFocus() const;
    // Visible along its containers and on the tab in front.
    bool isShown() const;
    // Shown, enabled along its containers, in an enabled window: a user can act on it.
    bool isReachable() const;
    // Can hold the keyboard focus at all.
    bool isFocusable() const;

    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onChange;
    std::function<void()> onScroll;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void()> onMouseMove;
    std::function<void(int keyAscii)> onKeyPress;

private:
    friend class Window;
    void notify(Property property);
    void run(const std::function<void()>& handler);
    void selectOption();

    ControlHost* window_ = nullptr;
    std::string name_;
    ControlKind kind_ = ControlKind::Label;
    Control* parent_ = nullptr;
    int page_ = -1;
    Rect place_;
    std::string text_;
    std::string toolTip_;
    bool enabled_ = true;
    bool visible_ = true;
    int value_ = 0;
    Font font_ = defaultFont();
    int min_ = 0;
    int max_ = 32767;
    int smallChange_ = 1;
    int largeChange_ = 1;
    SharedTexts items_;
    std::vector<bool> selected_;
    int listIndex_ = -1;
    int caretIndex_ = 0;
    int selStart_ = 0;
    int selLength_ = 0;
    bool dragged_ = false;  // a scroll bar's thumb moved since the last Change
    Control* labelFor_ = nullptr;
};

// A timer: the front end (or a test) calls tick() every interval while it is enabled.
class Timer {
public:
    void build(ControlHost& window, std::string name, int interval);
    const std::string& name() const { return name_; }
    int interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // One expiry; does nothing while disabled.
    void tick();

    std::function<void()> onTick;

private:
    ControlHost* window_ = nullptr;
    std::string name_;
    int interval_ = 0;
    bool enabled_ = false;
};

// A menu title (with entries) or one entry of a menu.
class MenuItem {
public:
    void build(ControlHost& window, std::string name, std::string caption,
               std::string shortcut = {});
    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    // Portable key sequence text, such as "Ctrl+F4"; empty for none.
    const std::string& shortcut() const { return shortcut_; }
    const std::vector<MenuItem*>& entries() const { return entries_; }
    void addEntry(MenuItem& entry) { entries_.push_back(&entry); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    bool checked() const { return checked_; }
    void setChecked(bool checked);

    std::function<void()> onClick;

private:
    friend class Window;
    void notify();
    ControlHost* window_ = nullptr;
    std::string name_;
    std::string caption_;
    std::string shortcut_;
    std::vector<MenuItem*> entries_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
};

}  // namespace qbx::ui
