#include "Platform/Calendar/EdsCalendarStore.h"

#include "Platform/Calendar/CalendarSettings.h"
#include "Platform/Calendar/EdsLibrary.h"
#include "Platform/Calendar/ICalLibrary.h"
#include "Platform/Calendar/ICalendarFile.h"
#include "Platform/Calendar/ICalendarFileStore.h"
#include "Support/Log.h"
#include "Support/Settings.h"
#include "Support/Texts.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

#include <functional>
#include <map>
#include <thread>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcCalendarService, "Calendar")

namespace {

constexpr const char* registryBusName = "org.gnome.evolution.dataserver.Sources5";

// Padding of a window around what was asked, as for the files: the
// detector's next polls and the agenda's neighbouring days fall inside it.
constexpr double viewBeforeSeconds = 86400;
constexpr double viewAfterSeconds = 2 * 86400;
constexpr double viewAheadSeconds = 86400;
constexpr double longestViewSeconds = 62 * 86400;
// A calendar whose view has not answered by then no longer holds back the
// others.
constexpr int viewSettleMs = 10'000;
// Changes that come in a burst are read once.
constexpr int rebuildDelayMs = 40;
// A calendar whose service process died is opened again after this long.
constexpr int reopenDelayMs = 1000;
// Events of one calendar named in the log for what was dropped or bounded of
// them, per view; past it only how many more.
constexpr int flawsNamedPerView = 100;

enum class Problem { none, authentication, unreachable, overLimits };

struct ServiceSource {
    QString uid;
    QString title;
    QString account;
    QString color;
    Problem problem = Problem::none;
};

struct Snapshot {
    quint64 window = 0;
    Date from;
    Date to;
    bool available = false;
    bool settled = false;
    QList<ServiceSource> sources;
    QList<CalendarEvent> events;
};

struct Config {
    QSet<QString> excluded;
    quint64 window = 0;
    Date from;
    Date to;
    QTimeZone floatingZone;
    EdsCalendarStore::ReadLimits limits;
};

QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text).trimmed() : QString(); }

// "#rrggbb", or nothing for what is not a colour.
QString normalizedColor(const char* text)
{
    const QString color = fromUtf8(text);
    static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    return pattern.match(color).hasMatch() ? color.toLower() : QString();
}

QByteArray isoUtc(Date date)
{
    return QDateTime::fromSecsSinceEpoch(qint64(date.secondsSince1970), QTimeZone::utc())
        .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))
        .toLatin1();
}

struct GCharDeleter {
    void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GCharDeleter>;

template <class T>
struct ObjectDeleter {
    void operator()(T* object) const { g_object_unref(object); }
};
template <class T>
using GRef = std::unique_ptr<T, ObjectDeleter<T>>;

// The key of one saved entry: its series and, for a moved or cancelled
// occurrence, which one it replaces.
QByteArray entryKey(const char* uid, const char* rid)
{
    QByteArray key(uid ? uid : "");
    key.append('\n');
    if (rid)
        key.append(rid);
    return key;
}

const QRegularExpression& tzidPattern()
{
    static const QRegularExpression pattern(QStringLiteral("TZID=\"?([^\";:\\r\\n]+)\"?[;:]"));
    return pattern;
}

class Worker;

// One calendar of the service, opened for the current window.
struct Calendar {
    Worker* owner = nullptr;
    QString uid;
    GRef<ESource> source;
    ECalClient* client = nullptr;
    ECalClientView* view = nullptr;
    GCancellable* cancellable = nullptr;
    // Tells a callback whether the calendar it was started for is still this one.
    quint64 serial = 0;
    // The service's entries as iCalendar text, by entryKey().
    std::map<QByteArray, QByteArray> entries;
    // Series whose every saved occurrence was asked for.
    QSet<QByteArray> seriesFetched;
    // Series asked for and not yet answered.
    int fetching = 0;
    bool overCount = false;
    QHash<QByteArray, QByteArray> zones;
    QSet<QByteArray> zonesAsked;
    QSet<QByteArray> zonesMissing;
    bool complete = false;
    bool connecting = false;
    // The service said it cannot reach the calendar's server; what it
    // holds of it is what it kept from earlier.
    bool serverDown = false;
    Problem problem = Problem::none;
    bool dirty = true;
    QList<CalendarEvent> events;
    QDeadlineTimer settleBy;
    guint reopen = 0;
    // What the log already says of this view's events, by UID and flaw; a
    // change of an event names it again.
    QSet<QString> named;
    int unnamed = 0;
};

class Worker {
public:
    using Publish = std::function<void(Snapshot)>;

    Worker(Config config, Publish publish) : config_(std::move(config)), publish_(std::move(publish))
    {
        context_ = g_main_context_new();
        loop_ = g_main_loop_new(context_, FALSE);
        thread_ = std::thread([this] { run(); });
    }

