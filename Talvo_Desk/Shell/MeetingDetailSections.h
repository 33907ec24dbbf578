#pragma once

// The review sections and the chat of the library's detail view, made over
// the review's services and the shared CRM client, following the detail's meeting: the sections read
// the shown meeting; the chat talks about its transcript through the
// meeting's own CRM client (no transcript, and the shared client, when the
// meeting's backend is unknown), and follows the meeting when a delivery
// gives it a transcript while it is shown; a recovered meeting has the
// recovery's callout. Main thread only.

#include "Talvo_Desk/Shell/ReviewSectionsShell.h"

#include <QObject>

#include <memory>

namespace talvo::net {
class APIClient;
}

namespace talvo::desk {

class MeetingChatViewState;
class MeetingDetailViewModel;
class RecoveryViewsShell;
class ReviewSectionsModel;

class MeetingDetailSections final : public QObject {
public:
    // `sharedClient` is the chat's when the meeting's backend is unknown. All given must outlive the sections.
    MeetingDetailSections(const ReviewSectionsServices& services, net::APIClient& sharedClient,
                          MeetingDetailViewModel& detail, QObject* parent = nullptr);
    ~MeetingDetailSections() override;

    ReviewSectionsModel* review() const { return review_.get(); }
    MeetingChatViewState* chat() const { return chat_.get(); }
    // The recovery's callouts of the shown meetings come from these views (none: no callout).
    void setRecoveryViews(const RecoveryViewsShell* views);

private:
    void follow();
    void followTranscript();

    MeetingBackends backends_;
    net::APIClient& sharedClient_;
    MeetingDetailViewModel& detail_;
    std::unique_ptr<ReviewSectionsModel> review_;
    std::unique_ptr<MeetingChatViewState> chat_;
    const RecoveryViewsShell* recoveryViews_ = nullptr;
    QMetaObject::Connection transcriptConnection_;
};

} // namespace talvo::desk
