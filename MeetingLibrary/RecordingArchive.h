#pragma once

// The local audio of delivered meetings, once the CRM holds a trustworthy
// copy: the retention the user chose, the check that a backup can be
// trusted, the plan of what a retention would delete, the pruning itself and
// the library's audio footprint. Pruning is never automatic: the settings
// window plans, shows and prunes on confirmation. Main thread only, except
// the plain-value checks.

#include "MeetingLibrary/AudioRetention.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Date.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::library {

class MeetingContext;
class MeetingStore;

struct PrunePlan {
    struct Item {
        QString id;
        QString title;
        Date startedAt;
        qint64 bytes = 0;
        bool isVisibleToCurrentAccount = false;

        friend bool operator==(const Item&, const Item&) = default;
    };

    QList<Item> items;

    QList<Item> visibleItems() const;
    qsizetype hiddenCount() const { return items.size() - visibleItems().size(); }
    qint64 totalBytes() const;

    friend bool operator==(const PrunePlan&, const PrunePlan&) = default;
};

namespace BackupVerification {
inline constexpr double modificationSlack = 5.0; // seconds
inline constexpr double clockAllowance = 60.0;   // seconds

bool isVerified(const StoredMeeting& meeting, Date now);
// A date that could not be read is passed as nothing and fails the check.
bool isVerified(const std::optional<Date>& backedUpAt, bool isDelivered,
                const std::optional<QString>& remoteTranscriptID, bool deliverAsText, Date startedAt,
                const QList<std::optional<Date>>& fileModificationDates, Date now);
} // namespace BackupVerification

namespace RecordingArchive {

bool isPrunable(const StoredMeeting& meeting, AudioRetention retention, Date now);
// Every meeting whose audio the retention would delete, oldest first, of every account.
PrunePlan prunePlan(MeetingContext& context, AudioRetention retention, const std::optional<QString>& subject,
                    const std::optional<QString>& email, Date now);
// Tests every planned meeting again and deletes the audio of those that still
// qualify (only track files of the app inside `recordingsFolder`); returns the
// bytes freed. Throws the store's error when the save fails.
qint64 prune(const QList<PrunePlan::Item>& items, AudioRetention retention, Date now, MeetingStore& store,
             const QString& recordingsFolder);

struct Footprint {
    qint64 totalBytes = 0;
    int onlyLocalCount = 0;

    friend bool operator==(const Footprint&, const Footprint&) = default;
};
Footprint audioFootprint(MeetingContext& context);

// Megabytes or gigabytes, as a file size.
QString byteCountText(qint64 bytes);

} // namespace RecordingArchive

} // namespace talvo::library