    ~Worker()
    {
        post([](Worker& worker) { g_main_loop_quit(worker.loop_); });
        thread_.join();
        g_main_loop_unref(loop_);
        g_main_context_unref(context_);
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void post(std::function<void(Worker&)> task)
    {
        struct Posted {
            Worker* worker;
            std::function<void(Worker&)> task;
        };
        g_main_context_invoke_full(
            context_, G_PRIORITY_DEFAULT,
            [](gpointer data) -> gboolean {
                auto* posted = static_cast<Posted*>(data);
                posted->task(*posted->worker);
                return G_SOURCE_REMOVE;
            },
            new Posted{this, std::move(task)}, [](gpointer data) { delete static_cast<Posted*>(data); });
    }

    void configure(Config config)
    {
        post([config = std::move(config)](Worker& worker) mutable { worker.applyConfig(std::move(config)); });
    }

private:
    // What an asynchronous call started for a calendar needs to find it again.
    struct Ticket {
        Worker* worker;
        QString uid;
        quint64 serial;
    };

    Calendar* find(const Ticket& ticket)
    {
        const auto found = calendars_.find(ticket.uid);
        return found != calendars_.end() && found->second->serial == ticket.serial ? found->second.get() : nullptr;
    }

    void run()
    {
        g_main_context_push_thread_default(context_);
        // The service's client libraries and libical are opened by the first
        // store that reads the service, here off the interface thread. Without
        // them the service reads as one that does not answer.
        QString why;
        if (!eds::load(&why) || !ical::load(&why)) {
            qCWarning(lcCalendarService).noquote() << "Servizio dei calendari non raggiungibile:" << why;
            answered_ = true;
            publish();
        } else {
            // Asked to start when it is not running, as the desktop's calendar does.
            watch_ = g_bus_watch_name(
                G_BUS_TYPE_SESSION, registryBusName, G_BUS_NAME_WATCHER_FLAGS_AUTO_START,
                [](GDBusConnection*, const gchar*, const gchar*, gpointer data) {
                    static_cast<Worker*>(data)->serviceAppeared();
                },
                [](GDBusConnection*, const gchar*, gpointer data) { static_cast<Worker*>(data)->serviceVanished(); },
                this, nullptr);
        }
        g_main_loop_run(loop_);

        if (watch_)
            g_bus_unwatch_name(watch_);
        closeRegistry();
        if (rebuild_)
            g_source_destroy(rebuild_), g_source_unref(rebuild_), rebuild_ = nullptr;
        if (settleCheck_)
            g_source_destroy(settleCheck_), g_source_unref(settleCheck_), settleCheck_ = nullptr;
        // The calls cancelled above still answer; their answers free what they hold.
        QDeadlineTimer deadline(3000);
        while (pending_ > 0 && !deadline.hasExpired()) {
            if (!g_main_context_iteration(context_, FALSE))
                g_usleep(1000);
        }
        while (g_main_context_iteration(context_, FALSE)) {}
        g_main_context_pop_thread_default(context_);
    }

    GSource* schedule(int delayMs, GSourceFunc function, gpointer data)
    {
        GSource* source = g_timeout_source_new(guint(delayMs));
        g_source_set_callback(source, function, data, nullptr);
        g_source_attach(source, context_);
        return source;
    }

    void applyConfig(Config config)
    {
        const bool windowMoved = config.window != config_.window;
        config_ = std::move(config);
        if (!registry_)
            return;
        if (windowMoved) {
            for (auto& [uid, calendar] : calendars_) {
                if (calendar->client)
                    openView(*calendar);
            }
        }
        for (auto& [uid, calendar] : calendars_)
            calendar->dirty = true;
        syncSources();
    }

    // --- the registry ----------------------------------------------------

    void serviceAppeared()
    {
        if (registry_ || registryCancellable_)
            return;
        qCInfo(lcCalendarService) << "Servizio dei calendari del desktop disponibile";
        registryCancellable_ = g_cancellable_new();
        pending_ += 1;
        eds::e_source_registry_new(
            registryCancellable_,
            [](GObject*, GAsyncResult* result, gpointer data) {
                auto* worker = static_cast<Worker*>(data);
                worker->pending_ -= 1;
                GError* error = nullptr;
                ESourceRegistry* registry = eds::e_source_registry_new_finish(result, &error);
                if (!registry) {
                    if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
                        qCWarning(lcCalendarService)
                            << "Servizio dei calendari non raggiungibile:" << fromUtf8(error->message);
                        g_clear_object(&worker->registryCancellable_);
                        worker->available_ = false;
                        worker->publish();
                    }
                    g_error_free(error);
                    return;
                }
                worker->registryOpened(registry);
            },
            this);
    }

    void serviceVanished()
    {
        const bool was = available_ || registry_;
        if (was)
            qCWarning(lcCalendarService) << "Servizio dei calendari del desktop non più disponibile";
        closeRegistry();
        available_ = false;
        answered_ = true;
        publish();
    }

    void registryOpened(ESourceRegistry* registry)
    {
        registry_ = registry;
        available_ = true;
        answered_ = true;
        auto sync = +[](ESourceRegistry*, ESource*, gpointer data) { static_cast<Worker*>(data)->syncSources(); };
        for (const char* name :
             {"source-added", "source-removed", "source-enabled", "source-disabled", "source-changed"})
            g_signal_connect(registry_, name, G_CALLBACK(sync), this);
        g_signal_connect(registry_, "credentials-required",
                         G_CALLBACK(+[](ESourceRegistry*, ESource* source, ESourceCredentialsReason reason,
                                        const gchar*, GTlsCertificateFlags, const GError* error, gpointer data) {
                             static_cast<Worker*>(data)->credentialsRequired(source, reason, error);
                         }),
                         this);
        syncSources();
    }

    void closeRegistry()
    {
        if (registryCancellable_) {
            g_cancellable_cancel(registryCancellable_);
            g_clear_object(&registryCancellable_);
        }
        while (!calendars_.empty())
            drop(calendars_.begin()->first);
        if (registry_) {
            g_signal_handlers_disconnect_by_data(registry_, this);
            g_clear_object(&registry_);
        }
        sources_.clear();
    }

