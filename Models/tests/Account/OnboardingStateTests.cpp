/*
 * Checks the onboarding state at two levels: how its JSON is read and written, and which wizard
 * step follows from it. The fixtures build one complete payload, and the tests replace a single
 * key at a time, so a failure points at that key. The rule tests then combine a decoded checklist,
 * a deal count and an optional step list, and compare the derived step. The last tests cover
 * copies with replaced parts and the sparse patch body. Expected JSON is compared as bytes, so key
 * order matters as much as content.
 */
#include "Models/Account/OnboardingState.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

const QByteArray kFreshChecklist = R"({"conceptSeen":false,"memorySeeded":0,"pipelineConfigured":false,
  "firstDeal":false,"teamInvited":false,"senderReady":false,"mcpConnected":false,"firstSequence":false})";
const QByteArray kSignals = R"({"dealCount":0,"memorySeeded":0,"dismissed":false})";

// Splices both arguments in as raw JSON, so a caller can pass a broken part but must keep the
// whole text well formed. The firstSteps key is left out on purpose of the payload's shape: the
// tests rely on it decoding to none.
QByteArray onboardingStateJson(const QByteArray& checklist = kFreshChecklist, const QByteArray& signalsJson = kSignals)
{
    return R"({"checklist":)" + checklist + R"(,"signals":)" + signalsJson
        + R"(,"isCrmEmpty":true,"audience":"creator","flow":"wizard","welcome":{"via":"card","inviterName":"Ada"},)"
          R"("rebrandIntro":{"tipId":"talvo-rebrand-intro","show":true}})";
}

// Fixes everything except the key and the done flag, the two values the wizard step cases vary.
OnboardingFirstStep onboardingStep(const char* key, bool done) { return {key, "x", std::nullopt, std::nullopt, done}; }

} // namespace

TEST(OnboardingStateCoding, StrictPartsFailLenientPartsBecomeNone)
{
    const auto state = decode<OnboardingState>(onboardingStateJson());
    EXPECT_EQ(state.flow, OnboardingFlow::wizard);
    EXPECT_EQ(state.welcome->entry(), OnboardingEntry::card);
    EXPECT_EQ(state.firstSteps, std::nullopt);
    // Encoding and decoding again must give an equal state, so a field that is read but not
    // written, or written under another key, shows up here.
    EXPECT_EQ(decode<OnboardingState>(encodeJson(state)), state);

    // The last value of a row says whether the whole state still decodes. The CRM flag, checklist
    // and signals are required and take the state down with them, while a malformed optional part
    // or an extra key does not.
    expectEdits<OnboardingState>(onboardingStateJson(),
                                 {
                                     {"isCrmEmpty", nullptr, false},
                                     {"isCrmEmpty", "1", false},
                                     {"checklist", nullptr, false},
                                     {"signals", "[]", false},
                                     {"audience", "7", true},
                                     {"welcome", R"({"inviterName":"Ada"})", true},
                                     {"rebrandIntro", R"({"tipId":"t"})", true},
                                     {"firstSteps", R"([{"key":"business"},3])", true},
                                     {"firstSteps", R"("business")", true},
                                     {"extra", "{}", true},
                                 });
    // Successful decoding alone cannot show what became of a bad part, so these rows look at the
    // part itself. One bad entry discards the whole firstSteps list: the valid business step ahead
    // of the 3 is not kept.
    const struct {
        const char* key;
        const char* raw;
        bool partIsNone;
    } lenientRows[] = {
        {"audience", "7", true},
        {"flow", R"("tour")", false}, // an unknown flow is the flow's own `unknown`
        {"welcome", R"({"inviterName":"Ada"})", true},
        {"rebrandIntro", R"({"tipId":"t","show":"yes"})", true},
        {"firstSteps", R"([{"key":"business","done":true},3])", true},
    };
    for (const auto& row : lenientRows) {
        const auto edited = decode<OnboardingState>(withKey(onboardingStateJson(), row.key, row.raw));
        // Any key not named in this chain falls through to firstSteps. A row for another part
        // therefore needs its own branch, or it would be judged by the wrong field.
        const bool none = std::string_view(row.key) == "audience" ? !edited.audience
            : std::string_view(row.key) == "flow"                 ? !edited.flow
            : std::string_view(row.key) == "welcome"              ? !edited.welcome
            : std::string_view(row.key) == "rebrandIntro"         ? !edited.rebrandIntro
                                                                  : !edited.firstSteps;
        EXPECT_EQ(none, row.partIsNone) << row.key;
    }
    // The row above only proves that flow holds something; this pins the value, so a silent fall
    // back to wizard would fail.
    EXPECT_EQ(decode<OnboardingState>(withKey(onboardingStateJson(), "flow", R"("tour")")).flow,
              OnboardingFlow::unknown);

    // Optional does not mean lenient inside the checklist: dismissedAt may be an empty text, but
    // the number 5 fails the decode. The business model accepts any text, so an unfamiliar one
    // does not cost the user the checklist.
    expectEdits<OnboardingChecklist>(kFreshChecklist,
                                     {{"memorySeeded", nullptr, false},
                                      {"memorySeeded", "true", false},
                                      {"firstSequence", nullptr, false},
                                      {"dismissedAt", R"("")", true},
                                      {"dismissedAt", "5", false},
                                      {"businessModel", R"("anything")", true}});
    // Flags and counts are not converted from lookalikes: 0 is not false, and a quoted 4 is not a
    // count. Only a real number is accepted for the optional contactCount.
    expectEdits<OnboardingSignals>(kSignals,
                                   {{"dealCount", nullptr, false},
                                    {"dismissed", "0", false},
                                    {"contactCount", "4", true},
                                    {"contactCount", R"("4")", false}});
}

