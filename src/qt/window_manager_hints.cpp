/*
 * Window properties are written straight to the X server over Qt's own connection, because Qt has
 * no call for them. Both functions first ask for that connection and return at once when the
 * program does not run on X11. One adds a state to a list the window may already hold, so it must
 * read before it writes; the other simply replaces a single value. Built without QUILLBOX_XCB,
 * both are empty.
 */
#include "qt/window_manager_hints.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef QUILLBOX_XCB
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#endif

namespace qbx::qt {

#ifdef QUILLBOX_XCB

namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they are released with free,
// not delete.
template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t idOf(QWidget& window) {
    // winId makes the native window if there is none yet, so a property can be set before the
    // first showing.
    return static_cast<xcb_window_t>(window.winId());
}

xcb_atom_t internAtom(xcb_connection_t* xcb, const char* name) {
    // The 0 lets the server create the atom if no client has named it before. Waiting for the
    // reply costs a round trip; a failed request gives XCB_ATOM_NONE.
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            xcb, xcb_intern_atom(xcb, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

}  // namespace

void LeaveOffTaskbar(QWidget& window) {
    xcb_connection_t* xcb = connection();
    if (!xcb) {
        return;
    }
    const xcb_window_t id = idOf(window);
    const xcb_atom_t state = internAtom(xcb, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(xcb, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE) {
        return;
    }
    // Qt adds its own states to what the window holds when it shows it, so the others stay.
    std::vector<xcb_atom_t> states;
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(xcb, xcb_get_property(xcb, 0, id, state, XCB_ATOM_ATOM, 0, 1024),
                               nullptr),
        &std::free);
    // A window without the property answers with another type and format, and the list then stays
    // empty.
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        // The length is in bytes and an atom takes 4, so 12 bytes are 3 atoms.
        states.assign(held, held + xcb_get_property_value_length(reply.get()) / 4);
    }
    for (const xcb_atom_t held : states) {
        if (held == skipTaskbar) {
            return;
        }
    }
    states.push_back(skipTaskbar);
    // Replace writes the whole list back, old states included; the early return above spares the
    // write when the state is already there.
    xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
}

void NameOwnerAgain(QWidget& window, QWidget& owner) {
    xcb_connection_t* xcb = connection();
    if (!xcb) {
        return;
    }
    const xcb_window_t ownerId = idOf(owner);
    // The server announces a property change even when the value is the same, which is how the
    // window manager learns of the owner again.
    xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, idOf(window), XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &ownerId);
}

#else

void LeaveOffTaskbar(QWidget&) {}

void NameOwnerAgain(QWidget&, QWidget&) {}

#endif

}  // namespace qbx::qt
