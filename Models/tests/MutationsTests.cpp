/*
 * Checks answers that wrap a changed record under its own key beside an audit id, plus two small
 * request bodies. mutationAnswer builds most of the wrappers from JSON constants, some of them
 * defined here and some taken from the contact and deal test helpers. expectEdits then takes a
 * valid answer and a table of single-key edits, where the flag is true if the edited answer should
 * still decode. The audit id is optional except in the answer for an added stakeholder.
 */
#include "Models/Account/VerticalMutations.h"
#include "Models/Chat/Chats.h"
#include "Models/Contacts/ContactMutations.h"
#include "Models/CustomFields/CustomFieldMutations.h"
#include "Models/Deals/DealMutations.h"
#include "Models/Interactions/InteractionMutations.h"

#include "Models/Deals/Qualification.h"

#include "Contacts/ContactTesting.h"
#include "Deals/DealTesting.h"
#include "KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(MutationsCoding, InteractionAnswerCarriesTheRecordAndAnOptionalAudit)
{
    const QByteArray answer = R"({"interaction":)" + kApiInteraction + R"(,"auditId":"au-1"})";
    const auto decoded = decode<InteractionMutationResponse>(answer);
    EXPECT_EQ(decoded.interaction.id, "int-1");
    EXPECT_EQ(decoded.auditId, QStringLiteral("au-1"));
    // Compares records rather than text, so spacing and key order in the input do not matter.
    EXPECT_EQ(decode<InteractionMutationResponse>(encodeJson(decoded)), decoded);
    // Leaving out the audit id is fine, but a numeric one is refused. An interaction reduced to
    // its id fails too, because the nested record keeps its own required keys.
    expectEdits<InteractionMutationResponse>(answer,
                                             {{"auditId", nullptr, true},
                                              {"auditId", "7", false},
                                              {"interaction", nullptr, false},
                                              {"interaction", R"({"id":"int-1"})", false}});
    EXPECT_EQ(encodeJson(RefreshIntelligenceBody{true}), R"({"generateNba":true})");
    // The flag is written even when it is left at its default of false.
    EXPECT_EQ(encodeJson(RefreshIntelligenceBody{}), R"({"generateNba":false})");
}

TEST(MutationsCoding, ChatRenameBody)
{
    EXPECT_EQ(encodeJson(RenameChatBody{"Rinnovo Ostrel"}), R"({"title":"Rinnovo Ostrel"})");
    // An empty title is still written as an empty text; the key is not left out.
    EXPECT_EQ(encodeJson(RenameChatBody{}), R"({"title":""})");
}

namespace {

// The constants from here to the stakeholder are complete records, so a failure in the tests below
// comes from the edited key.
const QByteArray kMutationVertical = R"({"id":"v1","label":"Nautica","color":"teal","icon":"i-lucide-ship",
  "sortOrder":2,"archived":false})";
const QByteArray kMutationDefinition = R"({"id":"cf1","workspaceId":"w","entityType":"contact","key":"settore",
  "label":"Settore","fieldType":"text","required":false,"sortOrder":3,"archived":false,
  "createdAt":1700000000000,"updatedAt":1700000000000})";
// One time is in milliseconds and the other is ISO text, so decoding this record needs both forms
// to be accepted.
const QByteArray kMutationStakeholder = R"({"id":"dc-1","workspaceId":"ws-1","dealId":"d-1","contactId":"c-1",
  "role":"economic_buyer","sentiment":"positive","notes":"Firma lei","createdAt":1764000000000,
  "updatedAt":"2026-12-01T10:00:00Z"})";

// Joins the pieces without escaping, so the key must be a plain name and the record must already
// be valid JSON. The audit id is always added; tests for a missing one take it out again through
// an edit.
QByteArray mutationAnswer(const char* key, const QByteArray& record)
{
    return "{\"" + QByteArray(key) + "\":" + record + R"(,"auditId":"au-1"})";
}

} // namespace

// Goes through deal, vertical, custom field and contact answers, which treat the audit id alike
// but name their record differently.
TEST(MutationsCoding, EachAnswerCarriesItsRecordAndAnOptionalAudit)
{
    const QByteArray deal = mutationAnswer("deal", kDealJson);
    EXPECT_EQ(decode<DealMutationResponse>(deal).deal.title, "Rinnovo licenze Ferretti");
    expectEdits<DealMutationResponse>(deal,
                                      {{"auditId", nullptr, true},
                                       {"auditId", "7", false},
                                       {"deal", nullptr, false},
                                       {"deal", R"({"id":"deal-7"})", false}});
    EXPECT_EQ(decode<DealMutationResponse>(encodeJson(decode<DealMutationResponse>(deal))),
              decode<DealMutationResponse>(deal));

    const QByteArray vertical = mutationAnswer("vertical", kMutationVertical);
    EXPECT_EQ(decode<VerticalMutationResponse>(vertical).vertical.label, "Nautica");
    // An explicit null audit id is accepted just like a missing one, and an array cannot stand in
    // for the record.
    expectEdits<VerticalMutationResponse>(vertical, {{"auditId", "null", true}, {"vertical", "[]", false}});

    const QByteArray definition = mutationAnswer("definition", kMutationDefinition);
    EXPECT_EQ(decode<CustomFieldMutationResponse>(definition).definition.key, "settore");
    expectEdits<CustomFieldMutationResponse>(definition, {{"auditId", nullptr, true}, {"definition", nullptr, false}});

    const QByteArray contact = mutationAnswer("contact", kContactJson);
    // mutationAnswer does not write a followUpId, so it is added here; the plain answer then
    // serves as the case without one.
    const auto created = decode<ContactMutationResponse>(withKey(contact, "followUpId", R"("fu-9")"));
    EXPECT_EQ(created.contact.id, "c-12");
    EXPECT_EQ(created.followUpId, QStringLiteral("fu-9"));
    EXPECT_EQ(decode<ContactMutationResponse>(contact).followUpId, std::nullopt);
    // followUpId follows the same rule as the audit id: null is accepted, a number is not.
    expectEdits<ContactMutationResponse>(
        contact, {{"followUpId", "null", true}, {"followUpId", "9", false}, {"contact", R"({"id":"c-12"})", false}});
}

// Here a missing audit id and a null one both fail, unlike in the answers above, so code that
// shares one optional audit field among all of them would break this test.
TEST(MutationsCoding, AddedStakeholderNeedsItsAudit)
{
    const QByteArray answer = mutationAnswer("stakeholder", kMutationStakeholder);
    const auto added = decode<AddStakeholderResponse>(answer);
    EXPECT_EQ(added.stakeholder.contactId, "c-1");
    EXPECT_EQ(added.auditId, "au-1");
    expectEdits<AddStakeholderResponse>(answer,
                                        {{"auditId", nullptr, false},
                                         {"auditId", "null", false},
                                         {"stakeholder", nullptr, false},
                                         {"stakeholder", R"({"id":"dc-1"})", false}});
}
