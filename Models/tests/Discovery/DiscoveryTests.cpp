/*
 * Checks the request bodies and answers exchanged when suggestions are counted, dismissed,
 * snoozed, applied, scanned for or sent as follow-ups. Answers are read tolerantly: a bad value
 * inside an object is dropped or replaced by a default, but an answer that is not an object
 * throws. Request bodies are compared as exact JSON text, so key order and the omission of unset
 * keys are part of what is tested.
 */
#include "Models/Discovery/Discovery.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(DiscoveryCoding, PendingByContactKeepsOnlyReadableCounts)
{
    // Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Text counts if it is a
    // whole number, hence "7" but not "2.5". Values outside qint64 are dropped, yet its maximum in
    // c13 must survive exactly, which a detour through double would not allow.
    const auto pending = decode<DiscoveryPendingByContact>(
        R"({"c1":4,"c2":2.9,"c3":"7","c4":"sette","c5":null,"c6":-2.9,"c7":"-3","c8":true,"c9":[1],"c10":{},
            "c11":1e300,"c12":-1e19,"c13":9223372036854775807,"c14":18446744073709551615,"c15":"2.5"})");
    const QMap<QString, qint64> expected{{"c1", 4},  {"c2", 2},  {"c3", 7},
                                         {"c6", -2}, {"c7", -3}, {"c13", 9223372036854775807}};
    EXPECT_EQ(pending.counts, expected);
    EXPECT_TRUE(decode<DiscoveryPendingByContact>("{}").counts.isEmpty());
    EXPECT_THROW(decode<DiscoveryPendingByContact>("[]"), DecodeError);
    EXPECT_THROW(decode<DiscoveryPendingByContact>(R"("c1")"), DecodeError);
}

TEST(DiscoveryCoding, DismissAnswerReadsSuccessAndTheOutcomeFromOneObject)
{
    struct Case {
        const char* answer;
        bool success;
        DiscoveryDecisionOutcome outcome;
    };
    // Success is false only for a literal false; missing, null and "no" all read as true. The
    // outcome lists queueZero, momentumGained, streak and the medal, each dropped on its own if
    // unreadable. A medal needs a non-empty id, while its name and reward may be missing.
    const Case cases[] = {
        {"{}", true, {}},
        {R"({"success":false,"streak":4})", false, {std::nullopt, std::nullopt, 4, std::nullopt}},
        {R"({"success":"no","queueZero":true,"momentumGained":"x"})", true, {true, std::nullopt, std::nullopt, {}}},
        {R"({"success":null,"medalUnlocked":{"id":"m1","name":"Pioniere","xpReward":50}})",
         true,
         {std::nullopt, std::nullopt, std::nullopt, DiscoveryMedalUnlock{"m1", "Pioniere", 50}}},
        {R"({"success":true,"medalUnlocked":{"id":"m1"},"streak":2.5})",
         true,
         {std::nullopt, std::nullopt, 2, DiscoveryMedalUnlock{"m1", std::nullopt, std::nullopt}}},
        {R"({"medalUnlocked":{"id":"","name":"Pioniere"},"momentumGained":-2.9})", true, {std::nullopt, -2, {}, {}}},
    };
    for (const Case& c : cases) {
        const auto decoded = decode<DiscoveryDismissResponse>(c.answer);
        EXPECT_EQ(decoded.success, c.success) << c.answer;
        EXPECT_EQ(decoded.outcome, c.outcome) << c.answer;
    }
    EXPECT_THROW(decode<DiscoveryDismissResponse>("[]"), DecodeError);

    // The outcome is read from an answer but not written, so the streak of 4 does not appear.
    DiscoveryDismissResponse withOutcome;
    withOutcome.success = false;
    withOutcome.outcome.streak = 4;
    EXPECT_EQ(encodeJson(withOutcome), R"({"success":false})");
    EXPECT_EQ(encodeJson(decode<DiscoveryDismissResponse>("{}")), R"({"success":true})");
}

