/*
 * Turns the deal link held by the coordinator into texts and rows for the stage card and the
 * picker, and sends the seller's choices back to the coordinator. Nothing is cached here: each
 * property reads the deal link again through the strip, so the strip's one `changed` signal,
 * passed on, refreshes them all. The seller's choice lives in the coordinator, while whether the
 * picker is open is the strip's state. Without a resolution the texts and rows are empty, though a
 * stage the seller picked still gives an effective key.
 */
#include "Talvo_Desk/InCall/CallStageModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/CopilotLabels.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/InCall/CopilotStripModel.h"

namespace talvo::desk {

using coach::CallStageResolution;
using coach::CallStageSource;

QString CallStageModel::focusLabel(const QString& entry)
{
    // Checklist keys are tried first, so the four words below are reached only when the entry does
    // not parse as a key.
    if (const auto key = caseFromWire<coach::CopilotKey>(entry))
        return copilotKeyShortLabel(*key);
    if (entry == u"metrics")
        return text("mac.copilot.focus.metrics");
    if (entry == u"champion")
        return text("mac.copilot.focus.champion");
    if (entry == u"decisionProcess")
        return text("mac.copilot.focus.decisionProcess");
    if (entry == u"pain")
        return text("mac.copilot.focus.pain");
    return entry;
}

QString CallStageModel::focusLine(const std::optional<coach::CallProfileView>& profile)
{
    if (!profile)
        return {};
    const QString headline = profile->approachHeadline();
    // An empty headline counts as none and falls through to the focus entries.
    if (!headline.isEmpty())
        return headline;
    if (profile->focus.isEmpty())
        return {};
    QStringList labels;
    // The smaller of three and the list's size bounds the index: five entries give the first three
    // labels, one entry gives just that one.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, profile->focus.size()); ++i)
        labels.append(focusLabel(profile->focus[i]));
    return text("mac.copilot.stage.focus %@", labels.join(QStringLiteral(", ")));
}

CallStageModel::CallStageModel(CopilotStripModel& strip) : strip_(strip)
{
    connect(&strip_, &CopilotStripModel::changed, this, &CallStageModel::changed);
}

std::optional<CallStageResolution> CallStageModel::resolution() const { return strip_.copilot().dealLink().stage; }

QString CallStageModel::effectiveKey() const
{
    const coach::CopilotDealLink& link = strip_.copilot().dealLink();
    // Tested for presence, so a pick wins even when it differs from the resolution: pick "b" over
    // chosen "a" gives "b".
    if (link.chosenStageKey)
        return *link.chosenStageKey;
    if (link.stage)
        return link.stage->chosen.key;
    return {};
}

QVariantList CallStageModel::stages() const
{
    QVariantList rows;
    const std::optional<CallStageResolution> stage = resolution();
    if (!stage)
        return rows;
    const QString effective = effectiveKey();
    // A next stage equal to the current one is dropped, so no row carries both the current and the
    // recommended badge.
    const std::optional<coach::CallStageRef> next =
        stage->next && stage->next->key != stage->current.key ? stage->next : std::nullopt;
    const QString focus = focusLine(strip_.copilot().dealLink().profile);
    for (const coach::CallStageOpenRef& open : stage->selectableStages()) {
        // The three flags are compared by key and are separate: after a pick, the selected row,
        // the current row and the recommended row may be three different ones.
        const bool selected = open.key == effective;
        const bool current = open.key == stage->current.key;
        const bool recommended = next && open.key == next->key;
        QStringList name = {open.label};
        if (current)
            name.append(text("mac.copilot.stage.badge.current"));
        if (recommended)
            name.append(text("mac.copilot.stage.badge.recommended"));
        QString value;
        // Selected wins over current here because there is one value per row; a row that is both
        // still has the current badge in its accessible name.
        if (selected)
            value = text("mac.copilot.stage.a11y.selected");
        else if (current)
            value = text("mac.copilot.stage.a11y.current");
        rows.append(QVariantMap{
            {QStringLiteral("key"), open.key},
            {QStringLiteral("label"), open.label},
            {QStringLiteral("selected"), selected},
            {QStringLiteral("current"), current},
            {QStringLiteral("recommended"), recommended},
            {QStringLiteral("help"), current ? text("mac.copilot.stage.current.help %@", open.label) : open.label},
            {QStringLiteral("accessibleValue"), value},
            {QStringLiteral("accessibleName"), name.join(QStringLiteral(", "))},
            // Only under the resolution's own choice, never under a different pick of the seller.
            {QStringLiteral("focus"), open.key == stage->chosen.key ? focus : QString()},
        });
    }
    return rows;
}

QString CallStageModel::reasonText() const
{
    const std::optional<CallStageResolution> stage = resolution();
    if (!stage)
        return {};
    const std::optional<QString>& pick = strip_.copilot().dealLink().chosenStageKey;
    // A pick equal to the resolution's own choice keeps the resolution's reason; only a different
    // one makes that reason no longer fit.
    if (pick && *pick != stage->chosen.key)
        return text("mac.copilot.stage.reason.chosen");
    if (!stage->reason.isEmpty())
        return stage->reason;
    return text("mac.copilot.stage.reason.deal %@", stage->current.label);
}

QString CallStageModel::badgeText() const
{
    const std::optional<CallStageResolution> stage = resolution();
    if (!stage)
        return {};
    // Unlike in reasonText(), a pick that matches the resolution also counts, so the badge names
    // the seller as soon as there is a pick.
    if (strip_.copilot().dealLink().chosenStageKey)
        return text("mac.copilot.stage.source.user");
    switch (stage->source) {
    case CallStageSource::user:
        return text("mac.copilot.stage.source.user");
    case CallStageSource::calendar:
        return text("mac.copilot.stage.source.calendar");
    // An unknown source shares the deal's badge.
    case CallStageSource::deal:
    case CallStageSource::unknown:
        break;
    }
    return text("mac.copilot.stage.source.deal");
}

QString CallStageModel::pickerReason() const
{
    const std::optional<CallStageResolution> stage = resolution();
    if (!stage)
        return {};
    // The seller's pick plays no part here, so this text can differ from reasonText() while
    // another stage is picked.
    if (!stage->reason.isEmpty())
        return stage->reason;
    return text("mac.copilot.stage.ask.reason %@", stage->current.label);
}

QString CallStageModel::decideLaterHelp() const
{
    const std::optional<CallStageResolution> stage = resolution();
    return stage ? text("mac.copilot.stage.decideLater.help %@", stage->current.label) : QString();
}

void CallStageModel::chooseChip(const QString& key)
{
    // Compared with the effective key, not the resolution's, so pressing the chip already selected
    // sends nothing to the coordinator.
    if (key != effectiveKey())
        strip_.copilot().chooseStage(key);
}

void CallStageModel::pickRow(const QString& key)
{
    strip_.copilot().chooseStage(key);
    strip_.setChoosingStage(false);
}

void CallStageModel::decideLater()
{
    // Defers the choice without passing a stage key, then closes the picker as a picked row does.
    strip_.copilot().deferStageChoice();
    strip_.setChoosingStage(false);
}

void CallStageModel::change() { strip_.setChoosingStage(true); }

} // namespace talvo::desk

#include "moc_CallStageModel.cpp"
