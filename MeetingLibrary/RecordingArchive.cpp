/*
 * Frees disk space by deleting the audio of meetings whose backup is verified and older than the
 * chosen retention, while the meeting records stay. BackupVerification judges the backup,
 * isPrunable adds capture state, trash and age, and prunePlan lists what passes. prune takes such
 * a list but judges each meeting again before touching its files. The footprint and the byte text
 * only report sizes.
 */
#include "MeetingLibrary/RecordingArchive.h"

#include "MeetingLibrary/MeetingRecovery.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/OwnershipPolicy.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace talvo::library {

namespace {

// A missing file has no valid time and gives nullopt, which makes the verification fail.
std::optional<Date> contentModificationDate(const QString& path)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    if (!modified.isValid())
        return std::nullopt;
    return Date::fromQDateTime(modified);
}

QList<StoredMeetingPtr> allMeetingsOrNone(MeetingContext& context)
{
    try {
        return context.fetchAll();
    } catch (const StoreError&) {
        return {};
    }
}

} // namespace

QList<PrunePlan::Item> PrunePlan::visibleItems() const
{
    QList<Item> visible;
    for (const Item& item : items)
        if (item.isVisibleToCurrentAccount)
            visible.append(item);
    return visible;
}

// Sums all items, including those hidden from the current account, so it can exceed the total of
// visibleItems().
qint64 PrunePlan::totalBytes() const
{
    qint64 total = 0;
    for (const Item& item : items)
        total += item.bytes;
    return total;
}

bool BackupVerification::isVerified(const std::optional<Date>& backedUpAt, bool isDelivered,
                                    const std::optional<QString>& remoteTranscriptID, bool deliverAsText,
                                    Date startedAt, const QList<std::optional<Date>>& fileModificationDates, Date now)
{
    if (!backedUpAt || !isDelivered || !remoteTranscriptID || remoteTranscriptID->isEmpty() || deliverAsText)
        return false;
    // A backup dated before the meeting began is refused, as is one further in the future than
    // clockAllowance seconds.
    if (*backedUpAt < startedAt || *backedUpAt > now.addingSeconds(clockAllowance))
        return false;
    // A file changed more than modificationSlack seconds after the backup may hold audio the
    // backup lacks. An empty list passes here, so isPrunable checks separately that there are
    // audio files.
    return std::all_of(fileModificationDates.begin(), fileModificationDates.end(), [&](const std::optional<Date>& d) {
        return d && *d <= backedUpAt->addingSeconds(modificationSlack);
    });
}

// File times are read from disk at each call, so the answer can change between plan and prune. An
// unset deliverAsText counts as false.
bool BackupVerification::isVerified(const StoredMeeting& meeting, Date now)
{
    QList<std::optional<Date>> dates;
    for (const QString& path : meeting.audioFilePaths())
        dates.append(contentModificationDate(path));
    return isVerified(meeting.audioBackedUpAt(), meeting.deliveryState() == DeliveryState::delivered,
                      meeting.remoteTranscriptID(), meeting.deliverAsText().value_or(false), meeting.startedAt(), dates,
                      now);
}

bool RecordingArchive::isPrunable(const StoredMeeting& meeting, AudioRetention retention, Date now)
{
    const CaptureState state = meeting.captureState();
    if (state != CaptureState::completed && state != CaptureState::recovered)
        return false;
    if (meeting.deletedAt() || !BackupVerification::isVerified(meeting, now) || meeting.audioFilePaths().isEmpty())
        return false;
    if (meeting.deliveryState() != DeliveryState::delivered || !meeting.audioBackedUpAt())
        return false;
    // A retention without a period never prunes. Age counts from the backup, not from the
    // meeting's start, and the limit is inclusive: with a period of 86400 seconds, a backup
    // exactly 86400 seconds old qualifies.
    const std::optional<double> period = AudioRetentions::period(retention);
    return period && now.secondsSince(*meeting.audioBackedUpAt()) >= *period;
}

PrunePlan RecordingArchive::prunePlan(MeetingContext& context, AudioRetention retention,
                                      const std::optional<QString>& subject, const std::optional<QString>& email,
                                      Date now)
{
    QList<StoredMeetingPtr> meetings = allMeetingsOrNone(context);
    // Oldest meeting first; the stable sort keeps the fetch order for equal start times.
    std::stable_sort(meetings.begin(), meetings.end(), [](const StoredMeetingPtr& a, const StoredMeetingPtr& b) {
        return a->startedAt() < b->startedAt();
    });
    PrunePlan plan;
    // Meetings of other accounts are planned too, only flagged as not visible.
    for (const StoredMeetingPtr& meeting : meetings)
        if (isPrunable(*meeting, retention, now))
            plan.items.append(
                {meeting->id(), meeting->title(), meeting->startedAt(), meeting->audioFileBytes(),
                 OwnershipPolicy::isVisible(meeting->ownerSubject(), meeting->ownerEmail(), subject, email)});
    return plan;
}

// Only the IDs of the items are used. A meeting that was trashed or whose audio changed since the
// plan is judged on its present state, and the returned total comes from present sizes, not from
// the plan's.
qint64 RecordingArchive::prune(const QList<PrunePlan::Item>& items, AudioRetention retention, Date now,
                               MeetingStore& store, const QString& recordingsFolder)
{
    QSet<QString> ids;
    for (const auto& item : items)
        ids.insert(item.id);
    if (ids.isEmpty())
        return 0;
    qint64 total = 0;
    for (const StoredMeetingPtr& meeting : allMeetingsOrNone(store.mainContext())) {
        if (!ids.contains(meeting->id()) || !isPrunable(*meeting, retention, now))
            continue;
        // The size is taken before the files are removed and the paths cleared.
        total += meeting->audioFileBytes();
        // A path that isAppAudioFile turns down is left on disk, yet the record forgets it as
        // well.
        for (const QString& path : meeting->audioFilePaths())
            if (MeetingRecovery::isAppAudioFile(path, {recordingsFolder}))
                QFile::remove(path); // one that will not go is skipped; its path is forgotten all the same
        meeting->setMicrophoneAudioPath(std::nullopt);
        meeting->setSystemAudioPath(std::nullopt);
    }
    if (total > 0)
        store.save(QStringLiteral("prune-recordings"));
    return total;
}

// Covers every fetched meeting with audio paths, whatever its owner and including the trash.
RecordingArchive::Footprint RecordingArchive::audioFootprint(MeetingContext& context)
{
    Footprint footprint;
    for (const StoredMeetingPtr& meeting : allMeetingsOrNone(context)) {
        if (meeting->audioFilePaths().isEmpty())
            continue;
        footprint.totalBytes += meeting->audioFileBytes();
        if (meeting->hasOnlyLocalAudio())
            ++footprint.onlyLocalCount;
    }
    return footprint;
}

// Decimal units, with the separators of the default locale: 5,400,000 bytes give 5.4 MB,
// 250,000,000 give 250 MB and 1,500,000,000 give 1.50 GB.
QString RecordingArchive::byteCountText(qint64 bytes)
{
    const QLocale locale;
    const double megabytes = double(bytes) / 1e6;
    if (megabytes < 1000)
        return locale.toString(megabytes, 'f', megabytes < 10 ? 1 : 0) + QStringLiteral(" MB");
    return locale.toString(megabytes / 1000, 'f', 2) + QStringLiteral(" GB");
}

} // namespace talvo::library
