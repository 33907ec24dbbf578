/*
 * Runs the quote endpoints against canned replies and checks both halves of a call: the request
 * that goes out and the value or error that comes back. The ordinary calls are rows of a table,
 * where a lambda makes one call and boils its answer down to a string, next to the reply to serve
 * and the request to expect. A loop hands the rows to runRow together with the fixture's one
 * endpoints object. Two further tests cover exact header values and identifiers that must be
 * refused before anything is sent.
 */
#include "Networking/Endpoints/Quotes.h"

#include "EndpointTable.h"

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using QuotesRow = EndpointRow<QuoteEndpoints>;

// Shared by the transition, duplicate and patch calls. Its id q-9 differs from the q-1 and q/1 the
// calls ask for, so a result of q-9 can only have come from the decoded answer, not from an echoed
// argument.
const QByteArray quotesAnswer = R"({"quote":{"id":"q-9","version":2},"auditId":"a-1"})";

class QuoteEndpointsTable : public EndpointTableTest<QuoteEndpoints> {
protected:
    // Built from the base fixture's client, which exists first because base classes are
    // constructed before members. The row lambdas take this object by reference, so it has to
    // outlive the tasks they return.
    QuoteEndpoints quotes{client};
};

TEST_F(QuoteEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // Designated initialisers must follow the declaration order of the row's fields, so a new
    // entry keeps the order used here. A row expects either a result or an error.
    const QList<QuotesRow> rows{
        {.name = "list: summary view, empty filters left out",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             // The caller passes no view, yet the query must hold view=summary: the endpoint adds
             // it. A null string and a nullopt filter both stay out of the query, while the limit
             // is sent.
             co_return QString::number(
                 (co_await e.quoteList(QString(), std::nullopt, QString(), QString(), 30, QString())).total);
         },
         .reply = FakeReply::json(200, R"({"items":[],"total":0})"),
         .method = "GET",
         .path = "/api/quotes",
         .query = {{"view", "summary"}, {"limit", "30"}},
         .absent = {"Idempotency-Key"},
         .result = QStringLiteral("0")},
        {.name = "list: every filter",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             // Ties argument positions to query names: status, dealId, companyId, q, limit,
             // cursor. Distinct values make a swap of two neighbouring string arguments show up as
             // a wrong query.
             co_return QString::number(
                 (co_await e.quoteList(QStringLiteral("sent"), QStringLiteral("d-1"), QStringLiteral("co-1"),
                                       QStringLiteral("rinnovo"), 5, QStringLiteral("c-2")))
                     .total);
         },
         .reply = FakeReply::json(200, R"({"items":[],"total":7})"),
         .method = "GET",
         .path = "/api/quotes",
         .query = {{"view", "summary"},
                   {"limit", "5"},
                   {"status", "sent"},
                   {"dealId", "d-1"},
                   {"companyId", "co-1"},
                   {"q", "rinnovo"},
                   {"cursor", "c-2"}},
         .result = QStringLiteral("7")},
        {.name = "one quote; a slash in the id is one segment",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             // The reply is an empty object, so "draft" is the value a missing status decodes to.
             // The slash has to leave as %2F; a bare one would split the id into two path
             // segments.
             co_return (co_await e.quote(QStringLiteral("q/1"))).status;
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/quotes/q%2F1",
         .absent = {"Idempotency-Key"},
         .result = QStringLiteral("draft")},
        {.name = "transition",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             // The key travels as a header and the body holds the status alone. Unlike a patch, a
             // transition sends no version guard.
             co_return (
                 co_await e.transitionQuote(QStringLiteral("q/1"), QStringLiteral("sent"), QStringLiteral("k-1")))
                 .quote.id;
         },
         .reply = FakeReply::json(200, quotesAnswer),
         .method = "POST",
         .path = "/api/quotes/q%2F1/transition",
         .present = {"Idempotency-Key"},
         .absent = {"X-CRM-If-Match"},
         .body = R"({"status":"sent"})",
         .result = QStringLiteral("q-9")},
        {.name = "share",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             // The false flag must still be written out as markSent, not dropped as if it were a
             // default.
             co_return (co_await e.shareQuote(QStringLiteral("q-1"), false, QStringLiteral("k-2"))).url;
         },
         .reply = FakeReply::json(200, R"({"url":"https://q/t","token":"t"})"),
         .method = "POST",
         .path = "/api/quotes/q-1/share",
         .present = {"Idempotency-Key"},
         .body = R"({"markSent":false})",
         .result = QStringLiteral("https://q/t")},
        {.name = "revise sends an empty object",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             // A missing supersededId would become an empty string here and fail against the
             // expected q-1.
             co_return (co_await e.reviseQuote(QStringLiteral("q-1"), QStringLiteral("k-3")))
                 .supersededId.value_or(QString());
         },
         .reply = FakeReply::json(200, R"({"quote":{"id":"q-2"},"supersededId":"q-1"})"),
         .method = "POST",
         .path = "/api/quotes/q-1/revise",
         .present = {"Idempotency-Key"},
         .body = "{}",
         .result = QStringLiteral("q-1")},
        {.name = "duplicate answers the envelope's quote",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.duplicateQuote(QStringLiteral("q-1"), QStringLiteral("k-4"))).id;
         },
         .reply = FakeReply::json(200, quotesAnswer),
         .method = "POST",
         .path = "/api/quotes/q-1/duplicate",
         .present = {"Idempotency-Key"},
         .body = "{}",
         .result = QStringLiteral("q-9")},
        {.name = "natural-language edit: no key",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.nlEditQuote(QStringLiteral("q-1"), QStringLiteral("sconto 10%")))
                 .instruction.value_or(QString());
         },
         .reply = FakeReply::json(200, R"({"instruction":"sconto 10%","changes":[]})"),
         .method = "POST",
         .path = "/api/quotes/q-1/nl-edit",
         .absent = {"Idempotency-Key"},
         .body = R"({"instruction":"sconto 10%"})",
         .result = QStringLiteral("sconto 10%")},
        {.name = "patch with a version guard",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             // A default-made AnyCodable goes out as null, so notes stays in the body as an
             // explicit null and differs from a field that was never put in the map.
             models::AnyCodable::Map fields;
             fields.insert(QStringLiteral("title"), models::AnyCodable(QStringLiteral("Rinnovo")));
             fields.insert(QStringLiteral("notes"), models::AnyCodable());
             // The expected 2 is the version in the reply; the 17 passed in is the guard for the
             // X-CRM-If-Match header.
             co_return QString::number(
                 (co_await e.patchQuote(QStringLiteral("q-1"), fields, QStringLiteral("17"), QStringLiteral("k-5")))
                     .version);
         },
         .reply = FakeReply::json(200, quotesAnswer),
         .method = "PATCH",
         .path = "/api/quotes/q-1",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = R"({"notes":null,"title":"Rinnovo"})",
         .result = QStringLiteral("2")},
        {.name = "patch without a version guard",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             // An empty map still gives a body of {}, and a nullopt version leaves the guard
             // header out altogether.
             co_return (co_await e.patchQuote(QStringLiteral("q-1"), {}, std::nullopt, QStringLiteral("k-6"))).id;
         },
         .reply = FakeReply::json(200, quotesAnswer),
         .method = "PATCH",
         .path = "/api/quotes/q-1",
         .present = {"Idempotency-Key"},
         .absent = {"X-CRM-If-Match"},
         .body = "{}",
         .result = QStringLiteral("q-9")},
        {.name = "patch answer without its quote",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             // A reply that lacks the quote must fail as a decoding error. This is stricter than
             // reading one quote, where an empty object is accepted and filled with defaults.
             co_return (co_await e.patchQuote(QStringLiteral("q-1"), {}, std::nullopt, QStringLiteral("k-7"))).id;
         },
         .reply = FakeReply::json(200, R"({"auditId":"a"})"),
         .method = "PATCH",
         .path = "/api/quotes/q-1",
         .body = "{}",
         .error = APIError::Kind::decoding},
        {.name = "document: the bytes as they came, format always sent",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             // Latin-1 maps one byte to one character, so the comparison sees the bytes unchanged.
             // The null format still goes out as an empty query value, whereas the list call
             // leaves empty filters out.
             co_return QString::fromLatin1(co_await e.quoteDocument(QStringLiteral("q-1"), QString()));
         },
         .reply = FakeReply::bytes(200, "%PDF-1.7 {not json", "application/pdf"),
         .method = "GET",
         .path = "/api/quotes/q-1/document",
         .query = {{"format", ""}},
         .result = QStringLiteral("%PDF-1.7 {not json")},
        {.name = "recipients",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             // The second entry is the bare number 7. It is skipped without failing the answer, so
             // two entries give a size of 1.
             co_return QString::number((co_await e.quoteRecipients(QStringLiteral("q-1"))).recipients.size());
         },
         .reply = FakeReply::json(200, R"({"recipients":[{"contactId":"c"},7]})"),
         .method = "GET",
         .path = "/api/quotes/q-1/recipients",
         .result = QStringLiteral("1")},
        {.name = "a transition answer that is not an object",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             // An array is valid JSON but has the wrong shape, which must count as a decoding
             // error. The row also shows that an empty status is sent as "" and not left out.
             co_return (co_await e.transitionQuote(QStringLiteral("q-1"), QString(), QStringLiteral("k"))).quote.id;
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "POST",
         .path = "/api/quotes/q-1/transition",
         .body = R"({"status":""})",
         .error = APIError::Kind::decoding},
    };
    for (const QuotesRow& row : rows)
        runRow(quotes, row);
}

