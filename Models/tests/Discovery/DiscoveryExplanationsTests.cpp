/*
 * Checks how the small records that explain a discovery suggestion decode from JSON: effects,
 * confidence labels, evidence, task previews, similar contacts and link alternatives. The tests
 * feed JSON literals through decode and compare the fields, or expect decodeFailure. The tolerance
 * differs by type: most optional fields with a bad value fall back to empty, while a similar
 * contact is rejected as a whole. The effect pairs come from a table whose rows are decoded and
 * then asked for beforeAfter().
 */
#include "Models/Discovery/DiscoveryExplanations.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

struct DiscoveryEffectPairRow {
    const char* name;
    const char* json;
    // No value means beforeAfter() must give no pair at all, which is not the same as a pair whose
    // first half is an empty string.
    std::optional<std::pair<const char*, const char*>> pair;
};

// Stored fields win for any kind tried here once "after" is non-empty, and they stay untrimmed, so
// "" and "12" form a pair. Otherwise only an update is split, on a single arrow with spaces around
// it, and the halves are trimmed: "Qualifica  → Proposta " gives "Qualifica" and "Proposta". Two
// arrows or an empty left half give no pair.
const DiscoveryEffectPairRow kDiscoveryEffectPairRows[] = {
    {"spaced arrow", R"({"kind":"update","text":"Qualifica  → Proposta "})", std::pair{"Qualifica", "Proposta"}},
    {"ascii arrow", R"({"kind":"update","text":"Qualifica -> Proposta"})", std::pair{"Qualifica", "Proposta"}},
    {"arrow twice", R"({"kind":"update","text":"A → B → C"})", std::nullopt},
    {"unspaced arrow", R"({"kind":"update","text":"A→B"})", std::nullopt},
    {"unspaced ascii", R"({"kind":"update","text":"A->B"})", std::nullopt},
    {"leading arrow", R"({"kind":"update","text":" → B"})", std::nullopt},
    {"deal with arrow", R"({"kind":"deal","text":"A → B"})", std::nullopt},
    {"stored pair, empty before", R"({"kind":"link","text":"x","before":"","after":"12"})", std::pair{"", "12"}},
    {"stored pair kept untrimmed", R"({"kind":"task","text":"x","before":" a ","after":" b"})", std::pair{" a ", " b"}},
    {"empty after, update falls to text", R"({"kind":"update","text":"A → B","before":"x","after":""})",
     std::pair{"A", "B"}},
    {"empty after, link", R"({"kind":"link","text":"A → B","before":"x","after":""})", std::nullopt},
};

} // namespace

TEST(DiscoveryEffects, BeforeAndAfterComeFromTheFieldsOrAnUpdatesText)
{
    for (const auto& row : kDiscoveryEffectPairRows) {
        SCOPED_TRACE(row.name);
        const auto pair = decode<DiscoveryEffect>(row.json).beforeAfter();
        // ASSERT rather than EXPECT, because a mismatch would let the block below dereference an
        // empty row.pair.
        ASSERT_EQ(pair.has_value(), row.pair.has_value());
        if (pair) {
            EXPECT_EQ(pair->first, QString::fromUtf8(row.pair->first));
            EXPECT_EQ(pair->second, QString::fromUtf8(row.pair->second));
        }
    }
}

TEST(DiscoveryEffects, FieldsFallBackInsteadOfFailing)
{
    // Both values have the wrong type and "kind" is missing, yet the object still decodes with
    // defaults.
    const auto effect = decode<DiscoveryEffect>(R"({"text": 12, "before": 3})");
    EXPECT_EQ(effect.kind, DiscoveryEffectKind::unknown);
    EXPECT_EQ(discovery::iconName(effect.kind), QStringLiteral("sparkles"));
    EXPECT_EQ(effect.text, QString());
    EXPECT_EQ(effect.before, std::nullopt);
    // Kinds match by exact case, so "Update" is not the update kind.
    EXPECT_EQ(decode<DiscoveryEffect>(R"({"kind": "Update"})").kind, DiscoveryEffectKind::unknown);
    EXPECT_EQ(decode<DiscoveryEffect>(R"({"kind": 4})").kind, DiscoveryEffectKind::unknown);
    EXPECT_EQ(decode<DiscoveryEffect>(R"({"kind": "task", "text": "  Chiamare  "})").text, QStringLiteral("Chiamare"));
    // The leniency covers fields only; a root that is not an object still fails.
    decodeFailure<DiscoveryEffect>("\"task\"");
    // Kind and text are written even at their defaults, while an absent before or after leaves no
    // key.
    EXPECT_EQ(encodedKeys(decode<DiscoveryEffect>("{}")), (QStringList{"kind", "text"}));
    EXPECT_EQ(discovery::iconName(DiscoveryEffectKind::task), QStringLiteral("checkmark.circle"));
    EXPECT_EQ(discovery::iconName(DiscoveryEffectKind::contact), QStringLiteral("person.crop.circle.badge.plus"));
}

