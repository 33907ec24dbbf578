#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"

#include "Talvo_Desk/Common/CaptureHealthBannerModel.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptBarModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptPreferences.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"
#include "Talvo_Desk/LiveTranscript/NoLiveTranscriptCardModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelGeometry.h"
#include "Talvo_Desk/NotesPanel/PanelGrabStripModel.h"

#include "MeetingCapture/Recorder/Policies/AudioLevelMeter.h"
#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/ClockText.h"
#include "Talvo_Desk/Common/Export/MeetingExporter.h"
#include "Talvo_Desk/MeetingDetail/SpeakingShareModels.h"
#include "Talvo_Desk/MeetingDetail/TranscriptViewModels.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingHeaderModel.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingPanelModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelSession.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace talvo::desk {

namespace {

// Room the notes keep above the drawer and the copilot below them.
constexpr double notesReserve = 150 + 340;

// The seconds the automatic delivery counts down, as the caption names them.
constexpr int afterStopDeliverySeconds = 5;

} // namespace

double NotePanelViewModel::copilotMaxHeight(double panelHeight, bool drawerOpen)
{
    const double drawer = drawerOpen ? drawerHeight(panelHeight) : 0;
    return std::max(60.0, std::min(panelHeight - notesReserve - drawer, panelHeight * 0.4));
}

QString NotePanelViewModel::endNoticeTextAt(const std::optional<Date>& stopAt, Date now)
{
    if (!stopAt)
        return text("mac.watcher.end.panelNoStop");
    const double left = std::ceil(stopAt->secondsSince(now));
    const qint64 seconds = left < 1 || !std::isfinite(left) ? 0 : qint64(left);
    return text("mac.watcher.end.panel %lld", seconds);
}

QString NotePanelViewModel::afterStopTextFor(bool signedIn, bool autoDeliver, bool canSignIn)
{
    // Where no sign-in can ever happen the line does not point to one.
    if (!signedIn)
        return canSignIn ? text("mac.notes.afterStop.signedOut") : text("auth.unavailable.localOnly");
    return autoDeliver ? text("mac.notes.afterStop.auto %lld", afterStopDeliverySeconds)
                       : text("mac.notes.afterStop.manual");
}

double NotePanelViewModel::drawerHeight(double panelHeight)
{
    const double room = std::min(panelHeight - notesReserve, panelHeight * 0.5);
    if (room > 460)
        return 460;
    return room > 220 ? room : 220;
}

double NotePanelViewModel::sideNotesWidth(double panelWidth, double notesColumnWidth)
{
    return std::max(260.0, std::min(panelWidth - NotePanelGeometry::transcriptColumnLeast, notesColumnWidth));
}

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
    , copyFlags_(*deps.clock, this, [this](const QString&) { Q_EMIT didCopyTranscriptChanged(); })
    , noteLines_(std::make_unique<MeetingNoteLinesModel>())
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

    makeTranscript(capture::LiveTranscriptLayout::side);
    bar_ = std::make_unique<LiveTranscriptBarModel>(session_, preferences_);
    if (deps.speechModels)
        speechModel_ = std::make_unique<SpeechModelOfferModel>(
            *deps.speechModels, std::move(deps.pickSpeechModelFolder), std::move(deps.pickSpeechModelArchive));
    card_ = std::make_unique<NoLiveTranscriptCardModel>(
        std::move(deps.openSettings), [chrome = &chrome_] { chrome->setNoLiveCardOpen(false); }, speechModel_.get());
    health_ = std::make_unique<CaptureHealthBannerModel>(session_, CaptureHealthBannerModel::Callout, *clock_);

    connect(&session_, &LiveSessionView::recordingChanged, this, [this] {
        strip_->recordingChanged();
        refresh();
    });
    connect(&session_, &LiveSessionView::liveStatusChanged, this, &NotePanelViewModel::refresh);
    connect(&preferences_, &LiveTranscriptPreferences::settingsChanged, this, &NotePanelViewModel::changed);
    connect(&chrome_, &NotePanelChrome::transcriptLayoutChanged, this, &NotePanelViewModel::layoutChanged);
    for (auto signal : {&NotePanelChrome::isNoLiveCardOpenChanged, &NotePanelChrome::notesColumnWidthChanged})
        connect(&chrome_, signal, this, &NotePanelViewModel::refresh);
    connect(&session_, &LiveSessionView::transcriptChanged, this, &NotePanelViewModel::changed);
    connect(&session_.meter(), &capture::AudioLevelMeter::microphoneChanged, this, &NotePanelViewModel::levelsChanged);
    connect(&session_.meter(), &capture::AudioLevelMeter::systemChanged, this, &NotePanelViewModel::levelsChanged);
    if (meeting_) {
        wasRecording_ = meeting_->phase() == RecordingPhase::recording;
        connect(meeting_, &NotePanelSession::phaseChanged, this, &NotePanelViewModel::meetingPhaseChanged);
        connect(meeting_, &NotePanelSession::notesChanged, this, [this] {
            noteLines_->setNotes(meeting_->notes());
            Q_EMIT notesChanged();
        });
        connect(meeting_, &NotePanelSession::endNoticeChanged, this, &NotePanelViewModel::refresh);
        connect(meeting_, &NotePanelSession::signInChanged, this, &NotePanelViewModel::refresh);
        connect(meeting_, &NotePanelSession::finishedMeetingChanged, this, &NotePanelViewModel::finishedMeetingChanged);
        noteLines_->setNotes(meeting_->notes());
        NotePanelSession* meeting = meeting_;
        speakingShare_ = std::make_unique<LiveSpeakingShareModel>(
            [meeting] { return meeting->speakingShare(); }, [meeting] { return meeting->counterpartIsSingular(); });
        connect(&session_, &LiveSessionView::transcriptChanged, speakingShare_.get(), &LiveSpeakingShareModel::refresh);
        connect(meeting_, &NotePanelSession::phaseChanged, speakingShare_.get(), &LiveSpeakingShareModel::refresh);
        finishedMeetingChanged();
        tick();
    }
    refresh();
}

