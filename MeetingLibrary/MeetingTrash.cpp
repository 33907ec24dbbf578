/*
 * Moves meetings' audio between the recordings folder and one trash folder per meeting, keeping
 * each record's paths and deletion date in step with the files. moveToTrash and restore change
 * files and records first and save afterwards; when a step fails, rollBack undoes the moves and
 * records that were not saved. An origins file in the trash folder remembers where each track came
 * from, for restore and reconcile to read. purgeExpired lets reconcile settle what an interrupted
 * move left, then picks the meetings whose time is up and hands them to purge, which removes
 * records before audio.
 */
#include "MeetingLibrary/MeetingTrash.h"

#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/RecordingArchive.h"
#include "Support/Log.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <functional>
#include <optional>

namespace talvo::library {

TALVO_LOG_CATEGORY(lcMeetingTrash, "MeetingTrash")

namespace {

// One audio track of a meeting, as pointers to the record's getter and setter, so that trashing,
// restoring and reconciling treat both tracks in one loop instead of repeating the code for each.
struct TrashTrack {
    // Also the track's name in the origins file on disk: under a changed key, the origins already
    // written would no longer be found and their audio would go to the recordings folder itself.
    const char* key;
    std::optional<QString> (StoredMeeting::*get)() const;
    void (StoredMeeting::*set)(const std::optional<QString>&);
};
const TrashTrack kTrashTracks[] = {
    {"microphone", &StoredMeeting::microphoneAudioPath, &StoredMeeting::setMicrophoneAudioPath},
    {"system", &StoredMeeting::systemAudioPath, &StoredMeeting::setSystemAudioPath},
};

// A move that has been carried out. The meeting's id lets rollBack undo the moves of some meetings
// and leave those of others.
struct FileMove {
    QString meetingID;
    QString from;
    QString to;
};

// The log gets only the error's domain and code; moveToTrash and restore put its description in
// the error they throw.
QString describe(const StoreError& error) { return QStringLiteral("%1 %2").arg(error.domain()).arg(error.code()); }

// Puts back what an operation did to the meetings `goesBack` names: their
// file moves, from the last to the first, and their records as they were
// before it (a record a save wrote keeps what it wrote), which the store's
// next save does not take for a change of theirs.
void rollBack(const QList<FileMove>& moves, MeetingContext& context, const MeetingContext::Snapshot& before,
              StoreFileSystem& files, const std::function<bool(const QString&)>& goesBack)
{
    // Last to first, so that each move is undone in the state it left behind.
    for (auto it = moves.crbegin(); it != moves.crend(); ++it) {
        if (!goesBack(it->meetingID))
            continue;
        // A file that cannot be moved back is logged and passed over: the remaining moves and the
        // records still have to be put back.
        try {
            files.move(it->to, it->from);
        } catch (const StoreError& error) {
            qCCritical(lcMeetingTrash).noquote()
                << QStringLiteral("Cestino: annullamento di uno spostamento non riuscito (%1)").arg(describe(error));
        }
    }
    context.restore(before);
}

// Strictly inside: the added slash keeps "/r/Trash2/a" from counting as inside "/r/Trash", and a
// folder is not inside itself. Both paths are resolved first, so that two spellings are compared
// in the same form.
bool isInsideFolder(const QString& path, const QString& folder)
{
    return MeetingRecovery::resolvedPath(path).startsWith(MeetingRecovery::resolvedPath(folder) + QLatin1Char('/'));
}

// The folders an origins path may lead back to.
QStringList trustedFolders(const QString& recordingsFolder) { return {recordingsFolder}; }

// The origins path of a track, when it is one the app may move a file to or read from.
std::optional<QString> trustedOrigin(const QMap<QString, QString>& origins, const char* key,
                                     const QString& recordingsFolder)
{
    const auto it = origins.find(QLatin1String(key));
    // No origin for this track is an ordinary case: the callers then choose a place or a file
    // without it.
    if (it == origins.end())
        return std::nullopt;
    // The path was read from a file on disk, so it is used only if it names an app audio file in
    // the recordings folder; otherwise it counts as no origin at all.
    if (MeetingRecovery::isAppAudioFile(*it, trustedFolders(recordingsFolder)))
        return *it;
    qCWarning(lcMeetingTrash).noquote() << QStringLiteral("Cestino: origine non valida ignorata");
    return std::nullopt;
}

// Replaces the whole file, so the map has to hold the origins of the other track too, not only the
// one just added.
void writeOrigins(const QString& meetingFolder, const QMap<QString, QString>& origins, StoreFileSystem& files)
{
    QJsonObject object;
    for (auto it = origins.cbegin(); it != origins.cend(); ++it)
        object.insert(it.key(), it.value());
    files.writeAtomically(meetingFolder + QLatin1Char('/') + QLatin1String(MeetingTrash::originsFileName),
                          QJsonDocument(object).toJson(QJsonDocument::Indented));
}

// A folder counts as empty when it holds nothing but the origins file and Finder's .DS_Store. Any
// other name, such as a track that was not moved out, keeps the folder and its origins. A failed
// removal is not reported.
void removeIfEmpty(const QString& meetingFolder, StoreFileSystem& files)
{
    if (!files.exists(meetingFolder))
        return;
    for (const QString& name : files.list(meetingFolder))
        if (name != QLatin1String(MeetingTrash::originsFileName) && name != QLatin1String(".DS_Store"))
            return;
    try {
        files.remove(meetingFolder);
    } catch (const StoreError&) {
    }
}

// Removes the locks of this meeting whose owner is no longer running. A lock that cannot be read
// is left alone, since neither its session nor its owner can be told, and the ids are compared
// without regard to case.
void removeStaleLocks(const QString& meetingID, const MeetingTrash::Environment& env)
{
    for (const RecoveryLock& lock : env.sources.locks(env.recordingsFolder)) {
        if (!lock.readable || lock.sessionID.compare(meetingID, Qt::CaseInsensitive) != 0
            || env.sources.isOwnerAlive(lock))
            continue;
        try {
            env.files.remove(lock.path);
        } catch (const StoreError&) {
        }
    }
}

// A listing that cannot be read becomes an empty one, so the clean-up does nothing this time
// instead of failing its caller. The two functions below follow the same rule.
QList<ListedMeeting> listingOrNone(MeetingContext& context)
{
    try {
        return context.fetchListing();
    } catch (const StoreError&) {
        return {};
    }
}

QList<ListedMeeting> trashListingOrNone(MeetingContext& context)
{
    try {
        return context.fetchTrashListing();
    } catch (const StoreError&) {
        return {};
    }
}

QList<StoredMeetingPtr> meetingsOrNone(MeetingContext& context, const QStringList& ids)
{
    if (ids.isEmpty())
        return {};
    try {
        return context.fetch(ids);
    } catch (const StoreError&) {
        return {};
    }
}

// The meetings that have a folder in the trash: only their records and audio
// can disagree after a move cut short, and a library of thousands has a few.
// One listing of the trash and the listing index instead of every record.
QList<StoredMeetingPtr> meetingsWithTrashFolder(MeetingContext& context, const MeetingTrash::Environment& env)
{
    const QString trash = MeetingTrash::trashDirectory(env.recordingsFolder);
    if (!env.files.exists(trash))
        return {};
    const QStringList names = env.files.list(trash);
    if (names.isEmpty())
        return {};
    const QSet<QString> folders(names.cbegin(), names.cend());
    // Cuts the trash's path and its slash off, leaving the bare folder name to look up among the
    // names listed. The comparison goes through MeetingTrash::folder because the name may differ
    // from the id: "a/b" is listed as "a_b".
    const qsizetype prefix = trash.size() + 1;
    QStringList ids;
    for (const ListedMeeting& meeting : listingOrNone(context))
        if (folders.contains(MeetingTrash::folder(meeting.id, env.recordingsFolder).mid(prefix)))
            ids.append(meeting.id);
    return meetingsOrNone(context, ids);
}

} // namespace

Date TrashPolicy::purgeDate(Date deletedAt) { return deletedAt.addingSeconds(retentionPeriod); }

// Rounds up, so a started day counts whole: 90000 seconds left are 1.04 days and give 2, one
// second gives 1. From the purge date on it is 0, never negative.
int TrashPolicy::daysLeft(Date deletedAt, Date now)
{
    const double remaining = purgeDate(deletedAt).secondsSince(now);
    return remaining > 0 ? int(std::ceil(remaining / 86400.0)) : 0;
}

// The first test that applies decides. At the exact purge date a meeting is already expired, and
// one that is both undelivered and without a verified copy of its audio is reported as not
// delivered. purgeExpired makes the same tests in the same order on its own, so a change to the
// rule belongs in both places.
TrashPolicy::PurgeVerdict TrashPolicy::verdict(const std::optional<Date>& deletedAt, bool isDelivered,
                                               bool audioIsOnlyLocal, bool isBusy, Date now)
{
    if (!deletedAt)
        return PurgeVerdict::of(PurgeVerdict::Kind::notTrashed);
    if (now < purgeDate(*deletedAt))
        return PurgeVerdict::of(PurgeVerdict::Kind::notExpired);
    if (isBusy)
        return PurgeVerdict::of(PurgeVerdict::Kind::busy);
    if (!isDelivered)
        return PurgeVerdict::keep(KeepReason::notDelivered);
    if (audioIsOnlyLocal)
        return PurgeVerdict::keep(KeepReason::audioOnlyLocal);
    return PurgeVerdict::of(PurgeVerdict::Kind::purge);
}

// The message passed for sidecarsNotArchived is ignored in favour of a fixed text. The base class
// is initialized before the members, so the message is copied into it before message_ moves it
// away.
MeetingTrashError::MeetingTrashError(Kind kind, QString message)
    : std::runtime_error(kind == Kind::sidecarsNotArchived ? std::string("sidecars not archived")
                                                           : message.toStdString())
    , kind_(kind)
    , message_(kind == Kind::sidecarsNotArchived ? QStringLiteral("sidecars not archived") : std::move(message))
{
}

QString MeetingTrash::trashDirectory(const QString& recordingsFolder)
{
    return recordingsFolder + QLatin1Char('/') + QLatin1String(folderName);
}

QString MeetingTrash::folder(const QString& meetingID, const QString& recordingsFolder)
{
    QString name = meetingID;
    // A slash would make the id a path of several folders. With both characters replaced, "a/b:c"
    // becomes "a_b_c".
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char(':'), QLatin1Char('_'));
    // These names would lead to the trash directory itself or to the recordings folder above it,
    // and purge removes the folder returned here with all it holds.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_");
    return trashDirectory(recordingsFolder) + QLatin1Char('/') + name;
}

