/*
 * Follows the desktop's calendar service on a worker thread and answers the main thread's queries
 * from the last snapshot that thread delivered. Settings and the wanted window travel to the
 * worker as a Config copy; changes there are gathered, read into events and sent back as a
 * Snapshot through a queued call, which ends in changed(). The two sides share no mutable state,
 * so neither needs a lock for it. Window numbers tie a snapshot to the request it answers. The
 * worker exists only while consent is given.
 */
#include "Platform/Calendar/EdsCalendarStore.h"

#include "Platform/Calendar/CalendarSettings.h"
#include "Platform/Calendar/EdsCalendarView.h"
#include "Platform/Calendar/EdsLibrary.h"
#include "Platform/Calendar/EdsSourceRegistry.h"
#include "Platform/Calendar/ICalLibrary.h"
#include "Support/Log.h"
#include "Support/Settings.h"
#include "Support/Texts.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSet>

#include <functional>
#include <map>
#include <thread>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcCalendarService, "Calendar")

namespace {

// Padding of a window around what was asked, as for the files: the
// detector's next polls and the agenda's neighbouring days fall inside it.
constexpr double viewBeforeSeconds = 86400;
// Must stay larger than viewAheadSeconds, or each query would move the window again. Asking for 10
// to 11 March reads 9 to 13 March; later queries fit until their end passes 12 March.
constexpr double viewAfterSeconds = 2 * 86400;
constexpr double viewAheadSeconds = 86400;
constexpr double longestViewSeconds = 62 * 86400;
// Changes that come in a burst are read once.
constexpr int rebuildDelayMs = 40;

using Problem = EdsCalendarProblem;

// The worker's own list leaves `problem` at none; publish() fills it in on the copies it sends.
struct ServiceSource {
    QString uid;
    QString title;
    QString account;
    QString color;
    Problem problem = Problem::none;
};

// What the worker knows at one moment, passed by value between the threads. `window` repeats the
// number of the Config it was made under; 0 means that no snapshot has been received. `settled`
// says that no calendar's answer is still being waited for.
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
    EdsReadWindow reading;
};

// The service's client on a thread of its own: the registry followed, one
// view per calendar it lists, their readings into events, and the snapshot
// of it all handed to the store after each change.
class Worker final : private EdsCalendarHost {
public:
    using Publish = std::function<void(Snapshot)>;

    Worker(Config config, Publish publish)
        : config_(std::move(config))
        , publish_(std::move(publish))
        , registry_(
              {.opened = [this] { registryOpened(); },
               .failed = [this] { registryFailed(); },
               .vanished = [this] { serviceVanished(); },
               .sourcesChanged = [this] { syncSources(); },
               .credentialsRequired = [this](ESource* source, ESourceCredentialsReason reason,
                                             const GError* error) { credentialsRequired(source, reason, error); }},
              calls_)
    {
        // The thread starts last because run() uses the context and the loop straight away.
        context_ = g_main_context_new();
        loop_ = g_main_loop_new(context_, FALSE);
        thread_ = std::thread([this] { run(); });
    }

    ~Worker()
    {
        // Quitting is posted rather than called: a quit that came before g_main_loop_run() would
        // be lost, whereas a queued task waits for the loop. The join then lasts as long as the
        // clean-up at the end of run().
        post([](Worker& worker) { g_main_loop_quit(worker.loop_); });
        thread_.join();
        g_main_loop_unref(loop_);
        g_main_context_unref(context_);
    }

    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Runs a task on the worker's thread. Called from the main thread, it queues the task on
    // context_, so tasks run one after another between the service's callbacks and need no
    // locking. The destroy function frees the task even if it never got to run.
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
    // --- what a calendar's view asks of the thread -------------------------

    GMainContext* context() override { return context_; }
    eds::CallsInFlight& calls() override { return calls_; }
    const EdsReadWindow& window() const override { return config_.reading; }

