/*
 * Answers the recording card's questions by reading the environment and the live session at the
 * moment of asking, and turns their change signals into its own, so that bindings read again. A
 * change of the session, of the recording or of the live status goes through one handler, which
 * follows the card's visibility, sends the notifications and starts or stops the clock;
 * transcript, coach and level changes are passed straight on. Two one-shot timers supply the
 * passing second and the settling of the finish button. Finishing runs as a detached coroutine,
 * whose end is told through a WorkCompletion.
 */
#include "Talvo_Desk/Common/RecordingInProgressCardModel.h"

#include "MeetingCapture/Recorder/Policies/AudioLevelMeter.h"
#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "Platform/HotKeys/GlobalHotKey.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/CaptureHealthBannerModel.h"
#include "Talvo_Desk/Common/ClockText.h"
#include "Talvo_Desk/Common/CopilotLabels.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/Common/LiveTranscriptText.h"
#include "Talvo_Desk/Common/RecordingCardEnvironment.h"

#include <QPointer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace talvo::desk {

using coach::CopilotState;

namespace {

// The card's hot-key texts name Control, Alt and Super with the key, as the app's shortcuts do.
constexpr quint32 recordingCardHotKeyModifiers =
    platform::HotKeyModifiers::control | platform::HotKeyModifiers::option | platform::HotKeyModifiers::command;

// Any status but covered counts as uncovered. An empty list gives 0, which the ready phase below
// shows as all covered.
int recordingCardUncoveredCount(const CopilotState& state)
{
    return int(std::count_if(state.items.cbegin(), state.items.cend(), [](const coach::CopilotItem& item) {
        return item.status != coach::CopilotStatus::covered;
    }));
}

} // namespace

namespace recordingcard {

// The order of the checks is the priority: a stopped transcription hides an objection, and an
// objection hides the count of missing items.
std::optional<CopilotSignal> copilotSignal(const CopilotSignalReading& reading)
{
    const CopilotState& state = reading.state;
    const CopilotState::Phase phase = state.phase();
    using Kind = CopilotState::Phase::Kind;
    // Stands before the phase, so it applies in each of them. While the recording closes
    // `recording` is false, so a transcription that has ended then does not show as stopped; an
    // account change still does.
    if (state.isEnabled && reading.canTranscribeLive
        && (reading.stoppedForAccountChange || (reading.recording && !reading.liveTranscribing)))
        return CopilotSignal{text("mac.copilot.signal.stopped"), QStringLiteral("pause.circle")};
    // An objection still held by the state counts in the ready phase alone; in another phase the
    // switch decides.
    if (state.isEnabled && phase.kind == Kind::ready && state.objection)
        return CopilotSignal{text("mac.copilot.objection.title %@", copilotObjectionTypeLabel(state.objection->type)),
                             QStringLiteral("exclamationmark.bubble")};
    switch (phase.kind) {
    case Kind::unavailable:
        // An unavailable server shows the same line as a pause by error; other reasons leave the
        // line empty.
        if (phase.reason == coach::CopilotUnavailableReason::serverUnavailable)
            return CopilotSignal{text("mac.copilot.signal.paused"), QStringLiteral("pause.circle")};
        return std::nullopt;
    case Kind::ready:
        // With five items of which three are covered, the text gets 2.
        if (const int uncovered = recordingCardUncoveredCount(state); uncovered > 0)
            return CopilotSignal{text("mac.copilot.signal.missing %lld", uncovered), QStringLiteral("sparkles")};
        return CopilotSignal{text("mac.copilot.signal.allCovered"), QStringLiteral("checkmark.circle")};
    case Kind::pausedByError:
        return CopilotSignal{text("mac.copilot.signal.paused"), QStringLiteral("pause.circle")};
    case Kind::off:
        return std::nullopt;
    case Kind::listening:
        return CopilotSignal{text("mac.copilot.signal.listening"), QStringLiteral("sparkles")};
    }
    // Each case above returns, so this serves only a kind that none of them names.
    return std::nullopt;
}

QString liveLineText(const QString& finalText)
{
    if (live::characterCount(finalText) <= liveLineLength)
        return finalText;
    // For a text of 130 characters the tail begins with the 11th. The rest of a cut word goes
    // together with the space after it; a word that happens to begin right at the cut goes too. A
    // tail without any space is kept whole, so the line is at most 122 characters with its "… ".
    QString tail = live::lastCharacters(finalText, liveLineLength);
    // A line that starts mid-word reads badly: it starts after the first space.
    if (const qsizetype space = tail.indexOf(QLatin1Char(' ')); space >= 0)
        tail = tail.mid(space + 1);
    return QStringLiteral("… ") + tail;
}

} // namespace recordingcard

