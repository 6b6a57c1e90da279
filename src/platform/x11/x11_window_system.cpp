#include "platform/x11/x11_window_system.h"

#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace qbx::platform {

namespace {

template <class Reply>
struct FreeReply {
    void operator()(Reply* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply<Reply>>;

// The window manager's atoms (EWMH and ICCCM) this window system uses, asked for by name
// once, all in one round trip. Plain requests rather than the xcb-ewmh library: that
// library asks for some eighty atoms and is one more library to load before the window is
// shown.
enum Atom {
    ClientList,
    WmPid,
    WmName,
    Utf8String,
    ActiveWindow,
    WmChangeState,
    WmState,
    AtomCount
};
// In the order of Atom.
constexpr std::array<const char*, AtomCount> kAtomNames = {
    "_NET_CLIENT_LIST",   "_NET_WM_PID",     "_NET_WM_NAME", "UTF8_STRING",
    "_NET_ACTIVE_WINDOW", "WM_CHANGE_STATE", "WM_STATE"};
static_assert(kAtomNames.back() != nullptr, "every atom has its name");

// The source of an activation request: neither an application nor a pager.
constexpr uint32_t kSourceOther = 2;

}  // namespace

struct X11WindowSystem::Connection {
    xcb_connection_t* xcb = nullptr;
    std::array<xcb_atom_t, AtomCount> atoms{};
    bool ewmhReady = false;  // every atom is known
    int screen = 0;
    xcb_window_t root = XCB_NONE;

    ~Connection() {
        if (xcb) {
            xcb_disconnect(xcb);
        }
    }

    void internAtoms() {
        std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
        for (size_t i = 0; i < AtomCount; ++i) {
            cookies[i] = xcb_intern_atom(xcb, 0, static_cast<uint16_t>(std::strlen(kAtomNames[i])),
                                         kAtomNames[i]);
        }
        ewmhReady = true;
        for (size_t i = 0; i < AtomCount; ++i) {
            ReplyPtr<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(xcb, cookies[i], nullptr));
            atoms[i] = reply ? reply->atom : XCB_NONE;
            ewmhReady = ewmhReady && atoms[i] != XCB_NONE;
        }
    }

    xcb_get_property_cookie_t askProperty(xcb_window_t window, Atom property, xcb_atom_t type,
                                          uint32_t length) const {
        return xcb_get_property(xcb, 0, window, atoms[property], type, 0, length);
    }

    // The property's value when it has the type and format asked for.
    ReplyPtr<xcb_get_property_reply_t> property(xcb_get_property_cookie_t cookie, xcb_atom_t type,
                                                uint8_t format) const {
        ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(xcb, cookie, nullptr));
        if (reply && (reply->type != type || reply->format != format)) {
            reply.reset();
        }
        return reply;
    }

