/*
 * Checks which requests the quote template, logo, cover, design and suggestion calls send, and
 * what they hand back, against a fake server. Successful calls sit in one table, where each row
 * reduces its answer to a string. Separate tests cover what the table leaves out: links that are
 * refused before a request is made, calls that wait longer than usual, and the cut applied to long
 * descriptions. The fixture supplies the client, the fake server and the clock that these tests
 * share.
 */
#include "Networking/Endpoints/QuoteDesign.h"

#include "EndpointTable.h"
#include "HeldAnswerTimeout.h"

#include <chrono>

namespace talvo::net::testing {
namespace {

using namespace std::chrono_literals;
using talvo::testing::FakeReply;
using QuoteDesignRow = EndpointRow<QuoteDesignEndpoints>;

// The id q-9 differs from the ids the patch rows ask for (q/1 and q-1), so a result of q-9 can
// only have come from this answer.
const QByteArray quoteDesignAnswer = R"({"quote":{"id":"q-9"},"auditId":"a-1"})";

// Setting the key to an explicit null is not the same as leaving it untouched: it is written out
// as {"logoKey":null}, whereas an untouched design has nothing to write.
models::QuoteDesign quoteDesignWithoutLogo()
{
    models::QuoteDesign design;
    design.logoKey = Patch<QString>::null();
    return design;
}

// The call's task as the time-out table awaits it.
template <class T>
QCoro::Task<QString> quoteDesignSettled(QCoro::Task<T> task)
{
    // Only completion or an exception matters here. The value is dropped so that calls with
    // different result types all fit one task type.
    co_await task;
    co_return QString();
}

class QuoteDesignEndpointsTable : public EndpointTableTest<QuoteDesignEndpoints> {
protected:
    QuoteDesignEndpoints designs{client};
};

// All rows here expect success; none sets an error kind.
TEST_F(QuoteDesignEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<QuoteDesignRow> rows{
        {.name = "template",
         .call = [](QuoteDesignEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.quoteTemplate()).headerText;
         },
         .reply = FakeReply::json(200, R"({"headerText":"Offerta"})"),
         .method = "GET",
         .path = "/api/settings/quote-template",
         .absent = {"Idempotency-Key"},
         .result = QStringLiteral("Offerta")},
        {.name = "template patch",
         .call = [](QuoteDesignEndpoints& e) -> QCoro::Task<QString> {
             // Only headerText is set, and the expected body holds nothing else: fields left alone
             // in the patch are not sent.
             models::QuoteTemplatePatch patch;
             patch.headerText = QStringLiteral("Offerta");
             co_return (co_await e.updateQuoteTemplate(patch, QStringLiteral("k-1"))).headerText;
         },
         .reply = FakeReply::json(200, R"({"headerText":"Offerta"})"),
         .method = "PATCH",
         .path = "/api/settings/quote-template",
         .present = {"Idempotency-Key"},
         .body = R"({"headerText":"Offerta"})",
         .result = QStringLiteral("Offerta")},
        {.name = "logo upload: empty image, media type unchanged",
         .call = [](QuoteDesignEndpoints& e) -> QCoro::Task<QString> {
             // The media type must go out with its capitals as given, not lowercased. An empty
             // image still sends imageBase64, as an empty string.
             co_return (co_await e.uploadQuoteTemplateLogo(QuoteTemplateLogoBody(QStringLiteral("Image/SVG+xml"), {}),
                                                           QStringLiteral("k-2")))
                     .hasLogo
                 ? QStringLiteral("logo")
                 : QStringLiteral("none");
         },
         .reply = FakeReply::json(200, R"({"hasLogo":true})"),
         .method = "POST",
         .path = "/api/settings/quote-template/logo",
         .present = {"Idempotency-Key"},
         .body = R"({"mediaType":"Image/SVG+xml","imageBase64":""})",
         .result = QStringLiteral("logo")},
        {.name = "logo upload in base64",
         .call = [](QuoteDesignEndpoints& e) -> QCoro::Task<QString> {
             // Six bytes, 89 50 4E 47 0D 0A, make two groups of three and so eight characters,
             // iVBORw0K, without padding. The first byte is not valid UTF-8 on its own, so the
             // image has to be handled as raw bytes and not as text.
             co_await e.uploadQuoteTemplateLogo(QuoteTemplateLogoBody(QStringLiteral("image/png"), "\x89PNG\r\n"),
                                                QStringLiteral("k-3"));
             co_return QString();
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/settings/quote-template/logo",
         .body = R"({"mediaType":"image/png","imageBase64":"iVBORw0K"})",
         .result = QString()},
        {.name = "logo delete: no key",
         .call = [](QuoteDesignEndpoints& e) -> QCoro::Task<QString> {
             // Unlike the upload, this call takes no key, and the header must be absent.
             co_await e.deleteQuoteTemplateLogo();
             co_return QString();
         },
         .reply = FakeReply::json(200, R"({"hasLogo":false})"),
         .method = "DELETE",
         .path = "/api/settings/quote-template/logo",
         .absent = {"Idempotency-Key"},
         .result = QString()},
        {.name = "cover allowance",
         .call = [](QuoteDesignEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.quoteCoverQuota()).remaining);
         },
         .reply = FakeReply::json(200, R"({"used":3,"quota":10,"remaining":7,"renewsAt":"2024-06-01T00:00:00Z"})"),
         .method = "GET",
         .path = "/api/quotes/cover-quota",
         .result = QStringLiteral("7")},
        {.name = "cover drawing",
         .call = [](QuoteDesignEndpoints& e) -> QCoro::Task<QString> {
             // The two nullopt values and the false flag leave no trace in the body, which is
             // expected to hold the preset alone.
             const models::QuoteCoverRequest request(models::QuoteCoverPreset::aurora, std::nullopt, std::nullopt,
                                                     false);
             const models::QuoteCoverResult result = co_await e.generateQuoteCover(request, QStringLiteral("k-4"));
             // The quota may be missing from an answer; -1 would then show in place of the used
             // count. Here the reply gives "c1 4".
             co_return result.assetKey + QLatin1Char(' ') + QString::number(result.quota ? result.quota->used : -1);
         },
         .reply = FakeReply::json(200, R"({"assetKey":"c1","quota":{"used":4,"quota":10,"remaining":6}})"),
         .method = "POST",
         .path = "/api/quotes/cover-image",
         .present = {"Idempotency-Key"},
         .body = R"({"preset":"aurora"})",
         .result = QStringLiteral("c1 4")},
        {.name = "design of one quote; a slash in the id is one segment",
         .call = [](QuoteDesignEndpoints& e) -> QCoro::Task<QString> {
             // The slash in the id must be sent as %2F. Left as it is, it would split the id into
             // two path segments and address something else.
             co_return (co_await e.quoteDesign(QStringLiteral("q/1"))).canEdit ? QStringLiteral("yes")
                                                                               : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"canEdit":true})"),
         .method = "GET",
         .path = "/api/quotes/q%2F1/design",
         .result = QStringLiteral("yes")},
        {.name = "design override: an empty design goes as null, on the quote's own path",
         .call = [](QuoteDesignEndpoints& e) -> QCoro::Task<QString> {
             // An untouched design is sent as null, not as an empty object or a missing field. The
             // nullopt argument keeps the X-CRM-If-Match header off.
             co_return (co_await e.patchQuoteDesign(QStringLiteral("q/1"), models::QuoteDesign{}, std::nullopt,
                                                    QStringLiteral("k-5")))
                 .id;
         },
         .reply = FakeReply::json(200, quoteDesignAnswer),
         .method = "PATCH",
         .path = "/api/quotes/q%2F1",
         .present = {"Idempotency-Key"},
         .absent = {"X-CRM-If-Match"},
         .body = R"({"designOverride":null})",
         .result = QStringLiteral("q-9")},
        {.name = "design override: a logo removed counts as set",
         .call = [](QuoteDesignEndpoints& e) -> QCoro::Task<QString> {
             // Removing the logo is the only change, yet it is enough to make the design go out as
             // an object instead of null. Passing v3 adds the X-CRM-If-Match header.
             co_return (co_await e.patchQuoteDesign(QStringLiteral("q-1"), quoteDesignWithoutLogo(),
                                                    QStringLiteral("v3"), QStringLiteral("k-6")))
                 .id;
         },
         .reply = FakeReply::json(200, quoteDesignAnswer),
         .method = "PATCH",
         .path = "/api/quotes/q-1",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = R"({"designOverride":{"logoKey":null}})",
         .result = QStringLiteral("q-9")},
        {.name = "suggestions: the description trimmed",
         .call = [](QuoteDesignEndpoints& e) -> QCoro::Task<QString> {
             // The spaces in front and the line break at the end are gone from the expected body.
             co_return QString::number(
                 (co_await e.suggestQuoteDesigns(QStringLiteral("  sobrio\n"), QStringLiteral("k-7")))
                     .proposals.size());
         },
         .reply = FakeReply::json(200, R"({"proposals":[]})"),
         .method = "POST",
         .path = "/api/quotes/design-suggest",
         .present = {"Idempotency-Key"},
         .body = R"({"description":"sobrio"})",
         .result = QStringLiteral("0")},
        {.name = "asset: path and query of the link, the last of a repeated item, an empty value kept",
         .call = [](QuoteDesignEndpoints& e) -> QCoro::Task<QString> {
             // The %20 in the link must reach the server as %20, not escaped a second time. Of w=1
             // and w=2 the later one wins, and flag, which has no value, is kept with an empty
             // one. fromLatin1 turns each byte of the answer into one character.
             co_return QString::fromLatin1(
                 co_await e.quoteDesignAsset(QStringLiteral("/api/quotes/covers/c%201.png?w=1&flag&w=2")));
         },
         .reply = FakeReply::bytes(200, "PNG", "image/png"),
         .method = "GET",
         .path = "/api/quotes/covers/c%201.png",
         .query = {{"w", "2"}, {"flag", ""}},
         .result = QStringLiteral("PNG")},
    };
    for (const QuoteDesignRow& row : rows)
        runRow(designs, row);
}

