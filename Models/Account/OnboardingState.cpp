/*
 * Works out which wizard step comes next from a list of first steps, and maps wizard steps to and
 * from their numbers and text keys. The list comes from the service or is built from the checklist
 * and the deal count. currentWizardStep() walks it in a fixed order, and the router relies on its
 * answer. Nothing here changes a state in place: replacing() returns an altered copy.
 */
#include "Models/Account/OnboardingState.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingChecklist)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingSignals)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingState)
TALVO_DEFINE_JSON_CODEC(talvo::models::OnboardingChecklistPatch)

namespace talvo::models {

namespace {

// The one table behind all four rule functions. Its row order is the order of allCases(), and a
// step without a row could not be found by number or key.
const struct {
    OnboardingWizardStep step;
    const char* key;
} wizardStepKeys[] = {
    {OnboardingWizardStep::business, "business"},
    {OnboardingWizardStep::pipeline, "pipeline"},
    {OnboardingWizardStep::firstPerson, "firstPerson"},
};

// The first step with the key decides; a key no step carries is not done.
bool isFirstStepDone(const QList<OnboardingFirstStep>& steps, const char* key)
{
    for (const OnboardingFirstStep& step : steps)
        if (step.key == QLatin1String(key))
            return step.done;
    return false;
}

} // namespace

QList<OnboardingWizardStep> OnboardingWizardStepRules::allCases()
{
    QList<OnboardingWizardStep> cases;
    for (const auto& entry : wizardStepKeys)
        cases.append(entry.step);
    return cases;
}

std::optional<OnboardingWizardStep> OnboardingWizardStepRules::fromRawValue(qint64 raw)
{
    // Searched rather than cast, so a number outside the enum, such as 0 or 4, gives none instead
    // of an invalid step.
    for (const auto& entry : wizardStepKeys)
        if (static_cast<qint64>(entry.step) == raw)
            return entry.step;
    return std::nullopt;
}

std::optional<OnboardingWizardStep> OnboardingWizardStepRules::fromStepKey(const QString& key)
{
    for (const auto& entry : wizardStepKeys)
        if (key == QLatin1String(entry.key))
            return entry.step;
    return std::nullopt;
}

QString OnboardingWizardStepRules::stepKey(OnboardingWizardStep step)
{
    for (const auto& entry : wizardStepKeys)
        if (entry.step == step)
            return QString::fromLatin1(entry.key);
    return QString();
}

QList<OnboardingFirstStep> OnboardingFirstSteps::defaults(const OnboardingChecklist& checklist, qint64 dealCount)
{
    // Keys are taken by position, so knownKeys() must hold at least five entries in the order of
    // the rows below.
    const QStringList& keys = OnboardingFirstStep::knownKeys();
    // The business step counts as done from the first seeded memory, earlier
    // than the checklist's own isMemorySeeded.
    return {
        {keys.at(0), QString(), std::nullopt, 1.0, checklist.memorySeeded > 0 || checklist.businessModel.has_value()},
        {keys.at(1), QString(), std::nullopt, 1.0, checklist.pipelineConfigured},
        {keys.at(2), QString(), std::nullopt, 0.5, dealCount > 0 || checklist.firstDeal},
        {keys.at(3), QString(), std::nullopt, 2.0, false},
        {keys.at(4), QString(), std::nullopt, std::nullopt, checklist.teamInvited},
    };
}

QList<OnboardingFirstStep> OnboardingState::effectiveFirstSteps() const
{
    // The service's list is taken whole and not merged with the defaults: a key it leaves out
    // counts as not done.
    if (firstSteps && !firstSteps->isEmpty())
        return *firstSteps;
    return OnboardingFirstSteps::defaults(checklist, signals_.dealCount);
}

std::optional<OnboardingWizardStep> OnboardingState::currentWizardStep() const
{
    const QList<OnboardingFirstStep> steps = effectiveFirstSteps();
    // The order of the checks decides, not the order of the list. With business and firstPerson
    // done but pipeline open, the answer is pipeline.
    if (!isFirstStepDone(steps, "business"))
        return OnboardingWizardStep::business;
    if (!isFirstStepDone(steps, "pipeline"))
        return OnboardingWizardStep::pipeline;
    // Either key ends the wizard, so a done "connect" step stands in for adding the first person.
    if (isFirstStepDone(steps, "firstPerson") || isFirstStepDone(steps, "connect"))
        return std::nullopt;
    return OnboardingWizardStep::firstPerson;
}

OnboardingState OnboardingState::replacing(std::optional<OnboardingChecklist> newChecklist,
                                           std::optional<OnboardingSignals> newSignals,
                                           std::optional<bool> newIsCrmEmpty,
                                           std::optional<std::optional<OnboardingFlow>> newFlow) const
{
    OnboardingState result = *this;
    if (newChecklist)
        result.checklist = std::move(*newChecklist);
    if (newSignals)
        result.signals_ = std::move(*newSignals);
    if (newIsCrmEmpty)
        result.isCrmEmpty = *newIsCrmEmpty;
    // Two levels of optional: std::nullopt leaves the flow alone, while an empty
    // std::optional<OnboardingFlow> is a given value and clears it.
    if (newFlow)
        result.flow = *newFlow;
    return result;
}

} // namespace talvo::models
