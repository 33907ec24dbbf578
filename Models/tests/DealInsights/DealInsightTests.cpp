/*
 * Pins the JSON rules and display texts of the sales records around a deal, from stakeholders and
 * objections to value maps and prospect scores. The coding checks start from a full sample, change
 * one key, then look at the decoded field or expect a failure; typically a wrong JSON type fails
 * the record while an unfamiliar text falls back on an enum case. The label checks set the
 * workspace locale first, since label() takes no locale argument, so their expectations depend on
 * the latest useLocale call. Score and money rules run through tables of edge values.
 */
#include "Models/Common/ModelLocalization.h"
#include "Models/DealInsights/DealStakeholders.h"
#include "Models/DealInsights/ProspectScore.h"
#include "Models/DealInsights/SalesObjections.h"
#include "Models/Deals/DealAskRules.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/Account/AccountTesting.h"
#include "Models/tests/ModelTesting.h"

#include <cmath>
#include <limits>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Mixes both accepted timestamp forms on purpose of coverage: createdAt is a number of
// milliseconds and updatedAt is ISO 8601 text. Tests derive their variants from this row with
// withKey, so changing a value here changes what they all start from.
const QByteArray kStakeholderRow = R"({"id": "dc-1", "workspaceId": "ws-1", "dealId": "d-1", "contactId": "c-1",
  "role": "economic_buyer", "sentiment": "positive", "notes": "Firma lei", "createdAt": 1764000000000,
  "updatedAt": "2026-12-01T10:00:00Z"})";

// Holds just enough keys for a contact to decode; the joined-row test contrasts it with a contact
// that has only an id, which fails.
const char kInsightContact[] =
    R"({"id":"c-1","workspaceId":"ws-1","company":"acme","createdAt":1750000000000,"updatedAt":1750000000000})";

class DealInsightLabels : public WorkspaceLanguageTest {
protected:
    void useLocale(const char* locale) { ModelLocalization::useWorkspaceLocale(QString::fromUtf8(locale)); }
};

} // namespace

TEST(DealStakeholderCoding, RowsAreStrictButKeepUnknownTexts)
{
    const auto row = decode<DealContact>(kStakeholderRow);
    EXPECT_EQ(row.role, StakeholderRole::economicBuyer);
    EXPECT_EQ(row.sentiment, StakeholderSentiment::positive);
    EXPECT_EQ(row.updatedAt, Date::fromIso8601(QStringLiteral("2026-12-01T10:00:00Z")));
    EXPECT_EQ(decode<DealContact>(encodeJson(row)), row);

    // Matching is by exact case, so Economic_Buyer becomes unknown instead of failing. A null role
    // is a different result: no role at all.
    EXPECT_EQ(decode<DealContact>(withKey(kStakeholderRow, "role", R"("Economic_Buyer")")).role,
              StakeholderRole::unknown);
    EXPECT_EQ(decode<DealContact>(withKey(kStakeholderRow, "role", "null")).role, std::nullopt);
    EXPECT_EQ(decode<DealContact>(withKey(kStakeholderRow, "sentiment", R"("Positive")")).sentiment,
              StakeholderSentiment::unknown);
    // Pairs a key with its replacement JSON; a null raw removes the key, as it does for id below.
    struct Failing {
        const char* key;
        const char* raw;
    };
    // Optional keys are still checked for type: role and notes may be absent, but a number in
    // either fails the row. A timestamp text must parse as a date, so "ieri" fails as well.
    for (const Failing& f :
         {Failing{"role", "1"}, Failing{"sentiment", "true"}, Failing{"notes", "3"}, Failing{"id", nullptr},
          Failing{"contactId", "null"}, Failing{"createdAt", R"("ieri")"}, Failing{"workspaceId", "7"}})
        decodeFailure<DealContact>(withKey(kStakeholderRow, f.key, f.raw));

    // With the three optional keys removed the row still decodes, and encoding leaves them out
    // instead of writing nulls.
    QByteArray bare =
        withKey(withKey(withKey(kStakeholderRow, "role", nullptr), "sentiment", nullptr), "notes", nullptr);
    EXPECT_EQ(encodedKeys(decode<DealContact>(bare)),
              (QStringList{"id", "workspaceId", "dealId", "contactId", "createdAt", "updatedAt"}));

    const auto joined = decode<StakeholderWithContact>(withKey(kStakeholderRow, "contact", kInsightContact));
    ASSERT_TRUE(joined.contact);
    EXPECT_EQ(joined.contact->company, "acme");
    EXPECT_EQ(decode<StakeholderWithContact>(encodeJson(joined)), joined);
    EXPECT_EQ(decode<StakeholderWithContact>(withKey(kStakeholderRow, "contact", "null")).contact, std::nullopt);
    // Changes only the nested contact, so equality and hash must both take it into account.
    // Leaving it out of either would make two rows with different contact data look the same here.
    auto other = joined;
    other.contact->company = "altra";
    EXPECT_NE(other, joined);
    EXPECT_NE(qHash(other), qHash(joined));
    // A null contact is accepted as no contact, but an incomplete one is not treated that way: it
    // fails the whole joined row.
    decodeFailure<StakeholderWithContact>(withKey(kStakeholderRow, "contact", R"({"id": "c-1"})"));

    const auto insert = decode<DealContactInsert>(R"({"dealId": "d-1", "contactId": "c-1", "role": "blocker"})");
    EXPECT_EQ(encodedKeys(insert), (QStringList{"dealId", "contactId", "role"}));
    decodeFailure<DealContactInsert>(R"({"dealId": "d-1"})");
}