// The clock is kept by reference like the environment and the live session, so it must outlive the
// model as well.
RecordingInProgressCardModel::RecordingInProgressCardModel(RecordingCardEnvironment& environment, LiveSessionView& live,
                                                           Options options, const Clock& clock, QObject* parent)
    : QObject(parent)
    , environment_(environment)
    , live_(live)
    , options_(std::move(options))
    , clock_(clock)
    , health_(std::make_unique<CaptureHealthBannerModel>(live, CaptureHealthBannerModel::OnRecording, clock))
{
    // No finish has run yet, so a wait on finishDone() must find nothing to wait for.
    finishDone_.markFinished();
    // followShown() comes first, so that the finish button already refuses the pointer when
    // sessionChanged lets the view show the card. copilotChanged goes out too, since the coach's
    // signal reads the phase and the live transcription, and keepsCopilotPlace() reads isShown().
    // The last signal refreshes the clock text without waiting for a tick.
    const auto sessionMoved = [this] {
        followShown();
        Q_EMIT sessionChanged();
        Q_EMIT copilotChanged();
        scheduleClock();
        Q_EMIT clockChanged();
    };
    connect(&environment_, &RecordingCardEnvironment::sessionChanged, this, sessionMoved);
    connect(&environment_, &RecordingCardEnvironment::copilotChanged, this,
            &RecordingInProgressCardModel::copilotChanged);
    connect(&live_, &LiveSessionView::recordingChanged, this, sessionMoved);
    connect(&live_, &LiveSessionView::transcriptChanged, this, &RecordingInProgressCardModel::sessionChanged);
    connect(&live_, &LiveSessionView::liveStatusChanged, this, sessionMoved);
    auto& meter = live_.meter();
    connect(&meter, &capture::AudioLevelMeter::microphoneChanged, this, &RecordingInProgressCardModel::levelsChanged);
    connect(&meter, &capture::AudioLevelMeter::systemChanged, this, &RecordingInProgressCardModel::levelsChanged);
    connect(&meter, &capture::AudioLevelMeter::microphoneCurrentChanged, this,
            &RecordingInProgressCardModel::levelsChanged);
    // Takes up a recording that already runs when the card is made, for which no change signal may
    // follow.
    followShown();
    scheduleClock();
}

// Both timer callbacks capture this, so no pending one may be left when the card goes.
RecordingInProgressCardModel::~RecordingInProgressCardModel()
{
    clockTimer_.cancel();
    finishSettleTimer_.cancel();
}

// Acts on the step from hidden to shown alone. Recording and finishing both count as shown, so
// passing from one to the other does not hold the button back again.
void RecordingInProgressCardModel::followShown()
{
    // A card that appears puts its finish button where the pointer may
    // already be, on its way to what the card pushed aside.
    const bool shown = isShown();
    if (shown && !wasShown_)
        finishMoved();
    wasShown_ = shown;
}

