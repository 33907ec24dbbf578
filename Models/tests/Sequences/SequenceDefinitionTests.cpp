/*
 * Pins down which parts of a sequence definition are forgiving and which make decoding fail. Steps
 * are tested alone first, then inside a definition, where one bad step empties the list instead of
 * failing the definition. Expected texts and key lists are compared in order, so they also fix the
 * order in which keys are written. The summaries at the end follow a stricter rule, and a bad one
 * fails its whole response.
 */
#include "Models/Sequences/SequenceDefinition.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(SequenceDefinitionStep, DefaultsAndLenientTemplatesAndThreading)
{
    // An empty object is a valid step. Defaults are written back out, whereas absent optional
    // values leave no key.
    const auto empty = decode<SequenceDefinitionStep>("{}");
    EXPECT_EQ(empty.stepNumber, 0);
    EXPECT_EQ(empty.channel, QStringLiteral("email"));
    EXPECT_EQ(empty.delayDays, 0);
    EXPECT_EQ(empty.condition, QStringLiteral("always"));
    EXPECT_EQ(empty.subjectTemplate, std::nullopt);
    EXPECT_EQ(empty.bodyTemplate, std::nullopt);
    EXPECT_FALSE(empty.replyInThread);
    EXPECT_EQ(encodeJson(empty),
              R"({"stepNumber":0,"channel":"email","delayDays":0,"condition":"always","replyInThread":false})");

    // Text is not converted to a flag: "yes" reads as false, the default, without failing the
    // step.
    EXPECT_FALSE(decode<SequenceDefinitionStep>(R"({"replyInThread":"yes"})").replyInThread);
    EXPECT_TRUE(decode<SequenceDefinitionStep>(R"({"replyInThread":true})").replyInThread);
    // Templates of the wrong type count as absent. The wrong types for delayDays and title below
    // fail the step instead.
    EXPECT_EQ(decode<SequenceDefinitionStep>(R"({"subjectTemplate":1,"bodyTemplate":["x"]})").bodyTemplate,
              std::nullopt);
    EXPECT_EQ(decode<SequenceDefinitionStep>(R"({"channel":null})").channel, QStringLiteral("email"));
    decodeFailure<SequenceDefinitionStep>(R"({"delayDays":"3"})");
    decodeFailure<SequenceDefinitionStep>(R"({"title":3})");

    const QByteArray full =
        R"({"id":"s1","stepNumber":2,"channel":"linkedin","templateId":"t","title":"Ciao",)"
        R"("delayDays":3,"condition":"no_reply","subjectTemplate":"Oggetto","bodyTemplate":"Corpo",)"
        R"("replyInThread":true})";
    // Compared as text, so key order and number spelling must match the input exactly.
    EXPECT_EQ(encodeJson(decode<SequenceDefinitionStep>(full)), full);
}

TEST(SequenceDefinition, StepsAreWholeOrEmptyAndTheRestIsStrictOrDefaulted)
{
    // The base leaves out active and draftMode, so the checks on it also cover their defaults.
    const QByteArray base = R"({"id":"q1","name":"Benvenuto","updatedAt":"2025-03-03T09:00:00Z",)"
                            R"("steps":[{"stepNumber":1},{"stepNumber":2,"delayDays":2}]})";
    const auto definition = decode<SequenceDefinition>(base);
    EXPECT_TRUE(definition.active);
    EXPECT_EQ(definition.steps.size(), 2);

    // The list is taken whole or not at all: the second step has a bad delayDays, and the valid
    // first step is dropped with it.
    EXPECT_TRUE(
        decode<SequenceDefinition>(withKey(base, "steps", R"([{"stepNumber":1},{"delayDays":"3"}])")).steps.isEmpty());
    EXPECT_TRUE(decode<SequenceDefinition>(withKey(base, "steps", R"("x")")).steps.isEmpty());
    EXPECT_TRUE(decode<SequenceDefinition>(withKey(base, "steps", nullptr)).steps.isEmpty());
    EXPECT_FALSE(decode<SequenceDefinition>(withKey(base, "active", "false")).active);
    decodeFailure<SequenceDefinition>(withKey(base, "active", R"("no")"));
    decodeFailure<SequenceDefinition>(withKey(base, "updatedAt", nullptr));
    decodeFailure<SequenceDefinition>(withKey(base, "name", nullptr));

    // A null raw removes draftMode; ai is the expected answer of usesAiDrafts.
    struct Case {
        const char* raw;
        std::optional<QString> draftMode;
        bool ai;
    };
    const Case modes[] = {
        {"1", std::nullopt, false},
        {R"("ai")", QStringLiteral("ai"), true},
        {R"("AI")", QStringLiteral("AI"), false},
        {nullptr, std::nullopt, false},
    };
    // The mode is kept as sent but matched exactly: "AI" survives decoding with its capitals and
    // yet does not turn AI drafts on.
    for (const auto& c : modes) {
        const auto decoded = decode<SequenceDefinition>(withKey(base, "draftMode", c.raw));
        EXPECT_EQ(decoded.draftMode, c.draftMode) << (c.raw ? c.raw : "(missing)");
        EXPECT_EQ(decoded.usesAiDrafts(), c.ai) << (c.raw ? c.raw : "(missing)");
    }

    // The active key appears although the base has none, because the default is written. The unset
    // description and draftMode do not.
    auto kept = decode<SequenceDefinition>(withKey(base, "steps", "[]"));
    EXPECT_EQ(encodedKeys(kept), (QStringList{"id", "name", "active", "steps", "updatedAt"}));
    kept.description = QStringLiteral("d");
    kept.draftMode = QStringLiteral("ai");
    EXPECT_EQ(encodedKeys(kept),
              (QStringList{"id", "name", "description", "active", "steps", "updatedAt", "draftMode"}));
    EXPECT_EQ(decode<SequenceDefinition>(encodeJson(kept)), kept);
}

TEST(CrmSequenceSummary, IdentityAndStrictDecoding)
{
    const QByteArray base = R"({"key":"welcome","name":"Benvenuto","engine":"v2","sequenceId":"s-9",)"
                            R"("active":true,"stepCount":3})";
    EXPECT_EQ(decode<CrmSequenceSummary>(base).id(), QStringLiteral("s-9"));
    // The identity is sequenceId when there is one, and otherwise falls back to key.
    EXPECT_EQ(decode<CrmSequenceSummary>(withKey(base, "sequenceId", nullptr)).id(), QStringLiteral("welcome"));
    EXPECT_EQ(encodeJson(decode<CrmSequenceSummary>(base)), base);
    decodeFailure<CrmSequenceSummary>(withKey(base, "engine", nullptr));
    decodeFailure<CrmSequenceSummary>(withKey(base, "activeCount", R"("2")"));
    // Unlike the steps of a definition, one bad summary here fails the response even though the
    // first is valid.
    decodeFailure<CrmSequenceSummariesResponse>(QByteArray(R"({"sequences":[)") + base + ","
                                                + withKey(base, "engine", nullptr) + "]}");
    EXPECT_EQ(decode<CrmSequenceSummariesResponse>(QByteArray(R"({"sequences":[)") + base + "]}").sequences.size(), 1);

    const auto a = decode<CrmSequenceSummary>(base);
    auto b = a;
    // The base has no activeCount, so this turns an absent count into zero. Equality and hash must
    // both tell them apart.
    b.activeCount = 0;
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a), qHash(b));
}
