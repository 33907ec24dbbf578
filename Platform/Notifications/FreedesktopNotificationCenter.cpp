/*
 * Shows and withdraws notices over D-Bus through a single queue. add() and remove() only append to
 * it and start pump(), a coroutine that handles one entry at a time and waits for each reply
 * before going on. The server's ids from those replies are kept in two maps, which the signal
 * handlers use to turn an id back into the app's identifier and to check the sender. Because
 * pump() is suspended while it waits, the handlers, further calls and even the destructor can run
 * in between, so state must be looked up again after each wait.
 */
#include "Platform/Notifications/FreedesktopNotificationCenter.h"

#include "Support/AppIdentity.h"
#include "Support/Log.h"
#include "Support/Texts.h"

#include <QCoro/QCoroDBus>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QPointer>
#include <QVariantMap>

#include <deque>
#include <map>
#include <variant>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcNotifications, "Notifications")

namespace {

const QString notificationService = QStringLiteral("org.freedesktop.Notifications");
const QString notificationPath = QStringLiteral("/org/freedesktop/Notifications");
const QString notificationInterface = QStringLiteral("org.freedesktop.Notifications");

// The server's own choice of how long a notice stays.
constexpr int serverDefaultTimeout = -1;

QDBusMessage call(const QString& method)
{
    return QDBusMessage::createMethodCall(notificationService, notificationPath, notificationInterface, method);
}

struct Removal {
    QStringList identifiers;
};

} // namespace

struct FreedesktopNotificationCenter::Private {
    // Declared before ownerWatcher, which is constructed from it.
    QDBusConnection bus;
    QDBusServiceWatcher ownerWatcher;
    std::map<QString, NotificationCategory> categories;
    std::deque<std::variant<NotificationRequest, Removal>> queue;
    // True while a pump() loop is under way; it keeps a second loop from starting and overtaking
    // the first.
    bool pumping = false;

    // The server that answered the capability question, and its answer.
    QString capabilitiesOwner;
    // Starts false, so a body goes out unescaped until a server has said that it reads markup.
    bool bodyMarkup = false;

    // A notice on show: the server's id for it and the unique name of the
    // server connection that created it.
    struct Shown {
        uint id = 0;
        QString owner;
    };
    // The two maps mirror each other: an id in identifierById has its record in byIdentifier. The
    // signal handlers rely on this when they call at(), so both must change together.
    std::map<QString, Shown> byIdentifier;
    std::map<uint, QString> identifierById;

    explicit Private(QDBusConnection connection)
        : bus(std::move(connection)), ownerWatcher(notificationService, bus, QDBusServiceWatcher::WatchForOwnerChange)
    {
    }

    void forget(const QString& identifier)
    {
        const auto shown = byIdentifier.find(identifier);
        if (shown == byIdentifier.end())
            return;
        // `identifier` may be a reference to the very string erased here, as when
        // onNotificationClosed() calls this. It must not be read after this line; the second erase
        // therefore goes by iterator.
        identifierById.erase(shown->second.id);
        byIdentifier.erase(shown);
    }

    QStringList actionsFor(const NotificationRequest& request) const
    {
        // A click on the notice's body comes back as the "default" action, and
        // only for a notice that lists it: every notice does, so that the click
        // brings the app forward as the actions that name no other do.
        QStringList actions{QStringLiteral("default"), qtTrId("mac.notification.open")};
        if (!request.categoryIdentifier)
            return actions;
        const auto category = categories.find(*request.categoryIdentifier);
        if (category == categories.end())
            return actions;
        // The list is flat, each key followed by its label: one category action "reply" titled
        // "Reply" gives "default", its text, "reply", "Reply".
        for (const NotificationAction& action : category->second.actions)
            actions << action.identifier << action.title;
        return actions;
    }
};