TEST_F(DealInsightLabels, StakeholderLabelsByLanguageAndByteForByte)
{
    EXPECT_EQ(label(StakeholderRole::technical).toUtf8(), QByteArray("\xe2\x9a\x99\xef\xb8\x8f Technical"));
    // Six bytes before the space, the space itself and nine letters make 16. Comparing bytes
    // catches a symbol that looks the same on screen but is encoded differently.
    EXPECT_EQ(label(StakeholderRole::technical).toUtf8().size(), 16);
    EXPECT_EQ(label(StakeholderRole::economicBuyer).toUtf8().size(), 19);
    struct Row {
        const char* locale;
        const char* unknownRole;
        const char* negative;
    };
    // French has no texts of its own here and gets the Italian ones, while the champion label is
    // the same in the three locales.
    for (const Row& row :
         {Row{"en-GB", "\xe2\x9d\x94 Other", "Negative"}, Row{"it-IT", "\xe2\x9d\x94 Altro", "Negativo"},
          Row{"fr", "\xe2\x9d\x94 Altro", "Negativo"}}) {
        useLocale(row.locale);
        EXPECT_EQ(label(StakeholderRole::unknown).toUtf8(), QByteArray(row.unknownRole)) << row.locale;
        EXPECT_EQ(label(StakeholderSentiment::negative), QString::fromUtf8(row.negative)) << row.locale;
        EXPECT_EQ(label(StakeholderRole::champion).toUtf8(), QByteArray("\xe2\xad\x90 Champion")) << row.locale;
    }
    EXPECT_EQ(emoji(StakeholderSentiment::neutral).toUtf8(), QByteArray("\xf0\x9f\x98\x90"));
    EXPECT_EQ(emoji(StakeholderSentiment::unknown).toUtf8(), QByteArray("\xe2\x9d\x94"));
    // The argument only picks the overload for the enum type. The result leaves out unknown, which
    // exists for decoding and is not a choice to offer, and its order is part of the check.
    EXPECT_EQ(
        selectableCases(StakeholderRole{}),
        (QList<StakeholderRole>{StakeholderRole::economicBuyer, StakeholderRole::champion, StakeholderRole::influencer,
                                StakeholderRole::blocker, StakeholderRole::user, StakeholderRole::technical}));
    EXPECT_EQ(selectableCases(StakeholderSentiment{}).size(), 3);
}

