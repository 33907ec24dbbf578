/*
 * Checks how JSON for a quote, for the answers that carry one and for the preview of an edit
 * becomes typed values. The tests pass literal JSON to decode and read the result field by field,
 * or to decodeFailure where decoding has to fail. Inside an object the rules are lenient: a
 * missing or mistyped field takes a fallback or stays unset, and a list entry that isn't an object
 * is dropped. The outer shape is strict, so an array in place of the object is an error. The tests
 * share no state and can run in any order.
 */
#include "Models/Quotes/QuoteDetail.h"
#include "Models/Quotes/QuoteEditPreview.h"

#include "Models/tests/ModelTesting.h"

#include <QRegularExpression>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(QuoteDetailCoding, AnEmptyObjectTakesEveryFallback)
{
    const auto quote = decode<QuoteDetail>("{}");
    EXPECT_EQ(quote.id, QString());
    EXPECT_EQ(quote.dealId, QString());
    EXPECT_EQ(quote.number, QString());
    EXPECT_EQ(quote.title, QString());
    // Fallbacks aren't all zero: a quote without these keys is version 1, a draft, in EUR and runs
    // for one year. Changing one of them changes how a sparse answer reads.
    EXPECT_EQ(quote.version, 1);
    EXPECT_EQ(quote.status, "draft");
    EXPECT_TRUE(quote.lineItems.isEmpty());
    EXPECT_TRUE(quote.textBlocks.isEmpty());
    EXPECT_EQ(quote.subtotal, 0);
    EXPECT_EQ(quote.vatAmount, 0);
    EXPECT_EQ(quote.total, 0);
    EXPECT_EQ(quote.viewCount, 0);
    EXPECT_EQ(quote.currency, "EUR");
    EXPECT_EQ(quote.contractYears, 1);
    EXPECT_EQ(quote.createdAt.secondsSince1970, 0);
    EXPECT_EQ(quote.updatedAt.secondsSince1970, 0);
    // These fields have no fallback. They stay unset, so a caller can tell a missing value from a
    // real one.
    EXPECT_FALSE(quote.workspaceId || quote.validUntil || quote.headerDiscountPct || quote.issuer || quote.signal
                 || quote.moment || quote.contractTotal);
    decodeFailure<QuoteDetail>("[]");
}

TEST(QuoteDetailCoding, FieldsReadByTheirRule)
{
    const auto quote = decode<QuoteDetail>(R"({
      "id":"q-1","version":2.5,"total":1e300,"subtotal":"100","status":"","currency":null,
      "headerDiscountPct":10,"commissionPct":"5","createdAt":1714557600000,"validUntil":"domani",
      "issuer":{"name":"Talvo"},"signal":42,"moment":"share",
      "lineItems":[{"description":"Licenza","quantity":2,"unitPrice":19.5,"vatRate":"22"},null,3,
                   {"quantity":0.5,"discountPct":12.5}],
      "textBlocks":[{"kind":"terms","md":"**Pagamento** a 30 giorni","onerous":"true"},"x"]})");
    // Whole-number fields round a fraction, so 2.5 becomes 3. A number with no 64-bit form, such
    // as 1e300, and a number sent as text both give the fallback 0.
    EXPECT_EQ(quote.version, 3);
    EXPECT_EQ(quote.total, 0);
    EXPECT_EQ(quote.subtotal, 0);
    EXPECT_EQ(quote.status, QString()); // present stays what it is, even empty
    EXPECT_EQ(quote.currency, "EUR");
    EXPECT_EQ(quote.headerDiscountPct, 10.0);
    EXPECT_FALSE(quote.commissionPct);
    // The wire carries milliseconds and the model seconds: 1714557600000 / 1000 = 1714557600. A
    // date text that can't be read, like the one in validUntil, leaves the field unset instead of
    // failing the quote.
    EXPECT_EQ(quote.createdAt.secondsSince1970, 1714557600.0);
    EXPECT_FALSE(quote.validUntil);
    EXPECT_TRUE(quote.issuer);
    EXPECT_EQ(quote.moment, QuoteMomentKind::share);
    // Four entries came in. The null and the bare 3 are dropped, and the two objects keep their
    // order. ASSERT ends the test here on a wrong size, before the indexing below could run past
    // the list.
    ASSERT_EQ(quote.lineItems.size(), 2);
    EXPECT_EQ(quote.lineItems[0].quantity, 2.0);
    // 19.5 rounds to 20 here, whereas QuoteLineItemInput turns a fractional price into 0.
    EXPECT_EQ(quote.lineItems[0].unitPrice, 20);
    EXPECT_EQ(quote.lineItems[0].vatRate, 22.0); // "22" is text: the fallback, which is also 22
    EXPECT_EQ(quote.lineItems[1].quantity, 0.5);
    EXPECT_EQ(quote.lineItems[1].description, QString());
    EXPECT_EQ(quote.lineItems[1].discountPct, 12.5);
    ASSERT_EQ(quote.textBlocks.size(), 1);
    EXPECT_EQ(quote.textBlocks[0].kind, "terms");
    EXPECT_FALSE(quote.textBlocks[0].onerous);
}

TEST(QuoteDetailCoding, ATextBlockWithoutIdGetsAFreshUuid)
{
    // Upper-case hex in groups of 8-4-4-4-12 without braces. The anchors at both ends refuse any
    // extra text around the id.
    const QRegularExpression uuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const auto first = decode<QuoteTextBlockWire>(R"({"md":"x"})");
    // An id of the wrong type counts as missing and gets a new UUID too. An empty text is still a
    // text, so the last check of this test expects it to be kept.
    const auto second = decode<QuoteTextBlockWire>(R"({"md":"x","id":7})");
    EXPECT_TRUE(uuid.match(first.id).hasMatch()) << first.id.toStdString();
    EXPECT_TRUE(uuid.match(second.id).hasMatch()) << second.id.toStdString();
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first.kind, "custom");
    EXPECT_EQ(decode<QuoteTextBlockWire>(R"({"id":""})").id, QString());
}