// Gives an empty map when the file is missing, is not a JSON object or holds any value that is not
// a string: one bad entry discards them all. Callers cannot tell these cases from a file without
// origins.
QMap<QString, QString> MeetingTrash::readOrigins(const QString& meetingFolder, const StoreFileSystem& files)
{
    const std::optional<QByteArray> bytes =
        files.readFile(meetingFolder + QLatin1Char('/') + QLatin1String(originsFileName));
    if (!bytes)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(*bytes);
    if (!document.isObject())
        return {};
    QMap<QString, QString> origins;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            return {};
        origins.insert(it.key(), it.value().toString());
    }
    return origins;
}

void MeetingTrash::moveToTrash(const QList<StoredMeetingPtr>& meetings, MeetingStore& store, Date now,
                               const Environment& env)
{
    MeetingContext& context = store.mainContext();
    // Taken before the first change, as rollBack can only return the records to what they were at
    // this point.
    const MeetingContext::Snapshot before = context.snapshot(meetings);
    QList<FileMove> moves;
    QStringList trashedIDs;
    try {
        for (const StoredMeetingPtr& meeting : meetings) {
            // A meeting already in the trash keeps its first deletion date, so trashing it again
            // does not extend its stay.
            if (meeting->deletedAt())
                continue;
            trashedIDs.append(meeting->id());
            const QString meetingFolder = folder(meeting->id(), env.recordingsFolder);
            // Starts from the origins already in the folder, since writeOrigins replaces the file
            // and would otherwise drop a track moved there earlier.
            QMap<QString, QString> origins = readOrigins(meetingFolder, env.files);
            for (const TrashTrack& track : kTrashTracks) {
                const std::optional<QString> path = ((*meeting).*track.get)();
                // A track with no path, with no file, or already in this folder stays as it is.
                // Without the last test, a file already in the trash would have its trash path
                // recorded as its origin.
                if (!path || !env.files.exists(*path) || isInsideFolder(*path, meetingFolder))
                    continue;
                env.files.createDirectory(meetingFolder);
                const QString destination = MeetingRecovery::uniqueDestination(
                    meetingFolder + QLatin1Char('/') + lastComponent(*path), env.files);
                // The origin is on disk before the file moves. If the app stops between the two,
                // the audio is still at home and the extra entry does no more than name that
                // place; the other way round, the audio would lie in the trash with nothing
                // telling where it came from.
                origins.insert(QLatin1String(track.key), *path);
                writeOrigins(meetingFolder, origins, env.files);
                env.files.move(*path, destination);
                // Noted only once the move has succeeded, so rollBack does not try to undo one
                // that did not happen.
                moves.append({meeting->id(), *path, destination});
                ((*meeting).*track.set)(destination);
            }
            meeting->setDeletedAt(now);
        }
    } catch (const StoreError& error) {
        // Nothing has been saved yet, so all the meetings go back, including those already handled
        // in full.
        rollBack(moves, context, before, env.files, [](const QString&) { return true; });
        qCCritical(lcMeetingTrash).noquote()
            << QStringLiteral("Cestino: spostamento non riuscito (%1)").arg(describe(error));
        throw MeetingTrashError(MeetingTrashError::Kind::fileMove, error.description());
    }
    // Held until the end instead of thrown at once: the meetings that were saved still need their
    // journals archived and their locks removed.
    std::optional<MeetingTrashError> failure;
    try {
        store.save(QStringLiteral("trash-meetings"));
    } catch (const StoreError& error) {
        // The meetings the save did write are in the trash, their audio with
        // them; only the others go back as they were.
        rollBack(moves, context, before, env.files, [&error](const QString& id) { return error.leftUnsaved(id); });
        trashedIDs.removeIf([&error](const QString& id) { return error.leftUnsaved(id); });
        failure.emplace(MeetingTrashError::Kind::persist, error.description());
    }
    // Only after the save, and only for the meetings it wrote: one that went back to the library
    // keeps its sidecar files. A failure to archive does not stop the trashing; purge archives
    // again and does insist on it.
    for (const QString& id : trashedIDs) {
        MeetingRecovery::archiveSidecarFiles(id, env.recordingsFolder, env.files);
        removeStaleLocks(id, env);
    }
    if (failure)
        throw *failure;
}

