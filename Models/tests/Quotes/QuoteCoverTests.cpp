/*
 * Checks the request for a quote cover and the reading of its answer. The request cleans its
 * prompt and accent when it is built, and its JSON is compared as bytes, so key order and left-out
 * keys matter. The answer needs nothing but its asset key and derives the rest when it is absent.
 */
#include "Models/Quotes/QuoteCover.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(QuoteCoverRequest, CleansWhatItSends)
{
    struct Row {
        const char* name;
        QuoteCoverRequest request;
        QByteArray expected;
    };
    const QString longPrompt = QString(300, 'a') + QString(50, 'b');
    // Optional parts with nothing to say are left out, not sent as null: a blank prompt, an accent
    // that is no colour, and regenerate when false. The long prompt loses all of its b characters,
    // as the limit is 300.
    const Row rows[] = {
        {"preset only", {QuoteCoverPreset::geometric, std::nullopt, std::nullopt, false}, R"({"preset":"geometric"})"},
        {"blank prompt", {QuoteCoverPreset::aurora, QString(" \n\t "), std::nullopt, false}, R"({"preset":"aurora"})"},
        {"prompt trimmed",
         {QuoteCoverPreset::bold, QString("  mare  \n"), std::nullopt, false},
         R"({"preset":"bold","prompt":"mare"})"},
        {"long prompt cut",
         {QuoteCoverPreset::bold, longPrompt, std::nullopt, false},
         R"({"preset":"bold","prompt":")" + QString(300, 'a').toUtf8() + R"("})"},
        {"short accent",
         {QuoteCoverPreset::texture, std::nullopt, QString("3bc"), false},
         R"({"preset":"texture","accentColor":"#33BBCC"})"},
        {"accent that is no colour",
         {QuoteCoverPreset::texture, std::nullopt, QString("blu"), false},
         R"({"preset":"texture"})"},
        {"regenerate",
         {QuoteCoverPreset::skyline, QString("x"), QString("#0f6b48"), true},
         R"({"preset":"skyline","prompt":"x","accentColor":"#0F6B48","regenerate":true})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(encodeJson(row.request), row.expected);
    }
    // A character made of several code units is never split by the cut.
    const QString flags = QString::fromUtf8("\U0001F1EE\U0001F1F9").repeated(301);
    const QuoteCoverRequest request(QuoteCoverPreset::aurora, flags, std::nullopt, false);
    // The limit counts visible characters. One flag takes four UTF-16 units, so the 300 kept here
    // are 1200 units.
    EXPECT_EQ(request.prompt, QString::fromUtf8("\U0001F1EE\U0001F1F9").repeated(300));
}

TEST(QuoteCoverResult, ReadsTheStoredCover)
{
    const QuoteCoverResult onlyKey = decode<QuoteCoverResult>(R"({"assetKey": "ws/1/c.png"})");
    EXPECT_EQ(onlyKey.url, "/api/quotes/covers/ws/1/c.png");
    EXPECT_FALSE(onlyKey.reused);
    // A url that is missing, null or of another type is built from the asset key, and a reused
    // that is no boolean reads as false. An empty url is still text and is kept.
    EXPECT_EQ(decode<QuoteCoverResult>(R"({"assetKey": "ws/1/c.png", "url": 5, "reused": "yes"})"), onlyKey);
    EXPECT_EQ(decode<QuoteCoverResult>(R"({"assetKey": "ws/1/c.png", "url": null})"), onlyKey);

    const QuoteCoverResult full =
        decode<QuoteCoverResult>(R"({"assetKey": "k", "url": "https://cdn.example/k", "reused": true})");
    EXPECT_EQ(full.url, "https://cdn.example/k");
    EXPECT_TRUE(full.reused);
    EXPECT_EQ(decode<QuoteCoverResult>(R"({"assetKey": "k", "url": ""})").url, "");

    decodeFailure<QuoteCoverResult>(R"({"url": "/x"})");
    decodeFailure<QuoteCoverResult>(R"({"assetKey": 12})");
    decodeFailure<QuoteCoverResult>(R"({"assetKey": null})");
    decodeFailure<QuoteCoverResult>("[]");
    // The key is appended as it stands; blanks and accented letters are not percent-encoded here.
    EXPECT_EQ(QuoteCoverResult::assetPath("a b/ü"), "/api/quotes/covers/a b/ü");
}
