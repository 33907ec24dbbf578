// Every workspace for a window, the way EWMH window managers read it: the
// _NET_WM_STATE_STICKY state and the desktop 0xFFFFFFFF. Before the window
// is mapped both are written as its properties (Qt keeps the states it
// finds there when it adds its own); once mapped the window manager is
// asked with client messages to the root window.

#include "Talvo_Desk/NotesPanel/QuickNotePanelWindow.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace talvo::desk {

namespace {

// Waits for the server's answer. The 0 lets the server create an unknown name, so XCB_ATOM_NONE
// means the request failed, not that the atom was missing. The reply belongs to the caller and is
// freed here.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, quint16(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// Asks the server for the root of this very window, which stays right when the display has several
// screens.
xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t root = tree->root;
    std::free(tree);
    return root;
}

void sendToRoot(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                std::array<quint32, 5> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::memcpy(event.data.data32, data.data(), sizeof(event.data.data32));
    // The window manager listens on the root window with these masks; sent with others, the
    // request would not reach it.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

} // namespace

// True means the requests were sent, not that the window manager followed them. False means there
// is no X11 connection, or an atom or the root could not be had.
bool showOnAllWorkspaces(QWindow& window)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t* connection = x11->connection();
    // winId() creates the native window if there is none yet, so the properties below have
    // something to be written on before the first showing.
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t sticky = internAtom(connection, "_NET_WM_STATE_STICKY");
    const xcb_atom_t desktop = internAtom(connection, "_NET_WM_DESKTOP");
    if (state == XCB_ATOM_NONE || sticky == XCB_ATOM_NONE || desktop == XCB_ATOM_NONE)
        return false;
    constexpr quint32 allDesktops = 0xFFFFFFFF;

    if (window.isVisible()) {
        const xcb_window_t root = rootOf(connection, id);
        if (root == XCB_WINDOW_NONE)
            return false;
        constexpr quint32 add = 1;
        constexpr quint32 normalSource = 1;
        // The source sits at a different index in each message: fourth for the state, after the
        // action and two atoms, and second for the desktop.
        sendToRoot(connection, root, id, state, {add, sticky, 0, normalSource, 0});
        sendToRoot(connection, root, id, desktop, {allDesktops, normalSource, 0, 0, 0});
        // xcb buffers requests, so without the flush they could wait until something else is sent.
        xcb_flush(connection);
        return true;
    }

    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply) {
        // A window without the property answers with another type and format 0, which leaves the
        // list empty.
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            // The length is in bytes: 12 bytes are 3 atoms. They are copied because the reply is
            // freed next.
            atoms.assign(data, data + xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t)));
        }
        std::free(reply);
    }
    if (std::find(atoms.begin(), atoms.end(), sticky) == atoms.end())
        atoms.push_back(sticky);
    // Replaces the whole list, so the states read above must be written back with the sticky one,
    // or they would be lost.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, quint32(atoms.size()),
                        atoms.data());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &allDesktops);
    xcb_flush(connection);
    return true;
}

} // namespace talvo::desk