TEST_F(DealInsightLabels, ObjectionLibrary)
{
    const QByteArray entry = R"({"id": "o-1", "title": "Costa troppo", "category": "credibilit\u00e0",
      "response": "Vediamo il ritorno", "technique": "Riformulare", "whenNotToUse": "Se il budget manca"})";
    const auto objection = decode<Objection>(entry);
    EXPECT_EQ(objection.category, ObjectionCategory::credibilita);
    EXPECT_EQ(decode<Objection>(encodeJson(objection)), objection);
    EXPECT_TRUE(encodeJson(objection).contains("credibilit\xc3\xa0"));
    // The wire text carries the accent although the enumerator's name does not. Without it,
    // credibilita is just another unfamiliar text and decodes to unknown.
    EXPECT_EQ(decode<Objection>(withKey(entry, "category", R"("credibilita")")).category, ObjectionCategory::unknown);
    EXPECT_EQ(decode<Objection>(withKey(entry, "category", R"("complessit\u00e0")")).category,
              ObjectionCategory::complessita);
    EXPECT_EQ(decode<Objection>(withKey(entry, "category", R"("complessita")")).category, ObjectionCategory::unknown);
    // The unfamiliar text is not kept: tempo decodes to unknown and is written back as "unknown",
    // so a decode and encode round trip changes the category.
    EXPECT_EQ(encodeJson(decode<Objection>(withKey(entry, "category", R"("tempo")")).category),
              QByteArray(R"("unknown")"));
    decodeFailure<Objection>(withKey(entry, "category", "2"));
    decodeFailure<Objection>(withKey(entry, "whenNotToUse", nullptr));
    EXPECT_EQ(caseFromWire<ObjectionCategory>("unknown"), ObjectionCategory::unknown);
    // caseFromWire reports an unmatched text as nothing; the fallback on unknown belongs to
    // decoding. The text "unknown" itself is a real wire value and matches its case.
    EXPECT_EQ(caseFromWire<ObjectionCategory>("Prezzo"), std::nullopt);
    EXPECT_EQ(selectableCases(ObjectionCategory{}).size(), 8);
    EXPECT_FALSE(selectableCases(ObjectionCategory{}).contains(ObjectionCategory::unknown));

    // The uppercase EN-GB must also give English, so the language check ignores case.
    for (const char* english : {"en-US", "EN-GB"}) {
        useLocale(english);
        EXPECT_EQ(label(ObjectionCategory::garanzia), "Guarantee") << english;
        EXPECT_EQ(label(ObjectionCategory::unknown), "Other");
        EXPECT_EQ(label(ObjectionCategory::budget), "Budget");
    }
    // A locale that is neither Italian nor English uses the Italian labels.
    for (const char* italian : {"it-IT", "fr-FR"}) {
        useLocale(italian);
        EXPECT_EQ(label(ObjectionCategory::garanzia), "Garanzia") << italian;
        EXPECT_EQ(label(ObjectionCategory::complessita), QString::fromUtf8("Complessit\xc3\xa0"));
        EXPECT_EQ(label(ObjectionCategory::timing), "Timing");
    }
    EXPECT_EQ(symbolName(ObjectionCategory::unknown), "questionmark.circle");
    EXPECT_EQ(symbolName(ObjectionCategory::prezzo), "eurosign.circle");
}

