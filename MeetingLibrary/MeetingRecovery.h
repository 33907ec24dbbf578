#pragma once

// Bringing back the meetings an earlier run left unfinished. A crash leaves
// traces in the recordings folder and in the store: the live row of the
// meeting with its last checkpoint, the journal, rescue files, the two track
// files and a recording lock. At launch the folder is scanned (by file name
// alone), a plan is made without touching anything, and the plan is applied:
// leftovers go to "Scarti", stale locks go, each recovered meeting is written
// as "recovered" and saved once, and only a row read back from disk in that
// state releases its journal and rescue files. Whatever fails stays where it
// is for the next launch. Main thread only, like the store.
//
// The library does not read journals, locks or audio itself: those belong to
// the capture side, which hands them in through RecoverySources.

#include "MeetingLibrary/RecoveryNote.h"
#include "MeetingLibrary/Store/StoreFileSystem.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Models/Meeting/SpeakerRoster.h"
#include "Models/Meeting/TranscriptRecords.h"
#include "Support/Date.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace talvo::library {

class MeetingContext;
class MeetingStore;

// What recovery needs of a recording's journal.
struct RecoveryJournal {
    struct Header {
        QString title;
        Date startedAt;
        std::optional<QString> ownerSubject;
        std::optional<QString> ownerEmail;
        std::optional<QString> templateKey;
        meeting::SpeakerRoster roster;
    };

    std::optional<Header> header;
    QList<meeting::CapturedSegment> segments;
    QList<meeting::MeetingNote> notes;
    QSet<QUuid> removedNoteIDs;
    std::optional<Date> lastEventAt;

    // No header, no segment, no note: removals alone are not content.
    bool isEmpty() const { return !header && segments.isEmpty() && notes.isEmpty(); }
};

// One lock file of the recordings folder.
struct RecoveryLock {
    QString path;
    bool readable = false; // false: the file could not be read or decoded
    qint32 pid = 0;
    QString sessionID;
};

// The result of probing one track file.
struct RecoveryAudioProbe {
    enum class Kind { readable, empty, unreadable };
    Kind kind = Kind::unreadable;
    double duration = 0; // seconds, for `readable`
};

// The readers of the capture side that recovery, archiving and the trash use.
class RecoverySources {
public:
    virtual ~RecoverySources() = default;
    // Nothing when the journal cannot be read.
    virtual std::optional<RecoveryJournal> replayJournal(const QString& path) const = 0;
    // The lock files of the folder, by name.
    virtual QList<RecoveryLock> locks(const QString& folder) const = 0;
    // Whether the process that wrote the lock still runs, in this boot, as the same process.
    virtual bool isOwnerAlive(const RecoveryLock& lock) const = 0;
    virtual RecoveryAudioProbe probe(const QString& path) const = 0;
    // The journal's per-track segments as labelled speaker turns.
    virtual QList<meeting::TranscriptSegment> assembleSegments(const QList<meeting::CapturedSegment>& segments,
                                                               const meeting::SpeakerRoster& roster) const = 0;
    // The plain transcript text stored as a meeting's raw text.
    virtual QString transcriptText(const QList<meeting::TranscriptSegment>& segments,
                                   const QList<meeting::MeetingNote>& notes) const = 0;
    // The identifier of this process.
    virtual qint32 processID() const = 0;
};

namespace MeetingRecovery {

inline constexpr qint64 minimumTrackBytes = 1024;
inline constexpr double recentAudioWindow = 21600; // seconds
inline constexpr const char* discardFolderName = "Scarti";
inline constexpr const char* journalSuffix = ".journal.jsonl";
inline constexpr const char* rescueSuffix = ".rescue.json";
inline constexpr const char* reducedRescueSuffix = ".rescue-reduced.json";

// The files of one recording found in the recordings folder.
struct SessionFiles {
    QStringList microphone; // in listing order
    QStringList system;
    std::optional<QString> journal;
    std::optional<QString> rescue;
    std::optional<QString> reducedRescue;
    bool hasArchivedSidecar = false;

    friend bool operator==(const SessionFiles&, const SessionFiles&) = default;
};

// The canonical form of a meeting identifier: a UUID in upper case. Nothing
// when the text is not a UUID. Identifiers are compared in this form, so one
// recording written in two letter cases is one recording.
std::optional<QString> canonicalID(const QString& text);

// The recordings folder by meeting, keyed by canonical identifier. Reads
// names only; a folder that cannot be listed gives nothing.
QHash<QString, SessionFiles> filesByMeeting(const QString& folder, const StoreFileSystem& files);
// The meeting identifier of an archived journal or rescue file name.
std::optional<QString> archivedSidecarMeetingID(const QString& name);

// Whether a path from a rescue file, a journal or the trash may be used: it
// resolves (symbolic links followed) inside one of `folders` and names a
// track file of a recording ("<UUID>-mic.aac" and the like, a "-2" copy
// included).
bool isAppAudioFile(const QString& path, const QStringList& folders);
// The absolute path with symbolic links resolved as far as it exists.
QString resolvedPath(const QString& path);

// What the plan needs of one stored meeting.
struct RecordSnapshot {
    QString id;
    CaptureState captureState = CaptureState::completed;
    QString title;
    Date startedAt;
    double durationSeconds = 0;
    std::optional<QString> ownerSubject;
    std::optional<QString> ownerEmail;
    std::optional<QString> templateKey;
    QList<meeting::TranscriptSegment> segments; // only while in progress
    QList<meeting::MeetingNote> notes;          // only while in progress
    QList<meeting::MeetingAttendee> attendees;  // only while in progress
    std::optional<QString> microphoneAudioPath;
    std::optional<QString> systemAudioPath;
    std::optional<Date> lastCheckpointAt;

