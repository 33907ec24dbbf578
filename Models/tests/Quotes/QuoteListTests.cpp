/*
 * Checks the rows of the quote list and the page that holds them. A row is strict: a required key
 * that is missing, or a value of the wrong type, fails the whole row. The page is lenient: it
 * drops rows that fail and fills its own fields with defaults, so one bad row doesn't cost the
 * user the list. Most cases start from one complete JSON row and change a single key with withKey,
 * which ties each outcome to that key.
 */
#include "Models/Quotes/QuoteList.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// A complete row that mixes both date forms, milliseconds and ISO text, and has no acceptedAt. The
// amounts agree with each other: 100000 + 22000 = 122000, times 3 years = 366000. Changing a value
// here affects several tests below.
const QByteArray quoteListItemJson = R"({
    "id": "q1", "dealId": "d1", "number": "2025/014", "version": 2, "title": "Rinnovo", "status": "sent",
    "subtotal": 100000, "vatAmount": 22000, "total": 122000, "currency": "EUR", "contractYears": 3,
    "contractTotal": 366000, "validUntil": 1767225600000, "sentAt": "2025-03-15T09:30:00+01:00",
    "viewCount": 4, "lastViewedAt": 1742040000000, "revisionOfId": "q0",
    "createdAt": 1741000000000, "updatedAt": "2025-03-16T10:00:00Z",
    "dealTitle": "Rinnovo flotta", "company": "Ostrel Srl", "contactName": "Anna Neri",
    "signal": "opened_no_reply", "moment": "prep_call", "invoicing": {"plan": "annual", "split": [30, 70]}
})";

} // namespace

TEST(QuoteSummaryItem, DecodesEveryFieldAndBothDateForms)
{
    const auto item = decode<QuoteSummaryItem>(quoteListItemJson);
    EXPECT_EQ(item.id, "q1");
    EXPECT_EQ(item.version, 2);
    EXPECT_EQ(item.vatAmount, 22000);
    EXPECT_EQ(item.contractTotal, 366000);
    EXPECT_EQ(item.validUntil, 1767225600000);
    EXPECT_EQ(item.sentAt, 1742027400000); // 08:30 UTC
    EXPECT_EQ(item.acceptedAt, std::nullopt);
    EXPECT_EQ(item.updatedAt, 1742119200000);
    EXPECT_EQ(item.signal, QuoteSignal::openedNoReply);
    EXPECT_EQ(item.moment, QuoteMomentKind::prepCall);
    ASSERT_TRUE(item.invoicing.has_value());
    // The plan is compared as a value, so the swapped order of its keys makes no difference.
    EXPECT_EQ(*item.invoicing, decode<AnyCodable>(R"({"split": [30, 70], "plan": "annual"})"));

    // Written back in the order of the fields, dates as milliseconds, nothing absent written.
    const QByteArray written = encodeJson(item);
    // sentAt arrived as text with an offset and leaves as milliseconds, so the written JSON
    // differs from what was read. The decoded item is still equal, as the last check shows.
    EXPECT_TRUE(written.contains(R"("sentAt":1742027400000)"));
    EXPECT_FALSE(written.contains("acceptedAt"));
    EXPECT_EQ(encodedKeys(item).first(), "id");
    EXPECT_EQ(encodedKeys(item).last(), "invoicing");
    EXPECT_EQ(decode<QuoteSummaryItem>(written), item);
}

