/*
 * Checks the answers of the discovery calls and the bodies sent with them, where strictness
 * depends on the type. Apply results, decision outcomes and dismissed lists skip what they cannot
 * read, while the main list, its statistics, scan results, overrides and payloads fail as a whole.
 * Overrides and payloads are also encoded again, to show that unset fields leave no key and that
 * known values survive. Most broken inputs differ from a valid one in a single key, which ties the
 * failure to that key.
 */
#include "Models/Discovery/DiscoveryResponses.h"

#include "Models/Discovery/Discovery.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// A suggestion that decodes as it stands. The list tests need it to stay valid, since they break
// just its payload.
const QByteArray kResponsesSuggestion = R"({"id": "sg-1", "workspaceId": "ws-1", "type": "new_deal",
  "status": "pending", "payload": {}, "confidence": 70, "sourceType": "email", "sourceId": "em-1",
  "createdAt": 1760000000000, "updatedAt": 1760000000000})";

QByteArray responsesListOf(std::initializer_list<QByteArray> items)
{
    QByteArray out = "[";
    // At size 1 only the opening bracket has been written, so the first item gets no comma: no
    // items give [], two give [a,b].
    for (const auto& item : items)
        out += (out.size() > 1 ? "," : "") + item;
    return out + "]";
}

} // namespace

TEST(DiscoveryApplyResult, AnEmptyObjectReadsAsNothingDone)
{
    const auto result = decode<DiscoveryApplyResult>("{}");
    EXPECT_EQ(result.entityType, QString());
    EXPECT_TRUE(result.outcome.isEmpty());
    EXPECT_FALSE(result.alreadyResolved);
    EXPECT_EQ(result.dealId, std::nullopt);
    EXPECT_EQ(result.followupSend, std::nullopt);
    EXPECT_EQ(result.mergeId, std::nullopt);
    // The three texts are written even when empty, while unset optionals and a false
    // alreadyResolved are left out.
    EXPECT_EQ(encodeJson(result), QByteArray(R"({"entityType":"","entityId":"","auditId":""})"));
    decodeFailure<DiscoveryApplyResult>("[]");
}

TEST(DiscoveryApplyResult, OutcomeAndSendResultStandBesideTheEntity)
{
    // The decision fields sit at the top level beside the entity, and "outcome" here is the text
    // outcome of the sending. Several values are wrong on purpose: the numeric auditId becomes
    // empty, the empty dealId and blank mergeId become absent, and the text "true" does not set
    // alreadyResolved.
    const auto result = decode<DiscoveryApplyResult>(
        R"({"entityType": "deal", "entityId": "d-1", "auditId": 3, "dealId": "", "queueZero": true, "streak": 3,
            "momentumGained": 2.9, "mergeId": "   ", "message": "  Fatto  ", "alreadyResolved": "true",
            "outcome": "sent_edited", "channelUsed": "email"})");
    EXPECT_EQ(result.entityId, QStringLiteral("d-1"));
    EXPECT_EQ(result.auditId, QString());
    EXPECT_EQ(result.dealId, std::nullopt);
    EXPECT_EQ(result.outcome.queueZero, true);
    EXPECT_EQ(result.outcome.streak, 3);
    // The fraction is cut off, so 2.9 becomes 2.
    EXPECT_EQ(result.outcome.momentumGained, 2);
    EXPECT_EQ(result.mergeId, std::nullopt);
    EXPECT_EQ(result.message, QStringLiteral("Fatto"));
    EXPECT_FALSE(result.alreadyResolved);
    ASSERT_TRUE(result.followupSend);
    EXPECT_EQ(result.followupSend->outcome, FollowupSendOutcome::sentEdited);

    // Counts nested under "outcome" are not picked up, because that key belongs to the send
    // result.
    const auto nested = decode<DiscoveryApplyResult>(R"({"outcome": {"queueZero": true, "streak": 3}})");
    EXPECT_TRUE(nested.outcome.isEmpty());
    DiscoveryApplyResult resolved;
    resolved.alreadyResolved = true;
    resolved.dealId = QStringLiteral("d-2");
    // alreadyResolved gets a key once it is true, unlike in the empty result above.
    EXPECT_EQ(encodedKeys(resolved), (QStringList{"entityType", "entityId", "auditId", "dealId", "alreadyResolved"}));
}

