/*
 * Shows how a call's objectives turned out and offers to move the linked deal to the suggested
 * stage. Texts and rows are derived from the meeting's call stage on each read, while the deal's
 * current status is fetched from the API and kept in the model. A meeting change leads through
 * meetingChanged to checkDealStatus, whose answer decides whether canOfferMove lets the proposal
 * appear. Confirming reads the deal again, patches it if needed and stores the decision on the
 * meeting; declining only stores the decision. The holder at the end keeps one model per meeting
 * and proposal setting.
 */
#include "Talvo_Desk/InCall/CallOutcomeModel.h"

#include "MeetingLibrary/MeetingStore.h"
#include "Networking/APIClient.h"
#include "Networking/APIError.h"
#include "Networking/Endpoints/Deals.h"
#include "Support/Coding/Checked.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/FailureText.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QVariantMap>

#include <exception>

namespace talvo::desk {

namespace {

struct CallOutcomeLook {
    const char* symbol;
    const char* labelKey;
};

// Returns text keys rather than texts: QT_TRID_NOOP only marks them for translation, and
// objectiveRows resolves them when it builds a row.
CallOutcomeLook callOutcomeLook(CallOutcomeModel::ObjectiveStatus status)
{
    switch (status) {
    case CallOutcomeModel::Met:
        return {"checkmark.circle.fill", QT_TRID_NOOP("mac.copilot.outcome.met")};
    case CallOutcomeModel::Open:
        return {"circle", QT_TRID_NOOP("mac.copilot.outcome.open")};
    case CallOutcomeModel::Unclear:
        return {"questionmark.circle", QT_TRID_NOOP("mac.copilot.outcome.unclear")};
    case CallOutcomeModel::Unknown:
        break;
    }
    return {"circle.dotted", QT_TRID_NOOP("mac.copilot.outcome.unknown")};
}

} // namespace

// The match is exact, including case: "met" gives Met, while "Met", an unfamiliar word or no
// outcome gives Unknown.
CallOutcomeModel::ObjectiveStatus CallOutcomeModel::objectiveStatus(const std::optional<QString>& outcomeStatus)
{
    if (!outcomeStatus)
        return Unknown;
    if (*outcomeStatus == QLatin1String("met"))
        return Met;
    if (*outcomeStatus == QLatin1String("open"))
        return Open;
    if (*outcomeStatus == QLatin1String("unclear"))
        return Unclear;
    return Unknown;
}

CallOutcomeModel::CallOutcomeModel(library::StoredMeetingPtr meeting, library::MeetingStore& store,
                                   library::MeetingContext& context, net::APIClient& api, bool proposesMove,
                                   QObject* parent)
    : QObject(parent)
    , meeting_(std::move(meeting))
    , store_(store)
    , context_(context)
    , api_(api)
    , proposesMove_(proposesMove)
{
    connect(meeting_.get(), &library::StoredMeeting::propertyChanged, this, &CallOutcomeModel::meetingChanged);
    // Runs once by hand, since the signal reports only later changes; this starts the first deal
    // check.
    meetingChanged();
}

CallOutcomeModel::~CallOutcomeModel() = default;

bool CallOutcomeModel::isShown() const
{
    const auto stage = meeting_->callStage();
    // A stage label alone is enough to show the card, but not its header, which needs an objective
    // or a suggested stage.
    return stage && (stage->callStageLabel || stage->suggestedStageKey || !stage->objectives.isEmpty());
}

bool CallOutcomeModel::showsHeader() const
{
    const auto stage = meeting_->callStage();
    return stage && (!stage->objectives.isEmpty() || stage->suggestedStageKey);
}

QString CallOutcomeModel::stageText() const
{
    const auto stage = meeting_->callStage();
    if (!stage || !stage->callStageLabel)
        return {};
    return text("mac.copilot.outcome.stage %@", *stage->callStageLabel);
}

QVariantList CallOutcomeModel::objectiveRows() const
{
    QVariantList rows;
    const auto stage = meeting_->callStage();
    if (!stage)
        return rows;
    QHash<QString, meeting::MeetingCallStage::Outcome> outcomes;
    // With two outcomes for the same objective, the first in the list wins. Outcomes whose ID
    // matches no objective produce no row.
    for (const auto& outcome : stage->outcomes.value_or(QList<meeting::MeetingCallStage::Outcome>()))
        if (!outcomes.contains(outcome.id))
            outcomes.insert(outcome.id, outcome);
    for (const auto& objective : stage->objectives) {
        const auto found = outcomes.constFind(objective.id);
        const bool hasOutcome = found != outcomes.constEnd();
        const ObjectiveStatus status = objectiveStatus(hasOutcome ? std::optional(found->status) : std::nullopt);
        const CallOutcomeLook look = callOutcomeLook(status);
        rows.append(QVariantMap{
            {QStringLiteral("id"), objective.id},
            {QStringLiteral("text"), objective.text},
            {QStringLiteral("status"), int(status)},
            {QStringLiteral("statusLabel"), text(look.labelKey)},
            {QStringLiteral("symbol"), QString::fromLatin1(look.symbol)},
            {QStringLiteral("evidence"), hasOutcome ? found->evidence.trimmed() : QString()},
        });
    }
    return rows;
}

QString CallOutcomeModel::footnote() const
{
    const auto stage = meeting_->callStage();
    // Shown only while there are objectives but no outcomes value. An outcomes list that is
    // present but empty also ends the footnote.
    if (!stage || stage->objectives.isEmpty() || stage->outcomes)
        return {};
    return meeting_->deliveryState() == library::DeliveryState::delivered ? text("mac.copilot.outcome.pending")
                                                                          : text("mac.copilot.outcome.afterSend");
}

int CallOutcomeModel::moveRow() const
{
    const auto stage = meeting_->callStage();
    if (!stage || !stage->suggestedStageKey || !meeting_->linkedDealID())
        return NoMoveRow;
    // A recorded move is shown whatever the deal's status is now; any other decision hides the
    // row, so a declined proposal does not return.
    if (stage->moveDecision == meeting::MoveDecision::moved)
        return MovedRow;
    if (stage->moveDecision)
        return NoMoveRow;
    return canOfferMove() ? ProposalRow : NoMoveRow;
}

QString CallOutcomeModel::targetLabel() const
{
    const auto stage = meeting_->callStage();
    if (!stage)
        return {};
    // Falls back to the key when the suggestion has no label, and to an empty text when it has
    // neither.
    return stage->suggestedStageLabel.value_or(stage->suggestedStageKey.value_or(QString()));
}

QString CallOutcomeModel::movedText() const { return text("mac.copilot.outcome.moved %@", targetLabel()); }

QString CallOutcomeModel::proposalText() const { return text("mac.copilot.outcome.move %@", targetLabel()); }

bool CallOutcomeModel::canOfferMove() const
{
    const auto stage = meeting_->callStage();
    // Without a finished check there is no offer, so a failed or running request shows no
    // proposal.
    if (!proposesMove_ || !stage || !meeting_->linkedDealID() || !stage->suggestedStageKey || !dealChecked_
        || !dealStatusKey_)
        return false;
    // The deal must still stand where the call left it. With call stage "demo" and previous stage
    // "intro", a deal in either gets the offer, while one moved on to "won" does not. Without a
    // call stage key, any status that was read will do.
    return !stage->callStageKey || dealStatusKey_ == stage->callStageKey
        || (stage->previousStageKey && dealStatusKey_ == stage->previousStageKey);
}

void CallOutcomeModel::meetingChanged()
{
    // The key stays empty while the card is hidden, so showing it again counts as a change and
    // checks anew.
    std::optional<CheckKey> key;
    if (isShown()) {
        const auto stage = meeting_->callStage();
        key = CheckKey{meeting_->id(), stage ? stage->suggestedStageKey : std::nullopt};
    }
    // Only another meeting, another suggestion or a change in being shown starts a check; other
    // property changes just refresh the view.
    if (key != checkKey_) {
        checkKey_ = key;
        // A check under the old key, or of a card no longer shown, is dropped.
        ++checkGeneration_;
        if (key)
            checkDealStatus();
    }
    Q_EMIT changed();
}

void CallOutcomeModel::checkDealStatus()
{
    const auto stage = meeting_->callStage();
    const auto dealID = meeting_->linkedDealID();
    // Once a decision is recorded, or without a suggestion or linked deal, the status is not asked
    // for.
    if (!proposesMove_ || !stage || stage->moveDecision || !stage->suggestedStageKey || !dealID)
        return;
    const QString suggested = *stage->suggestedStageKey;
    // A status already read is compared with the new suggestion without another request.
    if (dealChecked_) {
        if (dealStatusKey_ == suggested)
            recordDecision(meeting::MoveDecision::moved);
        return;
    }
    // The lambda captures nothing and takes all it needs as parameters, which live in the
    // coroutine's frame; captures would end with the temporary lambda. The API client is passed by
    // reference and must outlive the request.
    [](QPointer<CallOutcomeModel> self, net::APIClient& api, QString id, QString suggested,
       int generation) -> QCoro::Task<> {
        net::DealEndpoints deals(api);
        try {
            QCoro::Task<models::DealOverviewMazzo> asked = deals.dealOverview(id);
            const models::DealOverviewMazzo overview = co_await asked;
            // The model may be gone or the key changed during the wait; a late answer must not
            // overwrite the newer state.
            if (!self || generation != self->checkGeneration_)
                co_return;
            self->dealStatusKey_ = overview.deal.status.rawValue();
            self->dealChecked_ = true;
            // The deal already stands at the suggested stage, so the move is recorded as done
            // without asking the user.
            if (self->dealStatusKey_ == suggested)
                self->recordDecision(meeting::MoveDecision::moved);
            Q_EMIT self->changed();
        } catch (const std::exception&) {
            // Nothing is offered until the card checks again.
        }
    }(QPointer<CallOutcomeModel>(this), api_, *dealID, suggested, checkGeneration_);
}

void CallOutcomeModel::confirmMove()
{
    const auto stage = meeting_->callStage();
    const auto dealID = meeting_->linkedDealID();
    // A second confirmation during a running move is ignored, so only one patch is under way per
    // model.
    if (!dealID || isMoving_ || !stage || !stage->suggestedStageKey)
        return;
    // Also clears the error of an earlier attempt.
    setMoving(true, QString());
    [](QPointer<CallOutcomeModel> self, net::APIClient& api, QString id, QString target,
       QString label) -> QCoro::Task<> {
        net::DealEndpoints deals(api);
        models::DealOverviewMazzo overview;
        try {
            QCoro::Task<models::DealOverviewMazzo> asked = deals.dealOverview(id);
            overview = co_await asked;
        } catch (const std::exception& error) {
            if (self)
                self->moveFailed(failureText(error));
            co_return;
        }
        // If the model went away during the read, the deal is left unpatched.
        if (!self)
            co_return;
        // The deal was read afresh, so a move made elsewhere since the card's check needs no patch
        // and counts as moved.
        if (overview.deal.status.rawValue() == target) {
            self->moved(target);
            co_return;
        }
        if (target.trimmed().isEmpty()) {
            self->moveFailed(label);
            co_return;
        }
        models::DealPatch patch;
        patch.status = models::DealStatus(target);
        // Derived from the same read as the status compared above, so the version sent belongs to
        // the deal as it was seen here.
        const std::optional<qint64> version = roundedInteger<qint64>(overview.deal.updatedAt.milliseconds());
        try {
            QCoro::Task<models::Deal> written = deals.updateDeal(id, patch, QUuid::createUuid(), version);
            (void)co_await written;
        } catch (const std::exception& error) {
            if (self)
                self->moveFailed(failureText(error));
            co_return;
        }
        if (self)
            self->moved(target);
    }(QPointer<CallOutcomeModel>(this), api_, *dealID, *stage->suggestedStageKey, targetLabel());
}

void CallOutcomeModel::decline() { recordDecision(meeting::MoveDecision::declined); }

void CallOutcomeModel::recordDecision(meeting::MoveDecision decision)
{
    // A copy of the stage is changed and set back as a whole, so its other fields keep their
    // values.
    auto stage = meeting_->callStage();
    if (!stage)
        return;
    stage->moveDecision = decision;
    meeting_->setCallStage(stage);
    try {
        store_.save(context_, QString::fromLatin1(decisionOperation));
    } catch (const std::exception&) {
        // The store has logged and kept the failure; the decision stays in memory.
    }
    Q_EMIT changed();
}

void CallOutcomeModel::moved(const QString& target)
{
    // Set before the decision is recorded, because recordDecision emits changed and its readers
    // should find the new status.
    dealStatusKey_ = target;
    recordDecision(meeting::MoveDecision::moved);
    setMoving(false, QString());
}

void CallOutcomeModel::moveFailed(const QString& reason)
{
    // Ends the moving state and sets the error in one step; no decision is recorded, so the user
    // can confirm again.
    setMoving(false, text("mac.copilot.outcome.moveFailed %@", reason));
}

void CallOutcomeModel::setMoving(bool moving, QString error)
{
    // The flag and the error change together with one signal, and an unchanged pair emits none.
    if (moving == isMoving_ && error == moveError_)
        return;
    isMoving_ = moving;
    moveError_ = std::move(error);
    Q_EMIT changed();
}

// ---- the holder

CallOutcomeHolder::~CallOutcomeHolder() = default;

// Returns whether the model was replaced or removed. The key is the meeting's ID with the proposal
// setting: another pointer to the same meeting keeps the model, while switching the setting builds
// a new one.
bool CallOutcomeHolder::update(const library::StoredMeetingPtr& meeting, bool proposesMove, const Factory& factory)
{
    std::optional<std::pair<QString, bool>> key;
    // Without a meeting or a factory the key is empty, and the holder ends up with no model.
    if (meeting && factory)
        key = std::make_pair(meeting->id(), proposesMove);
    if (key == key_)
        return false;
    key_ = key;
    std::unique_ptr<CallOutcomeModel> old = std::move(model_);
    if (key)
        model_ = factory(meeting, proposesMove);
    // Deletion waits for the event loop, since the old model may still be in use further up the
    // call stack or by bindings not yet updated.
    if (old)
        old.release()->deleteLater();
    return true;
}

} // namespace talvo::desk

#include "moc_CallOutcomeModel.cpp"