    // The serial tells apart two views of the same calendar: one closed and opened again has a
    // higher serial, so a lookup with the old one gives null instead of the new view.
    EdsCalendarView* find(const QString& uid, quint64 serial) override
    {
        const auto found = calendars_.find(uid);
        return found != calendars_.end() && found->second->serial() == serial ? found->second.get() : nullptr;
    }

    void viewChanged() override { scheduleRebuild(); }
    void viewStarted() override { armSettleCheck(); }

    void run()
    {
        // Asynchronous GLib calls started on this thread deliver their answers to this context,
        // not to the main thread's.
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
            registry_.follow();
        }
        // Also entered when the libraries did not load: posted tasks, the quit among them, still
        // need a running loop.
        g_main_loop_run(loop_);

        // The timers go first, since the context is iterated again below and their callbacks would
        // rebuild or publish during shutdown.
        if (rebuild_)
            g_source_destroy(rebuild_), g_source_unref(rebuild_), rebuild_ = nullptr;
        if (settleCheck_)
            g_source_destroy(settleCheck_), g_source_unref(settleCheck_), settleCheck_ = nullptr;
        calendars_.clear();
        sources_.clear();
        // Last: the registry's client is finished on this context, which runs
        // what is due meanwhile.
        registry_.stop();
        // The calls cancelled above still answer; their answers free what they hold.
        QDeadlineTimer deadline(3000);
        // Iterates without blocking so that the deadline is checked; the short sleep keeps the
        // wait from spinning when nothing is due.
        while (calls_.any() && !deadline.hasExpired()) {
            if (!g_main_context_iteration(context_, FALSE))
                g_usleep(1000);
        }
        while (g_main_context_iteration(context_, FALSE)) {}
        g_main_context_pop_thread_default(context_);
    }

    // The caller owns the returned reference besides the context's own. Each callback therefore
    // unrefs and clears its field before it returns G_SOURCE_REMOVE, and run() does the same for a
    // timer still pending.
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
        // The new configuration is kept even when the registry is not open yet; registryOpened()
        // applies it through syncSources().
        if (!registry_.isOpen())
            return;
        if (windowMoved) {
            for (auto& [uid, calendar] : calendars_)
                calendar->windowMoved();
        }
        // Every view is marked, even if the window stayed, because new read limits also change the
        // result; rebuild() skips unmarked views.
        for (auto& [uid, calendar] : calendars_)
            calendar->markChanged();
        syncSources();
    }

    // --- the registry ------------------------------------------------------

    void registryOpened()
    {
        available_ = true;
        answered_ = true;
        syncSources();
    }

    void registryFailed()
    {
        available_ = false;
        publish();
    }

    // With the views and sources gone and answered_ set, the published snapshot is empty yet can
    // count as settled, so it replaces the events the store still holds.
    void serviceVanished()
    {
        calendars_.clear();
        sources_.clear();
        available_ = false;
        answered_ = true;
        publish();
    }

    // One view for each calendar the registry lists and the user did not
    // leave out; a calendar no longer listed is closed.
    void syncSources()
    {
        if (!registry_.isOpen())
            return;
        QList<ServiceSource> listed;
        QSet<QString> wanted;
        for (EdsSourceRegistry::Listed& source : registry_.enabledCalendars()) {
            // Listed before the exclusion check, so that a calendar left out still appears in
            // sources(), where the user can take it back in.
            listed.append({source.uid, source.title, source.account, source.color});
            if (config_.excluded.contains(source.uid))
                continue;
            wanted.insert(source.uid);
            auto& calendar = calendars_[source.uid];
            if (!calendar) {
                // Worker inherits the host privately, so the conversion to the base has to happen
                // here; std::make_unique could not do it.
                EdsCalendarHost& host = *this;
                calendar = std::make_unique<EdsCalendarView>(host, source.uid, ++serials_, std::move(source.source));
                calendar->open();
            } else {
                calendar->sourceChanged();
            }
        }
        // Collected first and erased afterwards, because erasing inside the loop would invalidate
        // its iterator.
        QStringList gone;
        for (const auto& [uid, calendar] : calendars_) {
            if (!wanted.contains(uid))
                gone.append(uid);
        }
        for (const QString& uid : gone) {
            qCInfo(lcCalendarService) << "Calendario non più letto:" << uid;
            calendars_.erase(uid);
        }
        sources_ = listed;
        scheduleRebuild();
    }

    void credentialsRequired(ESource* source, ESourceCredentialsReason reason, const GError* error)
    {
        const QString uid = eds::fromUtf8(eds::e_source_get_uid(source));
        // The sign-in of a collection speaks for its calendars.
        for (auto& [calendarUid, calendar] : calendars_) {
            if (calendarUid == uid || calendar->parentUid() == uid)
                calendar->credentialsRequired(reason, error);
        }
        // No rebuild is needed: publish() asks each view for its problem anew, and the events have
        // not changed.
        publish();
    }

    // --- reading -----------------------------------------------------------

    void scheduleRebuild()
    {
        // The first change of a burst sets the time and later ones do not extend it: changes at 0,
        // 10 and 30 ms are read together at about 40 ms. The callback clears rebuild_ before
        // reading, so a change reported during the reading can schedule another.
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

    // Makes sure a view that never answers cannot hold back `settled` unnoticed: the check
    // publishes again once the waiting time has passed. If views still hold back, it is armed for
    // the longest remainder: with 400 and 900 ms left, it runs again after 1000 ms.
    void armSettleCheck(int delayMs = EdsCalendarView::settleMs + 100)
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
                    if (calendar->holdsBack())
                        next = std::max(next, calendar->remainingToSettle());
                }
                if (next >= 0)
                    worker->armSettleCheck(int(next) + 100);
                return G_SOURCE_REMOVE;
            },
            this);
    }

    // Reads only the views marked as changed, but publishes in any case, since the source list may
    // have changed alone. The title falls back to the uid when the calendar is not listed.
    void rebuild()
    {
        for (auto& [uid, calendar] : calendars_) {
            if (!calendar->hasChanged())
                continue;
            QString title = uid;
            for (const ServiceSource& source : std::as_const(sources_)) {
                if (source.uid == uid)
                    title = source.title;
            }
            calendar->read(title, registry_.ownAddresses());
        }
        publish();
    }

    void publish()
    {
        Snapshot snapshot;
        snapshot.window = config_.window;
        snapshot.from = config_.reading.from;
        snapshot.to = config_.reading.to;
        snapshot.available = available_;
        snapshot.settled = answered_;
        // Iterates over copies, so a problem set here does not stick in sources_. A calendar
        // without a view, such as one left out, is sent without events.
        for (ServiceSource source : std::as_const(sources_)) {
            const auto found = calendars_.find(source.uid);
            if (found != calendars_.end()) {
                const EdsCalendarView& calendar = *found->second;
                source.problem = calendar.problem();
                if (calendar.holdsBack())
                    snapshot.settled = false;
                // A calendar that needs a sign-in gives no events; with any other problem, the
                // events its view holds are still sent.
                if (calendar.problem() != Problem::authentication)
                    snapshot.events += calendar.events();
            }
            snapshot.sources.append(source);
        }
        if (registry_.isOpening())
            snapshot.settled = false;
        // Runs on the worker's thread; the callback must do the crossing to the store's thread
        // itself.
        publish_(std::move(snapshot));
    }

    Config config_;
    Publish publish_;
    // Declared before registry_, which is constructed with it and must be destroyed first.
    eds::CallsInFlight calls_;
    EdsSourceRegistry registry_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::thread thread_;
    bool available_ = false;
    bool answered_ = false;
    QList<ServiceSource> sources_;
    std::map<QString, std::unique_ptr<EdsCalendarView>> calendars_;
    quint64 serials_ = 0;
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
    // Number of the window last asked, 0 before the first. It and the bounds belong to the main
    // thread; the worker sees only the copies made by config().
    quint64 window = 0;
    Date from;
    Date to;

    Private(EdsCalendarStore* q, SettingsStore& settings, QTimeZone floatingZone)
        : q(q), settings(settings), floatingZone(std::move(floatingZone))
    {
    }

    bool hasAccess() const { return settings.access() == true; }

    QSet<QString> excluded() const
    {
        const QStringList list = settings.excludedSources();
        return QSet<QString>(list.begin(), list.end());
    }

    Config config() const { return {excluded(), window, {from, to, floatingZone, limits}}; }

    // Brings the worker in line with the consent and may be called repeatedly. Withdrawn consent
    // ends the thread and drops the events held, while the window stays for a later start.
    void startOrStop()
    {
        if (!hasAccess()) {
            worker.reset();
            last = {};
            return;
        }
        if (worker)
            return;
        // Before any query the window is laid around the present moment, one day back and two days
        // ahead, so reading starts without waiting for events().
        if (window == 0)
            moveWindow(Date::fromQDateTime(QDateTime::currentDateTimeUtc()),
                       Date::fromQDateTime(QDateTime::currentDateTimeUtc()));
        // The callback runs on the worker's thread and only queues; received() runs on the store's
        // thread. Destroying d_ joins the worker before the QObject base goes, so the object it
        // posts to still exists.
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

    // Joins the new window to the held one, so that alternating queries do not push each other
    // out. With 9 to 13 March held, asking for 20 to 21 March gives 9 to 23 March; asking for 1 to
    // 2 June would span more than 62 days, so only 31 May to 4 June is kept.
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
        // A snapshot queued before consent was withdrawn can arrive afterwards; it must not bring
        // the events back.
        if (!worker)
            return;
        // A reading of an earlier window keeps answering for what it holds
        // until the new one is complete.
        if (!snapshot.settled && snapshot.window != last.window && last.window != 0) {
            // With window 1 held and an unsettled snapshot of window 2, only the availability and
            // the source list move on. The events and last.window stay at 1 until a settled
            // snapshot of window 2 replaces everything.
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
    connect(&d_->settings, &CalendarSettings::accessChanged, this, [this] {
        d_->startOrStop();
        Q_EMIT changed();
    });
    connect(&d_->settings, &CalendarSettings::excludedSourcesChanged, this, [this] {
        if (d_->worker)
            d_->worker->configure(d_->config());
        Q_EMIT changed();
    });
    d_->startOrStop();
}

EdsCalendarStore::~EdsCalendarStore() = default;

CalendarAuthorization EdsCalendarStore::authorizationStatus() const
{
    return calendarAuthorization(d_->settings.access());
}

QCoro::Task<bool> EdsCalendarStore::requestFullAccess()
{
    co_return authorizationStatus() == CalendarAuthorization::fullAccess;
}

QList<CalendarEvent> EdsCalendarStore::events(Date start, Date end)
{
    QList<CalendarEvent> found;
    if (!d_->hasAccess() || !(end > start))
        return found;
    // Guarantees a worker for the configure() call below.
    d_->startOrStop();
    const bool covered = d_->from <= start && end.addingSeconds(viewAheadSeconds) <= d_->to;
    if (!covered) {
        // The answer below still comes from the last snapshot; events of the new window follow
        // with changed().
        d_->moveWindow(start, end);
        d_->worker->configure(d_->config());
    }
    const QSet<QString> excluded = d_->excluded();
    for (const CalendarEvent& event : std::as_const(d_->last.events)) {
        const Date eventEnd = event.endDate.value_or(event.startDate);
        // The window is half-open: for 10:00 to 11:00, an event from 9:00 to 10:00 is out. An
        // event of no length, or without an end, counts if it starts at 10:00 but not at 11:00.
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
        // Taken from the settings, not the snapshot, so a calendar just left out shows as such
        // before the worker has answered.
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
    // The window number stays the same, but configure() marks the open views as changed, so they
    // are read again under the new limits.
    if (d_->worker)
        d_->worker->configure(d_->config());
}

// After moveWindow() the numbers differ, so this is false until a settled snapshot of the new
// window arrives.
bool EdsCalendarStore::isSettled() const { return d_->worker && d_->last.settled && d_->last.window == d_->window; }

} // namespace talvo::platform