FreedesktopNotificationCenter::FreedesktopNotificationCenter(QDBusConnection bus, QObject* parent)
    : UserNotificationCenter(parent), d_(std::make_unique<Private>(std::move(bus)))
{
    // Any sender: the sender is checked here, against the notice's creator.
    const bool listening =
        d_->bus.connect(QString(), notificationPath, notificationInterface, QStringLiteral("ActionInvoked"), this,
                        SLOT(onActionInvoked(uint, QString, QDBusMessage)))
        && d_->bus.connect(QString(), notificationPath, notificationInterface, QStringLiteral("NotificationClosed"),
                           this, SLOT(onNotificationClosed(uint, uint, QDBusMessage)));
    if (!listening)
        qCWarning(lcNotifications) << "Impossibile ascoltare le risposte alle notifiche:"
                                   << d_->bus.lastError().message();
    connect(&d_->ownerWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &FreedesktopNotificationCenter::onOwnerChanged);
}

FreedesktopNotificationCenter::~FreedesktopNotificationCenter() = default;

QCoro::Task<bool> FreedesktopNotificationCenter::requestAuthorization()
{
    // Any proper reply will do; its contents are not read. Nothing after the wait touches the
    // object, so the QPointer guard of pump() is not needed here.
    const QDBusMessage reply = co_await d_->bus.asyncCall(call(QStringLiteral("GetServerInformation")));
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCWarning(lcNotifications) << "Nessun servizio di notifiche:" << reply.errorMessage();
        co_return false;
    }
    co_return true;
}

void FreedesktopNotificationCenter::setCategories(const QList<NotificationCategory>& categories)
{
    // pump() looks categories up when it sends, so a notice still in the queue gets the actions
    // set here. Of two categories with the same identifier the later one stays.
    d_->categories.clear();
    for (const NotificationCategory& category : categories)
        d_->categories[category.identifier] = category;
}

void FreedesktopNotificationCenter::add(const NotificationRequest& request)
{
    d_->queue.emplace_back(request);
    // The task is dropped on purpose of not waiting: a QCoro coroutine starts at once and carries
    // on without its handle.
    pump();
}

void FreedesktopNotificationCenter::remove(const QStringList& identifiers)
{
    d_->queue.emplace_back(Removal{identifiers});
    pump();
}

