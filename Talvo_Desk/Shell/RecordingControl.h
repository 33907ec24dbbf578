#pragma once

// Every start and stop of a recording: the start from a detected or given
// meeting with the pending note template, the stop with what the finished
// meeting is written with in its one save (the owner's e-mail, the backend's
// origin, the coach's call stage) and what follows it (the coach's summary,
// the automatic delivery's countdown), the discard, the stop the session and the
// watcher ask for (a limit reached, the meeting's end), and the notes panel
// the hot key and a second start bring forward. It keeps the backend and the
// account the running recording belongs to, so that a change of either
// meanwhile does not move the recording. Main thread only.

#include "BackendRouting/BackendKind.h"
#include "MeetingCapture/Detection/DetectedMeeting.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace talvo::auth {
class DesktopAuthStore;
}

namespace talvo::capture {
class MeetingDetector;
}

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class AlertPresenter;
class AppSettings;
class AutoDeliveryCountdown;
class BackendSelectionStore;
class CopilotCoordinator;
class LocalTranscriber;
class MeetingOwnership;
class MeetingSession;
class QuitRequests;
class NotePanelController;

class RecordingControl final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString pendingTemplateKey READ pendingTemplateKeyText NOTIFY pendingTemplateKeyChanged)
    Q_PROPERTY(QString lastFinishedMeetingID READ lastFinishedMeetingIDText NOTIFY lastFinishedMeetingIDChanged)
    Q_PROPERTY(QString recordingBackend READ recordingBackendText NOTIFY recordingBackendChanged)
    Q_PROPERTY(QString recordingOwnerSubject READ recordingOwnerSubjectText NOTIFY recordingOwnerSubjectChanged)

public:
    struct Services {
        MeetingSession& session;
        library::MeetingStore& store;
        capture::MeetingDetector& detector;
        BackendSelectionStore& backend;
        MeetingOwnership& ownership;
        const auth::DesktopAuthStore& auth;
        CopilotCoordinator& copilot;
        // The countdown after the stop, asked through its one gate.
        AutoDeliveryCountdown& autoDelivery;
        const LocalTranscriber& transcriber;
        const AppSettings& settings;
        AlertPresenter& alerts;
        const Clock& clock;
        // While a quit is under way a failed save raises no alert: the quit says what is unsaved.
        const QuitRequests& quit;
    };

    // What the app around it does at the turns of a recording; each may be empty.
    struct Reactions {
        // A start over a library that does not survive the app: why nothing records.
        std::function<void()> refusedInMemoryStore;
        // A stopped meeting could not be saved: the alerts that offer to retry.
        std::function<void()> saveFailed;
        // The call being recorded changed (started, stopped, discarded): its deal sheet is stale.
        std::function<void()> callChanged;
        // The backend chosen during the recording came into force once it ended.
        std::function<void()> backendChanged;
    };

    struct StartRequest {
        std::optional<QString> title;
        std::optional<QString> templateKey;
        std::optional<capture::DetectedMeeting> meeting;
    };

    RecordingControl(Services services, Reactions reactions, QObject* parent = nullptr);
    ~RecordingControl() override;

    QCoro::Task<> startRecording(StartRequest request = {});
    QCoro::Task<> stopRecording(std::optional<Duration> timeLimit = std::nullopt);
    QCoro::Task<> toggleRecording(std::optional<QString> title = std::nullopt);
    QCoro::Task<> discardRecording();
    // Starts the stop and returns: for the callbacks of the session and the
    // watcher, which cannot wait for it.
    void stopRecordingLater();
    // The notes hot key: while recording, or while a finished meeting is on
    // screen, closes a visible notes panel or shows it; otherwise nothing.
    void toggleNotesPanel();
    // Brings the notes panel forward on the screen of the window that has the
    // keyboard (the panel's own screen when none has).
    void showNotesPanel();
    // The floating notes panel, which its shell builds after the root and
    // hands over here; none until then and once the panel is gone.
    void setNotesPanel(NotePanelController* panel);
    NotePanelController* notesPanel() const;

    void recordingDidStart(const std::optional<QString>& ownerSubject, routing::BackendKind backend);
    void recordingDidEnd();
    // A meeting only a running app suggests; a calendar's is not one to start by itself.
    static std::optional<capture::DetectedMeeting> runningAppMeeting(const std::optional<capture::DetectedMeeting>& m);

    // The note template the next recording starts with.
    const std::optional<QString>& pendingTemplateKey() const { return pendingTemplateKey_; }
    void setPendingTemplateKey(const std::optional<QString>& key);
    const std::optional<QString>& lastFinishedMeetingID() const { return lastFinishedMeetingID_; }
    const std::optional<routing::BackendKind>& recordingBackend() const { return recordingBackend_; }
    const std::optional<QString>& recordingOwnerSubject() const { return recordingOwnerSubject_; }
    // The account the stop gives the meeting: the one it started for, or,
    // for a recording started signed out, the one signed in now.
    std::optional<QString> stopOwnerSubject() const;

Q_SIGNALS:
    void pendingTemplateKeyChanged();
    void lastFinishedMeetingIDChanged();
    void recordingBackendChanged();
    void recordingOwnerSubjectChanged();

private:
    static void react(const std::function<void()>& reaction);

    QString pendingTemplateKeyText() const { return pendingTemplateKey_.value_or(QString()); }
    QString lastFinishedMeetingIDText() const { return lastFinishedMeetingID_.value_or(QString()); }
    QString recordingBackendText() const;
    QString recordingOwnerSubjectText() const { return recordingOwnerSubject_.value_or(QString()); }

    Services services_;
    Reactions reactions_;
    QPointer<NotePanelController> notesPanel_;
    std::optional<QString> pendingTemplateKey_;
    std::optional<QString> lastFinishedMeetingID_;
    std::optional<routing::BackendKind> recordingBackend_;
    std::optional<QString> recordingOwnerSubject_;
};

} // namespace talvo::desk