TEST(DiscoveryCoding, SnoozeDaysStayWithinOneToThirty)
{
    // Out-of-range days are clamped, not refused: 0 and -3 become 1, and 45 becomes 30. The JSON
    // must carry the clamped number too.
    const std::pair<qint64, qint64> cases[] = {{0, 1}, {-3, 1}, {45, 30}, {7, 7}, {1, 1}, {30, 30}};
    for (const auto& [given, sent] : cases) {
        EXPECT_EQ(DiscoverySnoozeBody(given).days(), sent) << given;
        EXPECT_EQ(encodeJson(DiscoverySnoozeBody(given)), QByteArray(R"({"days":)") + QByteArray::number(sent) + "}");
    }
}

TEST(DiscoveryCoding, FollowupOverridesDependOnTheAction)
{
    // One set fills every field and the other has just template values, to show what each action
    // lets through.
    DiscoveryFollowupSendOverrides all;
    all.subject = "Riepilogo";
    all.body = "Grazie della chiamata";
    all.templateVars = QStringList{"nome"};
    DiscoveryFollowupSendOverrides varsOnly;
    varsOnly.templateVars = QStringList{"nome"};

    struct Case {
        const char* name;
        DiscoveryFollowupSendBody body;
        const char* json;
    };
    // Sending keeps all edits, while a hand-off keeps the body alone. When nothing is left, the
    // overrides key is omitted instead of written as an empty object. An empty hand-off text is
    // still a text and is written as "", unlike nullopt.
    const Case cases[] = {
        {"send keeps every edit", DiscoveryFollowupSendBody::make(DiscoveryFollowupAction::send, all),
         R"({"action":"send","overrides":{"subject":"Riepilogo","body":"Grazie della chiamata",)"
         R"("templateVars":["nome"]}})"},
        {"send keeps template values alone", DiscoveryFollowupSendBody::make(DiscoveryFollowupAction::send, varsOnly),
         R"({"action":"send","overrides":{"templateVars":["nome"]}})"},
        {"send without edits", DiscoveryFollowupSendBody::make(DiscoveryFollowupAction::send, std::nullopt),
         R"({"action":"send"})"},
        {"send with empty edits",
         DiscoveryFollowupSendBody::make(DiscoveryFollowupAction::send, DiscoveryFollowupSendOverrides{}),
         R"({"action":"send"})"},
        {"hand-off keeps only the text", DiscoveryFollowupSendBody::make(DiscoveryFollowupAction::handoffDone, all),
         R"({"action":"handoff_done","overrides":{"body":"Grazie della chiamata"}})"},
        {"hand-off drops template values",
         DiscoveryFollowupSendBody::make(DiscoveryFollowupAction::handoffDone, varsOnly),
         R"({"action":"handoff_done"})"},
        {"hand-off with an empty text", DiscoveryFollowupSendBody::handoffDone(QString()),
         R"({"action":"handoff_done","overrides":{"body":""}})"},
        {"hand-off without a text", DiscoveryFollowupSendBody::handoffDone(std::nullopt),
         R"({"action":"handoff_done"})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encodeJson(c.body), QByteArray(c.json)) << c.name;
}

TEST(DiscoveryCoding, ApplyAndScanBodiesWriteTheirKeys)
{
    // Overrides that are not set leave no key behind, so an untouched body is an empty object.
    EXPECT_EQ(encodeJson(DiscoveryApplyBody{}), "{}");
    DiscoveryApplyOverrides overrides;
    overrides.createTask = true;
    overrides.dealValue = 1200.5;
    overrides.enrichmentChanges = AnyCodable::Map{{"title", AnyCodable("CFO")}};
    EXPECT_EQ(encodeJson(DiscoveryApplyBody{overrides}),
              R"({"overrides":{"createTask":true,"dealValue":1200.5,"enrichmentChanges":{"title":"CFO"}}})");
    EXPECT_EQ(encodeJson(DiscoveryScanBody{14, 50}), R"({"daysBack":14,"maxItems":50})");
}
