#pragma once

// The review sections and the chat of the library's detail view, made over
// the root environment and following the detail's meeting: the sections read
// the shown meeting; the chat talks about its transcript through the
// meeting's own CRM client (no transcript, and the shared client, when the
// meeting's backend is unknown), and follows the meeting when a delivery
// gives it a transcript while it is shown; a recovered meeting has the
// recovery's callout. Main thread only.

#include <QObject>

#include <memory>

namespace talvo::desk {

class AppEnvironment;
class MeetingChatViewState;
class MeetingDetailViewModel;
class RecoveryViewsShell;
class ReviewSectionsModel;

class MeetingDetailSections final : public QObject {
public:
    MeetingDetailSections(AppEnvironment& environment, MeetingDetailViewModel& detail, QObject* parent = nullptr);
    ~MeetingDetailSections() override;

    ReviewSectionsModel* review() const { return review_.get(); }
    MeetingChatViewState* chat() const { return chat_.get(); }
    // The recovery's callouts of the shown meetings come from these views (none: no callout).
    void setRecoveryViews(const RecoveryViewsShell* views);

private:
    void follow();
    void followTranscript();

    AppEnvironment& environment_;
    MeetingDetailViewModel& detail_;
    std::unique_ptr<ReviewSectionsModel> review_;
    std::unique_ptr<MeetingChatViewState> chat_;
    const RecoveryViewsShell* recoveryViews_ = nullptr;
    QMetaObject::Connection transcriptConnection_;
};

} // namespace talvo::desk
