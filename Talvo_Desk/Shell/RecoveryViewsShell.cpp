#include "Talvo_Desk/Shell/RecoveryViewsShell.h"

#include "Platform/Desktop/FileManager.h"
#include "Talvo_Desk/MeetingDetail/RecoveryEnvironment.h"
#include "Talvo_Desk/MeetingDetail/RecoveryViewModels.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"

namespace talvo::desk {

class AppRecoveryEnvironment final : public RecoveryEnvironment {
public:
    explicit AppRecoveryEnvironment(AppEnvironment& environment) : environment_(environment)
    {
        connect(&environment, &AppEnvironment::recoveredMeetingIDsChanged, this,
                &RecoveryEnvironment::recoveredMeetingsChanged);
        connect(&environment, &AppEnvironment::heldNoticeCountChanged, this, &RecoveryEnvironment::heldNoticeChanged);
        connect(&environment, &AppEnvironment::heldRecordingsShownChanged, this,
                &RecoveryEnvironment::heldRecordingsShownChanged);
        connect(&environment, &AppEnvironment::heldRecordingsChanged, this,
                &RecoveryEnvironment::heldRecordingsChanged);
    }

    int recoveredMeetingCount() const override { return int(environment_.recoveredMeetingIDs().size()); }
    void clearRecoveredMeetings() override { environment_.clearRecoveredMeetingIDs(); }
    int heldNoticeCount() const override { return environment_.heldNoticeCount(); }
    void clearHeldNotice() override { environment_.clearHeldNotice(); }
    bool heldRecordingsShown() const override { return environment_.heldRecordingsShown(); }
    void setHeldRecordingsShown(bool shown) override { environment_.setHeldRecordingsShown(shown); }
    QList<library::HeldRecordings::Item> heldRecordings() const override { return environment_.heldRecordings(); }
    void refreshHeldRecordings() override { environment_.refreshHeldRecordings(); }
    std::optional<QString> recoverHeldRecordings(const QSet<QString>& ids) override
    {
        AppEnvironment::HeldItems chosen;
        for (const auto& item : environment_.heldRecordings())
            if (ids.contains(item.id))
                chosen.append(item);
        return environment_.recoverHeldRecordings(chosen);
    }
    QString recordingsDirectory() const override { return environment_.recordingsDirectory(); }
    QCoro::Task<bool> showInFileManager(QStringList paths, QString fallbackFolder) override
    {
        const platform::FileManager files;
        co_return co_await files.showItems(std::move(paths), std::move(fallbackFolder));
    }

private:
    AppEnvironment& environment_;
};

RecoveryViewsShell::RecoveryViewsShell(AppEnvironment& environment)
    : environment_(std::make_unique<AppRecoveryEnvironment>(environment))
    , notices_(std::make_unique<RecoveryNoticesModel>(*environment_))
    , heldSheet_(std::make_unique<HeldRecordingsSheetModel>(*environment_))
{
}

RecoveryViewsShell::~RecoveryViewsShell() = default;

std::unique_ptr<RecoveredMeetingCalloutModel> RecoveryViewsShell::makeCallout(library::StoredMeetingPtr meeting,
                                                                              QObject* parent) const
{
    return std::make_unique<RecoveredMeetingCalloutModel>(*environment_, std::move(meeting), parent);
}

} // namespace talvo::desk