void MeetingTrash::restore(const QList<StoredMeetingPtr>& meetings, MeetingStore& store, const Environment& env)
{
    MeetingContext& context = store.mainContext();
    const MeetingContext::Snapshot before = context.snapshot(meetings);
    QList<FileMove> moves;
    QStringList restoredIDs;
    try {
        for (const StoredMeetingPtr& meeting : meetings) {
            if (!meeting->deletedAt())
                continue;
            const QString meetingFolder = folder(meeting->id(), env.recordingsFolder);
            const QMap<QString, QString> origins = readOrigins(meetingFolder, env.files);
            for (const TrashTrack& track : kTrashTracks) {
                const std::optional<QString> path = ((*meeting).*track.get)();
                if (!path)
                    continue;
                // Where the track belongs: its recorded origin, or else the recordings folder
                // under its current file name. Without an origin, "mic.wav" in the meeting's trash
                // folder goes to "mic.wav" directly in the recordings folder.
                const QString home = trustedOrigin(origins, track.key, env.recordingsFolder)
                                         .value_or(env.recordingsFolder + QLatin1Char('/') + lastComponent(*path));
                // Audio in the trash folder is moved home. If the recorded path has no file but
                // home has one, as after a restore cut short before its save, only the record is
                // corrected. In the other cases the path stays as it is and the meeting is
                // restored all the same.
                if (env.files.exists(*path) && isInsideFolder(*path, meetingFolder)) {
                    // The folder the track came from may have been removed while the meeting was
                    // in the trash.
                    env.files.createDirectory(parentFolder(home));
                    const QString destination = MeetingRecovery::uniqueDestination(home, env.files);
                    env.files.move(*path, destination);
                    moves.append({meeting->id(), *path, destination});
                    ((*meeting).*track.set)(destination);
                } else if (!env.files.exists(*path) && env.files.exists(home)) {
                    ((*meeting).*track.set)(home);
                }
            }
            meeting->setDeletedAt(std::nullopt);
            restoredIDs.append(meeting->id());
        }
    } catch (const StoreError& error) {
        rollBack(moves, context, before, env.files, [](const QString&) { return true; });
        qCCritical(lcMeetingTrash).noquote()
            << QStringLiteral("Cestino: ripristino non riuscito (%1)").arg(describe(error));
        throw MeetingTrashError(MeetingTrashError::Kind::fileMove, error.description());
    }
    std::optional<MeetingTrashError> failure;
    try {
        store.save(QStringLiteral("restore-meetings"));
    } catch (const StoreError& error) {
        // As in moveToTrash, only the meetings the save left out go back to the trash; the others
        // stay restored and the error is thrown after their folders are tidied.
        rollBack(moves, context, before, env.files, [&error](const QString& id) { return error.leftUnsaved(id); });
        restoredIDs.removeIf([&error](const QString& id) { return error.leftUnsaved(id); });
        failure.emplace(MeetingTrashError::Kind::persist, error.description());
    }
    for (const QString& id : restoredIDs)
        removeIfEmpty(folder(id, env.recordingsFolder), env.files);
    if (failure)
        throw *failure;
}

