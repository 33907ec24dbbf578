/*
 * Builds the lists of calendars and named paths that the view shows, from the calendar store, the
 * settings and the permission's status. Signals from those three lead to rebuild(), which computes
 * both lists afresh and announces a list only when it differs. User actions write the settings and
 * leave the lists alone; the settings' signals bring the change back. Path states come from
 * check(), which asks the file system on a worker thread and rebuilds with the answer, so
 * rebuild() works with the last known states.
 */
#include "Talvo_Desk/Settings/CalendarSettingsModel.h"

#include "Platform/Calendar/CalendarSettings.h"
#include "Platform/Calendar/CalendarStore.h"
#include "Platform/Permissions/PermissionCatalog.h"
#include "Support/Async/OnWorkerThread.h"
#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Settings/PermissionsSettingsModel.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariantMap>

#include <algorithm>

namespace talvo::desk {

namespace {

using platform::CalendarOrigin;
using platform::CalendarSource;
using platform::PermissionKind;
using platform::PermissionStatus;

// Empty when the permissions model holds no calendar status; callers then treat access as not
// granted.
std::optional<PermissionStatus> calendarStatus(const PermissionsSettingsModel& permissions)
{
    const auto found = permissions.statuses().constFind(PermissionKind::calendar);
    return found == permissions.statuses().constEnd() ? std::nullopt : std::optional(*found);
}

// Only "#rrggbb" reaches the view: anything else the desktop wrote would be
// read by QML as a colour name or nothing at all.
QString swatch(const QString& color)
{
    static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    // "#1A2B3C" becomes "#1a2b3c"; "red" and "#abc" become "".
    return pattern.match(color).hasMatch() ? color.toLower() : QString();
}

// The paths as the setting keeps them: clean, absolute, each once.
QString normalized(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// Runs on the worker thread, so it works from the path alone and touches no model state.
CalendarSettingsModel::PathState stateOf(const QString& path)
{
    const QFileInfo info(path);
    // False for a symbolic link whose target is gone too, so such a link counts as missing.
    if (!info.exists())
        return CalendarSettingsModel::PathState::missing;
    // On Unix a folder needs the execute permission as well, or the files inside can't be opened
    // even though their names can be read.
    if (!info.isReadable() || (info.isDir() && !info.isExecutable()))
        return CalendarSettingsModel::PathState::unreadable;
    return info.isDir() ? CalendarSettingsModel::PathState::folder : CalendarSettingsModel::PathState::file;
}

} // namespace

CalendarSettingsModel::CalendarSettingsModel(platform::CalendarStore& store, SettingsStore& settings,
                                             PermissionsSettingsModel& permissions, LocationChooser choose,
                                             QObject* parent)
    : QObject(parent), store_(store), settings_(settings), permissions_(permissions), choose_(std::move(choose))
{
    connect(&store_, &platform::CalendarStore::changed, this, &CalendarSettingsModel::rebuild);
    connect(&permissions_, &PermissionsSettingsModel::statusesChanged, this, &CalendarSettingsModel::rebuild);
    connect(&settings_, &platform::CalendarSettings::excludedSourcesChanged, this, &CalendarSettingsModel::rebuild);
    // Rebuilds at once so that the list follows the setting without waiting for the disk; the
    // check then rebuilds again with the new paths' states.
    connect(&settings_, &platform::CalendarSettings::filesChanged, this, [this] {
        rebuild();
        check();
    });
    // No check starts here: paths stay in the unknown state until refresh() is called or the files
    // setting changes.
    rebuild();
}

CalendarSettingsModel::~CalendarSettingsModel() = default;

bool CalendarSettingsModel::accessGranted() const { return calendarStatus(permissions_) == PermissionStatus::granted; }

QString CalendarSettingsModel::accessButton() const
{
    return accessGranted() ? QString() : PermissionsSettingsModel::buttonText(calendarStatus(permissions_));
}

bool CalendarSettingsModel::serviceAvailable() const { return store_.isServiceAvailable(); }

QString CalendarSettingsModel::note() const
{
    // The order matters: without access the list is empty too, so testing for an empty list first
    // would hide the real reason.
    if (!accessGranted())
        return text("mac.settings.calendars.noAccess");
    if (!serviceAvailable())
        return text("mac.settings.calendars.noService");
    if (calendars_.isEmpty())
        return text("mac.settings.calendars.none");
    return {};
}

QStringList CalendarSettingsModel::namedPaths() const { return settings_.files(); }

QStringList CalendarSettingsModel::excludedIdentifiers() const { return settings_.excludedSources(); }

void CalendarSettingsModel::rebuild()
{
    QList<CalendarSource> sources;
    // Without access the sources stay empty, which clears the calendar list and sets
    // moreCalendars_ to 0; the named files are still listed below.
    if (accessGranted())
        sources = store_.sources();

    // A collator has ICU map its collation tables, megabytes of them, and this
    // model is made at every start: one is made only for a list to order.
    if (sources.size() > 1) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Digits compare as numbers: "Team 2" comes before "Team 10".
        collator.setNumericMode(true);
        // Stable, so calendars that compare equal keep the store's order. Accounts are compared
        // between the service's calendars; files go straight to their titles.
        std::stable_sort(sources.begin(), sources.end(), [&collator](const CalendarSource& a, const CalendarSource& b) {
            if (a.origin != b.origin)
                return a.origin == CalendarOrigin::service;
            if (a.origin == CalendarOrigin::service) {
                if (const int byAccount = collator.compare(a.account, b.account); byAccount != 0)
                    return byAccount < 0;
            }
            return collator.compare(a.title, b.title) < 0;
        });
    }

