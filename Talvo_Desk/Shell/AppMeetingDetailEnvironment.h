#pragma once

// The meeting detail view's environment as the app gives it, over the root
// environment: the backend selection, the speech capability, the
// transcription on this computer, the note templates, the claimed meetings,
// the delivery, the browser and the entity picker. Made by the library
// scene, which it must not outlive. Main thread only.

#include "Talvo_Desk/MeetingDetail/MeetingDetailEnvironment.h"

#include <functional>

namespace talvo::desk {

class AppEnvironment;

class AppMeetingDetailEnvironment final : public MeetingDetailEnvironment {
    Q_OBJECT
public:
    // `openUrl`: the desktop's handler when absent.
    explicit AppMeetingDetailEnvironment(AppEnvironment& environment, std::function<bool(const QUrl&)> openUrl = {},
                                         QObject* parent = nullptr);

    const routing::BackendPair& backendPair() const override;
    routing::BackendKind selectedBackend() const override;
    bool isOnSelectedBackend(const library::StoredMeeting& meeting) const override;
    bool canTranscribeLocally() const override;
    std::optional<QString> locallyTranscribingMeetingID() const override;
    std::optional<QString> localTranscriptionFailureMessage(const library::StoredMeeting& meeting) const override;
    std::optional<QString> templateName(const QString& key) const override;
    QSet<QString> claimedMeetingsAwaitingExplicitSend() const override;

    void cancelAutoDelivery(const library::StoredMeetingPtr& meeting) override;
    void saveClaimedMeetingsAwaitingExplicitSend(const QSet<QString>& ids) override;
    QCoro::Task<bool> deliver(library::StoredMeetingPtr meeting) override;
    QCoro::Task<LocalTranscriptionOutcome> transcribeLocally(library::StoredMeetingPtr meeting) override;
    bool openUrl(const QUrl& url) override;
    std::unique_ptr<EntityPickerViewModel> makeEntityPicker(library::StoredMeetingPtr meeting,
                                                            QObject* parent) override;

private:
    AppEnvironment& environment_;
    std::function<bool(const QUrl&)> openUrl_;
};

} // namespace talvo::desk