// Each call starts the whole wait anew: with moves at 0 and 400 ms the button takes the pointer at
// 1000 ms, not at 600.
void RecordingInProgressCardModel::finishMoved()
{
    finishSettleTimer_.cancel();
    finishSettleTimer_ = clock_.after(finishSettle, this, [this] {
        // Cleared before the notification: a listener may call finishMoved() and store a new
        // timer, whose handle a later clearing would lose.
        finishSettleTimer_ = {};
        finishTakesPointer_ = true;
        Q_EMIT finishTakesPointerChanged();
    });
    // Only the first of several moves in a row is announced, as the later ones find the flag
    // already false.
    if (std::exchange(finishTakesPointer_, false))
        Q_EMIT finishTakesPointerChanged();
}

void RecordingInProgressCardModel::setShowsCopilotSignal(bool shows)
{
    if (options_.showsCopilotSignal == shows)
        return;
    options_.showsCopilotSignal = shows;
    Q_EMIT copilotChanged();
}

// The ticks are a chain of one-shot timers, each setting the next, so leaving the recording phase
// ends the chain.
void RecordingInProgressCardModel::scheduleClock()
{
    // Only a running clock ticks: the spinner stands in while the recording closes.
    if (environment_.phase() != RecordingPhase::recording) {
        clockTimer_.cancel();
        clockTimer_ = {};
        return;
    }
    // The session handler calls this on each change; a pending tick is kept, so that no second
    // chain starts and the next tick is not pushed back.
    if (clockTimer_.isActive())
        return;
    clockTimer_ = clock_.after(std::chrono::seconds(1), this, [this] {
        // Cleared before scheduleClock() runs again, so that the timer just fired cannot pass
        // there for a pending one and end the chain.
        clockTimer_ = {};
        Q_EMIT clockChanged();
        scheduleClock();
    });
}

bool RecordingInProgressCardModel::isShown() const
{
    const auto phase = environment_.phase();
    return phase == RecordingPhase::recording || phase == RecordingPhase::finishing;
}

bool RecordingInProgressCardModel::isFinishing() const { return environment_.phase() == RecordingPhase::finishing; }

QString RecordingInProgressCardModel::badgeText() const
{
    // Closing comes first, even if live transcription still runs.
    if (isFinishing())
        return text("mac.library.recording.closing");
    return live_.isLiveTranscribing() ? text("mac.menubar.liveTranscription") : text("mac.recording.badge");
}

QString RecordingInProgressCardModel::title() const { return environment_.title(); }

// Counted from the start time at each reading, not summed up from ticks, so a late tick causes no
// lasting error. Without a start time it reads as zero.
QString RecordingInProgressCardModel::clockText() const
{
    const auto started = environment_.startedAt();
    return formatClock(started ? clock_.now().secondsSince(*started) : 0.0);
}

QString RecordingInProgressCardModel::clockAccessibleText() const
{
    return text("mac.recording.elapsed %@", clockText());
}

QList<float> RecordingInProgressCardModel::microphoneLevels() const { return live_.meter().microphone(); }

QList<float> RecordingInProgressCardModel::systemLevels() const { return live_.meter().system(); }

double RecordingInProgressCardModel::microphoneCurrent() const { return live_.meter().microphoneCurrent(); }

bool RecordingInProgressCardModel::systemAudioMissing() const { return live_.systemAudioMissing(); }

// Gives nothing once live transcription is not running, even if turns remain, so an old line does
// not stand as if it were current.
std::optional<capture::LiveTurn> RecordingInProgressCardModel::latestLiveTurn() const
{
    if (!live_.isLiveTranscribing())
        return std::nullopt;
    const QList<capture::LiveTurn> turns = live_.visibleTurns(false);
    if (turns.isEmpty())
        return std::nullopt;
    return turns.last();
}

QString RecordingInProgressCardModel::liveSpeaker() const
{
    const auto turn = latestLiveTurn();
    return turn ? live::speakerLabel(*turn) : QString();
}

QString RecordingInProgressCardModel::liveText() const
{
    const auto turn = latestLiveTurn();
    return turn ? recordingcard::liveLineText(turn->finalText) : QString();
}

QString RecordingInProgressCardModel::notesText() const
{
    return text("mac.menubar.notesCount %lld", environment_.noteCount());
}

