/*
 * Answers calendar queries from memory while one worker thread reads the .ics files behind them.
 * events() returns what the last finished reading holds and, when that does not cover the window,
 * has a wider one read; finishReading() stores the result on the store's thread and emits
 * changed(), so that callers can ask again. Requests and results cross threads as copies, and the
 * parsed files stay with the Reader. Settings, file notices and setters move a generation number
 * on, which makes the last reading stale without discarding it. Without the user's access no
 * reading is started or kept.
 */
#include "Platform/Calendar/ICalendarFileStore.h"

#include "Platform/Calendar/CalendarSettings.h"
#include "Platform/Calendar/ICalendarFile.h"
#include "Support/Log.h"
#include "Support/Settings.h"
#include "Support/Texts.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QThreadPool>

#include <atomic>
#include <map>
#include <mutex>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcCalendarFiles, "Calendar")

namespace {

// A calendar file and the title of its calendar when the file names none.
struct Source {
    // Canonical, with links resolved: it keys the cache, identifies the calendar and is compared
    // with the excluded paths.
    QString path;
    QString fallbackTitle;
};

struct CachedFile {
    QDateTime modified;
    // -1 matches no real file, so a new entry is loaded even for an empty file of size 0.
    qint64 size = -1;
    // Null when the file could not be read as a calendar.
    std::unique_ptr<ICalendarFile> file;
};

using KeyFile = QHash<QString, QHash<QString, QString>>;

// A GLib key file ("[Group]" lines, "Key=Value" lines); localised keys
// ("Key[it]") are left out, escapes are undone.
KeyFile readKeyFile(const QString& path)
{
    // A file that cannot be opened gives no groups, and the callers' value() lookups then yield
    // empty strings.
    KeyFile groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return groups;
    QString group;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        // The first equals sign splits the line: "A=b=c" gives the key "A" and the value "b=c". A
        // line without one, or with nothing before it, is skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (key.contains(u'['))
            continue;
        QString value;
        // Trimmed before the escapes are undone, so that a space written as \s at either end
        // survives.
        const QString escaped = line.mid(equals + 1).trimmed();
        for (qsizetype i = 0; i < escaped.size(); ++i) {
            if (escaped[i] != u'\\' || i + 1 == escaped.size()) {
                value.append(escaped[i]);
                continue;
            }
            const QChar next = escaped[++i];
            // Any other escaped character stands for itself, which also turns a doubled backslash
            // into one.
            value.append(next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next);
        }
        // A key repeated in its group keeps its last value.
        groups[group][key] = value;
    }
    return groups;
}

