// Carrying a recovery plan out, and the launch-time run that makes one.

#include "MeetingLibrary/MeetingRecovery.h"

#include "MeetingLibrary/MeetingStore.h"
#include "Support/Log.h"

namespace talvo::library {

// Turns a launch's findings into stored meetings: run() takes snapshots of the store, has plan()
// decide what to do, and hands the result to apply(). apply() first moves empty tracks aside and
// removes stale locks, then fills each row through writeRecovery() and stores them all with a
// single save. Sidecar files are archived only after that save, and only for meetings the store
// reads back as recovered, so a failed save leaves them under their live names for the next run. A
// failure on one file or one row does not stop the others.
TALVO_LOG_CATEGORY(lcMeetingRecoveryApply, "MeetingRecovery")

namespace {

// The row may be new or left half written by the interrupted session. Title, owner and attendees
// are therefore replaced only under a condition, while segments, notes, times and template key are
// overwritten, since the plan has already weighed the row's own values.
void writeRecovery(StoredMeeting& meeting, const MeetingRecovery::Recovery& recovery,
                   const MeetingRecovery::ApplyOptions& options, const RecoverySources& sources)
{
    if (recovery.title)
        meeting.setTitle(*recovery.title);
    else if (meeting.title().trimmed().isEmpty())
        meeting.setTitle(options.defaultTitle ? options.defaultTitle(recovery.startedAt) : QString());
    meeting.setStartedAt(recovery.startedAt);
    meeting.setDurationSeconds(recovery.durationSeconds);
    if (!meeting.ownerSubject())
        meeting.setOwnerSubject(recovery.ownerSubject ? recovery.ownerSubject : options.ownerSubject);
    if (!meeting.ownerEmail())
        meeting.setOwnerEmail(recovery.ownerEmail);
    meeting.setTemplateKey(recovery.templateKey);
    if (!recovery.attendees.isEmpty())
        meeting.setAttendees(recovery.attendees);
    meeting.setSegments(recovery.segments);
    meeting.setNotes(recovery.notes);
    meeting.setRawText(sources.transcriptText(recovery.segments, recovery.notes));
    meeting.setMicrophoneAudioPath(recovery.microphoneAudioPath);
    meeting.setSystemAudioPath(recovery.systemAudioPath);
    meeting.setSystemAudioMissing(!recovery.systemAudioPath);

    // Stays true when neither path is set, so a meeting without tracks counts as one without
    // usable audio. A single undamaged track makes it false.
    bool allAudioDamaged = true;
    for (const auto& path : {recovery.microphoneAudioPath, recovery.systemAudioPath})
        if (path && !recovery.damagedAudioPaths.contains(*path))
            allAudioDamaged = false;
    const bool hasTranscript = !recovery.segments.isEmpty();
    // With onDeviceTranscription off, one damaged microphone track and 12 segments give true,
    // because the text is all that is left; an undamaged track in its place gives false.
    meeting.setDeliverAsText((options.onDeviceTranscription || allAudioDamaged) && hasTranscript);
    // Set only when there is usable audio but no segment to show for it. Every other case clears
    // the mark instead of storing false.
    meeting.setLiveTranscriptPartial(
        options.onDeviceTranscription && !allAudioDamaged && !hasTranscript ? std::optional<bool>(true) : std::nullopt);
    meeting.setDeliveryState(DeliveryState::pending);
    meeting.setLastCheckpointAt(recovery.lastCheckpointAt);
    meeting.setRecoveredFrom(recovery.note.text());
    meeting.setCaptureState(CaptureState::recovered);
}

} // namespace

const MeetingRecovery::Report& MeetingRecovery::Report::empty()
{
    // One shared value; callers that return it by value get a copy, so run() can fill in its own
    // report without altering this one.
    static const Report report;
    return report;
}

MeetingRecovery::Report MeetingRecovery::apply(const Plan& plan, MeetingStore& store, const ApplyOptions& options,
                                               const RecoverySources& sources, StoreFileSystem& files)
{
    // Checked before any file is touched: rows in a store that does not persist would be lost
    // while their sidecar files had already been renamed.
    if (!store.isPersistent()) {
        qCCritical(lcMeetingRecoveryApply).noquote() << QStringLiteral("Recupero rimandato: archivio in memoria");
        return Report::empty();
    }

    Report report;
    const QString discardFolder = options.recordingsDirectory + QLatin1Char('/') + QLatin1String(discardFolderName);
    for (const QString& discard : plan.discards) {
        try {
            // Inside the try, so a folder that cannot be created counts as a failed move: it is
            // logged, the track stays where it is and the recoveries still go ahead.
            files.createDirectory(discardFolder);
            // A name already taken gets a number: a second "X-mic.aac" arrives as "X-mic-2.aac".
            const QString destination =
                uniqueDestination(discardFolder + QLatin1Char('/') + lastComponent(discard), files);
            files.move(discard, destination);
            report.discarded.append(destination);
        } catch (const StoreError& error) {
            qCCritical(lcMeetingRecoveryApply).noquote()
                << QStringLiteral("Scarto non spostato: %1 %2").arg(error.domain()).arg(error.code());
        }
    }
    for (const QString& lock : plan.staleLocks) {
        try {
            files.remove(lock);
        } catch (const StoreError&) {
        }
    }
    if (plan.recoveries.isEmpty())
        return report;

    MeetingContext& context = store.mainContext();
    QStringList applied;
    for (const Recovery& recovery : plan.recoveries) {
        StoredMeetingPtr meeting;
        try {
            meeting = context.fetch(recovery.id);
        } catch (const StoreError& error) {
            // Not knowing whether a row exists is not "no row": an insert would
            // replace a finished meeting under the same id. Left for the next run.
            qCCritical(lcMeetingRecoveryApply).noquote()
                << QStringLiteral("Lettura della riunione non riuscita: %1 %2").arg(error.domain()).arg(error.code());
            report.failedIDs.append(recovery.id);
            continue;
        }
        if (meeting) {
            // The row is read again because the plan may have been made without snapshots. Any
            // state but these two, an unset one included, leaves the row and its sidecar files as
            // they are.
            const std::optional<QString> state = meeting->captureStateRaw();
            if (state != QStringLiteral("recording") && state != QStringLiteral("finishing"))
                continue;
        } else {
            const QString title = recovery.title
                ? *recovery.title
                : (options.defaultTitle ? options.defaultTitle(recovery.startedAt) : QString());
            meeting = StoredMeeting::make(recovery.id, title, recovery.startedAt, QStringLiteral("it"),
                                          recovery.ownerSubject ? recovery.ownerSubject : options.ownerSubject);
            context.insert(meeting);
        }
        writeRecovery(*meeting, recovery, options, sources);
        applied.append(recovery.id);
    }
    // Filled before the save, so after a failed one these are the ids that were attempted; read
    // them together with saveFailed.
    report.recoveredIDs = applied;
    if (applied.isEmpty())
        return report;

    try {
        store.save(context, QStringLiteral("meeting-recovery"));
    } catch (const std::exception&) {
        report.saveFailed = true;
        return report;
    }

    // filesByMeeting no longer takes a file with a done name as a journal or rescue source, so
    // renaming it before its row is stored would leave the next run without that text.
    for (const QString& id : applied)
        if (store.captureState(id) == CaptureState::recovered)
            archiveSidecarFiles(id, options.recordingsDirectory, files);

    qCInfo(lcMeetingRecoveryApply).noquote()
        << QStringLiteral("Recuperate %1 registrazioni interrotte").arg(applied.size());
    return report;
}

// The plan only asks of a settled meeting that it is stored (its session's files are then no orphan's): a library of
// thousands is read as ids and capture states, and only its few unfinished meetings as records.
QList<MeetingRecovery::RecordSnapshot> MeetingRecovery::launchSnapshots(MeetingContext& context)
{
    const QList<ListedCaptureState> listed = context.fetchCaptureStates();
    QStringList inCapture;
    for (const ListedCaptureState& meeting : listed)
        if (meeting.isInCapture())
            inCapture.append(meeting.id);
    QHash<QString, StoredMeetingPtr> records;
    for (const StoredMeetingPtr& meeting : context.fetch(inCapture))
        records.insert(meeting->id(), meeting);

    QList<RecordSnapshot> snapshots;
    snapshots.reserve(listed.size());
    for (const ListedCaptureState& meeting : listed) {
        if (!meeting.isInCapture()) {
            RecordSnapshot settled;
            settled.id = meeting.id;
            settled.captureState = meeting.captureState;
            // An unfinished meeting that the second read did not return gets no snapshot at all.
            snapshots.append(std::move(settled));
        } else if (const StoredMeetingPtr record = records.value(meeting.id)) {
            snapshots.append(RecordSnapshot::of(*record));
        }
    }
    return snapshots;
}

MeetingRecovery::Report MeetingRecovery::run(const RunInput& input, MeetingStore& store, const RecoverySources& sources,
                                             StoreFileSystem& files)
{
    if (!files.exists(input.recordingsDirectory))
        return Report::empty();

    QList<RecordSnapshot> snapshots;
    try {
        snapshots = launchSnapshots(store.mainContext());
    } catch (const StoreError&) {
        // Every session is then an orphan; the apply step still refuses to
        // overwrite a finished row it finds.
        snapshots.clear();
    }

    // onlyIDs stays unset, so the plan covers unfinished records and orphans alike.
    PlanInput planInput;
    planInput.recordingsDirectory = input.recordingsDirectory;
    planInput.records = snapshots;
    planInput.liveSessionIDs = input.liveSessionIDs;
    planInput.orphanPolicy = input.orphanPolicy;
    planInput.heldIDs = input.heldIDs;
    planInput.now = input.now;
    const Plan planned = plan(planInput, sources, files);

    // The options are given by position and must follow the order of the fields in ApplyOptions.
    Report report = planned.isEmpty()
        ? Report::empty()
        : apply(planned, store,
                {input.recordingsDirectory, input.defaultTitle, input.ownerSubject, input.onDeviceTranscription},
                sources, files);
    // These ids come from the plan and apply() does not report them, so they are added here, also
    // when there was nothing to apply.
    if (store.isPersistent()) {
        report.heldOrphanIDs = planned.heldOrphanIDs;
        report.archivedOrphanIDs = planned.archivedOrphanIDs;
    }
    return report;
}

} // namespace talvo::library
