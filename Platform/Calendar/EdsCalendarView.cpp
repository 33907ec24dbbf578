/*
 * Keeps a live copy of one calendar's events as iCalendar text and expands it into events on
 * request. open() connects a client, opened() asks for a view over the host's window, and
 * viewOpened() starts it; from then on the view's signals feed entries_ through keep(). Changes
 * set dirty_ and tell the host, and read() later turns entries_ and zones_ into events_.
 * Asynchronous answers carry a Ticket and look the view up again by UID and serial, so an answer
 * that outlives its view finds nothing to touch. Failures end up in problem_, and lost or refused
 * connections are retried by a timer on the host's context.
 */
#include "Platform/Calendar/EdsCalendarView.h"

#include "Platform/Calendar/ICalendarFile.h"
#include "Support/Log.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcCalendarService, "Calendar")

namespace {

using eds::fromUtf8;
using eds::GRef;
using eds::GText;

// Events of one calendar named in the log for what was dropped or bounded of
// them, per view; past it only how many more.
constexpr int flawsNamedPerView = 100;

// Writes the time in the form the view's query takes, in UTC whatever the system's zone: 86400
// seconds gives 19700102T000000Z.
QByteArray isoUtc(Date date)
{
    return QDateTime::fromSecsSinceEpoch(qint64(date.secondsSince1970), QTimeZone::utc())
        .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))
        .toLatin1();
}

// Finds the zones an event names as a parameter: in DTSTART;TZID=Europe/Rome:20240501T090000 it
// captures Europe/Rome, with or without quotes around it. The property line TZID:Europe/Rome does
// not match, since the pattern wants an equals sign.
const QRegularExpression& tzidPattern()
{
    // Compiled at the first call and shared by the later ones, since keep() runs it over each
    // entry it stores.
    static const QRegularExpression pattern(QStringLiteral("TZID=\"?([^\";:\\r\\n]+)\"?[;:]"));
    return pattern;
}

} // namespace

EdsCalendarView::EdsCalendarView(EdsCalendarHost& host, QString uid, quint64 serial, GRef<ESource> source)
    : host_(host), uid_(std::move(uid)), serial_(serial), source_(std::move(source))
{
    // The backend says here when it waits for a password (and when it got
    // one); the question itself may have come before this store listened.
    g_signal_connect(source_.get(), "notify::connection-status", G_CALLBACK(+[](ESource*, GParamSpec*, gpointer data) {
                         static_cast<EdsCalendarView*>(data)->connectionStatusChanged();
                     }),
                     this);
}

// Calls still in flight are not waited for: they are cancelled, and their tickets no longer find
// this view when they answer.
EdsCalendarView::~EdsCalendarView()
{
    // The handler holds a bare pointer to this view, and the source can outlive it through other
    // references, so it must be disconnected here.
    g_signal_handlers_disconnect_by_data(source_.get(), this);
    closeClient();
    cancelReopen();
}

QString EdsCalendarView::parentUid() const { return fromUtf8(eds::e_source_get_parent(source_.get())); }

void EdsCalendarView::sourceChanged()
{
    // A new password may open a calendar that was refused.
    if (problem_ == EdsCalendarProblem::authentication && !client_ && !connecting_)
        open();
    // Set even when no entry changed, because read() also depends on the title and addresses its
    // caller passes in.
    dirty_ = true;
}

void EdsCalendarView::windowMoved()
{
    // Without a client there is nothing to move: once one connects, opened() calls openView(),
    // which takes the host's window as it is by then.
    if (client_)
        openView();
}

