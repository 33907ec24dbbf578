/*
 * Keeps the wanted shortcuts in a map and asks the desktop portal for all of them through
 * asynchronous D-Bus calls. grab and release only edit the map and queue one pass of the event
 * loop, which creates a session if there is none and otherwise binds the map. The object path of a
 * request is worked out before the call, and onResponse looks it up to learn what is being
 * answered; a new session leads straight to the first bind. Activated signals are matched by
 * session and name, then emitted as pressed. Refusals come through the refused signal, once per id
 * until it is grabbed again.
 */
#include "Platform/HotKeys/PortalHotKeys.h"

#include "Support/Log.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <QUuid>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcPortalHotKeys, "GlobalHotKey")

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// One entry of the portal's shortcut lists: a(sa{sv}).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
using PortalShortcutList = QList<PortalShortcut>;

// The order of the fields makes the D-Bus signature (sa{sv}), so the reading operator below has to
// take them in the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// Id128 gives 32 hex digits without braces or dashes. That matters because the token ends an
// object path, where only letters, digits and underscores may stand.
QString newToken() { return QStringLiteral("talvo_") + QUuid::createUuid().toString(QUuid::Id128); }

} // namespace

} // namespace talvo::platform

// The macro has to be used at global scope, which is why the namespace is closed and reopened
// around it.
Q_DECLARE_METATYPE(talvo::platform::PortalShortcut)

namespace talvo::platform {

struct PortalHotKeys::Private {
    explicit Private(QDBusConnection connection) : bus(std::move(connection)) {}

    struct Shortcut {
        QString trigger;
        QString description;
    };
    enum class Purpose { createSession, bind };

    QDBusConnection bus;
    // The wanted shortcuts, bound or not. A refused one stays here and is asked for again at the
    // next bind.
    QMap<quint32, Shortcut> shortcuts;
    QSet<quint32> reported; // refusals already reported, so that each is said once
    // Empty until CreateSession has succeeded; scheduleBind chooses between creating and binding
    // by it.
    std::optional<QString> session;
    // True from the CreateSession call to its answer or error. Changes made meanwhile only need to
    // reach the map, since onResponse binds all of it once the session is there.
    bool creating = false;
    bool bindQueued = false;
    QHash<QString, Purpose> requests;            // request path: what it answers
    QHash<QString, QList<quint32>> boundRequest; // request path of a bind: the ids it asked for