QString RecordingInProgressCardModel::remainingText() const
{
    const auto status = environment_.limitStatus();
    if (!status || !status->isWarning)
        return {};
    return text("mac.menubar.remaining %@", capture::RecordingGuardStatus::durationText(status->remaining));
}

// Gathers the inputs and leaves the rules to the free function, which touches neither the
// environment nor the session. The display option is not looked at here: showsCopilotSignal()
// applies it, so the text and symbol may be filled while the line is hidden.
std::optional<CopilotSignal> RecordingInProgressCardModel::copilotSignal() const
{
    CopilotSignalReading reading;
    reading.state = environment_.copilotState();
    reading.canTranscribeLive = environment_.canTranscribeLive();
    reading.stoppedForAccountChange = environment_.isCopilotStoppedForAccountChange();
    reading.recording = environment_.phase() == RecordingPhase::recording;
    reading.liveTranscribing = live_.isLiveTranscribing();
    return recordingcard::copilotSignal(reading);
}

QString RecordingInProgressCardModel::copilotSignalText() const
{
    const auto signal = copilotSignal();
    return signal ? signal->text : QString();
}

QString RecordingInProgressCardModel::copilotSignalSymbol() const
{
    const auto signal = copilotSignal();
    return signal ? signal->symbol : QString();
}

bool RecordingInProgressCardModel::showsTranscriptButton() const
{
    return options_.showsLiveTranscript && live_.isLiveTranscribing();
}

// Running transcription is enough by itself. Otherwise the places are kept while it is possible
// and no reason speaks against it; the first such reason gives them up.
bool RecordingInProgressCardModel::keepsLivePlaces() const
{
    return options_.showsLiveTranscript && isShown()
        && (live_.isLiveTranscribing() || (environment_.canTranscribeLive() && !live_.liveUnavailableReason()));
}

bool RecordingInProgressCardModel::keepsCopilotPlace() const
{
    return options_.showsCopilotSignal && isShown() && environment_.copilotState().isEnabled;
}

// Exposed as a CONSTANT property, like notesHelp(), so it must not come to depend on anything that
// changes while the card stands.
QString RecordingInProgressCardModel::finishHelp() const
{
    return text("mac.library.recording.finish.help %@",
                platform::GlobalHotKey::displayString(15, recordingCardHotKeyModifiers, QStringLiteral("R")));
}

QString RecordingInProgressCardModel::notesHelp() const
{
    return text("mac.library.recording.notes.help %@",
                platform::GlobalHotKey::displayString(45, recordingCardHotKeyModifiers, QStringLiteral("N")));
}

void RecordingInProgressCardModel::finishRecording()
{
    if (isFinishing())
        return;
    // A fresh completion for this run, set before the coroutine starts; the coroutine marks its
    // own copy, so copies must share one state.
    finishDone_ = WorkCompletion();
    // The button returns at once; the card follows the session while the stop runs.
    [](std::function<QCoro::Task<>()> finish, QPointer<RecordingCardEnvironment> environment,
       WorkCompletion done) -> QCoro::Task<> {
        // All the coroutine needs comes in as parameters, which live in its frame. Captures would
        // end with the lambda object after this statement, and the card may be destroyed while the
        // stop runs, so this is not touched.
        if (finish) {
            auto running = finish();
            co_await running;
        } else if (environment) {
            auto stopping = environment->stopRecording();
            co_await stopping;
        }
        // Marked even when neither branch ran, so that a wait on finishDone() ends then too.
        done.markFinished();
    }(options_.finish, QPointer<RecordingCardEnvironment>(&environment_), finishDone_);
}

// Refused only while finishing, unlike openTranscript(), which needs the recording phase.
void RecordingInProgressCardModel::openNotes()
{
    if (!isFinishing())
        environment_.showNotes();
}

void RecordingInProgressCardModel::openTranscript()
{
    if (environment_.phase() == RecordingPhase::recording)
        environment_.openFocusPanel();
}

} // namespace talvo::desk

#include "moc_RecordingInProgressCardModel.cpp"