    // Without a window manager's list: the windows under the root that are shown and
    // may take input, a window's children before the window itself. Which of them are a
    // program's own windows only their titles tell; the caller keeps those that have one.
    void walk(xcb_window_t window, int depth, std::vector<WindowHandle>& found) const {
        constexpr int kDeepest = 3;
        const auto cookie = xcb_query_tree(xcb, window);
        ReplyPtr<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(xcb, cookie, nullptr));
        if (!reply) {
            return;
        }
        const xcb_window_t* children = xcb_query_tree_children(reply.get());
        const int count = xcb_query_tree_children_length(reply.get());
        std::vector<xcb_get_window_attributes_cookie_t> asked;
        asked.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            asked.push_back(xcb_get_window_attributes(xcb, children[i]));
        }
        for (int i = 0; i < count; ++i) {
            ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(xcb, asked[static_cast<size_t>(i)], nullptr));
            // A window that is not shown hides its children too; menus and tooltips set
            // override-redirect.
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
                attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT ||
                attributes->override_redirect) {
                continue;
            }
            if (depth < kDeepest) {
                walk(children[i], depth + 1, found);
            }
            found.push_back(children[i]);
        }
    }

    // The windows less those of this process, which a pattern must never find.
    std::vector<WindowHandle> othersOnly(const std::vector<WindowHandle>& windows) {
        if (!ewmhReady) {
            return windows;
        }
        std::vector<xcb_get_property_cookie_t> cookies;
        cookies.reserve(windows.size());
        for (const WindowHandle window : windows) {
            cookies.push_back(askProperty(window, WmPid, XCB_ATOM_CARDINAL, 1));
        }
        const auto self = static_cast<uint32_t>(::getpid());
        std::vector<WindowHandle> others;
        for (size_t i = 0; i < windows.size(); ++i) {
            const auto pid = property(cookies[i], XCB_ATOM_CARDINAL, 32);
            if (!pid || xcb_get_property_value_length(pid.get()) < 4 ||
                *static_cast<const uint32_t*>(xcb_get_property_value(pid.get())) != self) {
                others.push_back(windows[i]);
            }
        }
        return others;
    }

    // A request to the window manager, which watches the root window.
    // A request about a window to the window manager: a client message of 32-bit data,
    // sent to the root.
    void sendToRoot(xcb_window_t window, xcb_atom_t type,
                    std::initializer_list<uint32_t> data) const {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = type;
        std::copy(data.begin(), data.end(), message.data.data32);
        xcb_send_event(xcb, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    }

    bool hasWmState(xcb_window_t window) const {
        const auto cookie = xcb_get_property(xcb, 0, window, atoms[WmState], XCB_ATOM_ANY, 0, 0);
        ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(xcb, cookie, nullptr));
        return reply && reply->type != XCB_NONE;
    }

    // The program's own window inside a window manager's frame: the first window, breadth
    // first, that carries WM_STATE, as ICCCM marks a client's top-level window.
    xcb_window_t clientWindow(xcb_window_t frame) const {
        std::vector<xcb_window_t> level{frame};
        for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
            std::vector<xcb_window_t> next;
            for (const xcb_window_t window : level) {
                if (hasWmState(window)) {
                    return window;
                }
                ReplyPtr<xcb_query_tree_reply_t> tree(
                    xcb_query_tree_reply(xcb, xcb_query_tree(xcb, window), nullptr));
                if (tree) {
                    const xcb_window_t* children = xcb_query_tree_children(tree.get());
                    next.insert(next.end(), children,
                                children + xcb_query_tree_children_length(tree.get()));
                }
            }
            level = std::move(next);
        }
        return frame;
    }

    // Waits for a press of a pointer button while the pointer is grabbed, and the release
    // that follows, so that neither reaches the window clicked. The window under the
    // pointer, or none when it was not the first button.
    xcb_window_t awaitClick() const {
        xcb_window_t clicked = XCB_NONE;
        bool pressed = false;
        while (xcb_generic_event_t* event = xcb_wait_for_event(xcb)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_BUTTON_PRESS) {
                const auto* press = reinterpret_cast<xcb_button_press_event_t*>(event);
                clicked = press->detail == 1 ? press->child : XCB_NONE;
                pressed = true;
            }
            std::free(event);
            if (pressed && type == XCB_BUTTON_RELEASE) {
                break;
            }
        }
        return clicked;
    }

    // A round trip, so that requests just sent are not lost when the connection ends.
    void sync() const {
        ReplyPtr<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(xcb, xcb_get_input_focus(xcb), nullptr));
    }
};

X11WindowSystem::X11WindowSystem() {
    if (!std::getenv("DISPLAY")) {
        return;
    }
    auto connection = std::make_unique<Connection>();
    connection->xcb = xcb_connect(nullptr, &connection->screen);
    if (xcb_connection_has_error(connection->xcb)) {
        return;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection->xcb);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < connection->screen && screens.rem; ++i) {
        xcb_screen_next(&screens);
    }
    if (!screens.rem) {
        return;
    }
    connection->root = screens.data->root;
    connection->internAtoms();
    connection_ = std::move(connection);
}

X11WindowSystem::~X11WindowSystem() = default;

bool X11WindowSystem::connected() const {
    return connection_ != nullptr;
}

std::vector<WindowHandle> X11WindowSystem::topLevelWindows() {
    std::vector<WindowHandle> windows;
    if (!connection_) {
        return windows;
    }
    Connection& c = *connection_;
    if (const auto list =
            c.ewmhReady ? c.property(c.askProperty(c.root, ClientList, XCB_ATOM_WINDOW, UINT32_MAX),
                                     XCB_ATOM_WINDOW, 32)
                        : nullptr) {
        const auto* listed = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
        windows.assign(listed, listed + xcb_get_property_value_length(list.get()) / 4);
        return c.othersOnly(windows);
    }
    std::vector<WindowHandle> shown;
    c.walk(c.root, 0, shown);
    const std::vector<std::string> titles = windowTitles(shown);
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!titles[i].empty()) {
            windows.push_back(shown[i]);
        }
    }
    return c.othersOnly(windows);
}

