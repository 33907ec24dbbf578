#pragma once

// The library home's environment as the app gives it: the root
// environment's sign-in, session, watcher and notices as they stand, the
// sign-in and sign-out through the sign-in store, the settings and
// onboarding windows through the scene host (none without one), and each
// delivery through the CRM delivery on the store's main context. Both given
// must outlive it. Main thread only.

#include "Talvo_Desk/Home/HomeEnvironment.h"

namespace talvo::desk {

class AppEnvironment;
class SceneHost;

class AppHomeEnvironment final : public HomeEnvironment {
    Q_OBJECT

public:
    AppHomeEnvironment(AppEnvironment& environment, SceneHost* scenes, QObject* parent = nullptr);

    SignIn signInState() const override;
    std::optional<auth::AuthUser> signedInUser() const override;
    bool isSignInBusy() const override;
    std::optional<QString> signInError() const override;
    std::optional<QString> signInUnavailableReason() const override;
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
    AppEnvironment& environment_;
    SceneHost* scenes_;
};

} // namespace talvo::desk
