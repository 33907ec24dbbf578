/*
 * Pins how unsaved meetings are condensed for a quit prompt. Each meeting carries a title and a
 * protection level, and the levels are ordered so that the smallest is the worst. The summary
 * keeps the first three titles in list order, counts the rest, and reports the worst level with
 * the number of meetings at that level.
 */
#include "QuitPolicy/UnsavedQuitSummary.h"

#include <gtest/gtest.h>

namespace talvo::quit {
namespace {

using Protection = UnsavedProtection;
using Meeting = UnsavedQuitSummary::Meeting;

TEST(UnsavedProtection, rawValues)
{
    // Each listed level must survive the trip to its raw number and back.
    for (const Protection p : allUnsavedProtections)
        EXPECT_EQ(unsavedProtectionFromRawValue(rawValue(p)), p);
    // The numbers are pinned one by one because the round trip above would still pass if two
    // levels swapped values.
    EXPECT_EQ(rawValue(Protection::audioOnly), 0);
    EXPECT_EQ(rawValue(Protection::journalOrCheckpoint), 1);
    EXPECT_EQ(rawValue(Protection::rescueCopy), 2);
    EXPECT_EQ(unsavedProtectionFromRawValue(3), std::nullopt);
    EXPECT_EQ(unsavedProtectionFromRawValue(-1), std::nullopt);
    // Would be 1 if narrowed to 32 bits.
    EXPECT_EQ(unsavedProtectionFromRawValue((std::int64_t(1) << 32) + 1), std::nullopt);
    // The summary depends on this order: audioOnly is the weakest level and rescueCopy the
    // strongest.
    EXPECT_LT(Protection::audioOnly, Protection::journalOrCheckpoint);
    EXPECT_LT(Protection::journalOrCheckpoint, Protection::rescueCopy);
}

TEST(UnsavedProtection, bestProtectionOnDisk)
{
    struct Case {
        bool rescueCopy, journal, checkpoint;
        Protection expected;
    };
    // A rescue copy wins whatever else exists; without one, a journal or a checkpoint is enough,
    // and having both gives nothing more.
    const Case cases[] = {
        {false, false, false, Protection::audioOnly},          {false, true, false, Protection::journalOrCheckpoint},
        {false, false, true, Protection::journalOrCheckpoint}, {false, true, true, Protection::journalOrCheckpoint},
        {true, false, false, Protection::rescueCopy},          {true, true, true, Protection::rescueCopy},
    };
    // The three flags are streamed so that a failure names its row, for instance 010 for journal
    // alone.
    for (const Case& c : cases)
        EXPECT_EQ(unsavedProtection(c.rescueCopy, c.journal, c.checkpoint), c.expected)
            << c.rescueCopy << c.journal << c.checkpoint;
}

// With no meetings there is no worst level to report, so the result is empty rather than a summary
// with zero counts.
TEST(UnsavedQuitSummary, emptyListHasNoSummary) { EXPECT_EQ(UnsavedQuitSummary::fromMeetings({}), std::nullopt); }

TEST(UnsavedQuitSummary, fiveMeetingsShowThreeAndCountTheWorst)
{
    // Beta and Delta share the worst level, but Delta is fourth and falls outside the shown
    // titles. The expected worstCount of 2 therefore proves that counting covers the whole list,
    // while othersCount is 5 - 3 = 2.
    const QList<Meeting> meetings{
        {QStringLiteral("Acme"), Protection::rescueCopy}, {QStringLiteral("Beta"), Protection::audioOnly},
        {QString(), Protection::journalOrCheckpoint},     {QStringLiteral("Delta"), Protection::audioOnly},
        {QStringLiteral("Eco"), Protection::rescueCopy},
    };
    const auto summary = UnsavedQuitSummary::fromMeetings(meetings);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->count, 5);
    // The empty title stays empty: the caller words it.
    EXPECT_EQ(summary->shownTitles, (QStringList{QStringLiteral("Acme"), QStringLiteral("Beta"), QString()}));
    EXPECT_EQ(summary->othersCount, 2);
    EXPECT_EQ(summary->worstProtection, Protection::audioOnly);
    EXPECT_EQ(summary->worstCount, 2);
}

TEST(UnsavedQuitSummary, smallListsShowEveryTitle)
{
    // Exactly three meetings is the largest list with nothing left over. The worst level here is
    // the middle one, held by b alone, so worstCount is 1.
    const auto three = UnsavedQuitSummary::fromMeetings({{QStringLiteral("a"), Protection::rescueCopy},
                                                         {QStringLiteral("b"), Protection::journalOrCheckpoint},
                                                         {QStringLiteral("c"), Protection::rescueCopy}});
    ASSERT_TRUE(three);
    EXPECT_EQ(*three,
              (UnsavedQuitSummary{3,
                                  {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                  0,
                                  Protection::journalOrCheckpoint,
                                  1}));

    const auto one = UnsavedQuitSummary::fromMeetings({{QStringLiteral("solo"), Protection::rescueCopy}});
    ASSERT_TRUE(one);
    EXPECT_EQ(*one, (UnsavedQuitSummary{1, {QStringLiteral("solo")}, 0, Protection::rescueCopy, 1}));

    // One more than the shown titles: othersCount becomes 4 - 3 = 1, and worstCount still includes
    // the meeting whose title is left out.
    const auto four = UnsavedQuitSummary::fromMeetings({{QStringLiteral("a"), Protection::audioOnly},
                                                        {QStringLiteral("b"), Protection::audioOnly},
                                                        {QStringLiteral("c"), Protection::audioOnly},
                                                        {QStringLiteral("d"), Protection::audioOnly}});
    ASSERT_TRUE(four);
    EXPECT_EQ(four->othersCount, 1);
    EXPECT_EQ(four->worstCount, 4);
    EXPECT_EQ(four->shownTitles.size(), 3);
}

} // namespace
} // namespace talvo::quit
