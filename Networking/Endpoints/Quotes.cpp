/*
 * Maps quote operations to single HTTP requests: a constant Route gives method, path and answer
 * rule, the method fills in the quote id, query, body and headers, and callRoute sends the request
 * and decodes the answer. Small body structs carry the input of transition, share and
 * natural-language edit, while the field patch sends a free-form map. Most changes take an
 * idempotency key from the caller, and the patch can add a version guard. The document is the one
 * answer handed back as raw bytes.
 */
#include "Networking/Endpoints/Quotes.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

constexpr Route quoteListRoute{Method::get, "api/quotes"};
// The "{}" is filled from .holes. Ids go in that way, not by joining strings, so that they pass
// through the client's segment rule.
constexpr Route quoteRoute{Method::get, "api/quotes/{}"};
constexpr Route quoteTransitionRoute{Method::post, "api/quotes/{}/transition"};
constexpr Route quoteShareRoute{Method::post, "api/quotes/{}/share"};
constexpr Route quoteReviseRoute{Method::post, "api/quotes/{}/revise"};
// The answer wraps the quote in a "quote" member. The rule unwraps it, so duplicate and patch
// return the same QuoteDetail type as a plain read.
constexpr Route quoteDuplicateRoute{Method::post, "api/quotes/{}/duplicate", AnswerRule::member, "quote"};
constexpr Route quoteNlEditRoute{Method::post, "api/quotes/{}/nl-edit"};
constexpr Route quotePatchRoute{Method::patch, "api/quotes/{}", AnswerRule::member, "quote"};
// Raw goes with the QByteArray result: the bytes are not run through a JSON decoder.
constexpr Route quoteDocumentRoute{Method::get, "api/quotes/{}/document", AnswerRule::raw};
constexpr Route quoteRecipientsRoute{Method::get, "api/quotes/{}/recipients"};

} // namespace

// The four filters are neighbours of one type, so swapped arguments still compile; keep the order
// when changing a call. One call fetches one page, and the caller passes the cursor for a further
// one.
QCoro::Task<models::QuoteSummaryPage> QuoteEndpoints::quoteList(std::optional<QString> status,
                                                                std::optional<QString> dealId,
                                                                std::optional<QString> companyId,
                                                                std::optional<QString> query, qint64 limit,
                                                                std::optional<QString> cursor)
{
    // nonEmpty drops a missing value and an empty string alike. With limit 20, status "" and
    // dealId "d1", the query holds view=summary, limit=20 and dealId=d1. The search text travels
    // under the short name "q".
    return callRoute<models::QuoteSummaryPage>(client_, quoteListRoute,
                                               {.query = Query()
                                                             .text(QStringLiteral("view"), QStringLiteral("summary"))
                                                             .integer(QStringLiteral("limit"), limit)
                                                             .nonEmpty(QStringLiteral("status"), status)
                                                             .nonEmpty(QStringLiteral("dealId"), dealId)
                                                             .nonEmpty(QStringLiteral("companyId"), companyId)
                                                             .nonEmpty(QStringLiteral("q"), query)
                                                             .nonEmpty(QStringLiteral("cursor"), cursor)});
}

QCoro::Task<models::QuoteDetail> QuoteEndpoints::quote(QString id)
{
    return callRoute<models::QuoteDetail>(client_, quoteRoute, {.holes = {id}});
}

QCoro::Task<models::QuoteTransitionResponse> QuoteEndpoints::transitionQuote(QString id, QString status,
                                                                             QString idempotencyKey)
{
    // The status is passed on as given; no list of known states is kept here, so a new one needs
    // no change in this method.
    const MazzoQuoteTransitionBody body{std::move(status)};
    return callRoute<models::QuoteTransitionResponse>(
        client_, quoteTransitionRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::QuoteShareResponse> QuoteEndpoints::shareQuote(QString id, bool markSent, QString idempotencyKey)
{
    // The flag is set from the argument each time, so the struct's default of false plays no part
    // here.
    const MazzoQuoteShareBody body{markSent};
    return callRoute<models::QuoteShareResponse>(
        client_, quoteShareRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::QuoteReviseResponse> QuoteEndpoints::reviseQuote(QString id, QString idempotencyKey)
{
    // Revising takes no input beyond the id, so the POST carries an empty JSON object as its body.
    return callRoute<models::QuoteReviseResponse>(
        client_, quoteReviseRoute,
        {.holes = {id}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::QuoteDetail> QuoteEndpoints::duplicateQuote(QString id, QString idempotencyKey)
{
    return callRoute<models::QuoteDetail>(
        client_, quoteDuplicateRoute,
        {.holes = {id}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
}

// The only POST in this class without an idempotency key. Its answer is decoded as a preview type,
// not as a QuoteDetail.
QCoro::Task<models::QuoteNlEditPreviewWire> QuoteEndpoints::nlEditQuote(QString id, QString instruction)
{
    const MazzoQuoteNlEditBody body{std::move(instruction)};
    return callRoute<models::QuoteNlEditPreviewWire>(client_, quoteNlEditRoute,
                                                     {.holes = {id}, .body = encodeJson(body)});
}

// A QString converts to an optional, so swapping ifMatch and idempotencyKey compiles but sends
// each text in the other's header.
QCoro::Task<models::QuoteDetail> QuoteEndpoints::patchQuote(QString id, models::AnyCodable::Map fields,
                                                            std::optional<QString> ifMatch, QString idempotencyKey)
{
    // Wrapping the map in AnyCodable lets encodeJson write it without a body struct of its own.
    // Keys are not checked here, so a misspelt name goes out as it stands. Both headers are built
    // in one chain, and without ifMatch the patch carries no version guard.
    return callRoute<models::QuoteDetail>(client_, quotePatchRoute,
                                          {.holes = {id},
                                           .body = encodeJson(models::AnyCodable(std::move(fields))),
                                           .headers = idempotencyHeaders(idempotencyKey).crmIfMatchText(ifMatch)});
}

QCoro::Task<QByteArray> QuoteEndpoints::quoteDocument(QString id, QString format)
{
    // The format is not checked against any list, and an empty one is still sent.
    return callRoute<QByteArray>(client_, quoteDocumentRoute,
                                 {.holes = {id}, .query = Query().text(QStringLiteral("format"), format)});
}

QCoro::Task<models::QuoteRecipientsResponse> QuoteEndpoints::quoteRecipients(QString id)
{
    return callRoute<models::QuoteRecipientsResponse>(client_, quoteRecipientsRoute, {.holes = {id}});
}

} // namespace talvo::net

// Only the request bodies declared in this class's header are defined here. The JSON key names
// come from each struct's fields(), so renaming a C++ member leaves the wire format alone as long
// as the quoted name stays.
TALVO_DEFINE_JSON_CODEC(talvo::net::MazzoQuoteTransitionBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::MazzoQuoteShareBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::MazzoQuoteNlEditBody)
