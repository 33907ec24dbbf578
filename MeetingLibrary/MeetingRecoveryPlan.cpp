// The recovery plan: what to rebuild, discard or leave alone, decided from
// the store's snapshots and the recordings folder without changing either.

#include "MeetingLibrary/MeetingRecovery.h"

#include "MeetingLibrary/MeetingRescueFile.h"
#include "Support/Log.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace talvo::library {

// Decides the fate of each interrupted session by combining its stored row, journal, rescue files
// and audio tracks. plan() first settles which sessions are still live from the ids handed in and
// the lock files, then lists candidates: unfinished records, followed by sessions that have files
// but no record. Each candidate goes through assessSession(), which picks one track per channel,
// merges segments and notes from all text sources and works out the duration. What comes back is
// either queued for recovery, held back, or reduced to a list of empty tracks to move aside.
// Everything here only reads; the resulting plan is carried out elsewhere.
TALVO_LOG_CATEGORY(lcMeetingRecoveryPlan, "MeetingRecovery")

namespace {

// In seconds. It absorbs small timing differences between two copies of the same segment and lets
// neighbours touch without counting as overlapping.
constexpr double kMergeTolerance = 0.05;

// A damaged track has no duration, but a track without a duration need not be damaged: the probe
// may read it without giving a length.
struct PlannedTrack {
    QString path;
    std::optional<double> duration;
    bool damaged = false;
};

// The two parts are independent: a session with nothing to recover can still have empty tracks to
// move aside.
struct SessionOutcome {
    std::optional<MeetingRecovery::Recovery> recovery;
    QStringList discards;
};

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// Gives nothing both for a missing file and for one that fails to read, so one bad rescue file
// never stops the plan for the other sessions.
std::optional<MeetingRescueFile> readRescue(const std::optional<QString>& path)
{
    if (!path)
        return std::nullopt;
    try {
        return MeetingRescueFile::read(*path);
    } catch (const MeetingRescueFileError& error) {
        // The meeting is rebuilt from its journal and tracks; the file itself is left as it is.
        qCWarning(lcMeetingRecoveryPlan).noquote()
            << QStringLiteral("File di salvataggio %1 non leggibile, ignorato: %2")
                   .arg(QFileInfo(*path).fileName(), error.description());
        return std::nullopt;
    } catch (const std::exception& error) {
        qCWarning(lcMeetingRecoveryPlan).noquote()
            << QStringLiteral("File di salvataggio %1 non leggibile, ignorato: %2")
                   .arg(QFileInfo(*path).fileName(), QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

// A stored track path from a rescue file: used only when it names a track
// file of ours inside the recordings folder.
std::optional<QString> trustedRescuePath(const std::optional<QString>& path, const QString& folder)
{
    if (!path)
        return std::nullopt;
    // The path must be absolute, carry a track file name with a meeting id, and lie under the
    // folder once symbolic links are resolved. It is returned as it was written, not in resolved
    // form.
    if (MeetingRecovery::isAppAudioFile(*path, {folder}))
        return path;
    qCWarning(lcMeetingRecoveryPlan).noquote()
        << QStringLiteral("Percorso di traccia fuori dalla cartella delle registrazioni ignorato");
    return std::nullopt;
}

std::optional<Date> creationDate(const QString& path)
{
    const QFileInfo info(path);
    // Some file systems record no birth time; the last modification then stands in for it, which
    // for a track is nearer the end of the recording than its start.
    QDateTime born = info.birthTime();
    if (!born.isValid())
        born = info.lastModified();
    if (!born.isValid())
        return std::nullopt;
    return Date::fromQDateTime(born);
}

bool isDirectlyIn(const QString& path, const QString& folder)
{
    // Both sides are cleaned, so a trailing slash makes no difference. The comparison is textual
    // and does not follow links; a file in a subfolder does not count.
    return QDir::cleanPath(parentFolder(path)) == QDir::cleanPath(folder);
}

// Chooses the track of one channel among the scanned files and the stored paths.
std::optional<PlannedTrack> chooseTrack(QStringList candidates, const std::optional<QString>& recordPath,
                                        const std::optional<QString>& rescuePath, const QString& folder,
                                        const RecoverySources& sources, const StoreFileSystem& files,
                                        QStringList& discards)
{
    // Stored paths come after the scanned ones and only if the file exists. The check for
    // duplicates compares text, so the same file is not probed twice under the same spelling.
    for (const auto& stored : {recordPath, rescuePath})
        if (stored && files.exists(*stored) && !candidates.contains(*stored))
            candidates.append(*stored);

    std::optional<PlannedTrack> kept;
    // The loop goes on after a good track is found, because the remaining candidates may be empty
    // ones that have to be discarded.
    for (const QString& path : candidates) {
        const std::optional<qint64> size = files.fileSize(path);
        std::optional<PlannedTrack> track;
        // A file of unknown size or of no more than the minimum is treated as empty without the
        // cost of a probe.
        bool empty = !size || *size <= MeetingRecovery::minimumTrackBytes;
        if (!empty) {
            const RecoveryAudioProbe probe = sources.probe(path);
            switch (probe.kind) {
            case RecoveryAudioProbe::Kind::readable:
                track = PlannedTrack{path, probe.duration, false};
                break;
            case RecoveryAudioProbe::Kind::empty:
                empty = true;
                break;
            case RecoveryAudioProbe::Kind::unreadable:
                // Damaged audio is kept as a candidate, not discarded: it is used if the channel
                // has nothing better.
                track = PlannedTrack{path, std::nullopt, true};
                break;
            }
        }
        if (empty) {
            // Only files lying directly in the recordings folder may be moved aside. An empty
            // track that a record stores elsewhere is ignored and stays in place.
            if (isDirectlyIn(path, folder))
                discards.append(path);
            continue;
        }
        // The first readable track wins, and a damaged one holds the place only until then. From
        // damaged A, readable B and readable C the result is B; A and C are neither used nor
        // discarded.
        if (!kept || (kept->damaged && !track->damaged))
            kept = track;
    }
    return kept;
}

// Looks at every segment instead of the last, since a list may be unordered and a long turn can
// end after a later one. An empty list reaches 0.
double reach(const QList<meeting::TranscriptSegment>& segments)
{
    double largest = 0;
    for (const auto& segment : segments)
        largest = std::max(largest, segment.end);
    return largest;
}

QList<meeting::MeetingNote> mergeNotes(const QList<QList<meeting::MeetingNote>>& lists, const QSet<QUuid>& removed)
{
    QList<meeting::MeetingNote> merged;
    for (const auto& list : lists)
        for (const auto& note : list) {
            // A later list replaces the note with the same id, so callers pass the lists from the
            // weakest to the strongest.
            const auto same = std::find_if(merged.begin(), merged.end(),
                                           [&](const meeting::MeetingNote& other) { return other.id == note.id; });
            if (same != merged.end())
                *same = note;
            else
                merged.append(note);
        }
    // Done after the merge, so a removal recorded in the journal also takes out copies that still
    // stand in the record or a rescue file.
    merged.removeIf([&](const meeting::MeetingNote& note) { return removed.contains(note.id); });
    // The id breaks ties between equal offsets, so the order does not depend on which source
    // supplied the note.
    std::stable_sort(merged.begin(), merged.end(), [](const meeting::MeetingNote& a, const meeting::MeetingNote& b) {
        if (a.offset != b.offset)
            return a.offset < b.offset;
        return a.id.toString(QUuid::WithoutBraces) < b.id.toString(QUuid::WithoutBraces);
    });
    return merged;
}

// Assesses one session: its recovery, if anything is worth saving, and the
// empty track files to move aside.
SessionOutcome assessSession(const QString& id, const MeetingRecovery::SessionFiles& sessionFiles,
                             const MeetingRecovery::RecordSnapshot* record, const MeetingRecovery::PlanInput& input,
                             const RecoverySources& sources, const StoreFileSystem& files)
{
    SessionOutcome outcome;
    // A finished meeting is left entirely alone: not even its empty tracks are listed for
    // discarding.
    if (record && !record->isInProgress())
        return outcome;

    std::optional<RecoveryJournal> journal;
    if (sessionFiles.journal)
        journal = sources.replayJournal(*sessionFiles.journal);
    // A journal without content does not count as a source, though its header, if there is one, is
    // still used further down.
    const bool journalHasContent = journal && !journal->isEmpty();

    const std::optional<MeetingRescueFile> fullRescue = readRescue(sessionFiles.rescue);
    const std::optional<MeetingRescueFile> reducedRescue = readRescue(sessionFiles.reducedRescue);
    // The reduced rescue serves only when the full one is missing or unreadable. Both operands are
    // named constants of the same type, so this refers to one of them without a copy.
    const std::optional<MeetingRescueFile>& rescue = fullRescue ? fullRescue : reducedRescue;

    const QString& folder = input.recordingsDirectory;
    const std::optional<PlannedTrack> microphone =
        chooseTrack(sessionFiles.microphone, record ? record->microphoneAudioPath : std::nullopt,
                    rescue ? trustedRescuePath(rescue->microphoneAudioPath, folder) : std::nullopt, folder, sources,
                    files, outcome.discards);
    const std::optional<PlannedTrack> system =
        chooseTrack(sessionFiles.system, record ? record->systemAudioPath : std::nullopt,
                    rescue ? trustedRescuePath(rescue->systemAudioPath, folder) : std::nullopt, folder, sources, files,
                    outcome.discards);

    // An orphan with nothing usable ends here with only its discards. An unfinished record always
    // goes on, even without files, since its row would otherwise stay in its capture state.
    if (!record && !journalHasContent && !rescue && !microphone && !system)
        return outcome;

    const std::optional<RecoveryJournal::Header> header = journal ? journal->header : std::nullopt;
    MeetingRecovery::Recovery recovery;
    // The record's own spelling of the id is used, not the normalised key, because apply() fetches
    // the row by it.
    recovery.id = record ? record->id : id;
    recovery.updatesExistingRecord = record != nullptr;

    // The first title that is not blank wins. If none is found the field stays unset, and apply()
    // falls back to its default title.
    for (const std::optional<QString>& title : {record ? std::optional<QString>(record->title) : std::nullopt,
                                                rescue ? std::optional<QString>(rescue->title) : std::nullopt,
                                                header ? std::optional<QString>(header->title) : std::nullopt})
        if (title && !isBlank(*title)) {
            recovery.title = title;
            break;
        }

    if (record) {
        recovery.startedAt = record->startedAt;
    } else if (rescue) {
        recovery.startedAt = rescue->startedAt;
    } else if (header) {
        recovery.startedAt = header->startedAt;
    } else {
        // With tracks alone the older file dates the meeting: one created at 10:00:02 and one at
        // 10:00:05 give 10:00:02. If no file date can be read, the time of the plan is used.
        std::optional<Date> earliest;
        for (const auto& track : {microphone, system})
            if (track)
                if (const auto born = creationDate(track->path); born && (!earliest || *born < *earliest))
                    earliest = born;
        recovery.startedAt = earliest.value_or(input.now);
    }

    if (record && record->ownerSubject)
        recovery.ownerSubject = record->ownerSubject;
    else if (rescue && rescue->ownerSubject)
        recovery.ownerSubject = rescue->ownerSubject;
    else if (header)
        recovery.ownerSubject = header->ownerSubject;
    else
        recovery.ownerSubject = std::nullopt;

    recovery.ownerEmail = record && record->ownerEmail ? record->ownerEmail
        : header                                       ? header->ownerEmail
                                                       : std::nullopt;
    // Unlike title, start and owner, the record comes last here. It still has to be consulted,
    // because writeRecovery() stores this key unconditionally.
    if (rescue && rescue->templateKey)
        recovery.templateKey = rescue->templateKey;
    else if (header && header->templateKey)
        recovery.templateKey = header->templateKey;
    else if (record)
        recovery.templateKey = record->templateKey;

    if (record && !record->attendees.isEmpty())
        recovery.attendees = record->attendees;
    else if (header)
        recovery.attendees = header->roster.transcriptAttendees();

    QList<meeting::TranscriptSegment> journalSegments;
    if (journal) {
        // A journal without a header has no roster, so one is built from the attendees; they must
        // be settled before this point.
        const meeting::SpeakerRoster roster = header ? header->roster : meeting::SpeakerRoster(recovery.attendees);
        journalSegments = sources.assembleSegments(journal->segments, roster);
    }
    // Order matters when lists reach equally far: mergeSegments() then builds on the earliest,
    // here the rescue.
    recovery.segments = MeetingRecovery::mergeSegments({rescue ? rescue->segments : QList<meeting::TranscriptSegment>{},
                                                        record ? record->segments : QList<meeting::TranscriptSegment>{},
                                                        journalSegments});
    // The journal comes last, so its version of a note replaces the others.
    recovery.notes = mergeNotes({record ? record->notes : QList<meeting::MeetingNote>{},
                                 fullRescue ? fullRescue->notes : QList<meeting::MeetingNote>{},
                                 reducedRescue ? reducedRescue->notes : QList<meeting::MeetingNote>{},
                                 journal ? journal->notes : QList<meeting::MeetingNote>{}},
                                journal ? journal->removedNoteIDs : QSet<QUuid>{});

    double duration = 0;
    // A missing, infinite or NaN value is skipped; a NaN would otherwise make the comparison
    // meaningless.
    const auto consider = [&](std::optional<double> value) {
        if (value && std::isfinite(*value))
            duration = std::max(duration, *value);
    };
    // What plays back is the tracks. The checkpoint's running duration, the
    // rescue's and the journal's last event run on the wall clock up to the
    // kill, past the audio the recorder had not yet written, so with every
    // kept track readable the meeting lasts as long as its longer track.
    // Without one, or with one whose length is unknown, the other sources
    // are all there is.
    const bool tracksMeasured =
        (microphone || system) && (!microphone || microphone->duration) && (!system || system->duration);
    consider(microphone ? microphone->duration : std::nullopt);
    consider(system ? system->duration : std::nullopt);
    if (!tracksMeasured) {
        consider(record ? std::optional<double>(record->durationSeconds) : std::nullopt);
        consider(fullRescue ? fullRescue->durationSeconds : std::nullopt);
        consider(reducedRescue ? reducedRescue->durationSeconds : std::nullopt);
        consider(reach(recovery.segments));
        for (const auto& note : recovery.notes)
            consider(note.offset);
        // Measured from the start chosen above, so startedAt has to be set first. An event earlier
        // than the start gives a negative value, which cannot lower the maximum.
        if (journal && journal->lastEventAt)
            consider(journal->lastEventAt->secondsSince(recovery.startedAt));
    }
    recovery.durationSeconds = std::max(0.0, duration);

    if (microphone)
        recovery.microphoneAudioPath = microphone->path;
    if (system)
        recovery.systemAudioPath = system->path;
    // Damaged tracks keep their path in the recovery and are listed here as well; writeRecovery()
    // compares the two to tell whether any usable audio remains.
    for (const auto& track : {microphone, system})
        if (track && track->damaged)
            recovery.damagedAudioPaths.append(track->path);

    // The latest moment among all sources wins, whichever source supplied the other fields.
    for (const std::optional<Date>& moment :
         {record ? record->lastCheckpointAt : std::nullopt, journal ? journal->lastEventAt : std::nullopt,
          fullRescue ? std::optional<Date>(fullRescue->writtenAt) : std::nullopt,
          reducedRescue ? std::optional<Date>(reducedRescue->writtenAt) : std::nullopt})
        if (moment && (!recovery.lastCheckpointAt || *moment > *recovery.lastCheckpointAt))
            recovery.lastCheckpointAt = moment;

    QList<RecoveryNote::Source> used;
    if (record)
        used.append(RecoveryNote::Source::checkpoint);
    if (journalHasContent)
        used.append(RecoveryNote::Source::journal);
    if (rescue)
        used.append(RecoveryNote::Source::rescue);
    if (microphone || system)
        used.append(RecoveryNote::Source::audio);
    recovery.note = RecoveryNote{used, !recovery.damagedAudioPaths.isEmpty()};

    outcome.recovery = std::move(recovery);
    return outcome;
}

// Tells whether a session without text was recorded only a short while ago. Tracks too small to
// hold audio are passed over, so a fresh but empty file does not count.
bool hasRecentAudio(const MeetingRecovery::SessionFiles& sessionFiles, Date now, const StoreFileSystem& files)
{
    std::optional<Date> latest;
    for (const QStringList* list : {&sessionFiles.microphone, &sessionFiles.system})
        for (const QString& path : *list) {
            const std::optional<qint64> size = files.fileSize(path);
            if (!size || *size <= MeetingRecovery::minimumTrackBytes)
                continue;
            if (const auto modified = files.modificationDate(path); modified && (!latest || *modified > *latest))
                latest = modified;
        }
    // The limit itself still counts as recent, and so does a modification time ahead of now, whose
    // distance is negative.
    return latest && now.secondsSince(*latest) <= MeetingRecovery::recentAudioWindow;
}

} // namespace

MeetingRecovery::RecordSnapshot MeetingRecovery::RecordSnapshot::of(const StoredMeeting& meeting)
{
    RecordSnapshot snapshot;
    snapshot.id = meeting.id();
    snapshot.captureState = meeting.captureState();
    snapshot.title = meeting.title();
    snapshot.startedAt = meeting.startedAt();
    snapshot.durationSeconds = meeting.durationSeconds();
    snapshot.ownerSubject = meeting.ownerSubject();
    snapshot.ownerEmail = meeting.ownerEmail();
    snapshot.templateKey = meeting.templateKey();
    // Segments, notes and attendees are read only for unfinished meetings; assessSession() returns
    // before using them for any other.
    if (snapshot.isInProgress()) {
        snapshot.segments = meeting.segments();
        snapshot.notes = meeting.notes();
        snapshot.attendees = meeting.attendees();
    }
    snapshot.microphoneAudioPath = meeting.microphoneAudioPath();
    snapshot.systemAudioPath = meeting.systemAudioPath();
    snapshot.lastCheckpointAt = meeting.lastCheckpointAt();
    return snapshot;
}

// Takes the list that reaches furthest as the base and fills its gaps from the others, so two
// transcripts of the same speech are not interleaved.
QList<meeting::TranscriptSegment> MeetingRecovery::mergeSegments(const QList<QList<meeting::TranscriptSegment>>& lists)
{
    QList<const QList<meeting::TranscriptSegment>*> remaining;
    for (const auto& list : lists)
        if (!list.isEmpty())
            remaining.append(&list);
    if (remaining.isEmpty())
        return {};
    qsizetype base = 0;
    // A later list must reach further by more than the tolerance. Reaches of 100.00 and 100.04
    // keep the first as base; 100.00 and 100.10 choose the second.
    for (qsizetype i = 1; i < remaining.size(); ++i)
        if (reach(*remaining[i]) > reach(*remaining[base]) + kMergeTolerance)
            base = i;

    QList<meeting::TranscriptSegment> merged = *remaining[base];
    for (qsizetype i = 0; i < remaining.size(); ++i) {
        if (i == base)
            continue;
        for (const auto& segment : *remaining[i]) {
            // A segment is dropped if it starts at nearly the same time as one already merged or
            // overlaps it by more than the tolerance. Against 10.0 to 14.0, one from 13.9 to 16.0
            // is dropped and one from 14.0 to 16.0 is added. Added segments count in turn for
            // those that follow.
            const bool taken = std::any_of(merged.begin(), merged.end(), [&](const meeting::TranscriptSegment& p) {
                return std::abs(p.start - segment.start) < kMergeTolerance
                    || (segment.end - kMergeTolerance > p.start && p.end - kMergeTolerance > segment.start);
            });
            if (!taken)
                merged.append(segment);
        }
    }
    // In order of start, turns that start together in the order found. The
    // sort moves pointers, not the turns: GCC 12 takes the turns' optional
    // speaker moved through the sort's rotations for an unset value.
    QList<const meeting::TranscriptSegment*> order;
    // The pointers refer into merged, which must not change until the sorted copy is complete.
    order.reserve(merged.size());
    for (const auto& segment : std::as_const(merged))
        order.append(&segment);
    std::stable_sort(
        order.begin(), order.end(),
        [](const meeting::TranscriptSegment* a, const meeting::TranscriptSegment* b) { return a->start < b->start; });
    QList<meeting::TranscriptSegment> sorted;
    sorted.reserve(merged.size());
    for (const meeting::TranscriptSegment* segment : std::as_const(order))
        sorted.append(*segment);
    return sorted;
}

MeetingRecovery::Plan MeetingRecovery::plan(const PlanInput& input, const RecoverySources& sources,
                                            const StoreFileSystem& files)
{
    Plan result;
    QSet<QString> live;
    // Ids are brought to one spelling so that they match the keys from the file names; one that is
    // not a valid UUID is kept as given.
    for (const QString& id : input.liveSessionIDs)
        live.insert(canonicalID(id).value_or(id));
    // A copy taken before the loop adds to live, so that locks of this process are checked only
    // against what the caller handed in.
    const QSet<QString> handedIn = live;
    const qint32 self = sources.processID();
    for (const RecoveryLock& lock : sources.locks(input.recordingsDirectory)) {
        // An unreadable lock proves nothing either way: it neither protects a session nor is
        // listed for removal.
        if (!lock.readable)
            continue;
        const QString session = canonicalID(lock.sessionID).value_or(lock.sessionID);
        // A lock with this process's own number is live only if its session was handed in. One
        // left by an earlier process that happened to have the same number is thus found stale.
        const bool isLive = lock.pid == self ? handedIn.contains(session) : sources.isOwnerAlive(lock);
        if (isLive)
            live.insert(session);
        else
            result.staleLocks.append(lock.path);
    }
    result.liveSessionIDs = live;

    const QHash<QString, SessionFiles> sessions = filesByMeeting(input.recordingsDirectory, files);
    // Each record's key once: a library of thousands is passed over twice below.
    QHash<QString, const RecordSnapshot*> records;
    records.reserve(input.records.size());
    QStringList keys;
    keys.reserve(input.records.size());
    for (const RecordSnapshot& record : input.records) {
        QString key = canonicalID(record.id).value_or(record.id);
        // If two records share a key the first one stands; the pointers stay valid because the
        // input is not changed during the plan.
        if (!records.contains(key))
            records.insert(key, &record);
        keys.append(std::move(key));
    }
    const auto normalised = [](const QSet<QString>& ids) {
        QSet<QString> out;
        for (const QString& id : ids)
            out.insert(canonicalID(id).value_or(id));
        return out;
    };
    const QSet<QString> held = normalised(input.heldIDs);
    // Unset means no restriction, while an empty set admits no session.
    const std::optional<QSet<QString>> only =
        input.onlyIDs ? std::optional<QSet<QString>>(normalised(*input.onlyIDs)) : std::nullopt;

    QStringList candidates;
    if (!only)
        for (qsizetype i = 0; i < input.records.size(); ++i) {
            const RecordSnapshot& record = input.records.at(i);
            // The pointer comparison skips a second record with the same key, so no session is
            // assessed twice.
            if (record.isInProgress() && records.value(keys.at(i)) == &record)
                candidates.append(keys.at(i));
        }
    QStringList orphans;
    for (auto it = sessions.cbegin(); it != sessions.cend(); ++it)
        if (!records.contains(it.key()) && (!only || only->contains(it.key())))
            orphans.append(it.key());
    // A QHash has no fixed order; sorting makes the same folder give the same plan.
    std::sort(orphans.begin(), orphans.end());
    candidates.append(orphans);

    const SessionFiles noFiles;
    for (const QString& id : candidates) {
        const RecordSnapshot* record = records.value(id, nullptr);
        // A record may have no files left. Both operands are constant objects, so the reference
        // binds without a copy, and noFiles must outlive the loop.
        const SessionFiles& sessionFiles = sessions.contains(id) ? *sessions.find(id) : noFiles;
        const bool hasTextSource = sessionFiles.journal || sessionFiles.rescue || sessionFiles.reducedRescue;
        // Nothing of a live session is touched, its still empty tracks included, since the
        // recorder may be about to fill them.
        if (live.contains(id))
            continue;
        if (!record && !only && held.contains(id))
            continue;
        // A done sidecar without a live one means the text was archived earlier. The session is
        // reported instead of being rebuilt from its audio alone; naming it in onlyIDs bypasses
        // this.
        if (!record && !only && sessionFiles.hasArchivedSidecar && !hasTextSource) {
            result.archivedOrphanIDs.append(id);
            continue;
        }
        bool hold = false;
        if (!record && !only) {
            switch (input.orphanPolicy) {
            case OrphanPolicy::recover:
                break;
            case OrphanPolicy::holdUnjournaled:
                // Audio alone is held back unless it is recent; any journal or rescue file lets
                // the orphan through.
                hold = !hasTextSource && !hasRecentAudio(sessionFiles, input.now, files);
                break;
            case OrphanPolicy::deferAll:
                hold = true;
                break;
            }
        }
        // Assessed even when it is to be held, because only the assessment shows whether there is
        // anything to hold. An orphan with nothing but empty tracks still has them discarded,
        // under deferAll too.
        SessionOutcome outcome = assessSession(id, sessionFiles, record, input, sources, files);
        if (hold && outcome.recovery) {
            // Under deferAll the orphan is passed over without being reported. In both cases its
            // discards are dropped with it, so its files stay together.
            if (input.orphanPolicy == OrphanPolicy::holdUnjournaled)
                result.heldOrphanIDs.append(id);
            continue;
        }
        result.discards.append(outcome.discards);
        if (outcome.recovery)
            result.recoveries.append(std::move(*outcome.recovery));
    }
    return result;
}

} // namespace talvo::library
