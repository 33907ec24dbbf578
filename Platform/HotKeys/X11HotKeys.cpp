/*
 * Translates key codes and modifier flags of the Mac layout into X keycodes and masks, grabs them
 * on the root window and reports their presses. grab waits for the server's verdict, so a refusal
 * is its return value. Accepted grabs are kept in a map by id: nativeEventFilter searches it at a
 * key press, while release and the destructor use it to undo the grabs. The event filter is
 * installed for as long as the object lives.
 */
#include "Platform/HotKeys/X11HotKeys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <array>
#include <vector>

namespace talvo::platform {

namespace {

// The modifier bits that say nothing about the shortcut: the lock keys and the mouse buttons.
constexpr quint16 shortcutModifierBits = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

} // namespace

struct X11HotKeys::Private {
    Display* display = nullptr;
    // Borrowed and not closed here. The destructor still sends ungrab requests over it, so it has
    // to outlive this object.
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    quint16 numLockMask = 0;

    struct Grab {
        xcb_keycode_t keycode = 0;
        quint16 modifiers = 0;
    };
    QHash<quint32, Grab> grabs;

    // X matches a grab's modifiers exactly, so each state of the locks needs its own grab. With
    // Num Lock on Mod2 the variants are 0, 0x02, 0x10 and 0x12; with no Num Lock key they are 0
    // and 0x02, each twice, which does no harm within one client.
    std::array<quint16, 4> lockVariants() const
    {
        return {0, quint16(XCB_MOD_MASK_LOCK), numLockMask, quint16(XCB_MOD_MASK_LOCK | numLockMask)};
    }

    void ungrab(const Grab& grab)
    {
        for (const quint16 variant : lockVariants())
            xcb_ungrab_key(connection, grab.keycode, root, grab.modifiers | variant);
        // xcb buffers requests; unflushed, the ungrabs could wait in the client and the keys stay
        // taken.
        xcb_flush(connection);
    }
};

std::unique_ptr<X11HotKeys> X11HotKeys::forApplication()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display() || !x11->connection())
        return nullptr;
    return withConnections(x11->display(), x11->connection());
}

std::unique_ptr<X11HotKeys> X11HotKeys::withConnections(_XDisplay* display, xcb_connection_t* connection)
{
    auto d = std::make_unique<Private>();
    d->display = display;
    d->connection = connection;
    d->root = DefaultRootWindow(d->display);
    // Which modifier bit Num Lock sets on this keyboard.
    const KeyCode numLock = XKeysymToKeycode(d->display, XK_Num_Lock);
    // The map has eight rows of max_keypermod keycodes, one row per modifier. Num Lock found in
    // row 4 gives 1 << 4 = 0x10, which is Mod2. Unused places hold 0, so a keyboard without Num
    // Lock, whose keycode is also 0, must not be compared with them.
    if (XModifierKeymap* map = XGetModifierMapping(d->display)) {
        for (int modifier = 0; modifier < 8; ++modifier)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (numLock != 0 && map->modifiermap[modifier * map->max_keypermod + k] == numLock)
                    d->numLockMask = quint16(1u << modifier);
        XFreeModifiermap(map);
    }
    return std::unique_ptr<X11HotKeys>(new X11HotKeys(std::move(d)));
}

X11HotKeys::X11HotKeys(std::unique_ptr<Private> d) : d_(std::move(d)) { qGuiApp->installNativeEventFilter(this); }

X11HotKeys::~X11HotKeys()
{
    if (qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
    for (const auto& grab : std::as_const(d_->grabs))
        d_->ungrab(grab);
}

std::optional<quint32> X11HotKeys::keysym(quint32 keyCode)
{
    static const QHash<quint32, quint32> table{
        {0, XK_a},  {1, XK_s},  {2, XK_d},  {3, XK_f},  {4, XK_h},  {5, XK_g},  {6, XK_z},  {7, XK_x},  {8, XK_c},
        {9, XK_v},  {11, XK_b}, {12, XK_q}, {13, XK_w}, {14, XK_e}, {15, XK_r}, {16, XK_y}, {17, XK_t}, {18, XK_1},
        {19, XK_2}, {20, XK_3}, {21, XK_4}, {22, XK_6}, {23, XK_5}, {25, XK_9}, {26, XK_7}, {28, XK_8}, {29, XK_0},
        {31, XK_o}, {32, XK_u}, {34, XK_i}, {35, XK_p}, {37, XK_l}, {38, XK_j}, {40, XK_k}, {45, XK_n}, {46, XK_m},
    };
    const auto it = table.constFind(keyCode);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

// Control with shift gives 0x04 | 0x01 = 0x05. A bit added here has to be in shortcutModifierBits
// as well, or the filter would strip it from the press and find no match.
quint16 X11HotKeys::x11Modifiers(quint32 modifiers)
{
    quint16 mask = 0;
    if (modifiers & HotKeyModifiers::control)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & HotKeyModifiers::option)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & HotKeyModifiers::shift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & HotKeyModifiers::command)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

std::optional<int> X11HotKeys::grab(quint32 id, quint32 keyCode, quint32 modifiers, const QString&)
{
    // One id holds at most one grab. The old one goes first, so it is lost even if the new one is
    // refused.
    release(id);
    const auto sym = keysym(keyCode);
    // The keycode depends on the current keyboard mapping; 0 means that no key carries the symbol,
    // and the server is then not asked.
    const KeyCode keycode = sym ? XKeysymToKeycode(d_->display, *sym) : 0;
    if (keycode == 0)
        return BadValue;
    Private::Grab grab{xcb_keycode_t(keycode), x11Modifiers(modifiers)};
    // All four requests are sent before the first answer is awaited, which saves a round trip for
    // each.
    std::vector<xcb_void_cookie_t> cookies;
    for (const quint16 variant : d_->lockVariants())
        cookies.push_back(xcb_grab_key_checked(d_->connection, 1, d_->root, grab.modifiers | variant, grab.keycode,
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    std::optional<int> refused;
    for (const xcb_void_cookie_t cookie : cookies) {
        // Blocks until the server has dealt with this request. The error belongs to the caller,
        // hence the free.
        if (xcb_generic_error_t* error = xcb_request_check(d_->connection, cookie)) {
            refused = error->error_code;
            free(error);
        }
    }
    if (refused) {
        // Half a shortcut would work only with some lock keys: none of it stays.
        d_->ungrab(grab);
        return refused;
    }
    d_->grabs.insert(id, grab);
    return std::nullopt;
}

void X11HotKeys::release(quint32 id)
{
    const auto it = d_->grabs.constFind(id);
    if (it == d_->grabs.constEnd())
        return;
    d_->ungrab(*it);
    d_->grabs.erase(it);
}

bool X11HotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events made by SendEvent; without it the plain event type remains.
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    const auto* press = reinterpret_cast<const xcb_key_press_event_t*>(event);
    // Grabbed presses are reported on the root window; others go on to Qt.
    if (press->event != d_->root)
        return false;
    // Control with Num Lock on Mod2 arrives as 0x14 and becomes 0x04, the form in which grab
    // stored it.
    const quint16 modifiers = press->state & shortcutModifierBits;
    for (auto it = d_->grabs.cbegin(); it != d_->grabs.cend(); ++it) {
        if (it->keycode == press->detail && it->modifiers == modifiers) {
            const quint32 id = it.key();
            // Out of the filter: the handler may change the grabs.
            QMetaObject::invokeMethod(
                this, [this, id] { Q_EMIT pressed(id); }, Qt::QueuedConnection);
            return true;
        }
    }
    return false;
}

} // namespace talvo::platform