TEST_F(DealInsightLabels, QualificationScoreMissingPartsAndTargets)
{
    // A fresh ask scores 0, and the missing parts come back in a fixed order. Urgency adds points
    // but has no entry in that list.
    DealAsk ask;
    EXPECT_EQ(completenessScore(ask), 0);
    EXPECT_EQ(missingFieldLabels(ask),
              (QStringList{"Obiettivi", "Criteri decisionali", "Timeline", "Budget", "Concorrenza"}));
    // A declined budget is still an answer: it earns the 25 budget points and removes Budget from
    // the missing parts.
    ask.budgetStatus = AskBudgetStatus::declined;
    EXPECT_EQ(completenessScore(ask), 25);
    EXPECT_EQ(missingFieldLabels(ask), (QStringList{"Obiettivi", "Criteri decisionali", "Timeline", "Concorrenza"}));

    // An empty list counts as no objectives, so the score stays at 25. One objective is enough
    // even with default contents, because the later list holds a default AskObjective and still
    // earns its points.
    ask.objectives = QList<AskObjective>{};
    EXPECT_EQ(completenessScore(ask), 25);
    ask.objectives = QList<AskObjective>{AskObjective{}};
    ask.decisionCriteria = QStringList{"prezzo"};
    ask.timelineAt = Date::fromMilliseconds(1);
    ask.competitors = QList<AskCompetitor>{AskCompetitor{"Acme", std::nullopt, std::nullopt}};
    useLocale("en-US");
    // Objectives, criteria, timeline and competitors together add 70 to the 25 for the budget,
    // which gives 95. The last 5 come from having an urgency level, and low is enough for them.
    EXPECT_EQ(completenessScore(ask), 95);
    EXPECT_TRUE(missingFieldLabels(ask).isEmpty());
    ask.urgencyLevel = AskUrgencyLevel::low;
    EXPECT_EQ(completenessScore(ask), 100);

    // These two enums fall back on an ordinary case instead of unknown. An unfamiliar urgency
    // therefore reads as low and is afterwards indistinguishable from a real low, score points
    // included.
    EXPECT_EQ(decode<AskUrgencyLevel>(R"("urgent")"), AskUrgencyLevel::low);
    EXPECT_EQ(caseFromWire<AskUrgencyLevel>("urgent"), std::nullopt);
    EXPECT_EQ(decode<AskBudgetStatus>(R"("maybe")"), AskBudgetStatus::notAsked);

    struct Target {
        bool quantified;
        std::optional<double> value;
        std::optional<QString> unit;
        std::optional<QString> text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Values lose their fraction toward zero, so 42.9 gives 42 and -2.5 gives -2, not -3. There is
    // no text when the objective is not quantified, has no value, or the value is infinite, not a
    // number or outside the signed 64-bit range. 1e19 is above the top of about 9.22e18, while
    // -9223372036854775808 is exactly the lowest 64-bit value and is still accepted.
    const Target targets[] = {
        {true, 42.9, QStringLiteral("EUR"), QStringLiteral("42 EUR")},
        {true, 3, std::nullopt, QStringLiteral("3")},
        {true, -2.5, std::nullopt, QStringLiteral("-2")},
        {false, 3, QStringLiteral("EUR"), std::nullopt},
        {true, 7, QStringLiteral(""), QStringLiteral("7 ")},
        {true, std::nullopt, QStringLiteral("EUR"), std::nullopt},
        {true, inf, std::nullopt, std::nullopt},
        {true, std::nan(""), std::nullopt, std::nullopt},
        {true, 1e19, std::nullopt, std::nullopt},
        {true, -9223372036854775808.0, std::nullopt, QStringLiteral("-9223372036854775808")},
    };
    for (const Target& t : targets)
        EXPECT_EQ((AskObjective{QStringLiteral("x"), t.quantified, t.value, t.unit}.valueText()), t.text);

    useLocale("EN-gb");
    EXPECT_EQ(label(AskUrgencyLevel::med), "Medium");
    EXPECT_EQ(label(AskBudgetStatus::notAsked), "Not asked");
    useLocale("fr-FR");
    EXPECT_EQ(label(AskUrgencyLevel::med), "Media");
    EXPECT_EQ(label(AskBudgetStatus::negotiating), "In trattativa");
    EXPECT_EQ(emoji(AskUrgencyLevel::high).toUtf8(), QByteArray("\xf0\x9f\x94\xb4"));
}

TEST_F(DealInsightLabels, ValueMapEntriesAndMoney)
{
    // Leaves out currency on purpose of the money checks below, where a missing currency is
    // formatted as euro.
    const QByteArray entry = R"({"id": "vm-1", "workspaceId": "ws-1", "scope": "deal", "scopeId": "d-1",
      "category": "risk_avoided", "description": "Meno fermi macchina", "quantifiedValue": 2.5,
      "createdAt": 1764000000000, "updatedAt": "2026-12-01T10:00:00Z"})";
    const auto map = decode<ValueMap>(entry);
    EXPECT_EQ(map.category, ValueMapCategory::riskAvoided);
    EXPECT_EQ(decode<ValueMap>(withKey(entry, "scope", R"("team")")).scope, ValueMapScope::unknown);
    // As with objections, an unfamiliar category is replaced, so brand is written back as unknown.
    const auto odd = decode<ValueMap>(withKey(entry, "category", R"("brand")"));
    EXPECT_EQ(odd.category, ValueMapCategory::unknown);
    EXPECT_EQ(systemImage(odd.category), "questionmark.circle");
    EXPECT_TRUE(encodeJson(odd).contains(R"("category":"unknown")"));
    decodeFailure<ValueMap>(withKey(entry, "quantifiedValue", R"("2.5")"));
    EXPECT_EQ(selectableCases(ValueMapCategory{}).size(), 4);

    useLocale("en-US");
    EXPECT_EQ(label(ValueMapCategory::unknown), "Other");
    EXPECT_EQ(label(ValueMapCategory::money), "Cost savings");
    useLocale("it-IT");
    EXPECT_EQ(label(ValueMapCategory::unknown), "Altro");
    EXPECT_EQ(label(ValueMapCategory::time), "Risparmio Tempo");

    const QLocale italian(QLocale::Italian, QLocale::Italy);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Money {
        std::optional<double> value;
        std::optional<QString> currency;
        QLocale locale;
        std::optional<QString> text;
    };
    // Amounts are shown without decimals and halves go to the even neighbour: 2.5 gives 2, 3.5
    // gives 4 and 0.5 gives 0. Most expected texts are built with QLocale, so the spacing and
    // symbol position of its locale data do not have to be written out here. A missing or infinite
    // value gives no text.
    const Money rows[] = {
        {2.5, std::nullopt, italian, italian.toCurrencyString(2.0, QStringLiteral("\u20ac"), 0)},
        {3.5, QStringLiteral("EUR"), english, english.toCurrencyString(4.0, QStringLiteral("\u20ac"), 0)},
        {0.5, QStringLiteral("EUR"), english, english.toCurrencyString(0.0, QStringLiteral("\u20ac"), 0)},
        {1234567.0, QStringLiteral("USD"), english, QStringLiteral("$1,234,567")},
        {std::nullopt, QStringLiteral("EUR"), english, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt, english, std::nullopt},
    };
    for (const Money& row : rows) {
        // Works on a copy, because map keeps its 2.5 for the check after the loop.
        ValueMap m = map;
        m.quantifiedValue = row.value;
        m.currency = row.currency;
        EXPECT_EQ(m.formattedValue(row.locale), row.text) << row.value.value_or(-1);
    }
    // Looks for the symbol and the digit directly, without building the expectation through
    // QLocale as the table does. The value 2.5 rounds to 2, hence that digit.
    const QString euroInItalian = *map.formattedValue(italian);
    EXPECT_TRUE(euroInItalian.contains(QStringLiteral("\u20ac")) && euroInItalian.contains(QLatin1Char('2')))
        << euroInItalian.toStdString();

    const auto response =
        decode<ValueMapResponse>(R"({"entries": [], "totals": {"total": 1500.5, "currency": "EUR", "count": 0}})");
    EXPECT_TRUE(response.entries.isEmpty());
    EXPECT_EQ(response.totals.total, 1500.5);
    decodeFailure<ValueMapResponse>(R"({"entries": []})");
    // Entries are strict as a list: one incomplete entry fails the whole response instead of being
    // skipped.
    decodeFailure<ValueMapResponse>(
        R"({"entries": [{"id": "x"}], "totals": {"total": 1, "currency": "EUR", "count": 1}})");
    // The three trailing empty braces are unset optionals, and the body leaves their keys out
    // instead of writing nulls.
    ValueMapInsert insert{ValueMapScope::icp, "icp-1", ValueMapCategory::money, "Meno costi", {}, {}, {}};
    EXPECT_EQ(encodedKeys(insert), (QStringList{"scope", "scopeId", "category", "description"}));
}

