/*
 * Pins how an enrichment answer is decoded from JSON, written back, and reduced to a
 * `TessorEnrichmentOutcome`. The first test keeps one full answer as its baseline, swaps a single
 * key at a time through `withKey`, and decodes each result afresh, so edits do not add up. A
 * malformed optional part reads as empty or nullopt, while a malformed proposal rejects the whole
 * answer. The second test skips JSON and sets the response fields directly.
 */
#include "Models/Contacts/ContactEnrichment.h"

#include "Models/tests/ModelTesting.h"

#include <functional>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The second attempt carries `hit` as text and has no `costUsd`; it stays in the list, read as
// false and 0, instead of being dropped.
const QByteArray kEnrichmentAnswer = R"({
  "proposal": {"role": {"value": "CFO", "confidence": 0.9}, "city": {"value": null, "confidence": 0.2}},
  "autoApplied": ["role"], "sources": {"transcripts": 2, "interactions": 5}, "citations": ["call 3 ott"],
  "provider": "tessor", "emailProvider": "hunter", "spentUsd": 0.12,
  "attempts": [{"provider": "tessor", "hit": true, "costUsd": 0.1}, {"provider": "apollo", "hit": "yes"}]
})";

} // namespace

TEST(ContactEnrichmentAnswer, LenientPartsFallBackAndOnlyTheProposalFails)
{
    const auto answer = decode<ContactEnrichmentResponse>(kEnrichmentAnswer);
    ASSERT_TRUE(answer.proposal && answer.proposal->role);
    // A null value still yields a field, so the confidence of 0.2 survives without a value beside
    // it.
    EXPECT_EQ(answer.proposal->city, (CompanyEnrichmentField{std::nullopt, 0.2}));
    EXPECT_EQ(answer.attempts.size(), 2);
    EXPECT_EQ(answer.attempts.at(1), (EnrichmentAttempt{QStringLiteral("apollo"), false, 0, std::nullopt}));

    struct Edit {
        const char* key;
        // JSON text that replaces the value, so a string needs its own quotes; nullptr removes the
        // key.
        const char* raw;
        std::function<void(const ContactEnrichmentResponse&)> check;
    };
    // Lists fall back whole: in the attempts row the first entry is a proper object, yet the 3
    // after it empties the list. `sources` likewise needs both counts, so transcripts alone gives
    // nullopt.
    const Edit edits[] = {
        {"proposal", nullptr, [](const auto& a) { EXPECT_EQ(a.proposal, std::nullopt); }},
        {"autoApplied", R"("role")",
         [](const auto& a) {
             EXPECT_TRUE(a.autoApplied.isEmpty());
             EXPECT_EQ(a.citations, QStringList{"call 3 ott"});
         }},
        {"attempts", R"([{"provider":"tessor"}, 3])", [](const auto& a) { EXPECT_TRUE(a.attempts.isEmpty()); }},
        {"sources", R"({"transcripts":2})", [](const auto& a) { EXPECT_EQ(a.sources, std::nullopt); }},
        {"spentUsd", R"("0.12")", [](const auto& a) { EXPECT_EQ(a.spentUsd, std::nullopt); }},
        {"provider", "7", [](const auto& a) { EXPECT_EQ(a.provider, std::nullopt); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.key);
        e.check(decode<ContactEnrichmentResponse>(withKey(kEnrichmentAnswer, e.key, e.raw)));
    }
    // An absent proposal is accepted above, but a present one must be well formed: an array fails,
    // and so does an `email` field with a value and no `confidence`.
    decodeFailure<ContactEnrichmentResponse>(withKey(kEnrichmentAnswer, "proposal", "[]"));
    decodeFailure<ContactEnrichmentResponse>(withKey(kEnrichmentAnswer, "proposal", R"({"email":{"value":"a@b.it"}})"));

    // Empty lists are written and absent optionals are left out. The comparison is on exact text,
    // so it fixes the key order too.
    const auto bare = decode<ContactEnrichmentResponse>("{}");
    EXPECT_EQ(encodeJson(bare), R"({"autoApplied":[],"citations":[],"attempts":[]})");
}

TEST(ContactEnrichmentAnswer, TessorOutcomeNeedsAProviderOrACost)
{
    using Text = std::optional<QString>;
    // Columns are provider, email provider, amount spent and expected outcome. A provider without
    // a cost reports 0; an email provider alone gives nothing until a cost, here 0.5, comes with
    // it.
    const std::tuple<Text, Text, std::optional<double>, std::optional<TessorEnrichmentOutcome>> cases[] = {
        {QStringLiteral("tessor"), std::nullopt, std::nullopt,
         TessorEnrichmentOutcome{QStringLiteral("tessor"), std::nullopt, 0}},
        {std::nullopt, QStringLiteral("hunter"), std::nullopt, std::nullopt},
        {std::nullopt, QStringLiteral("hunter"), 0.5,
         TessorEnrichmentOutcome{std::nullopt, QStringLiteral("hunter"), 0.5}},
    };
    for (const auto& [provider, emailProvider, spent, expected] : cases) {
        ContactEnrichmentResponse answer;
        answer.provider = provider;
        answer.emailProvider = emailProvider;
        answer.spentUsd = spent;
        EXPECT_EQ(answer.tessorOutcome(), expected);
    }
}
