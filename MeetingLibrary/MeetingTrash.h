#pragma once

// The trash of the meeting library. A trashed meeting keeps its record, marked
// with the time of trashing, and its audio moves into a folder of its own
// under "Cestino" beside an "origine.json" that remembers where each track
// came from, so that a restore can put it back. After 30 days the launch
// purge deletes it for good unless it would lose something (not delivered,
// audio only on this machine, busy). A crash between a move and its save is
// repaired by the reconcile step at the next launch. Main thread only.

#include "MeetingLibrary/MeetingRecovery.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Date.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace talvo::library {

class MeetingContext;
class MeetingStore;

namespace TrashPolicy {

inline constexpr double retentionPeriod = 2592000; // seconds: 30 days

enum class KeepReason { notDelivered, audioOnlyLocal };

struct PurgeVerdict {
    enum class Kind { keep, purge, notExpired, notTrashed, busy };
    Kind kind = Kind::notTrashed;
    std::optional<KeepReason> reason; // `keep`

    static PurgeVerdict of(Kind kind) { return {kind, std::nullopt}; }
    static PurgeVerdict keep(KeepReason reason) { return {Kind::keep, reason}; }

    friend bool operator==(const PurgeVerdict&, const PurgeVerdict&) = default;
};

Date purgeDate(Date deletedAt);
// Whole days left, a part of a day counting whole; 0 once the date is reached.
int daysLeft(Date deletedAt, Date now);
PurgeVerdict verdict(const std::optional<Date>& deletedAt, bool isDelivered, bool audioIsOnlyLocal, bool isBusy,
                     Date now);

} // namespace TrashPolicy

class MeetingTrashError : public std::runtime_error {
public:
    enum class Kind { fileMove, persist, sidecarsNotArchived };

    MeetingTrashError(Kind kind, QString message);

    Kind kind() const { return kind_; }
    const QString& message() const { return message_; }

    friend bool operator==(const MeetingTrashError& a, const MeetingTrashError& b)
    {
        return a.kind_ == b.kind_ && a.message_ == b.message_;
    }

private:
    Kind kind_;
    QString message_;
};

struct TrashPurgeReport {
    int purged = 0;
    int keptNotDelivered = 0;
    int keptAudioOnlyLocal = 0;
    int failed = 0;

    friend bool operator==(const TrashPurgeReport&, const TrashPurgeReport&) = default;
};

namespace MeetingTrash {

inline constexpr const char* folderName = "Cestino";
inline constexpr const char* originsFileName = "origine.json";

QString trashDirectory(const QString& recordingsFolder);
// The meeting id with "/" and ":" made "_"; "", "." and ".." become "_".
QString folder(const QString& meetingID, const QString& recordingsFolder);
// Track key to the absolute path the track had before the trash; empty when
// the file is missing or unreadable.
QMap<QString, QString> readOrigins(const QString& meetingFolder, const StoreFileSystem& files);

// Everything the operations use besides the store.
struct Environment {
    QString recordingsFolder;
    StoreFileSystem& files;
    const RecoverySources& sources;
};

// Throws MeetingTrashError (fileMove or persist); on a throw every file moved
// is moved back and every record is as it was.
void moveToTrash(const QList<StoredMeetingPtr>& meetings, MeetingStore& store, Date now, const Environment& env);
void restore(const QList<StoredMeetingPtr>& meetings, MeetingStore& store, const Environment& env);
// Deletes trashed meetings for good: journals archived first, then the
// records in one save, then the audio, the trash folders and the sidecars.
// Throws sidecarsNotArchived or persist, in both cases before any file is
// deleted.
using SaveOperation = std::function<void(MeetingContext&)>;
void purge(const QList<StoredMeetingPtr>& meetings, MeetingStore& store, const Environment& env,
           const SaveOperation& save = {});
// Brings records and the audio on disk back into agreement. Never throws.
void reconcile(MeetingStore& store, const Environment& env);
// Reconciles, then purges the expired meetings that lose nothing. Never throws.
TrashPurgeReport purgeExpired(MeetingStore& store, Date now, const std::function<bool(const QString&)>& isBusy,
                              const Environment& env);

} // namespace MeetingTrash

} // namespace talvo::library