TEST(DiscoveryDecisionOutcome, CountsAndMedalsReadLeniently)
{
    // Fractions are cut toward zero, so -2.9 gives -2 and not -3. 1e300 does not fit in a qint64
    // and must be dropped, because converting such a double is undefined in C++. Digits inside a
    // string are not parsed.
    const std::pair<const char*, std::optional<qint64>> momentum[] = {
        {"2.9", 2}, {"-2.9", -2}, {"\"5\"", std::nullopt}, {"1e300", std::nullopt}, {"7", 7}};
    for (const auto& [raw, expected] : momentum)
        EXPECT_EQ(decode<DiscoveryDecisionOutcome>(withKey("{}", "momentumGained", raw)).momentumGained, expected)
            << raw;
    // A medal without a usable id is dropped alone; the streak beside it survives.
    const auto noId = decode<DiscoveryDecisionOutcome>(R"({"medalUnlocked": {"name": "Pioniere"}, "streak": 2})");
    EXPECT_EQ(noId.medalUnlocked, std::nullopt);
    EXPECT_EQ(noId.streak, 2);
    EXPECT_EQ(decode<DiscoveryDecisionOutcome>(R"({"medalUnlocked": {"id": ""}})").medalUnlocked, std::nullopt);
    const auto medal = decode<DiscoveryDecisionOutcome>(R"({"medalUnlocked": {"id": "m1", "xpReward": 2.5}})");
    ASSERT_TRUE(medal.medalUnlocked);
    // A fractional reward is discarded, not cut to 2 as momentumGained would be.
    EXPECT_EQ(medal.medalUnlocked->xpReward, std::nullopt);
    EXPECT_EQ(encodedKeys(*medal.medalUnlocked), QStringList{"id"});
}

TEST(DiscoveryLists, TheListIsStrictAndTheDismissedListsAreLenient)
{
    const QByteArray bad = withKey(kResponsesSuggestion, "payload", "3");
    const QByteArray stats = R"({"pending": 4, "applied": 1, "dismissed": 0, "lastScanAt": null})";
    const auto list = decode<DiscoveryListResponse>("{\"suggestions\": " + responsesListOf({kResponsesSuggestion})
                                                    + ", \"stats\": " + stats + "}");
    EXPECT_EQ(list.suggestions.size(), 1);
    EXPECT_EQ(list.stats.pending, 4);
    EXPECT_EQ(list.stats.lastScanAt, std::nullopt);
    // One bad suggestion rejects the whole list, even next to a good one.
    decodeFailure<DiscoveryListResponse>("{\"suggestions\": " + responsesListOf({kResponsesSuggestion, bad})
                                         + ", \"stats\": " + stats + "}");
    decodeFailure<DiscoveryListResponse>("{\"suggestions\": [], \"stats\": " + withKey(stats, "pending", nullptr)
                                         + "}");
    // A null lastScanAt is accepted, but unreadable text fails here instead of being dropped as it
    // is in the evidence record.
    decodeFailure<DiscoveryStats>(withKey(stats, "lastScanAt", "\"ieri\""));

    const auto dismissed =
        decode<DiscoveryDismissedResponse>("{\"dismissed\": " + responsesListOf({kResponsesSuggestion, bad})
                                           + ", \"expired\": [" + kResponsesSuggestion + "]}");
    // The bad entry is skipped, so one dismissed and one expired suggestion make a total of 2.
    EXPECT_EQ(dismissed.dismissed.size(), 1);
    EXPECT_EQ(dismissed.total(), 2);
    // A null list counts as empty and does not disturb the other one.
    const auto onlyExpired =
        decode<DiscoveryDismissedResponse>("{\"dismissed\": null, \"expired\": [" + kResponsesSuggestion + "]}");
    EXPECT_EQ(onlyExpired.total(), 1);

    // The scan counts are all required: leaving out suggestionsSkipped fails, and supplying it as
    // 0 is enough to succeed.
    decodeFailure<DiscoveryScanResult>(R"({"emailsScanned": 1, "transcriptsScanned": 2, "suggestionsCreated": 3})");
    EXPECT_EQ(decode<DiscoveryScanResult>(
                  R"({"emailsScanned": 1, "transcriptsScanned": 2, "suggestionsCreated": 3, "suggestionsSkipped": 0})")
                  .suggestionsCreated,
              3);
}