// Sorts the service's question into a missing sign-in or an unreachable server. A rejected
// password with a G_IO_ERROR beside it counts as unreachable; the same reason with no network
// error counts as authentication. Reasons other than required and rejected also count as
// unreachable.
void EdsCalendarView::credentialsRequired(ESourceCredentialsReason reason, const GError* error)
{
    // A server that does not answer also asks for credentials (even
    // as "rejected"), with the network's error beside the question.
    const bool network =
        error && (error->domain == G_IO_ERROR || error->domain == G_RESOLVER_ERROR || error->domain == G_TLS_ERROR);
    const bool signIn =
        !network && (reason == E_SOURCE_CREDENTIALS_REASON_REQUIRED || reason == E_SOURCE_CREDENTIALS_REASON_REJECTED);
    const EdsCalendarProblem problem = signIn ? EdsCalendarProblem::authentication : EdsCalendarProblem::unreachable;
    // The service may ask repeatedly for the same cause, so the log gets a line only when the
    // problem changes.
    if (problem_ != problem)
        qCWarning(lcCalendarService) << "Calendario" << uid_
                                     << (problem == EdsCalendarProblem::authentication ? "senza credenziali"
                                                                                       : "non raggiungibile")
                                     << (error ? fromUtf8(error->message) : QString());
    problem_ = problem;
    // Remembered apart from problem_, because viewComplete() clears an unreachable problem unless
    // the server itself is known to be down.
    serverDown_ = problem == EdsCalendarProblem::unreachable;
}

// Runs on the source's notification and also directly from opened(), for a status that was already
// set when the client connected.
void EdsCalendarView::connectionStatusChanged()
{
    const ESourceConnectionStatus status = eds::e_source_get_connection_status(source_.get());
    if (status == E_SOURCE_CONNECTION_STATUS_AWAITING_CREDENTIALS) {
        // Whether it waits for a password or for its server the status
        // does not say; the question's own arguments do.
        host_.calls().started();
        eds::e_source_get_last_credentials_required_arguments(
            source_.get(), cancellable_,
            [](GObject* object, GAsyncResult* result, gpointer data) {
                // Owned from the first line, so each way out of the callback frees the ticket.
                std::unique_ptr<Ticket> ticket(static_cast<Ticket*>(data));
                // Counted before the view is looked up: started() was called for this request, and
                // the balance must hold even when the view is gone.
                ticket->host->calls().answered();
                ESourceCredentialsReason reason = E_SOURCE_CREDENTIALS_REASON_UNKNOWN;
                gchar* certificate = nullptr;
                GTlsCertificateFlags certificateErrors{};
                GError* asked = nullptr;
                GError* error = nullptr;
                const bool ok = eds::e_source_get_last_credentials_required_arguments_finish(
                    eds::cast<ESource>(object), result, &reason, &certificate, &certificateErrors, &asked, &error);
                EdsCalendarView* view = ticket->find();
                // An unknown reason means there was no question to sort, so the present problem
                // stays as it is.
                if (ok && view && reason != E_SOURCE_CREDENTIALS_REASON_UNKNOWN) {
                    view->credentialsRequired(reason, asked);
                    view->host_.viewChanged();
                }
                // The finish call hands over the certificate text and both errors, so they are
                // freed here even when the view is gone or the reason was not used.
                g_free(certificate);
                if (asked)
                    g_error_free(asked);
                if (error)
                    g_error_free(error);
            },
            new Ticket(ticket()));
        // The host is told from the answer instead, once problem_ has been settled.
        return;
    } else if (status == E_SOURCE_CONNECTION_STATUS_CONNECTED
               && (problem_ == EdsCalendarProblem::authentication || serverDown_)) {
        // Reached only for a missing sign-in or a server reported down. An unreachable problem
        // with another cause, such as a view that failed to start, is left for viewComplete() to
        // clear.
        qCInfo(lcCalendarService) << "Calendario" << uid_ << "di nuovo raggiungibile";
        problem_ = EdsCalendarProblem::none;
        serverDown_ = false;
    } else {
        return;
    }
    host_.viewChanged();
}

