#pragma once

// The library window's environment as the app gives it: the sign-in, the
// meetings' owner, the recording and the local transcription as they stand,
// the held recordings launch recovery keeps, the trash and take-over through
// the one set of store actions, and the recording, delivery and transcription
// started as tasks that run to their end on the main thread. Owned by the
// root environment; the services it is given must outlive it. Main thread
// only.

#include "Talvo_Desk/Library/LibraryEnvironment.h"
#include "Talvo_Desk/Library/LibraryStoreActions.h"

#include <functional>

namespace talvo {
class Clock;
}

namespace talvo::auth {
class DesktopAuthStore;
}

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class AppSettings;
class AutoDeliveryCountdown;
class CrmDelivery;
class LaunchRecovery;
class LocalTranscriber;
class MeetingOwnership;
class MeetingSession;
class RecordingControl;
class TrashKeeper;

class AppLibraryEnvironment final : public LibraryEnvironment {
    Q_OBJECT

public:
    struct Services {
        auth::DesktopAuthStore& auth;
        MeetingOwnership& ownership;
        MeetingSession& session;
        AppSettings& settings;
        library::MeetingStore& store;
        CrmDelivery& delivery;
        const Clock& clock;
        TrashKeeper& trash;
        AutoDeliveryCountdown& autoDelivery;
        LaunchRecovery& recovery;
        RecordingControl& recording;
        LocalTranscriber& transcriber;
    };

    explicit AppLibraryEnvironment(Services services);
    ~AppLibraryEnvironment() override;

    // What opening the settings does; nothing until the app sets it.
    void setOpenSettings(std::function<void()> open) { openSettings_ = std::move(open); }

    SignIn signInState() const override;
    std::optional<QString> currentOwnerSubject() const override;
    std::optional<QString> verifiedEmail() const override;
    RecordingPhase recordingPhase() const override;
    std::optional<QString> locallyTranscribingMeetingID() const override;
    bool canTranscribeLocally() const override;
    int heldRecordingCount() const override;
    std::optional<ReadBack> libraryReadBack() const override;
    QString recordShortcutLabel() const override;
    QSet<QString> claimedMeetingsAwaitingExplicitSend() const override;

    QList<library::DeletionCandidate>
    deletionCandidates(const QList<library::StoredMeetingPtr>& meetings) const override;
    TrashActionResult moveToTrash(const QList<library::StoredMeetingPtr>& meetings) override;
    TrashActionResult restoreFromTrash(const QList<library::StoredMeetingPtr>& meetings) override;
    TrashActionResult purgeFromTrash(const QList<library::StoredMeetingPtr>& meetings) override;
    TrashActionResult takeOverMeetings(const library::ForeignAccount& account) override;
    void cancelAutoDelivery(const library::StoredMeetingPtr& meeting) override;

    void startRecording() override;
    void toggleRecording() override;
    void deliver(const library::StoredMeetingPtr& meeting) override;
    void resumeInterruptedDeliveries(const QList<library::StoredMeetingPtr>& meetings,
                                     const QSet<QString>& excluding) override;
    void transcribeLocally(const library::StoredMeetingPtr& meeting) override;
    void showHeldRecordings() override;
    void openSettings() override;

private:
    Services services_;
    LibraryStoreActions actions_;
    std::function<void()> openSettings_;
};

} // namespace talvo::desk
