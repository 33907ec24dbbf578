#pragma once

// The library home's environment as the app gives it: the sign-in, the
// session, the watcher and launch recovery's notices as they stand, the
// sign-in and sign-out through the sign-in store, the settings and
// onboarding windows through the scene host (none without one), and each
// delivery through the CRM delivery on the store's main context. All given
// must outlive it. Main thread only.

#include "Talvo_Desk/Home/HomeEnvironment.h"
#include "Talvo_Desk/Shell/SignInAnswers.h"

namespace talvo::capture {
class MeetingWatcher;
}

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class AppSettings;
class CrmDelivery;
class LaunchRecovery;
class MeetingSession;
class RecordingControl;
class SceneHost;

class AppHomeEnvironment final : public SignInAnswers<HomeEnvironment> {
    Q_OBJECT

public:
    struct Services {
        SignInShell& signIn;
        const MeetingSession& session;
        // The suggested meeting, and its handling.
        capture::MeetingWatcher& watcher;
        LaunchRecovery& launchRecovery;
        AppSettings& settings;
        RecordingControl& recording;
        // Where a delivered meeting is read from, and its delivery.
        library::MeetingStore& library;
        CrmDelivery& delivery;
    };

    AppHomeEnvironment(Services services, SceneHost* scenes, QObject* parent = nullptr);

    bool isRecordingIdle() const override;
    QString recordShortcutLabel() const override;
    std::optional<capture::DetectedMeeting> suggestion() const override;
    void markSuggestionHandled(const capture::DetectedMeeting& meeting) override;
    QStringList recoveredMeetingIDs() const override;
    int heldNoticeCount() const override;
    QStringList claimedMeetingIDs() const override;
    void setClaimedMeetingIDs(const QStringList& ids) override;
    QSet<QString> claimedMeetingsAwaitingExplicitSend() const override;
    void saveClaimedMeetingsAwaitingExplicitSend(const QSet<QString>& ids) override;
    void signIn() override;
    void signOut() override;
    void openSettings() override;
    void openOnboarding() override;
    QCoro::Task<> startRecording(std::optional<capture::DetectedMeeting> meeting) override;
    QCoro::Task<> deliver(QString meetingID) override;

private:
    Services services_;
    SceneHost* scenes_;
};

} // namespace talvo::desk
