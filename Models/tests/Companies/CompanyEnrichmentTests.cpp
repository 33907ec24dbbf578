/*
 * Checks the answers that suggest or register company data, together with the hint about a
 * duplicate company. Proposed values come with a confidence, and the tests separate strict parts,
 * where one bad entry fails the whole answer, from lenient ones, where it falls back to a default.
 * Encoding leaves out absent values, and decoding the result must give back equal records.
 * tessorOutcome() is then derived from the provider and cost of a decoded or hand-built answer.
 */
#include "Models/Companies/CompanyEnrichment.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Covers values of different types under one record shape: a string, a number and a list of yearly
// figures. The second attempt deliberately has a "hit" that is not a boolean and no cost.
const QByteArray kCompanyEnrichmentAnswer = R"({
  "proposal": {"legalName": {"value": "Acme S.r.l.", "confidence": 0.9},
               "employeesCount": {"value": "50-100", "confidence": 0.4},
               "foundedYear": {"value": 1990, "confidence": 0.7},
               "financials": {"value": [{"year": 2024, "revenue": 1200000}], "confidence": 0.6}},
  "sources": {"interactions": 12, "contacts": 3}, "rawText": "Dal registro", "citations": ["registro imprese"],
  "ceoContact": {"id": "c-77", "contactName": "Mario Rossi", "created": true},
  "provider": "tessor", "spentUsd": 0.12,
  "attempts": [{"provider": "tessor", "hit": true, "costUsd": 0.1}, {"provider": "apollo", "hit": "yes"}]
})";

} // namespace

TEST(CompanyEnrichmentFieldRecord, ValueIsOptionalConfidenceRequired)
{
    // A null value and a missing one are the same record, and encoding writes neither: only the
    // confidence remains.
    const auto onlyConfidence = decode<CompanyEnrichmentField>(R"({"confidence":0.8})");
    EXPECT_EQ(onlyConfidence, (CompanyEnrichmentField{std::nullopt, 0.8}));
    EXPECT_EQ(decode<CompanyEnrichmentField>(R"({"value":null,"confidence":0.8})"), onlyConfidence);
    EXPECT_EQ(encodeJson(onlyConfidence), R"({"confidence":0.8})");
    // Records that compare equal must hash alike, or QSet and QHash would treat them as different
    // entries.
    EXPECT_EQ(qHash(decode<CompanyEnrichmentField>(R"({"value":null,"confidence":0.8})")), qHash(onlyConfidence));
    EXPECT_NE(decode<CompanyEnrichmentField>(R"({"value":1,"confidence":0.8})"), onlyConfidence);
    decodeFailure<CompanyEnrichmentField>(R"({"value":"Milano"})");
}

TEST(CompanyEnrichmentAnswer, FullAnswerAndItsStrictParts)
{
    const auto answer = decode<CompanyEnrichmentResponse>(kCompanyEnrichmentAnswer);
    // Stops the test here if the proposal came back without its name; the asserts on "financials"
    // and "attempts" likewise guard the dereferences that follow them.
    ASSERT_TRUE(answer.proposal.legalName);
    EXPECT_EQ(answer.proposal.employeesCount->value, AnyCodable(QStringLiteral("50-100")));
    EXPECT_EQ(answer.proposal.foundedYear->value, AnyCodable(1990));
    ASSERT_TRUE(answer.proposal.financials && answer.proposal.financials->value);
    EXPECT_EQ(answer.proposal.financials->value->first().revenue, 1200000.0);
    EXPECT_EQ(answer.sources, (CompanyEnrichmentSources{12, 3}));
    EXPECT_EQ(answer.ceoContact, (RegistryCeoContact{QStringLiteral("c-77"), QStringLiteral("Mario Rossi"), true}));
    ASSERT_TRUE(answer.attempts);
    // A single attempt is read leniently: "hit":"yes" becomes false and the missing cost becomes
    // 0.
    EXPECT_EQ(answer.attempts->at(1), (EnrichmentAttempt{QStringLiteral("apollo"), false, 0, std::nullopt}));
    // Only the proposal is compared after the round trip, not the rest of the answer.
    EXPECT_EQ(decode<CompanyEnrichmentResponse>(encodeJson(answer)).proposal, answer.proposal);

    // Each row replaces one top-level key of the full answer, or removes it for nullptr. A field
    // without confidence, a yearly figure without its year or a contact without "created" fails
    // everything. Attempts forgive bad fields, as shown above, but not an element that is no
    // object, such as 3.
    const std::pair<const char*, const char*> failures[] = {
        {"proposal", nullptr},
        {"proposal", R"({"city": {"value": "Milano"}})"},
        {"proposal", R"({"financials": {"value": [{"revenue": 1}], "confidence": 0.5}})"},
        {"ceoContact", R"({"id": "c-77", "contactName": "Mario Rossi"})"},
        {"attempts", R"([{"provider": "tessor"}, 3])"},
        {"sources", R"({"interactions": 12, "contacts": 2.5})"},
        {"citations", R"("registro")"},
        {"spentUsd", R"("0.12")"},
    };
    for (const auto& [key, raw] : failures) {
        SCOPED_TRACE(std::string(key) + " = " + (raw ? raw : "(removed)"));
        decodeFailure<CompanyEnrichmentResponse>(withKey(kCompanyEnrichmentAnswer, key, raw));
    }
    // The same shape passes with a whole number, so the 2.5 in the table failed because of its
    // fraction.
    EXPECT_EQ(decode<CompanyEnrichmentSources>(R"({"interactions":12,"contacts":2})").contacts, 2);

    // Only "proposal" is required, and an empty one will do; the absent parts are not written back
    // as null.
    const auto bare = decode<CompanyEnrichmentResponse>(R"({"proposal":{}})");
    EXPECT_EQ(bare.proposal, CompanyEnrichment{});
    EXPECT_EQ(bare.tessorOutcome(), std::nullopt);
    EXPECT_EQ(encodeJson(bare), R"({"proposal":{}})");
    EXPECT_EQ(encodeJson(CompanyEnrichment{}), "{}");
}

