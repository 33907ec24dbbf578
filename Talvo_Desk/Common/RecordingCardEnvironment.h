#pragma once

// What the card of the meeting being recorded reads of the app beyond the
// live transcript: where the session stands, its title, start, notes and
// recording guard, the coach's state, and whether this machine transcribes
// live at all; and what its buttons ask for (stop the recording, show the
// notes panel, open the focus panel). The shell implements it over the
// meeting session, the coach and the notes panel; tests give their own.
// Main thread only.

#include "CallCoach/State/CopilotState.h"
#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "Support/Date.h"
#include "Talvo_Desk/Common/RecordingPhase.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace talvo::desk {

class RecordingCardEnvironment : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~RecordingCardEnvironment() override = default;

    virtual RecordingPhase phase() const = 0;
    virtual QString title() const = 0;
    virtual std::optional<Date> startedAt() const = 0;
    virtual int noteCount() const = 0;
    virtual std::optional<capture::RecordingGuardStatus> limitStatus() const = 0;
    virtual const coach::CopilotState& copilotState() const = 0;
    virtual bool isCopilotStoppedForAccountChange() const = 0;
    // The machine has a speech model for the live transcription's locale.
    virtual bool canTranscribeLive() const = 0;

    // Stops the recording without a time limit; failures are the session's.
    virtual QCoro::Task<> stopRecording() = 0;
    virtual void showNotes() = 0;
    // Opens the focus panel; nothing unless recording.
    virtual void openFocusPanel() = 0;

Q_SIGNALS:
    // The phase, title, start, notes or guard status changed.
    void sessionChanged();
    // The coach's state or its account-change stop changed.
    void copilotChanged();
};

} // namespace talvo::desk
