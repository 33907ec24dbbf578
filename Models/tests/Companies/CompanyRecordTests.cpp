/*
 * Checks the company record itself: its JSON form and key order, the defaults for missing keys,
 * which wrong values are tolerated and which are fatal, and the values derived from it, such as
 * initials, latest financials and the fiscal block. Decoding tests start from the full sample
 * company and change one key at a time, so a result can be traced to that key. Tests of derived
 * values build companies directly and bypass JSON. The last two tests cover the lifecycle stage:
 * its wire names, the stages offered for selection, and its labels in two languages.
 */
#include "Models/Common/ModelLocalization.h"
#include "Models/Common/RecordHash.h"
#include "Models/Companies/Company.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/Companies/CompanyTesting.h"
#include "Models/tests/Deals/DealTesting.h"
#include "Models/tests/ModelTesting.h"

#include <functional>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(CompanyRecord, RealisticCompanyRoundTripsWithEveryKeyInOrder)
{
    const auto company = decode<Company>(kCompanyJson);
    EXPECT_EQ(company.nameNormalized, "ferretti nautica");
    EXPECT_EQ(company.lifecycleStage, CompanyLifecycleStage::customer);
    EXPECT_EQ(company.foundedYear, 1968);
    // Must come before the size check, which dereferences the optional.
    ASSERT_TRUE(company.financials);
    EXPECT_EQ(company.financials->size(), 2);
    EXPECT_EQ(company.customFields->value(QStringLiteral("dipendenti")), AnyCodable(120));
    // The sample gives this date as ISO text but createdAt as a number of milliseconds; both forms
    // are read into the same date type.
    EXPECT_EQ(std::optional(company.updatedAt), Date::fromIso8601(QStringLiteral("2026-12-01T10:00:00Z")));

    // The record's own order, which is not alphabetical. Comparing the complete list catches a key
    // that is lost, added or moved.
    const QStringList expectedKeys{"id",
                                   "workspaceId",
                                   "name",
                                   "nameNormalized",
                                   "domain",
                                   "entity",
                                   "lifecycleStage",
                                   "industry",
                                   "companySize",
                                   "city",
                                   "country",
                                   "websiteUrl",
                                   "linkedinUrl",
                                   "phone",
                                   "email",
                                   "vatNumber",
                                   "legalName",
                                   "atecoCode",
                                   "foundedYear",
                                   "employeesCount",
                                   "hqAddress",
                                   "fiscalCode",
                                   "pec",
                                   "sdiCode",
                                   "province",
                                   "region",
                                   "addressStreet",
                                   "addressNumber",
                                   "postalCode",
                                   "countryCode",
                                   "customerType",
                                   "personFirstName",
                                   "personLastName",
                                   "ipaCode",
                                   "financials",
                                   "notes",
                                   "tags",
                                   "ownerId",
                                   "customFields",
                                   "enrichedAt",
                                   "enrichmentSource",
                                   "aiSuggestions",
                                   "createdAt",
                                   "updatedAt"};
    EXPECT_EQ(encodedKeys(company), expectedKeys);
    // The round trip compares records, not text, because the text differs from the sample:
    // customFields, for one, starts with "settore" there but comes out as dipendenti, nota,
    // settore.
    const auto again = decode<Company>(encodeJson(company));
    EXPECT_EQ(again, company);
    EXPECT_EQ(qHash(again), qHash(company));
    // A null inside the free-form custom fields is part of the value and goes back as it came.
    EXPECT_TRUE(encodeJson(company).contains(R"("customFields":{"dipendenti":120,"nota":null,"settore":"nautica"})"));
}

