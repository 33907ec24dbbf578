/*
 * Checks how tip states are decoded and encoded, how an update turns one state into the next, and
 * how a patch of updates is written. The method applying works on a const state, takes an update
 * and a time and returns the next state, so calls can be chained with different times. The patch
 * tests also fix when an update or a patch counts as empty, which is not the same as encoding to
 * nothing.
 */
#include "Models/Goals/TipState.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The flags are optional so that "not mentioned" and "false" stay distinct. Both leave a state
// unchanged, but they are encoded differently.
TipStateUpdate tipUpdate(std::optional<bool> seen, std::optional<bool> dismissed, std::optional<bool> completed,
                         std::optional<bool> ctaClicked = std::nullopt)
{
    return {"tip", seen, dismissed, completed, ctaClicked};
}

} // namespace

TEST(TipState, DecodesAndWritesUnknownAsActive)
{
    const TipState bare = decode<TipState>(R"({"tipId": "t1"})");
    EXPECT_EQ(bare.status, TipStatus::active);
    EXPECT_EQ(encodedKeys(bare), (QStringList{"tipId", "status", "seenCount"}));
    // An unrecognised status text becomes unknown, and a count sent as text becomes 0. The first
    // time has no zone and comes out absent, while the one sent as a number is read.
    const TipState paused = decode<TipState>(R"({"tipId": "t1", "status": "paused", "seenCount": "3",
        "firstSeenAt": "2026-12-01T10:00:00", "dismissedAt": 1796000000000})");
    EXPECT_EQ(paused.status, TipStatus::unknown);
    EXPECT_EQ(paused.seenCount, 0);
    EXPECT_FALSE(paused.firstSeenAt);
    EXPECT_TRUE(paused.dismissedAt);
    // An unknown status is written as active, so this state does not survive a round trip:
    // "paused" goes in and "active" comes out.
    EXPECT_EQ(parseJson(encodeJson(paused)).at("status"), json::value("active"));
    // A status that is not text at all gives active, unlike an unrecognised text, which gives
    // unknown.
    EXPECT_EQ(decode<TipState>(R"({"status": 1})").status, TipStatus::active);
    EXPECT_EQ(decode<TipState>(R"({"status": "completed"})").tipId, "");
}

TEST(TipStatesResponse, ReadsTheListWholeOrNotAtAll)
{
    struct Case {
        const char* json;
        QStringList ids;
        bool enabled;
    };
    // An object without a tipId is left out on its own, but one element that is not an object,
    // such as null or 3, empties the whole list. tipsEnabled is read separately: it stays false
    // when the list is discarded, and it is true when missing or not a boolean.
    const Case cases[] = {
        {R"({"states": [{"tipId": "a"}, {"status": "active"}, {"tipId": "b"}], "tipsEnabled": false})",
         {"a", "b"},
         false},
        {R"({"states": null})", {}, true},
        {R"({})", {}, true},
        {R"({"states": [{"tipId": "a"}, null], "tipsEnabled": false})", {}, false},
        {R"({"states": [{"tipId": "a"}, 3]})", {}, true},
        {R"({"states": {"tipId": "a"}, "tipsEnabled": "no"})", {}, true},
    };
    for (const Case& c : cases) {
        const TipStatesResponse response = decode<TipStatesResponse>(c.json);
        QStringList ids;
        for (const TipState& s : response.states)
            ids.append(s.tipId);
        EXPECT_EQ(ids, c.ids) << c.json;
        EXPECT_EQ(response.tipsEnabled, c.enabled) << c.json;
    }
}

