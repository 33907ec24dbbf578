#include "Models/CallOutcome/CallOutcome.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

QByteArray callOutcomeAnswer()
{
    return R"({"interaction":)" + kApiInteraction
        + R"(,"taskCompleted":true,"outreachState":"paused","followUpTaskId":"t-2",
        "proposals":{"count":3,"sourceType":"interaction","sourceId":"int-1"}})";
}

} // namespace

TEST(CallOutcomeCoding, AnswerReadsTaskCompletedAndProposalsLeniently)
{
    const auto full = decode<CallOutcomeResponse>(callOutcomeAnswer());
    EXPECT_TRUE(full.taskCompleted);
    EXPECT_EQ(full.interaction.id, "int-1");
    EXPECT_EQ(full.proposals, (CallOutcomeProposals{3, QStringLiteral("interaction"), QStringLiteral("int-1")}));

    EXPECT_FALSE(decode<CallOutcomeResponse>(withKey(callOutcomeAnswer(), "taskCompleted", nullptr)).taskCompleted);
    EXPECT_FALSE(decode<CallOutcomeResponse>(withKey(callOutcomeAnswer(), "taskCompleted", "null")).taskCompleted);
    EXPECT_EQ(decode<CallOutcomeResponse>(withKey(callOutcomeAnswer(), "proposals", R"("3")")).proposals, std::nullopt);
    expectEdits<CallOutcomeResponse>(callOutcomeAnswer(),
                                     {{"interaction", nullptr, false},
                                      {"interaction", R"({"id":"x"})", false},
                                      {"taskCompleted", R"("yes")", false},
                                      {"outreachState", "1", false},
                                      {"followUpTaskId", "null", true},
                                      {"proposals", "[]", true},
                                      {"proposals", "null", true}});
}

TEST(CallOutcomeCoding, ProposalCountIsAnIntegerOrAnIntegerText)
{
    struct Case {
        const char* count; // raw JSON, nullptr for a missing key
        qint64 expected;
    };
    const Case cases[] = {
        {"7", 7},
        {R"("7")", 7},
        {R"("+7")", 7},
        {R"("-3")", -3},
        {R"("7a")", 0},
        {R"("")", 0},
        {R"("-")", 0},
        {R"(" 7")", 0},
        {R"("+-7")", 0},
        {R"("9223372036854775808")", 0},
        {R"("9223372036854775807")", 9223372036854775807},
        {"3.5", 0},
        {"7.0", 7},
        {"1e300", 0},
        {"18446744073709551615", 0},
        {"null", 0},
        {nullptr, 0},
        {"true", 0},
    };
    const QByteArray proposals = R"({"count":1,"sourceType":"deal","sourceId":"d-1"})";
    for (const Case& c : cases) {
        const auto decoded = decode<CallOutcomeProposals>(withKey(proposals, "count", c.count));
        EXPECT_EQ(decoded.count, c.expected) << (c.count ? c.count : "missing");
        EXPECT_EQ(decoded.sourceType, QStringLiteral("deal"));
    }
    const auto wrongTexts = decode<CallOutcomeProposals>(R"({"count":2,"sourceType":5,"sourceId":[]})");
    EXPECT_EQ(wrongTexts, (CallOutcomeProposals{2, std::nullopt, std::nullopt}));
    EXPECT_THROW(decode<CallOutcomeProposals>("[]"), DecodeError);
}

TEST(CallOutcomeCoding, BodyWritesOnlyTheFieldsGiven)
{
    CallOutcomeBody body;
    body.contactId = "c-1";
    body.outcome = "no_answer";
    EXPECT_EQ(encodeJson(body), R"({"contactId":"c-1","outcome":"no_answer"})");
    body.dealId = "d-1";
    body.taskId = "t-1";
    body.durationSec = 95;
    body.notes = "";
    body.occurredAt = 1714642200000;
    EXPECT_EQ(encodeJson(body),
              R"({"contactId":"c-1","dealId":"d-1","taskId":"t-1","outcome":"no_answer",)"
              R"("durationSec":95,"notes":"","occurredAt":1714642200000})");
}