// mid(1) keeps the slash, so "~/cal" becomes the home folder plus "/cal". A form such as
// "~other/cal" comes back as written.
QString expandHome(const QString& path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

std::mutex& libicalLock() { return ICalendarFile::libraryLock(); }

// What the main thread hands to a reading: copies only.
struct ReadRequest {
    Date from;
    Date to;
    // The store's generation when the request was made; it returns with the result, so that
    // finishReading() can tell whether anything changed meanwhile.
    quint64 generation = 0;
    QTimeZone floatingZone;
    QStringList appAddresses;
    ICalendarFileStore::Locations locations;
    QStringList configured;
    // Paths the watcher reported since the last request; their cached files are dropped before
    // this reading uses the cache.
    QStringList invalidated;
    ICalendarFileStore::ReadLimits limits;
    QSet<QString> excluded;
    bool readDesktopCalendars = true;
};

struct ReadResult {
    Date from;
    Date to;
    quint64 generation = 0;
    QList<CalendarEvent> events;
    // Each file found; `problem` holds the key of its text.
    QList<CalendarSource> calendars;
    // The files, their folders and the folders that may gain calendars.
    QSet<QString> watched;
};

// The parsed files, kept between readings; only readings touch it, one at
// a time.
struct Reader {
    std::map<QString, CachedFile> cache;
    // Set by the store's thread and polled by the reading, between calendars and between
    // recurrence steps, hence atomic.
    std::atomic_bool cancelled = false;

    ~Reader()
    {
        const std::lock_guard lock(libicalLock());
        // Cleared here because the member's own destruction would come after the lock is released.
        cache.clear();
    }

    static QString sourceFile(const ICalendarFileStore::Locations& locations, const QString& uid)
    {
        return QDir(locations.evolutionSources).filePath(uid + QLatin1String(".source"));
    }

    // Every calendar file to read, each once, in a stable order.
    static QList<Source> sources(const ReadRequest& request)
    {
        QList<Source> found;
        QSet<QString> seen;
        auto add = [&](const QString& path, const QString& fallbackTitle) {
            // A file reached twice, through a link or two configured entries, counts once and
            // keeps its first title. The canonical path is empty for a file that is gone, which is
            // skipped.
            const QString canonical = QFileInfo(path).canonicalFilePath();
            if (canonical.isEmpty() || seen.contains(canonical))
                return;
            seen.insert(canonical);
            found.append({canonical, fallbackTitle});
        };

        const ICalendarFileStore::Locations& locations = request.locations;
        // Desktop calendars come first, so a file that is also configured keeps its desktop title.
        if (request.readDesktopCalendars && !locations.evolutionCalendars.isEmpty()) {
            const QDir folder(locations.evolutionCalendars);
            const QStringList uids = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString& uid : uids) {
                const QString path = folder.filePath(uid + QLatin1String("/calendar.ics"));
                if (!QFileInfo(path).isFile())
                    continue;
                QString title = readKeyFile(sourceFile(locations, uid))
                                    .value(QStringLiteral("Data Source"))
                                    .value(QStringLiteral("DisplayName"))
                                    .trimmed();
                if (title.isEmpty())
                    title = uid == QLatin1String("system") ? text("calendar.personal") : uid;
                add(path, title);
            }
        }

        for (const QString& entry : request.configured) {
            const QFileInfo info(expandHome(entry.trimmed()));
            if (info.isFile()) {
                add(info.filePath(), info.completeBaseName());
            } else if (info.isDir()) {
                QStringList files;
                QDirIterator walk(info.filePath(), {QStringLiteral("*.ics"), QStringLiteral("*.ICS")}, QDir::Files,
                                  QDirIterator::Subdirectories);
                while (walk.hasNext()) {
                    // Checked before the next file is taken: with a limit of 100, finding a 101st
                    // match logs the warning and ends the walk.
                    if (files.size() == request.limits.maximumFilesPerFolder) {
                        qCWarning(lcCalendarFiles) << "Cartella di calendari con troppi file, letti i primi"
                                                   << request.limits.maximumFilesPerFolder << ":" << info.filePath();
                        break;
                    }
                    files.append(walk.next());
                }
                // The walk promises no order; sorting keeps the files in the same order from one
                // reading to the next.
                files.sort();
                for (const QString& file : files)
                    add(file, QFileInfo(file).dir().dirName());
            } else {
                qCWarning(lcCalendarFiles) << "Calendario configurato non trovato:" << info.filePath();
            }
        }
        return found;
    }

    // Returns the parsed file, or null when it cannot be used. The pointer belongs to the cache
    // and holds until the entry is erased or loaded again. The caller must hold libicalLock(),
    // since this parses and may destroy an earlier parse.
    const ICalendarFile* load(const QString& path, const ICalendarFileStore::ReadLimits& limits)
    {
        const QFileInfo info(path);
        CachedFile& cached = cache[path];
        if (cached.size == info.size() && cached.modified == info.lastModified())
            return cached.file.get();
        // Recorded before any check can fail: a file that is too large, unreadable or invalid
        // stays cached as null, and is neither parsed nor logged again until it changes or is
        // invalidated.
        cached.size = info.size();
        cached.modified = info.lastModified();
        cached.file.reset();
        if (info.size() > limits.maximumFileBytes) {
            qCWarning(lcCalendarFiles) << "Calendario ignorato, file troppo grande:" << path << info.size() << "byte";
            return nullptr;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcCalendarFiles) << "Calendario non leggibile:" << path << file.errorString();
            return nullptr;
        }
        // The size read, not the size listed: the file may grow meanwhile.
        const QByteArray text = file.read(limits.maximumFileBytes + 1);
        // One byte past the limit was asked for. With a limit of 10, getting 11 bytes means too
        // large, while 10 are accepted.
        if (text.size() > limits.maximumFileBytes) {
            qCWarning(lcCalendarFiles) << "Calendario ignorato, file troppo grande:" << path;
            return nullptr;
        }
        QString refusal;
        cached.file = ICalendarFile::parse(text, &refusal);
        if (!cached.file && !refusal.isEmpty())
            qCWarning(lcCalendarFiles) << "Calendario ignorato:" << path << refusal;
        else if (!cached.file)
            qCWarning(lcCalendarFiles) << "Calendario non valido:" << path;
        return cached.file.get();
    }

    // Collects the addresses of the desktop's mail identities, by which the user is recognised
    // among attendees. A source without such an address gives an empty string, which has no at
    // sign and is passed over.
    static QSet<QString> identities(const ICalendarFileStore::Locations& locations)
    {
        QSet<QString> addresses;
        if (locations.evolutionSources.isEmpty())
            return addresses;
        const QDir folder(locations.evolutionSources);
        const QStringList files = folder.entryList({QStringLiteral("*.source")}, QDir::Files, QDir::Name);
        for (const QString& name : files) {
            const QString address = readKeyFile(folder.filePath(name))
                                        .value(QStringLiteral("Mail Identity"))
                                        .value(QStringLiteral("Address"));
            if (const auto normalized = ICalendarFile::normalizedAddress(address))
                addresses.insert(*normalized);
        }
        return addresses;
    }

    // Runs on the pool's thread and holds the library lock from the first touch of the cache to
    // the end. A calendar that fails or passes its bounds is marked with a problem, and the events
    // of the others stay in the result.
    ReadResult read(const ReadRequest& request)
    {
        ReadResult result{request.from, request.to, request.generation, {}, {}, {}};
        ICalendarFile::Reading reading;
        reading.floatingZone = request.floatingZone;
        reading.ownAddresses = identities(request.locations);
        for (const QString& address : request.appAddresses) {
            if (const auto normalized = ICalendarFile::normalizedAddress(address))
                reading.ownAddresses.insert(*normalized);
        }
        reading.bounds.maximumSteps = request.limits.maximumSteps;

        const std::lock_guard lock(libicalLock());
        for (const QString& path : request.invalidated) {
            // The slash keeps neighbours apart: a notice for "/home/cal" drops "/home/cal/a.ics"
            // but not "/home/calendar/b.ics". Dropping by notice also catches a rewrite that left
            // size and time unchanged.
            const QString inside = path + u'/';
            for (auto it = cache.begin(); it != cache.end();)
                it = it->first == path || it->first.startsWith(inside) ? cache.erase(it) : std::next(it);
        }
        const QList<Source> all = sources(request);
        QSet<QString> read;
        for (const Source& source : all) {
            if (cancelled)
                break;
            read.insert(source.path);
            result.watched.insert(source.path);
            // The folder is watched too, because QFileSystemWatcher stops following a file once it
            // is removed, as happens when a save replaces it.
            result.watched.insert(QFileInfo(source.path).absolutePath());
            CalendarSource& listed = result.calendars.emplace_back();
            listed.identifier = source.path;
            listed.title = source.fallbackTitle;
            listed.account = source.path;
            listed.origin = CalendarOrigin::file;
            // Still listed, so that it can be shown and chosen again, but not loaded. It counts as
            // read, so a copy parsed earlier stays in the cache.
            if (request.excluded.contains(source.path)) {
                listed.excluded = true;
                continue;
            }
            // Started before load(), so parsing uses up the calendar's time as well, though only
            // occurrences() asks `stop`. The function refers to this turn's timer and must be set
            // anew for each calendar.
            QDeadlineTimer deadline(request.limits.timePerCalendar);
            reading.bounds.stop = [this, &deadline] { return cancelled || deadline.hasExpired(); };
            const ICalendarFile* file = load(source.path, request.limits);
            if (!file) {
                listed.problem = QStringLiteral("calendar.problem.unreadable");
                continue;
            }
            reading.calendarTitle = file->calendarName().value_or(source.fallbackTitle);
            listed.title = reading.calendarTitle;
            const ICalendarFile::Outcome outcome = file->occurrences(request.from, request.to, reading, result.events);
            if (outcome != ICalendarFile::Outcome::complete)
                listed.problem = QStringLiteral("calendar.problem.overLimits");
            switch (outcome) {
            case ICalendarFile::Outcome::complete:
                break;
            case ICalendarFile::Outcome::overWork:
                qCWarning(lcCalendarFiles)
                    << "Calendario ignorato, ricorrenze oltre il lavoro consentito:" << reading.calendarTitle
                    << source.path;
                break;
            case ICalendarFile::Outcome::stopped:
                // A cancelled reading ends because the store is going away, not because the
                // calendar is slow, so nothing is logged.
                if (!cancelled)
                    qCWarning(lcCalendarFiles)
                        << "Calendario ignorato, lettura oltre" << request.limits.timePerCalendar.count()
                        << "ms:" << reading.calendarTitle << source.path;
                break;
            }
        }
        // Files no longer among the sources leave the cache.
        for (auto it = cache.begin(); it != cache.end();)
            it = read.contains(it->first) ? std::next(it) : cache.erase(it);

        // Watched even when they hold no calendar yet, so that the first one added is noticed.
        for (const QString& folder : {request.locations.evolutionCalendars, request.locations.evolutionSources}) {
            if (!folder.isEmpty() && QFileInfo(folder).isDir())
                result.watched.insert(QFileInfo(folder).canonicalFilePath());
        }
        for (const QString& entry : request.configured) {
            const QFileInfo info(expandHome(entry.trimmed()));
            if (info.isDir())
                result.watched.insert(info.canonicalFilePath());
        }
        // canonicalFilePath() gives an empty string for a folder that vanished after the check.
        result.watched.remove(QString());
        return result;
    }
};