TEST(QuoteSummaryItem, FailsOnAnyMissingOrMistypedField)
{
    // Unlike QuoteDetail, which rounds version 2.5 to 3, a row refuses it. A date needs a time as
    // well: "2025-03-15" alone fails. Optional fields may be absent, but a wrong type still fails,
    // as with contractTotal and sentAt.
    const struct {
        const char* key;
        const char* raw; // nullptr removes the key
    } failing[] = {
        {"updatedAt", nullptr},
        {"signal", nullptr},
        {"moment", nullptr},
        {"id", nullptr},
        {"version", R"("2")"},
        {"version", "2.5"},
        {"contractTotal", R"("x")"},
        {"title", "7"},
        {"viewCount", nullptr},
        {"company", "12"},
        {"createdAt", R"("2025-03-15")"},
        {"sentAt", "true"},
    };
    for (const auto& row : failing) {
        // The null case has to be replaced before it is appended, because adding a null char
        // pointer to a std::string is undefined.
        SCOPED_TRACE(std::string(row.key) + " = " + (row.raw ? row.raw : "missing"));
        decodeFailure<QuoteSummaryItem>(withKey(quoteListItemJson, row.key, row.raw));
    }

    // The signal key must be there, but a text that isn't known becomes unknown, so a new signal
    // from the service doesn't break the list. For moment, null and a number also give unknown,
    // while a missing key fails.
    const auto unknownSignal = decode<QuoteSummaryItem>(withKey(quoteListItemJson, "signal", R"("glowing")"));
    EXPECT_EQ(unknownSignal.signal, QuoteSignal::unknown);
    EXPECT_EQ(decode<QuoteSummaryItem>(withKey(quoteListItemJson, "moment", "null")).moment, QuoteMomentKind::unknown);
    EXPECT_EQ(decode<QuoteSummaryItem>(withKey(quoteListItemJson, "moment", "3")).moment, QuoteMomentKind::unknown);

    // Null reads as absent, and absent fields aren't written, so a null disappears on the way back
    // out.
    const auto nullTotal = decode<QuoteSummaryItem>(withKey(quoteListItemJson, "contractTotal", "null"));
    EXPECT_EQ(nullTotal.contractTotal, std::nullopt);
    EXPECT_FALSE(encodeJson(nullTotal).contains("contractTotal"));
    const auto nullInvoicing = decode<QuoteSummaryItem>(withKey(quoteListItemJson, "invoicing", "null"));
    EXPECT_EQ(nullInvoicing.invoicing, std::nullopt);
    EXPECT_EQ(decode<QuoteSummaryItem>(withKey(quoteListItemJson, "extra", R"({"a":1})")),
              decode<QuoteSummaryItem>(quoteListItemJson));
}

TEST(QuoteSummaryPage, SkipsBadItemsAndFillsTheDefaults)
{
    const QByteArray good = quoteListItemJson;
    // Without updatedAt the row can't be decoded, which makes it a bad item for the page.
    const QByteArray noUpdate = withKey(quoteListItemJson, "updatedAt", nullptr);
    // What the page should hold after decoding. items is the number of rows that survive, not the
    // number sent.
    const struct {
        const char* name;
        QByteArray json;
        qsizetype items;
        qint64 total;
        std::optional<QString> cursor;
        QMap<QString, qint64> counts;
    } rows[] = {
        {"bad item dropped, total from items",
         "{\"items\":[" + good + "," + noUpdate + ",7,null]}",
         1,
         1,
         std::nullopt,
         {}},
        {"total as text", "{\"items\":[" + good + "],\"total\":\"9\"}", 1, 1, std::nullopt, {}},
        {"total without items", R"({"total":7})", 0, 7, std::nullopt, {}},
        {"items not a list", R"({"items":{"a":1},"total":3})", 0, 3, std::nullopt, {}},
        {"empty object", "{}", 0, 0, std::nullopt, {}},
        {"cursor and counts", R"({"items":[],"total":40,"nextCursor":"c2","counts":{"sent":3,"draft":0}})", 0, 40,
         QStringLiteral("c2"), QMap<QString, qint64>{{"sent", 3}, {"draft", 0}}},
        {"one bad count empties the map",
         R"({"counts":{"sent":3,"draft":"0"},"nextCursor":5})",
         0,
         0,
         std::nullopt,
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto page = decode<QuoteSummaryPage>(row.json);
        EXPECT_EQ(page.items.size(), row.items);
        EXPECT_EQ(page.total, row.total);
        EXPECT_EQ(page.nextCursor, row.cursor);
        EXPECT_EQ(page.counts, row.counts);
    }
    // An absent cursor isn't written, while the empty list and the empty map are.
    EXPECT_EQ(encodeJson(decode<QuoteSummaryPage>("{}")), R"({"items":[],"total":0,"counts":{}})");
    decodeFailure<QuoteSummaryPage>("[]");
    decodeFailure<QuoteSummaryPage>("\"page\"");

    const auto page = decode<QuoteSummaryPage>("{\"items\":[" + good + "],\"nextCursor\":\"n\",\"counts\":{\"a\":1}}");
    EXPECT_EQ(decode<QuoteSummaryPage>(encodeJson(page)), page);
}