TEST_F(QuoteDesignEndpointsTable, LinksOutsideTheApiAreRefusedBeforeSending)
{
    // The first two name a host and the third has no leading slash. /apix only begins with the
    // same letters as /api. The next three hold dot segments, one of them hidden as %2E%2E until
    // it is decoded, then comes an empty segment, and last a path with nothing after /api/.
    const char* links[] = {
        "https://evil.example/api/quotes/x",
        "//evil.example/api/x",
        "api/quotes/x",
        "/apix/quotes",
        "/api/%2E%2E/auth/me",
        "/api/quotes/../auth/me",
        "/api/quotes/./x",
        "/api/quotes//x",
        "/api/",
    };
    for (const char* link : links) {
        SCOPED_TRACE(link);
        EXPECT_FALSE(quoteDesignRelativeRequest(QString::fromUtf8(link)));
        // The refusal reaches the caller as an APIError, of the same kind as an answer of the
        // wrong type, although nothing was sent.
        EXPECT_EQ(failureOf(designs.quoteDesignAsset(QString::fromUtf8(link))).kind(),
                  APIError::Kind::unexpectedResponse);
    }
    // Checked once after the loop, so it covers all the links above.
    EXPECT_TRUE(crm.requests().isEmpty());
    // An accepted link loses its api segment, and its parts are decoded: a%2Fb ends up as the two
    // segments a and b, and %C3%A9 as é.
    const auto link = quoteDesignRelativeRequest(QStringLiteral("/api/quotes/covers/a%2Fb?x=%C3%A9"));
    // Has to stop the test on failure, since the next lines dereference the optional.
    ASSERT_TRUE(link);
    EXPECT_EQ(link->segments, (QStringList{"quotes", "covers", "a", "b"}));
    EXPECT_EQ(link->query, (QList<std::pair<QString, QString>>{{"x", "é"}}));
}

TEST_F(QuoteDesignEndpointsTable, DrawingAndSuggestingWaitLonger)
{
    // The call is wrapped in a lambda so that its task is created when the helper asks for it, not
    // while the arguments are being evaluated.
    expectTimeOutAt(
        crm, network, clock, [&] { return quoteDesignSettled(designs.generateQuoteCover({}, QStringLiteral("k"))); },
        120s);
    expectTimeOutAt(
        crm, network, clock,
        [&] { return quoteDesignSettled(designs.suggestQuoteDesigns(QStringLiteral("x"), QStringLiteral("k"))); }, 90s);
    // An ordinary call for comparison: 60 seconds here shows that 120 and 90 belong to the two
    // calls above.
    expectTimeOutAt(
        crm, network, clock, [&] { return quoteDesignSettled(designs.quoteTemplate()); }, 60s);
}

TEST(QuoteDesignBodies, LongDescriptionsAreCut)
{
    // 400 characters go in and 300 are kept: a description that is too long is shortened, not
    // refused.
    const QString longText(400, QLatin1Char('a'));
    EXPECT_EQ(models::QuoteDesignSuggestRequest(longText).description.size(), 300);
}

} // namespace
} // namespace talvo::net::testing