// Padding of a reading around the window asked: the detector's next polls
// and the agenda's neighbouring days fall inside it.
constexpr double readBeforeSeconds = 86400;
// One day more than readAheadSeconds. A query for day 10 to day 11 reads up to day 13; since
// events() wants one spare day after the end, later queries ending by day 12 need no new reading.
constexpr double readAfterSeconds = 2 * 86400;
constexpr double readAheadSeconds = 86400;
// A reading grows to take in the last one's window up to this span.
constexpr double longestReadSeconds = 62 * 86400;

} // namespace

struct ICalendarFileStore::Private {
    ICalendarFileStore* q;
    CalendarSettings settings;
    ConsentPrompt askConsent;
    Locations locations;
    QTimeZone floatingZone;
    QStringList appAddresses;
    ReadLimits limits;
    QFileSystemWatcher watcher;
    bool changeQueued = false;
    bool readDesktopCalendars = true;

    // Anything that can change an answer moves the generation on; a reading
    // of an older one is not kept.
    quint64 generation = 0;
    // Kept when the generation moves on, so that events() can still answer while the next reading
    // runs.
    std::optional<ReadResult> last;
    bool reading = false;
    // The window of the next reading, once the current one is done.
    std::optional<std::pair<Date, Date>> wanted;
    QStringList invalidated;

