// The toolkit's rules as the window model keeps them.

#include "ui/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qbx::ui {
namespace {

// A small window: a tab strip with two pages, a frame on page 0 with a button, two
// option buttons, a check box, a text box, a list and a scroll bar.
class TestWindow : public Window {
public:
    // The strip starts on page 0, so tests that give the list or the text box the focus first call
    // tabs.setValue(1). Controls inside the frame take page -1 and depend on the frame, and
    // through it on page 0.
    TestWindow() : Window("TestWindow") {
        add(tabs, "tabs", ControlKind::TabStrip, nullptr, -1, {0, 0, 5000, 3000});
        tabs.setItems({"&One", "&Two"});
        add(frame, "frame", ControlKind::Frame, &tabs, 0, {0, 360, 4000, 2000});
        add(button, "button", ControlKind::Button, &frame, -1, {120, 240, 1000, 375});
        add(optionA, "optionA", ControlKind::OptionButton, &frame, -1, {120, 720, 1000, 255});
        add(optionB, "optionB", ControlKind::OptionButton, &frame, -1, {120, 960, 1000, 255});
        add(check, "check", ControlKind::CheckBox, &tabs, 0, {120, 2400, 1000, 255});
        add(list, "list", ControlKind::ListBox, &tabs, 1, {120, 360, 2000, 1000});
        add(text, "text", ControlKind::TextBox, &tabs, 1, {120, 1440, 2000, 1000});
        add(scroll, "scroll", ControlKind::ScrollBar, &tabs, 1, {120, 2520, 2000, 255});
        scroll.setRange(1, 300);
        show();
    }
    Control tabs, frame, button, optionA, optionB, check, list, text, scroll;
};

// Counts each handler's runs.
struct Runs {
    // The handlers capture this object's address, so it must stay in place for as long as the
    // window can run them. They also replace handlers set earlier, so attach it once the setup
    // that should go unlogged is done.
    explicit Runs(TestWindow& w) {
        for (Control* c : w.controls()) {
            c->onClick = [this, c] { log.push_back("Click " + c->name()); };
            c->onChange = [this, c] { log.push_back("Change " + c->name()); };
            c->onLostFocus = [this, c] { log.push_back("LostFocus " + c->name()); };
        }
    }
    // One entry per run in the order they happened, so comparing the whole vector checks order and
    // absence as well as number.
    std::vector<std::string> log;
};

TEST(WindowModel, ValuesSetFromCodeRunTheHandlerOnlyWhenTheyChange) {
    TestWindow w;
    Runs runs(w);
    w.check.setTicked(true);
    w.check.setTicked(true);
    w.text.setText("hello");
    w.text.setText("hello");
    w.scroll.setValue(30);
    w.scroll.setValue(30);
    // Moving the tab strip is reported as Click, not Change, although it goes through the same
    // setValue as the scroll bar.
    w.tabs.setValue(1);
    w.tabs.setValue(1);
    // Filling the list logs nothing. Only the move to index 1 counts as a Click, and selecting
    // index 1 again is silent.
    w.list.setItems({"a", "b"});
    w.list.setListIndex(1);
    w.list.setListIndex(1);
    w.button.setText("Caption");  // a button's caption has no Change
    EXPECT_EQ(runs.log, (std::vector<std::string>{"Click check", "Change text", "Change scroll",
                                                  "Click tabs", "Click list"}));
}

TEST(WindowModel, SelectingAnOptionClearsItsSiblingsAndClicksOnlyTheSelectedOne) {
    TestWindow w;
    Runs runs(w);
    w.optionA.setValue(1);
    // Selecting B sets A back to 0 without a Click for A. The next call clears B just as silently,
    // which leaves the group with nothing selected.
    w.optionB.setValue(1);
    w.optionB.setValue(0);
    EXPECT_EQ(w.optionA.value(), 0);
    EXPECT_EQ(w.optionB.value(), 0);
    EXPECT_EQ(runs.log, (std::vector<std::string>{"Click optionA", "Click optionB"}));
}

TEST(WindowModel, AScrollBarKeepsItsValueWithinItsRange) {
    TestWindow w;
    // Values outside the range are clamped, not refused: with the range 1 to 300, 500 becomes 300
    // and -4 becomes 1.
    w.scroll.setValue(500);
    EXPECT_EQ(w.scroll.value(), 300);
    w.scroll.setValue(-4);
    EXPECT_EQ(w.scroll.value(), 1);
}

TEST(WindowModel, TheUsersActionsOnAControlTheUserCannotReachDoNothing) {
    // Each step blocks the button in another way: by its own state, by the state of the frame
    // around it, by turning to the other page, or by disabling the whole window.
    const std::vector<std::function<void(TestWindow&)>> prepare = {
        [](TestWindow& t) { t.button.setEnabled(false); },
        [](TestWindow& t) { t.button.setVisible(false); },
        [](TestWindow& t) { t.frame.setEnabled(false); },
        [](TestWindow& t) { t.frame.setVisible(false); },
        [](TestWindow& t) { t.tabs.setValue(1); },
        [](TestWindow& t) { t.setEnabled(false); },
    };
    for (size_t i = 0; i < prepare.size(); ++i) {
        // A new window for each case keeps one obstacle from hiding the effect of the next.
        TestWindow t;
        prepare[i](t);
        int clicks = 0;
        t.button.onClick = [&] { ++clicks; };
        t.userClick(t.button);
        t.userFocus(t.button);
        EXPECT_EQ(clicks, 0) << "case " << i;
        // Nothing has the focus in a new window, so a null pointer here means the refused
        // userFocus left that unchanged.
        EXPECT_EQ(t.focused(), nullptr) << "case " << i;
    }
    // Code is not bound by the rule.
    TestWindow t;
    t.button.setEnabled(false);
    t.check.setEnabled(false);
    int clicks = 0;
    t.check.onClick = [&] { ++clicks; };
    t.check.setTicked(true);
    EXPECT_EQ(clicks, 1);
}

TEST(WindowModel, LosingTheFocusRunsTheLostFocusHandlerOfTheControlThatHadIt) {
    TestWindow w;
    Runs runs(w);
    w.tabs.setValue(1);
    // Turning the page has already logged a Click for the tab strip, which would spoil the
    // comparison at the end.
    runs.log.clear();
    ASSERT_TRUE(w.setFocus(w.list));
    ASSERT_TRUE(w.setFocus(w.text));
    EXPECT_TRUE(w.text.hasFocus());
    // A refused setFocus returns false before anything is lost: the text box keeps the focus and
    // its LostFocus does not run, so the log holds only the list's entry.
    EXPECT_FALSE(w.setFocus(w.button));  // on the tab behind: cannot take the focus
    EXPECT_TRUE(w.text.hasFocus());
    EXPECT_EQ(runs.log, (std::vector<std::string>{"LostFocus list"}));
}

TEST(WindowModel, PostedKeysRunAfterTheHandlerThatPostedThemThroughTheKeysOwnHandling) {
    TestWindow w;
    w.tabs.setValue(1);
    w.list.setItems({"a", "b", "c"});
    std::vector<std::string> log;
    w.list.onClick = [&] { log.push_back("pick " + std::to_string(w.list.listIndex())); };
    w.text.onKeyPress = [&](int code) { log.push_back("key " + std::to_string(code)); };
    w.list.onKeyPress = [&](int code) { log.push_back("list key " + std::to_string(code)); };
    const auto handler = [&] {
        w.setFocus(w.list);
        // postKeys only queues the keystrokes. They are handled in runPostedEvents, which is why
        // the log holds just the handler's own line until then.
        w.postKeys({{Key::End, true}, {Key::Enter}, {Key::Tab}});
        log.push_back("handler done");
    };
    handler();
    EXPECT_EQ(log, (std::vector<std::string>{"handler done"}));
    w.runPostedEvents();
    // End moves the selection to index 2, the last of three entries, and so runs Click. Enter
    // arrives as KeyPress 13, and Tab moves the focus without a KeyPress in either control.
    EXPECT_EQ(log, (std::vector<std::string>{"handler done", "pick 2", "list key 13"}));
    EXPECT_TRUE(w.text.hasFocus());  // Tab moved on to the next control that can take it
}

TEST(WindowModel, ArrowKeysMoveFromWhereARemovedEntryStood) {
    struct Case {
        int removed;
        std::vector<Keystroke> keys;
        // The list index expected after both keys, counted in the shortened list.
        int picked;
    };
    const Case cases[] = {
        {0, {{Key::Down}, {Key::Up}}, 0},
        {2, {{Key::Up}, {Key::Down}}, 2},
        {4, {{Key::Up}, {Key::Down}}, 3},
    };
    for (const Case& c : cases) {
        TestWindow w;
        w.tabs.setValue(1);
        w.list.setItems({"1", "2", "3", "4", "5"});
        w.list.setListIndex(c.removed);
        // Removing the selected entry leaves no selection, yet the list remembers the place. With
        // entry 2 gone, Up and Down cancel out and end on index 2, where "4" now stands. With
        // entry 4 gone the indices run from 0 to 3, so the pick ends at 3.
        w.list.removeItem(c.removed);
        EXPECT_EQ(w.list.listIndex(), -1);
        w.setFocus(w.list);
        w.postKeys(c.keys);
        w.runPostedEvents();
        EXPECT_EQ(w.list.listIndex(), c.picked) << "removed " << c.removed;
    }
}

TEST(WindowModel, AListTakesEqualEntriesFromAnotherHolderKeepingItsSelection) {
    struct Case {
        const char* what;
        SharedTexts other;
        // Whether the list is expected to end up on the same storage as the other holder.
        bool shared;
    };
    const Case cases[] = {
        {"the same texts", {"1", "2", "3"}, true},
        {"one text more", {"1", "2", "3", "4"}, false},
        {"another text", {"1", "x", "3"}, false},
    };
    for (const Case& c : cases) {
        TestWindow w;
        w.list.setItems({"1", "2", "3"});
        w.list.setListIndex(1);
        // Attached after the selection is made, so that the Click from setListIndex stays out of a
        // log that must be empty.
        Runs runs(w);
        // The list takes over the other storage only when every text matches. With a longer or
        // differing list it keeps its own, so its texts and selection are the same in all three
        // cases.
        w.list.shareItems(c.other);
        EXPECT_EQ(w.list.items().sharesStorageWith(c.other), c.shared) << c.what;
        EXPECT_EQ(w.list.items(), (SharedTexts{"1", "2", "3"})) << c.what;
        EXPECT_EQ(w.list.listIndex(), 1) << c.what;
        EXPECT_TRUE(runs.log.empty()) << c.what;
    }
}

TEST(WindowModel, CtrlShiftEndSelectsFromTheCaretToTheEndOfTheText) {
    TestWindow w;
    w.tabs.setValue(1);
    w.text.setText("line one\r\nline two\r\n");
    w.setFocus(w.text);
    w.postKeys({{Key::End, true, true}});
    w.runPostedEvents();
    EXPECT_EQ(w.text.selStart(), 0);
    // The caret stands at 0 after setText, so the selection covers all 20 characters, with each
    // line break counted as two.
    EXPECT_EQ(w.text.selLength(), static_cast<int>(w.text.text().size()));
}

TEST(WindowModel, GettingTheFocusRunsGotFocusAfterTheOtherControlsLostFocus) {
    TestWindow w;
    w.tabs.setValue(1);
    std::vector<std::string> log;
    for (Control* c : {&w.list, &w.text}) {
        c->onGotFocus = [&log, c] { log.push_back("GotFocus " + c->name()); };
        c->onLostFocus = [&log, c] { log.push_back("LostFocus " + c->name()); };
    }
    w.userFocus(w.list);
    // Focusing the control that already has the focus runs neither handler, so the log shows a
    // single GotFocus for the list.
    w.userFocus(w.list);
    w.setFocus(w.text);
    EXPECT_EQ(log, (std::vector<std::string>{"GotFocus list", "LostFocus list", "GotFocus text"}));

    // A LostFocus handler that takes the focus back: the control it was leaving for gets
    // no GotFocus.
    log.clear();
    // The focus has already passed to the list when this handler runs. Its setFocus therefore logs
    // LostFocus for the list and GotFocus for the text box, and the outer userFocus then leaves
    // out the list's GotFocus.
    w.text.onLostFocus = [&] { w.setFocus(w.text); };
    w.userFocus(w.list);
    EXPECT_EQ(log, (std::vector<std::string>{"LostFocus list", "GotFocus text"}));
    EXPECT_TRUE(w.text.hasFocus());
}

// A dialog: a line, a box of several lines that may be edited and one that may not, a
// check box, and OK, Cancel and one more button.
class TestDialog : public Window {
public:
    TestDialog() : Window("TestDialog") {
        add(line, "line", ControlKind::TextBox, nullptr, -1, {120, 120, 3000, 315});
        add(notes, "notes", ControlKind::TextBox, nullptr, -1, {120, 480, 3000, 900});
        notes.style.multiLine = true;
        add(shown, "shown", ControlKind::TextBox, nullptr, -1, {120, 1440, 3000, 900});
        shown.style.multiLine = true;
        shown.style.readOnly = true;
        add(check, "check", ControlKind::CheckBox, nullptr, -1, {120, 2400, 3000, 255});
        add(more, "more", ControlKind::Button, nullptr, -1, {120, 2760, 1000, 375});
        add(ok, "ok", ControlKind::Button, nullptr, -1, {1200, 2760, 1000, 375});
        add(cancel, "cancel", ControlKind::Button, nullptr, -1, {2280, 2760, 1000, 375});
        show();
    }
    Control line, notes, shown, check, more, ok, cancel;
};

TEST(WindowModel, ReturnAndEscapePressTheDialogsButtonsWhereverTheFocusIs) {
    struct Case {
        // A pointer to member lets the table name a control before any dialog exists; it is
        // applied to each case's own dialog below.
        Control TestDialog::*focus;
        Key key;
        const char* pressed;  // the button clicked, or the KeyPress the focused control got
    };
    // Return goes to the default button unless the focused control claims it: an editable box of
    // several lines takes it as a key, and a focused button presses itself. The read-only box
    // makes no such claim. Escape presses Cancel from each control tried here.
    const Case cases[] = {
        {&TestDialog::line, Key::Enter, "click ok"},
        {&TestDialog::line, Key::Escape, "click cancel"},
        {&TestDialog::check, Key::Enter, "click ok"},
        {&TestDialog::shown, Key::Enter, "click ok"},
        {&TestDialog::notes, Key::Enter, "key 13 notes"},
        {&TestDialog::notes, Key::Escape, "click cancel"},
        {&TestDialog::ok, Key::Enter, "click ok"},
        {&TestDialog::cancel, Key::Enter, "click cancel"},
        {&TestDialog::more, Key::Enter, "click more"},
        {&TestDialog::more, Key::Escape, "click cancel"},
    };
    for (const Case& c : cases) {
        TestDialog d;
        d.setDefaultButton(d.ok);
        d.setCancelButton(d.cancel);
        std::vector<std::string> log;
        // Both handlers go on every control, so a key that clicked a button and also reached the
        // focused control would leave two entries and fail the comparison.
        for (Control* control : d.controls()) {
            control->onClick = [&log, control] { log.push_back("click " + control->name()); };
            control->onKeyPress = [&log, control](int code) {
                log.push_back("key " + std::to_string(code) + " " + control->name());
            };
        }
        Control& focus = d.*(c.focus);
        ASSERT_TRUE(d.setFocus(focus));
        d.userKey({c.key});
        EXPECT_EQ(log, std::vector<std::string>{c.pressed})
            << focus.name() << (c.key == Key::Enter ? " Return" : " Escape");
    }
}

TEST(WindowModel, ReturnAndEscapeGoToTheFocusedControlOfAWindowWithoutDialogButtons) {
    TestDialog d;
    std::vector<std::string> log;
    d.more.onClick = [&] { log.push_back("click"); };
    d.more.onKeyPress = [&](int code) { log.push_back("key " + std::to_string(code)); };
    d.setFocus(d.more);
    // With no default button set, even a focused button gets Return as KeyPress 13 and is not
    // clicked.
    d.userKey({Key::Enter});
    d.userKey({Key::Escape});
    EXPECT_EQ(log, (std::vector<std::string>{"key 13", "key 27"}));

    // A greyed default button is not pressed.
    d.setDefaultButton(d.ok);
    // The same button serves both roles, so one disabled control covers Return and Escape alike.
    d.setCancelButton(d.ok);
    int clicks = 0;
    d.ok.onClick = [&] { ++clicks; };
    d.ok.setEnabled(false);
    d.setFocus(d.line);
    d.userKey({Key::Enter});
    d.userKey({Key::Escape});
    EXPECT_EQ(clicks, 0);
}

TEST(WindowModel, ADisabledTimerDoesNotTick) {
    Timer timer;
    int ticks = 0;
    timer.onTick = [&] { ++ticks; };
    timer.setInterval(1000);
    // A timer starts disabled and setting an interval does not enable it, so this tick runs
    // nothing and only the one after setEnabled counts.
    timer.tick();
    timer.setEnabled(true);
    timer.tick();
    EXPECT_EQ(ticks, 1);
}

TEST(WindowModel, ChangingTheWindowStateFromCodeRunsResizeOnce) {
    TestWindow w;
    int resizes = 0;
    w.onResize = [&] { ++resizes; };
    w.setState(WindowState::Minimized);
    // The state is already Minimized, so this report adds no resize. The return to Normal is a
    // real change and makes the second.
    w.userSetState(WindowState::Minimized);  // the front end reporting what the model did
    w.userSetState(WindowState::Normal);
    EXPECT_EQ(resizes, 2);
}

}  // namespace
}  // namespace qbx::ui
