#include "Platform/Calendar/ICalendarFileStore.h"

#include "Platform/Calendar/ICalendarFile.h"
#include "Support/Log.h"
#include "Support/Settings.h"
#include "Support/Texts.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>

#include <map>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcCalendarFiles, "Calendar")

namespace {

// A calendar file and the title of its calendar when the file names none.
struct Source {
    QString path;
    QString fallbackTitle;
};

struct CachedFile {
    QDateTime modified;
    qint64 size = -1;
    // Null when the file could not be read as a calendar.
    std::unique_ptr<ICalendarFile> file;
};

using KeyFile = QHash<QString, QHash<QString, QString>>;

// A GLib key file ("[Group]" lines, "Key=Value" lines); localised keys
// ("Key[it]") are left out, escapes are undone.
KeyFile readKeyFile(const QString& path)
{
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
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (key.contains(u'['))
            continue;
        QString value;
        const QString escaped = line.mid(equals + 1).trimmed();
        for (qsizetype i = 0; i < escaped.size(); ++i) {
            if (escaped[i] != u'\\' || i + 1 == escaped.size()) {
                value.append(escaped[i]);
                continue;
            }
            const QChar next = escaped[++i];
            value.append(next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next);
        }
        groups[group][key] = value;
    }
    return groups;
}

QString expandHome(const QString& path)
{
    if (path == QLatin1String("~"))
        return QDir::homePath();
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    return path;
}

} // namespace

struct ICalendarFileStore::Private {
    SettingsStore& settings;
    ConsentPrompt askConsent;
    Locations locations;
    QTimeZone floatingZone;
    QStringList appAddresses;
    QSet<QString> identityAddresses;
    std::map<QString, CachedFile> cache;
    QFileSystemWatcher watcher;
    bool changeQueued = false;

    Private(SettingsStore& settings, ConsentPrompt askConsent, Locations locations, QTimeZone floatingZone)
        : settings(settings)
        , askConsent(std::move(askConsent))
        , locations(std::move(locations))
        , floatingZone(std::move(floatingZone))
    {
    }

    bool hasAccess() const { return settings.boolValue(QLatin1String(calendarAccessSettingKey)).value_or(false); }

    QString sourceFile(const QString& uid) const
    {
        return QDir(locations.evolutionSources).filePath(uid + QLatin1String(".source"));
    }

    // Every calendar file to read, each once, in a stable order.
    QList<Source> sources() const
    {
        QList<Source> found;
        QSet<QString> seen;
        auto add = [&](const QString& path, const QString& fallbackTitle) {
            const QString canonical = QFileInfo(path).canonicalFilePath();
            if (canonical.isEmpty() || seen.contains(canonical))
                return;
            seen.insert(canonical);
            found.append({canonical, fallbackTitle});
        };

        if (!locations.evolutionCalendars.isEmpty()) {
            const QDir folder(locations.evolutionCalendars);
            const QStringList uids = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString& uid : uids) {
                const QString path = folder.filePath(uid + QLatin1String("/calendar.ics"));
                if (!QFileInfo(path).isFile())
                    continue;
                QString title = readKeyFile(sourceFile(uid))
                                    .value(QStringLiteral("Data Source"))
                                    .value(QStringLiteral("DisplayName"))
                                    .trimmed();
                if (title.isEmpty())
                    title = uid == QLatin1String("system") ? text("calendar.personal") : uid;
                add(path, title);
            }
        }

