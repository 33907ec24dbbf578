/*
 * Checks how medals are read from JSON and what is worked out from them: gallery counts, families,
 * a medal's number in the collection, recent wins and the best new win. MedalGallery and
 * MedalsSummary both hold lists of MedalState, and their choices depend on the won flag, the win
 * date and, for ties, the list order. The lists built here are therefore out of date order on
 * purpose, and sorting them would weaken the checks.
 */
#include "Models/Goals/Medal.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The day counts whole days of 86400 seconds from the start of 1970. Without it the medal is won
// but undated, a state the ordering tests below need.
MedalState wonMedal(QString id, std::optional<qint64> day, MedalTier tier = MedalTier::bronze,
                    MedalFamily family = MedalFamily::mastery)
{
    MedalState m;
    m.id = std::move(id);
    m.won = true;
    m.tier = tier;
    m.family = family;
    if (day)
        m.wonAt = Date::fromSecondsSince1970(static_cast<double>(*day) * 86400.0);
    return m;
}

QStringList medalIds(const QList<MedalState>& medals)
{
    QStringList ids;
    for (const MedalState& m : medals)
        ids.append(m.id);
    return ids;
}

} // namespace

TEST(MedalGallery, DecodesTheGalleryAndCountsWhatWasKept)
{
    // The second medal has no id and is dropped. Since the answer sends no counts, they come from
    // the medals kept: three in total, two of them won.
    const MedalGallery gallery = decode<MedalGallery>(R"({"medals": [
        {"id": "first-call", "family": "discovery", "tier": "bronze", "glyph": "phone", "chrome": "bronze",
         "threshold": 1, "xpReward": 20, "progress": 1, "progressRatio": 1.0, "won": true,
         "wonAt": "2026-11-02T10:00:00Z", "count": 1},
        {"family": "mastery", "won": true},
        {"id": "expo", "family": "event", "won": true, "event": {"slug": "expo-26", "name": "Expo",
         "date": 1796000000000}, "chrome": "platinum", "tier": "diamond"},
        {"id": "steady", "family": "consistency", "tier": 2, "threshold": "3"}
    ]})");
    EXPECT_EQ(medalIds(gallery.medals), (QStringList{"first-call", "expo", "steady"}));
    EXPECT_EQ(gallery.total, 3);
    EXPECT_EQ(gallery.won, 2);
    const MedalState& expo = gallery.medals[1];
    // An unrecognised chrome falls back to locked, whereas an unrecognised tier becomes unknown.
    EXPECT_EQ(expo.chrome, MedalChromeKey::locked);
    EXPECT_EQ(expo.tier, MedalTier::unknown);
    ASSERT_TRUE(expo.event);
    EXPECT_EQ(expo.event->slug, "expo-26");
    const MedalState& steady = gallery.medals[2];
    // A tier that isn't text gives unique and not unknown, so the two kinds of bad tier have
    // different results.
    EXPECT_EQ(steady.tier, MedalTier::unique);
    EXPECT_EQ(steady.threshold, 1);
    EXPECT_EQ(steady.chrome, MedalChromeKey::locked);
    EXPECT_EQ(decode<MedalState>(R"({"id": "x"})").family, MedalFamily::unknown);
    EXPECT_EQ(decode<MedalGallery>(encodeJson(gallery)), gallery);

    // A total that was sent wins over the list, even an empty one. Sent as text it is ignored, and
    // the one medal is counted.
    const MedalGallery counted = decode<MedalGallery>(R"({"total": 10, "medals": []})");
    EXPECT_EQ(counted.total, 10);
    EXPECT_EQ(counted.won, 0);
    EXPECT_EQ(decode<MedalGallery>(R"({"total": "10", "medals": [{"id": "a"}]})").total, 1);
}

TEST(MedalsSummary, DecodesLatestNextAndWonIds)
{
    // The latest entry without an id is dropped, and the repeated "a" in wonIds disappears in the
    // set.
    const MedalsSummary summary = decode<MedalsSummary>(R"({"total": 12, "won": 4,
        "latest": [{"id": "a", "won": true}, {"won": true}], "next": {"id": "b", "progressRatio": 0.5},
        "wonIds": ["a", "c", "a"]})");
    EXPECT_EQ(medalIds(summary.latest), (QStringList{"a"}));
    EXPECT_EQ(summary.next->id, "b");
    EXPECT_EQ(summary.wonIdSet(), (QSet<QString>{"a", "c"}));
    // One id that isn't text discards the whole wonIds list. The result is then no set at all,
    // which callers can tell apart from an empty one.
    const MedalsSummary mixed = decode<MedalsSummary>(R"({"total": 2, "wonIds": ["a", 2], "next": {"won": true}})");
    EXPECT_FALSE(mixed.wonIds);
    EXPECT_FALSE(mixed.wonIdSet());
    EXPECT_FALSE(mixed.next);
    EXPECT_EQ(mixed.total, 2);
    EXPECT_EQ(decode<MedalsSummary>(encodeJson(summary)), summary);
}

