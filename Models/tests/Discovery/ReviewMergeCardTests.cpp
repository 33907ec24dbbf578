/*
 * Pins how a merge card and the result of undoing a merge are read from JSON, and the rules a card
 * applies to itself: usable or not, swapping sides and comparing names. Most tests decode a short
 * literal and compare fields; the usability and name tests fill a card by hand, so they check
 * those rules apart from decoding. Reading is lenient inside an object, where bad values turn into
 * fallbacks, but the top level must be an object. The tests share no state and can run in any
 * order.
 */
#include "Models/Discovery/ReviewMergeCard.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(ReviewMergeCard, AnEmptyObjectGivesTheFallbacks)
{
    const auto card = decode<ReviewMergeCard>("{}");
    EXPECT_EQ(card.entity, MergeEntity::unknown);
    EXPECT_EQ(card.target, ReviewMergeSide{});
    EXPECT_EQ(card.source, ReviewMergeSide{});
    EXPECT_EQ(card.reason, QString());
    EXPECT_FALSE(card.needsCheck);
    EXPECT_TRUE(card.canSwap);
    EXPECT_TRUE(card.conflicts.isEmpty());
    // The fallback is 2 because a merge involves at least a pair.
    EXPECT_EQ(card.clusterSize, 2);
    EXPECT_EQ(card.mergeId, std::nullopt);
    EXPECT_FALSE(card.isUsable());
    // Leniency ends here: a bare JSON string is a decoding failure, not a card full of fallbacks.
    decodeFailure<ReviewMergeCard>("\"c1\"");
}

TEST(ReviewMergeCard, SidesComeFromNestedObjectsOrFlatKeys)
{
    const auto flat = decode<ReviewMergeCard>(
        R"({"entity": "contact", "targetId": " c1 ", "targetLabel": "Alfa Uno",
            "sourceId": "c2", "sourceLabel": "A. Uno"})");
    EXPECT_EQ(flat.target.id, QStringLiteral("c1"));
    EXPECT_EQ(flat.target.label, QStringLiteral("Alfa Uno"));
    EXPECT_EQ(flat.source.id, QStringLiteral("c2"));
    EXPECT_EQ(flat.source.label, QStringLiteral("A. Uno"));
    EXPECT_TRUE(flat.isUsable());
    // Flat keys are accepted on input but not written back, so encoding gives the nested form.
    EXPECT_FALSE(encodeJson(flat).contains("targetId"));

    const auto nestedWins = decode<ReviewMergeCard>(
        R"({"target": {"id": "c1", "label": "Alfa"}, "targetId": "c9", "targetLabel": "Nove"})");
    EXPECT_EQ(nestedWins.target.id, QStringLiteral("c1"));
    EXPECT_EQ(nestedWins.target.label, QStringLiteral("Alfa"));

    // The fallback works field by field. The blank nested id is replaced by "c9", while the nested
    // label "Alfa" and history 4 stay, so one side can mix both forms. A source that is not an
    // object counts as absent, and its id comes from sourceId.
    const auto blankNestedId = decode<ReviewMergeCard>(
        R"({"target": {"id": "  ", "label": "Alfa", "history": 4}, "targetId": "c9", "targetLabel": "Nove",
            "source": "not an object", "sourceId": "c3"})");
    EXPECT_EQ(blankNestedId.target.id, QStringLiteral("c9"));
    EXPECT_EQ(blankNestedId.target.label, QStringLiteral("Alfa"));
    EXPECT_EQ(blankNestedId.target.history, 4);
    EXPECT_EQ(blankNestedId.source.id, QStringLiteral("c3"));
    EXPECT_EQ(blankNestedId.source.label, QString());
}

TEST(ReviewMergeCard, ASideWithoutLabelTakesItsName)
{
    const auto side = decode<ReviewMergeSide>(R"({"id": "c1", "name": "  Beta Due ", "history": 12.7})");
    EXPECT_EQ(side.label, QStringLiteral("Beta Due"));
    EXPECT_EQ(side.name, QStringLiteral("Beta Due"));
    EXPECT_EQ(side.displayName(), QStringLiteral("Beta Due"));
    // Fractions are cut, not rounded: 12.7 gives 12. A number too large for the integer, such as
    // 1e30, gives 0.
    EXPECT_EQ(side.history, 12);
    EXPECT_EQ(decode<ReviewMergeSide>(R"({"history": 1e30})").history, 0);
}

TEST(ReviewMergeCard, ClusterSizeIsAPairAtLeast)
{
    // Numbers below 2 are raised to 2 and 3.9 is cut to 3. A quoted "7" is not read as a number,
    // and 1e300 does not fit, so both give the fallback 2.
    const std::pair<const char*, qint64> rows[] = {{"5", 5},  {"1", 2},     {"2", 2},   {"0", 2},
                                                   {"-4", 2}, {"\"7\"", 2}, {"3.9", 3}, {"1e300", 2}};
    for (const auto& [raw, expected] : rows)
        EXPECT_EQ(decode<ReviewMergeCard>(withKey("{}", "clusterSize", raw)).clusterSize, expected) << raw;
    EXPECT_EQ(decode<ReviewMergeCard>("{}").clusterSize, 2);
}

TEST(ReviewMergeCard, CanSwapFallsBackToTrue)
{
    EXPECT_FALSE(decode<ReviewMergeCard>(R"({"canSwap": false})").canSwap);
    // Values that are not JSON booleans keep the fallback, so neither 0 nor "no" switches swapping
    // off.
    for (const char* raw : {"null", "\"no\"", "0"})
        EXPECT_TRUE(decode<ReviewMergeCard>(withKey("{}", "canSwap", raw)).canSwap) << raw;
}

