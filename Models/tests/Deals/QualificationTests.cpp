/*
 * Checks how qualification data travels as JSON: partial changes going out, and changed records
 * coming back. The stakeholder body writes null for unset fields, while the other patches here
 * leave them out, so the two styles must not be swapped. Answers wrap a whole record and are
 * decoded, encoded and decoded again. Single keys of the base records are then altered to see
 * which faults still decode.
 */
#include "Models/Deals/Qualification.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

const QByteArray kValueMap = R"({"id":"vm-1","workspaceId":"ws-1","scope":"deal","scopeId":"d-1","category":"time",
  "description":"Meno ore di inserimento","quantifiedValue":1200,"currency":"EUR","createdAt":1714642200000,
  "updatedAt":1714642200000})";
const QByteArray kWowMoment = R"({"id":"w-1","workspaceId":"ws-1","dealId":"d-1","description":"Biglietto a mano",
  "category":"velocità","plannedFor":1714642200000,"createdAt":1714642200000,"updatedAt":1714642200000})";
const QByteArray kReference = R"({"id":"r-1","workspaceId":"ws-1","dealId":"d-1","type":"referral",
  "status":"requested","createdAt":1714642200000,"updatedAt":1714642200000})";

} // namespace

TEST(QualificationCoding, PatchesWriteOnlyWhatIsSet)
{
    // The same object is filled step by step. With nothing set it must write an empty object,
    // without null values.
    DealAskPatch ask;
    EXPECT_EQ(encodeJson(ask), "{}");
    ask.urgencyLevel = AskUrgencyLevel::high;
    EXPECT_EQ(encodeJson(ask), R"({"urgencyLevel":"high"})");
    // An empty list counts as set and is written as []. Keys come out in a fixed order, so
    // objectives leads although it is assigned after urgencyLevel, and 20.0 is written as 20.
    ask.decisionCriteria = QStringList{};
    ask.timelineAt = Date::fromMilliseconds(1714642200000);
    ask.budgetStatus = AskBudgetStatus::notAsked;
    ask.objectives = QList<AskObjective>{{"Ridurre i tempi", true, 20.0, QStringLiteral("%")}};
    // The competitor's middle field is unset and leaves no key, so its object has just name and
    // improvable.
    ask.competitors = QList<AskCompetitor>{{"Kinde", std::nullopt, QStringLiteral("supporto")}};
    EXPECT_EQ(encodeJson(ask),
              R"({"objectives":[{"statement":"Ridurre i tempi","quantified":true,"value":20,)"
              R"("unit":"%"}],"decisionCriteria":[],"timelineAt":1714642200000,)"
              R"("urgencyLevel":"high","budgetStatus":"not_asked",)"
              R"("competitors":[{"name":"Kinde","improvable":"supporto"}]})");

    EXPECT_EQ(encodeJson(ValueMapPatch{}), "{}");
    EXPECT_EQ(encodeJson(ValueMapPatch{std::nullopt, 1500.5, QStringLiteral("EUR")}),
              R"({"quantifiedValue":1500.5,"currency":"EUR"})");
    WowMomentPatch wow;
    wow.plannedFor = Date::fromMilliseconds(1714642200000);
    EXPECT_EQ(encodeJson(wow), R"({"plannedFor":1714642200000})");
    EXPECT_EQ(encodeJson(ExecuteWowBody{}), "{}");
    EXPECT_EQ(encodeJson(ExecuteWowBody{QStringLiteral("Entusiasta")}), R"({"clientReaction":"Entusiasta"})");
    EXPECT_EQ(encodeJson(ReceiveReferenceBody{"Ottimo"}), R"({"content":"Ottimo"})");
    EXPECT_EQ(encodeJson(UseReferenceBody{"d-2"}), R"({"usedInDealId":"d-2"})");
}

TEST(QualificationCoding, StakeholderPatchAlwaysWritesAllThreeKeys)
{
    struct Case {
        StakeholderPatchBody body;
        const char* json;
    };
    // Unset and unknown are different values: an empty body writes sentiment as null, while
    // StakeholderSentiment::unknown writes the text unknown.
    const Case cases[] = {
        {{std::nullopt, StakeholderSentiment::positive, std::nullopt},
         R"({"role":null,"sentiment":"positive","notes":null})"},
        {{}, R"({"role":null,"sentiment":null,"notes":null})"},
        {{StakeholderRole::economicBuyer, StakeholderSentiment::unknown, QStringLiteral("firma lui")},
         R"({"role":"economic_buyer","sentiment":"unknown","notes":"firma lui"})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encodeJson(c.body), QByteArray(c.json));
}

TEST(QualificationCoding, MutationAnswersDecodeTheChangedRecord)
{
    const auto valueMap = decode<ValueMapMutationResponse>(R"({"valueMap":)" + kValueMap + "}");
    EXPECT_EQ(valueMap.auditId, std::nullopt);
    EXPECT_EQ(valueMap.valueMap.category, ValueMapCategory::time);
    EXPECT_EQ(decode<ValueMapMutationResponse>(encodeJson(valueMap)), valueMap);
    // The audit id may be missing, but the record may not, and an incomplete record fails the
    // whole answer.
    EXPECT_THROW(decode<ValueMapMutationResponse>(R"({"auditId":"a"})"), DecodeError);
    EXPECT_THROW(decode<ValueMapMutationResponse>(R"({"valueMap":{"id":"vm-1"}})"), DecodeError);
    // An unfamiliar category is accepted and read as unknown, so the rest of the record isn't
    // lost. A scope that isn't text is refused. parentId may be null, but updatedAt must be
    // present.
    expectEdits<ValueMap>(kValueMap,
                          {{"category", R"("altro")", true},
                           {"scope", R"("team")", true},
                           {"scope", "1", false},
                           {"quantifiedValue", R"("1200")", false},
                           {"parentId", "null", true},
                           {"updatedAt", nullptr, false}});
    EXPECT_EQ(decode<ValueMap>(withKey(kValueMap, "category", R"("altro")")).category, ValueMapCategory::unknown);

    const auto wow = decode<WowMomentMutationResponse>(R"({"wowMoment":)" + kWowMoment + R"(,"auditId":"a1"})");
    EXPECT_EQ(wow.wowMoment.category, WowCategory::velocita);
    EXPECT_TRUE(wow.wowMoment.isPending());
    EXPECT_EQ(decode<WowMomentMutationResponse>(encodeJson(wow)), wow);
    // The accent is part of the stored value: velocità is recognised above, while the enum's own
    // spelling, velocita, is read as unknown.
    EXPECT_EQ(decode<WowMoment>(withKey(kWowMoment, "category", R"("velocita")")).category, WowCategory::unknown);
    // A moment stops being pending once it has an executedAt.
    EXPECT_FALSE(decode<WowMoment>(withKey(kWowMoment, "executedAt", "1714642300000")).isPending());

    const auto reference = decode<SalesReferenceMutationResponse>(R"({"reference":)" + kReference + "}");
    EXPECT_EQ(reference.reference.status, ReferenceStatus::requested);
    EXPECT_EQ(decode<SalesReferenceMutationResponse>(encodeJson(reference)), reference);
    // An unfamiliar status still decodes, but null does not. content and contactId are absent from
    // the base record and so optional, yet a content that isn't text fails.
    expectEdits<SalesReference>(kReference,
                                {{"status", "null", false},
                                 {"status", R"("archived")", true},
                                 {"content", "3", false},
                                 {"contactId", R"("c-1")", true}});
}