TEST(CompanyRecord, DecodingTableOfEditedKeys)
{
    // One change to the sample company and what must then hold; the other keys keep their sample
    // values.
    struct Edit {
        const char* key;
        const char* raw; // nullptr removes the key
        std::function<void(const Company&)> check;
    };
    // Missing and null behave alike for nameNormalized and tags, but an empty nameNormalized is
    // kept and does not fall back to the name. Stage names are case-sensitive, so "Customer" is
    // unknown. The number 1968.0 is accepted as a whole year. The ISO text for enrichedAt is the
    // same instant as the sample's 1761000000000.
    const Edit edits[] = {
        {"nameNormalized", nullptr, [](const Company& c) { EXPECT_EQ(c.nameNormalized, c.name); }},
        {"nameNormalized", "null", [](const Company& c) { EXPECT_EQ(c.nameNormalized, "Ferretti Nautica Srl"); }},
        {"nameNormalized", R"("")", [](const Company& c) { EXPECT_EQ(c.nameNormalized, ""); }},
        {"lifecycleStage", nullptr, [](const Company& c) { EXPECT_EQ(c.lifecycleStage, CompanyLifecycleStage::lead); }},
        {"lifecycleStage", R"("Customer")",
         [](const Company& c) { EXPECT_EQ(c.lifecycleStage, CompanyLifecycleStage::unknown); }},
        {"lifecycleStage", R"("dead")",
         [](const Company& c) { EXPECT_EQ(c.lifecycleStage, CompanyLifecycleStage::dead); }},
        {"customerType", nullptr, [](const Company& c) { EXPECT_EQ(c.customerType, CustomerType::business); }},
        {"customerType", "3", [](const Company& c) { EXPECT_EQ(c.customerType, CustomerType::business); }},
        {"customerType", R"("ente")", [](const Company& c) { EXPECT_EQ(c.customerType, CustomerType::unknown); }},
        {"customerType", R"("pa")", [](const Company& c) { EXPECT_EQ(c.customerType, CustomerType::pa); }},
        {"tags", nullptr, [](const Company& c) { EXPECT_TRUE(c.tags.isEmpty()); }},
        {"tags", "null", [](const Company& c) { EXPECT_TRUE(c.tags.isEmpty()); }},
        {"financials", nullptr, [](const Company& c) { EXPECT_EQ(c.financials, std::nullopt); }},
        {"financials", "[]",
         [](const Company& c) {
             // An empty list is present but empty, unlike a removed key. If the assertion fails it
             // leaves just this lambda, so the remaining rows still run.
             ASSERT_TRUE(c.financials);
             EXPECT_TRUE(c.financials->isEmpty());
         }},
        {"foundedYear", "1968.0", [](const Company& c) { EXPECT_EQ(c.foundedYear, 1968); }},
        {"enrichedAt", R"("2025-10-20T22:40:00Z")",
         [](const Company& c) { EXPECT_EQ(c.enrichedAt, Date::fromMilliseconds(1761000000000)); }},
    };
    for (const auto& e : edits) {
        // The checks sit inside lambdas, so the trace is what tells which key and value a failure
        // belongs to.
        SCOPED_TRACE(std::string(e.key) + " = " + (e.raw ? e.raw : "(removed)"));
        e.check(decode<Company>(withKey(kCompanyJson, e.key, e.raw)));
    }

    // Each of these makes the whole company unreadable.
    const std::pair<const char*, const char*> failures[] = {
        {"id", nullptr},
        {"workspaceId", "null"},
        {"name", "7"},
        {"createdAt", nullptr},
        {"updatedAt", nullptr},
        {"updatedAt", "true"},
        {"lifecycleStage", "3"},
        {"foundedYear", "1968.5"},
        {"city", "12"},
        {"tags", R"("nautica, vip")"},
        {"financials", R"([{"year": 2024}, {"revenue": 10}])"},
        {"financials", R"([{"year": "2024"}])"},
        {"financials", R"({"year": 2024})"},
        {"customFields", "[]"},
    };
    // Compare with the table above: a numeric customerType falls back to business, but a numeric
    // lifecycleStage is fatal, and 1968.5 fails where 1968.0 passes. A financial entry without a
    // numeric year spoils the whole list, a comma-separated string is not split into tags, and
    // customFields must be an object.
    for (const auto& [key, raw] : failures) {
        SCOPED_TRACE(std::string(key) + " = " + (raw ? raw : "(removed)"));
        decodeFailure<Company>(withKey(kCompanyJson, key, raw));
    }
}

TEST(CompanyRecord, MinimalCompanyTakesItsDefaultsAndWritesThemBack)
{
    const QByteArray minimal =
        R"({"id":"co-1","workspaceId":"ws-1","name":"Acme","createdAt":1750000000000,"updatedAt":1750000000000})";
    const auto company = decode<Company>(minimal);
    EXPECT_EQ(company.nameNormalized, "Acme");
    EXPECT_EQ(company.lifecycleStage, CompanyLifecycleStage::lead);
    EXPECT_EQ(company.customerType, CustomerType::business);
    EXPECT_TRUE(company.tags.isEmpty());
    // Five keys go in and nine come out: the normalized name, the stage, the customer type and the
    // empty tag list are written although they were not sent. The absent optional fields are not.
    EXPECT_EQ(encodeJson(company),
              R"({"id":"co-1","workspaceId":"ws-1","name":"Acme","nameNormalized":"Acme","lifecycleStage":"lead",)"
              R"("customerType":"business","tags":[],"createdAt":1750000000000,"updatedAt":1750000000000})");
}