    std::shared_ptr<Reader> reader = std::make_shared<Reader>();
    QThreadPool pool;

    Private(ICalendarFileStore* q, SettingsStore& settings, ConsentPrompt askConsent, Locations locations,
            QTimeZone floatingZone)
        : q(q)
        , settings(settings)
        , askConsent(std::move(askConsent))
        , locations(std::move(locations))
        , floatingZone(std::move(floatingZone))
    {
        // One thread, so that two readings cannot touch the Reader's cache at once.
        pool.setMaxThreadCount(1);
    }

    ~Private()
    {
        // Cancelled first, to cut the wait short. The wait itself ensures that no job calls
        // invokeMethod() on a store already destroyed.
        reader->cancelled = true;
        pool.waitForDone();
    }

    // A question not yet answered counts as no access, just like a refusal.
    bool hasAccess() const { return settings.access() == true; }

    // The paths the user left out, as the files are named once found.
    QSet<QString> excluded() const
    {
        QSet<QString> paths;
        const QStringList listed = settings.excludedSources();
        for (const QString& entry : listed) {
            // The entry as written stays too: a file that is gone has no canonical path, yet the
            // last reading may still list it.
            paths.insert(entry);
            const QString canonical = QFileInfo(expandHome(entry)).canonicalFilePath();
            if (!canonical.isEmpty())
                paths.insert(canonical);
        }
        return paths;
    }

    bool covers(Date start, Date end) const
    {
        return last && last->generation == generation && last->from <= start && end <= last->to;
    }

    // A reading under way is not stopped here; its generation is now old, so finishReading() will
    // not keep it.
    void forget()
    {
        generation += 1;
        last.reset();
        wanted.reset();
        const QStringList watched = watcher.files() + watcher.directories();
        if (!watched.isEmpty())
            watcher.removePaths(watched);
    }

