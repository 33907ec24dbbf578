/*
 * Derives the state of a meeting's action row afresh from the shown meeting and the environment on
 * each read, and runs the three actions behind it: sending, transcribing and linking. The two
 * coroutines check their enabled rule, hold on to the meeting they began with, and after the await
 * touch members only if the model still exists. Their outcome goes to the detail's notices, and a
 * refresh of the detail follows. Linking works in two halves: opening the picker notes the links
 * and backend as they were, and closing it compares them with the new links and saves what the
 * routing rules change.
 */
#include "Talvo_Desk/MeetingDetail/MeetingDetailActionsModel.h"

#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Texts.h"
#include "Talvo_Desk/DealSheet/EntityPickerViewModel.h"
#include "Talvo_Desk/MeetingDetail/LocalTranscriptionOffer.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailEnvironment.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailLog.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailNoticesModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailViewModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingTranslationModel.h"

#include <QPointer>

namespace talvo::desk {

namespace {

using designkit::CalloutTone;
using library::DeliveryState;

// An error that is present but empty counts as none, so the send falls back to its general failure
// text instead of showing a blank notice.
bool detailHasText(const std::optional<QString>& value) { return value && !value->isEmpty(); }

} // namespace

MeetingDetailActionsModel::MeetingDetailActionsModel(MeetingDetailViewModel& detail, QObject* parent)
    : ViewPartModel(parent), detail_(detail)
{
    takeFirstLook();
}

// Defined here because the header only forward-declares EntityPickerViewModel, and the unique_ptr
// needs the complete type to delete it.
MeetingDetailActionsModel::~MeetingDetailActionsModel() = default;

// True for a send begun here or a translation in progress; either one disables both the send and
// the transcription.
bool MeetingDetailActionsModel::isWorking() const { return sending_ || detail_.translation()->isWorking(); }

bool MeetingDetailActionsModel::showsSendButton() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return meeting && meeting->deliveryState() != DeliveryState::delivered && meeting->ownerSubject().has_value();
}

QString MeetingDetailActionsModel::sendButtonTitle() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    if (!meeting)
        return {};
    // Failure is tested before the segments, so a failed meeting offers the retry whether or not
    // it has any.
    if (meeting->deliveryState() == DeliveryState::failed)
        return text("mac.finished.retrySend");
    return meeting->segments().isEmpty() ? text("mac.common.sendToCrm") : text("mac.common.sendTextToCrm");
}

QString MeetingDetailActionsModel::sendHelp() const { return sendButtonTitle() + QStringLiteral(" (Ctrl+↩)"); }

// Pairs with transcribeProminent(): after a failed delivery the emphasis passes to the
// transcription, but only when that is on offer. A failed meeting that cannot be transcribed here
// keeps the send prominent.
bool MeetingDetailActionsModel::sendProminent() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return !(meeting && meeting->deliveryState() == DeliveryState::failed && canTranscribeLocally());
}

// The stored state is checked besides isWorking() because sending_ knows only the sends begun by
// this model; a delivery started elsewhere shows up as the state sending.
bool MeetingDetailActionsModel::sendEnabled() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return meeting && !isWorking() && meeting->deliveryState() != DeliveryState::sending;
}

bool MeetingDetailActionsModel::canTranscribeLocally() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return meeting && offersLocalTranscription(*meeting, detail_.environment().canTranscribeLocally());
}

// The environment reports an optional id, and an empty optional never equals a string, so this is
// false when nothing is being transcribed. It is also false while a different meeting is.
bool MeetingDetailActionsModel::isTranscribing() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return meeting && detail_.environment().locallyTranscribingMeetingID() == meeting->id();
}

bool MeetingDetailActionsModel::transcribeEnabled() const
{
    return detail_.meeting() && !isTranscribing() && !isWorking();
}

bool MeetingDetailActionsModel::transcribeProminent() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return meeting && meeting->deliveryState() == DeliveryState::failed;
}

// The deal wins when both links are set: a meeting with a deal and a contact reads as linked to
// the deal.
QString MeetingDetailActionsModel::linkButtonTitle() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    if (meeting && meeting->linkedDealID())
        return text("mac.detail.linkedDeal");
    if (meeting && meeting->linkedContactID())
        return text("mac.detail.linkedContact");
    return text("mac.detail.link");
}

bool MeetingDetailActionsModel::showsLink() const { return detail_.environment().sendsMeetings(); }

bool MeetingDetailActionsModel::linkEnabled() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    if (!meeting || !showsLink())
        return false;
    // A delivered meeting of the other backend cannot be re-linked from here.
    return !(meeting->remoteTranscriptID() && !detail_.environment().isOnSelectedBackend(*meeting));
}