TEST(TipState, ApplyingUpdates)
{
    // Two different times make it visible whether a stamp was kept from the first call or
    // overwritten by the second.
    const Date t1 = Date::fromSecondsSince1970(1000);
    const Date t2 = Date::fromSecondsSince1970(2000);
    TipState seen{"tip", TipStatus::active, 3};
    const TipState once = seen.applying(tipUpdate(true, std::nullopt, std::nullopt), t1);
    EXPECT_EQ(once.seenCount, 4);
    EXPECT_EQ(once.firstSeenAt, t1);
    const TipState twice = once.applying(tipUpdate(true, false, false), t2);
    EXPECT_EQ(twice.seenCount, 5);
    EXPECT_EQ(twice.firstSeenAt, t1);

    struct Case {
        TipStatus from;
        TipStateUpdate update;
        TipStatus to;
    };
    // Just an active tip changes its status. When an update both dismisses and completes,
    // dismissed wins. A completed, dismissed or unknown tip keeps its status, and a click alone
    // does not change it.
    const Case cases[] = {
        {TipStatus::active, tipUpdate(std::nullopt, true, std::nullopt), TipStatus::dismissed},
        {TipStatus::active, tipUpdate(std::nullopt, std::nullopt, true), TipStatus::completed},
        {TipStatus::active, tipUpdate(std::nullopt, true, true), TipStatus::dismissed},
        {TipStatus::completed, tipUpdate(std::nullopt, true, std::nullopt), TipStatus::completed},
        {TipStatus::dismissed, tipUpdate(std::nullopt, std::nullopt, true), TipStatus::dismissed},
        {TipStatus::unknown, tipUpdate(std::nullopt, true, true), TipStatus::unknown},
        {TipStatus::active, tipUpdate(std::nullopt, false, false, true), TipStatus::active},
    };
    for (const Case& c : cases) {
        TipState state{"tip", c.from};
        // A tip that starts as dismissed already has its time, which the check on dismissedAt
        // below takes into account.
        state.dismissedAt = c.from == TipStatus::dismissed ? std::optional<Date>(t1) : std::nullopt;
        const TipState next = state.applying(c.update, t2);
        EXPECT_EQ(next.status, c.to) << static_cast<int>(c.from);
        // The stamps do not depend on the status change: a completed tip that gets a dismissal
        // stays completed but still receives dismissedAt.
        EXPECT_EQ(next.dismissedAt.has_value(), c.update.dismissed.value_or(false) || state.dismissedAt.has_value());
        EXPECT_EQ(next.completedAt, c.update.completed.value_or(false) ? std::optional<Date>(t2) : std::nullopt);
        EXPECT_EQ(next.ctaClickedAt, c.update.ctaClicked.value_or(false) ? std::optional<Date>(t2) : std::nullopt);
    }
    TipState dismissed{"tip", TipStatus::dismissed};
    dismissed.dismissedAt = t1;
    // The first dismissal time is kept when the same tip is dismissed again.
    EXPECT_EQ(dismissed.applying(tipUpdate(std::nullopt, true, std::nullopt), t2).dismissedAt, t1);

    // At the largest qint64 the count stays where it is, because one more would overflow.
    TipState full{"tip", TipStatus::active, std::numeric_limits<qint64>::max()};
    EXPECT_EQ(full.applying(tipUpdate(true, std::nullopt, std::nullopt), t1).seenCount,
              std::numeric_limits<qint64>::max());
}

TEST(TipStatePatch, EmptinessAndEncoding)
{
    // An update whose flags are all false asks for nothing. Below, one without a tip id is empty
    // too, even with seen set.
    EXPECT_TRUE(tipUpdate(false, false, false, false).isEmpty());
    EXPECT_TRUE((TipStateUpdate{"", true}).isEmpty());
    EXPECT_FALSE(tipUpdate(std::nullopt, std::nullopt, std::nullopt, true).isEmpty());
    // False is written although it does not count as content, while the flags that were not set
    // are left out.
    EXPECT_TRUE(sameJson(encodeJson(tipUpdate(false, std::nullopt, true)),
                         R"({"tipId": "tip", "seen": false, "completed": true})"));

    TipStatePatch patch;
    EXPECT_TRUE(patch.isEmpty());
    EXPECT_EQ(encodeJson(patch), "{}");
    // An empty list and an absent one both make an empty patch, but the list is still written as
    // "updates":[].
    patch.updates = QList<TipStateUpdate>{};
    EXPECT_TRUE(patch.isEmpty());
    EXPECT_EQ(encodeJson(patch), R"({"updates":[]})");
    TipStatePatch reset;
    reset.reset = TipStateReset{"onboarding."};
    // A reset is enough to make a patch worth sending, without any updates.
    EXPECT_FALSE(reset.isEmpty());
    EXPECT_EQ(encodeJson(reset), R"({"reset":{"prefix":"onboarding."}})");
    TipStatePatch all{QList<TipStateUpdate>{tipUpdate(true, std::nullopt, std::nullopt)}, false, TipStateReset{"x"}};
    EXPECT_EQ(encodedKeys(all), (QStringList{"updates", "tipsEnabled", "reset"}));
    // The prefix is required, so a reset that does not say which tips it covers cannot be decoded.
    EXPECT_THROW(decode<TipStateReset>("{}"), DecodeError);
}