    QVariantList calendars;
    QHash<QString, QString> fileProblems;
    for (const CalendarSource& source : std::as_const(sources)) {
        // Gathered ahead of the length limit, so a file whose calendar isn't listed still gets its
        // problem in the files list. The key is normalized because the setting may spell the same
        // path differently.
        if (source.origin == CalendarOrigin::file && !source.problem.isEmpty())
            fileProblems.insert(normalized(source.identifier), source.problem);
        // Skips rather than ends the loop: later sources may still carry file problems.
        if (calendars.size() >= maximumListedCalendars)
            continue;
        // A file without a title of its own goes by its name.
        const QString title = source.title.trimmed().isEmpty() && source.origin == CalendarOrigin::file
            ? QFileInfo(source.identifier).fileName()
            : source.title;
        calendars.append(QVariantMap{{QStringLiteral("identifier"), source.identifier},
                                     {QStringLiteral("title"), title},
                                     {QStringLiteral("account"), source.account},
                                     {QStringLiteral("color"), swatch(source.color)},
                                     {QStringLiteral("problem"), source.problem},
                                     {QStringLiteral("fromService"), source.origin == CalendarOrigin::service}});
    }
    // 230 sources give 30; 200 or fewer give 0.
    moreCalendars_ = int(std::max<qsizetype>(0, sources.size() - maximumListedCalendars));

    QVariantList files;
    const QStringList paths = namedPaths();
    for (const QString& path : paths) {
        if (files.size() >= maximumListedFiles)
            break;
        // Unknown until a check that included this path has answered; no problem from the check is
        // shown meanwhile.
        const PathState state = pathStates_.value(path, PathState::unknown);
        // The store's own reason says more than the check: it read the file.
        QString problem = fileProblems.value(normalized(path));
        // A missing or unreadable path replaces the store's text; in the other states the store's
        // reason, if there is one, stands.
        if (state == PathState::missing)
            problem = text("mac.settings.calendars.missing");
        else if (state == PathState::unreadable)
            problem = text("mac.settings.calendars.unreadable");
        const QFileInfo info(path);
        // The path goes out exactly as the setting spells it, because removeLocation() looks for
        // that spelling. The root folder "/" has no file name, so its whole path serves as the
        // name.
        files.append(QVariantMap{{QStringLiteral("path"), path},
                                 {QStringLiteral("name"), info.fileName().isEmpty() ? path : info.fileName()},
                                 {QStringLiteral("isFolder"), state == PathState::folder},
                                 {QStringLiteral("problem"), problem}});
    }