TEST(DiscoveryApplyOverrides, EmptinessAndStrictRoundTrips)
{
    DiscoveryApplyOverrides empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(encodeJson(empty), QByteArray("{}"));
    EXPECT_EQ(decode<DiscoveryApplyOverrides>("{}"), empty);

    DiscoveryApplyOverrides declined;
    // Declining a task is a real choice, so false must be kept apart from unset and must reach the
    // body.
    declined.createTask = false;
    EXPECT_FALSE(declined.isEmpty());
    EXPECT_EQ(encodeJson(DiscoveryApplyBody{declined}), QByteArray(R"({"overrides":{"createTask":false}})"));
    DiscoveryApplyOverrides blankTitle;
    // Emptiness depends on whether a field is set, not on its content; an empty title and an empty
    // change map both count as overrides.
    blankTitle.dealTitle = QString();
    EXPECT_FALSE(blankTitle.isEmpty());
    DiscoveryApplyOverrides noChanges;
    noChanges.enrichmentChanges = AnyCodable::Map{};
    EXPECT_FALSE(noChanges.isEmpty());

    // A null reads like a missing key and an unknown key is ignored, which leaves the role as the
    // only override.
    const auto role = decode<DiscoveryApplyOverrides>(R"({"dealValue": null, "role": "CFO", "other": 1})");
    DiscoveryApplyOverrides onlyRole;
    onlyRole.role = QStringLiteral("CFO");
    EXPECT_EQ(role, onlyRole);
    // Values are not converted between types: neither digits in a string nor 1 for true is
    // accepted.
    decodeFailure<DiscoveryApplyOverrides>(R"({"dealValue": "1200"})");
    decodeFailure<DiscoveryApplyOverrides>(R"({"createTask": 1})");
    decodeFailure<DiscoveryApplyOverrides>(R"({"enrichmentChanges": "x"})");

    const QByteArray full =
        R"({"linkDealId": "d1", "createTask": true, "actionItemTitle": "Chiamare",
            "actionItemDueDate": 1760000000000, "dealValue": 12.5,
            "enrichmentChanges": {"budget": 1200, "note": "ok"}, "mergeTargetId": "c2"})";
    const auto decodedFull = decode<DiscoveryApplyOverrides>(full);
    // Compares decoded values rather than bytes, so the spacing of the literal does not matter.
    EXPECT_EQ(decode<DiscoveryApplyOverrides>(encodeJson(decodedFull)), decodedFull);
    EXPECT_EQ(encodedKeys(decodedFull),
              (QStringList{"linkDealId", "createTask", "actionItemTitle", "actionItemDueDate", "dealValue",
                           "enrichmentChanges", "mergeTargetId"}));
    // A new override field has to be added to wireKeys() and to this count.
    EXPECT_EQ(DiscoveryApplyOverrides::wireKeys().size(), 12);
    // Each of the seven keys encoded here must also be listed in wireKeys(), so the list cannot
    // drift from the encoder for these fields.
    for (const QString& key : encodedKeys(decode<DiscoveryApplyOverrides>(full)))
        EXPECT_TRUE(DiscoveryApplyOverrides::wireKeys().contains(key)) << key.toStdString();
}

TEST(DiscoveryPayload, DecodesStrictlyAndDropsUnknownKeys)
{
    EXPECT_EQ(encodeJson(decode<DiscoverySuggestionPayload>("{}")), QByteArray("{}"));
    EXPECT_EQ(decode<DiscoverySuggestionPayload>(R"({"matchConfidence": 85})").matchConfidence, 85);
    EXPECT_EQ(decode<DiscoverySuggestionPayload>(R"({"dealValue": 1200})").dealValue, 1200.0);
    const QByteArray enrichment = R"({"enrichmentChanges":{"budget":1200,"stage":"proposal"}})";
    // Compared byte for byte, so the free-form map must keep 1200 as an integer and the text as
    // text.
    EXPECT_EQ(encodeJson(decode<DiscoverySuggestionPayload>(enrichment)), enrichment);
    // The extra number under "lines" does not stop the title and deal id from being read.
    const auto quote =
        decode<DiscoverySuggestionPayload>(R"({"quoteProposal": {"title": "Offerta", "dealId": "d1", "lines": 3}})");
    EXPECT_EQ(quote.quoteTitle(), QStringLiteral("Offerta"));
    EXPECT_EQ(quote.quoteDealId(), QStringLiteral("d1"));
    // followupSubject is not one of the payload's own fields, so it is gone after decoding and
    // encoding.
    EXPECT_EQ(encodedKeys(decode<DiscoverySuggestionPayload>(
                  R"({"followupDraft": "x", "followupChannel": "email", "followupSubject": "s"})")),
              (QStringList{"followupDraft", "followupChannel"}));
    const auto company = decode<DiscoverySuggestionPayload>(R"({"contactCompany": "", "company": "Co"})");
    // contactCompany takes precedence as soon as it is present, even when empty; company is used
    // only in its absence.
    EXPECT_EQ(company.companyName(), QString());
    EXPECT_EQ(decode<DiscoverySuggestionPayload>(R"({"company": "Co"})").companyName(), QStringLiteral("Co"));
    // A date that cannot be read fails the whole payload.
    decodeFailure<DiscoverySuggestionPayload>(R"({"nextActionDate": "domani"})");
    decodeFailure<DiscoverySuggestionPayload>("[]");
}
