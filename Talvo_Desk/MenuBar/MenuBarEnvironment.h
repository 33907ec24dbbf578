#pragma once

// What the tray window needs of the root environment: the sign-in, the
// meeting session, the suggestion of the meeting watcher and the app's own
// flags as they stand, and the operations it hands on (sign in and out,
// start and stop a recording, retry the unsaved meetings, open the library,
// the account or the settings, open a release's address, quit through the
// quit policy). The shell implements it over its services; the window's
// model reaches no service another way. Changes of what it reports are
// announced by its signals. Main thread only.

#include "MeetingCapture/Detection/DetectedMeeting.h"
#include "Models/Meeting/SpeakerRoster.h"
#include "Models/Meeting/TranscriptRecords.h"
#include "Support/Date.h"
#include "Talvo_Desk/Common/RecordingPhase.h"
#include "Talvo_Desk/Common/SignInEnvironment.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::capture {
struct DiskPreflight;
}

namespace talvo::library {
class UnsavedMeetings;
}

namespace talvo::desk {

class NoteTemplateList;
class UpdateChecker;

class MenuBarEnvironment : public SignInEnvironment {
    Q_OBJECT

public:
    using SignInEnvironment::SignInEnvironment;

    // ---- sign-in, beyond the common part
    // The signed-in subject, when signed in with a non-empty one.
    virtual std::optional<QString> currentOwnerSubject() const = 0;

    // ---- the app
    virtual std::optional<QString> configurationError() const = 0;
    virtual bool isSavingBeforeQuit() const = 0;
    // The note template chosen for the next meeting.
    virtual std::optional<QString> pendingTemplateKey() const = 0;
    virtual void setPendingTemplateKey(const std::optional<QString>& key) = 0;
    // The real-time coach will run in the next meeting.
    virtual bool isCopilotReady() const = 0;
    // The note templates; none while the app has no template store.
    virtual NoteTemplateList* templates() const = 0;
    virtual UpdateChecker& updates() const = 0;
    // The settings window is part of the app.
    virtual bool canOpenSettings() const = 0;
    // The label of the global shortcut that starts and stops a recording.
    virtual QString recordShortcutLabel() const = 0;

    // ---- meetings found
    // The meeting the watcher suggests recording now.
    virtual std::optional<capture::DetectedMeeting> suggestion() const = 0;
    // The calendar meeting under way or about to start at that time.
    virtual std::optional<capture::DetectedMeeting> currentMeeting(Date at) const = 0;
    // Not suggested again; the suggestion is cleared when it is this meeting.
    virtual void markSuggestionHandled(const capture::DetectedMeeting& meeting) = 0;

    // ---- the meeting session
    virtual RecordingPhase recordingPhase() const = 0;
    virtual QString recordingTitle() const = 0;
    virtual std::optional<Date> recordingStartedAt() const = 0;
    virtual std::optional<QString> sessionWarning() const = 0;
    virtual std::optional<QString> sessionError() const = 0;
    virtual std::optional<QString> sessionTemplateKey() const = 0;
    virtual const meeting::SpeakerRoster& roster() const = 0;
    virtual const QList<meeting::CapturedSegment>& segments() const = 0;
    // The finished meetings the store refused, waiting for a retry.
    virtual const library::UnsavedMeetings& unsaved() const = 0;
    // The recorder's verdict on the free disk space; never fails.
    virtual QCoro::Task<std::optional<capture::DiskPreflight>> diskPreflight() = 0;

    // ---- what it does
    // The following start their work and return at once; it runs to its end
    // on the main thread, whatever happens to the window.
    // The template of the running meeting, as chosen by hand.
    virtual void chooseTemplate(const std::optional<QString>& key) = 0;
    // Inserts the unsaved meetings into the store again.
    virtual void retryUnsavedMeetings() = 0;
    // Brings the library window forward as it stands.
    virtual void showLibrary() = 0;
    // Brings the library window forward showing that meeting, or its home.
    virtual void openLibrary(const std::optional<QString>& meetingID) = 0;
    // Brings the library window forward with the account panel open.
    virtual void openAccount() = 0;
    virtual void openSettings() = 0;
    // Hands a web address to the desktop's browser.
    virtual void openAddress(const QUrl& address) = 0;
    // Asks the app to end, through the quit policy, as the user's own quit.
    virtual void quit() = 0;

    // A new recording with that title (empty: the session picks one), the
    // pending template and the meeting; nothing when one is starting or
    // finishing. Failures are told by the session and the alerts.
    virtual QCoro::Task<> startRecording(QString title, std::optional<capture::DetectedMeeting> meeting) = 0;
    virtual QCoro::Task<> stopRecording() = 0;

Q_SIGNALS:
    void appStateChanged();
    void suggestionChanged();
    void recordingChanged();
    void transcriptChanged();
    void unsavedChanged();
};

} // namespace talvo::desk