    // The account a source belongs to: its collection's (or its parent's)
    // name and the address it signs in with.
    ServiceSource describe(ESource* source) const
    {
        ServiceSource described;
        described.uid = fromUtf8(eds::e_source_get_uid(source));
        described.title = fromUtf8(eds::e_source_get_display_name(source));
        if (eds::e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR))
            described.color = normalizedColor(eds::e_source_selectable_get_color(
                eds::cast<ESourceSelectable>(eds::e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR))));
        QString name;
        QString address;
        GRef<ESource> collection(
            eds::e_source_registry_find_extension(registry_, source, E_SOURCE_EXTENSION_COLLECTION));
        if (collection) {
            name = fromUtf8(eds::e_source_get_display_name(collection.get()));
            address = fromUtf8(eds::e_source_collection_get_identity(eds::cast<ESourceCollection>(
                eds::e_source_get_extension(collection.get(), E_SOURCE_EXTENSION_COLLECTION))));
        } else if (const char* parent = eds::e_source_get_parent(source); parent && *parent) {
            if (GRef<ESource> owner(eds::e_source_registry_ref_source(registry_, parent)); owner)
                name = fromUtf8(eds::e_source_get_display_name(owner.get()));
        }
        if (!address.contains(u'@'))
            address = ownAddressOf(source);
        if (!address.contains(u'@'))
            address.clear();
        described.account = name.isEmpty() ? address
            : address.isEmpty() || name.contains(address, Qt::CaseInsensitive)
            ? name
            : QStringLiteral("%1 (%2)").arg(name, address);
        return described;
    }

    // The address the user is invited with in a calendar of an account.
    static QString ownAddressOf(ESource* source)
    {
        if (eds::e_source_has_extension(source, E_SOURCE_EXTENSION_WEBDAV_BACKEND)) {
            const QString address = fromUtf8(eds::e_source_webdav_get_email_address(
                eds::cast<ESourceWebdav>(eds::e_source_get_extension(source, E_SOURCE_EXTENSION_WEBDAV_BACKEND))));
            if (address.contains(u'@'))
                return address;
        }
        if (eds::e_source_has_extension(source, E_SOURCE_EXTENSION_AUTHENTICATION)) {
            const QString user = fromUtf8(eds::e_source_authentication_get_user(eds::cast<ESourceAuthentication>(
                eds::e_source_get_extension(source, E_SOURCE_EXTENSION_AUTHENTICATION))));
            if (user.contains(u'@'))
                return user;
        }
        return {};
    }

    // The user's addresses: the desktop's mail identities and the address
    // each calendar account signs in with.
    void collectOwnAddresses()
    {
        ownAddresses_.clear();
        GList* identities = eds::e_source_registry_list_enabled(registry_, E_SOURCE_EXTENSION_MAIL_IDENTITY);
        for (GList* item = identities; item; item = item->next) {
            const QString address = fromUtf8(eds::e_source_mail_identity_get_address(eds::cast<ESourceMailIdentity>(
                eds::e_source_get_extension(eds::cast<ESource>(item->data), E_SOURCE_EXTENSION_MAIL_IDENTITY))));
            if (const auto normalized = ICalendarFile::normalizedAddress(address))
                ownAddresses_.insert(*normalized);
        }
        g_list_free_full(identities, g_object_unref);
        GList* collections = eds::e_source_registry_list_enabled(registry_, E_SOURCE_EXTENSION_COLLECTION);
        for (GList* item = collections; item; item = item->next) {
            const QString identity = fromUtf8(eds::e_source_collection_get_identity(eds::cast<ESourceCollection>(
                eds::e_source_get_extension(eds::cast<ESource>(item->data), E_SOURCE_EXTENSION_COLLECTION))));
            if (const auto normalized = ICalendarFile::normalizedAddress(identity))
                ownAddresses_.insert(*normalized);
        }
        g_list_free_full(collections, g_object_unref);
    }

    void syncSources()
    {
        if (!registry_)
            return;
        collectOwnAddresses();
        QList<ServiceSource> listed;
        QSet<QString> wanted;
        GList* all = eds::e_source_registry_list_sources(registry_, E_SOURCE_EXTENSION_CALENDAR);
        for (GList* item = all; item; item = item->next) {
            ESource* source = eds::cast<ESource>(item->data);
            // A calendar the desktop turned off is not one the user sees.
            if (!eds::e_source_registry_check_enabled(registry_, source))
                continue;
            ServiceSource described = describe(source);
            if (described.uid.isEmpty())
                continue;
            for (const QString& address : {ownAddressOf(source)}) {
                if (const auto normalized = ICalendarFile::normalizedAddress(address))
                    ownAddresses_.insert(*normalized);
            }
            listed.append(described);
            if (config_.excluded.contains(described.uid))
                continue;
            wanted.insert(described.uid);
            auto& calendar = calendars_[described.uid];
            if (!calendar) {
                calendar = std::make_unique<Calendar>();
                calendar->owner = this;
                calendar->uid = described.uid;
                calendar->serial = ++serials_;
                calendar->source.reset(eds::cast<ESource>(g_object_ref(source)));
                // The backend says here when it waits for a password (and
                // when it got one); the question itself may have come before
                // this store listened.
                g_signal_connect(calendar->source.get(), "notify::connection-status",
                                 G_CALLBACK(+[](ESource*, GParamSpec*, gpointer data) {
                                     auto* calendar = static_cast<Calendar*>(data);
                                     calendar->owner->connectionStatusChanged(*calendar);
                                 }),
                                 calendar.get());
                open(*calendar);
            } else {
                // A new password may open a calendar that was refused.
                if (calendar->problem == Problem::authentication && !calendar->client && !calendar->connecting)
                    open(*calendar);
                calendar->dirty = true;
            }
        }
        g_list_free_full(all, g_object_unref);
        QStringList gone;
        for (const auto& [uid, calendar] : calendars_) {
            if (!wanted.contains(uid))
                gone.append(uid);
        }
        for (const QString& uid : gone) {
            qCInfo(lcCalendarService) << "Calendario non più letto:" << uid;
            drop(uid);
        }
        sources_ = listed;
        scheduleRebuild();
    }

    void credentialsRequired(ESource* source, ESourceCredentialsReason reason, const GError* error)
    {
        const QString uid = fromUtf8(eds::e_source_get_uid(source));
        // The sign-in of a collection speaks for its calendars.
        for (auto& [calendarUid, calendar] : calendars_) {
            const char* parent = eds::e_source_get_parent(calendar->source.get());
            if (calendarUid != uid && fromUtf8(parent) != uid)
                continue;
            askedForCredentials(*calendar, reason, error);
        }
        publish();
    }

    static void askedForCredentials(Calendar& calendar, ESourceCredentialsReason reason, const GError* error)
    {
        // A server that does not answer also asks for credentials (even
        // as "rejected"), with the network's error beside the question.
        const bool network =
            error && (error->domain == G_IO_ERROR || error->domain == G_RESOLVER_ERROR || error->domain == G_TLS_ERROR);
        const bool signIn = !network
            && (reason == E_SOURCE_CREDENTIALS_REASON_REQUIRED || reason == E_SOURCE_CREDENTIALS_REASON_REJECTED);
        const Problem problem = signIn ? Problem::authentication : Problem::unreachable;
        if (calendar.problem != problem)
            qCWarning(lcCalendarService) << "Calendario" << calendar.uid
                                         << (problem == Problem::authentication ? "senza credenziali"
                                                                                : "non raggiungibile")
                                         << (error ? fromUtf8(error->message) : QString());
        calendar.problem = problem;
        calendar.serverDown = problem == Problem::unreachable;
    }

    void connectionStatusChanged(Calendar& calendar)
    {
        const ESourceConnectionStatus status = eds::e_source_get_connection_status(calendar.source.get());
        if (status == E_SOURCE_CONNECTION_STATUS_AWAITING_CREDENTIALS) {
            // Whether it waits for a password or for its server the status
            // does not say; the question's own arguments do.
            pending_ += 1;
            eds::e_source_get_last_credentials_required_arguments(
                calendar.source.get(), calendar.cancellable,
                [](GObject* object, GAsyncResult* result, gpointer data) {
                    std::unique_ptr<Ticket> ticket(static_cast<Ticket*>(data));
                    ticket->worker->pending_ -= 1;
                    ESourceCredentialsReason reason = E_SOURCE_CREDENTIALS_REASON_UNKNOWN;
                    gchar* certificate = nullptr;
                    GTlsCertificateFlags certificateErrors{};
                    GError* asked = nullptr;
                    GError* error = nullptr;
                    const bool ok = eds::e_source_get_last_credentials_required_arguments_finish(
                        eds::cast<ESource>(object), result, &reason, &certificate, &certificateErrors, &asked, &error);
                    Calendar* calendar = ticket->worker->find(*ticket);
                    if (ok && calendar && reason != E_SOURCE_CREDENTIALS_REASON_UNKNOWN) {
                        askedForCredentials(*calendar, reason, asked);
                        ticket->worker->scheduleRebuild();
                    }
                    g_free(certificate);
                    if (asked)
                        g_error_free(asked);
                    if (error)
                        g_error_free(error);
                },
                new Ticket{this, calendar.uid, calendar.serial});
            return;
        } else if (status == E_SOURCE_CONNECTION_STATUS_CONNECTED
                   && (calendar.problem == Problem::authentication || calendar.serverDown)) {
            qCInfo(lcCalendarService) << "Calendario" << calendar.uid << "di nuovo raggiungibile";
            calendar.problem = Problem::none;
            calendar.serverDown = false;
        } else {
            return;
        }
        scheduleRebuild();
    }

    // --- one calendar ----------------------------------------------------

    void open(Calendar& calendar)
    {
        if (calendar.cancellable) {
            g_cancellable_cancel(calendar.cancellable);
            g_clear_object(&calendar.cancellable);
        }
        calendar.cancellable = g_cancellable_new();
        calendar.complete = false;
        calendar.connecting = true;
        calendar.settleBy = QDeadlineTimer(viewSettleMs);
        armSettleCheck();
        pending_ += 1;
        eds::e_cal_client_connect(
            calendar.source.get(), E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(config_.limits.connectTimeout.count()),
            calendar.cancellable,
            [](GObject*, GAsyncResult* result, gpointer data) {
                std::unique_ptr<Ticket> ticket(static_cast<Ticket*>(data));
                ticket->worker->pending_ -= 1;
                GError* error = nullptr;
                EClient* client = eds::e_cal_client_connect_finish(result, &error);
                Calendar* calendar = ticket->worker->find(*ticket);
                if (!calendar) {
                    if (client)
                        g_object_unref(client);
                    if (error)
                        g_error_free(error);
                    return;
                }
                ticket->worker->opened(*calendar, client ? eds::cast<ECalClient>(client) : nullptr, error);
                if (error)
                    g_error_free(error);
            },
            new Ticket{this, calendar.uid, calendar.serial});
    }

    void opened(Calendar& calendar, ECalClient* client, const GError* error)
    {
        calendar.connecting = false;
        if (!client) {
            const bool authentication =
                g_error_matches(error, eds::e_client_error_quark(), E_CLIENT_ERROR_AUTHENTICATION_REQUIRED)
                || g_error_matches(error, eds::e_client_error_quark(), E_CLIENT_ERROR_AUTHENTICATION_FAILED)
                || g_error_matches(error, eds::e_client_error_quark(), E_CLIENT_ERROR_PERMISSION_DENIED);
            calendar.problem = authentication ? Problem::authentication : Problem::unreachable;
            calendar.complete = true;
            qCWarning(lcCalendarService) << "Calendario non aperto:" << calendar.uid
                                         << fromUtf8(eds::e_source_get_display_name(calendar.source.get()))
                                         << (error ? fromUtf8(error->message) : QString());
            scheduleRebuild();
            return;
        }
        calendar.client = client;
        // The client opens while its backend still waits for a password.
        if (eds::e_source_get_connection_status(calendar.source.get())
            == E_SOURCE_CONNECTION_STATUS_AWAITING_CREDENTIALS)
            connectionStatusChanged(calendar);
        else if (calendar.problem == Problem::authentication)
            calendar.problem = Problem::none;
        g_signal_connect_data(
            client, "backend-died", G_CALLBACK(+[](EClient*, gpointer data) {
                auto* ticket = static_cast<Ticket*>(data);
                if (Calendar* calendar = ticket->worker->find(*ticket))
                    ticket->worker->backendDied(calendar);
            }),
            new Ticket{this, calendar.uid, calendar.serial},
            [](gpointer data, GClosure*) { delete static_cast<Ticket*>(data); }, GConnectFlags(0));
        openView(calendar);
    }

    void backendDied(Calendar* calendar)
    {
        if (!calendar)
            return;
        qCWarning(lcCalendarService) << "Il servizio del calendario" << calendar->uid << "si è fermato: lo riapro";
        closeClient(*calendar);
        calendar->problem = Problem::unreachable;
        struct Reopen {
            Worker* worker;
            QString uid;
            quint64 serial;
        };
        GSource* source = g_timeout_source_new(reopenDelayMs);
        g_source_set_callback(
            source,
            [](gpointer data) -> gboolean {
                auto* reopen = static_cast<Reopen*>(data);
                if (Calendar* found = reopen->worker->find({reopen->worker, reopen->uid, reopen->serial})) {
                    found->reopen = 0;
                    reopen->worker->open(*found);
                }
                return G_SOURCE_REMOVE;
            },
            new Reopen{this, calendar->uid, calendar->serial},
            [](gpointer data) { delete static_cast<Reopen*>(data); });
        // The context holds the timer from here on; the store keeps its id alone.
        calendar->reopen = g_source_attach(source, context_);
        g_source_unref(source);
        scheduleRebuild();
    }

    void closeView(Calendar& calendar)
    {
        if (!calendar.view)
            return;
        g_signal_handlers_disconnect_by_data(calendar.view, &calendar);
        eds::e_cal_client_view_stop(calendar.view, nullptr);
        g_clear_object(&calendar.view);
    }

    void closeClient(Calendar& calendar)
    {
        closeView(calendar);
        if (calendar.cancellable) {
            g_cancellable_cancel(calendar.cancellable);
            g_clear_object(&calendar.cancellable);
        }
        if (calendar.client)
            g_clear_object(&calendar.client);
    }

    void drop(const QString& uid)
    {
        const auto found = calendars_.find(uid);
        if (found == calendars_.end())
            return;
        Calendar& calendar = *found->second;
        g_signal_handlers_disconnect_by_data(calendar.source.get(), &calendar);
        closeClient(calendar);
        if (calendar.reopen) {
            if (GSource* source = g_main_context_find_source_by_id(context_, calendar.reopen))
                g_source_destroy(source);
        }
        calendars_.erase(found);
    }

    void openView(Calendar& calendar)
    {
        closeView(calendar);
        calendar.entries.clear();
        calendar.seriesFetched.clear();
        calendar.named.clear();
        calendar.unnamed = 0;
        calendar.complete = false;
        calendar.dirty = true;
        calendar.settleBy = QDeadlineTimer(viewSettleMs);
        armSettleCheck();
        const QByteArray query = "(occur-in-time-range? (make-time \"" + isoUtc(config_.from) + "\") (make-time \""
            + isoUtc(config_.to) + "\"))";
        pending_ += 1;
        eds::e_cal_client_get_view(
            calendar.client, query.constData(), calendar.cancellable,
            [](GObject* object, GAsyncResult* result, gpointer data) {
                std::unique_ptr<Ticket> ticket(static_cast<Ticket*>(data));
                ticket->worker->pending_ -= 1;
                ECalClientView* view = nullptr;
                GError* error = nullptr;
                const bool ok = eds::e_cal_client_get_view_finish(eds::cast<ECalClient>(object), result, &view, &error);
                Calendar* calendar = ticket->worker->find(*ticket);
                if (!calendar || !ok || calendar->view) {
                    if (calendar && !ok) {
                        qCWarning(lcCalendarService) << "Vista del calendario non aperta:" << calendar->uid
                                                     << (error ? fromUtf8(error->message) : QString());
                        calendar->problem = Problem::unreachable;
                        calendar->complete = true;
                        ticket->worker->scheduleRebuild();
                    }
                    if (view)
                        g_object_unref(view);
                    if (error)
                        g_error_free(error);
                    return;
                }
                ticket->worker->viewOpened(*calendar, view);
            },
            new Ticket{this, calendar.uid, calendar.serial});
    }

    void viewOpened(Calendar& calendar, ECalClientView* view)
    {
        calendar.view = view;
        auto changed = +[](ECalClientView*, const GSList* objects, gpointer data) {
            auto* calendar = static_cast<Calendar*>(data);
            calendar->owner->entriesChanged(*calendar, objects);
        };
        g_signal_connect(view, "objects-added", G_CALLBACK(changed), &calendar);
        g_signal_connect(view, "objects-modified", G_CALLBACK(changed), &calendar);
        g_signal_connect(view, "objects-removed", G_CALLBACK(+[](ECalClientView*, const GSList* ids, gpointer data) {
                             auto* calendar = static_cast<Calendar*>(data);
                             calendar->owner->entriesRemoved(*calendar, ids);
                         }),
                         &calendar);
        g_signal_connect(view, "complete", G_CALLBACK(+[](ECalClientView*, const GError* error, gpointer data) {
                             auto* calendar = static_cast<Calendar*>(data);
                             calendar->owner->viewComplete(*calendar, error);
                         }),
                         &calendar);
        GError* error = nullptr;
        eds::e_cal_client_view_start(view, &error);
        if (error) {
            qCWarning(lcCalendarService) << "Vista del calendario non avviata:" << calendar.uid
                                         << fromUtf8(error->message);
            g_error_free(error);
            calendar.problem = Problem::unreachable;
            calendar.complete = true;
            scheduleRebuild();
        }
    }

    void entriesChanged(Calendar& calendar, const GSList* objects)
    {
        for (const GSList* item = objects; item; item = item->next) {
            auto* component = static_cast<ICalComponent*>(item->data);
            forgetNamed(calendar, eds::i_cal_component_get_uid(component));
            keep(calendar, component);
            // A series in the window brings every occurrence saved apart from
            // it, also those moved out of the window: they no longer fall on
            // the dates the series gives.
            if (eds::i_cal_component_count_properties(component, I_CAL_RRULE_PROPERTY) > 0
                || eds::i_cal_component_count_properties(component, I_CAL_RDATE_PROPERTY) > 0) {
                const char* uid = eds::i_cal_component_get_uid(component);
                if (uid && !calendar.seriesFetched.contains(QByteArray(uid)))
                    fetchSeries(calendar, QByteArray(uid));
            }
        }
        calendar.dirty = true;
        scheduleRebuild();
    }

    // Names an event the reading dropped or bounded, once per view.
    static void name(Calendar& calendar, const QString& uid, const QString& what)
    {
        if (calendar.named.contains(uid + u'\n' + what))
            return;
        if (calendar.named.size() >= flawsNamedPerView) {
            if (calendar.unnamed++ == 0)
                qCWarning(lcCalendarService) << "Altri eventi con difetti non elencati:" << calendar.uid;
            return;
        }
        calendar.named.insert(uid + u'\n' + what);
        qCWarning(lcCalendarService).noquote()
            << QStringLiteral("Evento %1 del calendario %2: %3")
                   .arg(uid.isEmpty() ? QStringLiteral("senza UID") : uid, calendar.uid, what);
    }

    // A changed or removed event may be named again for what its new text holds.
    static void forgetNamed(Calendar& calendar, const char* uid)
    {
        const QString prefix = fromUtf8(uid) + u'\n';
        for (auto it = calendar.named.begin(); it != calendar.named.end();)
            it = it->startsWith(prefix) ? calendar.named.erase(it) : std::next(it);
    }

    void keep(Calendar& calendar, ICalComponent* component)
    {
        if (eds::i_cal_component_isa(component) != I_CAL_VEVENT_COMPONENT)
            return;
        const char* uid = eds::i_cal_component_get_uid(component);
        GText rid(eds::e_cal_util_component_get_recurid_as_string(component));
        const QByteArray key = entryKey(uid, rid.get());
        GText text(eds::i_cal_component_as_ical_string(component));
        if (!text)
            return;
        const qsizetype size = qsizetype(strlen(text.get()));
        if (size > config_.limits.maximumEventBytes) {
            name(calendar, fromUtf8(uid), QStringLiteral("testo troppo grande (%1 byte), evento ignorato").arg(size));
            calendar.entries.erase(key);
            return;
        }
        if (calendar.entries.size() >= std::size_t(config_.limits.maximumEventsPerCalendar)
            && !calendar.entries.contains(key)) {
            if (!calendar.overCount)
                qCWarning(lcCalendarService) << "Calendario con troppi eventi, letti i primi"
                                             << config_.limits.maximumEventsPerCalendar << ":" << calendar.uid;
            calendar.overCount = true;
            return;
        }
        calendar.entries[key] = QByteArray(text.get(), size);
        for (const auto& match : tzidPattern().globalMatch(QString::fromUtf8(text.get(), size))) {
            const QByteArray tzid = match.captured(1).toUtf8();
            if (!calendar.zonesAsked.contains(tzid))
                calendar.zonesMissing.insert(tzid);
        }
    }

    void fetchSeries(Calendar& calendar, const QByteArray& uid)
    {
        calendar.seriesFetched.insert(uid);
        pending_ += 1;
        calendar.fetching += 1;
        eds::e_cal_client_get_objects_for_uid(
            calendar.client, uid.constData(), calendar.cancellable,
            [](GObject* object, GAsyncResult* result, gpointer data) {
                std::unique_ptr<Ticket> ticket(static_cast<Ticket*>(data));
                ticket->worker->pending_ -= 1;
                GSList* components = nullptr;
                GError* error = nullptr;
                const bool ok = eds::e_cal_client_get_objects_for_uid_finish(eds::cast<ECalClient>(object), result,
                                                                             &components, &error);
                if (Calendar* calendar = ticket->worker->find(*ticket)) {
                    calendar->fetching -= 1;
                    if (ok) {
                        for (GSList* item = components; item; item = item->next)
                            ticket->worker->keep(
                                *calendar,
                                eds::e_cal_component_get_icalcomponent(eds::cast<ECalComponent>(item->data)));
                        calendar->dirty = true;
                    }
                    ticket->worker->scheduleRebuild();
                }
                g_slist_free_full(components, g_object_unref);
                if (error)
                    g_error_free(error);
            },
            new Ticket{this, calendar.uid, calendar.serial});
    }

    void entriesRemoved(Calendar& calendar, const GSList* ids)
    {
        for (const GSList* item = ids; item; item = item->next) {
            auto* id = static_cast<ECalComponentId*>(item->data);
            const char* uid = eds::e_cal_component_id_get_uid(id);
            const char* rid = eds::e_cal_component_id_get_rid(id);
            forgetNamed(calendar, uid);
            if (rid && *rid) {
                calendar.entries.erase(entryKey(uid, rid));
                continue;
            }
            // The series goes with every occurrence saved apart from it.
            const QByteArray prefix = entryKey(uid, nullptr);
            for (auto it = calendar.entries.begin(); it != calendar.entries.end();)
                it = it->first.startsWith(prefix) ? calendar.entries.erase(it) : std::next(it);
            calendar.seriesFetched.remove(QByteArray(uid ? uid : ""));
        }
        calendar.dirty = true;
        scheduleRebuild();
    }

    void viewComplete(Calendar& calendar, const GError* error)
    {
        if (error) {
            qCWarning(lcCalendarService) << "Lettura del calendario incompleta:" << calendar.uid
                                         << fromUtf8(error->message);
            calendar.problem = Problem::unreachable;
        } else if (calendar.problem == Problem::unreachable && !calendar.serverDown) {
            calendar.problem = Problem::none;
        }
        calendar.complete = true;
        scheduleRebuild();
    }

    void fetchZones(Calendar& calendar)
    {
        if (!calendar.client)
            return;
        const QSet<QByteArray> missing = std::exchange(calendar.zonesMissing, {});
        for (const QByteArray& tzid : missing) {
            calendar.zonesAsked.insert(tzid);
            ICalTimezone* zone = nullptr;
            GError* error = nullptr;
            // Answered from the client's own cache for zones it has seen.
            if (!eds::e_cal_client_get_timezone_sync(calendar.client, tzid.constData(), &zone, nullptr, &error)
                || !zone) {
                if (error)
                    g_error_free(error);
                continue;
            }
            GRef<ICalComponent> component(eds::i_cal_timezone_get_component(zone));
            if (!component)
                continue;
            GText text(eds::i_cal_component_as_ical_string(component.get()));
            if (!text)
                continue;
            const QByteArray vtimezone(text.get());
            // A zone that cannot be read within bounds is left out alone: its
            // events fall back to the system's zone of that name.
            QString refusal;
            const std::lock_guard lock(ICalendarFile::libraryLock());
            if (!ICalendarFile::parse("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + vtimezone + "END:VCALENDAR\r\n",
                                      &refusal)) {
                qCWarning(lcCalendarService) << "Fuso orario ignorato:" << calendar.uid << tzid << refusal;
                continue;
            }
            calendar.zones.insert(tzid, vtimezone);
        }
    }

    // --- reading ---------------------------------------------------------

    void scheduleRebuild()
    {
        if (rebuild_)
            return;
        rebuild_ = schedule(
            rebuildDelayMs,
            [](gpointer data) -> gboolean {
                auto* worker = static_cast<Worker*>(data);
                g_source_unref(worker->rebuild_);
                worker->rebuild_ = nullptr;
                worker->rebuild();
                return G_SOURCE_REMOVE;
            },
            this);
    }

    // A calendar still being read holds back the others until its deadline;
    // one that waits for a password, or whose server the service cannot
    // reach, will not answer sooner and is named instead.
    static bool holdsBack(const Calendar& calendar)
    {
        return (!calendar.complete || calendar.fetching > 0) && !calendar.settleBy.hasExpired()
            && calendar.problem == Problem::none;
    }

    void armSettleCheck(int delayMs = viewSettleMs + 100)
    {
        if (settleCheck_)
            return;
        settleCheck_ = schedule(
            delayMs,
            [](gpointer data) -> gboolean {
                auto* worker = static_cast<Worker*>(data);
                g_source_unref(worker->settleCheck_);
                worker->settleCheck_ = nullptr;
                worker->publish();
                // A calendar opened again since has a later deadline.
                qint64 next = -1;
                for (const auto& [uid, calendar] : worker->calendars_) {
                    if (holdsBack(*calendar))
                        next = std::max(next, calendar->settleBy.remainingTime());
                }
                if (next >= 0)
                    worker->armSettleCheck(int(next) + 100);
                return G_SOURCE_REMOVE;
            },
            this);
    }

    QByteArray calendarText(const Calendar& calendar, const QList<QByteArray>& entries) const
    {
        QByteArray text("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Talvo//Desk//EN\r\n");
        for (const QByteArray& zone : calendar.zones)
            text += zone;
        for (const QByteArray& entry : entries)
            text += entry;
        text += "END:VCALENDAR\r\n";
        return text;
    }

    // Parses and expands the entries in the window; true when within bounds.
    bool expand(const Calendar& calendar, const QList<QByteArray>& entries, const ICalendarFile::Reading& reading,
                QList<CalendarEvent>& out) const
    {
        const auto file = ICalendarFile::parse(calendarText(calendar, entries));
        if (!file)
            return entries.isEmpty();
        return file->occurrences(config_.from, config_.to, reading, out) == ICalendarFile::Outcome::complete;
    }

    void read(Calendar& calendar, const QString& title)
    {
        fetchZones(calendar);
        calendar.events.clear();
        ICalendarFile::Reading reading;
        reading.floatingZone = config_.floatingZone;
        reading.ownAddresses = ownAddresses_;
        reading.calendarTitle = title;
        QList<ICalendarFile::Flaw> flaws;
        reading.flaws = &flaws;
        // Named after the reading, outside the library's lock.
        const auto nameFlaws = qScopeGuard([&] {
            for (const ICalendarFile::Flaw& flaw : std::as_const(flaws))
                name(calendar, flaw.identifier, flaw.what);
        });
        reading.bounds.maximumSteps = config_.limits.maximumSteps;
        QDeadlineTimer deadline(config_.limits.timePerCalendar);
        reading.bounds.stop = [&deadline] { return deadline.hasExpired(); };
        QList<QByteArray> all;
        all.reserve(qsizetype(calendar.entries.size()));
        for (const auto& [key, entry] : calendar.entries)
            all.append(entry);

        // libecal parsed these entries outside this lock, which libical allows
        // (ICalendarFile::libraryLock()); our own parsing takes turns with the files'.
        const std::lock_guard lock(ICalendarFile::libraryLock());
        if (expand(calendar, all, reading, calendar.events)) {
            if (calendar.problem == Problem::overLimits)
                calendar.problem = Problem::none;
            return;
        }
        // One series past the bounds must not cost the calendar its other
        // events: each series is read on its own, and the ones past their
        // share are left out.
        calendar.events.clear();
        std::map<QByteArray, QList<QByteArray>> series;
        for (const auto& [key, entry] : calendar.entries)
            series[key.left(key.indexOf('\n'))].append(entry);
        QDeadlineTimer whole(config_.limits.timePerCalendar);
        int skipped = 0;
        for (const auto& [uid, entries] : series) {
            QDeadlineTimer own(std::min<qint64>(whole.remainingTime(), config_.limits.timePerCalendar.count() / 10));
            reading.bounds.stop = [&own] { return own.hasExpired(); };
            reading.bounds.maximumSteps = std::max<qint64>(config_.limits.maximumSteps / 10, 1000);
            if (whole.hasExpired() || !expand(calendar, entries, reading, calendar.events)) {
                skipped += 1;
                flaws.append(
                    {QString::fromUtf8(uid), QStringLiteral("ricorrenze oltre il lavoro consentito, evento ignorato")});
            }
        }
        calendar.problem = skipped == int(series.size()) && skipped > 0 ? Problem::overLimits : calendar.problem;
    }

    void rebuild()
    {
        for (auto& [uid, calendar] : calendars_) {
            if (!calendar->dirty)
                continue;
            calendar->dirty = false;
            QString title = uid;
            for (const ServiceSource& source : std::as_const(sources_)) {
                if (source.uid == uid)
                    title = source.title;
            }
            read(*calendar, title);
        }
        publish();
    }

    void publish()
    {
        Snapshot snapshot;
        snapshot.window = config_.window;
        snapshot.from = config_.from;
        snapshot.to = config_.to;
        snapshot.available = available_;
        snapshot.settled = answered_;
        for (ServiceSource source : std::as_const(sources_)) {
            const auto found = calendars_.find(source.uid);
            if (found != calendars_.end()) {
                const Calendar& calendar = *found->second;
                source.problem = calendar.problem;
                if (holdsBack(calendar))
                    snapshot.settled = false;
                if (calendar.problem != Problem::authentication)
                    snapshot.events += calendar.events;
            }
            snapshot.sources.append(source);
        }
        if (registryCancellable_ && !registry_)
            snapshot.settled = false;
        publish_(std::move(snapshot));
    }

    Config config_;
    Publish publish_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::thread thread_;
    guint watch_ = 0;
    GCancellable* registryCancellable_ = nullptr;
    ESourceRegistry* registry_ = nullptr;
    bool available_ = false;
    bool answered_ = false;
    QList<ServiceSource> sources_;
    QSet<QString> ownAddresses_;
    std::map<QString, std::unique_ptr<Calendar>> calendars_;
    quint64 serials_ = 0;
    int pending_ = 0;
    GSource* rebuild_ = nullptr;
    GSource* settleCheck_ = nullptr;
};

} // namespace

