/*
 * Covers the wizard's exchange with the service and the rules for its suggested stages. Answers
 * are decoded strictly, so one bad nested entry rejects the whole answer, in contrast to the
 * lenient parts of the onboarding state. Request bodies are checked as exact bytes, which pins
 * both key order and the omission of unset fields. The rule test then derives stage keys from
 * labels and checks that the built-in stage lists follow the same derivation.
 */
#include "Models/Account/OnboardingWizard.h"
#include "Support/Coding/WireText.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(OnboardingWizardCoding, AnswersAreStrict)
{
    const QByteArray prefill = R"({"source":"web","prefill":{"sector":{"value":"Consulenza","confidence":0.8},
      "businessModel":{"value":"subscription"}},"domain":"ostrel.it"})";
    const auto answer = decode<OnboardingPrefillResponse>(prefill);
    EXPECT_TRUE(answer.hasWebPrefill());
    EXPECT_EQ(answer.prefill->businessModel->value, QStringLiteral("subscription"));
    EXPECT_EQ(decode<OnboardingPrefillResponse>(encodeJson(answer)), answer);
    // A literal null for prefill is accepted as none, but a value of the wrong type is an error
    // rather than none.
    expectEdits<OnboardingPrefillResponse>(
        prefill,
        {{"source", nullptr, false}, {"prefill", R"("x")", false}, {"prefill", "null", true}, {"domain", "1", false}});
    // Two conditions must hold together: the source is exactly web, in lower case, and a prefill
    // object is present. An empty object is enough, since its fields are not inspected.
    const struct {
        const char* json;
        bool hasWebPrefill;
    } webRows[] = {
        {R"({"source":"web"})", false},
        {R"({"source":"web","prefill":{}})", true},
        {R"({"source":"Web","prefill":{}})", false},
    };
    for (const auto& row : webRows)
        EXPECT_EQ(decode<OnboardingPrefillResponse>(row.json).hasWebPrefill(), row.hasWebPrefill) << row.json;
    // A null confidence is read as none and then left out when written, so null does not survive a
    // round trip.
    EXPECT_EQ(encodeJson(decode<OnboardingPrefillField>(R"({"value":"x","confidence":null})")), R"({"value":"x"})");

    // The second stage has an empty key, which makes its id fall back to the label Vinto; a
    // vertical, given here with a label alone, uses that label as its id.
    const QByteArray suggestion = R"({"source":"ai","stages":[{"key":"lead","label":"Lead","probability":10},
      {"key":"","label":"Vinto","probability":100,"kind":"won","tint":"green"}],"verticals":[{"label":"Retail"}]})";
    const auto suggested = decode<OnboardingSuggestPipelineResponse>(suggestion);
    EXPECT_TRUE(suggested.isAISuggestion());
    EXPECT_EQ(suggested.stages.at(0).id(), "lead");
    EXPECT_EQ(suggested.stages.at(1).id(), "Vinto");
    EXPECT_EQ(suggested.verticals.at(0).id(), "Retail");
    // The second stage lacks its probability. The valid first stage does not rescue the answer:
    // the decode throws instead of returning a shortened list.
    EXPECT_THROW(decode<OnboardingSuggestPipelineResponse>(
                     R"({"source":"ai","stages":[{"key":"a","label":"A","probability":1},{"key":"b","label":"B"}],
                        "verticals":[]})"),
                 DecodeError);
    // An empty stages list is a valid answer, whereas a missing verticals list or a vertical
    // without a label is not.
    expectEdits<OnboardingSuggestPipelineResponse>(
        suggestion,
        {{"verticals", nullptr, false}, {"verticals", R"([{"color":"red"}])", false}, {"stages", "[]", true}});

    // The nested checklist carries the count 3, the smallest the state tests accept as seeded, so
    // this also shows that the answer hands over a fully usable checklist.
    const QByteArray seeded = R"({"checklist":{"conceptSeen":true,"memorySeeded":3,"pipelineConfigured":false,
      "firstDeal":false,"teamInvited":false,"senderReady":false,"mcpConnected":false,"firstSequence":false},
      "files":["azienda.md"]})";
    EXPECT_TRUE(decode<OnboardingSeedMemoryResponse>(seeded).checklist.isMemorySeeded());
    expectEdits<OnboardingSeedMemoryResponse>(seeded, {{"files", R"(["a",2])", false}, {"files", nullptr, false}});
    EXPECT_THROW(decode<OnboardingConfigurePipelineResponse>("{}"), DecodeError);
}

