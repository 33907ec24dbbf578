/*
 * Presents what a stored meeting holds for review: call outcome, linked deal, AI notes, internal
 * work, notes and transcript. setMeeting() and each property change of the meeting lead to
 * refresh(), which refills the line models, updates the outcome block and emits changed(); the
 * plain getters read meeting_ on demand and give empty values without one. Translated text comes
 * from the translation model, whose changes are forwarded. refreshFromCrm() and sendInternalWork()
 * run as coroutines counted in working_, and both check the shared alive_ flag before they touch
 * the model again.
 */
#include "Talvo_Desk/MeetingDetail/ReviewSectionsModel.h"

#include "MeetingLibrary/MeetingStore.h"
#include "Networking/APIError.h"
#include "Support/LocaleFormats.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/FailureText.h"
#include "Talvo_Desk/Common/MeetingLabels.h"
#include "Talvo_Desk/DealSheet/DealSheetViewModel.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/InCall/CallOutcomeModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingTranslationModel.h"
#include "Talvo_Desk/MeetingDetail/TranscriptViewModels.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcReviewSections, "ReviewSections")

namespace {

using library::StoredMeeting;
using library::StoredMeetingPtr;

} // namespace

ReviewSectionsModel::ReviewSectionsModel(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , deps_(std::move(dependencies))
    , clock_(deps_.clock ? *deps_.clock : Clock::system())
    , callOutcome_(std::make_unique<CallOutcomeHolder>())
    , turns_(std::make_unique<TranscriptTurnsModel>())
    , noteLines_(std::make_unique<MeetingNoteLinesModel>())
{
    // summary(), nextSteps() and translationBadge() read the translation model, so its change is a
    // change here; the line models do not depend on it and need no refresh.
    if (deps_.translation)
        connect(deps_.translation, &MeetingTranslationModel::changed, this, &ReviewSectionsModel::changed);
}

// Running coroutines hold their own share of alive_, so they can still read the false set here
// after the model is gone and leave it untouched.
ReviewSectionsModel::~ReviewSectionsModel()
{
    *alive_ = false;
    // The outcome block and the sheet go before the meeting they read.
    callOutcome_.reset();
    dealSheet_.reset();
}

void ReviewSectionsModel::setMeeting(StoredMeetingPtr meeting)
{
    // The same meeting given again, by id, keeps the open deal sheet and the feedback. If either
    // side is null it counts as another meeting.
    const bool another = !meeting_ || !meeting || meeting_->id() != meeting->id();
    disconnect(meetingConnection_);
    meeting_ = std::move(meeting);
    if (meeting_)
        meetingConnection_ =
            connect(meeting_.get(), &StoredMeeting::propertyChanged, this, &ReviewSectionsModel::refresh);
    if (another) {
        setDealSheetOpen(false);
        // What a send of the last meeting's work came to says nothing of this one's.
        feedback_.reset();
    }
    refresh();
}

// ---- pure rules

bool ReviewSectionsModel::hasCallOutcome(const StoredMeeting& meeting)
{
    const std::optional<meeting::MeetingCallStage> stage = meeting.callStage();
    // A call stage with no label, no suggestion and no objectives has nothing to show and counts
    // as no outcome.
    return stage
        && (stage->callStageLabel.has_value() || stage->suggestedStageKey.has_value() || !stage->objectives.isEmpty());
}

bool ReviewSectionsModel::proposesMoveAt(const StoredMeeting& meeting, Date now, bool onSelectedBackend)
{
    // The age runs from the start of the meeting and the limit is exclusive: at exactly
    // moveProposalWindowSeconds the proposal is gone, one second earlier it still stands.
    return onSelectedBackend && now.secondsSince(meeting.startedAt()) < moveProposalWindowSeconds;
}

// ---- call section

bool ReviewSectionsModel::showsOutcome() const { return meeting_ && hasCallOutcome(*meeting_); }

bool ReviewSectionsModel::showsCallSection() const { return showsOutcome() || hasLinkedDeal(); }

bool ReviewSectionsModel::proposesMove() const
{
    return meeting_ && proposesMoveAt(*meeting_, clock_.now(), canOpenDealSheet());
}

bool ReviewSectionsModel::hasLinkedDeal() const { return meeting_ && meeting_->linkedDealID().has_value(); }

bool ReviewSectionsModel::canOpenDealSheet() const
{
    return meeting_ && deps_.isOnSelectedBackend && deps_.isOnSelectedBackend(*meeting_);
}

QString ReviewSectionsModel::dealSheetState() const
{
    return text(dealSheetOpen_ ? "mac.copilot.a11y.expanded" : "mac.copilot.a11y.collapsed");
}

void ReviewSectionsModel::toggleDealSheet()
{
    // Only opening has a condition; an open section can be closed at any time.
    if (!dealSheetOpen_ && !canOpenDealSheet())
        return;
    setDealSheetOpen(!dealSheetOpen_);
    Q_EMIT changed();
}

// Open describes the section, not the sheet: without a linked deal or a factory, dealSheetOpen_
// becomes true while dealSheet_ stays null. changed() is left to the callers, which emit it after
// this call.
void ReviewSectionsModel::setDealSheetOpen(bool open)
{
    dealSheetOpen_ = open;
    std::unique_ptr<DealSheetViewModel> sheet;
    if (open && hasLinkedDeal() && canOpenDealSheet() && deps_.makeDealSheet)
        sheet = deps_.makeDealSheet(*meeting_);
    if (sheet)
        sheet->appear();
    // No sheet before and none now: the view's pointer stays null and needs no signal.
    if (!sheet && !dealSheet_)
        return;
    // The old sheet lives until the view has let go of it.
    std::unique_ptr<DealSheetViewModel> old = std::move(dealSheet_);
    dealSheet_ = std::move(sheet);
    Q_EMIT dealSheetChanged();
    if (old)
        old.release()->deleteLater();
}

CallOutcomeModel* ReviewSectionsModel::callOutcome() const { return callOutcome_->get(); }

void ReviewSectionsModel::rebuildCallOutcome()
{
    // A meeting without an outcome is passed as null, and the signal goes out only when update()
    // returns true.
    if (callOutcome_->update(showsOutcome() ? meeting_ : nullptr, proposesMove(), deps_.makeCallOutcome))
        Q_EMIT callOutcomeChanged();
}

// ---- AI notes card

bool ReviewSectionsModel::showsAiNotes() const
{
    return meeting_ && meeting_->deliveryState() == library::DeliveryState::delivered;
}

QString ReviewSectionsModel::translationBadge() const
{
    return deps_.translation ? deps_.translation->badgeText() : QString();
}

std::optional<QString> ReviewSectionsModel::summary() const
{
    if (!meeting_)
        return std::nullopt;
    if (deps_.translation) {
        const std::optional<meeting::StoredTranslation> shown = deps_.translation->activeTranslation();
        // Each field falls back by itself: a translation with three action items but an empty
        // summary gives the delivered summary here and the translated items in nextSteps().
        if (shown && shown->summary && !shown->summary->isEmpty())
            return shown->summary;
    }
    return meeting_->aiSummary();
}

QVariantList ReviewSectionsModel::sections() const
{
    QVariantList rows;
    if (!meeting_)
        return rows;
    for (const meeting::MeetingNoteSection& section : meeting_->templateSections()) {
        // A section with no content reads as not discussed even when its flag is false, and a
        // flagged one has its text and bullets blanked, so a row never carries both the mark and
        // content. Sections come from the meeting whichever language is shown.
        const bool notDiscussed = section.notDiscussed || section.isEmpty();
        rows.append(QVariantMap{
            {QStringLiteral("key"), section.key},
            {QStringLiteral("title"), section.title},
            {QStringLiteral("notDiscussed"), notDiscussed},
            {QStringLiteral("text"), notDiscussed ? QString() : section.text.value_or(QString())},
            {QStringLiteral("bullets"), notDiscussed ? QStringList() : section.bullets},
        });
    }
    return rows;
}

QStringList ReviewSectionsModel::nextSteps() const
{
    if (!meeting_)
        return {};
    if (deps_.translation) {
        const std::optional<meeting::StoredTranslation> shown = deps_.translation->activeTranslation();
        if (shown && !shown->actionItems.isEmpty())
            return shown->actionItems;
    }
    return meeting_->aiActionItems();
}

QVariantList ReviewSectionsModel::internalItems() const
{
    QVariantList rows;
    if (!meeting_)
        return rows;
    for (const meeting::InternalItemSummary& item : meeting_->aiInternalItems()) {
        rows.append(QVariantMap{
            {QStringLiteral("index"), item.index},
            {QStringLiteral("title"), item.title},
            {QStringLiteral("kindLabel"), internalItemKindLabel(item.kind)},
            {QStringLiteral("symbol"), internalItemKindSymbol(item.kind)},
            {QStringLiteral("tint"), QVariant::fromValue(internalItemKindTint(item.kind))},
            // The due date exactly as the service wrote it.
            {QStringLiteral("dueLine"), item.dueDate ? text("mac.common.dueBy %@", *item.dueDate) : QString()},
        });
    }
    return rows;
}

bool ReviewSectionsModel::internalWorkSent() const { return meeting_ && meeting_->internalItemsSentAt().has_value(); }

QString ReviewSectionsModel::sentLine() const
{
    if (!internalWorkSent())
        return {};
    const QDateTime at = meeting_->internalItemsSentAt()->toQDateTime().toLocalTime();
    return text("mac.detail.sentToVorm %@", formatDateSkeleton(at, QStringLiteral("yMMMdjmm"), deps_.locale));
}

// ---- notes and transcript

bool ReviewSectionsModel::showsNotes() const { return meeting_ && !meeting_->notes().isEmpty(); }

bool ReviewSectionsModel::showsTranscript() const { return meeting_ && !meeting_->segments().isEmpty(); }

void ReviewSectionsModel::refresh()
{
    if (meeting_) {
        turns_->setTurns(meeting_->segments(), meeting_->ownSpeakerName());
        noteLines_->setNotes(meeting_->notes());
    } else {
        turns_->setTurns({}, {});
        noteLines_->setNotes({});
    }
    rebuildCallOutcome();
    // An open sheet is not rebuilt on a refresh; it is closed once the meeting is gone or off the
    // selected backend.
    if (dealSheetOpen_ && !canOpenDealSheet())
        setDealSheetOpen(false);
    // Emitted last, so that readers find the line models, the outcome and the sheet already up to
    // date.
    Q_EMIT changed();
}

// ---- operations

void ReviewSectionsModel::endWork()
{
    // A count, since operations can overlap: two refreshes take it through 1, 2, 1, 0, and it
    // reaches 0 only when the last one ends.
    --working_;
    Q_EMIT changed();
}

void ReviewSectionsModel::refreshFromCrm()
{
    if (!meeting_ || !deps_.delivery || !deps_.store)
        return;
    // Raised before the coroutine starts, because QCoro runs it at once and it could end before
    // the call returns.
    ++working_;
    Q_EMIT changed();
    // Parameters are copied into the coroutine's frame, while captures would end with the
    // temporary lambda. self is a raw pointer and may be used only after *alive has been read as
    // true.
    [](ReviewSectionsModel* self, std::shared_ptr<bool> alive, QPointer<CrmDelivery> delivery, StoredMeetingPtr meeting,
       library::MeetingStore* store) -> QCoro::Task<> {
        try {
            co_await delivery->extractAI(meeting, store->mainContext(), 1);
        } catch (const std::exception& error) {
            // Nothing new shows; the next refresh may bring it.
            qCInfo(lcReviewSections) << "Estrazione AI non aggiornata:" << error.what();
        }
        if (*alive)
            self->endWork();
    }(this, alive_, QPointer<CrmDelivery>(deps_.delivery), meeting_, deps_.store);
}

void ReviewSectionsModel::sendInternalWork()
{
    if (!meeting_ || !deps_.delivery || !deps_.store || !canSendInternalWork())
        return;
    ++working_;
    feedback_.reset(); // the last send's outcome goes while this one runs
    Q_EMIT changed();
    [](ReviewSectionsModel* self, std::shared_ptr<bool> alive, QPointer<CrmDelivery> delivery, StoredMeetingPtr meeting,
       library::MeetingStore* store) -> QCoro::Task<> {
        // Starts as success and is replaced in the catch blocks; the error tone then also marks
        // that there is something to log.
        MeetingFeedback outcome{text("mac.detail.internalWorkSent"), designkit::CalloutTone::info};
        QString loggedFailure;
        try {
            co_await delivery->sendInternalItems(meeting, std::nullopt, store->mainContext());
        } catch (const CrmDelivery::DeliveryError& error) {
            outcome = {error.description(), designkit::CalloutTone::error};
            loggedFailure = error.description(QLocale::Italian);
        } catch (const std::exception& error) {
            outcome = {failureText(error), designkit::CalloutTone::error};
            loggedFailure = failureText(error, QLocale::Italian);
        }
        if (!*alive)
            co_return;
        if (outcome.tone == designkit::CalloutTone::error)
            qCWarning(lcReviewSections).noquote() << "Invio del lavoro interno non riuscito:" << loggedFailure;
        // Shown only while the meeting it was for is the one shown.
        if (self->meeting_ == meeting)
            self->feedback_ = outcome;
        // Runs for another meeting too, since the count belongs to the model; its changed() also
        // announces the feedback_ set just before.
        self->endWork();
    }(this, alive_, QPointer<CrmDelivery>(deps_.delivery), meeting_, deps_.store);
}

} // namespace talvo::desk

#include "moc_ReviewSectionsModel.cpp"
