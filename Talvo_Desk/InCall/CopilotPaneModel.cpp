/*
 * Decides what each part of the expanded coach pane shows and forwards its buttons to the
 * coordinator or the strip. The answers are worked out on demand from the strip's mode, the
 * coordinator's state and the deal link. A held objection drives the card area: it hides the
 * suggestion and makes the checklist compact. The pane owns the models of the checklist, stage,
 * objectives and ask sections, and on each strip change follow() updates the suggestion id and
 * then signals for itself and the checklist.
 */
#include "Talvo_Desk/InCall/CopilotPaneModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/CopilotLabels.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/InCall/CallObjectivesModel.h"
#include "Talvo_Desk/InCall/CallStageModel.h"
#include "Talvo_Desk/InCall/CopilotAskModel.h"
#include "Talvo_Desk/InCall/CopilotChecklistModel.h"
#include "Talvo_Desk/InCall/CopilotStripModel.h"
#include "Talvo_Desk/Session/MeetingSession.h"

namespace talvo::desk {

using coach::CopilotKey;
using coach::CopilotState;
using coach::CopilotSuggestion;
using coach::CopilotSuggestionSource;

CopilotPaneModel::CopilotPaneModel(CopilotStripModel& strip) : strip_(strip)
{
    // The starting suggestion is remembered so that the first follow() does not count it as a new
    // card.
    lastSuggestion_ = shownSuggestion();
    // The checklist gets its content through this callback. Capturing this is fine because the
    // pane owns the checklist and so outlives it.
    checklist_ = std::make_unique<CopilotChecklistModel>([this] {
        const CopilotState& state = strip_.copilot().state();
        CopilotChecklistModel::Content content;
        content.items = state.items;
        for (CopilotKey key : allCases<CopilotKey>()) {
            if (state.isSeeded(key))
                content.crmKeys.insert(key);
        }
        content.compact = checklistIsCompact();
        // Beside an objection no askQuestion is set, and canAskQuestion answers true for every key
        // without asking the coordinator.
        if (content.compact) {
            content.canAskQuestion = [](CopilotKey) { return true; };
            return content;
        }
        const bool active = strip_.mode().isActive();
        // askQuestion stays empty while the coach is inactive, holds an objection or is silenced
        // for the call.
        if (active && !state.objection && !state.isSilencedForCall)
            content.askQuestion = [this](CopilotKey key) { strip_.copilot().askBankQuestion(key); };
        content.canAskQuestion = [this](CopilotKey key) {
            const CopilotCoordinator& copilot = strip_.copilot();
            // A key with a bank question can be asked without a new request; the others need the
            // coordinator to accept one and the mode to be active.
            return copilot.bankQuestion(key) || (copilot.canRequestNow() && strip_.mode().isActive());
        };
        return content;
    });
    stage_ = std::make_unique<CallStageModel>(strip_);
    objectives_ = std::make_unique<CallObjectivesModel>(strip_);
    ask_ = std::make_unique<CopilotAskModel>(strip_);
    connect(&strip_, &CopilotStripModel::changed, this, &CopilotPaneModel::follow);
}

// Defined here because the header only forward-declares the owned models, and unique_ptr needs
// their full types to delete them.
CopilotPaneModel::~CopilotPaneModel() = default;

void CopilotPaneModel::follow()
{
    const std::optional<CopilotSuggestion> now = shownSuggestion();
    // Compares what is shown, not what the state holds. When an objection covers suggestion S and
    // later goes, S is hidden and shown again, so the id rises twice.
    if (now != lastSuggestion_) {
        lastSuggestion_ = now;
        ++suggestionId_;
    }
    Q_EMIT changed();
    // The checklist was given only a callback, so the pane raises its signal for it.
    Q_EMIT checklist_->changed();
}

bool CopilotPaneModel::showsStatusRow() const { return !modeMessage().isEmpty(); }

QString CopilotPaneModel::modeMessage() const { return copilotstrip::modeMessage(strip_.mode()); }

bool CopilotPaneModel::showsRetry() const { return strip_.mode().kind == CopilotStripMode::Kind::paused; }

bool CopilotPaneModel::retryEnabled() const { return strip_.copilot().canRequestNow(); }

bool CopilotPaneModel::showsDealLine() const { return strip_.isRecording(); }

bool CopilotPaneModel::isDealLinked() const { return strip_.hasLinkedDeal(); }

QString CopilotPaneModel::dealText() const
{
    if (!isDealLinked())
        return text("mac.copilot.deal.none");
    const std::optional<QString>& label = strip_.session().linkedDealLabel();
    // A linked deal may have no label, and then gets the unnamed text instead of the one for no
    // deal.
    return text("mac.copilot.deal.linked %@", label ? *label : text("mac.copilot.deal.unnamed"));
}

QString CopilotPaneModel::dealButtonText() const
{
    return isDealLinked() ? text("mac.copilot.deal.change") : text("mac.copilot.deal.link");
}

bool CopilotPaneModel::showsStagePicker() const
{
    const coach::CopilotDealLink& link = strip_.copilot().dealLink();
    if (!strip_.isRecording() || !isDealLinked() || !link.stage)
        return false;
    // The picker opens by itself only for an unsure stage not yet asked about. With confident
    // false and stageAsked false it shows; once stageAsked is true the cards take over, unless the
    // seller chose to pick again.
    return strip_.isChoosingStage() || (!link.stageAsked && !link.stage->confident);
}

bool CopilotPaneModel::showsStageCards() const
{
    return strip_.isRecording() && isDealLinked() && strip_.copilot().dealLink().stage && !showsStagePicker();
}

QString CopilotPaneModel::resolvedText() const
{
    const std::optional<coach::CopilotObjectionType>& type = strip_.copilot().resolvedNotice();
    return type ? text("mac.copilot.objection.resolved %@", copilotObjectionTypeLabel(*type)) : QString();
}

bool CopilotPaneModel::showsQueued() const { return strip_.copilot().state().queued.has_value(); }

bool CopilotPaneModel::holdsObjection() const
{
    return strip_.mode().isEngaged() && strip_.copilot().state().objection.has_value();
}

bool CopilotPaneModel::showsObjectionCard() const
{
    // holdsObjection() comes first because the optional is dereferenced right after it.
    return holdsObjection() && !strip_.copilot().state().objection->card;
}

bool CopilotPaneModel::showsChecklist() const { return strip_.copilot().state().hasResponse; }

bool CopilotPaneModel::checklistIsCompact() const { return holdsObjection(); }

std::optional<CopilotSuggestion> CopilotPaneModel::shownSuggestion() const
{
    // An objection outranks a suggestion, which stays in the coordinator's state and can show
    // again later. The suggestion getters and actions all start from here, so none of them acts on
    // a hidden one.
    if (holdsObjection() || !strip_.mode().isActive())
        return std::nullopt;
    return strip_.copilot().state().suggestion;
}

bool CopilotPaneModel::showsSuggestion() const { return shownSuggestion().has_value(); }

QString CopilotPaneModel::suggestionEyebrow() const
{
    const std::optional<CopilotSuggestion> suggestion = shownSuggestion();
    if (!suggestion)
        return {};
    // A nudge gets a general heading; other suggestions are headed by the label of their key.
    if (suggestion->source.isNudge())
        return text("mac.copilot.suggestion.nudgeEyebrow");
    return text("mac.copilot.suggestion.eyebrow %@", copilotKeyLabel(suggestion->key));
}

QString CopilotPaneModel::suggestionQuestion() const
{
    const std::optional<CopilotSuggestion> suggestion = shownSuggestion();
    return suggestion ? suggestion->question : QString();
}

QString CopilotPaneModel::suggestionReason() const
{
    const std::optional<CopilotSuggestion> suggestion = shownSuggestion();
    return suggestion ? suggestion->reason : QString();
}

bool CopilotPaneModel::showsRephrase() const
{
    const std::optional<CopilotSuggestion> suggestion = shownSuggestion();
    // A suggestion that already comes from the model offers no rephrasing.
    return suggestion && suggestion->source.kind != CopilotSuggestionSource::Kind::model;
}

bool CopilotPaneModel::rephraseEnabled() const { return strip_.copilot().canRequestNow() && strip_.mode().isActive(); }

void CopilotPaneModel::retry()
{
    if (showsRetry() && retryEnabled())
        strip_.copilot().retry();
}

void CopilotPaneModel::linkDeal() { strip_.openDealSearch(); }

void CopilotPaneModel::markAsked()
{
    if (const auto suggestion = shownSuggestion())
        strip_.copilot().markAsked(suggestion->key);
}

void CopilotPaneModel::notNow()
{
    if (const auto suggestion = shownSuggestion())
        strip_.copilot().dismissSuggestion(suggestion->key);
}

void CopilotPaneModel::rephrase()
{
    const auto suggestion = shownSuggestion();
    // Both conditions are tested again, as the button may have been drawn before the state
    // changed.
    if (suggestion && showsRephrase() && rephraseEnabled())
        strip_.copilot().releaseRuleHold(*suggestion);
}

} // namespace talvo::desk

#include "moc_CopilotPaneModel.cpp"