TEST(OnboardingWizardCoding, BodiesWriteOnlyWhatIsSet)
{
    EXPECT_EQ(encodeJson(OnboardingPrefillRequest{}), "{}");
    EXPECT_EQ(encodeJson(OnboardingSeedMemoryRequest{"Consulenza", "Fiscale", "PMI", std::nullopt, "project"}),
              R"({"sector":"Consulenza","services":"Fiscale","idealCustomer":"PMI","businessModel":"project"})");
    EXPECT_EQ(encodeJson(OnboardingBusinessModelRequest{"other"}), R"({"businessModel":"other"})");
    EXPECT_EQ(encodeJson(OnboardingSuggestPipelineRequest{"Retail", std::nullopt, std::nullopt}),
              R"({"sector":"Retail"})");
    OnboardingConfigurePipelineRequest configure;
    // The stage's unset kind and tint vanish from the JSON, but verticals is written as an empty
    // list even though nothing assigned it.
    configure.stages = {{"lead", "Lead", 10, std::nullopt, std::nullopt}};
    EXPECT_EQ(encodeJson(configure), R"({"stages":[{"key":"lead","label":"Lead","probability":10}],"verticals":[]})");
}

TEST(OnboardingWizardRules, StageKeysAndPresets)
{
    // Accents are dropped, letters lowered, and each run of other characters becomes one
    // underscore, with none left at the ends: "  Fase 2 — Offerta!  " gives fase_2_offerta.
    // Letters outside the Latin alphabet survive, as the Greek row shows. A label with no usable
    // characters yields stage, so the key is not empty.
    const std::pair<QString, QString> keys[] = {
        {"Lettera d'incarico", "lettera_d_incarico"},
        {"Demo o sopralluogo", "demo_o_sopralluogo"},
        {"Perso", "perso"},
        {"---", "stage"},
        {"", "stage"},
        {QStringLiteral("Qualità   Città"), "qualita_citta"},
        {QStringLiteral("  Fase 2 — Offerta!  "), "fase_2_offerta"},
        {QStringLiteral("Ε\u0301λληνικά"), QStringLiteral("ελληνικα")},
    };
    for (const auto& [label, key] : keys)
        EXPECT_EQ(OnboardingBusinessModelRules::stageKey(label), key) << label.toStdString();

    const auto recurring = OnboardingBusinessModelRules::defaultStages(OnboardingBusinessModel::recurringService);
    // Stops the test when the size differs, because the indexed reads below need those entries to
    // exist.
    ASSERT_EQ(recurring.size(), 6);
    EXPECT_EQ(recurring.at(3), (OnboardingStageDraft{"lettera_d_incarico", "Lettera d'incarico", 80, "open", {}}));
    EXPECT_EQ(recurring.at(4).kind, QStringLiteral("won"));
    // Built-in stages leave the tint unset for each business model, so a caller has to cope with
    // none.
    for (const auto model : allCases<OnboardingBusinessModel>())
        for (const auto& stage : OnboardingBusinessModelRules::defaultStages(model))
            EXPECT_EQ(stage.tint, std::nullopt) << stage.label.toStdString();
    EXPECT_EQ(OnboardingBusinessModelRules::defaultStages(OnboardingBusinessModel::other).at(3).probability, 70);
    EXPECT_EQ(OnboardingBusinessModelRules::defaultStages(OnboardingBusinessModel::physicalProduct).at(1).key,
              "demo_o_sopralluogo");
}
