#pragma once

// Global shortcuts under Wayland, where no client may grab keys: the desktop
// portal's GlobalShortcuts interface binds them for the app, usually after
// asking the user. One session is created at the first shortcut; every change
// binds the whole list again. The portal answers later: a shortcut it does
// not bind (no portal, a refused session, a user who declined) is reported as
// refused. Only answers from the connection that owns the portal's name are
// believed. Main thread only; no call blocks.

#include "Platform/HotKeys/GlobalHotKey.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <memory>

namespace talvo::platform {

class PortalHotKeys final : public HotKeyBackend {
    Q_OBJECT
public:
    static constexpr int noPortal = -1;

    explicit PortalHotKeys(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~PortalHotKeys() override;

    std::optional<int> grab(quint32 id, quint32 keyCode, quint32 modifiers, const QString& label) override;
    void release(quint32 id) override;

    // "CTRL+ALT+LOGO+r": the trigger the portal is asked for.
    static QString trigger(quint32 keyCode, quint32 modifiers);
    static QString shortcutName(quint32 id);

private Q_SLOTS:
    void onActivated(const QDBusMessage& message);
    void onResponse(const QDBusMessage& message);

private:
    void scheduleBind();
    void createSession();
    void bind();

    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace talvo::platform