void MeetingTrash::purge(const QList<StoredMeetingPtr>& meetings, MeetingStore& store, const Environment& env,
                         const SaveOperation& save)
{
    // Ids and not records, because the records are fetched again below in another context.
    // Meetings that are not in the trash are dropped here.
    QStringList ids;
    for (const StoredMeetingPtr& meeting : meetings)
        if (meeting->deletedAt())
            ids.append(meeting->id());

    // The journal goes first: once the record is gone, a live journal would
    // bring the meeting back at the next launch.
    for (const QString& id : ids) {
        // A single failure stops the whole purge while all records and audio are still in place.
        // The ids before it have had their sidecars archived by then, which a later purge simply
        // goes through again.
        if (!MeetingRecovery::archiveSidecarFiles(id, env.recordingsFolder, env.files)) {
            qCCritical(lcMeetingTrash).noquote()
                << QStringLiteral("Cestino: diario non archiviato, eliminazione annullata");
            throw MeetingTrashError(MeetingTrashError::Kind::sidecarsNotArchived, {});
        }
        removeStaleLocks(id, env);
    }

    // The removals are made in a context of their own, so that a failed save does not leave them
    // pending in the main one.
    MeetingContext context(store.container());
    QStringList deletedIDs;
    QStringList audioFiles;
    QStringList folders;
    for (const QString& id : ids) {
        StoredMeetingPtr meeting;
        try {
            meeting = context.fetch(id);
        } catch (const StoreError&) {
            continue;
        }
        // Checked on the stored record: a meeting gone or taken out of the trash in the meantime
        // is not deleted, whatever the caller's copy says.
        if (!meeting || !meeting->deletedAt())
            continue;
        deletedIDs.append(id);
        // The paths are collected before the removal, since the files are deleted only after the
        // save, when the record is gone.
        audioFiles.append(meeting->audioFilePaths());
        folders.append(folder(id, env.recordingsFolder));
        context.remove(meeting);
    }
    if (deletedIDs.isEmpty())
        return;
    try {
        // A caller may supply its own way of saving this context; an empty function means the
        // store's labelled save.
        if (save)
            save(context);
        else
            store.save(context, QStringLiteral("purge-meetings"));
    } catch (const StoreError& error) {
        throw MeetingTrashError(MeetingTrashError::Kind::persist, error.description());
    }

    // Files go only once the save has succeeded. An error above leaves the audio where it is,
    // while a file that cannot be deleted here merely stays behind without a record.
    for (const QString& path : audioFiles) {
        // Only the app's own track files in the recordings folder are deleted.
        if (!MeetingRecovery::isAppAudioFile(path, {env.recordingsFolder}))
            continue;
        try {
            env.files.remove(path);
        } catch (const StoreError&) {
        }
    }
    for (const QString& meetingFolder : folders) {
        // The folder must lie strictly below the trash directory, so that this recursive step
        // cannot take the trash itself or anything outside it.
        if (!env.files.exists(meetingFolder) || !isInsideFolder(meetingFolder, trashDirectory(env.recordingsFolder)))
            continue;
        try {
            env.files.remove(meetingFolder);
        } catch (const StoreError&) {
        }
    }
    for (const QString& id : deletedIDs)
        MeetingRecovery::removeSidecarFiles(id, env.recordingsFolder, env.sources, env.files);
}

