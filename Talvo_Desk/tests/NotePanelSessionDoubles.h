#pragma once

// A scripted meeting session as the notes panel drives it: the test sets
// its phase, title, start, notes, end notice, what follows the stop and the finished meeting
// and says when they changed; notes are added and removed as the app's
// session does it (trimmed, nothing for a blank text), and finishes,
// discards and keep-recordings are counted.

#include "Talvo_Desk/NotesPanel/NotePanelSession.h"
#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"

#include <QGuiApplication>

#include <memory>

namespace talvo::desk::testing {

class ScriptedNotePanelSession final : public NotePanelSession {
public:
    explicit ScriptedNotePanelSession(const Clock& clock) : clock_(clock) {}

    RecordingPhase state = RecordingPhase::recording;
    QString meetingTitle = QStringLiteral("Chiamata con Rossi");
    std::optional<Date> started;
    QList<meeting::MeetingNote> meetingNotes;
    std::optional<EndNotice> notice;
    AfterStop after = AfterStop::sentByItself;
    std::optional<QString> owner;
    bool signInPossible = true;
    QString shortcut = QStringLiteral("Ctrl+Alt+Super+R");
    library::StoredMeetingPtr finished;
    std::optional<capture::SpeakingShare> share;
    QString counterpart = meeting::defaultSpeakerLabel(meeting::SpeakerTrack::system);
    int finishes = 0;
    int discards = 0;
    int keeps = 0;

    void setPhase(RecordingPhase phase)
    {
        state = phase;
        Q_EMIT phaseChanged();
    }
    void setEndNotice(std::optional<EndNotice> value)
    {
        notice = value;
        Q_EMIT endNoticeChanged();
    }
    void setFinished(library::StoredMeetingPtr meeting)
    {
        finished = std::move(meeting);
        Q_EMIT finishedMeetingChanged();
    }

    RecordingPhase phase() const override { return state; }
    QString title() const override { return meetingTitle; }
    std::optional<Date> startedAt() const override { return started; }
    QList<meeting::MeetingNote> notes() const override { return meetingNotes; }
    std::optional<EndNotice> endNotice() const override { return notice; }
    AfterStop afterStop() const override { return signInPossible ? after : AfterStop::staysHere; }
    std::optional<QString> ownerEmail() const override { return owner; }
    bool canSignIn() const override { return signInPossible; }
    QString recordShortcutLabel() const override { return shortcut; }
    library::StoredMeetingPtr finishedMeeting() const override { return finished; }
    std::optional<capture::SpeakingShare> speakingShare() const override { return share; }
    QString counterpartLabel() const override { return counterpart; }
    void addNote(const QString& text) override
    {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            return;
        meetingNotes.append({QUuid::createUuid(), trimmed, started ? clock_.now().secondsSince(*started) : 0});
        Q_EMIT notesChanged();
    }
    void removeNote(const QUuid& id) override
    {
        if (meetingNotes.removeIf([&](const meeting::MeetingNote& n) { return n.id == id; }) > 0)
            Q_EMIT notesChanged();
    }
    void keepRecording() override { ++keeps; }
    void finish() override
    {
        ++finishes;
        setPhase(RecordingPhase::finishing);
    }
    void discard() override { ++discards; }

private:
    const Clock& clock_;
};

// The panel's view model over a live session and its meeting, with the
// finished meeting's review over `finished`, the app's clipboard and no
// speech engine on this machine.
inline std::unique_ptr<NotePanelViewModel> makeMeetingPanelView(LiveSessionView& live, NotePanelController& controller,
                                                                LiveTranscriptPreferences& preferences,
                                                                const Clock& clock, NotePanelSession& meeting,
                                                                FinishedMeetingEnvironment& finished,
                                                                AppSettings& settings)
{
    NotePanelViewModel::Dependencies deps;
    deps.session = &live;
    deps.controller = &controller;
    deps.preferences = &preferences;
    deps.clipboard = QGuiApplication::clipboard();
    deps.clock = &clock;
    deps.transcribesOnDevice = [] { return false; };
    deps.meeting = &meeting;
    deps.finishedEnvironment = &finished;
    deps.settings = &settings;
    return std::make_unique<NotePanelViewModel>(std::move(deps));
}

} // namespace talvo::desk::testing