std::string X11WindowSystem::windowTitle(WindowHandle window) {
    return windowTitles({window}).front();
}

std::vector<std::string> X11WindowSystem::windowTitles(const std::vector<WindowHandle>& windows) {
    std::vector<std::string> titles(windows.size());
    if (!connection_) {
        return titles;
    }
    Connection& c = *connection_;
    // EWMH has clients read _NET_WM_NAME first and fall back to WM_NAME. Every request of
    // a round goes out before the first answer is awaited: one round trip for all.
    std::vector<bool> named(windows.size(), false);
    if (c.ewmhReady) {
        std::vector<xcb_get_property_cookie_t> cookies;
        cookies.reserve(windows.size());
        for (const WindowHandle window : windows) {
            cookies.push_back(c.askProperty(window, WmName, c.atoms[Utf8String], UINT32_MAX));
        }
        for (size_t i = 0; i < windows.size(); ++i) {
            if (const auto name = c.property(cookies[i], c.atoms[Utf8String], 8)) {
                titles[i].assign(static_cast<const char*>(xcb_get_property_value(name.get())),
                                 static_cast<size_t>(xcb_get_property_value_length(name.get())));
                named[i] = true;
            }
        }
    }
    std::vector<xcb_get_property_cookie_t> cookies(windows.size());
    for (size_t i = 0; i < windows.size(); ++i) {
        if (!named[i]) {
            cookies[i] = xcb_icccm_get_wm_name(c.xcb, windows[i]);
        }
    }
    for (size_t i = 0; i < windows.size(); ++i) {
        xcb_icccm_get_text_property_reply_t text;
        if (!named[i] && xcb_icccm_get_wm_name_reply(c.xcb, cookies[i], &text, nullptr)) {
            titles[i].assign(text.name, text.name_len);
            xcb_icccm_get_text_property_reply_wipe(&text);
        }
    }
    return titles;
}

void X11WindowSystem::showDefault(WindowHandle window) {
    if (!connection_) {
        return;
    }
    xcb_map_window(connection_->xcb, window);
    bringToTop(window);
}

void X11WindowSystem::minimize(WindowHandle window) {
    if (!connection_) {
        return;
    }
    Connection& c = *connection_;
    c.sendToRoot(window, c.atoms[WmChangeState], {XCB_ICCCM_WM_STATE_ICONIC});
    c.sync();
}

void X11WindowSystem::bringToTop(WindowHandle window) {
    if (!connection_) {
        return;
    }
    Connection& c = *connection_;
    if (c.ewmhReady) {
        c.sendToRoot(window, c.atoms[ActiveWindow], {kSourceOther, XCB_CURRENT_TIME, XCB_NONE});
    }
    xcb_map_window(c.xcb, window);
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c.xcb, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    c.sync();
}

PickedWindow X11WindowSystem::pickWindow() {
    PickedWindow picked;
    if (!connection_) {
        return picked;
    }
    Connection& c = *connection_;
    // The cross hair of the standard cursor font, as xprop and xwininfo show it.
    constexpr uint16_t kCrossHair = 34;
    const xcb_font_t font = xcb_generate_id(c.xcb);
    xcb_open_font(c.xcb, font, 6, "cursor");
    const xcb_cursor_t cursor = xcb_generate_id(c.xcb);
    xcb_create_glyph_cursor(c.xcb, cursor, font, font, kCrossHair, kCrossHair + 1, 0, 0, 0, 0xffff,
                            0xffff, 0xffff);
    const auto cookie = xcb_grab_pointer(
        c.xcb, 0, c.root, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
        XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, c.root, cursor, XCB_CURRENT_TIME);
    ReplyPtr<xcb_grab_pointer_reply_t> grab(xcb_grab_pointer_reply(c.xcb, cookie, nullptr));
    if (!grab || grab->status != XCB_GRAB_STATUS_SUCCESS) {
        picked.outcome = PickedWindow::Outcome::Busy;
    } else {
        const xcb_window_t clicked = c.awaitClick();
        xcb_ungrab_pointer(c.xcb, XCB_CURRENT_TIME);
        if (clicked == XCB_NONE) {
            picked.outcome = PickedWindow::Outcome::Cancelled;
        } else {
            picked.outcome = PickedWindow::Outcome::Picked;
            picked.title = windowTitle(c.clientWindow(clicked));
        }
    }
    xcb_free_cursor(c.xcb, cursor);
    xcb_close_font(c.xcb, font);
    c.sync();
    return picked;
}

}  // namespace qbx::platform
