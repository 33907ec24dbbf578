/*
 * Checks the answers about duplicate contacts: the pairs themselves, the list that holds them, and
 * the results of merging and reorganizing. Decoding is lenient about descriptive fields and strict
 * about the two ids, since labels fall back to the ids and the pair's identity is made from them.
 * A pair that cannot be read is dropped from the list without failing the answer.
 */
#include "Models/Contacts/ContactDuplicates.h"

#include "Models/tests/Contacts/ContactTesting.h"
#include "Models/tests/ModelTesting.h"

#include <functional>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Its values differ from the fallbacks, for example a cluster size of 3 against 2 and needsCheck
// true against false, so an edit that triggers a fallback is visible.
const QByteArray kDuplicatePair = R"({"targetId":"c-2","targetLabel":"Giulia Neri","sourceId":"c-1",
  "sourceLabel":"G. Neri","reason":"same_email","confidence":92,"detail":"stessa email","needsCheck":true,
  "clusterSize":3})";

} // namespace

TEST(ContactDuplicatePairs, FallbacksOfLabelsCountsAndFlags)
{
    // One change to the pair and the check that goes with it. The raw text is JSON, so a text
    // value carries its own quotes; a null pointer removes the key.
    struct Edit {
        const char* key;
        const char* raw;
        std::function<void(const ContactDuplicatePair&)> check;
    };
    // A label that is missing, blank or not a text becomes the id of its side; a good one is
    // trimmed. Cluster size is at least 2, as a pair already has two members: 1, 0 and -1 give 2,
    // and so does 1e300, which fits no integer. Fractions are cut, not rounded: 4.9 gives 4 and
    // 87.6 gives 87. Confidence falls back to 0.
    const Edit edits[] = {
        {"targetLabel", nullptr, [](const auto& p) { EXPECT_EQ(p.targetLabel, "c-2"); }},
        {"targetLabel", R"("  \n")", [](const auto& p) { EXPECT_EQ(p.targetLabel, "c-2"); }},
        {"sourceLabel", "5", [](const auto& p) { EXPECT_EQ(p.sourceLabel, "c-1"); }},
        {"targetLabel", R"(" Giulia ")", [](const auto& p) { EXPECT_EQ(p.targetLabel, "Giulia"); }},
        {"clusterSize", "1", [](const auto& p) { EXPECT_EQ(p.clusterSize, 2); }},
        {"clusterSize", "0", [](const auto& p) { EXPECT_EQ(p.clusterSize, 2); }},
        {"clusterSize", "-1", [](const auto& p) { EXPECT_EQ(p.clusterSize, 2); }},
        {"clusterSize", nullptr, [](const auto& p) { EXPECT_EQ(p.clusterSize, 2); }},
        {"clusterSize", "4.9", [](const auto& p) { EXPECT_EQ(p.clusterSize, 4); }},
        {"clusterSize", "1e300", [](const auto& p) { EXPECT_EQ(p.clusterSize, 2); }},
        {"confidence", "87.6", [](const auto& p) { EXPECT_EQ(p.confidence, 87); }},
        {"confidence", R"("87")", [](const auto& p) { EXPECT_EQ(p.confidence, 0); }},
        {"confidence", "-1e300", [](const auto& p) { EXPECT_EQ(p.confidence, 0); }},
        {"reason", "3", [](const auto& p) { EXPECT_EQ(p.reason, ""); }},
        {"needsCheck", R"("true")", [](const auto& p) { EXPECT_FALSE(p.needsCheck); }},
        {"detail", nullptr, [](const auto& p) { EXPECT_EQ(p.detail, ""); }},
    };
    EXPECT_EQ(decode<ContactDuplicatePair>(kDuplicatePair).clusterSize, 3);
    for (const auto& e : edits) {
        SCOPED_TRACE(std::string(e.key) + " = " + (e.raw ? e.raw : "<removed>"));
        // Each edit starts from the untouched pair, so the cases do not build on one another.
        e.check(decode<ContactDuplicatePair>(withKey(kDuplicatePair, e.key, e.raw)));
    }
    // The ids have no fallback; without them neither label nor identity could be formed.
    decodeFailure<ContactDuplicatePair>(withKey(kDuplicatePair, "targetId", nullptr));
    decodeFailure<ContactDuplicatePair>(withKey(kDuplicatePair, "sourceId", "7"));
    const auto pair = decode<ContactDuplicatePair>(kDuplicatePair);
    EXPECT_EQ(decode<ContactDuplicatePair>(encodeJson(pair)), pair);
    EXPECT_EQ(encodedKeys(pair).size(), 9);
}