QCoro::Task<> FreedesktopNotificationCenter::pump()
{
    // The loop already running will reach the new entry, since it tests the queue again after each
    // one.
    if (d_->pumping)
        co_return;
    d_->pumping = true;
    // The object can be destroyed during any co_await below, and d_ with it. Each wait is
    // therefore followed by a test of `self` before a member is touched.
    QPointer<FreedesktopNotificationCenter> self(this);
    while (self && !d_->queue.empty()) {
        // Moved into the coroutine's own frame, so the entry outlives both the pop and the waits.
        auto next = std::move(d_->queue.front());
        d_->queue.pop_front();

        if (auto* removal = std::get_if<Removal>(&next)) {
            for (const QString& identifier : std::as_const(removal->identifiers)) {
                const auto shown = d_->byIdentifier.find(identifier);
                if (shown == d_->byIdentifier.end())
                    continue;
                // The id is copied first because forget() erases the record. Forgetting before the
                // wait means that a click arriving meanwhile finds no notice and is ignored.
                const uint id = shown->second.id;
                d_->forget(identifier);
                QDBusMessage close = call(QStringLiteral("CloseNotification"));
                close << id;
                const QDBusMessage reply = co_await d_->bus.asyncCall(close);
                if (!self)
                    co_return;
                if (reply.type() != QDBusMessage::ReplyMessage)
                    qCWarning(lcNotifications) << "Notifica non ritirata:" << identifier << reply.errorMessage();
            }
            continue;
        }

        const NotificationRequest request = std::get<NotificationRequest>(std::move(next));
        // Asked once per server, as onOwnerChanged() clears the owner. A failed call leaves it
        // empty, so the next notice asks again.
        if (d_->capabilitiesOwner.isEmpty()) {
            const QDBusMessage reply = co_await d_->bus.asyncCall(call(QStringLiteral("GetCapabilities")));
            if (!self)
                co_return;
            if (reply.type() == QDBusMessage::ReplyMessage) {
                d_->capabilitiesOwner = reply.service();
                d_->bodyMarkup = reply.arguments().value(0).toStringList().contains(QStringLiteral("body-markup"));
            }
        }

        // Looked up only after the wait above, during which the notice may have been closed or its
        // server replaced. Zero asks the server for a new notice.
        uint replaces = 0;
        if (const auto shown = d_->byIdentifier.find(request.identifier); shown != d_->byIdentifier.end())
            replaces = shown->second.id;
        // The uchar makes the hint travel as a D-Bus byte; a plain 1 would go as a 32-bit integer.
        QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)}};
        if (request.playsSound)
            hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
        else
            hints.insert(QStringLiteral("suppress-sound"), true);
        QDBusMessage notify = call(QStringLiteral("Notify"));
        notify << QString::fromLatin1(applicationName) << replaces << QString() << request.title
               << (d_->bodyMarkup ? request.body.toHtmlEscaped() : request.body) << d_->actionsFor(request) << hints
               << serverDefaultTimeout;
        const QDBusMessage reply = co_await d_->bus.asyncCall(notify);
        if (!self)
            co_return;
        // On failure the earlier record stays, so a notice already on show under this identifier
        // can still be withdrawn. The isEmpty() test protects constFirst() below.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            qCWarning(lcNotifications) << "Notifica non mostrata:" << request.identifier << reply.errorMessage();
            continue;
        }
        const uint id = reply.arguments().constFirst().toUInt();
        // Drops the old id before the new one is stored. If id 7 is replaced by 9, a late signal
        // for 7 then finds nothing and leaves the record of 9 alone.
        d_->forget(request.identifier);
        d_->byIdentifier[request.identifier] = {id, reply.service()};
        d_->identifierById[id] = request.identifier;
        if (replaces != 0 && replaces != id) {
            // The server showed a new notice instead of replacing: the old one goes.
            QDBusMessage close = call(QStringLiteral("CloseNotification"));
            close << replaces;
            co_await d_->bus.asyncCall(close);
            if (!self)
                co_return;
        }
    }
    // The early returns skip this because the flag has gone with the object.
    if (self)
        d_->pumping = false;
}

void FreedesktopNotificationCenter::onActionInvoked(uint id, const QString& actionKey, const QDBusMessage& message)
{
    const auto identifier = d_->identifierById.find(id);
    if (identifier == d_->identifierById.end())
        return; // another app's notice
    const auto& shown = d_->byIdentifier.at(identifier->second);
    if (message.service() != shown.owner) {
        qCWarning(lcNotifications) << "Azione di notifica da un mittente estraneo ignorata:" << message.service();
        return;
    }
    // The response holds copies of both strings, so a slot may withdraw the notice, and so erase
    // the map entry, while handling it.
    Q_EMIT responded({identifier->second, actionKey});
}

void FreedesktopNotificationCenter::onNotificationClosed(uint id, uint, const QDBusMessage& message)
{
    const auto identifier = d_->identifierById.find(id);
    // The ids are tested in this order because at() would throw for an unknown one.
    if (identifier == d_->identifierById.end() || message.service() != d_->byIdentifier.at(identifier->second).owner)
        return;
    d_->forget(identifier->second);
}

void FreedesktopNotificationCenter::onOwnerChanged(const QString&, const QString& oldOwner, const QString&)
{
    // The notices of a server that went away went with it; a new server
    // may read markup differently.
    d_->capabilitiesOwner.clear();
    // erase() returns the next element, so the iterator advances by itself only when a record is
    // kept. Notices of another owner stay.
    for (auto shown = d_->byIdentifier.begin(); shown != d_->byIdentifier.end();) {
        if (shown->second.owner == oldOwner) {
            d_->identifierById.erase(shown->second.id);
            shown = d_->byIdentifier.erase(shown);
        } else {
            ++shown;
        }
    }
}

} // namespace talvo::platform