TEST(ReviewMergeCard, OnlyRealConflictsRemain)
{
    // Three of the four entries are dropped: the first has equal values on both sides, the second
    // has a blank field name and the third is not an object. The phone entry stays and, lacking a
    // label, uses its field name as one.
    const auto card = decode<ReviewMergeCard>(R"({"conflicts": [
        {"field": "email", "target": "a@x.it", "source": "a@x.it"},
        {"field": " ", "target": "1", "source": "2"},
        "phone",
        {"field": "phone", "target": "1", "source": "2"}]})");
    ASSERT_EQ(card.conflicts.size(), 1);
    EXPECT_EQ(card.conflicts[0].field, QStringLiteral("phone"));
    EXPECT_EQ(card.conflicts[0].label, QStringLiteral("phone"));
}

TEST(ReviewMergeCard, ReasonIsTrimmedAndCaseSensitive)
{
    EXPECT_EQ(decode<ReviewMergeCard>(R"({"reason": "  same_vat "})").duplicateReason(), DuplicateReason::sameVat);
    EXPECT_EQ(decode<ReviewMergeCard>(R"({"reason": "Same_VAT"})").duplicateReason(), DuplicateReason::unknown);
    // The count makes this test fail when a case is added or removed, as a reminder to revisit
    // code that depends on the list.
    EXPECT_EQ(allCases<DuplicateReason>().size(), 11);
}

TEST(ReviewMergeCard, UsableOnlyWithTwoDifferentIds)
{
    const std::tuple<const char*, const char*, bool> rows[] = {
        {"c1", "c2", true}, {"c1", "c1", false}, {"", "c2", false}, {"c1", "", false}};
    for (const auto& [target, source, usable] : rows) {
        // The entity is left unset, which shows that usability rests on the two ids: both filled
        // in and different.
        ReviewMergeCard card;
        card.target.id = QString::fromUtf8(target);
        card.source.id = QString::fromUtf8(source);
        EXPECT_EQ(card.isUsable(), usable) << target << " / " << source;
    }
}

TEST(ReviewMergeCard, SwappingTwiceGivesTheSameCard)
{
    const auto card = decode<ReviewMergeCard>(
        R"({"target": {"id": "c1", "label": "Alfa"}, "source": {"id": "c2", "label": "Beta"}, "canSwap": false,
            "conflicts": [{"field": "phone", "label": "Telefono", "target": "1", "source": "2"}]})");
    const auto once = card.swapped();
    EXPECT_EQ(once.target.id, QStringLiteral("c2"));
    EXPECT_EQ(once.conflicts[0].target, QStringLiteral("2"));
    EXPECT_EQ(once.conflicts[0].label, QStringLiteral("Telefono"));
    // swapped() exchanges the sides although canSwap is false, and carries the flag along. Callers
    // that must respect the flag have to check it themselves.
    EXPECT_FALSE(once.canSwap);
    EXPECT_EQ(once.swapped(), card);
    EXPECT_EQ(decode<ReviewMergeCard>(encodeJson(card)), card);
}

TEST(ReviewMergeCard, NamesCompareFoldedAndSorted)
{
    // The key folds case and accents, drops punctuation and sorts the words: "Béta, Alfa" becomes
    // beta and alfa, then "alfa beta". Text without letters gives an empty key.
    EXPECT_EQ(ReviewMergeCard::nameKey(QStringLiteral("Béta, Alfa")), QStringLiteral("alfa beta"));
    EXPECT_EQ(ReviewMergeCard::nameKey(QStringLiteral("alfa BETA")), QStringLiteral("alfa beta"));
    EXPECT_EQ(ReviewMergeCard::nameKey(QStringLiteral("-- !")), QString());
    ReviewMergeCard card;
    // One side has just a label and the other just a name, so the comparison has to work across
    // both fields.
    card.target.label = QStringLiteral("Rossi Mario");
    card.source.name = QStringLiteral("mario ROSSI");
    EXPECT_FALSE(card.namesDiffer());
    card.source.name = QStringLiteral("Maria Rossi");
    EXPECT_TRUE(card.namesDiffer());
    // "..." has an empty key, and an empty key does not count as a different name.
    card.source.name = QStringLiteral("...");
    EXPECT_FALSE(card.namesDiffer());
}

TEST(MergeUndoResult, ReadsLenientlyWithItsFilters)
{
    // Each collection has its own filter. One non-number empties the whole reverted map,
    // keptFields drops the number 3 but keeps the spaces in " phone ", and warnings are trimmed
    // and lose blank or non-text entries.
    const auto result = decode<MergeUndoResult>(
        R"({"outcome": "already_undone", "mergeId": " m1 ", "entity": "company", "reverted": {"notes": 2, "tasks": "x"},
            "notReverted": {"deals": 1}, "keptFields": [" phone ", 3], "warnings": ["  ", "x ", 4]})");
    EXPECT_EQ(result.outcome, MergeUndoOutcome::alreadyUndone);
    EXPECT_EQ(result.mergeId, QStringLiteral("m1"));
    EXPECT_EQ(result.entity, MergeEntity::company);
    EXPECT_TRUE(result.reverted.isEmpty());
    EXPECT_EQ(result.notReverted.value(QStringLiteral("deals")), 1);
    EXPECT_EQ(result.keptFields, QStringList{" phone "});
    EXPECT_EQ(result.warnings, QStringList{"x"});
    EXPECT_EQ(decode<MergeUndoResult>(R"({"outcome": 3})").outcome, MergeUndoOutcome::unknown);
    // Even an empty result writes all seven keys, including a mergeId that was not given.
    EXPECT_EQ(encodedKeys(decode<MergeUndoResult>("{}")),
              (QStringList{"outcome", "mergeId", "entity", "reverted", "notReverted", "keptFields", "warnings"}));
}