    const QStringList excluded = excludedIdentifiers();
    // Stored before the signal, so that a reader it wakes gets the new list.
    if (calendars != calendars_) {
        calendars_ = calendars;
        Q_EMIT calendarsChanged();
    }
    if (files != files_) {
        files_ = files;
        Q_EMIT filesChanged();
    }
    // excludedIdentifiers() reads the setting itself; excluded_ is kept just to tell whether it
    // changed.
    if (excluded != excluded_) {
        excluded_ = excluded;
        Q_EMIT excludedChanged();
    }
    // Sent on every rebuild, as access, service and note are computed on demand and have no
    // earlier value to compare with.
    Q_EMIT changed();
}

void CalendarSettingsModel::refresh() { check(); }

void CalendarSettingsModel::check()
{
    QStringList paths = namedPaths();
    // Paths past the limit get no row in rebuild(), so their state isn't asked.
    if (paths.size() > maximumListedFiles)
        paths.resize(maximumListedFiles);
    // The round tells the newest check from older ones, while checking_ counts those still
    // running. With two under way, round 1's answer lowers the count from 2 to 1 and is dropped;
    // round 2's lowers it to 0 and is used, whichever comes first.
    const quint64 round = ++checkRound_;
    ++checking_;
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine's frame. Captures would live in the temporary lambda, which is gone by the time
    // the coroutine resumes.
    [](QPointer<CalendarSettingsModel> self, QStringList paths, quint64 round) -> QCoro::Task<> {
        auto checking = onWorkerThread<QHash<QString, PathState>>(std::function([paths] {
            QHash<QString, PathState> states;
            for (const QString& path : paths)
                states.insert(path, stateOf(path));
            return states;
        }));
        const QHash<QString, PathState> states = co_await checking;
        // The model may have been destroyed during the wait; the QPointer is null then, and no
        // member may be touched.
        if (!self)
            co_return;
        // Lowered before the round is compared, so that an outdated check counts as finished too
        // and isChecking() can return to false.
        --self->checking_;
        // A later check is under way: its answer is the one that counts.
        if (round != self->checkRound_)
            co_return;
        // Replaces the whole table, which also forgets the states of paths no longer named.
        self->pathStates_ = states;
        self->rebuild();
    }(QPointer<CalendarSettingsModel>(this), paths, round);
}

// Writes the setting alone; excluded_ follows in rebuild() when excludedSourcesChanged arrives.
// Taking a calendar back removes every copy of its identifier, and leaving it out adds none that
// is already there.
void CalendarSettingsModel::setIncluded(const QString& identifier, bool included)
{
    QStringList excluded = excludedIdentifiers();
    if (included)
        excluded.removeAll(identifier);
    else if (!excluded.contains(identifier))
        excluded.append(identifier);
    settings_.setExcludedSources(excluded);
}

void CalendarSettingsModel::addLocations(const QList<QUrl>& locations)
{
    QStringList paths = namedPaths();
    QStringList known;
    // Existing entries are normalized for comparison only and written back as they were. With
    // "/data/a/../b.ics" in the setting, choosing "/data/b.ics" adds nothing. Symbolic links
    // aren't resolved, so a link and its target count as two paths.
    for (const QString& path : std::as_const(paths))
        known.append(normalized(path));
    bool added = false;
    for (const QUrl& location : locations) {
        // The store reads files on this machine only.
        if (!location.isLocalFile() || location.toLocalFile().isEmpty())
            continue;
        const QString path = normalized(location.toLocalFile());
        if (known.contains(path))
            continue;
        // Noted at once, so the same location twice in one call is added once.
        known.append(path);
        paths.append(path);
        added = true;
    }
    // With nothing new the setting isn't written, which spares a needless rebuild and check.
    if (added)
        settings_.setFiles(paths);
}

void CalendarSettingsModel::addLocation(const QUrl& location) { addLocations({location}); }

void CalendarSettingsModel::removeLocation(const QString& path)
{
    QStringList paths = namedPaths();
    // Compares the exact spelling, unlike addLocations(), so the caller passes the path as the
    // files list gave it.
    if (paths.removeAll(path) == 0)
        return;
    settings_.setFiles(paths);
}

void CalendarSettingsModel::chooseFiles()
{
    // The chooser may be an empty function, and calling that would throw.
    if (!choose_)
        return;
    QList<QUrl> chosen;
    // False asks for files. A closed chooser returns no paths, and addLocations() then leaves the
    // setting alone.
    for (const QString& path : choose_(false))
        chosen.append(QUrl::fromLocalFile(path));
    addLocations(chosen);
}

void CalendarSettingsModel::chooseFolder()
{
    if (!choose_)
        return;
    QList<QUrl> chosen;
    // True asks for a folder; its path is stored as a single entry, not as the files inside.
    for (const QString& path : choose_(true))
        chosen.append(QUrl::fromLocalFile(path));
    addLocations(chosen);
}

void CalendarSettingsModel::requestAccess()
{
    // The outcome isn't awaited here: the model rebuilds when the permissions model announces new
    // statuses.
    permissions_.request(platform::permissionRawValue(PermissionKind::calendar));
}

} // namespace talvo::desk

#include "moc_CalendarSettingsModel.cpp"