TEST(MedalState, RatiosRepeatsAndWeights)
{
    MedalState m;
    m.progressRatio = 1.3;
    EXPECT_DOUBLE_EQ(m.clampedProgressRatio(), 1.0);
    m.progressRatio = -0.5;
    EXPECT_DOUBLE_EQ(m.clampedProgressRatio(), 0.0);
    m.progressRatio = 0.25;
    EXPECT_DOUBLE_EQ(m.clampedProgressRatio(), 0.25);
    // A count above one isn't enough for a repeat win: the medal must also be won.
    m.count = 3;
    EXPECT_FALSE(m.hasRepeatWins());
    m.won = true;
    m.count = 2;
    EXPECT_TRUE(m.hasRepeatWins());

    struct Case {
        MedalFamily family;
        MedalTier tier;
        qint64 weight;
    };
    // The family comes before the tier: a bronze event medal weighs 5, more than a gold one from
    // another family at 4. Unique and unknown tiers share the lowest weight, 1. These weights
    // decide bestNewWin.
    const Case cases[] = {
        {MedalFamily::event, MedalTier::bronze, 5},   {MedalFamily::discovery, MedalTier::gold, 4},
        {MedalFamily::mastery, MedalTier::silver, 3}, {MedalFamily::consistency, MedalTier::bronze, 2},
        {MedalFamily::mastery, MedalTier::unique, 1}, {MedalFamily::unknown, MedalTier::unknown, 1},
    };
    for (const Case& c : cases) {
        MedalState w;
        w.family = c.family;
        w.tier = c.tier;
        EXPECT_EQ(w.tierWeight(), c.weight) << static_cast<int>(c.family) << "/" << static_cast<int>(c.tier);
    }
}

TEST(MedalGallery, FamiliesCollectionNumbersAndRecentWins)
{
    MedalGallery gallery;
    // The event medal is listed first, yet discovery leads the result, so families follow a fixed
    // order and not the list's. The stray medal, left with its default family, adds no group.
    gallery.medals = {wonMedal("e", 4, MedalTier::unique, MedalFamily::event),
                      wonMedal("d", 5, MedalTier::bronze, MedalFamily::discovery)};
    MedalState stray;
    stray.id = "u";
    gallery.medals.append(stray);
    EXPECT_EQ(gallery.families(), (QList<MedalFamily>{MedalFamily::discovery, MedalFamily::event}));
    EXPECT_EQ(medalIds(gallery.medalsOf(MedalFamily::event)), (QStringList{"e"}));

    MedalGallery byDay;
    // The number is the medal's place by win date. For day2, the undated medal and day1 come
    // before it, which gives 3, and removing the undated one gives 2. An index of 0 counts as not
    // set, while 7 is used as it stands.
    byDay.medals = {wonMedal("day3", 3), wonMedal("day1", 1), wonMedal("day2", 2), wonMedal("undated", std::nullopt)};
    MedalState target = byDay.medals[2];
    target.collectionIndex = 0;
    EXPECT_EQ(byDay.collectionNumber(target), 3) << "the undated medal counts as the earliest";
    byDay.medals.removeLast();
    EXPECT_EQ(byDay.collectionNumber(target), 2);
    target.collectionIndex = 7;
    EXPECT_EQ(byDay.collectionNumber(target), 7);
    // A medal that isn't won has no number, even with an index set. Neither has a won medal that
    // isn't in this gallery.
    target.won = false;
    EXPECT_EQ(byDay.collectionNumber(target), std::nullopt);
    EXPECT_EQ(byDay.collectionNumber(wonMedal("elsewhere", 1)), std::nullopt);

    MedalGallery recent;
    // The newest win comes first, and the undated medal is left out even when the limit has room
    // for it.
    recent.medals = {wonMedal("d1", 1), wonMedal("d3", 3), wonMedal("d2", 2), wonMedal("none", std::nullopt)};
    EXPECT_EQ(medalIds(recent.recentlyWon(2)), (QStringList{"d3", "d2"}));
    EXPECT_EQ(medalIds(recent.recentlyWon(10)), (QStringList{"d3", "d2", "d1"}));
    EXPECT_TRUE(recent.recentlyWon(0).isEmpty());
}

TEST(MedalsSummary, BestNewWin)
{
    MedalsSummary summary;
    // The argument holds ids to skip. By weight the event medal (5) beats gold (4) and silver (3),
    // although it was won first, and gold follows once the event is skipped.
    summary.latest = {wonMedal("silver", 5, MedalTier::silver),
                      wonMedal("event", 1, MedalTier::unique, MedalFamily::event),
                      wonMedal("gold", 9, MedalTier::gold)};
    EXPECT_EQ(summary.bestNewWin({})->id, "event");
    EXPECT_EQ(summary.bestNewWin({"event"})->id, "gold");
    EXPECT_FALSE(summary.bestNewWin({"event", "gold", "silver"}));

    MedalsSummary ties;
    // All four weigh the same. A dated win beats an undated one, and on equal dates the earlier
    // list entry stays ahead, so later wins over sameDay.
    ties.latest = {wonMedal("first", std::nullopt), wonMedal("second", std::nullopt), wonMedal("later", 2),
                   wonMedal("sameDay", 2)};
    EXPECT_EQ(ties.bestNewWin({})->id, "later") << "a later win beats an equal weight";
    ties.latest.resize(2);
    EXPECT_EQ(ties.bestNewWin({})->id, "first");
    // An entry in the latest list that isn't won is passed over.
    ties.latest[0].won = false;
    EXPECT_EQ(ties.bestNewWin({})->id, "second");
}