    // The portal builds a request's path from the caller's unique bus name and the token, so both
    // sides arrive at the same one. Sender ":1.42" with token "talvo_ab" gives
    // ".../request/1_42/talvo_ab": the colon is dropped and dots become underscores.
    QString requestPath(const QString& token) const
    {
        QString sender = bus.baseService().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    }
};

PortalHotKeys::PortalHotKeys(QDBusConnection bus, QObject* parent)
    : HotKeyBackend(parent), d_(std::make_unique<Private>(std::move(bus)))
{
    // Without these registrations QtDBus could not marshal the list that bind() sends.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<PortalShortcutList>();
    d_->bus.connect(portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                    SLOT(onActivated(QDBusMessage)));
}

PortalHotKeys::~PortalHotKeys() = default;

QString PortalHotKeys::shortcutName(quint32 id) { return QStringLiteral("slot-%1").arg(id); }

// Modifiers come first in a fixed order and the key last: control and command with key code 17
// give "CTRL+LOGO+t". It is sent as the preferred trigger, a wish and not a grab.
QString PortalHotKeys::trigger(quint32 keyCode, quint32 modifiers)
{
    QStringList parts;
    if (modifiers & HotKeyModifiers::control)
        parts.append(QStringLiteral("CTRL"));
    if (modifiers & HotKeyModifiers::option)
        parts.append(QStringLiteral("ALT"));
    if (modifiers & HotKeyModifiers::shift)
        parts.append(QStringLiteral("SHIFT"));
    if (modifiers & HotKeyModifiers::command)
        parts.append(QStringLiteral("LOGO"));
    // Letters of the classic Mac layout by key code, in the portal's (xkb) names.
    static const QHash<quint32, QString> keys{
        {0, QStringLiteral("a")},  {1, QStringLiteral("s")},  {2, QStringLiteral("d")},  {3, QStringLiteral("f")},
        {4, QStringLiteral("h")},  {5, QStringLiteral("g")},  {6, QStringLiteral("z")},  {7, QStringLiteral("x")},
        {8, QStringLiteral("c")},  {9, QStringLiteral("v")},  {11, QStringLiteral("b")}, {12, QStringLiteral("q")},
        {13, QStringLiteral("w")}, {14, QStringLiteral("e")}, {15, QStringLiteral("r")}, {16, QStringLiteral("y")},
        {17, QStringLiteral("t")}, {31, QStringLiteral("o")}, {32, QStringLiteral("u")}, {34, QStringLiteral("i")},
        {35, QStringLiteral("p")}, {37, QStringLiteral("l")}, {38, QStringLiteral("j")}, {40, QStringLiteral("k")},
        {45, QStringLiteral("n")}, {46, QStringLiteral("m")},
    };
    parts.append(keys.value(keyCode, QString::number(keyCode)));
    return parts.join(QLatin1Char('+'));
}

// No value here means only that no refusal is known yet; a later one arrives through refused.
// Grabbing an id again replaces its entry.
std::optional<int> PortalHotKeys::grab(quint32 id, quint32 keyCode, quint32 modifiers, const QString& label)
{
    d_->shortcuts.insert(id, {trigger(keyCode, modifiers), label});
    // Forgetting the earlier report lets a refusal of the new shortcut be told again.
    d_->reported.remove(id);
    scheduleBind();
    return std::nullopt;
}

void PortalHotKeys::release(quint32 id)
{
    if (d_->shortcuts.remove(id) > 0)
        scheduleBind();
}

void PortalHotKeys::scheduleBind()
{
    // Shortcuts registered one after the other are bound in one request.
    if (d_->bindQueued)
        return;
    d_->bindQueued = true;
    // The zero timer fires once control is back in the event loop: three grabs in a row give one
    // request with three entries. Whether a session exists is checked then, not at queueing time.
    // With `this` as context, nothing runs after the object is destroyed.
    QTimer::singleShot(0, this, [this] {
        d_->bindQueued = false;
        if (d_->session)
            bind();
        else
            createSession();
    });
}

void PortalHotKeys::createSession()
{
    if (d_->creating)
        return;
    d_->creating = true;
    const QString token = newToken();
    const QString request = d_->requestPath(token);
    // The path is recorded and subscribed to before the call goes out; otherwise a quick Response
    // could arrive with nobody listening.
    d_->requests.insert(request, Private::Purpose::createSession);
    d_->bus.connect(portalService, request, requestInterface, QStringLiteral("Response"), this,
                    SLOT(onResponse(QDBusMessage)));
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("session_handle_token"), newToken()}};
    auto* watcher = new QDBusPendingCallWatcher(d_->bus.asyncCall(call), this);
    // Handles only a failure of the call itself. A successful reply says that the request was
    // taken on; its outcome comes later as a Response signal.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, request](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        if (!finished->isError())
            return;
        qCWarning(lcPortalHotKeys, "Portale delle scorciatoie globali non disponibile: %s",
                  qUtf8Printable(finished->error().message()));
        // No Response will follow a failed call, so its entry goes, and clearing `creating` lets
        // the next grab or release try again.
        d_->requests.remove(request);
        d_->creating = false;
        for (auto it = d_->shortcuts.cbegin(); it != d_->shortcuts.cend(); ++it)
            if (!d_->reported.contains(it.key())) {
                d_->reported.insert(it.key());
                Q_EMIT refused(it.key(), noPortal);
            }
    });
}

