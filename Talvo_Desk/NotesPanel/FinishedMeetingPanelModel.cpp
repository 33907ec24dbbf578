#include "Talvo_Desk/NotesPanel/FinishedMeetingPanelModel.h"

#include "BackendRouting/MeetingBackend.h"
#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/CopilotLabels.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Common/SignInAvailability.h"
#include "Talvo_Desk/InCall/CallOutcomeModel.h"
#include "Talvo_Desk/InCall/CopilotChecklistModel.h"
#include "Talvo_Desk/MeetingDetail/LocalTranscriptionOffer.h"
#include "Talvo_Desk/MeetingDetail/MeetingShareMenuModel.h"
#include "Talvo_Desk/MeetingDetail/TranscriptViewModels.h"

#include <QVariantMap>

namespace talvo::desk {

namespace {

using designkit::AppPalette;
using designkit::CalloutTone;
using library::DeliveryState;
using Phase = FinishedMeetingPanelModel::Phase;
using Tab = FinishedMeetingPanelModel::Tab;

bool isBlankText(const std::optional<QString>& value) { return !value || value->trimmed().isEmpty(); }

QVariantMap finishedNotice(const MeetingFeedback& feedback)
{
    return {{QStringLiteral("text"), feedback.text}, {QStringLiteral("tone"), feedback.qmlTone()}};
}

// The Linux keys of the send shortcut, as the button's help names them.
const char* const sendKeys = " (Ctrl+\u21A9)";

} // namespace

FinishedMeetingPanelModel::FinishedMeetingPanelModel(Dependencies deps, QObject* parent)
    : QObject(parent)
    , environment_(*deps.environment)
    , navigation_(deps.navigation)
    , savePanel_(deps.savePanel)
    , clipboard_(deps.clipboard)
    , turns_(std::make_unique<TranscriptTurnsModel>())
    , rawTranscript_(std::make_unique<RawTranscriptModel>())
    , noteLines_(std::make_unique<MeetingNoteLinesModel>())
    , callOutcome_(std::make_unique<CallOutcomeHolder>())
    , missedChecklist_(std::make_unique<CopilotChecklistModel>([this] {
        CopilotChecklistModel::Content content;
        if (const std::optional<CoachCallSummary> s = summary())
            content.items = s->missedItems;
        return content;
    }))
{
    connect(this, &FinishedMeetingPanelModel::changed, missedChecklist_.get(), &CopilotChecklistModel::changed);
    for (auto signal :
         {&FinishedMeetingEnvironment::countdownChanged, &FinishedMeetingEnvironment::connectivityChanged,
          &FinishedMeetingEnvironment::signInChanged, &FinishedMeetingEnvironment::localTranscriptionChanged,
          &FinishedMeetingEnvironment::coachSummaryChanged, &FinishedMeetingEnvironment::deliveryWorkChanged})
        connect(&environment_, signal, this, &FinishedMeetingPanelModel::refresh);
}

FinishedMeetingPanelModel::~FinishedMeetingPanelModel()
{
    // The block goes before the meeting it reads.
    callOutcome_.reset();
}

void FinishedMeetingPanelModel::setMeeting(library::StoredMeetingPtr meeting)
{
    if (meeting == meeting_)
        return;
    const bool another = !meeting_ || !meeting || meeting_->id() != meeting->id();
    disconnect(meetingConnection_);
    meeting_ = std::move(meeting);
    // The view may still be bound to the old menu until it hears of the new one.
    if (shareMenu_)
        shareMenu_.release()->deleteLater();
    lastPhaseKey_.reset();
    if (meeting_) {
        meetingConnection_ = connect(meeting_.get(), &library::StoredMeeting::propertyChanged, this,
                                     &FinishedMeetingPanelModel::meetingPropertyChanged);
        MeetingShareMenuModel::Dependencies share;
        share.savePanel = savePanel_;
        share.clipboard = clipboard_;
        share.openUrl = [this](const QUrl& url) { return environment_.openUrl(url); };
        share.backendPair = environment_.backendPair();
        share.onFeedback = [this](const MeetingFeedback& feedback) {
            feedback_ = feedback;
            refresh();
        };
        shareMenu_ = std::make_unique<MeetingShareMenuModel>(meeting_, MeetingShareMenuModel::PrimaryAction::share,
                                                             false, std::move(share));
    }
    if (another)
        resetTab();
    Q_EMIT meetingChanged();
    refresh();
}

void FinishedMeetingPanelModel::resetTab()
{
    tab_ = meeting_ ? defaultTab(*meeting_) : Tab::transcript;
    tabPickedByHand_ = false;
}

void FinishedMeetingPanelModel::meetingPropertyChanged(library::StoredMeeting::Property property)
{
    // The AI note that arrives after the delivery comes to the front, unless the user chose a tab.
    if (property == library::StoredMeeting::Property::aiSummary && !tabPickedByHand_ && meeting_
        && !isBlankText(meeting_->aiSummary()))
        tab_ = Tab::aiNote;
    refresh();
}

void FinishedMeetingPanelModel::refresh()
{
    const CallOutcomeHolder::Factory makeBlock = [this](const library::StoredMeetingPtr& meeting, bool proposes) {
        return environment_.makeCallOutcome(meeting, proposes);
    };
    if (callOutcome_->update(meeting_, proposesMove(), makeBlock))
        Q_EMIT callOutcomeChanged();
    if (meeting_) {
        turns_->setTurns(meeting_->segments(), meeting_->ownSpeakerName());
        rawTranscript_->setRawText(meeting_->rawText());
        noteLines_->setNotes(meeting_->notes());
        const QString key = phaseKey();
        if (lastPhaseKey_ && *lastPhaseKey_ != key)
            Q_EMIT announcement(phaseTitle());
        lastPhaseKey_ = key;
    } else {
        turns_->setTurns({}, {});
        rawTranscript_->setRawText({});
        noteLines_->setNotes({});
    }
    Q_EMIT changed();
}

// ---- pure rules

Phase FinishedMeetingPanelModel::phaseFor(std::optional<int> countdown, DeliveryState state, bool hasOwner,
                                          bool offline)
{
    if (countdown)
        return Phase::countdown;
    switch (state) {
    case DeliveryState::sending:
        return Phase::sending;
    case DeliveryState::delivered:
        return Phase::delivered;
    case DeliveryState::failed:
        if (!hasOwner)
            return Phase::needsAccount;
        return offline ? Phase::offline : Phase::failed;
    case DeliveryState::pending:
        break;
    }
    return hasOwner ? Phase::notSent : Phase::needsAccount;
}

QString FinishedMeetingPanelModel::phaseKeyOf(Phase phase)
{
    switch (phase) {
    case Phase::countdown:
        return QStringLiteral("countdown");
    case Phase::notSent:
        return QStringLiteral("notSent");
    case Phase::needsAccount:
        return QStringLiteral("needsAccount");
    case Phase::sending:
        return QStringLiteral("sending");
    case Phase::delivered:
        return QStringLiteral("delivered");
    case Phase::failed:
        return QStringLiteral("failed");
    case Phase::offline:
        return QStringLiteral("offline");
    }
    return {};
}

bool FinishedMeetingPanelModel::hasTranscript(const library::StoredMeeting& meeting)
{
    return !meeting.segments().isEmpty()
        || !capture::TranscriptAssembler::textWithoutNotes(meeting.rawText()).trimmed().isEmpty();
}

Tab FinishedMeetingPanelModel::defaultTab(const library::StoredMeeting& meeting)
{
    if (!isBlankText(meeting.aiSummary()))
        return Tab::aiNote;
    if (hasTranscript(meeting))
        return Tab::transcript;
    if (!meeting.notes().isEmpty())
        return Tab::myNotes;
    return Tab::transcript;
}

QString FinishedMeetingPanelModel::tabTitle(Tab tab)
{
    switch (tab) {
    case Tab::aiNote:
        return text("mac.finished.tab.note");
    case Tab::transcript:
        return text("mac.finished.tab.transcript");
    case Tab::myNotes:
        return text("mac.finished.tab.notes");
    }
    return {};
}

QString FinishedMeetingPanelModel::missedNextText(const QList<coach::CopilotItem>& items)
{
    QStringList labels;
    for (const coach::CopilotItem& item : items) {
        if (item.key == coach::CopilotKey::budget)
            return text("mac.copilot.missed.next.budget");
        labels.append(copilotKeyShortLabel(item.key));
    }
    return text("mac.copilot.missed.next %@", labels.join(QStringLiteral(", ")));
}

QString FinishedMeetingPanelModel::notEvaluatedTextOf(const coach::CopilotNotEvaluatedReason& reason)
{
    using Kind = coach::CopilotNotEvaluatedReason::Kind;
    switch (reason.kind) {
    case Kind::blocked:
        return text("mac.copilot.missed.notEvaluated.blocked");
    case Kind::noChecks:
        return text("mac.copilot.missed.notEvaluated.noChecks");
    case Kind::serverFailed:
        return text("mac.copilot.missed.notEvaluated.serverFailed");
    case Kind::gateUnavailable:
        return text("mac.copilot.missed.notEvaluated.gateUnavailable");
    case Kind::nothingRelevant:
        return text("mac.copilot.missed.notEvaluated.nothingRelevant");
    }
    return {};
}

CalloutTone FinishedMeetingPanelModel::notEvaluatedToneOf(const coach::CopilotNotEvaluatedReason& reason)
{
    using Kind = coach::CopilotNotEvaluatedReason::Kind;
    return reason.kind == Kind::noChecks || reason.kind == Kind::nothingRelevant ? CalloutTone::warning
                                                                                 : CalloutTone::error;
}

// ---- delivery card

Phase FinishedMeetingPanelModel::phase() const
{
    if (!meeting_)
        return Phase::notSent;
    return phaseFor(environment_.autoDeliverCountdown(*meeting_), meeting_->deliveryState(),
                    !isBlankText(meeting_->ownerSubject()), environment_.isOffline());
}

bool FinishedMeetingPanelModel::isDeliveredAsText() const { return meeting_ && meeting_->effectiveDeliverAsText(); }

QString FinishedMeetingPanelModel::phaseTitle() const
{
    if (!meeting_)
        return {};
    switch (phase()) {
    case Phase::countdown:
        return text("mac.finished.delivery.countdown.title %lld",
                    environment_.autoDeliverCountdown(*meeting_).value_or(0));
    case Phase::notSent:
        return environment_.autoDeliverAfterMeeting() ? text("mac.finished.delivery.cancelled.title")
                                                      : text("mac.finished.delivery.notSent.title");
    case Phase::needsAccount:
        return environment_.signInUnavailableReason() ? text("auth.unavailable.title")
                                                      : text("mac.finished.delivery.needsAccount.title");
    case Phase::sending:
        return text("mac.delivery.state.sending");
    case Phase::delivered:
        return text("mac.finished.delivery.delivered.title");
    case Phase::failed:
        return text("mac.finished.delivery.failed.title");
    case Phase::offline:
        return text("mac.finished.delivery.offline.title");
    }
    return {};
}

QString FinishedMeetingPanelModel::phaseDetail() const
{
    if (!meeting_)
        return {};
    switch (phase()) {
    case Phase::countdown:
        return isDeliveredAsText() ? text("mac.finished.delivery.countdown.text")
                                   : text("mac.finished.delivery.countdown.audio");
    case Phase::notSent:
        return text("mac.finished.delivery.notSent.text");
    case Phase::needsAccount:
        // A sign-in this build can never do is not offered as the way on.
        if (const auto reason = environment_.signInUnavailableReason())
            return signInUnavailableNote(reason);
        return text("mac.finished.savedWithoutAccount");
    case Phase::sending:
        return text("mac.finished.delivery.sending.text");
    case Phase::delivered:
        return noteMissing() ? text("mac.finished.delivery.noteMissing.text")
                             : text("mac.finished.delivery.delivered.text");
    case Phase::failed:
        return text("mac.finished.delivery.failed.text");
    case Phase::offline:
        return text("mac.finished.delivery.offline.text");
    }
    return {};
}

QString FinishedMeetingPanelModel::phaseSymbol() const
{
    switch (phase()) {
    case Phase::countdown:
    case Phase::sending:
        return QStringLiteral("arrow.up.circle");
    case Phase::notSent:
        return QStringLiteral("info.circle");
    case Phase::needsAccount:
        return QStringLiteral("person.crop.circle.badge.exclamationmark");
    case Phase::delivered:
        return QStringLiteral("checkmark.circle.fill");
    case Phase::failed:
        return QStringLiteral("exclamationmark.triangle.fill");
    case Phase::offline:
        return QStringLiteral("wifi.slash");
    }
    return {};
}

QString FinishedMeetingPanelModel::errorLine() const
{
    if (!meeting_ || (phase() != Phase::failed && phase() != Phase::offline))
        return {};
    return meeting_->deliveryError().value_or(QString());
}

designkit::PaletteColor FinishedMeetingPanelModel::symbolColor() const
{
    switch (phase()) {
    case Phase::countdown:
    case Phase::sending:
        return AppPalette::accentInk();
    case Phase::delivered:
        return AppPalette::success();
    case Phase::failed:
        return AppPalette::danger();
    case Phase::offline:
        return AppPalette::warning();
    case Phase::notSent:
    case Phase::needsAccount:
        break;
    }
    return AppPalette::secondary();
}

designkit::PaletteColor FinishedMeetingPanelModel::cardTint(double neutral, double greenOrOrange, double red) const
{
    switch (phase()) {
    case Phase::delivered:
        return AppPalette::systemGreen().withOpacity(greenOrOrange);
    case Phase::failed:
        return AppPalette::systemRed().withOpacity(red);
    case Phase::offline:
        return AppPalette::systemOrange().withOpacity(greenOrOrange);
    default:
        return AppPalette::primary().withOpacity(neutral);
    }
}

double FinishedMeetingPanelModel::countdownFraction() const
{
    if (!meeting_)
        return 0;
    const std::optional<int> left = environment_.autoDeliverCountdown(*meeting_);
    return left ? std::clamp(*left / double(countdownSeconds), 0.0, 1.0) : 0.0;
}

QString FinishedMeetingPanelModel::sendLabel() const
{
    return isDeliveredAsText() ? text("mac.common.sendTextToCrm") : text("mac.common.sendToCrm");
}

QString FinishedMeetingPanelModel::sendHelp() const { return sendLabel() + QString::fromUtf8(sendKeys); }

bool FinishedMeetingPanelModel::canSignIn() const { return !environment_.isSignInBusy(); }

std::optional<QUrl> FinishedMeetingPanelModel::crmLink() const
{
    if (!meeting_)
        return std::nullopt;
    const routing::BackendPair& pair = environment_.backendPair();
    const auto backend = routing::MeetingBackend::resolve(meeting_->remoteOrigin(), meeting_->isLinkedToCrm(), pair);
    return routing::BackendLinks::transcriptURL(backend, meeting_->remoteTranscriptID(), pair);
}

bool FinishedMeetingPanelModel::showsOpenInCrm() const
{
    return hasMeeting() && phase() == Phase::delivered && crmLink().has_value();
}

bool FinishedMeetingPanelModel::showsRetry() const
{
    return hasMeeting() && (phase() == Phase::failed || phase() == Phase::offline || noteMissing());
}

QString FinishedMeetingPanelModel::retryLabel() const
{
    return noteMissing() ? text("mac.finished.retryNote") : text("mac.finished.retrySend");
}

QString FinishedMeetingPanelModel::retryHelp() const { return noteMissing() ? QString() : sendHelp(); }

// ---- transcription on this computer

bool FinishedMeetingPanelModel::showsTranscribeButton() const
{
    return meeting_ && offersLocalTranscription(*meeting_, environment_.canTranscribeLocally());
}

bool FinishedMeetingPanelModel::isTranscribing() const
{
    return meeting_ && environment_.locallyTranscribingMeetingID() == meeting_->id();
}

// ---- missed coaching

std::optional<CoachCallSummary> FinishedMeetingPanelModel::summary() const
{
    if (!meeting_)
        return std::nullopt;
    std::optional<CoachCallSummary> summary = environment_.coachSummary();
    if (!summary || summary->meetingID != meeting_->id())
        return std::nullopt;
    return summary;
}

bool FinishedMeetingPanelModel::showsMissedCard() const
{
    const auto s = summary();
    return s && (!s->missedItems.isEmpty() || !s->objections.isEmpty() || s->notEvaluated);
}

QString FinishedMeetingPanelModel::notEvaluatedText() const
{
    const auto s = summary();
    return s && s->notEvaluated ? notEvaluatedTextOf(*s->notEvaluated) : QString();
}

int FinishedMeetingPanelModel::notEvaluatedTone() const
{
    const auto s = summary();
    return s && s->notEvaluated ? static_cast<int>(notEvaluatedToneOf(*s->notEvaluated)) : -1;
}

bool FinishedMeetingPanelModel::showsSingleTrackNotice() const
{
    const auto s = summary();
    return showsMissedCard() && s->singleTrack;
}

QString FinishedMeetingPanelModel::objectionsText() const
{
    const auto s = summary();
    if (!s || s->objections.isEmpty())
        return {};
    QStringList labels;
    for (coach::CopilotObjectionType type : s->objections)
        labels.append(copilotObjectionTypeLabel(type));
    return text("mac.copilot.missed.objections %@", labels.join(QStringLiteral(", ")));
}

QString FinishedMeetingPanelModel::missedNextTextNow() const
{
    const auto s = summary();
    return s && !s->missedItems.isEmpty() ? missedNextText(s->missedItems) : QString();
}

QString FinishedMeetingPanelModel::missedDetailText() const
{
    const auto s = summary();
    return s && !s->missedItems.isEmpty() ? text("mac.copilot.missed.detail %lld", s->missedItems.size()) : QString();
}

QString FinishedMeetingPanelModel::followUpHelp() const
{
    return meeting_ && !isBlankText(meeting_->linkedDealID()) ? text("mac.copilot.missed.prepareFollowUp.deal")
                                                              : text("mac.copilot.missed.prepareFollowUp.meeting");
}

CallOutcomeModel* FinishedMeetingPanelModel::callOutcome() const { return callOutcome_->get(); }

bool FinishedMeetingPanelModel::proposesMove() const { return meeting_ && environment_.isOnSelectedBackend(*meeting_); }

// ---- notices

std::optional<MeetingFeedback> FinishedMeetingPanelModel::failedDeliveryHint() const
{
    return meeting_ ? desk::failedDeliveryHint(*meeting_, environment_.canTranscribeLocally()) : std::nullopt;
}

QVariantList FinishedMeetingPanelModel::notices() const
{
    QVariantList list;
    if (!meeting_)
        return list;
    if (feedback_)
        list.append(finishedNotice(*feedback_));
    if (meeting_->systemAudioMissing())
        list.append(finishedNotice({text("mac.notes.onlyMicShort"), CalloutTone::warning}));
    if (const auto failure = environment_.localTranscriptionFailureMessage(*meeting_))
        list.append(finishedNotice({*failure, CalloutTone::error}));
    if (const auto hint = failedDeliveryHint())
        list.append(finishedNotice(*hint));
    return list;
}

// ---- tabs

QVariantList FinishedMeetingPanelModel::tabs() const
{
    QVariantList list;
    for (Tab tab : {Tab::aiNote, Tab::transcript, Tab::myNotes})
        list.append(QVariantMap{{QStringLiteral("text"), tabTitle(tab)}, {QStringLiteral("value"), int(tab)}});
    return list;
}

QString FinishedMeetingPanelModel::aiSummary() const
{
    return meeting_ && !isBlankText(meeting_->aiSummary()) ? *meeting_->aiSummary() : QString();
}

QStringList FinishedMeetingPanelModel::actionItems() const
{
    return meeting_ && !aiSummary().isEmpty() ? meeting_->aiActionItems() : QStringList();
}

bool FinishedMeetingPanelModel::showsWritingNote() const
{
    return meeting_ && aiSummary().isEmpty() && meeting_->deliveryState() == DeliveryState::delivered
        && environment_.isDeliveryWorking(*meeting_);
}

bool FinishedMeetingPanelModel::noteMissing() const
{
    return meeting_ && aiSummary().isEmpty() && meeting_->deliveryState() == DeliveryState::delivered
        && !environment_.isDeliveryWorking(*meeting_);
}

FinishedMeetingPanelModel::TranscriptContent FinishedMeetingPanelModel::transcriptContent() const
{
    if (!meeting_)
        return TranscriptContent::nothing;
    if (!meeting_->segments().isEmpty())
        return TranscriptContent::turns;
    if (hasTranscript(*meeting_))
        return TranscriptContent::rawText;
    if (!meeting_->audioFilePaths().isEmpty())
        return TranscriptContent::pending;
    return TranscriptContent::nothing;
}

// ---- actions

void FinishedMeetingPanelModel::cancelAutoSend()
{
    if (meeting_)
        environment_.cancelAutoDelivery(meeting_);
}

void FinishedMeetingPanelModel::send()
{
    if (!meeting_)
        return;
    const library::StoredMeetingPtr meeting = meeting_;
    environment_.cancelAutoDelivery(meeting);
    environment_.deliver(meeting);
}

void FinishedMeetingPanelModel::retry()
{
    if (!meeting_)
        return;
    if (noteMissing())
        environment_.fetchNote(meeting_);
    else if (showsRetry())
        send();
}

void FinishedMeetingPanelModel::signIn()
{
    if (canSignIn())
        environment_.signIn();
}

void FinishedMeetingPanelModel::openInCrm()
{
    if (const auto link = crmLink())
        environment_.openUrl(*link);
}

void FinishedMeetingPanelModel::transcribeLocally()
{
    if (meeting_ && !isTranscribing())
        environment_.transcribeLocally(meeting_);
}

void FinishedMeetingPanelModel::prepareFollowUp()
{
    if (!meeting_)
        return;
    const routing::BackendPair& pair = environment_.backendPair();
    const auto backend = routing::MeetingBackend::resolve(meeting_->remoteOrigin(), meeting_->isLinkedToCrm(), pair);
    if (const auto deal = routing::BackendLinks::dealURL(backend, meeting_->linkedDealID(), pair)) {
        environment_.openUrl(*deal);
        return;
    }
    if (navigation_)
        navigation_->setSelectedMeetingID(meeting_->id());
    environment_.raiseLibrary();
}

void FinishedMeetingPanelModel::pickTab(int tab)
{
    if (tab < int(Tab::aiNote) || tab > int(Tab::myNotes))
        return;
    tabPickedByHand_ = true;
    if (tab_ == Tab(tab))
        return;
    tab_ = Tab(tab);
    Q_EMIT changed();
}

void FinishedMeetingPanelModel::done()
{
    // On the next turn: closing takes away the view whose button called this.
    QMetaObject::invokeMethod(
        this, [this] { environment_.closeFinishedMeeting(); }, Qt::QueuedConnection);
}

bool FinishedMeetingPanelModel::sendShortcut()
{
    if (!meeting_)
        return false;
    switch (phase()) {
    case Phase::countdown:
    case Phase::notSent:
    case Phase::failed:
    case Phase::offline:
        send();
        return true;
    default:
        return false;
    }
}

bool FinishedMeetingPanelModel::cancelShortcut()
{
    if (!meeting_ || phase() != Phase::countdown)
        return false;
    cancelAutoSend();
    return true;
}

} // namespace talvo::desk