TEST_F(DealInsightLabels, WowMomentsAndReferences)
{
    const QByteArray wow =
        R"({"id": "w-1", "workspaceId": "ws-1", "dealId": "d-1", "description": "Consegna in giornata",
      "category": "velocit\u00e0", "plannedFor": 1000, "createdAt": 1000, "updatedAt": 1000})";
    // Pending means planned and not yet executed: this sample has plannedFor but no executedAt.
    const auto moment = decode<WowMoment>(wow);
    EXPECT_EQ(moment.category, WowCategory::velocita);
    EXPECT_TRUE(moment.isPending());
    EXPECT_FALSE(moment.isExecuted());
    // An execution time alone makes the moment executed; it does not need to have been planned.
    const auto done = decode<WowMoment>(withKey(withKey(wow, "executedAt", "2000"), "plannedFor", nullptr));
    EXPECT_TRUE(done.isExecuted() && !done.isPending());
    EXPECT_EQ(decode<WowMoment>(withKey(wow, "category", R"("velocita")")).category, WowCategory::unknown);
    EXPECT_EQ(systemImage(WowCategory::velocita), "bolt");
    EXPECT_EQ(systemImage(WowCategory::unknown), "questionmark.circle");
    EXPECT_EQ(systemImage(ReferenceType::testimonial), "quote.bubble");
    EXPECT_EQ(systemImage(ReferenceType::unknown), "questionmark.circle");
    EXPECT_EQ(encodedKeys(WowMomentInsert{"d-1", "Fiori", WowCategory::gesto, std::nullopt}),
              (QStringList{"dealId", "description", "category"}));

    const QByteArray reference = R"({"id": "r-1", "workspaceId": "ws-1", "dealId": "d-1", "type": "testimonial",
      "status": "requested", "requestedAt": "2026-11-01T00:00:00Z", "createdAt": 1000, "updatedAt": 1000})";
    const auto asked = decode<SalesReference>(reference);
    EXPECT_EQ(asked.status, ReferenceStatus::requested);
    EXPECT_EQ(decode<SalesReference>(withKey(reference, "status", R"("archived")")).status, ReferenceStatus::unknown);
    // The status is required, so null fails, while the unfamiliar text archived only becomes
    // unknown.
    decodeFailure<SalesReference>(withKey(reference, "status", "null"));
    EXPECT_EQ(encodedKeys(SalesReferenceInsert{"d-1", std::nullopt, ReferenceType::referral}),
              (QStringList{"dealId", "type"}));

    EXPECT_EQ(selectableCases(WowCategory{}).size(), 4);
    EXPECT_EQ(selectableCases(ReferenceType{}).size(), 2);
    EXPECT_EQ(selectableCases(ReferenceStatus{}).size(), 5);
    for (const char* locale : {"it-IT", "en-US"}) {
        useLocale(locale);
        EXPECT_EQ(label(WowCategory::extra), "Extra Mile");
        EXPECT_EQ(label(ReferenceType::referral), "Referral");
    }
    // The loop above leaves en-US in force, and this line and the next rely on it. Reordering its
    // locales would break them.
    EXPECT_EQ(label(ReferenceStatus::unknown), "Other");
    EXPECT_EQ(label(WowCategory::velocita), "Surprising speed");
    useLocale("it-IT");
    EXPECT_EQ(label(WowCategory::velocita), QString::fromUtf8("Velocit\xc3\xa0 Sorprendente"));
    EXPECT_EQ(label(ReferenceType::testimonial), "Testimonianza");
}