// Starts a connection from scratch, whether first asked for, after a refusal, or from the reopen
// timer. The result comes later in opened().
void EdsCalendarView::open()
{
    // A timer still pending would otherwise open the calendar a second time after this attempt.
    cancelReopen();
    if (cancellable_) {
        g_cancellable_cancel(cancellable_);
        g_clear_object(&cancellable_);
    }
    // A cancelled GCancellable stays cancelled, so each connection needs a new one. The view
    // request and the series fetches made on this connection share it, which lets closeClient()
    // stop them together.
    cancellable_ = g_cancellable_new();
    complete_ = false;
    // Keeps sourceChanged() from starting another connection while this one is pending.
    connecting_ = true;
    settleBy_ = QDeadlineTimer(settleMs);
    host_.viewStarted();
    host_.calls().started();
    eds::e_cal_client_connect(
        source_.get(), E_CAL_CLIENT_SOURCE_TYPE_EVENTS, guint32(host_.window().limits.connectTimeout.count()),
        cancellable_,
        [](GObject*, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Ticket> ticket(static_cast<Ticket*>(data));
            ticket->host->calls().answered();
            GError* error = nullptr;
            EClient* client = eds::e_cal_client_connect_finish(result, &error);
            EdsCalendarView* view = ticket->find();
            // With no view left to take it, the reference returned by the finish call has to be
            // dropped here.
            if (!view) {
                if (client)
                    g_object_unref(client);
                if (error)
                    g_error_free(error);
                return;
            }
            // A client passed on becomes the view's to release; the error stays with this
            // callback, so opened() must copy what it wants to keep of it.
            view->opened(client ? eds::cast<ECalClient>(client) : nullptr, error);
            if (error)
                g_error_free(error);
        },
        new Ticket(ticket()));
}

// Takes over the reference to the client, or records why there is none. A null error matches none
// of the sign-in codes and so counts as unreachable.
void EdsCalendarView::opened(ECalClient* client, const GError* error)
{
    connecting_ = false;
    if (!client) {
        const bool authentication =
            g_error_matches(error, eds::e_client_error_quark(), E_CLIENT_ERROR_AUTHENTICATION_REQUIRED)
            || g_error_matches(error, eds::e_client_error_quark(), E_CLIENT_ERROR_AUTHENTICATION_FAILED)
            || g_error_matches(error, eds::e_client_error_quark(), E_CLIENT_ERROR_PERMISSION_DENIED);
        problem_ = authentication ? EdsCalendarProblem::authentication : EdsCalendarProblem::unreachable;
        // A refusal is an answer too: the calendar stops holding back the others while it waits to
        // be retried.
        complete_ = true;
        const QString why = error ? fromUtf8(error->message) : QString();
        // Named once for each reason, not at every try.
        if (why != refusal_)
            qCWarning(lcCalendarService) << "Calendario non aperto:" << uid_
                                         << fromUtf8(eds::e_source_get_display_name(source_.get())) << why;
        refusal_ = why;
        // One refused for its sign-in is opened again when the registry
        // says its source changed (a password given). Any other is tried
        // again: the factory may be starting, or its own registry may not
        // yet know the source when the service has just come back.
        if (!authentication) {
            // The delay used now is the one stored before doubling: successive refusals wait 1, 2,
            // 4, 8, 16 and 32 seconds, then 60 each time, since 64 is cut to the longest.
            scheduleReopen(reopenDelay_);
            reopenDelay_ = std::min(reopenDelay_ * 2, longestReopenDelayMs);
        }
        host_.viewChanged();
        return;
    }
    // After a success the same reason is news again and will be logged, and the next refusal
    // starts from the shortest delay.
    refusal_.clear();
    reopenDelay_ = reopenDelayMs;
    client_ = client;
    // The client opens while its backend still waits for a password.
    if (eds::e_source_get_connection_status(source_.get()) == E_SOURCE_CONNECTION_STATUS_AWAITING_CREDENTIALS)
        connectionStatusChanged();
    else if (problem_ == EdsCalendarProblem::authentication)
        problem_ = EdsCalendarProblem::none;
    // The handler carries a ticket and not this pointer, because closeClient() releases the client
    // without disconnecting it and other references may keep it alive. The closure owns the ticket
    // and deletes it when it goes.
    g_signal_connect_data(
        client, "backend-died", G_CALLBACK(+[](EClient*, gpointer data) {
            if (EdsCalendarView* view = static_cast<Ticket*>(data)->find())
                view->backendDied();
        }),
        new Ticket(ticket()), [](gpointer data, GClosure*) { delete static_cast<Ticket*>(data); }, GConnectFlags(0));
    openView();
}

// The client is tied to the process that stopped, so it is dropped and a new one is opened after a
// fixed second. events_ keeps what was last read in the meantime.
void EdsCalendarView::backendDied()
{
    qCWarning(lcCalendarService) << "Il servizio del calendario" << uid_ << "si è fermato: lo riapro";
    closeClient();
    problem_ = EdsCalendarProblem::unreachable;
    scheduleReopen(reopenDelayMs);
    host_.viewChanged();
}

