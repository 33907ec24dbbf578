/*
 * Tests how answers about service health, deal health, next best actions and timelines are
 * decoded, and how the body that changes an action's status is written. Two styles of reading
 * stand side by side: the patch answer treats a badly typed field as absent, while the other
 * answers refuse it. For the strict ones, expectEdits takes a valid answer and a list of
 * single-key edits, each stating whether the result should still decode.
 */
#include "Models/Deals/Intelligence.h"

#include "../Contacts/ContactTesting.h"
#include "../Deals/DealTesting.h"
#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(IntelligenceCoding, NbaPatchAnswerReadsAnyObject)
{
    // reason and reasonCount stay unset here: the matching case sends 7 and "3" for them, both of
    // the wrong type, and expects them to be dropped without losing the other three members.
    NbaPolicyProposal proposal;
    proposal.proposal = "stop_snooze";
    proposal.moveType = "snooze";
    proposal.message = "Rimandi spesso";
    struct Case {
        const char* answer;
        NbaPatchResponse expected;
    };
    // An empty policyProposal object still gives a proposal with nothing filled in, whereas a
    // string in its place gives none.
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
    // The leniency ends at the outer value, which has to be an object.
    EXPECT_THROW(decode<NbaPatchResponse>(R"("ok")"), DecodeError);
    EXPECT_THROW(decode<NbaPolicyProposal>("[]"), DecodeError);
}

TEST(IntelligenceCoding, HealthAndBatchRefreshDecodeStrictly)
{
    const auto health = decode<HealthResponse>(R"({"ok":true,"version":"1.4.2"})");
    EXPECT_EQ(decode<HealthResponse>(encodeJson(health)), health);
    expectEdits<HealthResponse>(R"({"ok":true,"version":"1.4.2"})",
                                {{"ok", nullptr, false}, {"version", "null", true}, {"version", "142", false}});
    const QByteArray batch = R"({"refreshed":12,"nbaGenerated":4,"errors":0})";
    EXPECT_EQ(decode<BatchRefreshResponse>(batch), (BatchRefreshResponse{12, 4, 0}));
    // A count has to be a whole JSON number, so "12" and 4.5 fail, while a key the type does not
    // know is ignored.
    expectEdits<BatchRefreshResponse>(batch,
                                      {{"errors", nullptr, false},
                                       {"refreshed", R"("12")", false},
                                       {"nbaGenerated", "4.5", false},
                                       {"skipped", "1", true}});
}

TEST(IntelligenceCoding, DealTimelineNeedsTheDealAndItsCounts)
{
    const QByteArray answer = R"({"deal":)" + kDealJson + R"(,"contact":)" + kContactJson
        + R"(,"counts":{"interactions":12,"transcripts":3,"audits":40}})";
    const auto timeline = decode<DealTimelineResponse>(answer);
    EXPECT_EQ(timeline.deal.id, "deal-7");
    ASSERT_TRUE(timeline.contact.has_value());
    EXPECT_EQ(timeline.contact->id, "c-12");
    EXPECT_EQ(timeline.counts, (DealTimelineResponse::TimelineCounts{12, 3, 40}));
    EXPECT_EQ(decode<DealTimelineResponse>(encodeJson(timeline)), timeline);
    EXPECT_EQ(decode<DealTimelineResponse>(withKey(answer, "contact", "null")).contact, std::nullopt);
    // The contact may be missing or null, but a bare id in its place is an error. The counts must
    // be complete: two of the three numbers are not enough.
    expectEdits<DealTimelineResponse>(answer,
                                      {{"contact", nullptr, true},
                                       {"contact", R"("c-12")", false},
                                       {"counts", nullptr, false},
                                       {"counts", R"({"interactions":1,"transcripts":0})", false},
                                       {"deal", nullptr, false}});
}

TEST(IntelligenceCoding, RefreshAnswerReadsTheHealthAndAnOptionalNextBestAction)
{
    const QByteArray answer = R"({"score":64,"label":"stalled","signals":{"stakeholderCount":2,
      "hasRecentTranscript":false,"hasNextActionDate":true,"isNextActionOverdue":true,
      "reasons":["Ferma da 3 settimane"]},
      "nba":{"action":"Chiamare il CFO","reason":"Nessuna risposta","urgency":"today"}})";
    const auto refreshed = decode<RefreshIntelligenceResponse>(answer);
    EXPECT_EQ(refreshed.score, 64);
    EXPECT_EQ(refreshed.label, DealHealthLabel::stalled);
    EXPECT_EQ(refreshed.healthSignals.stakeholderCount, 2);
    EXPECT_TRUE(refreshed.healthSignals.isNextActionOverdue);
    ASSERT_TRUE(refreshed.nba.has_value());
    EXPECT_EQ(refreshed.nba->urgency, QStringLiteral("today"));
    EXPECT_EQ(decode<RefreshIntelligenceResponse>(encodeJson(refreshed)), refreshed);
    // A label outside the known set becomes unknown, so a new one does not break decoding; a
    // missing label still fails, as the last edit below shows.
    EXPECT_EQ(decode<RefreshIntelligenceResponse>(withKey(answer, "label", R"("critical")")).label,
              DealHealthLabel::unknown);
    // nba is optional as a whole but not in part: once present, it fails with just an action, or
    // with an urgency that is not text.
    expectEdits<RefreshIntelligenceResponse>(answer,
                                             {{"nba", nullptr, true},
                                              {"nba", R"({"action":"x"})", false},
                                              {"nba", R"({"action":"x","reason":"y","urgency":1})", false},
                                              {"signals", nullptr, false},
                                              {"score", "64.5", false},
                                              {"label", nullptr, false}});
}

TEST(IntelligenceCoding, NbaPatchBodyWritesOnlyWhatIsGiven)
{
    struct Case {
        NbaPatchBody body;
        const char* expected;
    };
    // Members are given in the order status, reason, snoozeUntil, and an unset one leaves its key
    // out. In the last case the reason is set but holds no text, so its key is still written; a
    // snooze time goes out as a millisecond number.
    const Case cases[] = {
        {{NbaStatus::snoozed, std::nullopt, std::nullopt}, R"({"status":"snoozed"})"},
        {{NbaStatus::snoozed, std::nullopt, Date::fromMilliseconds(1767225600000)},
         R"({"status":"snoozed","snoozeUntil":1767225600000})"},
        {{NbaStatus::discarded, QStringLiteral("Non pertinente"), std::nullopt},
         R"({"status":"discarded","reason":"Non pertinente"})"},
        {{NbaStatus::done, QString(), std::nullopt}, R"({"status":"done","reason":""})"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(encodesAs(c.body, c.expected)) << encodeJson(c.body).constData();
}
