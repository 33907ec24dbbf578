#pragma once

// Global shortcuts on an X11 display: each one is a key grab on the root
// window through the app's own X connection, taken four times so that it
// works with Caps Lock and Num Lock on or off. The presses reach the app
// through Qt's event filter. A grab another client already holds is refused
// by the server (BadAccess, 10). Main thread only.

#include "Platform/HotKeys/GlobalHotKey.h"

#include <QAbstractNativeEventFilter>
#include <QHash>

#include <memory>

struct _XDisplay;
struct xcb_connection_t;

namespace talvo::platform {

class X11HotKeys final : public HotKeyBackend, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // On the Qt application's X11 connection; none when the app does not run on X11.
    static std::unique_ptr<X11HotKeys> forApplication();
    // On connections of the caller's own (tests): `display` answers the
    // keyboard questions, the grabs go over `connection`, and the caller
    // hands the connection's events to nativeEventFilter().
    static std::unique_ptr<X11HotKeys> withConnections(_XDisplay* display, xcb_connection_t* connection);
    ~X11HotKeys() override;

    std::optional<int> grab(quint32 id, quint32 keyCode, quint32 modifiers, const QString& label) override;
    void release(quint32 id) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The X keysym of a key of the classic Mac layout (letters and digits); none for others.
    static std::optional<quint32> keysym(quint32 keyCode);
    // control: Control, option: Alt (Mod1), shift: Shift, command: Super (Mod4).
    static quint16 x11Modifiers(quint32 modifiers);

private:
    struct Private;
    explicit X11HotKeys(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d_;
};

} // namespace talvo::platform