struct EdsCalendarStore::Private {
    EdsCalendarStore* q;
    CalendarSettings settings;
    QTimeZone floatingZone;
    ReadLimits limits;
    std::unique_ptr<Worker> worker;
    Snapshot last;
    quint64 window = 0;
    Date from;
    Date to;

    Private(EdsCalendarStore* q, SettingsStore& settings, QTimeZone floatingZone)
        : q(q), settings(settings), floatingZone(std::move(floatingZone))
    {
    }

    bool hasAccess() const { return settings.hasAccess(); }

    QSet<QString> excluded() const
    {
        const QStringList list = settings.excludedSources();
        return QSet<QString>(list.begin(), list.end());
    }

    Config config() const { return {excluded(), window, from, to, floatingZone, limits}; }

    void startOrStop()
    {
        if (!hasAccess()) {
            worker.reset();
            last = {};
            return;
        }
        if (worker)
            return;
        if (window == 0)
            moveWindow(Date::fromQDateTime(QDateTime::currentDateTimeUtc()),
                       Date::fromQDateTime(QDateTime::currentDateTimeUtc()));
        QPointer<EdsCalendarStore> store(q);
        worker = std::make_unique<Worker>(config(), [store](Snapshot snapshot) {
            QMetaObject::invokeMethod(
                store.data(),
                [store, snapshot = std::move(snapshot)]() mutable {
                    if (store)
                        store->d_->received(std::move(snapshot));
                },
                Qt::QueuedConnection);
        });
    }