TEST_F(QuoteEndpointsTable, TheCallersKeyAndVersionGoAsGiven)
{
    // The table rows check these two headers by name; this test pins their values. The key holds a
    // space and the version is a timestamp here but 17 in the table, so both must pass through as
    // plain text.
    crm.route("PATCH", "/api/quotes/q-1").reply(FakeReply::json(200, quotesAnswer));
    run(quotes.patchQuote(QStringLiteral("q-1"), {}, QStringLiteral("2024-05-01T10:00:00Z"), QStringLiteral("my key")));
    const auto requests = crm.requests();
    // Fatal on purpose: the lines below index the first request and must not run on an empty list.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].header("Idempotency-Key"), "my key");
    EXPECT_EQ(requests[0].header("X-CRM-If-Match"), "2024-05-01T10:00:00Z");
}

TEST_F(QuoteEndpointsTable, RefusedIdentifiersSendNothing)
{
    // An empty id would leave a hole in the path, and dot segments are resolved away by URL rules:
    // /api/quotes/../share becomes /api/share, a different resource. Such ids must therefore be
    // refused before a request is built.
    const QList<RefusedRow<QuoteEndpoints>> rows{
        {.name = "empty quote",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.quote(QString())).id; }},
        {.name = "dot dot share",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.shareQuote(QStringLiteral(".."), true, QStringLiteral("k"))).url;
         }},
        {.name = "dot document",
         .call = [](QuoteEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::fromLatin1(co_await e.quoteDocument(QStringLiteral("."), QStringLiteral("pdf")));
         }},
    };
    for (const auto& row : rows)
        runRefused(quotes, row);
}

} // namespace
} // namespace talvo::net::testing