// Arms the single timer that calls open(), replacing one already waiting. The delay is in
// milliseconds.
void EdsCalendarView::scheduleReopen(int delayMs)
{
    cancelReopen();
    GSource* source = g_timeout_source_new(guint(delayMs));
    g_source_set_callback(
        source,
        [](gpointer data) -> gboolean {
            if (EdsCalendarView* view = static_cast<Ticket*>(data)->find()) {
                // Forgotten before open(), whose cancelReopen() would otherwise go after the very
                // timer that is running.
                view->reopen_ = 0;
                view->open();
            }
            return G_SOURCE_REMOVE;
        },
        new Ticket(ticket()), [](gpointer data) { delete static_cast<Ticket*>(data); });
    // The context holds the timer from here on; the view keeps its id alone.
    reopen_ = g_source_attach(source, host_.context());
    // Attaching gave the context its own reference; this drops the one from
    // g_timeout_source_new(). The ticket is deleted with the callback data, whether the timer
    // fires or is destroyed first.
    g_source_unref(source);
}

void EdsCalendarView::cancelReopen()
{
    if (!reopen_)
        return;
    // The id is looked up in the host's context, because g_source_remove() searches the default
    // one only.
    if (GSource* source = g_main_context_find_source_by_id(host_.context(), reopen_))
        g_source_destroy(source);
    reopen_ = 0;
}

void EdsCalendarView::closeView()
{
    if (!view_)
        return;
    // The view's signals carry a bare pointer to this object, so they are cut before the view is
    // stopped and released; a later signal from it must not reach here.
    g_signal_handlers_disconnect_by_data(view_, this);
    eds::e_cal_client_view_stop(view_, nullptr);
    g_clear_object(&view_);
}

// Ends the view first, then the calls still running, then the client they were made on. Each step
// tolerates having nothing to do, so it may be called at any stage of a connection.
void EdsCalendarView::closeClient()
{
    closeView();
    if (cancellable_) {
        g_cancellable_cancel(cancellable_);
        g_clear_object(&cancellable_);
    }
    if (client_)
        g_clear_object(&client_);
}

// Needs a connected client. Entries, fetched series and named flaws belong to one view and start
// empty; zones_ is kept, as a zone's text does not depend on the window. events_ also keeps its
// last reading until read() replaces it. fetching_ must not be reset, because fetches already sent
// still count themselves down when they answer.
void EdsCalendarView::openView()
{
    closeView();
    entries_.clear();
    seriesFetched_.clear();
    named_.clear();
    unnamed_ = 0;
    complete_ = false;
    dirty_ = true;
    settleBy_ = QDeadlineTimer(settleMs);
    host_.viewStarted();
    const EdsReadWindow& window = host_.window();
    // Asks the service for what occurs in the window, recurrences included, so a series that began
    // before the window is still delivered if one of its dates falls inside.
    const QByteArray query =
        "(occur-in-time-range? (make-time \"" + isoUtc(window.from) + "\") (make-time \"" + isoUtc(window.to) + "\"))";
    host_.calls().started();
    eds::e_cal_client_get_view(
        client_, query.constData(), cancellable_,
        [](GObject* object, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Ticket> ticket(static_cast<Ticket*>(data));
            ticket->host->calls().answered();
            ECalClientView* view = nullptr;
            GError* error = nullptr;
            const bool ok = eds::e_cal_client_get_view_finish(eds::cast<ECalClient>(object), result, &view, &error);
            EdsCalendarView* calendar = ticket->find();
            if (!calendar || !ok || calendar->view_) {
                if (calendar && !ok) {
                    qCWarning(lcCalendarService) << "Vista del calendario non aperta:" << calendar->uid_
                                                 << (error ? fromUtf8(error->message) : QString());
                    calendar->problem_ = EdsCalendarProblem::unreachable;
                    // A view that could not be had will send no completion signal, so the reading
                    // is marked as answered here.
                    calendar->complete_ = true;
                    calendar->host_.viewChanged();
                }
                // A view object that is not kept still carries a reference of ours.
                if (view)
                    g_object_unref(view);
                if (error)
                    g_error_free(error);
                return;
            }
            // From here the reference belongs to the calendar, and closeView() releases it.
            calendar->viewOpened(view);
        },
        new Ticket(ticket()));
}

