/*
 * Builds the part models of the notes panel and decides when each looks again. Signals from the
 * session, chrome, preferences and meeting lead to refresh(), which first sets up the card and the
 * bar, or straight to refreshParts(), which refreshes the parts and then reports the panel's own
 * changes. Apart from these, tick() reschedules itself on the clock while the meeting is live.
 * Audio levels bypass all of this and refresh the header alone.
 */
#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"

#include "MeetingCapture/Recorder/Policies/AudioLevelMeter.h"
#include "Talvo_Desk/Common/CaptureHealthBannerModel.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/Common/LiveTranscriptLook.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptBarModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"
#include "Talvo_Desk/LiveTranscript/NoLiveTranscriptCardModel.h"
#include "Talvo_Desk/MeetingDetail/SpeakingShareModels.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingHeaderModel.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingPanelModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelCalloutsModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelFooterModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelHeaderModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelLiveModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelNotesModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelSession.h"
#include "Talvo_Desk/NotesPanel/PanelGrabStripModel.h"

#include <algorithm>
#include <cmath>

namespace talvo::desk {

double NotePanelViewModel::copilotMaxHeight(double panelHeight, bool drawerOpen)
{
    // The drawer's share comes off first, and 60 is the floor. A panel of 720 gives min(230, 288)
    // = 230 with the drawer closed; open, the drawer takes 230, nothing is left and the result is
    // 60.
    const double drawer = drawerOpen ? NotePanelLiveModel::drawerHeight(panelHeight) : 0;
    return std::max(60.0, std::min(panelHeight - NotePanelLiveModel::notesReserve - drawer, panelHeight * 0.4));
}

// The session, controller, preferences and clock are dereferenced and must be given. The meeting,
// the finished environment and the speech models may be null; the models built on them are then
// not made.
NotePanelViewModel::NotePanelViewModel(Dependencies deps, QObject* parent)
    : QObject(parent)
    , session_(*deps.session)
    , controller_(*deps.controller)
    , chrome_(deps.controller->chrome())
    , preferences_(*deps.preferences)
    , clipboard_(deps.clipboard)
    , clock_(deps.clock)
    , transcribesOnDevice_(std::move(deps.transcribesOnDevice))
    , openFocus_(std::move(deps.openFocus))
    , copilot_(deps.copilot)
    , lastLayout_(chrome_.transcriptLayout())
    , meeting_(deps.meeting)
    , finishedHeader_(std::make_unique<FinishedMeetingHeaderModel>())
{
    if (deps.finishedEnvironment) {
        FinishedMeetingPanelModel::Dependencies finished;
        finished.environment = deps.finishedEnvironment;
        finished.navigation = deps.navigation;
        finished.savePanel = deps.savePanel;
        finished.clipboard = clipboard_;
        finished.settings = deps.settings;
        finishedPanel_ = std::make_unique<FinishedMeetingPanelModel>(std::move(finished));
    }
    LiveSessionView* session = &session_;
    strip_ =
        std::make_unique<PanelGrabStripModel>(controller_, preferences_, [session] { return session->isRecording(); });

    // A transcript model exists from the start, even while the transcript is closed; a later
    // opening replaces it in layoutChanged().
    makeTranscript(LiveTranscriptLayout::side);
    bar_ = std::make_unique<LiveTranscriptBarModel>(session_, preferences_);
    if (deps.speechModels)
        speechModel_ = std::make_unique<SpeechModelOfferModel>(
            *deps.speechModels, std::move(deps.pickSpeechModelFolder), std::move(deps.pickSpeechModelArchive));
    // The card takes a plain pointer to the speech model offer, so the offer has to be made first;
    // the pointer is null when there are no speech models.
    card_ = std::make_unique<NoLiveTranscriptCardModel>(
        std::move(deps.openSettings), [chrome = &chrome_] { chrome->setNoLiveCardOpen(false); }, speechModel_.get());
    health_ = std::make_unique<CaptureHealthBannerModel>(session_, CaptureHealthBannerModel::Callout, *clock_);
    header_ = std::make_unique<NotePanelHeaderModel>(*this);
    callouts_ = std::make_unique<NotePanelCalloutsModel>(*this);
    notes_ = std::make_unique<NotePanelNotesModel>(meeting_);
    live_ = std::make_unique<NotePanelLiveModel>(*this);
    footer_ = std::make_unique<NotePanelFooterModel>(*this);
    shown_.update(*this);

    // Signals are connected only now because their handlers use the strip, card, bar and parts
    // without null checks.
    connect(&session_, &LiveSessionView::recordingChanged, this, [this] {
        strip_->recordingChanged();
        refresh();
    });
    connect(&session_, &LiveSessionView::liveStatusChanged, this, &NotePanelViewModel::refresh);
    for (auto signal : LiveTranscriptLook::glassSignals)
        connect(&preferences_, signal, this, &NotePanelViewModel::refreshParts);
    connect(&chrome_, &NotePanelChrome::transcriptLayoutChanged, this, &NotePanelViewModel::layoutChanged);
    for (auto signal : {&NotePanelChrome::isNoLiveCardOpenChanged, &NotePanelChrome::notesColumnWidthChanged})
        connect(&chrome_, signal, this, &NotePanelViewModel::refresh);
    // New transcript text changes none of the inputs of the card or the bar, so refreshing the
    // parts is enough.
    connect(&session_, &LiveSessionView::transcriptChanged, this, &NotePanelViewModel::refreshParts);
    // The levels move many times a second: only the header, which shows them, looks again.
    for (auto signal : {&capture::AudioLevelMeter::microphoneChanged, &capture::AudioLevelMeter::systemChanged})
        connect(&session_.meter(), signal, header_.get(), &NotePanelHeaderModel::refresh);
    if (meeting_) {
        // Starts from the current phase, so that a panel made in the middle of a recording still
        // notices its stop.
        wasRecording_ = meeting_->phase() == RecordingPhase::recording;
        connect(meeting_, &NotePanelSession::phaseChanged, this, &NotePanelViewModel::meetingPhaseChanged);
        connect(meeting_, &NotePanelSession::endNoticeChanged, this, &NotePanelViewModel::refresh);
        connect(meeting_, &NotePanelSession::afterStopChanged, this, &NotePanelViewModel::refresh);
        connect(meeting_, &NotePanelSession::finishedMeetingChanged, this, &NotePanelViewModel::finishedMeetingChanged);
        NotePanelSession* meeting = meeting_;
        speakingShare_ = std::make_unique<LiveSpeakingShareModel>([meeting] { return meeting->speakingShare(); },
                                                                  [meeting] { return meeting->counterpartLabel(); });
        connect(&session_, &LiveSessionView::transcriptChanged, speakingShare_.get(), &LiveSpeakingShareModel::refresh);
        connect(meeting_, &NotePanelSession::phaseChanged, speakingShare_.get(), &LiveSpeakingShareModel::refresh);
        // Takes up a meeting that was already finished or live before the signals were connected.
        finishedMeetingChanged();
        tick();
    }
    refresh();
}

NotePanelViewModel::~NotePanelViewModel() = default;

std::optional<LiveTranscriptLayout> NotePanelViewModel::layout() const { return chrome_.transcriptLayout(); }

int NotePanelViewModel::glassLevel() const { return LiveTranscriptLook::glassLevel(preferences_); }

bool NotePanelViewModel::isRecording() const { return session_.isRecording(); }

double NotePanelViewModel::copilotMaxHeightIn(double panelHeight) const
{
    return copilotMaxHeight(panelHeight, live_->showsDrawer());
}

void NotePanelViewModel::makeTranscript(LiveTranscriptLayout layout)
{
    LiveTranscriptViewModel::Dependencies view;
    view.session = &session_;
    view.preferences = &preferences_;
    view.clipboard = clipboard_;
    view.clock = clock_;
    view.variant =
        layout == LiveTranscriptLayout::side ? LiveTranscriptViewModel::Panel : LiveTranscriptViewModel::Drawer;
    view.onClose = [controller = &controller_] { controller->closeLiveTranscript(true); };
    view.onExpand = openFocus_;
    // The view of the last opening may still be bound to the old one until it goes.
    if (transcript_)
        transcript_.release()->deleteLater();
    transcript_ = std::make_unique<LiveTranscriptViewModel>(std::move(view));
    Q_EMIT transcriptChanged();
}

void NotePanelViewModel::layoutChanged()
{
    const auto now = layout();
    // Only the step from closed to open makes a new transcript model. Closing keeps the old one,
    // so a view that is still going away stays bound to a living object.
    if (now && !lastLayout_)
        makeTranscript(*now);
    lastLayout_ = now;
    refresh();
}

void NotePanelViewModel::refresh()
{
    // Without a meeting there is no one to ask, and sending counts as possible.
    const bool sends = !meeting_ || meeting_->canSignIn();
    // The callback may be unset, so it is tested before the call; unset counts as not on the
    // device.
    card_->setReason(session_.liveUnavailableReason(), transcribesOnDevice_ && transcribesOnDevice_(), sends);
    bar_->setSendsMeetings(sends);
    // Open while the transcript is, or while the card stands in for it.
    bar_->setOpen(layout() ? true : session_.liveUnavailableReason() && chrome_.isNoLiveCardOpen());
    // Asking live_ before its own refresh is fine, because showsNoLiveCard() works out its answer
    // from the session and chrome at the call.
    bar_->setShowsLine(!layout() && !live_->showsNoLiveCard());
    refreshParts();
}

void NotePanelViewModel::refreshParts()
{
    header_->refresh();
    callouts_->refresh();
    notes_->refresh();
    live_->refresh();
    footer_->refresh();
    // The parts come first, so a view that answers changed() finds them up to date. The signal is
    // left out when none of the panel's compared values differ.
    if (shown_.update(*this))
        Q_EMIT changed();
}

// ---- the meeting

bool NotePanelViewModel::isLive() const
{
    if (!meeting_)
        return isRecording();
    const auto phase = meeting_->phase();
    // Starting does not count as live, while finishing does, so the title, clock and footer stay
    // until the stop is complete.
    return phase == RecordingPhase::recording || phase == RecordingPhase::finishing;
}

bool NotePanelViewModel::showsFooter() const { return meeting_ && isLive(); }

bool NotePanelViewModel::showsFinished() const
{
    // The idle test hides the finished meeting as soon as another recording starts, even while the
    // session still holds it.
    return meeting_ && finishedPanel_ && meeting_->phase() == RecordingPhase::idle && meeting_->finishedMeeting();
}

void NotePanelViewModel::meetingPhaseChanged()
{
    const bool recording = meeting_->phase() == RecordingPhase::recording;
    // A stop from anywhere (finish, the automatic stop, a discard) closes the confirmation.
    if (wasRecording_ && !recording)
        footer_->recordingStopped();
    wasRecording_ = recording;
    // Whether the finished meeting shows depends on the phase too, so it is looked at here as well
    // as on its own signal.
    finishedMeetingChanged();
    tick();
    refresh();
}

void NotePanelViewModel::finishedMeetingChanged()
{
    // Null goes to both models when nothing finished is to be shown, which clears them. The header
    // is given the pointer before it is moved into the panel.
    library::StoredMeetingPtr finished = showsFinished() ? meeting_->finishedMeeting() : nullptr;
    finishedHeader_->setMeeting(finished);
    if (finishedPanel_)
        finishedPanel_->setMeeting(std::move(finished));
    refreshParts();
}

void NotePanelViewModel::tick()
{
    header_->refresh();
    callouts_->refresh();
    // Both a phase change and the timer call this; cancelling first keeps a single timer pending.
    ticker_.cancel();
    // The clock and the end notice's countdown move once a second while the
    // meeting is live, on the second of the meeting's own clock.
    if (!isLive())
        return;
    double wait = 1;
    if (const std::optional<Date> start = meeting_ ? meeting_->startedAt() : std::nullopt) {
        // Waits for the next whole second since the start, so that the shown clock does not drift:
        // at 12.3 seconds the wait is 0.7, and at 12.9995 it is 0.0005, raised to 1.0005. A start
        // in the future keeps the plain one-second wait.
        const double elapsed = clock_->now().secondsSince(*start);
        if (elapsed >= 0)
            wait = std::floor(elapsed) + 1 - elapsed;
        // A wait too short for the clock to move would come straight back.
        if (wait < 0.001)
            wait += 1;
    }
    const auto delay = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(wait));
    ticker_ = clock_->after(delay, this, [this] { tick(); });
}

} // namespace talvo::desk

#include "moc_NotePanelViewModel.cpp"
