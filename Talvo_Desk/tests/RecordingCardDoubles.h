#pragma once

// A scripted meeting session and coach as the recording card reads them: the
// test sets the phase, title, start, notes, guard status and coach state and
// says when they changed; the stops, notes panels and focus panels asked
// for are counted. A stop stays pending until the test releases it.

#include "Support/Async/WorkCompletion.h"
#include "Talvo_Desk/Common/RecordingCardEnvironment.h"

namespace talvo::desk::testing {

class ScriptedRecordingCardEnvironment final : public RecordingCardEnvironment {
public:
    RecordingPhase currentPhase = RecordingPhase::recording;
    QString meetingTitle = QStringLiteral("Rinnovo contratto Bianchi");
    std::optional<Date> started;
    int notes = 0;
    std::optional<capture::RecordingGuardStatus> guard;
    coach::CopilotState copilot;
    bool stoppedForAccount = false;
    bool liveCapable = true;
    int stops = 0;
    int notePanels = 0;
    int focusPanels = 0;
    WorkCompletion stopRelease;

    void setPhase(RecordingPhase phase)
    {
        currentPhase = phase;
        Q_EMIT sessionChanged();
    }

    RecordingPhase phase() const override { return currentPhase; }
    QString title() const override { return meetingTitle; }
    std::optional<Date> startedAt() const override { return started; }
    int noteCount() const override { return notes; }
    std::optional<capture::RecordingGuardStatus> limitStatus() const override { return guard; }
    const coach::CopilotState& copilotState() const override { return copilot; }
    bool isCopilotStoppedForAccountChange() const override { return stoppedForAccount; }
    bool canTranscribeLive() const override { return liveCapable; }
    QCoro::Task<> stopRecording() override
    {
        ++stops;
        setPhase(RecordingPhase::finishing);
        co_await stopRelease.finished();
        setPhase(RecordingPhase::idle);
    }
    void showNotes() override { ++notePanels; }
    void openFocusPanel() override { ++focusPanels; }
};

} // namespace talvo::desk::testing