TEST(ContactDuplicatePairs, IdentityIgnoresTheSidesAndReasonsMatchExactly)
{
    auto pair = decode<ContactDuplicatePair>(kDuplicatePair);
    // The id puts the two contact ids in sorted order: the target is c-2, yet the result starts
    // with c-1. The same two contacts thus give one identity whichever is the target.
    EXPECT_EQ(pair.id(), "c-1|c-2");
    const auto other = pair.swapped();
    EXPECT_EQ(other.id(), pair.id());
    // Swapping keeps the identity but not equality, because the sides and their labels trade
    // places.
    EXPECT_NE(other, pair);
    EXPECT_EQ(other.targetLabel, "G. Neri");
    EXPECT_EQ(other.clusterSize, pair.clusterSize);

    // One name, composed and decomposed: one identity.
    pair.targetId = QString::fromUtf8("jos\u00e9");
    pair.sourceId = QString::fromUtf8("jose\u0301");
    EXPECT_EQ(pair.id(), QString::fromUtf8("jos\u00e9|jos\u00e9"));

    // Outer white space is ignored, but case is not: "SAME_EMAIL" is unknown.
    const std::pair<const char*, DuplicateReason> reasons[] = {
        {" same_email \n", DuplicateReason::sameEmail},
        {"SAME_EMAIL", DuplicateReason::unknown},
        {"", DuplicateReason::unknown},
        {"similar_name_city", DuplicateReason::similarNameCity},
    };
    for (const auto& [text, kind] : reasons) {
        pair.reason = QString::fromUtf8(text);
        EXPECT_EQ(pair.reasonKind(), kind) << text;
    }
}

TEST(ContactDuplicateAnswers, BrokenPairsDropAndTotalFallsBackToTheRest)
{
    // The third of the four entries has no targetId, so three pairs remain and the missing total
    // becomes 3. The total as read stays empty, which tells a counted total from a received one.
    const QByteArray brokenOne = R"({"pairs":[{"targetId":"a","sourceId":"b"},{"targetId":"c","sourceId":"d"},
      {"sourceId":"x"},{"targetId":"e","sourceId":"f"}]})";
    const auto answer = decode<ContactDuplicatesResponse>(brokenOne);
    EXPECT_EQ(answer.pairs.size(), 3);
    EXPECT_EQ(answer.total, 3);
    EXPECT_EQ(answer.totalAsRead, std::nullopt);
    // An object in place of the list gives no pairs, but the received total of 12 is kept even
    // though it does not match.
    const auto objectPairs = decode<ContactDuplicatesResponse>(R"({"pairs":{"targetId":"a"},"total":12})");
    EXPECT_TRUE(objectPairs.pairs.isEmpty());
    EXPECT_EQ(objectPairs.total, 12);
    // A total too large for an integer is treated as unusable, and the count of the pairs, here 0,
    // takes its place.
    EXPECT_EQ(decode<ContactDuplicatesResponse>(R"({"pairs":[],"total":1e300})").total, 0);
    EXPECT_EQ(encodeJson(objectPairs), R"({"pairs":[],"total":12})");

    const QByteArray merge = "{\"target\":" + kContactJson + R"(,"auditId":"au-1","relinked":{"deals":2}})";
    const auto merged = decode<ContactMergeResult>(merge);
    EXPECT_EQ(merged.target.id, "c-12");
    EXPECT_EQ(merged.mergeId, std::nullopt);
    // The relinked counts are required, while the merge id may be absent.
    decodeFailure<ContactMergeResult>(withKey(merge, "relinked", nullptr));

    const auto dry = decode<IdentityReorganizeResult>(R"({"dryRun":true,"mergedCount":4})");
    EXPECT_EQ(dry.skippedCount, std::nullopt);
    // A dry run may leave out the skipped count, and writing it back must not invent a zero. The
    // merged count is required.
    EXPECT_EQ(encodeJson(dry), R"({"dryRun":true,"mergedCount":4})");
    decodeFailure<IdentityReorganizeResult>(R"({"dryRun":true})");
}