// Settles records and audio that disagree after an interrupted move. Say the app stopped in
// moveToTrash after moving "mic.wav" but before saving: the record still names the old path and
// has no deletion date. The file is found in the trash folder, the record is pointed at it, and,
// the meeting not being trashed, the file is then moved back to its origin.
void MeetingTrash::reconcile(MeetingStore& store, const Environment& env)
{
    bool changed = false;
    for (const StoredMeetingPtr& meeting : meetingsWithTrashFolder(store.mainContext(), env)) {
        const QString meetingFolder = folder(meeting->id(), env.recordingsFolder);
        const bool folderExisted = env.files.exists(meetingFolder);
        const QMap<QString, QString> origins =
            folderExisted ? readOrigins(meetingFolder, env.files) : QMap<QString, QString>{};
        for (const TrashTrack& track : kTrashTracks) {
            const std::optional<QString> path = ((*meeting).*track.get)();
            if (!path)
                continue;
            QString current = *path;
            const std::optional<QString> origin = trustedOrigin(origins, track.key, env.recordingsFolder);
            // The recorded path has no file: the trash folder is tried first, under the same file
            // name, then the origin. If neither has it, the record is left untouched.
            if (!env.files.exists(current)) {
                const QString inTrash = meetingFolder + QLatin1Char('/') + lastComponent(current);
                if (folderExisted && env.files.exists(inTrash))
                    current = inTrash;
                else if (origin && env.files.exists(*origin))
                    current = *origin;
                else
                    continue;
                ((*meeting).*track.set)(current);
                changed = true;
            }
            // Uses the path as just corrected, so a file found in the trash a moment ago is also
            // brought out. A trashed meeting's audio stays where it was found.
            if (!meeting->deletedAt() && isInsideFolder(current, meetingFolder)) {
                const QString home = origin.value_or(env.recordingsFolder + QLatin1Char('/') + lastComponent(current));
                // A failure is logged and the next track goes on. The record still names the file
                // in the trash folder, so a later call finds the same disagreement and tries
                // again.
                try {
                    env.files.createDirectory(parentFolder(home));
                    const QString destination = MeetingRecovery::uniqueDestination(home, env.files);
                    env.files.move(current, destination);
                    ((*meeting).*track.set)(destination);
                    changed = true;
                } catch (const StoreError& error) {
                    qCCritical(lcMeetingTrash).noquote()
                        << QStringLiteral("Cestino: audio non riportato fuori (%1)").arg(describe(error));
                }
            }
        }
        // A trashed meeting keeps its folder even when no audio is left in it, as the origins file
        // there is still needed to restore it.
        if (!meeting->deletedAt() && folderExisted)
            removeIfEmpty(meetingFolder, env.files);
    }
    // Without a change there is nothing to write, so the usual run ends without a save.
    if (!changed)
        return;
    try {
        store.save(QStringLiteral("trash-reconcile"));
    } catch (const StoreError&) {
        // Logged and kept among the store's failures by the labelled save.
    }
}