QCoro::Task<> MeetingDetailActionsModel::runSendToCrm()
{
    if (!detail_.meeting() || !sendEnabled())
        co_return;
    // A copy, not the reference meeting() returns: the detail may show another meeting by the time
    // the delivery ends, and the outcome must be read from the one that was sent.
    const library::StoredMeetingPtr meeting = detail_.meeting();
    MeetingDetailEnvironment& environment = detail_.environment();
    QPointer<MeetingDetailActionsModel> self(this);
    // Set before the refresh and before the first suspension, so the buttons go disabled at once
    // and a second call stops at sendEnabled().
    sending_ = true;
    detail_.refresh();
    environment.cancelAutoDelivery(meeting);
    // Taken out of the claimed list before the delivery, whatever its outcome.
    QSet<QString> claimed = environment.claimedMeetingsAwaitingExplicitSend();
    // remove() tells whether the id was in the set, so the settings are written only when the set
    // really changed.
    if (claimed.remove(meeting->id()))
        environment.saveClaimedMeetingsAwaitingExplicitSend(claimed);
    bool delivered = false;
    try {
        delivered = co_await environment.deliver(meeting);
    } catch (const std::exception& error) {
        // After the log line the flow goes on with delivered still false, so an exception ends in
        // the same error feedback as a refused delivery.
        qCWarning(lcMeetingDetail).noquote() << QStringLiteral("Invio della riunione %1 interrotto: %2")
                                                    .arg(meeting->id(), QString::fromUtf8(error.what()));
    }
    // The model may have been destroyed during the await. The detail outlives the model, so once
    // this passes detail_ is valid too.
    if (!self)
        co_return;
    // Cleared before the feedback, because showing it refreshes the detail, which would otherwise
    // still find the model working.
    sending_ = false;
    MeetingDetailNoticesModel& notices = *detail_.notices();
    if (delivered)
        notices.showFeedbackAbout(meeting->id(), {text("mac.detail.sent"), CalloutTone::info});
    else if (const auto error = meeting->deliveryError(); detailHasText(error))
        notices.showFeedbackAbout(meeting->id(), {*error, CalloutTone::error});
    else
        notices.showFeedbackAbout(meeting->id(), {text("mac.detail.sendFailed"), CalloutTone::error});
    // Needed even after the feedback: showFeedbackAbout() does nothing, not even a refresh, when
    // the user has moved on to another meeting.
    detail_.refresh();
}

QCoro::Task<> MeetingDetailActionsModel::runLocalTranscription()
{
    if (!detail_.meeting() || !transcribeEnabled())
        co_return;
    const library::StoredMeetingPtr meeting = detail_.meeting();
    QPointer<MeetingDetailActionsModel> self(this);
    // The previous message goes before the work starts, so an old outcome is not read as the
    // result of this run.
    detail_.notices()->clearFeedback();
    const LocalTranscriptionOutcome outcome = co_await detail_.environment().transcribeLocally(meeting);
    if (!self)
        co_return;
    // Only a transcription that ran says so; a failure has its own notice,
    // and one that never started says nothing.
    if (outcome.kind == LocalTranscriptionOutcome::Kind::transcribed)
        detail_.notices()->showFeedbackAbout(meeting->id(), {text("mac.detail.transcribedLocally"), CalloutTone::info});
    detail_.refresh();
}

void MeetingDetailActionsModel::openEntityPicker()
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    if (!meeting || !linkEnabled() || isLinking_)
        return;
    // Taken before the picker exists, since the picker changes the links on the meeting itself and
    // the old values could not be recovered afterwards.
    linksBeforePicker_ =
        LinksSnapshot{meeting->id(), {meeting->linkedDealID(), meeting->linkedContactID()}, detail_.meetingBackend()};
    // No parent is passed because picker_ owns the object; a QObject parent would be a second
    // owner.
    picker_ = detail_.environment().makeEntityPicker(meeting, nullptr);
    if (picker_)
        connect(picker_.get(), &EntityPickerViewModel::dismissRequested, this,
                &MeetingDetailActionsModel::closeEntityPicker);
    // Set even when no picker was made, so isLinking() can be true while picker() is null;
    // closeEntityPicker() copes with that.
    isLinking_ = true;
    refresh();
}

void MeetingDetailActionsModel::closeEntityPicker()
{
    // The picker's own signal and the closing of the sheet can both lead here; the second call
    // finds the flag down and does not relink twice.
    if (!isLinking_)
        return;
    isLinking_ = false;
    // The view may still hold the picker until it hears that it went.
    if (picker_)
        picker_.release()->deleteLater();
    refresh();
    // Runs last, when the picker is out of picker_ and the meeting carries the links the user
    // chose.
    relinkAfterPicker();
}

void MeetingDetailActionsModel::relinkAfterPicker()
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    // The snapshot counts only for the meeting it was taken of. If another is shown now, nothing
    // is written, and the next opening of the picker overwrites it.
    if (!linksBeforePicker_ || !meeting || linksBeforePicker_->meetingID != meeting->id())
        return;
    // Copied out before the reset, so that one snapshot serves one relink and a repeated call
    // returns above.
    const LinksSnapshot before = *linksBeforePicker_;
    linksBeforePicker_.reset();
    MeetingDetailEnvironment& environment = detail_.environment();
    const routing::MeetingRelink::Links now{meeting->linkedDealID(), meeting->linkedContactID()};
    const auto result = routing::MeetingRelink::resolve(before.links, now, meeting->remoteOrigin(), before.backend,
                                                        meeting->remoteTranscriptID().has_value(),
                                                        environment.selectedBackend(), environment.backendPair());
    // Closing the picker without a change that matters leaves origin and links equal to what the
    // meeting holds, and the store is not touched.
    if (result.origin == meeting->remoteOrigin() && result.links == now)
        return;
    meeting->setRemoteOrigin(result.origin);
    meeting->setLinkedDealID(result.links.dealID);
    meeting->setLinkedContactID(result.links.contactID);
    library::MeetingStore* store = detail_.store();
    if (!store)
        return;
    try {
        store->save(QStringLiteral("link-backend"));
    } catch (const std::exception&) {
        // The store recorded the failure and reports it; the values stay in memory.
    }
}

} // namespace talvo::desk

#include "moc_MeetingDetailActionsModel.cpp"