NotePanelViewModel::~NotePanelViewModel() = default;

std::optional<capture::LiveTranscriptLayout> NotePanelViewModel::layout() const { return chrome_.transcriptLayout(); }

int NotePanelViewModel::glassLevel() const { return preferences_.glassLevel(); }

bool NotePanelViewModel::isRecording() const { return session_.isRecording(); }

bool NotePanelViewModel::showsSideTranscript() const
{
    return isLive() && layout() == capture::LiveTranscriptLayout::side;
}

bool NotePanelViewModel::showsDrawer() const { return isLive() && layout() == capture::LiveTranscriptLayout::bottom; }

bool NotePanelViewModel::showsNoLiveCard() const
{
    return isRecording() && !session_.isLiveTranscribing() && session_.liveUnavailableReason()
        && chrome_.isNoLiveCardOpen();
}

bool NotePanelViewModel::showsBar() const { return isRecording() && layout() != capture::LiveTranscriptLayout::bottom; }

double NotePanelViewModel::notesColumnWidth() const { return chrome_.notesColumnWidth(); }

void NotePanelViewModel::toggleLiveTranscript() { controller_.toggleLiveTranscript(); }

void NotePanelViewModel::makeTranscript(capture::LiveTranscriptLayout layout)
{
    LiveTranscriptViewModel::Dependencies view;
    view.session = &session_;
    view.preferences = &preferences_;
    view.clipboard = clipboard_;
    view.clock = clock_;
    view.variant = layout == capture::LiveTranscriptLayout::side ? LiveTranscriptViewModel::Panel
                                                                 : LiveTranscriptViewModel::Drawer;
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
    if (now && !lastLayout_)
        makeTranscript(*now);
    lastLayout_ = now;
    refresh();
}

void NotePanelViewModel::refresh()
{
    card_->setReason(session_.liveUnavailableReason(), transcribesOnDevice_ && transcribesOnDevice_(),
                     !meeting_ || meeting_->canSignIn());
    // Open while the transcript is, or while the card stands in for it.
    bar_->setOpen(layout() ? true : session_.liveUnavailableReason() && chrome_.isNoLiveCardOpen());
    bar_->setShowsLine(!layout() && !showsNoLiveCard());
    Q_EMIT changed();
}

// ---- the meeting

bool NotePanelViewModel::isLive() const
{
    if (!meeting_)
        return isRecording();
    const auto phase = meeting_->phase();
    return phase == RecordingPhase::recording || phase == RecordingPhase::finishing;
}

QString NotePanelViewModel::title() const
{
    return meeting_ && isLive() ? meeting_->title() : text("mac.common.yourNotes");
}

QString NotePanelViewModel::badgeText() const
{
    return meeting_ && meeting_->phase() == RecordingPhase::finishing ? text("mac.library.recording.closing")
                                                                      : text("mac.recording.badge");
}

QString NotePanelViewModel::clockText() const
{
    const std::optional<Date> start = meeting_ ? meeting_->startedAt() : std::nullopt;
    return formatClock(start ? clock_->now().secondsSince(*start) : 0);
}

bool NotePanelViewModel::showsMicOnly() const { return isLive() && session_.systemAudioMissing(); }

bool NotePanelViewModel::showsWaveform() const
{
    return meeting_ && meeting_->phase() == RecordingPhase::recording && !session_.systemAudioMissing();
}

QList<float> NotePanelViewModel::microphoneLevels() const { return session_.meter().microphone(); }

QList<float> NotePanelViewModel::systemLevels() const { return session_.meter().system(); }

bool NotePanelViewModel::showsMicOnlyCallout() const { return meeting_ && session_.systemAudioMissing(); }

// Capture problems concern whatever the panel watches, with or without the
// meeting's notes around it.
bool NotePanelViewModel::showsCaptureHealthSlot() const
{
    return !meeting_ || meeting_->phase() == RecordingPhase::recording;
}

bool NotePanelViewModel::showsEndNotice() const
{
    return meeting_ && meeting_->phase() == RecordingPhase::recording && meeting_->endNotice();
}

