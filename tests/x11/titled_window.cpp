// Stands in for a newsreader: opens one window with the title given as its argument
// ("Agent - News" without one) and ends when the window manager closes it or the
// connection to the display goes.

#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

xcb_atom_t intern(xcb_connection_t* xcb, const char* name) {
    const auto cookie = xcb_intern_atom(xcb, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(xcb, cookie, nullptr), &std::free);
    return reply ? reply->atom : XCB_NONE;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string title = argc > 1 ? argv[1] : "Agent - News";
    xcb_connection_t* xcb = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(xcb)) {
        return EXIT_FAILURE;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(xcb)).data;
    const xcb_window_t window = xcb_generate_id(xcb);
    // Needed for DestroyNotify about this window. Client messages sent straight to the window
    // arrive without any mask.
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_create_window(xcb, XCB_COPY_FROM_PARENT, window, screen->root, 40, 40, 320, 200, 1,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK,
                      &events);
    const auto length = static_cast<uint32_t>(title.size());
    xcb_icccm_set_wm_name(xcb, window, XCB_ATOM_STRING, 8, length, title.data());
    // The same bytes are stored twice: WM_NAME for readers of the old property, _NET_WM_NAME for
    // those that follow EWMH. Format 8 makes the length a count of bytes.
    xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, window, intern(xcb, "_NET_WM_NAME"),
                        intern(xcb, "UTF8_STRING"), 8, length, title.data());
    // Listing this protocol makes the window manager send a message on close, where it would
    // otherwise cut the connection. It is set before mapping, so it holds from the window's first
    // appearance.
    xcb_atom_t deleteWindow = intern(xcb, "WM_DELETE_WINDOW");
    xcb_icccm_set_wm_protocols(xcb, window, intern(xcb, "WM_PROTOCOLS"), 1, &deleteWindow);
    xcb_map_window(xcb, window);
    // Waiting for events does not send queued requests; without the flush the window might not
    // appear.
    xcb_flush(xcb);

    // A null event means the connection is gone, which ends the loop as a close does.
    while (xcb_generic_event_t* event = xcb_wait_for_event(xcb)) {
        // The top bit marks events made by another client's SendEvent. A client message is 33 but
        // arrives as 161 when sent that way, and the mask brings it back to 33.
        const uint8_t type = event->response_type & 0x7F;
        bool closed = type == XCB_DESTROY_NOTIFY;
        if (type == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            // The first data word names the protocol asked for. It must be read before the event
            // is freed below.
            closed = message->data.data32[0] == deleteWindow;
        }
        std::free(event);
        if (closed) {
            break;
        }
    }
    xcb_disconnect(xcb);
    return EXIT_SUCCESS;
}