TEST(CompanyRecord, LatestFinancialsKeepsTheFirstOfTheGreatestYear)
{
    // The source text serves as a marker that shows which entry was picked, since two entries may
    // share a year.
    const auto entry = [](qint64 year, const char* source) {
        return CompanyFinancialEntry{year, std::nullopt, std::nullopt, std::nullopt, QString::fromUtf8(source)};
    };
    struct Case {
        std::optional<QList<CompanyFinancialEntry>> financials;
        std::optional<QString> expectedSource;
    };
    // Years 2022, 2025, 2024 pick "b", so the list need not be sorted. With 2025 twice the earlier
    // entry stays, which means a later one must be strictly greater to replace it. The negative
    // years give -5 over -7, which a search starting from year zero would miss.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {QList<CompanyFinancialEntry>{}, std::nullopt},
        {QList{entry(2023, "a")}, QStringLiteral("a")},
        {QList{entry(2022, "a"), entry(2025, "b"), entry(2024, "c")}, QStringLiteral("b")},
        {QList{entry(2025, "first"), entry(2021, "x"), entry(2025, "second")}, QStringLiteral("first")},
        {QList{entry(-5, "negative"), entry(-7, "older")}, QStringLiteral("negative")},
    };
    for (const auto& c : cases) {
        Company company;
        company.financials = c.financials;
        const auto latest = company.latestFinancials();
        EXPECT_EQ(latest ? latest->source : std::nullopt, c.expectedSource);
    }
}

TEST(CompanyRecord, InitialsTakeWholeCharactersOfTheFirstTwoWords)
{
    // Only space separates words here: "alfa\tbeta gamma" counts as two words and gives "AG".
    // Leading and repeated spaces are skipped, and a third word is ignored. A character may take
    // several UTF-16 units: the e with its combining accent and the rocket's surrogate pair must
    // stay whole, so taking the first QChar would cut them.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("ferretti nautica srl"), QStringLiteral("FN")},
        {QStringLiteral("  acme   corp "), QStringLiteral("AC")},
        {QStringLiteral("acme"), QStringLiteral("A")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
        {QStringLiteral("\u00e9lite Cantieri"), QStringLiteral("\u00c9C")},
        {QStringLiteral("e\u0301lite studio"), QStringLiteral("E\u0301S")},
        {QStringLiteral("\U0001F680 Rocket"), QStringLiteral("\U0001F680R")},
        {QStringLiteral("alfa\tbeta gamma"), QStringLiteral("AG")},
    };
    for (const auto& [name, initials] : cases) {
        Company company;
        company.name = name;
        EXPECT_EQ(company.initials(), initials) << name.toStdString();
    }
}

TEST(CompanyRecord, InitializerAndFiscalDataRoundTrip)
{
    // The values are positional and must follow the declaration order. Most have the same type, so
    // two swapped ones would still compile. The final nullopt is the IPA code.
    const CompanyFiscalData fiscal{CustomerType::individual,
                                   QStringLiteral("RSSMRA85T10A562S"),
                                   QStringLiteral("mario@pec.it"),
                                   QStringLiteral("0000000"),
                                   QStringLiteral("Via Roma"),
                                   QStringLiteral("10"),
                                   QStringLiteral("00100"),
                                   QStringLiteral("RM"),
                                   QStringLiteral("Lazio"),
                                   QStringLiteral("IT"),
                                   QStringLiteral("Mario"),
                                   QStringLiteral("Rossi"),
                                   std::nullopt};
    const Date created = Date::fromMilliseconds(1750000000000);
    // The fiscal block's fields stand among the others, in the record's own order.
    Company company{.id = "co-9",
                    .workspaceId = "ws-1",
                    .name = "Mario Rossi",
                    .nameNormalized = "mario rossi",
                    .lifecycleStage = CompanyLifecycleStage::prospect,
                    .addressStreet = QStringLiteral("Via Roma"),
                    .addressNumber = QStringLiteral("10"),
                    .postalCode = QStringLiteral("00100"),
                    .countryCode = QStringLiteral("IT"),
                    .customerType = CustomerType::individual,
                    .personFirstName = QStringLiteral("Mario"),
                    .personLastName = QStringLiteral("Rossi"),
                    .tags = QStringList{"privato"},
                    .createdAt = created,
                    .updatedAt = created};
    // The remaining fields are assigned afterwards. The city is not part of the fiscal block, so
    // it has no counterpart in the expected value.
    company.city = QStringLiteral("Roma");
    company.fiscalCode = QStringLiteral("RSSMRA85T10A562S");
    company.pec = QStringLiteral("mario@pec.it");
    company.sdiCode = QStringLiteral("0000000");
    company.province = QStringLiteral("RM");
    company.region = QStringLiteral("Lazio");
    // The block is gathered from the company's separate fields, so a field left out or crossed
    // over on the way would make this comparison fail.
    EXPECT_EQ(company.fiscalData(), fiscal);
    EXPECT_EQ(company.customerType, CustomerType::individual);
    EXPECT_EQ(company.postalCode, "00100");
    EXPECT_EQ(company.city, "Roma");
    EXPECT_EQ(decode<Company>(encodeJson(company)), company);
}