    // Reads [start, end) with its padding, or once the reading under way is
    // done.
    void startReading(Date start, Date end)
    {
        // Only the latest window waits: of two asked during a reading, the second replaces the
        // first.
        if (reading) {
            wanted = std::pair{start, end};
            return;
        }
        Date from = start.addingSeconds(-readBeforeSeconds);
        Date to = end.addingSeconds(readAfterSeconds);
        if (last && last->generation == generation) {
            // Joining keeps two callers with different windows from pushing out each other's
            // reading in turn. With days 9 to 13 read and 19 to 23 needed, days 9 to 23 are read,
            // a span of 14 days. Beyond 62 days the join is given up and the new window is read
            // alone.
            const Date joinedFrom = std::min(from, last->from);
            const Date joinedTo = std::max(to, last->to);
            if (joinedTo.secondsSince(joinedFrom) <= longestReadSeconds) {
                from = joinedFrom;
                to = joinedTo;
            }
        }
        read(from, to);
    }

    void read(Date from, Date to)
    {
        reading = true;
        // Filled by position, in the order of ReadRequest's fields. std::exchange hands the
        // invalidated paths to this reading; notices that arrive later wait for the next one.
        ReadRequest request{from,         to,         generation,          floatingZone,
                            appAddresses, locations,  settings.files(),    std::exchange(invalidated, {}),
                            limits,       excluded(), readDesktopCalendars};
        pool.start([reader = reader, request = std::move(request), store = q] {
            ReadResult result = reader->read(request);
            if (reader->cancelled)
                return;
            // Dropped unread when the store is gone by then.
            QMetaObject::invokeMethod(
                store, [store, result = std::move(result)] { store->d_->finishReading(result); }, Qt::QueuedConnection);
        });
    }

    void finishReading(const ReadResult& result)
    {
        reading = false;
        if (!hasAccess()) {
            wanted.reset();
            return;
        }
        const bool current = result.generation == generation;
        if (current) {
            watch(result.watched);
            last = result;
        }
        // A waiting window goes first, unless the new result already covers it. The repeat below
        // calls read() and not startReading(), because its window is already padded.
        if (const auto next = std::exchange(wanted, std::nullopt); next && !covers(next->first, next->second))
            startReading(next->first, next->second);
        else if (!current)
            // Something changed while it was read: what was asked is read again.
            read(result.from, result.to);
        // Emitted after `last` is replaced, so that a listener calling events() at once gets the
        // new answer.
        if (current)
            Q_EMIT q->changed();
    }

    // Applies only the difference. A file replaced on disk has dropped out of watcher.files(), so
    // the next reading adds it back here. Empty lists are not passed on, as QFileSystemWatcher
    // warns about them.
    void watch(const QSet<QString>& paths)
    {
        QStringList stale;
        const QStringList watched = watcher.files() + watcher.directories();
        for (const QString& path : watched) {
            if (!paths.contains(path))
                stale.append(path);
        }
        if (!stale.isEmpty())
            watcher.removePaths(stale);
        QStringList added;
        for (const QString& path : paths) {
            if (!watched.contains(path))
                added.append(path);
        }
        if (!added.isEmpty())
            watcher.addPaths(added);
    }
};

ICalendarFileStore::Locations ICalendarFileStore::Locations::standard()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {data + QLatin1String("/evolution/calendar"), config + QLatin1String("/evolution/sources")};
}

ICalendarFileStore::ICalendarFileStore(SettingsStore& settings, ConsentPrompt askConsent, Locations locations,
                                       QTimeZone floatingZone, QObject* parent)
    : CalendarStore(parent)
    , d_(std::make_unique<Private>(this, settings, std::move(askConsent), std::move(locations),
                                   std::move(floatingZone)))
{
    auto queueChange = [this](const QString& path) {
        // A file rewritten, or replaced in its folder, is read again at the next query.
        d_->invalidated.append(path);
        // Moved on at once, not with the delayed signal, so that a query made in between already
        // starts a new reading.
        d_->generation += 1;
        if (d_->changeQueued)
            return;
        // One signal for the burst of notices a single save gives.
        d_->changeQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the signal, so that a notice arriving while listeners run queues
                // another one.
                d_->changeQueued = false;
                Q_EMIT changed();
            },
            Qt::QueuedConnection);
    };
    connect(&d_->watcher, &QFileSystemWatcher::fileChanged, this, queueChange);
    connect(&d_->watcher, &QFileSystemWatcher::directoryChanged, this, queueChange);
    const auto settingChanged = [this] {
        // Without access nothing read is kept, nor watched.
        if (!d_->hasAccess())
            d_->forget();
        // Generations are only compared for equality, so the second step after forget() does no
        // more than the first.
        d_->generation += 1;
        Q_EMIT changed();
    };
    for (auto signal :
         {&CalendarSettings::accessChanged, &CalendarSettings::filesChanged, &CalendarSettings::excludedSourcesChanged})
        connect(&d_->settings, signal, this, settingChanged);
}

