/*
 * Checks the JSON of the quote card and quote list widgets, which is read strictly: a missing
 * required key or a wrong type fails the decode. Each test starts from a complete sample, changes
 * one key through withKey and expects either a value or a failure. Lists wrap the row sample
 * through quoteWidgetList, so the row rules are exercised again inside a list. Encoding is checked
 * by decoding the written JSON and comparing.
 */
#include "Models/Quotes/QuoteWidgets.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// acceptedAt is ISO text and updatedAt is milliseconds for the same instant, so both date forms
// must decode to 1742031000000.
const QByteArray quoteWidgetCardJson = R"({
    "id": "q1", "dealId": "d1", "number": "2025/014", "version": 1, "title": "Offerta", "status": "accepted",
    "subtotal": 1000, "vatAmount": 220, "total": 1220, "currency": "EUR", "contractYears": 1,
    "acceptedAt": "2025-03-15T09:30:00Z", "viewCount": 2, "signal": "accepted", "moment": "mark_won",
    "updatedAt": 1742031000000
})";

const QByteArray quoteWidgetRowJson = R"({
    "id": "q2", "dealId": "d2", "number": "2025/015", "version": 3, "title": "Flotta", "status": "sent",
    "total": 5000, "currency": "EUR", "validUntil": 1767225600000, "viewCount": 0,
    "signal": "sent_unseen", "moment": "follow_up", "company": "Kinde SpA"
})";

// Pastes the rows in as raw JSON, so several must already be joined by commas. The count is fixed
// at 12 whatever the rows, which shows that it is read and not derived from the items.
QByteArray quoteWidgetList(const QByteArray& rows, const char* filter = R"({"status":"sent"})")
{
    return "{\"items\":[" + rows + "],\"count\":12,\"hasMore\":true,\"filter\":" + QByteArray(filter)
        + ",\"widgetType\":\"quote_list\"}";
}

} // namespace

TEST(QuoteCardData, DecodesWithoutTheOptionalWidgetTexts)
{
    const auto card = decode<QuoteCardData>(quoteWidgetCardJson);
    EXPECT_EQ(card.acceptedAt, 1742031000000);
    EXPECT_EQ(card.updatedAt, 1742031000000);
    EXPECT_EQ(card.acceptedByName, std::nullopt);
    EXPECT_EQ(card.widgetType, std::nullopt);
    EXPECT_EQ(card.moment, QuoteMomentKind::markWon);
    const QByteArray written = encodeJson(card);
    // Absent optional texts are left out of the output rather than written as null.
    EXPECT_FALSE(written.contains("acceptedByName"));
    EXPECT_FALSE(written.contains("widgetType"));
    EXPECT_FALSE(written.contains("fallbackText"));
    EXPECT_EQ(decode<QuoteCardData>(written), card);

    // withKey takes raw JSON, so a text value needs its own quotes inside the literal.
    const auto withTexts = decode<QuoteCardData>(
        withKey(withKey(withKey(quoteWidgetCardJson, "acceptedByName", R"("Anna")"), "widgetType", R"("quote_card")"),
                "fallbackText", R"("Preventivo 2025/014")"));
    EXPECT_EQ(withTexts.acceptedByName, "Anna");
    EXPECT_EQ(withTexts.widgetType, "quote_card");
    EXPECT_EQ(encodedKeys(withTexts).last(), "fallbackText");

    // nullptr removes the key. The last two pairs show that an optional key may be missing but
    // must have the right type when present.
    for (const auto& [key, raw] : std::initializer_list<std::pair<const char*, const char*>>{
             {"signal", nullptr}, {"updatedAt", nullptr}, {"contractTotal", R"("10")"}, {"widgetType", "1"}}) {
        SCOPED_TRACE(key);
        decodeFailure<QuoteCardData>(withKey(quoteWidgetCardJson, key, raw));
    }
}

TEST(QuoteListRow, ReadsStrictlyButToleratesUnknownEnumerations)
{
    const auto row = decode<QuoteListRow>(quoteWidgetRowJson);
    EXPECT_EQ(row.signal, QuoteSignal::sentUnseen);
    EXPECT_EQ(row.company, "Kinde SpA");
    // An unfamiliar moment reads as unknown, so a new server value does not break the row; a
    // missing moment still does.
    EXPECT_EQ(decode<QuoteListRow>(withKey(quoteWidgetRowJson, "moment", R"("call_now")")).moment,
              QuoteMomentKind::unknown);
    decodeFailure<QuoteListRow>(withKey(quoteWidgetRowJson, "version", R"("3")"));
    decodeFailure<QuoteListRow>(withKey(quoteWidgetRowJson, "viewCount", nullptr));
    decodeFailure<QuoteListRow>(withKey(quoteWidgetRowJson, "moment", nullptr));
}

TEST(QuoteListData, FailsAsAWholeOnOneBadRowOrWithoutAFilter)
{
    const auto list = decode<QuoteListData>(quoteWidgetList(quoteWidgetRowJson + "," + quoteWidgetRowJson));
    EXPECT_EQ(list.items.size(), 2);
    EXPECT_EQ(list.count, 12);
    EXPECT_TRUE(list.hasMore);
    EXPECT_EQ(list.filter.status, "sent");
    EXPECT_EQ(list.filter.dealId, std::nullopt);
    EXPECT_EQ(list.widgetType, "quote_list");
    EXPECT_EQ(decode<QuoteListData>(encodeJson(list)), list);

    // An empty filter is valid and is written back as {}, but the key itself is required and may
    // not be null.
    const auto unfiltered = decode<QuoteListData>(quoteWidgetList(quoteWidgetRowJson, "{}"));
    EXPECT_EQ(unfiltered.filter, QuoteListFilter{});
    EXPECT_TRUE(encodeJson(unfiltered).contains(R"("filter":{})"));

    // One bad row fails the whole list, although the row before it is readable.
    const QByteArray rowWithoutViews = withKey(quoteWidgetRowJson, "viewCount", nullptr);
    decodeFailure<QuoteListData>(quoteWidgetList(quoteWidgetRowJson + "," + rowWithoutViews));
    decodeFailure<QuoteListData>(withKey(quoteWidgetList(quoteWidgetRowJson), "filter", nullptr));
    decodeFailure<QuoteListData>(withKey(quoteWidgetList(quoteWidgetRowJson), "filter", "null"));
    decodeFailure<QuoteListData>(withKey(quoteWidgetList(quoteWidgetRowJson), "hasMore", "1"));
    decodeFailure<QuoteListData>(withKey(quoteWidgetList(quoteWidgetRowJson), "items", nullptr));
    decodeFailure<QuoteListData>(quoteWidgetList(quoteWidgetRowJson, R"({"status":4})"));
}
