/*
 * Checks the full deal record, its smaller parts and the list forms against JSON, in both
 * directions. Most tests start from one complete sample, replace or remove a single key, and look
 * either at the path of the error or at the value that was read instead. Together the strict and
 * lenient tables draw the line between keys that fail the deal and keys that fall back. The
 * encoding tests hold the other half of the contract: absent values are left out and not written
 * as null, and key order is fixed.
 */
#include "Models/Deals/Deal.h"
#include "Models/Deals/DealList.h"

#include "DealTesting.h"
#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

QString repeated(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Encoding the text, instead of pasting it between quotes, keeps tabs and line breaks in the
// samples valid as JSON.
QByteArray jsonText(const QString& text) { return encodeJson(text); }

// Has no workspace, tags, budget status or creation date, which a full deal requires; the last
// test shows what stands in for them.
const QByteArray kListItemJson = R"({
  "id": "deal-7", "contactId": "c-12", "title": "Rinnovo licenze", "value": 1200, "currency": "EUR",
  "probability": 30, "status": "qualified", "pipeline": "saas", "entity": "spa", "nextAction": "Demo",
  "nextActionDate": 1767225600000, "healthScore": 40, "healthLabel": "stalled", "ownerId": "m-1",
  "updatedAt": 1764000000000, "company": "Ferretti Srl"
})";

} // namespace

TEST(DealRecordCoding, DecodesEveryFieldOfARealisticDealAndRoundTrips)
{
    const auto deal = decode<Deal>(kDealJson);
    EXPECT_EQ(deal.status, DealStatus::proposalSent());
    EXPECT_EQ(deal.pipeline, Pipeline::consulting);
    EXPECT_EQ(deal.value, 18500.5);
    EXPECT_EQ(deal.saasChecklist->completedCount(), 3);
    EXPECT_EQ(deal.healthLabel, DealHealthLabel::atRisk);
    EXPECT_EQ(deal.healthSignals->daysInCurrentStage, 14);
    EXPECT_EQ(deal.nextBestActionUrgency, NbaUrgency::thisWeek);
    EXPECT_EQ(deal.nextBestActionSteps->first().due, "venerdì");
    EXPECT_EQ(deal.askObjectives->first().value, 10.0);
    EXPECT_EQ(deal.askUrgencyLevel, AskUrgencyLevel::high);
    EXPECT_EQ(deal.askBudgetStatus, AskBudgetStatus::shared);
    EXPECT_EQ(deal.customFields->value(QStringLiteral("dipendenti")), AnyCodable(120));
    EXPECT_TRUE(deal.customFields->value(QStringLiteral("nota")).isAbsent());
    EXPECT_EQ(deal.lostCompetitor, "Acme Cloud");
    EXPECT_EQ(deal.reopenAt, Date::fromMilliseconds(1780000000000.0));
    EXPECT_EQ(deal.lastCommunicationDate, Date::fromIso8601(QStringLiteral("2026-11-30T09:15:00Z")));
    EXPECT_EQ(deal.ask().budgetAmount, 20000.0);
    EXPECT_EQ(deal.ask().competitors, deal.askCompetitors);

    // The count covers the keys written for this sample, so a field that is read but forgotten on
    // writing shows up here. It has to change when a written field is added to the sample.
    EXPECT_EQ(encodedKeys(deal).size(), 45);
    const Deal again = decode<Deal>(encodeJson(deal));
    EXPECT_EQ(again, deal);
    // Equal deals must also hash alike, or sets and hash maps keyed by deals would hold
    // duplicates.
    EXPECT_EQ(qHash(again), qHash(deal));
    Deal other = deal;
    other.status = DealStatus(QStringLiteral("proposal_sent_v2"));
    EXPECT_NE(other, deal);
}