TEST(QuoteDetailCoding, AnswersWithAQuoteFailOnlyWithoutIt)
{
    // An empty quote object is enough, since the quote fills in its own fallbacks. The numeric
    // auditId doesn't fail the answer either.
    EXPECT_EQ(decode<QuoteMutationEnvelope>(R"({"quote":{},"auditId":5})").quote.status, "draft");
    EXPECT_EQ(decode<QuoteReviseResponse>(R"({"quote":{"id":"q-2"},"supersededId":"q-1"})").supersededId,
              QStringLiteral("q-1"));
    EXPECT_EQ(decode<QuoteTransitionResponse>(R"({"quote":{"id":"q-2"},"before":"sent"})").quote.id, "q-2");
    // A missing quote, a null one and an array are refused alike by all three answer types, so a
    // caller that gets an answer can rely on its quote being there.
    for (const char* text : {R"({"auditId":"a"})", R"({"quote":null})", R"({"quote":[]})"}) {
        SCOPED_TRACE(text);
        decodeFailure<QuoteMutationEnvelope>(text);
        decodeFailure<QuoteTransitionResponse>(text);
        decodeFailure<QuoteReviseResponse>(text);
    }
    const auto share = decode<QuoteShareResponse>(R"({"url":"https://q/1","expiresAt":"2024-05-01T10:00:00Z"})");
    EXPECT_EQ(share.token, QString());
    EXPECT_EQ(share.url, "https://q/1");
    EXPECT_TRUE(share.expiresAt);
}

TEST(QuoteDetailCoding, RecipientsAreALossyList)
{
    const auto answer = decode<QuoteRecipientsResponse>(
        R"({"recipients":[{"contactId":"c-1","name":"Giulia","email":"g@x.it","primary":true},null,
                          {"name":"Marco","primary":"yes"}]})");
    // The null entry is dropped, but Marco stays although he has no contactId. His id is then
    // empty, so ids from this list can't be assumed to be filled or unique.
    ASSERT_EQ(answer.recipients.size(), 2);
    EXPECT_EQ(answer.recipients[0].id(), "c-1");
    EXPECT_TRUE(answer.recipients[0].primary);
    EXPECT_EQ(answer.recipients[1].contactId, QString());
    EXPECT_FALSE(answer.recipients[1].primary);
    EXPECT_TRUE(decode<QuoteRecipientsResponse>(R"({"recipients":"none"})").recipients.isEmpty());
}

TEST(QuoteEditPreviewCoding, NeverFailsOnceAnObject)
{
    const auto empty = decode<QuoteNlEditPreviewWire>("{}");
    EXPECT_FALSE(empty.quoteId || empty.instruction || empty.unclear || empty.result || empty.totalsBefore
                 || empty.totalsAfter || empty.marginWarning);
    EXPECT_TRUE(empty.changes.isEmpty());
    EXPECT_TRUE(empty.rejected.isEmpty());
    decodeFailure<QuoteNlEditPreviewWire>("[]");

    const auto preview = decode<QuoteNlEditPreviewWire>(R"({
      "totalsBefore":{"subtotal":"10","total":100},"totalsAfter":"x","result":[],
      "changes":[{"from":1,"to":2},"s",{"kind":"price","unitPrice":19.6,"days":"3","created":"true"}],
      "rejected":[{"op":"delete"}],"marginWarning":{"below":true}})");
    // A totals object is kept once it is an object: the text "10" and the missing amount become 0,
    // and 100 is read. A text or an array in place of an object leaves totalsAfter and result
    // unset.
    EXPECT_EQ(preview.totalsBefore, (MazzoQuoteTotalsWire{0, 0, 100}));
    EXPECT_FALSE(preview.totalsAfter);
    EXPECT_FALSE(preview.result);
    // The bare "s" is dropped, so index 1 is the third entry of the JSON.
    ASSERT_EQ(preview.changes.size(), 2);
    EXPECT_EQ(preview.changes[0].from, 1.0);
    EXPECT_EQ(preview.changes[0].to, 2.0);
    EXPECT_EQ(preview.changes[0].kind, QString());
    EXPECT_EQ(preview.changes[1].unitPrice, 20);
    EXPECT_FALSE(preview.changes[1].days);
    EXPECT_FALSE(preview.changes[1].created);
    ASSERT_EQ(preview.rejected.size(), 1);
    EXPECT_EQ(preview.rejected[0], (QuoteNlEditRejectionWire{QStringLiteral("delete"), QString(), std::nullopt}));
    ASSERT_TRUE(preview.marginWarning);
    EXPECT_FALSE(decode<QuoteNlEditPreviewWire>(R"({"marginWarning":null})").marginWarning);

    const auto result = decode<QuoteNlEditPreviewWire>(
        R"({"result":{"validUntil":"2024-06-30","lineItems":[{"unitPrice":5}],"textBlocks":[{"md":"x"}]}})");
    ASSERT_TRUE(result.result);
    EXPECT_EQ(result.result->validUntil, QStringLiteral("2024-06-30"));
    EXPECT_EQ(result.result->lineItems.size(), 1);
    ASSERT_EQ(result.result->textBlocks.size(), 1);
    // The block came without an id and got a generated one: 32 hex digits and 4 hyphens make 36
    // characters.
    EXPECT_EQ(result.result->textBlocks[0].id.size(), 36);
}
