#include "platform/x11/x11_window_system.h"

#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <unistd.h>

#include <array>
#include <cstdint>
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

// The window manager's (EWMH) atoms this window system uses, asked for by name once, all
// in one round trip. Plain requests rather than the xcb-ewmh library: that library asks
// for some eighty atoms and is one more library to load before the window is shown.
enum Atom { ClientList, WmPid, WmName, Utf8String, ActiveWindow, WmChangeState, AtomCount };
constexpr std::array<const char*, AtomCount> kAtomNames = {"_NET_CLIENT_LIST",   "_NET_WM_PID",
                                                           "_NET_WM_NAME",       "UTF8_STRING",
                                                           "_NET_ACTIVE_WINDOW", "WM_CHANGE_STATE"};

// The source of an activation request: neither an application nor a pager.
constexpr uint32_t kSourceOther = 2;

}  // namespace

struct X11WindowSystem::Connection {
    xcb_connection_t* xcb = nullptr;
    std::array<xcb_atom_t, AtomCount> atoms{};
    bool ewmhReady = false;  // every EWMH atom is known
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
    void sendToRoot(const xcb_client_message_event_t& message) const {
        xcb_send_event(xcb, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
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
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = c.atoms[WmChangeState];
    message.data.data32[0] = XCB_ICCCM_WM_STATE_ICONIC;
    c.sendToRoot(message);
    c.sync();
}

void X11WindowSystem::bringToTop(WindowHandle window) {
    if (!connection_) {
        return;
    }
    Connection& c = *connection_;
    if (c.ewmhReady) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = c.atoms[ActiveWindow];
        message.data.data32[0] = kSourceOther;
        message.data.data32[1] = XCB_CURRENT_TIME;
        message.data.data32[2] = XCB_NONE;
        c.sendToRoot(message);
    }
    xcb_map_window(c.xcb, window);
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c.xcb, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    c.sync();
}

}  // namespace qbx::platform