void EdsCalendarView::viewOpened(ECalClientView* view)
{
    view_ = view;
    // Added and modified entries take the same path, because keep() overwrites whatever is stored
    // under the same key.
    auto changed = +[](ECalClientView*, const GSList* objects, gpointer data) {
        static_cast<EdsCalendarView*>(data)->entriesChanged(objects);
    };
    g_signal_connect(view, "objects-added", G_CALLBACK(changed), this);
    g_signal_connect(view, "objects-modified", G_CALLBACK(changed), this);
    g_signal_connect(view, "objects-removed", G_CALLBACK(+[](ECalClientView*, const GSList* ids, gpointer data) {
                         static_cast<EdsCalendarView*>(data)->entriesRemoved(ids);
                     }),
                     this);
    g_signal_connect(view, "complete", G_CALLBACK(+[](ECalClientView*, const GError* error, gpointer data) {
                         static_cast<EdsCalendarView*>(data)->viewComplete(error);
                     }),
                     this);
    GError* error = nullptr;
    // Started only after the handlers are connected, so that the first batch of entries is not
    // missed.
    eds::e_cal_client_view_start(view, &error);
    if (error) {
        qCWarning(lcCalendarService) << "Vista del calendario non avviata:" << uid_ << fromUtf8(error->message);
        g_error_free(error);
        problem_ = EdsCalendarProblem::unreachable;
        // The completion signal cannot be counted on after a failed start, and without this the
        // calendar would hold back the others until its deadline.
        complete_ = true;
        host_.viewChanged();
    }
}

void EdsCalendarView::entriesChanged(const GSList* objects)
{
    for (const GSList* item = objects; item; item = item->next) {
        auto* component = static_cast<ICalComponent*>(item->data);
        // Has to come before keep(), which may name the new text as too large; forgetting
        // afterwards would erase that note and let it be logged twice.
        forgetNamed(eds::i_cal_component_get_uid(component));
        keep(component);
        // A series in the window brings every occurrence saved apart from
        // it, also those moved out of the window: they no longer fall on
        // the dates the series gives.
        if (eds::i_cal_component_count_properties(component, I_CAL_RRULE_PROPERTY) > 0
            || eds::i_cal_component_count_properties(component, I_CAL_RDATE_PROPERTY) > 0) {
            const char* uid = eds::i_cal_component_get_uid(component);
            // One fetch per series and view is enough for the occurrences already saved; later
            // changes to them come through the view's own signals.
            if (uid && !seriesFetched_.contains(QByteArray(uid)))
                fetchSeries(QByteArray(uid));
        }
    }
    dirty_ = true;
    host_.viewChanged();
}

// Names an event the reading dropped or bounded, once per view.
void EdsCalendarView::name(const QString& uid, const QString& what)
{
    // The key joins UID and flaw, so one event can be named for two different flaws, while
    // repeated readings of an unchanged event stay silent.
    if (named_.contains(uid + u'\n' + what))
        return;
    if (named_.size() >= flawsNamedPerView) {
        if (unnamed_++ == 0)
            qCWarning(lcCalendarService) << "Altri eventi con difetti non elencati:" << uid_;
        return;
    }
    named_.insert(uid + u'\n' + what);
    qCWarning(lcCalendarService).noquote() << QStringLiteral("Evento %1 del calendario %2: %3")
                                                  .arg(uid.isEmpty() ? QStringLiteral("senza UID") : uid, uid_, what);
}

// A changed or removed event may be named again for what its new text holds.
void EdsCalendarView::forgetNamed(const char* uid)
{
    // The line break closes the UID, so forgetting "ab" leaves the flaws of "abc" alone.
    const QString prefix = fromUtf8(uid) + u'\n';
    for (auto it = named_.begin(); it != named_.end();)
        it = it->startsWith(prefix) ? named_.erase(it) : std::next(it);
}

