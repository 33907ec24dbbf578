/*
 * Decodes the small JSON objects that surround the day's messages and checks their defaults, along
 * with the mapping from hour to day phase. Members of the wrong type fall back to a default or to
 * an empty optional, and list entries that can't be read are skipped one by one. Encoding is
 * checked too, because some members are left out when empty and others are always written.
 */
#include "Models/Today/TodayEnvelope.h"

#include "Models/tests/ModelTesting.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;
using talvo::models::testing::sameJson;

TEST(OggiEnvelopes, DayPhaseOfHours)
{
    using P = OggiDayPhase;
    // The rows sit on both sides of each boundary: morning is 5 to 11, day 12 to 17, evening 18 to
    // 22. Everything else is night, including the out-of-range hours 24 and -1.
    const struct {
        qint64 hour;
        P phase;
    } rows[] = {
        {4, P::night},    {5, P::morning}, {11, P::morning}, {12, P::day},   {17, P::day},   {18, P::evening},
        {22, P::evening}, {23, P::night},  {0, P::night},    {24, P::night}, {-1, P::night},
    };
    for (const auto& row : rows)
        EXPECT_EQ(OggiDayPhases::forHour(row.hour), row.phase) << row.hour;
}

TEST(OggiEnvelopes, Greeting)
{
    // A mode that is missing, not text or in other capitals reads as unknown. Only a top level
    // that is not an object throws.
    const struct {
        const char* json;
        OggiGreetingMode mode;
    } rows[] = {
        {"{}", OggiGreetingMode::unknown},
        {R"({"mode":"big"})", OggiGreetingMode::big},
        {R"({"mode":"small"})", OggiGreetingMode::small},
        {R"({"mode":"Big"})", OggiGreetingMode::unknown},
        {R"({"mode":1})", OggiGreetingMode::unknown},
        {R"({"mode":null})", OggiGreetingMode::unknown},
    };
    for (const auto& row : rows)
        EXPECT_EQ(decodeJson<OggiGreeting>(QByteArray(row.json)).mode, row.mode) << row.json;
    EXPECT_EQ(encodeJson(OggiGreeting{}), R"({"mode":"unknown"})");
    EXPECT_THROW(decodeJson<OggiGreeting>(QByteArray("[]")), DecodeError);
}

TEST(OggiEnvelopes, Release)
{
    // A reason that isn't recognised becomes unknown, while null or a missing one stays empty, so
    // the two can be told apart. A budget of 1.5 is dropped and not cut to 1.
    const struct {
        const char* json;
        std::optional<qint64> budget;
        std::optional<OggiQuietReason> reason;
    } rows[] = {
        {R"({"budgetLeft":2,"quietReason":"in_call"})", 2, OggiQuietReason::inCall},
        {R"({"quietReason":"sleeping"})", std::nullopt, OggiQuietReason::unknown},
        {R"({"quietReason":"nothing_to_say"})", std::nullopt, OggiQuietReason::nothingToSay},
        {R"({"quietReason":null,"budgetLeft":null})", std::nullopt, std::nullopt},
        {R"({"budgetLeft":1.5})", std::nullopt, std::nullopt},
        {R"({"budgetLeft":"2"})", std::nullopt, std::nullopt},
        {R"({"budgetLeft":0})", 0, std::nullopt},
        {"{}", std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        const auto release = decodeJson<OggiRelease>(QByteArray(row.json));
        EXPECT_EQ(release.budgetLeft, row.budget) << row.json;
        EXPECT_EQ(release.quietReason, row.reason) << row.json;
    }
    EXPECT_EQ(encodeJson(OggiRelease{}), "{}");
    EXPECT_TRUE(
        sameJson(encodeJson(OggiRelease{3, OggiQuietReason::minGap}), R"({"budgetLeft":3,"quietReason":"min_gap"})"));
    // An absent budget is not the same as a budget of 0.
    EXPECT_NE((OggiRelease{std::nullopt, std::nullopt}), (OggiRelease{0, std::nullopt}));
}

TEST(OggiEnvelopes, More)
{
    // Only a JSON true counts as available. Unlike the optional release members, the flag is
    // written even when false.
    for (const char* json : {R"({"available":1})", R"({"available":"true"})", "{}", R"({"available":null})"})
        EXPECT_FALSE(decodeJson<OggiMore>(QByteArray(json)).available) << json;
    EXPECT_TRUE(decodeJson<OggiMore>(QByteArray(R"({"available":true})")).available);
    EXPECT_EQ(encodeJson(OggiMore{}), R"({"available":false})");
}

TEST(OggiEnvelopes, DigestRows)
{
    // Eight entries go in and three come out. An entry needs a text id, a text and a kind member,
    // but the kind may hold anything: 5 and null read as unknown, while b, which has no kind at
    // all, is dropped. An empty text is kept.
    const auto digest = decodeJson<OggiEveningDigest>(
        QByteArray(R"({"items":[{"id":"a","kind":"urgent","text":"Richiama Rossi"},{"id":"b","text":"senza kind"},)"
                   R"({"id":"c","kind":5,"text":"kind numerico"},{"id":"d","kind":null,"text":""},)"
                   R"({"id":7,"kind":"move","text":"id numerico"},{"id":"e","kind":"move"},null,"x"]})"));
    ASSERT_EQ(digest.items.size(), 3);
    EXPECT_EQ(digest.items[0], (OggiEveningDigestItem{"a", OggiMessageKind::urgent, "Richiama Rossi"}));
    EXPECT_EQ(digest.items[1], (OggiEveningDigestItem{"c", OggiMessageKind::unknown, "kind numerico"}));
    EXPECT_EQ(digest.items[2], (OggiEveningDigestItem{"d", OggiMessageKind::unknown, ""}));
    EXPECT_EQ(decodeJson<OggiEveningDigest>(encodeJson(digest)), digest);

    // A list that is null, missing or of another type reads as empty, and it is written back as an
    // empty array, not left out.
    for (const char* json : {R"({"items":null})", "{}", R"({"items":{"id":"a"}})"}) {
        const auto empty = decodeJson<OggiEveningDigest>(QByteArray(json));
        EXPECT_TRUE(empty.items.isEmpty()) << json;
        EXPECT_EQ(encodeJson(empty), R"({"items":[]})");
    }
}