// Without steps, or with an empty list, the checklist and deal count decide. A filled list takes
// over entirely: with five deals and a configured pipeline, a list lacking business still yields
// business, because a missing step counts as not done. A finished connect step ends the wizard
// even while firstPerson is open.
TEST(OnboardingStateRules, CurrentWizardStep)
{
    struct Row {
        const char* name;
        QByteArray checklist;
        qint64 dealCount;
        std::optional<QList<OnboardingFirstStep>> steps;
        std::optional<OnboardingWizardStep> expected;
    };
    // One seeding is enough to move past business here, although isMemorySeeded needs three.
    const QByteArray seededOnce = withKey(kFreshChecklist, "memorySeeded", "1");
    // Builds on the seeded checklist, so the rows using it have passed both business and pipeline;
    // only a deal, counted or flagged, is left to end the wizard.
    const QByteArray configured = withKey(seededOnce, "pipelineConfigured", "true");
    const Row rows[] = {
        {"fresh, no list", kFreshChecklist, 0, std::nullopt, OnboardingWizardStep::business},
        {"fresh, empty list", kFreshChecklist, 0, QList<OnboardingFirstStep>{}, OnboardingWizardStep::business},
        {"business model chosen", withKey(kFreshChecklist, "businessModel", R"("project")"), 0, std::nullopt,
         OnboardingWizardStep::pipeline},
        {"seeded once", seededOnce, 0, std::nullopt, OnboardingWizardStep::pipeline},
        {"pipeline configured", configured, 0, std::nullopt, OnboardingWizardStep::firstPerson},
        {"deals exist", configured, 2, std::nullopt, std::nullopt},
        {"first deal flag", withKey(configured, "firstDeal", "true"), 0, std::nullopt, std::nullopt},
        {"service list, connect done", kFreshChecklist, 0,
         QList<OnboardingFirstStep>{onboardingStep("business", true), onboardingStep("pipeline", true),
                                    onboardingStep("firstPerson", false), onboardingStep("connect", true)},
         std::nullopt},
        {"service list without business", configured, 5,
         QList<OnboardingFirstStep>{onboardingStep("pipeline", true), onboardingStep("firstPerson", true)},
         OnboardingWizardStep::business},
        {"first of two pipeline steps decides", kFreshChecklist, 0,
         QList<OnboardingFirstStep>{onboardingStep("business", true), onboardingStep("pipeline", false),
                                    onboardingStep("pipeline", true)},
         OnboardingWizardStep::pipeline},
        {"key case matters", kFreshChecklist, 0, QList<OnboardingFirstStep>{onboardingStep("Business", true)},
         OnboardingWizardStep::business},
    };
    for (const Row& row : rows) {
        OnboardingState state;
        state.checklist = decode<OnboardingChecklist>(row.checklist);
        // Qt defines signals as a macro unless its keywords are switched off, which is why the
        // member carries a trailing underscore while the JSON key does not.
        state.signals_.dealCount = row.dealCount;
        state.firstSteps = row.steps;
        EXPECT_EQ(state.currentWizardStep(), row.expected) << row.name;
    }
}