// Stores a component as text under its UID and recurrence id, and notes the zones it names. It
// only touches the view's own state: callers set dirty_ and tell the host, once for a whole batch.
// It does not own the component.
void EdsCalendarView::keep(ICalComponent* component)
{
    if (eds::i_cal_component_isa(component) != I_CAL_VEVENT_COMPONENT)
        return;
    const char* uid = eds::i_cal_component_get_uid(component);
    GText rid(eds::e_cal_util_component_get_recurid_as_string(component));
    // A series is kept under its UID and a line break, a saved occurrence under the same followed
    // by its recurrence id, so both can be held side by side.
    const QByteArray key = entryKey(uid, rid.get());
    GText text(eds::i_cal_component_as_ical_string(component));
    if (!text)
        return;
    const EdsCalendarStore::ReadLimits& limits = host_.window().limits;
    const qsizetype size = qsizetype(strlen(text.get()));
    if (size > limits.maximumEventBytes) {
        name(fromUtf8(uid), QStringLiteral("testo troppo grande (%1 byte), evento ignorato").arg(size));
        // An earlier, smaller version of the event must go as well, or the calendar would keep
        // showing a text the service has replaced.
        entries_.erase(key);
        return;
    }
    // The limit stops new keys only. With a limit of 1000 and 1000 entries held, a change to one
    // of them is still stored, while the next new event is left out.
    if (entries_.size() >= std::size_t(limits.maximumEventsPerCalendar) && !entries_.contains(key)) {
        if (!overCount_)
            qCWarning(lcCalendarService) << "Calendario con troppi eventi, letti i primi"
                                         << limits.maximumEventsPerCalendar << ":" << uid_;
        overCount_ = true;
        return;
    }
    entries_[key] = QByteArray(text.get(), size);
    // Zones are only collected here; asking the service for them can block, so it waits until
    // fetchZones() runs at the next reading.
    for (const auto& match : tzidPattern().globalMatch(QString::fromUtf8(text.get(), size))) {
        const QByteArray tzid = match.captured(1).toUtf8();
        if (!zonesAsked_.contains(tzid))
            zonesMissing_.insert(tzid);
    }
}

// Asks for the series together with its separately saved occurrences. The answer goes straight to
// keep() and not through entriesChanged(), so it cannot set off another fetch of the same series.
void EdsCalendarView::fetchSeries(const QByteArray& uid)
{
    // Recorded when asked and not when answered, so a second change arriving in between does not
    // send the request twice.
    seriesFetched_.insert(uid);
    host_.calls().started();
    fetching_ += 1;
    eds::e_cal_client_get_objects_for_uid(
        client_, uid.constData(), cancellable_,
        [](GObject* object, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Ticket> ticket(static_cast<Ticket*>(data));
            ticket->host->calls().answered();
            GSList* components = nullptr;
            GError* error = nullptr;
            const bool ok = eds::e_cal_client_get_objects_for_uid_finish(eds::cast<ECalClient>(object), result,
                                                                         &components, &error);
            if (EdsCalendarView* view = ticket->find()) {
                // Counted down on failure too, since holdsBack() waits for this number to reach
                // zero; the host is told in both cases for the same reason.
                view->fetching_ -= 1;
                if (ok) {
                    for (GSList* item = components; item; item = item->next)
                        view->keep(eds::e_cal_component_get_icalcomponent(eds::cast<ECalComponent>(item->data)));
                    view->dirty_ = true;
                }
                view->host_.viewChanged();
            }
            // The list owns a reference to each component, while the iCalendar component taken
            // from it is borrowed. keep() has already copied the text, so nothing stored depends
            // on the list.
            g_slist_free_full(components, g_object_unref);
            if (error)
                g_error_free(error);
        },
        new Ticket(ticket()));
}

void EdsCalendarView::entriesRemoved(const GSList* ids)
{
    for (const GSList* item = ids; item; item = item->next) {
        auto* id = static_cast<ECalComponentId*>(item->data);
        const char* uid = eds::e_cal_component_id_get_uid(id);
        const char* rid = eds::e_cal_component_id_get_rid(id);
        forgetNamed(uid);
        // With a recurrence id only that one occurrence goes; the series and its other saved
        // occurrences stay.
        if (rid && *rid) {
            entries_.erase(entryKey(uid, rid));
            continue;
        }
        // The series goes with every occurrence saved apart from it.
        const QByteArray prefix = entryKey(uid, nullptr);
        for (auto it = entries_.begin(); it != entries_.end();)
            it = it->first.startsWith(prefix) ? entries_.erase(it) : std::next(it);
        // If the series comes back in this view, its saved occurrences have to be asked for again,
        // as they were just erased.
        seriesFetched_.remove(QByteArray(uid ? uid : ""));
    }
    dirty_ = true;
    host_.viewChanged();
}