TEST(CompanyEnrichmentAnswer, TessorOutcomeOfProviderOrCost)
{
    struct Case {
        std::optional<QString> provider;
        std::optional<double> spentUsd;
        std::optional<TessorEnrichmentOutcome> expected;
    };
    // There is no outcome only when provider and cost are both missing. Either one is enough: a
    // provider alone gives a cost of 0, a cost of 0.12 alone leaves the provider absent.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {QStringLiteral("tessor"), std::nullopt, TessorEnrichmentOutcome{QStringLiteral("tessor"), std::nullopt, 0}},
        {std::nullopt, 0.12, TessorEnrichmentOutcome{std::nullopt, std::nullopt, 0.12}},
        {QStringLiteral("tessor"), 0.5, TessorEnrichmentOutcome{QStringLiteral("tessor"), std::nullopt, 0.5}},
    };
    for (const auto& c : cases) {
        CompanyEnrichmentResponse answer;
        answer.provider = c.provider;
        answer.spentUsd = c.spentUsd;
        EXPECT_EQ(answer.tessorOutcome(), c.expected);
    }
}

TEST(CompanyEnrichmentAnswer, SuggestionsRegistryAnswerAndDuplicateHint)
{
    const auto suggestions =
        decode<CompanyAiSuggestions>(R"({"proposal":{"city":{"value":"Roma","confidence":0.5}},"mode":"ai",)"
                                     R"("generatedAt":1764000000.5})");
    // The fraction .5 must survive, with no conversion to a date type on the way.
    EXPECT_EQ(suggestions.generatedAt, 1764000000.5) << "carried as the plain number it is";
    EXPECT_EQ(decode<CompanyAiSuggestions>(encodeJson(suggestions)), suggestions);
    decodeFailure<CompanyAiSuggestions>(R"({"proposal":{"city":{"value":"Roma"}}})");
    decodeFailure<CompanyAiSuggestions>(R"({"mode":"ai"})");

    // The list is required, so an empty one is still written; leaving it out would produce "{}",
    // which the decoder refuses just below.
    const auto registry = decode<CompanyRegistryEnrichResponse>(R"({"updatedFields":[]})");
    EXPECT_TRUE(registry.updatedFields.isEmpty());
    EXPECT_EQ(encodeJson(registry), R"({"updatedFields":[]})");
    decodeFailure<CompanyRegistryEnrichResponse>("{}");
    const auto withDuplicate = decode<CompanyRegistryEnrichResponse>(
        R"({"updatedFields":["vatNumber","pec"],"duplicate":{"id":"co-2","name":"Acme","field":"vatNumber"}})");
    ASSERT_TRUE(withDuplicate.duplicate);
    EXPECT_EQ(withDuplicate.duplicate->field, "vatNumber");

    // Equality takes in the matched field, not just the identity: two hints for the same company
    // differ when only one names "domain".
    const auto hint = decode<CompanyDuplicateHint>(R"({"id":"co-2","name":"Acme"})");
    auto other = hint;
    other.field = QStringLiteral("domain");
    EXPECT_NE(hint, other);
    EXPECT_EQ(hint.id, other.id);
    decodeFailure<CompanyDuplicateHint>(R"({"id":"co-2"})");
}