    void moveWindow(Date start, Date end)
    {
        Date newFrom = start.addingSeconds(-viewBeforeSeconds);
        Date newTo = end.addingSeconds(viewAfterSeconds);
        if (window != 0) {
            const Date joinedFrom = std::min(newFrom, from);
            const Date joinedTo = std::max(newTo, to);
            if (joinedTo.secondsSince(joinedFrom) <= longestViewSeconds) {
                newFrom = joinedFrom;
                newTo = joinedTo;
            }
        }
        from = newFrom;
        to = newTo;
        window += 1;
    }

    void received(Snapshot snapshot)
    {
        if (!worker)
            return;
        // A reading of an earlier window keeps answering for what it holds
        // until the new one is complete.
        if (!snapshot.settled && snapshot.window != last.window && last.window != 0) {
            last.available = snapshot.available;
            last.sources = snapshot.sources;
        } else {
            last = std::move(snapshot);
        }
        Q_EMIT q->changed();
    }
};

EdsCalendarStore::EdsCalendarStore(SettingsStore& settings, QTimeZone floatingZone, QObject* parent)
    : CalendarStore(parent), d_(std::make_unique<Private>(this, settings, std::move(floatingZone)))
{
    connect(&settings, &SettingsStore::changed, this, [this](const QString& key) {
        const auto setting = CalendarSettings::which(key);
        if (setting == CalendarSettings::Setting::access) {
            d_->startOrStop();
            Q_EMIT changed();
        } else if (setting == CalendarSettings::Setting::excludedSources) {
            if (d_->worker)
                d_->worker->configure(d_->config());
            Q_EMIT changed();
        }
    });
    d_->startOrStop();
}

