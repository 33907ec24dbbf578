/*
 * Covers the answer to a changed interaction, including its round trip through JSON, and the exact
 * text of two small request bodies.
 */
#include "Models/Api/Chats.h"
#include "Models/Api/Mutations.h"

#include "ApiTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(MutationsCoding, InteractionAnswerCarriesTheRecordAndAnOptionalAudit)
{
    const QByteArray answer = R"({"interaction":)" + kApiInteraction + R"(,"auditId":"au-1"})";
    const auto decoded = decode<InteractionMutationResponse>(answer);
    EXPECT_EQ(decoded.interaction.id, "int-1");
    EXPECT_EQ(decoded.auditId, QStringLiteral("au-1"));
    EXPECT_EQ(decode<InteractionMutationResponse>(encodeJson(decoded)), decoded);
    // The audit id may be missing but must be text when sent. An interaction holding just an id is
    // not enough: the record has to be complete.
    expectEdits<InteractionMutationResponse>(answer,
                                             {{"auditId", nullptr, true},
                                              {"auditId", "7", false},
                                              {"interaction", nullptr, false},
                                              {"interaction", R"({"id":"int-1"})", false}});
    EXPECT_EQ(encodeJson(RefreshIntelligenceBody{true}), R"({"generateNba":true})");
    // The default flag is written as false, not left out, unlike the unset optionals of other
    // bodies.
    EXPECT_EQ(encodeJson(RefreshIntelligenceBody{}), R"({"generateNba":false})");
}

TEST(MutationsCoding, ChatRenameBody)
{
    EXPECT_EQ(encodeJson(RenameChatBody{"Rinnovo Ostrel"}), R"({"title":"Rinnovo Ostrel"})");
    // An empty title is still sent as an empty string.
    EXPECT_EQ(encodeJson(RenameChatBody{}), R"({"title":""})");
}