// The first full delivery is over. Later changes still arrive through the other signals, and
// complete_ stays true until the view or the client is opened again.
void EdsCalendarView::viewComplete(const GError* error)
{
    if (error) {
        qCWarning(lcCalendarService) << "Lettura del calendario incompleta:" << uid_ << fromUtf8(error->message);
        problem_ = EdsCalendarProblem::unreachable;
    } else if (problem_ == EdsCalendarProblem::unreachable && !serverDown_) {
        // A backend can finish its delivery from what it has stored while its server is down, so
        // completion alone does not prove the server reachable.
        problem_ = EdsCalendarProblem::none;
    }
    complete_ = true;
    host_.viewChanged();
}

void EdsCalendarView::fetchZones()
{
    // Returning before zonesMissing_ is emptied keeps the names queued for a reading made once a
    // client is connected.
    if (!client_)
        return;
    const QSet<QByteArray> missing = std::exchange(zonesMissing_, {});
    for (const QByteArray& tzid : missing) {
        // keep() does not queue names found in this set, so the blocking call below is made once
        // for each zone name in the life of this object.
        zonesAsked_.insert(tzid);
        ICalTimezone* zone = nullptr;
        GError* error = nullptr;
        // Answered from the client's own cache for zones it has seen.
        if (!eds::e_cal_client_get_timezone_sync(client_, tzid.constData(), &zone, nullptr, &error) || !zone) {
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
        // Taken inside the loop and released at the end of each turn, so the next call to the
        // service is made without holding it.
        const std::lock_guard lock(ICalendarFile::libraryLock());
        // A trial only, whose result is discarded: the zone's text is wrapped as a calendar and
        // parsed alone, because calendarText() later puts the zones in one text with the events,
        // where an unreadable one could spoil the whole.
        if (!ICalendarFile::parse("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + vtimezone + "END:VCALENDAR\r\n", &refusal)) {
            qCWarning(lcCalendarService) << "Fuso orario ignorato:" << uid_ << tzid << refusal;
            continue;
        }
        zones_.insert(tzid, vtimezone);
    }
}

// Rebuilds events_ from everything held, not from the changes alone. The flag is cleared first, so
// a change noted from here on asks for another reading.
void EdsCalendarView::read(const QString& title, const QSet<QString>& ownAddresses)
{
    dirty_ = false;
    // Must precede the reading, which gets the zones as they stand and does not ask for more.
    fetchZones();
    EdsCalendarReading reading = readCalendar(entries_, zones_, host_.window(), ownAddresses, title);
    // Replaces the previous list as a whole, so events no longer held disappear with it.
    events_ = std::move(reading.events);
    switch (reading.bounds) {
    case EdsCalendarReading::Bounds::kept:
        if (problem_ == EdsCalendarProblem::overLimits)
            problem_ = EdsCalendarProblem::none;
        break;
    case EdsCalendarReading::Bounds::bySeries:
        break;
    case EdsCalendarReading::Bounds::allLeftOut:
        problem_ = EdsCalendarProblem::overLimits;
        break;
    }
    // Named after the reading, outside libical's lock.
    for (const ICalendarFile::Flaw& flaw : std::as_const(reading.flaws))
        name(flaw.identifier, flaw.what);
}

// A calendar still being read holds back the others until its deadline;
// one that waits for a password, or whose server the service cannot
// reach, will not answer sooner and is named instead.
bool EdsCalendarView::holdsBack() const
{
    // A view that is complete but still waits for one fetched series holds back too, for at most
    // the ten seconds counted from its opening.
    return (!complete_ || fetching_ > 0) && !settleBy_.hasExpired() && problem_ == EdsCalendarProblem::none;
}

} // namespace talvo::platform