    // The JSON columns of a finished meeting are not decoded.
    static RecordSnapshot of(const StoredMeeting& meeting);

    bool isInProgress() const
    {
        return captureState == CaptureState::recording || captureState == CaptureState::finishing;
    }
};

// One meeting to save as recovered.
struct Recovery {
    QString id;
    bool updatesExistingRecord = false;
    std::optional<QString> title;
    Date startedAt;
    double durationSeconds = 0;
    std::optional<QString> ownerSubject;
    std::optional<QString> ownerEmail;
    std::optional<QString> templateKey;
    QList<meeting::MeetingAttendee> attendees;
    QList<meeting::TranscriptSegment> segments;
    QList<meeting::MeetingNote> notes;
    std::optional<QString> microphoneAudioPath;
    std::optional<QString> systemAudioPath;
    QStringList damagedAudioPaths;
    std::optional<Date> lastCheckpointAt;
    RecoveryNote note;

    friend bool operator==(const Recovery&, const Recovery&) = default;
};

struct Plan {
    QList<Recovery> recoveries;
    QStringList discards;
    QStringList staleLocks;
    QSet<QString> liveSessionIDs;
    QStringList heldOrphanIDs;
    QStringList archivedOrphanIDs;

    bool isEmpty() const { return recoveries.isEmpty() && discards.isEmpty() && staleLocks.isEmpty(); }

    friend bool operator==(const Plan&, const Plan&) = default;
};

enum class OrphanPolicy { recover, holdUnjournaled, deferAll };

struct PlanInput {
    QString recordingsDirectory;
    QList<RecordSnapshot> records;
    QSet<QString> liveSessionIDs;
    OrphanPolicy orphanPolicy = OrphanPolicy::recover;
    QSet<QString> heldIDs;
    std::optional<QSet<QString>> onlyIDs;
    Date now;
};

// Decides, touching nothing, what to do with the remains of interrupted
// recordings. Never fails: what cannot be read counts as absent.
Plan plan(const PlanInput& input, const RecoverySources& sources, const StoreFileSystem& files);

// Merging, exposed for their own tests.
QList<meeting::TranscriptSegment> mergeSegments(const QList<QList<meeting::TranscriptSegment>>& lists);

struct Report {
    QStringList recoveredIDs;
    QStringList discarded;
    bool saveFailed = false;
    QStringList heldOrphanIDs;
    QStringList archivedOrphanIDs;
    QStringList failedIDs; // meetings whose stored row could not be read: left for the next run

    static const Report& empty();

    friend bool operator==(const Report&, const Report&) = default;
};

struct ApplyOptions {
    QString recordingsDirectory;
    std::function<QString(Date)> defaultTitle;
    std::optional<QString> ownerSubject;
    bool onDeviceTranscription = false;
};

// Carries a plan out (its recoveries, discards and stale locks). Never fails.
Report apply(const Plan& plan, MeetingStore& store, const ApplyOptions& options, const RecoverySources& sources,
             StoreFileSystem& files);

struct RunInput {
    QString recordingsDirectory;
    QSet<QString> liveSessionIDs;
    OrphanPolicy orphanPolicy = OrphanPolicy::recover;
    QSet<QString> heldIDs;
    std::function<QString(Date)> defaultTitle;
    std::optional<QString> ownerSubject;
    bool onDeviceTranscription = false;
    Date now;
};

// The snapshots the launch-time run plans with, in fetch order: a meeting still being captured in full
// (RecordSnapshot::of), any other by its id and capture state alone, which is all the plan asks of it.
// Throws StoreError.
QList<RecordSnapshot> launchSnapshots(MeetingContext& context);

// The launch-time run: snapshot, plan, apply. Never fails.
Report run(const RunInput& input, MeetingStore& store, const RecoverySources& sources, StoreFileSystem& files);

// ---- file utilities

// Moves the meeting's journal and rescue files to their done names (made
// unique). True when every file that existed was moved.
bool archiveSidecarFiles(const QString& meetingID, const QString& folder, StoreFileSystem& files);
// Deletes the journal and rescue files in every form, and the meeting's locks
// whose owner is gone.
void removeSidecarFiles(const QString& meetingID, const QString& folder, const RecoverySources& sources,
                        StoreFileSystem& files);
// The path itself when free, else "-2", "-3", ... before the extension.
QString uniqueDestination(const QString& path, const StoreFileSystem& files);

} // namespace MeetingRecovery

} // namespace talvo::library
