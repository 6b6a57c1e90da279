/*
 * Lets a test act on an X display from outside the program under test: it opens plain windows,
 * sends the window manager the requests a pager or a title bar button would, and reads back the
 * properties that result. The constructor sets up the connection, the screen and the EWMH atom
 * table that the later calls share. Since xcb merely queues requests, the methods that change
 * something end with roundTrip(), which waits until the server has processed them. The window
 * manager reacts on its own connection some time after that, so a caller has to poll for the
 * effect.
 */
#include "x11/test_display.h"

#include <cstdlib>
#include <cstring>

namespace qbx::testing {

xcb_atom_t InternAtom(xcb_connection_t* xcb, const char* name) {
    // The 0 is only_if_exists: an atom nobody has used yet is created rather than reported as
    // missing. XCB_NONE therefore means that the request itself failed.
    const auto cookie = xcb_intern_atom(xcb, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(xcb, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

uint32_t WmState(xcb_connection_t* xcb, xcb_window_t window) {
    const xcb_atom_t atom = InternAtom(xcb, "WM_STATE");
    // WM_STATE is both the property's name and its type. The length counts 32-bit units: the state
    // and the icon window, of which the first is used. A missing property gives an empty value, so
    // the result stays 0.
    const auto cookie = xcb_get_property(xcb, 0, window, atom, atom, 0, 2);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(xcb, cookie, nullptr);
    uint32_t state = 0;
    if (reply && xcb_get_property_value_length(reply) >= 4) {
        std::memcpy(&state, xcb_get_property_value(reply), 4);
    }
    std::free(reply);
    return state;
}

xcb_window_t ActiveWindow(xcb_ewmh_connection_t& ewmh) {
    xcb_window_t active = XCB_NONE;
    // On a failed reply or an absent property the variable keeps its XCB_NONE.
    xcb_ewmh_get_active_window_reply(&ewmh, xcb_ewmh_get_active_window(&ewmh, 0), &active, nullptr);
    return active;
}

TestDisplay::TestDisplay() {
    xcb_ = xcb_connect(nullptr, nullptr);
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(xcb_)).data;
    xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(xcb_, &ewmh_), nullptr);
}

TestDisplay::~TestDisplay() {
    for (const xcb_window_t window : own_) {
        xcb_destroy_window(xcb_, window);
    }
    // Waits until the server has handled the destroy requests, so these windows are gone before
    // the connection closes.
    roundTrip();
    xcb_ewmh_connection_wipe(&ewmh_);
    xcb_disconnect(xcb_);
}

xcb_window_t TestDisplay::openWindow(const std::string& title) {
    const xcb_window_t window = xcb_generate_id(xcb_);
    // Staggers the windows by 10 pixels and starts over after 50: the first is at 0, the second at
    // 10, the fiftieth at 490, the fifty-first at 0 again.
    const auto place = static_cast<int16_t>(10 * (own_.size() % 50));
    xcb_create_window(xcb_, XCB_COPY_FROM_PARENT, window, screen_->root, place, place, 300, 200, 1,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, 0, nullptr);
    // Set before mapping, so the title is already there when the window manager first handles the
    // window.
    xcb_ewmh_set_wm_name(&ewmh_, window, static_cast<uint32_t>(title.size()), title.data());
    xcb_map_window(xcb_, window);
    roundTrip();
    own_.push_back(window);
    return window;
}

void TestDisplay::activate(xcb_window_t window) {
    // The source type says the request comes from a pager, that is from the user, not from an
    // application asking for focus itself.
    xcb_ewmh_request_change_active_window(&ewmh_, 0, window, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                          XCB_CURRENT_TIME, XCB_NONE);
    roundTrip();
}

void TestDisplay::minimize(xcb_window_t window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = InternAtom(xcb_, "WM_CHANGE_STATE");
    event.data.data32[0] = kIconicState;
    // Goes to the root window with these masks because the window manager is the client that
    // selects them there; event.window tells it which window is meant.
    xcb_send_event(xcb_, 0, screen_->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    roundTrip();
}

std::vector<std::string> TestDisplay::atomNames(xcb_window_t window, const char* property) {
    const auto cookie =
        xcb_get_property(xcb_, 0, window, InternAtom(xcb_, property), XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(xcb_, cookie, nullptr);
    std::vector<std::string> names;
    // A missing property has format 0, which leaves the list empty.
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The length is in bytes and an atom takes four: 12 bytes are 3 atoms.
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count; ++i) {
            xcb_get_atom_name_reply_t* name =
                xcb_get_atom_name_reply(xcb_, xcb_get_atom_name(xcb_, atoms[i]), nullptr);
            // An atom whose name can't be fetched is skipped, so the result may be shorter than
            // the property. The name is not null-terminated, hence the explicit length.
            if (name) {
                names.emplace_back(xcb_get_atom_name_name(name),
                                   static_cast<size_t>(xcb_get_atom_name_name_length(name)));
            }
            std::free(name);
        }
    }
    std::free(reply);
    return names;
}

xcb_window_t TestDisplay::transientFor(xcb_window_t window) {
    const auto cookie =
        xcb_get_property(xcb_, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(xcb_, cookie, nullptr);
    xcb_window_t owner = XCB_NONE;
    if (reply && xcb_get_property_value_length(reply) >= 4) {
        std::memcpy(&owner, xcb_get_property_value(reply), 4);
    }
    std::free(reply);
    return owner;
}

void TestDisplay::close(xcb_window_t window) {
    // This asks the window manager, which decides how to close the window; on return the window
    // may still exist.
    xcb_ewmh_request_close_window(&ewmh_, 0, window, XCB_CURRENT_TIME,
                                  XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    roundTrip();
}

void TestDisplay::kill(xcb_window_t window) {
    // Cuts off the whole client that created the window, with its other windows too. Given a
    // window from openWindow() it would end this object's own connection.
    xcb_kill_client(xcb_, window);
    roundTrip();
}

void TestDisplay::roundTrip() {
    // The server handles one client's requests in order, so the answer to this small query proves
    // that the earlier ones are done. The focus itself is of no interest.
    std::free(xcb_get_input_focus_reply(xcb_, xcb_get_input_focus(xcb_), nullptr));
}

}  // namespace qbx::testing
