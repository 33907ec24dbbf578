/*
 * Checks how answers about suggested actions, service health and batch refreshes are read. The
 * patch answer is lenient key by key, while health and refresh counts are strict about types and
 * required keys.
 */
#include "Models/Api/Intelligence.h"

#include "ApiTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(IntelligenceCoding, NbaPatchAnswerReadsAnyObject)
{
    // reason and reasonCount keep their defaults, because the answer below sends 7 and "3", which
    // must be ignored.
    NbaPolicyProposal proposal;
    proposal.proposal = "stop_snooze";
    proposal.moveType = "snooze";
    proposal.message = "Rimandi spesso";
    struct Case {
        const char* answer;
        NbaPatchResponse expected;
    };
    // Expected order is ok, status, policyProposal. A proposal that is a string becomes nullopt,
    // but an empty object gives a present proposal with default fields.
    const Case cases[] = {
        {"{}", {}},
        {R"({"ok":"ok","status":"done"})", {std::nullopt, QStringLiteral("done"), std::nullopt}},
        {R"({"ok":true,"status":3,"policyProposal":"x"})", {true, std::nullopt, std::nullopt}},
        {R"({"policyProposal":{"proposal":"stop_snooze","moveType":"snooze","reason":7,"reasonCount":"3",
            "message":"Rimandi spesso"}})",
         {std::nullopt, std::nullopt, proposal}},
        {R"({"policyProposal":{}})", {std::nullopt, std::nullopt, NbaPolicyProposal{}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode<NbaPatchResponse>(c.answer), c.expected) << c.answer;
    EXPECT_EQ(decode<NbaPolicyProposal>(R"({"reasonCount":4,"reason":"r"})").reasonCount, 4);
    // Leniency needs an object to start from; a bare string or list throws.
    EXPECT_THROW(decode<NbaPatchResponse>(R"("ok")"), DecodeError);
    EXPECT_THROW(decode<NbaPolicyProposal>("[]"), DecodeError);
}

TEST(IntelligenceCoding, HealthAndBatchRefreshDecodeStrictly)
{
    const auto health = decode<HealthResponse>(R"({"ok":true,"version":"1.4.2"})");
    EXPECT_EQ(decode<HealthResponse>(encodeJson(health)), health);
    // version may be null, but the number 142 is not turned into text.
    expectEdits<HealthResponse>(R"({"ok":true,"version":"1.4.2"})",
                                {{"ok", nullptr, false}, {"version", "null", true}, {"version", "142", false}});
    const QByteArray batch = R"({"refreshed":12,"nbaGenerated":4,"errors":0})";
    EXPECT_EQ(decode<BatchRefreshResponse>(batch), (BatchRefreshResponse{12, 4, 0}));
    // Counts must be whole numbers: "12" and 4.5 are refused. The unknown key skipped is ignored.
    expectEdits<BatchRefreshResponse>(batch,
                                      {{"errors", nullptr, false},
                                       {"refreshed", R"("12")", false},
                                       {"nbaGenerated", "4.5", false},
                                       {"skipped", "1", true}});
}
