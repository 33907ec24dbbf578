#pragma once

// The notes panel's meeting and the finished meeting's review as the app
// gives them: the session's state, title, notes and finished meeting, the
// recording's stop and discard, the watcher's end notice, the sign-in, the
// automatic delivery countdown, the delivery, the network, transcription on
// this computer, the coach's summary of the last call, the browser and the
// library window. Work is started as tasks that run to their end on the main
// thread. Made by the notes panel's shell, which they must not outlive.
// Main thread only.

#include "Talvo_Desk/NotesPanel/FinishedMeetingEnvironment.h"
#include "Talvo_Desk/NotesPanel/NotePanelSession.h"
#include "Talvo_Desk/Shell/MeetingBackends.h"

#include <functional>

namespace talvo::auth {
class DesktopAuthStore;
}

namespace talvo::capture {
class MeetingWatcher;
}

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class AppSettings;
class AutoDeliveryCountdown;
class ConnectivityMonitor;
class CopilotCoordinator;
class CrmDelivery;
class LocalTranscriber;
class MeetingOwnership;
class MeetingSession;
class RecordingControl;
class SignInShell;

class AppNotePanelSession final : public NotePanelSession {
    Q_OBJECT
public:
    struct Services {
        MeetingSession& session;
        capture::MeetingWatcher& watcher;
        const auth::DesktopAuthStore& auth;
        const MeetingOwnership& ownership;
        const AppSettings& settings;
        RecordingControl& recording;
        // Asked whether the meeting will count down after the stop.
        const AutoDeliveryCountdown& autoDelivery;
    };

    explicit AppNotePanelSession(Services services, QObject* parent = nullptr);

    RecordingPhase phase() const override;
    QString title() const override;
    std::optional<Date> startedAt() const override;
    QList<meeting::MeetingNote> notes() const override;
    std::optional<EndNotice> endNotice() const override;
    AfterStop afterStop() const override;
    std::optional<QString> ownerEmail() const override;
    bool canSignIn() const override;
    QString recordShortcutLabel() const override;
    library::StoredMeetingPtr finishedMeeting() const override;
    std::optional<capture::SpeakingShare> speakingShare() const override;
    QString counterpartLabel() const override;
    void addNote(const QString& text) override;
    void removeNote(const QUuid& id) override;
    void keepRecording() override;
    void finish() override;
    void discard() override;

private:
    Services services_;
};

class AppFinishedMeetingEnvironment final : public FinishedMeetingEnvironment {
    Q_OBJECT
public:
    // What the review reads and asks; each must outlive the environment.
    struct Services {
        MeetingSession& session;
        AutoDeliveryCountdown& autoDelivery;
        CrmDelivery& delivery;
        LocalTranscriber& localTranscriber;
        SignInShell& signIn;
        const MeetingOwnership& ownership;
        CopilotCoordinator& copilot;
        const AppSettings& settings;
        // The finished meeting's store, and which backend a meeting belongs to.
        library::MeetingStore& library;
        MeetingBackends backends;
    };

    struct Dependencies {
        // None: the computer counts as online.
        ConnectivityMonitor* connectivity = nullptr;
        // Opens a web address; the desktop's handler when absent.
        std::function<bool(const QUrl&)> openUrl;
        // Brings the library window forward.
        std::function<void()> raiseLibrary;
        // Closes the panel that shows the review.
        std::function<void()> closePanel;
    };

    AppFinishedMeetingEnvironment(Services services, Dependencies dependencies, QObject* parent = nullptr);

    std::optional<int> autoDeliverCountdown(const library::StoredMeeting& meeting) const override;
    bool autoDeliverAfterMeeting() const override;
    bool isOffline() const override;
    bool isSignInBusy() const override;
    std::optional<QString> currentOwnerSubject() const override;
    std::optional<QString> signInUnavailableReason() const override;
    const routing::BackendPair& backendPair() const override;
    bool canTranscribeLocally() const override;
    std::optional<QString> locallyTranscribingMeetingID() const override;
    std::optional<QString> localTranscriptionFailureMessage(const library::StoredMeeting& meeting) const override;
    bool isOnSelectedBackend(const library::StoredMeeting& meeting) const override;
    bool isDeliveryWorking(const library::StoredMeeting& meeting) const override;
    std::optional<CoachCallSummary> coachSummary() const override;
    std::unique_ptr<CallOutcomeModel> makeCallOutcome(const library::StoredMeetingPtr& meeting,
                                                      bool proposesMove) override;
    void cancelAutoDelivery(const library::StoredMeetingPtr& meeting) override;
    void deliver(const library::StoredMeetingPtr& meeting) override;
    void fetchNote(const library::StoredMeetingPtr& meeting) override;
    void signIn() override;
    void transcribeLocally(const library::StoredMeetingPtr& meeting) override;
    bool openUrl(const QUrl& url) override;
    void raiseLibrary() override;
    void closeFinishedMeeting() override;

private:
    Services services_;
    ConnectivityMonitor* connectivity_;
    std::function<bool(const QUrl&)> openUrl_;
    std::function<void()> raiseLibrary_;
    std::function<void()> closePanel_;
};

} // namespace talvo::desk