TEST(DealRecordCoding, StrictKeysFailTheDeal)
{
    // A null `raw` removes the key, while the text "null" keeps the key with a JSON null. The two
    // are different inputs and are tested as such.
    struct Case {
        const char* key;
        const char* raw;
    };
    // Being present is not enough for these keys: the type must fit too. A probability of 60.5 is
    // refused and not rounded, and the checklist fails because one of its five flags,
    // `timingCleared`, is missing.
    const Case cases[] = {
        {"askBudgetStatus", nullptr},
        {"tags", nullptr},
        {"id", nullptr},
        {"createdAt", nullptr},
        {"status", "null"},
        {"status", "4"},
        {"pipeline", "true"},
        {"companyId", "12"},
        {"nextActionDate", R"("non una data")"},
        {"probability", "60.5"},
        {"askObjectives", R"([{"statement": "Tagliare", "value": 3}])"},
        {"nextBestActionSteps", R"(["un passo"])"},
        {"saasChecklist", R"({"icpFit": true, "payIn": true, "decisionMaker": true, "pricingDiscussed": true})"},
        {"healthSignals", R"({"stakeholderCount": "3", "hasRecentTranscript": true, "hasNextActionDate": true,
                               "isNextActionOverdue": false, "reasons": []})"},
        {"healthLabel", "1"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(decodeFailure<Deal>(withKey(kDealJson, c.key, c.raw)).path().startsWith(QLatin1String(c.key)))
            << c.key << " " << (c.raw ? c.raw : "missing");
}

TEST(DealRecordCoding, OptionalAndFallbackValues)
{
    // `holds` receives the deal decoded after the one key was changed and says whether the
    // fallback took effect.
    struct Case {
        const char* name;
        const char* key;
        const char* raw;
        std::function<bool(const Deal&)> holds;
    };
    // Several keys here are strict about type or presence but tolerant about wording. A missing
    // `askBudgetStatus` fails the deal, whereas "maybe" reads as not asked; a health label of 1
    // fails, whereas "dying" reads as unknown. `reopenAt` is looser still: the text that fails
    // `nextActionDate` merely leaves it absent.
    const Case cases[] = {
        {"null companyId", "companyId", "null", [](const Deal& d) { return !d.companyId; }},
        {"unknown budget text", "askBudgetStatus", R"("maybe")",
         [](const Deal& d) { return d.askBudgetStatus == AskBudgetStatus::notAsked; }},
        {"unknown urgency text", "askUrgencyLevel", R"("asap")",
         [](const Deal& d) { return d.askUrgencyLevel == AskUrgencyLevel::low; }},
        {"unknown health label", "healthLabel", R"("dying")",
         [](const Deal& d) { return d.healthLabel == DealHealthLabel::unknown; }},
        {"unknown nba urgency", "nextBestActionUrgency", R"("now")",
         [](const Deal& d) { return d.nextBestActionUrgency == NbaUrgency::unknown; }},
        {"missing askObjectives", "askObjectives", nullptr, [](const Deal& d) { return !d.askObjectives; }},
        {"null askObjectives", "askObjectives", "null", [](const Deal& d) { return !d.askObjectives; }},
        {"custom stage", "status", R"("trattativa_lunga")",
         [](const Deal& d) { return d.status.isCustom() && d.status.rawValue() == "trattativa_lunga"; }},
        {"unreadable reopenAt", "reopenAt", R"("non una data")", [](const Deal& d) { return !d.reopenAt; }},
        {"reopenAt of the wrong type", "reopenAt", "[1]", [](const Deal& d) { return !d.reopenAt; }},
        {"reopenAt as ISO text", "reopenAt", R"("2027-03-01T00:00:00Z")",
         [](const Deal& d) { return d.reopenAt == Date::fromIso8601(QStringLiteral("2027-03-01T00:00:00Z")); }},
        {"brief with a number in discussed", "dealBrief", R"({"company": "X", "discussed": 3})",
         [](const Deal& d) { return d.dealBrief->discussed.isEmpty() && d.dealBrief->company == "X"; }},
        {"step without text", "nextBestActionSteps", R"([{"due": 5}])",
         [](const Deal& d) { return d.nextBestActionSteps->first() == NbaStep{}; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.holds(decode<Deal>(withKey(kDealJson, c.key, c.raw)))) << c.name;
}

TEST(DealRecordCoding, WinningCompetitorIsReadLenientlyAndNormalised)
{
    // The emoji is one visible character made of five UTF-16 units. After 119 letters it is the
    // 120th character, so it is kept whole and the "b" is dropped. A cut at 120 units would leave
    // half a surrogate pair.
    const QString emojiAcross =
        repeated(QStringLiteral("a"), 119) + QString::fromUtf8("👩‍💻") + QStringLiteral("b");
    struct Case {
        const char* name;
        QByteArray raw;
        std::optional<QString> expected;
    };
    // Runs of blanks shrink to one space and the ends are trimmed. Text with nothing left, like a
    // number or a null, gives no competitor at all rather than an empty one.
    const Case cases[] = {
        {"spacing", jsonText(QStringLiteral("  Acme  \t Cloud\n ")), QStringLiteral("Acme Cloud")},
        {"blanks only", jsonText(QStringLiteral(" \n\t ")), std::nullopt},
        {"a number", "42", std::nullopt},
        {"null", "null", std::nullopt},
        {"150 characters", jsonText(repeated(QStringLiteral("x"), 150)), repeated(QStringLiteral("x"), 120)},
        {"an emoji across the cut stays whole", jsonText(emojiAcross),
         repeated(QStringLiteral("a"), 119) + QString::fromUtf8("👩‍💻")},
    };
    for (const Case& c : cases) {
        const auto deal = decode<Deal>(withKey(kDealJson, "lostCompetitor", c.raw.constData()));
        EXPECT_EQ(deal.lostCompetitor, c.expected) << c.name;
        // A competitor that can't be read must not cost the rest of the deal.
        EXPECT_EQ(deal.title, "Rinnovo licenze Ferretti") << c.name;
    }

    // Written as held, not normalised again.
    Deal held = decode<Deal>(kDealJson);
    held.lostCompetitor = QStringLiteral(" Acme ");
    EXPECT_TRUE(encodeJson(held).contains(R"("lostCompetitor":" Acme ")"));
}

TEST(DealRecordCoding, NoKeyIsWrittenAsNull)
{
    // Two of the keys are removed and `value` is set to null; after decoding, the three look the
    // same and none is written back.
    auto deal = decode<Deal>(
        withKey(withKey(withKey(kDealJson, "customFields", nullptr), "value", "null"), "saasChecklist", nullptr));
    const QStringList keys = encodedKeys(deal);
    for (const char* absent : {"customFields", "value", "saasChecklist"})
        EXPECT_FALSE(keys.contains(QLatin1String(absent))) << absent;
    // This search relies on the encoder writing no space after the colon.
    EXPECT_FALSE(encodeJson(deal).contains(":null"));

    // These twelve keys are enough to decode a deal. The comparison is between ordered lists, so
    // it also fixes the order in which they are written.
    const auto minimal = decode<Deal>(R"({"id": "d", "workspaceId": "w", "contactId": "c", "title": "t",
        "currency": "EUR", "probability": 0, "status": "lead", "pipeline": "saas", "tags": [],
        "askBudgetStatus": "not_asked", "createdAt": 0, "updatedAt": 0})");
    EXPECT_EQ(encodedKeys(minimal),
              (QStringList{"id", "workspaceId", "contactId", "title", "currency", "probability", "status", "pipeline",
                           "tags", "askBudgetStatus", "createdAt", "updatedAt"}));
}

TEST(DealHealthParts, RecordsAndLabels)
{
    // The unknown label does not remember its text: "critical" goes in and "unknown" comes out. A
    // custom deal status, by contrast, keeps its raw value.
    EXPECT_EQ(encodeJson(decode<DealHealthLabel>(R"("critical")")), R"("unknown")");
    EXPECT_EQ(badge(DealHealthLabel::stalled), QString::fromUtf8("🔴"));
    // Emptiness is judged without trimming, so two spaces count as content.
    EXPECT_FALSE((DealBrief{QStringLiteral("  "), {}, {}, {}, {}}).isEmpty());
    EXPECT_TRUE(DealBrief{}.isEmpty());
    EXPECT_TRUE(decode<DealStatusSummary>("{}").isEmpty());
    decodeFailure<DealBrief>("[]");
    // A missing text reads as an empty string, and since it is not optional it is still written.
    EXPECT_EQ(encodeJson(decode<NbaStep>("{}")), R"({"text":""})");
    const auto full = decode<SaasChecklist>(
        R"({"icpFit": true, "payIn": true, "decisionMaker": true, "pricingDiscussed": true, "timingCleared": true})");
    EXPECT_TRUE(full.isComplete());
    // Null is accepted for the days since the last interaction and then disappears on writing,
    // like other absent values.
    const auto healthInputs = decode<DealHealthSignals>(R"({"daysSinceLastInteraction": null, "stakeholderCount": 2,
        "hasRecentTranscript": false, "hasNextActionDate": false, "isNextActionOverdue": false, "reasons": []})");
    EXPECT_FALSE(healthInputs.daysSinceLastInteraction);
    EXPECT_FALSE(encodedKeys(healthInputs).contains("daysSinceLastInteraction"));
}

TEST(DealListForms, PageItemInsertAndPatch)
{
    const QByteArray page = "{\"items\": [" + kListItemJson + "], \"total\": 41}";
    const auto decoded = decode<DealListPage>(page);
    EXPECT_EQ(decoded.total, 41);
    EXPECT_FALSE(decoded.nextCursor);
    // A null cursor and a missing one mean the same, whereas a missing total fails the page.
    EXPECT_FALSE(decode<DealListPage>(withKey(page, "nextCursor", "null")).nextCursor);
    EXPECT_EQ(decodeFailure<DealListPage>(withKey(page, "total", nullptr)).path(), "total");
    // One broken item fails the whole page, unlike the timeline, which skips events it can't read.
    decodeFailure<DealListPage>(R"({"items": [{"id": "broken"}], "total": 1})");
    EXPECT_EQ(decodeFailure<DealListItem>(withKey(kListItemJson, "updatedAt", nullptr)).path(), "updatedAt");
    const auto bare = decode<DealListItem>(
        withKey(withKey(withKey(kListItemJson, "company", nullptr), "value", nullptr), "healthLabel", nullptr));
    EXPECT_FALSE(bare.company || bare.value || bare.healthLabel);

    EXPECT_EQ(encodeJson(DealPatch{}), "{}");
    DealPatch patch;
    // Assigning a null string still fills the optional field, so it is written as "". That
    // separates clearing the notes from leaving them alone, which writes no key.
    patch.notes = QString();
    EXPECT_EQ(encodeJson(patch), R"({"notes":""})");
    patch = DealPatch{};
    patch.status = DealStatus(QStringLiteral("mia_fase"));
    EXPECT_EQ(encodeJson(patch), R"({"status":"mia_fase"})");

    DealInsert insert;
    insert.contactId = QStringLiteral("c-1");
    insert.title = QStringLiteral("Nuovo");
    insert.currency = QStringLiteral("EUR");
    insert.pipeline = Pipeline::saas;
    insert.status = DealStatus::potentialInterest();
    // Probability and tags were never set above but are written with their defaults; unset
    // optional fields are left out.
    EXPECT_EQ(encodedKeys(insert),
              (QStringList{"contactId", "title", "currency", "probability", "status", "pipeline", "tags"}));
    EXPECT_EQ(decode<DealInsert>(encodeJson(insert)), insert);
}

TEST(DealListForms, DealFromListItem)
{
    const auto item = decode<DealListItem>(kListItemJson);
    const Deal deal = dealFromListItem(item);
    EXPECT_EQ(deal.workspaceId, QString());
    EXPECT_TRUE(deal.tags.isEmpty());
    EXPECT_EQ(deal.askBudgetStatus, AskBudgetStatus::notAsked);
    // The list item carries no creation date, so the update date stands in for it. Code that shows
    // or sorts by creation date gets only this approximation for such a deal.
    EXPECT_EQ(deal.createdAt, item.updatedAt);
    EXPECT_EQ(deal.updatedAt, item.updatedAt);
    EXPECT_EQ(deal.status, DealStatus::qualified());
    EXPECT_EQ(deal.healthLabel, DealHealthLabel::stalled);
    EXPECT_EQ(deal.nextActionDate, item.nextActionDate);
    EXPECT_FALSE(deal.companyId || deal.lostCompetitor || deal.customFields || deal.notes);
}