TEST(ProspectScoreCoding, ResultAndMean)
{
    const auto result = decode<PciResult>(R"({"contactId": "c-1", "score": 72, "dimensions": {"easyToMeet": 5,
      "easyToInterest": 4, "easyToConvince": 4, "canAfford": 3, "easyToAmaze": 2}})");
    EXPECT_EQ(encodedKeys(result), (QStringList{"contactId", "score", "dimensions"}));
    // The sum is 5 + 4 + 4 + 3 + 2 = 18, and 18 / 5 = 3.6 is cut to 3, not rounded to 4.
    EXPECT_EQ(result.dimensions.average(), 3);
    const auto cached = decode<PciResult>(R"({"contactId": "c-1", "score": 1, "fromCache": false,
      "dimensions": {"easyToMeet": 1, "easyToInterest": 1, "easyToConvince": 1, "canAfford": 1, "easyToAmaze": 1}})");
    EXPECT_EQ(cached.fromCache, false);
    // A false fromCache is written, whereas the result above, which had no such key, encodes
    // without it. Absent and false stay distinct.
    EXPECT_TRUE(encodeJson(cached).contains(R"("fromCache":false)"));
    // The dimensions are whole numbers and all required: 3.5 is not truncated, and a record with
    // only one of the five fails.
    decodeFailure<PciResult>(R"({"contactId": "c-1", "score": 1, "dimensions": {"easyToMeet": 3.5,
      "easyToInterest": 1, "easyToConvince": 1, "canAfford": 1, "easyToAmaze": 1}})");
    decodeFailure<PciResult>(R"({"contactId": "c-1", "score": 1, "dimensions": {"easyToMeet": 3}})");

    constexpr qint64 top = std::numeric_limits<qint64>::max();
    constexpr qint64 bottom = std::numeric_limits<qint64>::min();
    struct Mean {
        PciDimensions dims;
        qint64 average;
    };
    // The mean is the exact sum divided by five and cut toward zero, even where the sum itself
    // does not fit in 64 bits. Five times top must give top, and taking 4 off one of them gives
    // top - 0.8, cut to top - 1. Dividing term by term and dropping the remainders would turn -3,
    // -1, -1, -1, -1 into 0, but the sum is -7 and the mean -1. Two tops and two bottoms sum to
    // -2, which gives 0.
    const Mean means[] = {
        {{4, 4, 4, 4, 3}, 3},
        {{-7, 0, 0, 0, 0}, -1},
        {{-3, -1, -1, -1, -1}, -1},
        {{top, top, top, top, top}, top},
        {{bottom, bottom, bottom, bottom, bottom}, bottom},
        {{top, top, top, top, top - 4}, top - 1},
        {{top, bottom, top, bottom, 0}, 0},
    };
    for (const Mean& m : means)
        EXPECT_EQ(m.dims.average(), m.average);
}