QString NotePanelViewModel::endNoticeText() const
{
    const auto notice = meeting_ ? meeting_->endNotice() : std::nullopt;
    return notice ? endNoticeTextAt(notice->stopAt, clock_->now()) : QString();
}

int NotePanelViewModel::noteCount() const { return noteLines_->count(); }

void NotePanelViewModel::setDraft(const QString& draft)
{
    if (draft == draft_)
        return;
    draft_ = draft;
    Q_EMIT draftChanged();
}

bool NotePanelViewModel::showsFooter() const { return meeting_ && isLive(); }

bool NotePanelViewModel::canFinish() const { return meeting_ && meeting_->phase() == RecordingPhase::recording; }

QString NotePanelViewModel::recordShortcutLabel() const
{
    return meeting_ ? meeting_->recordShortcutLabel() : QString();
}

QString NotePanelViewModel::finishHelp() const
{
    return text("mac.library.recording.finish.help %@", recordShortcutLabel());
}

QString NotePanelViewModel::afterStopText() const
{
    return meeting_
        ? afterStopTextFor(meeting_->isSignedIn(), meeting_->autoDeliverAfterMeeting(), meeting_->canSignIn())
        : QString();
}

bool NotePanelViewModel::hasTranscript() const { return !session_.segments().isEmpty(); }

QVariantList NotePanelViewModel::moreActions() const
{
    QVariantList entries;
    if (hasTranscript()) {
        entries.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("copyTranscript")},
                                   {QStringLiteral("text"), text("mac.share.copyTranscript")},
                                   {QStringLiteral("symbol"), QStringLiteral("doc.on.doc")}});
        entries.append(QVariantMap{{QStringLiteral("divider"), true}});
    }
    entries.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("discard")},
                               {QStringLiteral("text"), text("mac.notes.discardMenu")},
                               {QStringLiteral("symbol"), QStringLiteral("trash")},
                               {QStringLiteral("destructive"), true}});
    return entries;
}

void NotePanelViewModel::triggerMoreAction(const QString& id)
{
    if (id == QLatin1String("copyTranscript"))
        copyTranscript();
    else if (id == QLatin1String("discard"))
        askDiscard();
}

bool NotePanelViewModel::showsFinished() const
{
    return meeting_ && finishedPanel_ && meeting_->phase() == RecordingPhase::idle && meeting_->finishedMeeting();
}

void NotePanelViewModel::submitDraft()
{
    if (meeting_)
        meeting_->addNote(draft_);
    setDraft(QString());
}

void NotePanelViewModel::removeNote(const QString& id)
{
    const QUuid uuid(id);
    if (meeting_ && !uuid.isNull())
        meeting_->removeNote(uuid);
}

void NotePanelViewModel::keepRecording()
{
    if (meeting_)
        meeting_->keepRecording();
}

void NotePanelViewModel::finish()
{
    if (canFinish())
        meeting_->finish();
}

void NotePanelViewModel::askDiscard()
{
    if (!canFinish() || isConfirmingDiscard_)
        return;
    isConfirmingDiscard_ = true;
    Q_EMIT changed();
}

void NotePanelViewModel::keepRecordingAfterAll()
{
    if (!isConfirmingDiscard_)
        return;
    isConfirmingDiscard_ = false;
    Q_EMIT changed();
}

void NotePanelViewModel::confirmDiscard()
{
    if (!isConfirmingDiscard_)
        return;
    isConfirmingDiscard_ = false;
    Q_EMIT changed();
    if (meeting_)
        meeting_->discard();
}

void NotePanelViewModel::copyTranscript()
{
    const auto segments = session_.segments();
    if (segments.isEmpty() || !clipboard_)
        return;
    const auto turns = capture::TranscriptAssembler::segments(segments, session_.roster(),
                                                              capture::TranscriptAssembler::meetingJoinGap);
    if (!MeetingExporter::copyTranscriptToClipboard(turns, *clipboard_))
        return;
    copyFlags_.raise();
}

void NotePanelViewModel::meetingPhaseChanged()
{
    const bool recording = meeting_->phase() == RecordingPhase::recording;
    // A stop from anywhere (finish, the automatic stop, a discard) closes the confirmation.
    if (wasRecording_ && !recording)
        isConfirmingDiscard_ = false;
    wasRecording_ = recording;
    finishedMeetingChanged();
    tick();
    refresh();
}

void NotePanelViewModel::finishedMeetingChanged()
{
    library::StoredMeetingPtr finished = showsFinished() ? meeting_->finishedMeeting() : nullptr;
    finishedHeader_->setMeeting(finished);
    if (finishedPanel_)
        finishedPanel_->setMeeting(std::move(finished));
    Q_EMIT changed();
}

void NotePanelViewModel::tick()
{
    Q_EMIT clockChanged();
    ticker_.cancel();
    // The clock and the end notice's countdown move once a second while the
    // meeting is live, on the second of the meeting's own clock.
    if (!isLive())
        return;
    double wait = 1;
    if (const std::optional<Date> start = meeting_ ? meeting_->startedAt() : std::nullopt) {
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
