#pragma once

// What the library's home needs of the root environment: the sign-in and
// its user, the meeting session's phase, the watcher's suggestion, the
// notices' counts and the claimed meetings, and the operations it hands on
// (sign in and out, start a recording, open the settings and onboarding
// windows, deliver one meeting). The shell implements it over its services;
// the home's models reach no service another way. Changes of what it
// reports are announced by its signals. Main thread only.

#include "MeetingCapture/Detection/DetectedMeeting.h"
#include "Talvo_Desk/Common/SignInEnvironment.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::desk {

class HomeEnvironment : public SignInEnvironment {
    Q_OBJECT

public:
    using SignInEnvironment::SignInEnvironment;

    // ---- recording
    // The meeting session is neither starting, recording nor finishing.
    virtual bool isRecordingIdle() const = 0;
    // The label of the global shortcut that starts and stops a recording.
    virtual QString recordShortcutLabel() const = 0;
    // The meeting the watcher suggests recording now.
    virtual std::optional<capture::DetectedMeeting> suggestion() const = 0;
    // Not suggested again.
    virtual void markSuggestionHandled(const capture::DetectedMeeting& meeting) = 0;

    // ---- notices
    virtual QStringList recoveredMeetingIDs() const = 0;
    virtual int heldNoticeCount() const = 0;
    // The meetings claimed at this sign-in that wait for the user's decision.
    virtual QStringList claimedMeetingIDs() const = 0;
    virtual void setClaimedMeetingIDs(const QStringList& ids) = 0;
    // The persisted list of claimed meetings not yet sent by hand.
    virtual QSet<QString> claimedMeetingsAwaitingExplicitSend() const = 0;
    virtual void saveClaimedMeetingsAwaitingExplicitSend(const QSet<QString>& ids) = 0;

    // ---- what it does
    // These start their work and return at once; it runs to its end on the
    // main thread and reports through the state above.
    virtual void openSettings() = 0;
    virtual void openOnboarding() = 0;
    // A new recording with no title and no template, for that meeting when given.
    virtual QCoro::Task<> startRecording(std::optional<capture::DetectedMeeting> meeting) = 0;
    // Sends the stored meeting with that id to the CRM service; its outcome
    // is stored on the meeting. Returns when the delivery has ended.
    virtual QCoro::Task<> deliver(QString meetingID) = 0;

Q_SIGNALS:
    void recordingChanged();
    void noticesChanged();
};

} // namespace talvo::desk