TEST(CompanyRecord, EqualityAndHashCoverTheFields)
{
    const auto base = decode<Company>(kCompanyJson);
    auto changed = base;
    // An optional that is emptied must make the records differ, not just one holding another text.
    changed.ipaCode.reset();
    EXPECT_NE(changed, base);
    // Two companies that each hold their own entry with a revenue that is not a number differ.
    changed = base;
    (*changed.financials)[0].revenue = std::nan("");
    // The value is written into each copy separately. Copied QLists share storage, and lists with
    // the same storage compare equal without looking at their elements; the write through the
    // non-const index detaches them, so the entries really are compared, and NaN is not equal to
    // NaN.
    auto twin = base;
    (*twin.financials)[0].revenue = std::nan("");
    EXPECT_FALSE(changed == twin);
    EXPECT_FALSE(changed.financials->first() == twin.financials->first());
    changed = base;
    // Equal records must have equal hashes. The reverse is not asserted for the changed records,
    // since different values may share a hash.
    EXPECT_EQ(qHash(changed), qHash(base));
}

TEST(CompanyLifecycleStageCoding, RawValuesCasesAndSelection)
{
    // The wire name must match exactly: neither a capital letter nor a leading space is forgiven.
    EXPECT_EQ(caseFromWire<CompanyLifecycleStage>(QStringLiteral("opportunity")), CompanyLifecycleStage::opportunity);
    EXPECT_EQ(caseFromWire<CompanyLifecycleStage>(QStringLiteral("Lead")), std::nullopt);
    EXPECT_EQ(caseFromWire<CompanyLifecycleStage>(QStringLiteral(" lead")), std::nullopt);
    EXPECT_EQ(allCases<CompanyLifecycleStage>().size(), 8);
    EXPECT_EQ(allCases<CompanyLifecycleStage>().last(), CompanyLifecycleStage::unknown);
    const auto selectable = CompanyLifecycleStageRules::selectableCases();
    // The selectable stages are the first seven of eight, so unknown has to remain the last case;
    // a stage added after it would break both checks.
    EXPECT_EQ(selectable, allCases<CompanyLifecycleStage>().mid(0, 7));
    EXPECT_EQ(wireString(CompanyLifecycleStage::churned), "churned");
}

// Adds nothing to DealLocaleTest; it just gives the label tests a suite name of their own.
class CompanyLifecycleStageLabels : public DealLocaleTest {};

TEST_F(CompanyLifecycleStageLabels, FollowTheWorkspaceLocale)
{
    // Lead, Prospect and Evangelist read the same in both languages, so the other rows are the
    // ones that prove the switch.
    const std::tuple<CompanyLifecycleStage, QString, QString> rows[] = {
        {CompanyLifecycleStage::lead, "Lead", "Lead"},
        {CompanyLifecycleStage::prospect, "Prospect", "Prospect"},
        {CompanyLifecycleStage::opportunity, QStringLiteral("Opportunità"), "Opportunity"},
        {CompanyLifecycleStage::customer, "Cliente", "Customer"},
        {CompanyLifecycleStage::evangelist, "Evangelist", "Evangelist"},
        {CompanyLifecycleStage::churned, "Persa", "Churned"},
        {CompanyLifecycleStage::dead, "Inattiva", "Inactive"},
        {CompanyLifecycleStage::unknown, "Sconosciuto", "Unknown"},
    };
    for (const auto& [stage, italian, english] : rows) {
        // Switching back and forth for each stage shows that a label follows the current language
        // and is not fixed at its first use.
        useEnglish(false);
        EXPECT_EQ(label(stage), italian);
        useEnglish(true);
        EXPECT_EQ(label(stage), english);
    }
}
