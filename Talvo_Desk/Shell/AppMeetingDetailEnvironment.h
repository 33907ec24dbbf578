#pragma once

// The meeting detail view's environment as the app gives it, over the
// services it reads: the backend selection, the speech capability, the
// transcription on this computer, the note templates, the claimed meetings,
// the delivery, the browser and the entity picker. Made by the library
// scene, which it must not outlive. Main thread only.

#include "Talvo_Desk/MeetingDetail/MeetingDetailEnvironment.h"
#include "Talvo_Desk/Shell/DealSheetShell.h"
#include "Talvo_Desk/Shell/MeetingBackends.h"

#include <functional>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class AppSettings;
class AutoDeliveryCountdown;
class CrmDelivery;
class LocalTranscriber;
class NoteTemplateList;
class SignInShell;

class AppMeetingDetailEnvironment final : public MeetingDetailEnvironment {
    Q_OBJECT
public:
    // What the detail reads and asks; each must outlive the environment.
    struct Services {
        // The selection and which backend each meeting belongs to.
        MeetingBackends backends;
        LocalTranscriber& localTranscriber;
        NoteTemplateList& templates;
        AppSettings& settings;
        AutoDeliveryCountdown& autoDelivery;
        CrmDelivery& delivery;
        library::MeetingStore& library;
        // What the picker that links a meeting to a deal or a contact is made over.
        DealSheetServices sheets;
        // Whether this installation can sign in, and so send anything to the CRM.
        const SignInShell& signIn;
    };

    // `openUrl`: the desktop's handler when absent.
    explicit AppMeetingDetailEnvironment(Services services, std::function<bool(const QUrl&)> openUrl = {},
                                         QObject* parent = nullptr);

    const routing::BackendPair& backendPair() const override;
    routing::BackendKind selectedBackend() const override;
    bool isOnSelectedBackend(const library::StoredMeeting& meeting) const override;
    bool sendsMeetings() const override;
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
    Services services_;
    std::function<bool(const QUrl&)> openUrl_;
};

} // namespace talvo::desk