// Needs a session, which is dereferenced below: scheduleBind tests for it and onResponse sets it
// just before calling.
void PortalHotKeys::bind()
{
    const QString token = newToken();
    const QString request = d_->requestPath(token);
    d_->requests.insert(request, Private::Purpose::bind);
    // A snapshot of the ids, because the map may change before the answer comes and onResponse has
    // to judge just what this request asked for.
    d_->boundRequest.insert(request, d_->shortcuts.keys());
    d_->bus.connect(portalService, request, requestInterface, QStringLiteral("Response"), this,
                    SLOT(onResponse(QDBusMessage)));
    PortalShortcutList list;
    for (auto it = d_->shortcuts.cbegin(); it != d_->shortcuts.cend(); ++it)
        list.append(
            {shortcutName(it.key()),
             {{QStringLiteral("description"), it->description}, {QStringLiteral("preferred_trigger"), it->trigger}}});
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, QStringLiteral("BindShortcuts"));
    // Wrapped as QDBusObjectPath so that the session travels as an object path; a plain QString
    // would change the call's signature.
    call << QVariant::fromValue(QDBusObjectPath(*d_->session)) << QVariant::fromValue(list) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token}};
    d_->bus.asyncCall(call);
}

void PortalHotKeys::onResponse(const QDBusMessage& message)
{
    const auto purpose = d_->requests.find(message.path());
    if (purpose == d_->requests.end() || message.arguments().size() < 2)
        return;
    // Copied out first, since erasing invalidates the iterator.
    const Private::Purpose what = *purpose;
    d_->requests.erase(purpose);
    // A request answers once, so its own subscription ends with it.
    d_->bus.disconnect(portalService, message.path(), requestInterface, QStringLiteral("Response"), this,
                       SLOT(onResponse(QDBusMessage)));
    const int response = static_cast<int>(message.arguments().at(0).toUInt());
    const QVariantMap results = qdbus_cast<QVariantMap>(message.arguments().at(1));

    if (what == Private::Purpose::createSession) {
        d_->creating = false;
        const QVariant handle = results.value(QStringLiteral("session_handle"));
        // The handle is accepted both as an object path and as a plain string.
        const QString session =
            handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
        if (response == 0 && !session.isEmpty()) {
            d_->session = session;
            bind();
            return;
        }
        // Without a session none of the wanted shortcuts can be bound. Response 1 is passed on as
        // 1; response 0 without a handle becomes noPortal.
        for (auto it = d_->shortcuts.cbegin(); it != d_->shortcuts.cend(); ++it)
            if (!d_->reported.contains(it.key())) {
                d_->reported.insert(it.key());
                Q_EMIT refused(it.key(), response == 0 ? noPortal : response);
            }
        return;
    }

    const QList<quint32> asked = d_->boundRequest.take(message.path());
    QSet<QString> bound;
    // After a non-zero response `bound` stays empty, so the loop below treats everything asked for
    // as refused.
    if (response == 0) {
        const auto list = qdbus_cast<PortalShortcutList>(results.value(QStringLiteral("shortcuts")));
        for (const PortalShortcut& shortcut : list)
            bound.insert(shortcut.id);
    }
    // Passes over ids released in the meantime, bound or already reported. If 1 and 2 were asked
    // for and the answer lists only "slot-1", id 2 is refused with code 2.
    for (const quint32 id : asked) {
        if (!d_->shortcuts.contains(id) || bound.contains(shortcutName(id)) || d_->reported.contains(id))
            continue;
        d_->reported.insert(id);
        // The portal answered but left this one out: "other" in its own numbering.
        Q_EMIT refused(id, response == 0 ? 2 : response);
    }
}

void PortalHotKeys::onActivated(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2 || !d_->session)
        return;
    // The signal names the session it belongs to; one for another session is ignored.
    if (qdbus_cast<QDBusObjectPath>(arguments.at(0)).path() != *d_->session)
        return;
    const QString name = arguments.at(1).toString();
    for (auto it = d_->shortcuts.cbegin(); it != d_->shortcuts.cend(); ++it)
        if (shortcutName(it.key()) == name) {
            // The search ends right after the signal, so a handler that grabs or releases
            // shortcuts does not upset the iteration.
            Q_EMIT pressed(it.key());
            return;
        }
}

} // namespace talvo::platform