TrashPurgeReport MeetingTrash::purgeExpired(MeetingStore& store, Date now,
                                            const std::function<bool(const QString&)>& isBusy, const Environment& env)
{
    // Comes first, so that the audio paths read below, and those purge deletes by, match where the
    // files are.
    reconcile(store, env);
    TrashPurgeReport report;
    // The trash's listing says which meetings are in it and since when;
    // only those past their date are read in full.
    QStringList expired;
    for (const ListedMeeting& listed : trashListingOrNone(store.mainContext()))
        if (listed.deletedAt && now >= TrashPolicy::purgeDate(*listed.deletedAt))
            expired.append(listed.id);
    QList<StoredMeetingPtr> due;
    for (const StoredMeetingPtr& meeting : meetingsOrNone(store.mainContext(), expired)) {
        const std::optional<Date> deletedAt = meeting->deletedAt();
        // The date is tested again on the full record, which may differ from the listing. Busy
        // meetings are passed over without being counted in the report; an empty isBusy means none
        // is busy.
        if (!deletedAt || now < TrashPolicy::purgeDate(*deletedAt) || (isBusy && isBusy(meeting->id())))
            continue;
        // A meeting without audio has nothing to lose and passes; one with audio needs a backup
        // that verifies as of now.
        const bool onlyLocal = !meeting->audioFilePaths().isEmpty() && !BackupVerification::isVerified(*meeting, now);
        // Each kept meeting is counted once, under the first reason that holds: undelivered comes
        // before audio that is only local.
        if (meeting->deliveryState() != DeliveryState::delivered)
            ++report.keptNotDelivered;
        else if (onlyLocal)
            ++report.keptAudioOnlyLocal;
        else
            due.append(meeting);
    }
    if (due.isEmpty())
        return report;
    try {
        purge(due, store, env);
        report.purged = int(due.size());
    } catch (const MeetingTrashError& error) {
        qCCritical(lcMeetingTrash).noquote()
            << QStringLiteral("Cestino: pulizia automatica non salvata (%1)").arg(error.message());
        // purge stops as a whole on an error, so all the meetings due count as failed. The error
        // ends here, in the log and the report, and the caller sees no exception from it.
        report.failed = int(due.size());
    }
    return report;
}

} // namespace talvo::library
