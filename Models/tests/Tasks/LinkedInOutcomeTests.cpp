/*
 * Checks how LinkedInOutcome and LinkedInOutcomeResponse travel through JSON, and which texts an
 * outcome shows. Wire values are tested in both directions, so a value that decodes but encodes
 * differently fails too. The language is shared state set through ModelLocalization, so an
 * expected text has to follow the call that selects its locale.
 */
#include "Models/Tasks/LinkedInOutcome.h"
#include "Models/tests/ModelTesting.h"

#include "Support/Coding/WireText.h"

namespace talvo::models {
namespace {

TEST(LinkedInOutcomeCoding, OnlyTheThreeRawValuesDecode)
{
    const std::pair<const char*, LinkedInOutcome> known[] = {
        {R"("replied")", LinkedInOutcome::replied},
        {R"("sent")", LinkedInOutcome::sent},
        {R"("no_response")", LinkedInOutcome::noResponse},
    };
    for (const auto& [raw, outcome] : known) {
        EXPECT_EQ(testing::decode<LinkedInOutcome>(raw), outcome);
        EXPECT_EQ(encodeJson(outcome), QByteArray(raw));
    }
    // The enumerator name noResponse is not its wire text no_response, and case matters. Empty
    // text, numbers and booleans fail instead of falling back to a case.
    for (const char* raw : {R"("noResponse")", R"("Replied")", R"("")", "1", "true"}) {
        SCOPED_TRACE(raw);
        testing::decodeFailure<LinkedInOutcome>(raw);
    }
    EXPECT_FALSE(caseFromWire<LinkedInOutcome>(QStringLiteral("noResponse")));
    EXPECT_EQ(allCases<LinkedInOutcome>(),
              (QList{LinkedInOutcome::replied, LinkedInOutcome::sent, LinkedInOutcome::noResponse}));
}

TEST(LinkedInOutcomeCoding, TextsFollowTheWorkspaceLanguage)
{
    ModelLocalization::useWorkspaceLocale(QStringLiteral("en-US"));
    EXPECT_EQ(label(LinkedInOutcome::sent), "Message sent");
    EXPECT_EQ(outcomeDetail(LinkedInOutcome::replied), "Moves to the SaaS pipeline (Demo Booked)");
    ModelLocalization::useWorkspaceLocale(QStringLiteral("it-IT"));
    EXPECT_EQ(label(LinkedInOutcome::noResponse), "Nessuna risposta");
    EXPECT_EQ(outcomeDetail(LinkedInOutcome::noResponse), "Nessun engagement");
    EXPECT_EQ(systemImage(LinkedInOutcome::sent), "paperplane.fill");
}

TEST(LinkedInOutcomeCoding, ResponseNeedsOnlyOk)
{
    // A null dealId equals an absent one, and encoding leaves the key out instead of writing null
    // back.
    const auto bare = testing::decode<LinkedInOutcomeResponse>(R"({"ok":true,"dealId":null})");
    EXPECT_EQ(bare, (LinkedInOutcomeResponse{true}));
    EXPECT_EQ(testing::encodedKeys(bare), QStringList{QStringLiteral("ok")});

    const auto full = testing::decode<LinkedInOutcomeResponse>(
        R"({"ok":true,"interactionId":"i1","completedId":"t1","dealId":"d1","dealCreated":true,
            "dealConverted":false,"pipeline":"saas"})");
    EXPECT_EQ(full.dealCreated, true);
    EXPECT_EQ(full.dealConverted, false);
    EXPECT_EQ(testing::decode<LinkedInOutcomeResponse>(encodeJson(full)), full);

    // Only ok is required, and null does not satisfy it. An optional key that is present must
    // still have the right type, so "yes" for dealCreated fails the whole response.
    for (const char* raw : {R"({"interactionId":"i1"})", R"({"ok":true,"dealCreated":"yes"})", R"({"ok":null})",
                            R"({"ok":true,"pipeline":3})"}) {
        SCOPED_TRACE(raw);
        testing::decodeFailure<LinkedInOutcomeResponse>(raw);
    }
}

} // namespace
} // namespace talvo::models