// Destroys Private, which blocks until the reading under way has ended.
ICalendarFileStore::~ICalendarFileStore() = default;

CalendarAuthorization ICalendarFileStore::authorizationStatus() const
{
    return calendarAuthorization(d_->settings.access());
}

// Prompts only while the question is open; an earlier refusal is returned without asking again.
QCoro::Task<bool> ICalendarFileStore::requestFullAccess()
{
    const CalendarAuthorization status = authorizationStatus();
    if (status == CalendarAuthorization::fullAccess)
        co_return true;
    if (status != CalendarAuthorization::notDetermined)
        co_return false;
    // The store may be destroyed while the prompt is open. The copied prompt does not depend on
    // d_, and `self` tells afterwards whether the answer can still be saved; the caller receives
    // it either way.
    QPointer<ICalendarFileStore> self(this);
    const ConsentPrompt prompt = d_->askConsent;
    const bool granted = co_await prompt();
    if (self) {
        qCInfo(lcCalendarFiles) << "Accesso ai calendari" << (granted ? "consentito" : "negato");
        d_->settings.setAccess(granted);
    }
    co_return granted;
}

// Never waits for a file: the first query after access is given starts a reading and returns an
// empty list.
QList<CalendarEvent> ICalendarFileStore::events(Date start, Date end)
{
    QList<CalendarEvent> found;
    if (!d_->hasAccess() || !(end > start))
        return found;
    // A window near the end of the last reading starts the next one early,
    // so that the polls that follow find it read.
    if (!d_->covers(start, end.addingSeconds(readAheadSeconds)))
        d_->startReading(start, end);
    // Meanwhile the last reading stands for what it holds of the window.
    if (d_->last) {
        for (const CalendarEvent& event : std::as_const(d_->last->events)) {
            // An event without an end is a moment at its start. For a window from 10:00 to 11:00,
            // an event from 9:00 to 10:00 is left out, a moment at 10:00 is kept and one at 11:00
            // is not.
            const Date eventEnd = event.endDate.value_or(event.startDate);
            if (event.startDate < end
                && (eventEnd > start || (eventEnd == event.startDate && event.startDate >= start)))
                found.append(event);
        }
    }
    return found;
}

// Starts no reading itself, so the list stays empty until one asked for through events() has
// finished.
QList<CalendarSource> ICalendarFileStore::sources() const
{
    QList<CalendarSource> listed;
    if (!d_->hasAccess() || !d_->last)
        return listed;
    const QSet<QString> excluded = d_->excluded();
    for (CalendarSource source : std::as_const(d_->last->calendars)) {
        // The setting may have changed since the reading.
        source.excluded = excluded.contains(source.identifier);
        // The reading stored a text key, turned into words at each call. An excluded calendar
        // shows no problem, even if it had one when read.
        source.problem =
            source.excluded || source.problem.isEmpty() ? QString() : text(source.problem.toUtf8().constData());
        listed.append(source);
    }
    return listed;
}

void ICalendarFileStore::setDesktopCalendarsRead(bool read)
{
    if (d_->readDesktopCalendars == read)
        return;
    d_->readDesktopCalendars = read;
    d_->generation += 1;
    Q_EMIT changed();
}

// Emits no signal: the next events() call finds its window uncovered and reads again with the new
// addresses.
void ICalendarFileStore::setOwnAddresses(const QStringList& addresses)
{
    if (d_->appAddresses == addresses)
        return;
    d_->appAddresses = addresses;
    d_->generation += 1;
}

// A reading under way keeps the limits it was given, but its result is then out of date and the
// window is read again.
void ICalendarFileStore::setReadLimits(const ReadLimits& limits)
{
    d_->limits = limits;
    d_->generation += 1;
}

bool ICalendarFileStore::isReading() const { return d_->reading || d_->wanted.has_value(); }

} // namespace talvo::platform
