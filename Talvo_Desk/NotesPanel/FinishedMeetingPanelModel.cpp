/*
 * Holds the review of one finished meeting together: it hands the meeting to the delivery card,
 * the coaching card, the tabs and the share menu, and brings them up to date together. Signals of
 * the environment, changes of the stored meeting and feedback of the share menu all end in
 * refresh(), which updates the parts and then compares the panel's own values. The parts do not
 * listen for themselves as far as the delivery card goes, so a new source of change has to be led
 * into refresh() as well.
 */
#include "Talvo_Desk/NotesPanel/FinishedMeetingPanelModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/InCall/CallOutcomeModel.h"
#include "Talvo_Desk/MeetingDetail/LocalTranscriptionOffer.h"
#include "Talvo_Desk/MeetingDetail/MeetingShareMenuModel.h"

#include <QVariantMap>

namespace talvo::desk {

namespace {

using designkit::CalloutTone;

// The view reads a notice by these two key names, so renaming one here means changing it there.
QVariantMap finishedNotice(const MeetingFeedback& feedback)
{
    return {{QStringLiteral("text"), feedback.text}, {QStringLiteral("tone"), feedback.qmlTone()}};
}

} // namespace

// The environment is dereferenced at once and must not be null. Since the child models take it by
// reference, environment_ has to be declared before them in the class.
FinishedMeetingPanelModel::FinishedMeetingPanelModel(Dependencies deps, QObject* parent)
    : QObject(parent)
    , environment_(*deps.environment)
    , savePanel_(deps.savePanel)
    , clipboard_(deps.clipboard)
    , settings_(deps.settings)
    , delivery_(std::make_unique<DeliveryCardModel>(environment_))
    , missedCoaching_(std::make_unique<MissedCoachingCardModel>(environment_, deps.navigation))
    , tabs_(std::make_unique<FinishedMeetingTabsModel>(environment_))
    , callOutcome_(std::make_unique<CallOutcomeHolder>())
{
    // The loop works because these signals share one signature; one with arguments needs a connect
    // of its own.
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
    // Compares ids, not pointers: a new object for the same meeting keeps the feedback, and the
    // tabs are told it is no other meeting. Going to or from no meeting counts as another. It has
    // to be worked out before meeting_ is overwritten.
    const bool another = !meeting_ || !meeting || meeting_->id() != meeting->id();
    disconnect(meetingConnection_);
    meeting_ = std::move(meeting);
    // The share menu's message was about the meeting it was made for.
    if (another)
        feedback_.reset();
    // The view may still be bound to the old menu until it hears of the new one.
    if (shareMenu_)
        shareMenu_.release()->deleteLater();
    // Forgotten so that the refresh below records the new meeting's first phase silently;
    // otherwise it would be announced as a change from the former meeting's.
    lastPhaseKey_.reset();
    if (meeting_) {
        meetingConnection_ = connect(meeting_.get(), &library::StoredMeeting::propertyChanged, this,
                                     &FinishedMeetingPanelModel::meetingPropertyChanged);
        MeetingShareMenuModel::Dependencies share;
        share.savePanel = savePanel_;
        share.clipboard = clipboard_;
        share.settings = settings_;
        share.openUrl = [this](const QUrl& url) { return environment_.openUrl(url); };
        share.backendPair = environment_.backendPair();
        // A PDF is written on a worker: its outcome may come once another
        // meeting is shown, and is not that one's.
        share.onFeedback = [this, id = meeting_->id()](const MeetingFeedback& feedback) {
            // The id was captured by value when the menu was made, so feedback is still accepted
            // after the object was swapped for another of the same meeting.
            if (!meeting_ || meeting_->id() != id)
                return;
            feedback_ = feedback;
            refresh();
        };
        shareMenu_ = std::make_unique<MeetingShareMenuModel>(meeting_, MeetingShareMenuModel::PrimaryAction::share,
                                                             false, std::move(share));
    }
    // The parts get the meeting, null included, before meetingChanged goes out, so a listener
    // finds them already on the new one.
    delivery_->setMeeting(meeting_);
    missedCoaching_->setMeeting(meeting_);
    tabs_->setMeeting(meeting_, another);
    Q_EMIT meetingChanged();
    refresh();
}

void FinishedMeetingPanelModel::meetingPropertyChanged(library::StoredMeeting::Property property)
{
    // The tabs hear which property changed first, because refresh() carries no such detail.
    tabs_->meetingPropertyChanged(property);
    refresh();
}

void FinishedMeetingPanelModel::refresh()
{
    const CallOutcomeHolder::Factory makeBlock = [this](const library::StoredMeetingPtr& meeting, bool proposes) {
        return environment_.makeCallOutcome(meeting, proposes);
    };
    // The holder gets a factory, so a block is built only if it asks for one. The signal goes out
    // only when update reports a change.
    if (callOutcome_->update(meeting_, proposesMove(), makeBlock))
        Q_EMIT callOutcomeChanged();
    tabs_->refresh();
    if (meeting_) {
        const QString key = delivery_->phaseKey();
        // Compares phases, not titles: the countdown going from 5 to 4 alters the title but keeps
        // the key, so nothing is announced each second. From countdown to sending the key differs
        // and the new title goes out once.
        if (lastPhaseKey_ && *lastPhaseKey_ != key)
            Q_EMIT announcement(delivery_->phaseTitle());
        lastPhaseKey_ = key;
    }
    delivery_->refresh();
    missedCoaching_->refresh();
    // Last, so the panel's values are compared after its parts have settled.
    if (shown_.update(*this))
        Q_EMIT changed();
}

// ---- transcription on this computer

bool FinishedMeetingPanelModel::showsTranscribeButton() const
{
    return meeting_ && offersLocalTranscription(*meeting_, environment_.canTranscribeLocally());
}

bool FinishedMeetingPanelModel::isTranscribing() const
{
    // An absent id equals no meeting's id, so this is false when nothing is being transcribed.
    return meeting_ && environment_.locallyTranscribingMeetingID() == meeting_->id();
}

// Ownership stays with the holder. A view must read the pointer again on callOutcomeChanged, as a
// refresh may replace the block.
CallOutcomeModel* FinishedMeetingPanelModel::callOutcome() const { return callOutcome_->get(); }

bool FinishedMeetingPanelModel::proposesMove() const { return meeting_ && environment_.isOnSelectedBackend(*meeting_); }

// ---- notices

std::optional<MeetingFeedback> FinishedMeetingPanelModel::failedDeliveryHint() const
{
    // The namespace is needed: the member of the same name would otherwise hide the free function.
    return meeting_ ? desk::failedDeliveryHint(*meeting_, environment_.canTranscribeLocally()) : std::nullopt;
}

QVariantList FinishedMeetingPanelModel::notices() const
{
    // Several notices can stand together, in a fixed order: the share menu's feedback, the missing
    // system audio, the failed transcription, then the delivery hint.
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

// ---- actions

void FinishedMeetingPanelModel::transcribeLocally()
{
    // Only a transcription of this same meeting holds the call back; one of another meeting is
    // left to the environment.
    if (meeting_ && !isTranscribing())
        environment_.transcribeLocally(meeting_);
}

// The queued call is tied to this object, so it is dropped if the panel model is destroyed first.
void FinishedMeetingPanelModel::done()
{
    // On the next turn: closing takes away the view whose button called this.
    QMetaObject::invokeMethod(
        this, [this] { environment_.closeFinishedMeeting(); }, Qt::QueuedConnection);
}

} // namespace talvo::desk

#include "moc_FinishedMeetingPanelModel.cpp"