TEST(OnboardingStateRules, DefaultFirstStepsFollowTheChecklist)
{
    auto checklist = decode<OnboardingChecklist>(kFreshChecklist);
    checklist.teamInvited = true;
    checklist.mcpConnected = true;
    // Of the two flags set above, teamInvited completes invite, but mcpConnected leaves connect
    // open. The list order is part of the expectation, since QList equality compares position by
    // position.
    const QList<OnboardingFirstStep> expected{
        {"business", "", std::nullopt, 1.0, false},       {"pipeline", "", std::nullopt, 1.0, false},
        {"firstPerson", "", std::nullopt, 0.5, false},    {"connect", "", std::nullopt, 2.0, false},
        {"invite", "", std::nullopt, std::nullopt, true},
    };
    EXPECT_EQ(OnboardingFirstSteps::defaults(checklist, 0), expected);

    // Two different thresholds meet here: with a count of 2 the business step is already done,
    // while isMemorySeeded stays false until 3.
    checklist.memorySeeded = 2;
    EXPECT_FALSE(checklist.isMemorySeeded());
    EXPECT_TRUE(OnboardingFirstSteps::defaults(checklist, 0).at(0).done);
    checklist.memorySeeded = 3;
    EXPECT_TRUE(checklist.isMemorySeeded());
    EXPECT_FALSE(checklist.isDismissed());
    // Presence alone marks the checklist dismissed. The optional now holds a null string, and that
    // still counts, matching the empty text accepted when decoding.
    checklist.dismissedAt = QString();
    EXPECT_TRUE(checklist.isDismissed());
}

TEST(OnboardingStateRules, WizardStepsAndReplacing)
{
    using namespace OnboardingWizardStepRules;
    EXPECT_EQ(allCases(),
              (QList<OnboardingWizardStep>{OnboardingWizardStep::business, OnboardingWizardStep::pipeline,
                                           OnboardingWizardStep::firstPerson}));
    // Raw values start at 1, so 0 and 4 sit just outside the range and must give none rather than
    // the nearest step.
    const std::pair<qint64, std::optional<OnboardingWizardStep>> raws[] = {{0, std::nullopt},
                                                                           {1, OnboardingWizardStep::business},
                                                                           {3, OnboardingWizardStep::firstPerson},
                                                                           {4, std::nullopt}};
    for (const auto& [raw, step] : raws)
        EXPECT_EQ(fromRawValue(raw), step) << raw;
    EXPECT_EQ(fromStepKey("firstPerson"), OnboardingWizardStep::firstPerson);
    EXPECT_EQ(fromStepKey("Business"), std::nullopt);
    EXPECT_EQ(stepKey(OnboardingWizardStep::pipeline), "pipeline");

    const auto state = decode<OnboardingState>(onboardingStateJson());
    // An argument of none means keep the current value. Flipping the flag to false and back to
    // true must therefore restore a state equal to the first in all compared fields.
    const auto crmFilled = state.replacing(std::nullopt, std::nullopt, false);
    EXPECT_FALSE(crmFilled.isCrmEmpty);
    EXPECT_EQ(crmFilled.replacing(std::nullopt, std::nullopt, true), state);
    // Clearing flow needs an empty optional of the flow type, which counts as a given value.
    // Leaving the argument out keeps the flow, as the round trip above shows.
    EXPECT_EQ(state.replacing(std::nullopt, std::nullopt, std::nullopt, std::optional<OnboardingFlow>()).flow,
              std::nullopt);
    OnboardingSignals counted{4, 1, true, 10, std::nullopt};
    const auto replaced = state.replacing(std::nullopt, counted, std::nullopt, OnboardingFlow::colleague);
    EXPECT_EQ(replaced.signals_, counted);
    EXPECT_EQ(replaced.flow, OnboardingFlow::colleague);
    EXPECT_EQ(replaced.welcome, state.welcome);
    EXPECT_EQ(replaced.rebrandIntro, state.rebrandIntro);
}

TEST(OnboardingStateCoding, ChecklistPatchWritesOnlyWhatIsSet)
{
    EXPECT_EQ(encodeJson(OnboardingChecklistPatch{}), "{}");
    OnboardingChecklistPatch dismiss;
    dismiss.dismiss = true;
    EXPECT_EQ(encodeJson(dismiss), R"({"dismiss":true})");
    OnboardingChecklistPatch seeded;
    // Zero and false are set values and must be written; only unset fields disappear. The
    // assignments run in a different order from the expected JSON, showing that the encoder fixes
    // the key order.
    seeded.memorySeeded = 0;
    seeded.conceptSeen = false;
    seeded.dismissedAt = QStringLiteral("2026-05-01T10:00:00Z");
    EXPECT_EQ(encodeJson(seeded), R"({"conceptSeen":false,"memorySeeded":0,"dismissedAt":"2026-05-01T10:00:00Z"})");
}
