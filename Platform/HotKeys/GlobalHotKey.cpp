#include "Platform/HotKeys/GlobalHotKey.h"

#include "Support/Log.h"

#include <QKeySequence>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcGlobalHotKey, "GlobalHotKey")

GlobalHotKey::GlobalHotKey(HotKeyBackend& backend, QObject* parent) : QObject(parent), backend_(backend)
{
    connect(&backend_, &HotKeyBackend::pressed, this, &GlobalHotKey::fire);
    connect(&backend_, &HotKeyBackend::refused, this, &GlobalHotKey::onRefused);
}

GlobalHotKey::~GlobalHotKey() = default;

void GlobalHotKey::registerHotKey(quint8 slot, quint32 keyCode, quint32 modifiers, const QString& key, Handler handler)
{
    const quint32 id = quint32(slot) + 1;
    unregister(slot);
    if (!backend_.offersShortcuts())
        return;
    const QString label = displayString(keyCode, modifiers, key);
    if (const auto refused = backend_.grab(id, keyCode, modifiers, label)) {
        qCCritical(lcGlobalHotKey, "Scorciatoia %s non registrata (codice %d)", qUtf8Printable(label), *refused);
        return;
    }
    handlers_.insert(id, std::move(handler));
    labels_.insert(id, label);
}

void GlobalHotKey::onRefused(quint32 id, int code)
{
    if (handlers_.remove(id) == 0)
        return;
    qCCritical(lcGlobalHotKey, "Scorciatoia %s non registrata (codice %d)", qUtf8Printable(labels_.take(id)), code);
}

void GlobalHotKey::unregister(quint8 slot)
{
    const quint32 id = quint32(slot) + 1;
    labels_.remove(id);
    if (handlers_.remove(id) > 0)
        backend_.release(id);
}

void GlobalHotKey::unregisterAll()
{
    for (const quint8 slot : knownSlots)
        unregister(slot);
}

QString GlobalHotKey::displayString(quint32, quint32 modifiers, const QString& key)
{
    // Named as this desktop names keys, like every other shortcut the app
    // shows; the Command key of a hot key is the Super key, which Qt calls
    // "Meta" and puts first, where the README, GNOME and the key itself say
    // "Super", after the other modifiers ("Ctrl+Alt+Super+R").
    Qt::KeyboardModifiers keys;
    if (modifiers & HotKeyModifiers::control)
        keys |= Qt::ControlModifier;
    if (modifiers & HotKeyModifiers::option)
        keys |= Qt::AltModifier;
    if (modifiers & HotKeyModifiers::shift)
        keys |= Qt::ShiftModifier;
    const QKeySequence base = QKeySequence::fromString(key, QKeySequence::PortableText);
    const Qt::Key named = base.isEmpty() ? Qt::Key_unknown : base[0].key();
    const QString keyName = QKeySequence(named).toString(QKeySequence::NativeText);
    QString label = QKeySequence(QKeyCombination(keys, named)).toString(QKeySequence::NativeText);
    if (modifiers & HotKeyModifiers::command)
        label.insert(label.size() - keyName.size(), QStringLiteral("Super+"));
    return label;
}

void GlobalHotKey::fire(quint32 id)
{
    const auto it = handlers_.constFind(id);
    if (it == handlers_.constEnd())
        return;
    // The handler may register or remove shortcuts: call a copy.
    const Handler handler = *it;
    if (handler)
        handler();
}

std::optional<int> UnavailableHotKeys::grab(quint32, quint32, quint32, const QString&)
{
    // No global shortcuts in this session: refused with no code of the desktop's.
    return 0;
}

} // namespace talvo::platform