        const QStringList configured =
            settings.stringArrayValue(QLatin1String(calendarFilesSettingKey)).value_or(QStringList());
        for (const QString& entry : configured) {
            const QFileInfo info(expandHome(entry.trimmed()));
            if (info.isFile()) {
                add(info.filePath(), info.completeBaseName());
            } else if (info.isDir()) {
                QStringList files;
                QDirIterator walk(info.filePath(), {QStringLiteral("*.ics"), QStringLiteral("*.ICS")}, QDir::Files,
                                  QDirIterator::Subdirectories);
                while (walk.hasNext())
                    files.append(walk.next());
                files.sort();
                for (const QString& file : files)
                    add(file, QFileInfo(file).dir().dirName());
            } else {
                qCWarning(lcCalendarFiles) << "Calendario configurato non trovato:" << info.filePath();
            }
        }
        return found;
    }

    const ICalendarFile* load(const QString& path)
    {
        const QFileInfo info(path);
        CachedFile& cached = cache[path];
        if (cached.size == info.size() && cached.modified == info.lastModified())
            return cached.file.get();
        cached.size = info.size();
        cached.modified = info.lastModified();
        cached.file.reset();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcCalendarFiles) << "Calendario non leggibile:" << path << file.errorString();
            return nullptr;
        }
        cached.file = ICalendarFile::parse(file.readAll());
        if (!cached.file)
            qCWarning(lcCalendarFiles) << "Calendario non valido:" << path;
        return cached.file.get();
    }

    void readIdentities()
    {
        identityAddresses.clear();
        if (locations.evolutionSources.isEmpty())
            return;
        const QDir folder(locations.evolutionSources);
        const QStringList files = folder.entryList({QStringLiteral("*.source")}, QDir::Files, QDir::Name);
        for (const QString& name : files) {
            const QString address = readKeyFile(folder.filePath(name))
                                        .value(QStringLiteral("Mail Identity"))
                                        .value(QStringLiteral("Address"));
            if (const auto normalized = ICalendarFile::normalizedAddress(address))
                identityAddresses.insert(*normalized);
        }
    }

    QSet<QString> ownAddresses() const
    {
        QSet<QString> addresses = identityAddresses;
        for (const QString& address : appAddresses) {
            if (const auto normalized = ICalendarFile::normalizedAddress(address))
                addresses.insert(*normalized);
        }
        return addresses;
    }

    // Watches the files, the folders that hold them (editors replace a file
    // by renaming a new one over it), the configured folders and the
    // desktop's calendar and account folders; nothing without access.
    void refreshWatch()
    {
        QSet<QString> wanted;
        if (hasAccess()) {
            readIdentities();
            const QList<Source> all = sources();
            for (const Source& source : all) {
                wanted.insert(source.path);
                wanted.insert(QFileInfo(source.path).absolutePath());
            }
            for (const QString& folder : {locations.evolutionCalendars, locations.evolutionSources}) {
                if (!folder.isEmpty() && QFileInfo(folder).isDir())
                    wanted.insert(QFileInfo(folder).canonicalFilePath());
            }
            const QStringList configured =
                settings.stringArrayValue(QLatin1String(calendarFilesSettingKey)).value_or(QStringList());
            for (const QString& entry : configured) {
                const QFileInfo info(expandHome(entry.trimmed()));
                if (info.isDir())
                    wanted.insert(info.canonicalFilePath());
            }
        } else {
            cache.clear();
        }
        wanted.remove(QString());
        QStringList stale;
        const QStringList watched = watcher.files() + watcher.directories();
        for (const QString& path : watched) {
            if (!wanted.contains(path))
                stale.append(path);
        }
        if (!stale.isEmpty())
            watcher.removePaths(stale);
        QStringList added;
        for (const QString& path : std::as_const(wanted)) {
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
    , d_(std::make_unique<Private>(settings, std::move(askConsent), std::move(locations), std::move(floatingZone)))
{
    auto queueChange = [this](const QString& path) {
        // A file rewritten, or replaced in its folder, is read again at the next query.
        const QString inside = path + u'/';
        for (auto it = d_->cache.begin(); it != d_->cache.end();)
            it = it->first == path || it->first.startsWith(inside) ? d_->cache.erase(it) : std::next(it);
        if (d_->changeQueued)
            return;
        // One signal for the burst of notices a single save gives.
        d_->changeQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                d_->changeQueued = false;
                d_->refreshWatch();
                Q_EMIT changed();
            },
            Qt::QueuedConnection);
    };
    connect(&d_->watcher, &QFileSystemWatcher::fileChanged, this, queueChange);
    connect(&d_->watcher, &QFileSystemWatcher::directoryChanged, this, queueChange);
    connect(&settings, &SettingsStore::changed, this, [this](const QString& key) {
        if (key != QLatin1String(calendarAccessSettingKey) && key != QLatin1String(calendarFilesSettingKey))
            return;
        d_->refreshWatch();
        Q_EMIT changed();
    });
    d_->refreshWatch();
}

ICalendarFileStore::~ICalendarFileStore() = default;

CalendarAuthorization ICalendarFileStore::authorizationStatus() const
{
    const auto granted = d_->settings.boolValue(QLatin1String(calendarAccessSettingKey));
    if (!granted)
        return CalendarAuthorization::notDetermined;
    return *granted ? CalendarAuthorization::fullAccess : CalendarAuthorization::denied;
}

QCoro::Task<bool> ICalendarFileStore::requestFullAccess()
{
    const CalendarAuthorization status = authorizationStatus();
    if (status == CalendarAuthorization::fullAccess)
        co_return true;
    if (status != CalendarAuthorization::notDetermined)
        co_return false;
    QPointer<ICalendarFileStore> self(this);
    const ConsentPrompt prompt = d_->askConsent;
    const bool granted = co_await prompt();
    if (self) {
        qCInfo(lcCalendarFiles) << "Accesso ai calendari" << (granted ? "consentito" : "negato");
        d_->settings.set(QLatin1String(calendarAccessSettingKey), granted);
    }
    co_return granted;
}

QList<CalendarEvent> ICalendarFileStore::events(Date start, Date end)
{
    QList<CalendarEvent> found;
    if (!d_->hasAccess() || !(end > start))
        return found;
    ICalendarFile::Reading reading;
    reading.floatingZone = d_->floatingZone;
    reading.ownAddresses = d_->ownAddresses();
    const QList<Source> sources = d_->sources();
    QSet<QString> read;
    for (const Source& source : sources) {
        read.insert(source.path);
        const ICalendarFile* file = d_->load(source.path);
        if (!file)
            continue;
        reading.calendarTitle = file->calendarName().value_or(source.fallbackTitle);
        file->occurrences(start, end, reading, found);
    }
    // Files no longer among the sources leave the cache.
    for (auto it = d_->cache.begin(); it != d_->cache.end();)
        it = read.contains(it->first) ? std::next(it) : d_->cache.erase(it);
    return found;
}

void ICalendarFileStore::setOwnAddresses(const QStringList& addresses) { d_->appAddresses = addresses; }

} // namespace talvo::platform
