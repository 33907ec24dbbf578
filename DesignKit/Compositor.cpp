/*
 * Talks to the X server over the connection Qt already holds. Both public functions start from
 * x11() and turn names into atoms through atom(), which waits for the server's answer. Off X11
 * they return at once, with opposite answers: translucency is taken as given, blur as not to be
 * had.
 */
#include "DesignKit/Compositor.h"

#include <QGuiApplication>
#include <QWindow>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace talvo::designkit::compositor {

namespace {

// xcb replies are allocated with malloc, so they must be released with free, not delete.
struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <class T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

QNativeInterface::QX11Application* x11()
{
    // Null before the application object exists and on any platform but X11.
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

// XCB_ATOM_NONE when `onlyIfExists` and no client has made the atom yet.
xcb_atom_t atom(xcb_connection_t* connection, const QByteArray& name, bool onlyIfExists)
{
    const auto cookie = xcb_intern_atom(connection, onlyIfExists ? 1 : 0, uint16_t(name.size()), name.constData());
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    // A failed request leaves no reply and is reported like an atom that does not exist.
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

bool drawsTranslucency()
{
    auto* native = x11();
    if (!native)
        return true;
    xcb_connection_t* connection = native->connection();
    Display* display = native->display();
    if (!connection || !display)
        return true;
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    // The atom is created if need be, so XCB_ATOM_NONE here means that the request failed, not
    // that no compositor has run. For screen 0 the name is _NET_WM_CM_S0.
    const xcb_atom_t selectionAtom = atom(connection, selection, false);
    if (selectionAtom == XCB_ATOM_NONE)
        return false;
    const auto cookie = xcb_get_selection_owner(connection, selectionAtom);
    XcbReply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(connection, cookie, nullptr));
    return reply && reply->owner != XCB_NONE;
}

bool requestBlurBehind(QWindow* window)
{
    auto* native = x11();
    if (!native || !window || !native->connection())
        return false;
    xcb_connection_t* connection = native->connection();
    // KWin makes the atom when it starts; without it nobody would read ours.
    const xcb_atom_t blurAtom = atom(connection, "_KDE_NET_WM_BLUR_BEHIND_REGION", true);
    if (blurAtom == XCB_ATOM_NONE)
        return false;
    // An empty region asks for the whole window.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), blurAtom, XCB_ATOM_CARDINAL,
                        32, 0, nullptr);
    // xcb only queues the request; unflushed, it could wait until something else is sent. No reply
    // is read, so true means that the blur was asked for, not that it is drawn.
    xcb_flush(connection);
    return true;
}

} // namespace talvo::designkit::compositor
