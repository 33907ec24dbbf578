/*
 * Presents the copilot's objectives as rows for the view and runs the inline field that adds new
 * ones. The objectives, their progress and the stage are read from the strip's copilot on each
 * call; only the draft and whether the field is open are kept here. Adding goes from startAdding
 * through setDraft to commitDraft or cancelDraft, and the limit policy decides what stands at the
 * card's end.
 */
#include "Talvo_Desk/InCall/CallObjectivesModel.h"

#include "DesignKit/Palette.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/InCall/CopilotStripModel.h"

namespace talvo::desk {

using coach::CallObjective;
using coach::CallObjectiveOrigin;
using coach::CallObjectiveStatus;
using designkit::AppPalette;

CallObjectivesModel::CallObjectivesModel(CopilotStripModel& strip) : strip_(strip)
{
    // Covers what is read through the strip; changes to the draft and the field are announced by
    // the methods below.
    connect(&strip_, &CopilotStripModel::changed, this, &CallObjectivesModel::changed);
}

QString CallObjectivesModel::stageLabel() const
{
    const auto& stage = strip_.copilot().dealLink().stage;
    return stage ? stage->chosen.label : QString();
}

QString CallObjectivesModel::fromStageText() const
{
    const QString label = stageLabel();
    const QList<CallObjective>& objectives = strip_.copilot().dealLink().objectives;
    // One objective from the stage is enough; those added for the call do not count.
    const bool fromStage = std::any_of(objectives.begin(), objectives.end(), [](const CallObjective& objective) {
        return objective.origin == CallObjectiveOrigin::stage;
    });
    if (label.isEmpty() || !fromStage)
        return {};
    return text("mac.copilot.objectives.fromStage %@", label);
}

QVariantList CallObjectivesModel::rows() const
{
    QVariantList rows;
    const coach::CallObjectiveProgress& progress = strip_.copilot().objectiveProgress();
    for (const CallObjective& objective : strip_.copilot().dealLink().objectives) {
        const std::optional<coach::CallObjectiveOutcome> outcome = progress.outcome(objective.id);
        // An objective without an outcome is shown as unclear, with empty evidence.
        const CallObjectiveStatus status = outcome ? outcome->status : CallObjectiveStatus::unclear;
        QString symbol = QStringLiteral("circle.dotted");
        // Only a met objective replaces this tint; open and unclear ones keep it.
        designkit::PaletteColor tint = AppPalette::secondary();
        QString statusText;
        switch (status) {
        case CallObjectiveStatus::met:
            symbol = QStringLiteral("checkmark.circle.fill");
            tint = AppPalette::successInk();
            statusText = text("mac.copilot.objectiveStatus.met");
            break;
        case CallObjectiveStatus::open:
            symbol = QStringLiteral("minus.circle");
            statusText = text("mac.copilot.objectiveStatus.open");
            break;
        case CallObjectiveStatus::unclear:
            statusText = text("mac.copilot.objectiveStatus.unclear");
            break;
        }
        rows.append(QVariantMap{
            {QStringLiteral("id"), objective.id},
            {QStringLiteral("text"), objective.text},
            {QStringLiteral("symbol"), symbol},
            {QStringLiteral("tint"), QVariant::fromValue(tint)},
            {QStringLiteral("statusText"), statusText},
            {QStringLiteral("evidence"), outcome ? outcome->evidence : QString()},
            {QStringLiteral("onlyToday"), objective.origin == CallObjectiveOrigin::call},
            {QStringLiteral("removeLabel"), text("mac.copilot.objectives.remove %@", objective.text)},
        });
    }
    return rows;
}

// The open field takes the place of the empty state, so the two are not shown together.
bool CallObjectivesModel::showsEmpty() const { return strip_.copilot().dealLink().objectives.isEmpty() && !isAdding_; }

void CallObjectivesModel::setDraft(const QString& draft)
{
    // An unchanged text emits nothing, so a field bound both ways does not trigger itself again.
    if (draft == draft_)
        return;
    draft_ = draft;
    Q_EMIT changed();
}

bool CallObjectivesModel::canConfirm() const { return !draft_.trimmed().isEmpty(); }

int CallObjectivesModel::addArea() const
{
    // The open field comes before the limit check, so it stays in place until it is committed or
    // cancelled.
    if (isAdding_)
        return Field;
    return coach::CallObjectivesPolicy::canAddObjective(strip_.copilot().dealLink().objectives) ? AddButton : Limit;
}

bool CallObjectivesModel::addEnabled() const { return strip_.copilot().state().isEnabled; }

QString CallObjectivesModel::limitText() const
{
    return text("mac.copilot.objectives.max %lld", coach::CallObjectivesPolicy::maxObjectives);
}

void CallObjectivesModel::startAdding()
{
    if (isAdding_ || !addEnabled())
        return;
    isAdding_ = true;
    Q_EMIT changed();
}

void CallObjectivesModel::commitDraft()
{
    // Spaces around the text are dropped, and a blank draft leaves the field open and untouched.
    const QString trimmed = draft_.trimmed();
    if (trimmed.isEmpty())
        return;
    strip_.copilot().addObjective(trimmed);
    draft_.clear();
    // The field stays open, now empty, for the next objective; it closes only when the list is
    // full, and addArea then gives Limit.
    if (!coach::CallObjectivesPolicy::canAddObjective(strip_.copilot().dealLink().objectives))
        isAdding_ = false;
    Q_EMIT changed();
}

void CallObjectivesModel::cancelDraft()
{
    draft_.clear();
    isAdding_ = false;
    Q_EMIT changed();
}

// Emits nothing itself; a refresh of the rows comes through the strip's signal connected in the
// constructor.
void CallObjectivesModel::remove(const QString& id) { strip_.copilot().removeObjective(id); }

} // namespace talvo::desk

#include "moc_CallObjectivesModel.cpp"
