#pragma once

// A workspace's onboarding on the service: the checklist of set-up steps, the
// counts the service derives, the parts the onboarding screens show, and the
// wizard step they lead to.

#include "Models/Account/OnboardingEntry.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct OnboardingChecklist {
    bool conceptSeen = false;
    qint64 memorySeeded = 0; // a count, not a flag
    bool pipelineConfigured = false;
    bool firstDeal = false;
    bool teamInvited = false;
    bool senderReady = false;
    bool mcpConnected = false;
    bool firstSequence = false;
    std::optional<QString> dismissedAt;   // carried as received, never read as a date
    std::optional<QString> businessModel; // any text, as the service keeps it

    // Dismissed whenever a dismissal time is present, even an empty one.
    bool isDismissed() const { return dismissedAt.has_value(); }
    // Seeded from the third memory on.
    bool isMemorySeeded() const { return memorySeeded >= 3; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.conceptSeen, "conceptSeen");
        v(r.memorySeeded, "memorySeeded");
        v(r.pipelineConfigured, "pipelineConfigured");
        v(r.firstDeal, "firstDeal");
        v(r.teamInvited, "teamInvited");
        v(r.senderReady, "senderReady");
        v(r.mcpConnected, "mcpConnected");
        v(r.firstSequence, "firstSequence");
        v(r.dismissedAt, "dismissedAt");
        v(r.businessModel, "businessModel");
    }
    friend bool operator==(const OnboardingChecklist&, const OnboardingChecklist&) = default;
};

struct OnboardingSignals {
    qint64 dealCount = 0;
    qint64 memorySeeded = 0;
    bool dismissed = false;
    std::optional<qint64> contactCount;
    std::optional<qint64> seededContactCount;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealCount, "dealCount");
        v(r.memorySeeded, "memorySeeded");
        v(r.dismissed, "dismissed");
        v(r.contactCount, "contactCount");
        v(r.seededContactCount, "seededContactCount");
    }
    friend bool operator==(const OnboardingSignals&, const OnboardingSignals&) = default;
};

// The steps of the onboarding wizard, numbered from 1 as the service counts them.
enum class OnboardingWizardStep { business = 1, pipeline = 2, firstPerson = 3 };

namespace OnboardingWizardStepRules {
QList<OnboardingWizardStep> allCases();
std::optional<OnboardingWizardStep> fromRawValue(qint64 raw);
// "business", "pipeline" or "firstPerson", exactly.
std::optional<OnboardingWizardStep> fromStepKey(const QString& key);
QString stepKey(OnboardingWizardStep step);
} // namespace OnboardingWizardStepRules

namespace OnboardingFirstSteps {
// The five default first steps, done as the checklist and the deal count say.
QList<OnboardingFirstStep> defaults(const OnboardingChecklist& checklist, qint64 dealCount);
} // namespace OnboardingFirstSteps

// The answer of the onboarding state. The checklist, the signals and
// isCrmEmpty are strict; a bad optional part reads as none.
struct OnboardingState {
    OnboardingChecklist checklist;
    OnboardingSignals signals_;
    bool isCrmEmpty = false;
    std::optional<OnboardingAudience> audience;
    std::optional<OnboardingFlow> flow;
    std::optional<OnboardingWelcome> welcome;
    std::optional<QList<OnboardingFirstStep>> firstSteps;
    std::optional<OnboardingRebrandIntro> rebrandIntro;

    // The service's list when it has a step, else the defaults.
    QList<OnboardingFirstStep> effectiveFirstSteps() const;
    // The wizard step to show, or none once the wizard is over.
    std::optional<OnboardingWizardStep> currentWizardStep() const;
    // A copy with the given parts replaced. `flow` is replaced only when
    // given, and may be given as none to clear it.
    OnboardingState replacing(std::optional<OnboardingChecklist> newChecklist,
                              std::optional<OnboardingSignals> newSignals, std::optional<bool> newIsCrmEmpty,
                              std::optional<std::optional<OnboardingFlow>> newFlow = std::nullopt) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.checklist, "checklist");
        v(r.signals_, "signals");
        v(r.isCrmEmpty, "isCrmEmpty");
        v(r.audience, "audience", Field::lenient);
        v(r.flow, "flow", Field::lenient);
        v(r.welcome, "welcome", Field::lenient);
        v(r.firstSteps, "firstSteps", Field::lenient);
        v(r.rebrandIntro, "rebrandIntro", Field::lenient);
    }
    friend bool operator==(const OnboardingState&, const OnboardingState&) = default;
};

// The change of checklist flags: only what is set is sent, so it cannot clear dismissedAt.
struct OnboardingChecklistPatch {
    std::optional<bool> conceptSeen;
    std::optional<qint64> memorySeeded;
    std::optional<bool> pipelineConfigured;
    std::optional<bool> firstDeal;
    std::optional<bool> teamInvited;
    std::optional<bool> senderReady;
    std::optional<bool> mcpConnected;
    std::optional<bool> firstSequence;
    std::optional<QString> dismissedAt;
    std::optional<bool> dismiss;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.conceptSeen, "conceptSeen");
        v(r.memorySeeded, "memorySeeded");
        v(r.pipelineConfigured, "pipelineConfigured");
        v(r.firstDeal, "firstDeal");
        v(r.teamInvited, "teamInvited");
        v(r.senderReady, "senderReady");
        v(r.mcpConnected, "mcpConnected");
        v(r.firstSequence, "firstSequence");
        v(r.dismissedAt, "dismissedAt");
        v(r.dismiss, "dismiss");
    }
    friend bool operator==(const OnboardingChecklistPatch&, const OnboardingChecklistPatch&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingChecklist)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingSignals)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingState)
TALVO_DECLARE_JSON_CODEC(talvo::models::OnboardingChecklistPatch)
