#pragma once

// System-wide keyboard shortcuts that work while another application is in
// front. Shortcuts live in slots 0 to 4; a slot's id is the slot plus one.
// Keys and modifiers are given as the app has always named them: a key code
// of the classic Mac keyboard layout (15 is R, 45 is N, 17 is T) and a
// modifier mask (command 0x100, shift 0x200, option 0x800, control 0x1000).
// A backend turns them into what the desktop understands: X11 key grabs on
// the root window (X11HotKeys.h), or the desktop portal's global shortcuts
// under Wayland (PortalHotKeys.h). A refused shortcut is logged and leaves its
// slot empty. Main thread only.

#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace talvo::platform {

struct HotKeyModifiers {
    static constexpr quint32 command = 0x100;
    static constexpr quint32 shift = 0x200;
    static constexpr quint32 option = 0x800;
    static constexpr quint32 control = 0x1000;
};

// What the desktop does with shortcuts; one per process.
class HotKeyBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~HotKeyBackend() override = default;

    // Takes the shortcut for `id`: nothing when it is taken, otherwise the
    // desktop's error code (an X11 error, a portal response).
    virtual std::optional<int> grab(quint32 id, quint32 keyCode, quint32 modifiers, const QString& label) = 0;
    virtual void release(quint32 id) = 0;
    // Whether this session has global shortcuts at all. One that has none
    // said so when it was made: its shortcuts are not asked for, and their
    // absence is no failure to log.
    virtual bool offersShortcuts() const { return true; }

Q_SIGNALS:
    // A shortcut this backend holds was pressed.
    void pressed(quint32 id);
    // A shortcut accepted by grab() was refused later (a desktop that answers asynchronously).
    void refused(quint32 id, int code);
};

class GlobalHotKey final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    static constexpr std::array<quint8, 5> knownSlots{0, 1, 2, 3, 4};

    // The backend must outlive this object.
    explicit GlobalHotKey(HotKeyBackend& backend, QObject* parent = nullptr);
    ~GlobalHotKey() override;

    // Replaces what the slot held; a refused shortcut leaves the slot empty
    // (and is logged, unless the session has no global shortcuts at all).
    void registerHotKey(quint8 slot, quint32 keyCode, quint32 modifiers, const QString& key, Handler handler);
    void unregister(quint8 slot);
    void unregisterAll();
    bool isRegistered(quint8 slot) const { return handlers_.contains(quint32(slot) + 1); }

    // The modifiers present and the key, as the desktop names them: "Ctrl+Alt+Super+R".
    static QString displayString(quint32 keyCode, quint32 modifiers, const QString& key);
    // Calls the handler of the id, if any.
    void fire(quint32 id);

    // The backend for this session: X11 grabs under an X11 display, the portal
    // under Wayland, else one that refuses every shortcut.
    static std::unique_ptr<HotKeyBackend> makeBackend();

private:
    void onRefused(quint32 id, int code);

    HotKeyBackend& backend_;
    QHash<quint32, Handler> handlers_;
    QHash<quint32, QString> labels_;
};

// What a session without global shortcuts does: every grab is refused.
class UnavailableHotKeys final : public HotKeyBackend {
    Q_OBJECT
public:
    using HotKeyBackend::HotKeyBackend;
    std::optional<int> grab(quint32 id, quint32 keyCode, quint32 modifiers, const QString& label) override;
    void release(quint32) override {}
    bool offersShortcuts() const override { return false; }
};

} // namespace talvo::platform
