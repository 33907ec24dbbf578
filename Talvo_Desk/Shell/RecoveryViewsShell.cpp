/*
 * Puts launch recovery behind the RecoveryEnvironment interface that the recovery models work
 * with. Calls from the models pass through the adapter to LaunchRecovery, and its change signals
 * come back as the environment's own, so no recovery state is copied here. The shell owns one
 * adapter and shares it between the notices, the held recordings sheet and each callout.
 */
#include "Talvo_Desk/Shell/RecoveryViewsShell.h"

#include "MeetingLibrary/HeldRecordings.h"
#include "Platform/Desktop/FileManager.h"
#include "Talvo_Desk/MeetingDetail/RecoveryEnvironment.h"
#include "Talvo_Desk/MeetingDetail/RecoveryViewModels.h"
#include "Talvo_Desk/Shell/LaunchRecovery.h"

namespace talvo::desk {

class AppRecoveryEnvironment final : public RecoveryEnvironment {
public:
    AppRecoveryEnvironment(LaunchRecovery& recovery, QString recordingsDirectory)
        : recovery_(recovery), recordingsDirectory_(std::move(recordingsDirectory))
    {
        // Signal to signal: the models read the new value through the getters below when they are
        // told.
        connect(&recovery, &LaunchRecovery::recoveredMeetingIDsChanged, this,
                &RecoveryEnvironment::recoveredMeetingsChanged);
        connect(&recovery, &LaunchRecovery::heldNoticeCountChanged, this, &RecoveryEnvironment::heldNoticeChanged);
        connect(&recovery, &LaunchRecovery::heldRecordingsShownChanged, this,
                &RecoveryEnvironment::heldRecordingsShownChanged);
        connect(&recovery, &LaunchRecovery::heldRecordingsChanged, this, &RecoveryEnvironment::heldRecordingsChanged);
    }

    int recoveredMeetingCount() const override { return int(recovery_.recoveredMeetingIDs().size()); }
    void clearRecoveredMeetings() override { recovery_.clearRecoveredMeetingIDs(); }
    int heldNoticeCount() const override { return recovery_.heldNoticeCount(); }
    void clearHeldNotice() override { recovery_.clearHeldNotice(); }
    bool heldRecordingsShown() const override { return recovery_.heldRecordingsShown(); }
    void setHeldRecordingsShown(bool shown) override { recovery_.setHeldRecordingsShown(shown); }
    QList<library::HeldRecordings::Item> heldRecordings() const override { return recovery_.heldRecordings(); }
    void refreshHeldRecordings() override { recovery_.refreshHeldRecordings(); }
    std::optional<QString> recoverHeldRecordings(const QSet<QString>& ids) override
    {
        // The ids are looked up in the list as it stands now. An id that is no longer held is
        // skipped, so asking for a and b when only b is left passes on b alone, and the items keep
        // the list's order.
        LaunchRecovery::HeldItems chosen;
        for (const auto& item : recovery_.heldRecordings())
            if (ids.contains(item.id))
                chosen.append(item);
        return recovery_.recoverHeldRecordings(chosen);
    }
    QString recordingsDirectory() const override { return recordingsDirectory_; }
    QCoro::Task<bool> showInFileManager(QStringList paths, QString fallbackFolder) override
    {
        // Lives in the coroutine's frame, so it is still there while showItems is awaited.
        const platform::FileManager files;
        co_return co_await files.showItems(std::move(paths), std::move(fallbackFolder));
    }

private:
    LaunchRecovery& recovery_;
    QString recordingsDirectory_;
};

// environment_ is declared first, so it is built before the two models that refer to it and
// destroyed after them. Keep that order in the header.
RecoveryViewsShell::RecoveryViewsShell(LaunchRecovery& recovery, const QString& recordingsDirectory)
    : environment_(std::make_unique<AppRecoveryEnvironment>(recovery, recordingsDirectory))
    , notices_(std::make_unique<RecoveryNoticesModel>(*environment_))
    , heldSheet_(std::make_unique<HeldRecordingsSheetModel>(*environment_))
{
}

RecoveryViewsShell::~RecoveryViewsShell() = default;

std::unique_ptr<RecoveredMeetingCalloutModel> RecoveryViewsShell::makeCallout(library::StoredMeetingPtr meeting,
                                                                              QObject* parent) const
{
    // The callout is given the shell's environment by reference, so it must not be used after the
    // shell is gone.
    return std::make_unique<RecoveredMeetingCalloutModel>(*environment_, std::move(meeting), parent);
}

} // namespace talvo::desk