TEST(DealQualificationCoding, AskIsStrictButKeepsUnknownTexts)
{
    const QByteArray full = R"({"objectives": [{"statement": "Tagliare il 10%", "quantified": true, "value": 10,
      "unit": "%"}], "decisionCriteria": ["prezzo"], "timelineAt": "2027-01-31T00:00:00Z", "urgencyLevel": "high",
      "budgetStatus": "shared", "budgetAmount": 20000, "budgetCurrency": "EUR",
      "competitors": [{"name": "Acme", "liked": "prezzo"}]})";
    const auto ask = decode<DealAsk>(full);
    EXPECT_EQ(completenessScore(ask), 100);
    EXPECT_EQ(ask.timelineAt, Date::fromIso8601(QStringLiteral("2027-01-31T00:00:00Z")));
    EXPECT_EQ(decode<DealAsk>(encodeJson(ask)), ask);

    EXPECT_EQ(decode<DealAsk>(withKey(full, "budgetStatus", R"("maybe")")).budgetStatus, AskBudgetStatus::notAsked);
    EXPECT_EQ(decode<DealAsk>(withKey(full, "urgencyLevel", R"("urgent")")).urgencyLevel, AskUrgencyLevel::low);
    // A null urgency means none was given, unlike an unfamiliar text, which becomes low. It is
    // then left out when written, while an empty competitors list keeps its key.
    const auto noUrgency = decode<DealAsk>(withKey(full, "urgencyLevel", "null"));
    EXPECT_EQ(noUrgency.urgencyLevel, std::nullopt);
    EXPECT_FALSE(encodedKeys(noUrgency).contains("urgencyLevel"));
    EXPECT_TRUE(encodedKeys(decode<DealAsk>(withKey(full, "competitors", "[]"))).contains("competitors"));

    struct Failing {
        const char* key;
        const char* raw;
    };
    // Leniency covers unfamiliar texts only. The budget status must be present and be text, an
    // objective needs more than its statement, and one wrong element in a list fails the whole
    // ask.
    for (const Failing& f : {Failing{"budgetStatus", nullptr}, Failing{"budgetStatus", "1"},
                             Failing{"objectives", R"([{"statement": "x"}])"}, Failing{"budgetAmount", R"("20k")"},
                             Failing{"decisionCriteria", R"(["prezzo", 3])"}})
        decodeFailure<DealAsk>(withKey(full, f.key, f.raw));

    const QByteArray response = "{\"dealId\": \"d-1\", \"dealTitle\": \"Rinnovo\", \"completeness\": 40, "
                                "\"missingFields\": [\"budget\"], \"ask\": "
        + full + "}";
    const auto answer = decode<DealAskResponse>(response);
    // The completeness and missing fields are taken from the response as sent, not recomputed: the
    // enclosed ask scores 100 by completenessScore, yet 40 must come back.
    EXPECT_EQ(answer.completeness, 40);
    EXPECT_EQ(answer.missingFields, QStringList{"budget"});
    EXPECT_EQ(answer.warnings, std::nullopt);
    decodeFailure<DealAskResponse>(withKey(response, "ask", R"({"objectives": []})"));
}
