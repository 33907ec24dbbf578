#pragma once

// The review sections and the chat of the library's detail view, made over
// the root environment and following the detail's meeting: the sections read
// the shown meeting; the chat talks about its transcript through the
// meeting's own CRM client (no transcript, and the shared client, when the
// meeting's backend is unknown). Main thread only.

#include <QObject>

#include <memory>

namespace talvo::desk {

class AppEnvironment;
class MeetingChatViewState;
class MeetingDetailViewModel;
class ReviewSectionsModel;

class MeetingDetailSections final : public QObject {
public:
    MeetingDetailSections(AppEnvironment& environment, MeetingDetailViewModel& detail, QObject* parent = nullptr);
    ~MeetingDetailSections() override;

    ReviewSectionsModel* review() const { return review_.get(); }
    MeetingChatViewState* chat() const { return chat_.get(); }

private:
    void follow();

    AppEnvironment& environment_;
    MeetingDetailViewModel& detail_;
    std::unique_ptr<ReviewSectionsModel> review_;
    std::unique_ptr<MeetingChatViewState> chat_;
};

} // namespace talvo::desk