EdsCalendarStore::~EdsCalendarStore() = default;

CalendarAuthorization EdsCalendarStore::authorizationStatus() const { return d_->settings.authorization(); }

QCoro::Task<bool> EdsCalendarStore::requestFullAccess()
{
    co_return authorizationStatus() == CalendarAuthorization::fullAccess;
}

QList<CalendarEvent> EdsCalendarStore::events(Date start, Date end)
{
    QList<CalendarEvent> found;
    if (!d_->hasAccess() || !(end > start))
        return found;
    d_->startOrStop();
    const bool covered = d_->from <= start && end.addingSeconds(viewAheadSeconds) <= d_->to;
    if (!covered) {
        d_->moveWindow(start, end);
        d_->worker->configure(d_->config());
    }
    const QSet<QString> excluded = d_->excluded();
    for (const CalendarEvent& event : std::as_const(d_->last.events)) {
        const Date eventEnd = event.endDate.value_or(event.startDate);
        if (event.startDate < end && (eventEnd > start || (eventEnd == event.startDate && event.startDate >= start)))
            found.append(event);
    }
    return found;
}

QList<CalendarSource> EdsCalendarStore::sources() const
{
    QList<CalendarSource> listed;
    if (!d_->hasAccess())
        return listed;
    const QSet<QString> excluded = d_->excluded();
    for (const ServiceSource& source : std::as_const(d_->last.sources)) {
        CalendarSource item;
        item.identifier = source.uid;
        item.title = source.title;
        item.account = source.account;
        item.color = source.color;
        item.origin = CalendarOrigin::service;
        item.excluded = excluded.contains(source.uid);
        if (!item.excluded) {
            switch (source.problem) {
            case Problem::none:
                break;
            case Problem::authentication:
                item.problem = text("calendar.problem.signIn");
                break;
            case Problem::unreachable:
                item.problem = text("calendar.problem.unreachable");
                break;
            case Problem::overLimits:
                item.problem = text("calendar.problem.overLimits");
                break;
            }
        }
        listed.append(item);
    }
    return listed;
}

bool EdsCalendarStore::isServiceAvailable() const { return d_->hasAccess() && d_->last.available; }

void EdsCalendarStore::setReadLimits(const ReadLimits& limits)
{
    d_->limits = limits;
    if (d_->worker)
        d_->worker->configure(d_->config());
}

bool EdsCalendarStore::isSettled() const { return d_->worker && d_->last.settled && d_->last.window == d_->window; }

} // namespace talvo::platform
