/*
 * Checks how a BriefingDeal is read from JSON and written back. The tests start from one small
 * valid deal, set, replace or remove a key with withKey, and decode the result. Unfamiliar words
 * and absent optional fields are tolerated, while values of the wrong JSON type make decoding
 * fail. The first test covers the bare deal and its round trip, the second walks through the
 * optional fields.
 */
#include "Models/Briefing/BriefingDeal.h"
#include "Models/tests/ModelTesting.h"

namespace talvo::models {
namespace {

using testing::decode;
using testing::decodeFailure;
using testing::withKey;

const QByteArray kDeal = R"({"id":"d1","title":"Rinnovo Rossi","stage":"negotiation","probability":60})";

TEST(BriefingDealDecoding, BareDealKeepsOnlyItsFourKeys)
{
    const auto deal = decode<BriefingDeal>(kDeal);
    EXPECT_EQ(deal.stage, DealStatus::negotiation());
    EXPECT_EQ(deal.probability, 60);
    // Absent optional fields stay empty, and the encoder leaves their keys out instead of writing
    // null.
    EXPECT_FALSE(deal.value || deal.healthLabel || deal.signals_ || deal.nba || deal.nextActionDate);
    EXPECT_EQ(testing::encodedKeys(deal),
              (QStringList{QStringLiteral("id"), QStringLiteral("title"), QStringLiteral("stage"),
                           QStringLiteral("probability")}));
    // A stage outside the known words is kept as a custom status, so encoding gives back the same
    // word and no data is lost.
    const auto custom = decode<BriefingDeal>(withKey(kDeal, "stage", R"("pilota_in_corso")"));
    EXPECT_TRUE(custom.stage.isCustom());
    EXPECT_TRUE(testing::sameJson(encodeJson(custom), withKey(kDeal, "stage", R"("pilota_in_corso")")));
    EXPECT_EQ(qHash(decode<BriefingDeal>(kDeal)), qHash(deal));
}

TEST(BriefingDealDecoding, OptionalFieldsReadAndFailStrictly)
{
    struct Case {
        const char* key;
        const char* raw;
        bool fails;
    };
    // A nullptr raw value removes the key, while the text "null" writes a JSON null.
    const Case cases[] = {
        {"stage", "3", true},
        {"probability", nullptr, true},
        {"healthLabel", R"("critico")", false},
        {"healthLabel", "null", false},
        {"nba", R"({"action":"Chiama","reason":"fermo da 10 giorni","urgency":"soon"})", false},
        {"nba", R"({"action":"Chiama","reason":"fermo"})", false},
        {"nba", R"({"action":"Chiama","reason":"fermo","urgency":2})", true},
        {"signals", "{}", false},
        {"signals", R"({"reasons":null})", false},
        {"signals", R"({"reasons":["fermo",3]})", true},
        {"value", "1000", false},
        {"value", R"("1000")", true},
        {"nextActionDate", "1700000000000", false},
        {"nextActionDate", R"("2023-11-14T22:13:20Z")", false},
        {"nextActionDate", R"("domani")", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.raw ? c.raw : "(missing)"));
        const QByteArray json = withKey(kDeal, c.key, c.raw);
        if (c.fails)
            decodeFailure<BriefingDeal>(json);
        else
            EXPECT_NO_THROW(decode<BriefingDeal>(json));
    }
    // An unfamiliar word becomes unknown, but null leaves the field empty, so callers can tell the
    // two apart.
    EXPECT_EQ(decode<BriefingDeal>(withKey(kDeal, "healthLabel", R"("critico")")).healthLabel,
              DealHealthLabel::unknown);
    EXPECT_FALSE(decode<BriefingDeal>(withKey(kDeal, "healthLabel", "null")).healthLabel);
    EXPECT_EQ(
        decode<BriefingDeal>(withKey(kDeal, "nba", R"({"action":"a","reason":"r","urgency":"soon"})")).nba->urgency,
        NbaUrgency::unknown);
    EXPECT_FALSE(decode<BriefingDeal>(withKey(kDeal, "nba", R"({"action":"a","reason":"r"})")).nba->urgency);
    EXPECT_EQ(decode<BriefingDeal>(withKey(kDeal, "signals", "{}")).signals_, BriefingSignals{});
    EXPECT_EQ(decode<BriefingDeal>(withKey(kDeal, "value", "1000")).value, 1000.0);
    // 1700000000000 milliseconds and 2023-11-14T22:13:20Z are the same instant, so both wire forms
    // must give equal dates.
    const auto dated = decode<BriefingDeal>(withKey(kDeal, "nextActionDate", "1700000000000"));
    EXPECT_EQ(dated.nextActionDate, Date::fromMilliseconds(1700000000000.0));
    EXPECT_EQ(decode<BriefingDeal>(withKey(kDeal, "nextActionDate", R"("2023-11-14T22:13:20Z")")).nextActionDate,
              dated.nextActionDate);
}

} // namespace
} // namespace talvo::models
