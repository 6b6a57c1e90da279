#include "platform/x11/x11_window_system.h"

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace qbx::platform {

namespace {

template <class Reply>
struct FreeReply {
    void operator()(Reply* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply<Reply>>;

}  // namespace

struct X11WindowSystem::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_ewmh_connection_t ewmh{};
    bool ewmhReady = false;
    int screen = 0;
    xcb_window_t root = XCB_NONE;
    xcb_atom_t wmChangeState = XCB_NONE;
    xcb_atom_t wmState = XCB_NONE;

    ~Connection() {
        if (ewmhReady) {
            xcb_ewmh_connection_wipe(&ewmh);
        }
        if (xcb) {
            xcb_disconnect(xcb);
        }
    }

    xcb_atom_t atom(const char* name) const {
        const auto cookie = xcb_intern_atom(xcb, 0, static_cast<uint16_t>(std::strlen(name)), name);
        ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(xcb, cookie, nullptr));
        return reply ? reply->atom : XCB_NONE;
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
            cookies.push_back(xcb_ewmh_get_wm_pid(&ewmh, window));
        }
        const auto self = static_cast<uint32_t>(::getpid());
        std::vector<WindowHandle> others;
        for (size_t i = 0; i < windows.size(); ++i) {
            uint32_t pid = 0;
            if (!xcb_ewmh_get_wm_pid_reply(&ewmh, cookies[i], &pid, nullptr) || pid != self) {
                others.push_back(windows[i]);
            }
        }
        return others;
    }

    bool hasWmState(xcb_window_t window) const {
        const auto cookie = xcb_get_property(xcb, 0, window, wmState, XCB_ATOM_ANY, 0, 0);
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
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(connection->xcb, &connection->ewmh);
    connection->ewmhReady = xcb_ewmh_init_atoms_replies(&connection->ewmh, cookies, nullptr) != 0;
    connection->wmChangeState = connection->atom("WM_CHANGE_STATE");
    connection->wmState = connection->atom("WM_STATE");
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
    xcb_ewmh_get_windows_reply_t list;
    if (c.ewmhReady && xcb_ewmh_get_client_list_reply(
                           &c.ewmh, xcb_ewmh_get_client_list(&c.ewmh, c.screen), &list, nullptr)) {
        windows.assign(list.windows, list.windows + list.windows_len);
        xcb_ewmh_get_windows_reply_wipe(&list);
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
            cookies.push_back(xcb_ewmh_get_wm_name(&c.ewmh, window));
        }
        for (size_t i = 0; i < windows.size(); ++i) {
            xcb_ewmh_get_utf8_strings_reply_t utf8;
            if (xcb_ewmh_get_wm_name_reply(&c.ewmh, cookies[i], &utf8, nullptr)) {
                titles[i].assign(utf8.strings, utf8.strings_len);
                xcb_ewmh_get_utf8_strings_reply_wipe(&utf8);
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
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = c.wmChangeState;
    message.data.data32[0] = XCB_ICCCM_WM_STATE_ICONIC;
    xcb_send_event(c.xcb, 0, c.root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    c.sync();
}

void X11WindowSystem::bringToTop(WindowHandle window) {
    if (!connection_) {
        return;
    }
    Connection& c = *connection_;
    if (c.ewmhReady) {
        xcb_ewmh_request_change_active_window(&c.ewmh, c.screen, window,
                                              XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME,
                                              XCB_NONE);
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