TEST(DiscoveryConfidence, CapitalsAndUnknownReadAsUnknown)
{
    EXPECT_EQ(decode<DiscoveryConfidenceLabel>("\"sure\""), DiscoveryConfidenceLabel::sure);
    EXPECT_EQ(decode<DiscoveryConfidenceLabel>("\"VERIFY\""), DiscoveryConfidenceLabel::unknown);
    EXPECT_EQ(decode<DiscoveryConfidenceLabel>("\"unknown\""), DiscoveryConfidenceLabel::unknown);
    // A bare number fails here, whereas a numeric kind inside an effect is absorbed as unknown by
    // the record around it.
    decodeFailure<DiscoveryConfidenceLabel>("1");
}

TEST(DiscoveryEvidence, TextsAreTrimmedAndABadDateIsDropped)
{
    const auto evidence = decode<DiscoveryEvidence>(
        R"({"quote": "   ", "why": "  budget approvato ", "sourceLabel": 4, "subject": "Rinnovo",
            "occurredAt": "ieri"})");
    // Trimming "   " leaves nothing, and a blank text counts as absent rather than as an empty
    // string.
    EXPECT_EQ(evidence.quote, std::nullopt);
    EXPECT_EQ(evidence.why, QStringLiteral("budget approvato"));
    EXPECT_EQ(evidence.sourceLabel, std::nullopt);
    EXPECT_EQ(evidence.subject, QStringLiteral("Rinnovo"));
    EXPECT_EQ(evidence.occurredAt, std::nullopt);
    // The date may arrive as epoch milliseconds or as ISO 8601 text; a word such as "ieri" costs
    // only this field, not the evidence.
    EXPECT_EQ(decode<DiscoveryEvidence>(R"({"occurredAt": 1760000000000})").occurredAt,
              Date::fromMilliseconds(1760000000000.0));
    EXPECT_EQ(decode<DiscoveryEvidence>(R"({"occurredAt": "2026-01-02T10:00:00Z"})").occurredAt,
              Date::fromIso8601(QStringLiteral("2026-01-02T10:00:00Z")));
}

TEST(DiscoveryTaskPreview, TitleDefaultsToEmptyAndAssigneeKeepsSpaces)
{
    const auto empty = decode<DiscoveryTaskPreview>("{}");
    EXPECT_EQ(empty.title, QString());
    // Only a truly empty name becomes absent. A single space survives because this field is not
    // trimmed, unlike the evidence texts.
    EXPECT_EQ(decode<DiscoveryTaskPreview>(R"({"assigneeName": ""})").assigneeName, std::nullopt);
    EXPECT_EQ(decode<DiscoveryTaskPreview>(R"({"assigneeName": " "})").assigneeName, QStringLiteral(" "));
    EXPECT_EQ(encodedKeys(empty), QStringList{"title"});
}

TEST(DiscoverySimilarContact, IdAndNameAreRequired)
{
    decodeFailure<DiscoverySimilarContact>(R"({"id": "c1"})");
    // A company of the wrong type rejects the whole contact, although an explicit null is accepted
    // as absent.
    decodeFailure<DiscoverySimilarContact>(R"({"id": "c1", "name": "Anna", "company": 3})");
    const auto contact = decode<DiscoverySimilarContact>(R"({"id": "c1", "name": "Anna", "company": null})");
    EXPECT_EQ(contact.company, std::nullopt);
    EXPECT_EQ(encodedKeys(contact), (QStringList{"id", "name"}));
}

TEST(DiscoveryLinkAlternative, ABadScoreKeepsTheDeal)
{
    const auto bad = decode<DiscoveryLinkAlternative>(R"({"dealId": " d1 ", "score": "alto"})");
    // The id is kept exactly as received, spaces included, and the unreadable score is lost
    // without taking the deal with it.
    EXPECT_EQ(bad.dealId, QStringLiteral(" d1 "));
    EXPECT_EQ(bad.score, std::nullopt);
    EXPECT_EQ(decode<DiscoveryLinkAlternative>(R"({"score": 3})").score, 3.0);
    decodeFailure<DiscoveryLinkAlternative>("[]");
}
