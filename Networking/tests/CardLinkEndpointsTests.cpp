/*
 * Checks the calls of CardLinkEndpoints against a fake service: what each one puts on the wire and
 * how it turns the answer into a value or an error. A table row pairs a coroutine with a canned
 * reply, and the coroutine boils the decoded answer down to one short text, so that rows with
 * different result types can share one list. The fixture owns the endpoints and hands them to
 * runRow or runRefused together with the row. Identifiers that cannot form a path segment get
 * their own test, because there no reply is involved. Two further tests register their route on
 * the fake service first, run the calls, then read the recorded requests.
 */
#include "Networking/Endpoints/CardLinks.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using CardRow = EndpointRow<CardLinkEndpoints>;

// Written in lower case and with braces on purpose: the wire text below has neither, so a key sent
// in QUuid's default text form would not match it.
const QUuid cardsKey = QUuid::fromString(QStringLiteral("{b1c2d3e4-f5a6-4b7c-8d9e-0f1a2b3c4d5e}"));
// The same key as it must appear in the header. QUuid::toString gives lower-case digits, so the
// upper case has to come from the sending side.
const QByteArray cardsKeyText = "B1C2D3E4-F5A6-4B7C-8D9E-0F1A2B3C4D5E";
// A link with just three members, and the rows that answer with it expect success, so decoding
// must not require others such as harvestList or active.
const QByteArray cardsLink = R"({"id":"l-1","slug":"fiera-2026","label":"Fiera 2026"})";

// Gives {"link":{...},"extra":1}. The rows that use it expect success, which means an unknown
// member beside the link has to be ignored.
QByteArray cardsLinkAnswer() { return R"({"link":)" + cardsLink + R"(,"extra":1})"; }

// The listing as "<count>:<first id>".
QCoro::Task<QString> cardsListing(CardLinkEndpoints& e)
{
    // A failed call throws here, so the summary below is not built and the row sees the error.
    const QList<models::CardEventLink> links = co_await e.cardEventLinks();
    // first() must not be called on an empty list, hence the check. One link gives "1:l-1", none
    // gives "0:", so an empty listing still differs from a failed one.
    co_return QStringLiteral("%1:%2").arg(links.size()).arg(links.isEmpty() ? QString() : links.first().id);
}

// Builds one set of endpoints for each test on the client that the base class provides.
class CardLinkEndpointsTable : public EndpointTableTest<CardLinkEndpoints> {
protected:
    // The base is constructed before this member, so client already exists when it is passed here.
    CardLinkEndpoints cards{client};
};

TEST_F(CardLinkEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // The fields go by position: name, call, reply, method, path, query, headers that must be
    // sent, headers that must be absent, body, result text and error kind. A failing row has no
    // result text and names the kind instead. Swapping the two header lists would still compile
    // but reverse what the row checks.
    const QList<CardRow> rows{
        {"listing unwrapped",
         cardsListing,
         FakeReply::json(200, R"({"links":[)" + cardsLink + R"(]})"),
         "GET",
         "/api/my-card/event-links",
         {},
         {},
         {"Idempotency-Key"},
         std::nullopt,
         QStringLiteral("1:l-1")},
        {"an empty listing",
         cardsListing,
         FakeReply::json(200, R"({"links":[]})"),
         "GET",
         "/api/my-card/event-links",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("0:")},
        {"a listing without its key fails",
         cardsListing,
         FakeReply::json(200, "{}"),
         "GET",
         "/api/my-card/event-links",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"one malformed link fails the listing",
         cardsListing,
         FakeReply::json(200, R"({"links":[)" + cardsLink + R"(,{"slug":"x"}]})"),
         "GET",
         "/api/my-card/event-links",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"create with the caller's key, the whole answer",
         [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // All three members are set here, and the expected body holds all three. The next row
             // leaves harvestList alone and expects it to be missing from the body, not sent as
             // false or null.
             models::CardEventLinkInsert insert;
             insert.label = QStringLiteral("Fiera 2026");
             insert.slug = QStringLiteral("fiera-2026");
             insert.harvestList = true;
             // The Result variant keeps the list beside the link, while createCardEventLink
             // returns just the link.
             const models::CardEventLinkCreateResponse created = co_await e.createCardEventLinkResult(insert, cardsKey);
             // The list is optional in the answer, so it is tested before its id is read. With it
             // the text is "l-1/list-1"; without it the text would end at the slash and the row
             // would fail.
             co_return created.link.id + '/' + (created.list ? created.list->id : QString());
         },
         FakeReply::json(201,
                         R"({"link":)" + cardsLink + R"(,"list":{"id":"list-1","name":"Fiera"},"listCreated":true})"),
         "POST",
         "/api/my-card/event-links",
         {},
         {"Idempotency-Key"},
         {},
         R"({"label":"Fiera 2026","slug":"fiera-2026","harvestList":true})",
         QStringLiteral("l-1/list-1")},
        {"create returning only the link",
         [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             models::CardEventLinkInsert insert;
             insert.label = QStringLiteral("Fiera 2026");
             insert.slug = QStringLiteral("fiera-2026");
             // The parentheses are needed: member access binds tighter than co_await, so without
             // them .slug would be looked up on the task instead of the link.
             co_return (co_await e.createCardEventLink(insert, cardsKey)).slug;
         },
         FakeReply::json(201, R"({"link":)" + cardsLink + R"(,"list":{"id":"list-1","name":"Fiera"}})"),
         "POST",
         "/api/my-card/event-links",
         {},
         {"Idempotency-Key"},
         {},
         R"({"label":"Fiera 2026","slug":"fiera-2026"})",
         QStringLiteral("fiera-2026")},
        {"update unwrapped, no key",
         [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             models::CardEventLinkPatch patch;
             // Only the assigned member may travel. The body {"active":false} shows both that
             // untouched members are left out and that false is not mistaken for unset.
             patch.active = false;
             co_return (co_await e.updateCardEventLink(QStringLiteral("l-1"), patch)).label;
         },
         FakeReply::json(200, cardsLinkAnswer()),
         "PATCH",
         "/api/my-card/event-links/l-1",
         {},
         {},
         {"Idempotency-Key"},
         R"({"active":false})",
         QStringLiteral("Fiera 2026")},
        {"update answer without its link fails",
         [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // An empty patch is still sent, as "{}". The answer has the link member but with null
             // in it, and that must fail as a decoding error rather than yield a link with an
             // empty id.
             co_return (co_await e.updateCardEventLink(QStringLiteral("l-1"), {})).id;
         },
         FakeReply::json(200, R"({"link":null})"),
         "PATCH",
         "/api/my-card/event-links/l-1",
         {},
         {},
         {},
         "{}",
         std::nullopt,
         APIError::Kind::decoding},
        {"exchanges with an empty cursor send only the limit",
         [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // A null cursor means the first page and adds no cursor parameter. The total comes
             // from the answer, 4 here, and not from the number of items, which is 0.
             co_return QString::number((co_await e.cardEventExchanges(QStringLiteral("l-1"), 20, QString())).total);
         },
         FakeReply::json(200, R"({"items":[],"total":4})"),
         "GET",
         "/api/my-card/event-links/l-1/exchanges",
         {{"limit", "20"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("4")},
        {"exchanges with a cursor",
         [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // The cursor sent, c-2, and the one returned, c-3, differ, so an echo of the argument
             // would not pass.
             co_return (co_await e.cardEventExchanges(QStringLiteral("l-1"), 20, QStringLiteral("c-2")))
                 .nextCursor.value_or(QString());
         },
         FakeReply::json(200, R"({"items":[],"total":4,"nextCursor":"c-3"})"),
         "GET",
         "/api/my-card/event-links/l-1/exchanges",
         {{"limit", "20"}, {"cursor", "c-2"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("c-3")},
        {"delete on any 2xx, whatever the body",
         [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             co_await e.deleteCardEventLink(QStringLiteral("l-1"));
             // Reached only if the call above did not throw. The reply is plain text, so a delete
             // that tried to decode its body would fail this row.
             co_return QStringLiteral("gone");
         },
         FakeReply::text(200, "ok, not JSON"),
         "DELETE",
         "/api/my-card/event-links/l-1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("gone")},
        {"event image with the caller's key",
         [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // The preset and the prompt both go into the body. ImageRequestsReuseTheCallersKey
             // covers the case without a prompt, where that member is left out.
             co_return (co_await e.generateCardEventImage(QStringLiteral("l-1"), QStringLiteral("bold"),
                                                          QStringLiteral("porto al tramonto"), cardsKey))
                 .imageUrl;
         },
         FakeReply::json(200, R"({"imageUrl":"https://img.example/1.png","remaining":2})"),
         "POST",
         "/api/my-card/event-links/l-1/image",
         {},
         {"Idempotency-Key"},
         {},
         R"({"preset":"bold","prompt":"porto al tramonto"})",
         QStringLiteral("https://img.example/1.png")},
        {"public card without an event: no query",
         [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // The empty event slug must drop the "e" parameter altogether, not send it with an
             // empty value.
             co_return (co_await e.publicCard(QStringLiteral("ada"), QString())).handle;
         },
         FakeReply::json(200, R"({"handle":"ada","profile":{}})"),
         "GET",
         "/api/card/ada",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ada")},
        {"public card of an event",
         [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // The handle stays in the path while the event slug travels as the query parameter
             // "e". A missing label would become an empty text and fail the comparison.
             co_return (co_await e.publicCard(QStringLiteral("ada"), QStringLiteral("fiera-2026")))
                 .eventLabel.value_or(QString());
         },
         FakeReply::json(200, R"({"handle":"ada","profile":{},"eventLabel":"Fiera"})"),
         "GET",
         "/api/card/ada",
         {{"e", "fiera-2026"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("Fiera")},
        {"connection always from the app",
         [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // The second argument is nullopt and leaves no trace in the body. "source":"app" is
             // not an argument at all: the endpoint adds it by itself.
             const models::CardConnectResult result =
                 co_await e.connectCard(QStringLiteral("bo"), std::nullopt, QStringLiteral("Genova"), cardsKey);
             co_return result.sent.ownerName;
         },
         FakeReply::json(200, R"({"sent":{"ownerName":"Bo","accepted":true}})"),
         "POST",
         "/api/my-card/connect",
         {},
         {"Idempotency-Key"},
         {},
         R"({"handle":"bo","metLocation":"Genova","source":"app"})",
         QStringLiteral("Bo")},
        {"refresh check, no key",
         [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // The enum is turned into text so it fits the row. A status decoded as anything but
             // changed gives "other" and fails.
             co_return (co_await e.checkCardRefresh(QStringLiteral("c-1"), true)).status
                     == models::CardRefreshStatus::changed
                 ? QStringLiteral("changed")
                 : QStringLiteral("other");
         },
         FakeReply::json(200, R"({"status":"changed","changes":[]})"),
         "POST",
         "/api/contacts/c-1/card-refresh/check",
         {},
         {},
         {"Idempotency-Key"},
         R"({"force":true})",
         QStringLiteral("changed")},
        {"refresh applied without fields or expectations",
         [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // With both options absent the body is "{}", without null members. The key is still
             // sent, unlike for the check above.
             co_return (co_await e.applyCardRefresh(QStringLiteral("c-1"), std::nullopt, std::nullopt, cardsKey)).ok
                 ? QStringLiteral("ok")
                 : QStringLiteral("no");
         },
         FakeReply::json(200, R"({"ok":true,"applied":[],"changes":[]})"),
         "POST",
         "/api/contacts/c-1/card-refresh/apply",
         {},
         {"Idempotency-Key"},
         {},
         "{}",
         QStringLiteral("ok")},
        {"identifiers with a slash, a space and more stay one segment",
         [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // Each reserved character must be escaped: / becomes %2F, the space %20, ? %3F, %
             // %25, and é its two UTF-8 bytes %C3%A9. Left raw, the slash would start a new
             // segment and the question mark a query.
             co_return (co_await e.publicCard(QStringLiteral("a/b c?é%"), QString())).handle;
         },
         FakeReply::json(200, R"({"handle":"x","profile":{}})"),
         "GET",
         "/api/card/a%2Fb%20c%3F%C3%A9%25",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("x")},
        {"a link id with a slash stays one segment",
         [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // The id l/1 is escaped in the path, while the result l-1 is read from the answer, so
             // the two need not agree.
             co_return (co_await e.updateCardEventLink(QStringLiteral("l/1"), {})).id;
         },
         FakeReply::json(200, cardsLinkAnswer()),
         "PATCH",
         "/api/my-card/event-links/l%2F1",
         {},
         {},
         {},
         "{}",
         QStringLiteral("l-1")},
        {"404",
         cardsListing,
         FakeReply::json(404, "{}"),
         "GET",
         "/api/my-card/event-links",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::notFound},
        {"500 with a body",
         cardsListing,
         FakeReply::json(500, R"({"error":"boom"})"),
         "GET",
         "/api/my-card/event-links",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::http},
        {"an HTML page with 200",
         cardsListing,
         FakeReply::bytes(200, "<html></html>", "text/html"),
         "GET",
         "/api/my-card/event-links",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"malformed JSON",
         cardsListing,
         FakeReply::json(200, R"({"links":[)"),
         "GET",
         "/api/my-card/event-links",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
    };
    for (const CardRow& row : rows)
        runRow(cards, row);
}

TEST_F(CardLinkEndpointsTable, RefusesIdentifiersThatAreNotOneSegment)
{
    // Escaping cannot help with these three: dots are unreserved and stay as they are, "." and
    // ".." are resolved away as path steps, and an empty id leaves a segment with nothing in it.
    // One call has the id last in its path, the other has it in the middle.
    for (const char* id : {"", ".", ".."}) {
        // The coroutine reads id through the closure, so the closure must outlive the run; it sits
        // in the row argument, which lives until runRefused returns.
        runRefused(cards, {id, [id](CardLinkEndpoints& e) -> QCoro::Task<QString> {
                               co_await e.deleteCardEventLink(QString::fromUtf8(id));
                               co_return QString();
                           }});
        runRefused(cards,
                   {id, [id](CardLinkEndpoints& e) -> QCoro::Task<QString> {
                        co_return (co_await e.checkCardRefresh(QString::fromUtf8(id), false)).ownerName.value_or("");
                    }});
    }
}

// An expectation is sent only while its proposal is at most 2048 characters,
// keyed by the field's wire name.
TEST_F(CardLinkEndpointsTable, RefreshApplyDropsOverlongExpectations)
{
    // The route has to exist before the call is run, because the reply is looked up when the
    // request arrives.
    crm.route("POST", "/api/contacts/c-1/card-refresh/apply")
        .reply(FakeReply::json(200, R"({"ok":true,"applied":["email"],"changes":[]})"));
    // These two lengths sit on either side of the limit: 2048 is the last that is sent and 2049
    // the first that is dropped.
    const QString fits(2048, QLatin1Char('a'));
    const QString overlong(2049, QLatin1Char('b'));
    const QMap<models::CardRefreshField, models::CardRefreshExpectation> expected{
        {models::CardRefreshField::email, {fits, true}},
        {models::CardRefreshField::role, {overlong, std::nullopt}},
    };

    // Both fields are requested, and "role" must stay in "fields" even though its expectation is
    // dropped. Otherwise a long proposal would silently take the field out of the request.
    run(cards.applyCardRefresh(
        QStringLiteral("c-1"),
        QList<models::CardRefreshField>{models::CardRefreshField::email, models::CardRefreshField::role}, expected,
        cardsKey));

    const QList<talvo::testing::RecordedRequest> requests = crm.requests();
    // ASSERT rather than EXPECT, since the lines below index the list and must not run when it is
    // empty.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].header("Idempotency-Key"), cardsKeyText);
    // "expected" holds email alone: the role entry disappears as a whole, with no shortened text
    // or null left behind.
    const QByteArray body =
        R"({"fields":["email","role"],"expected":{"email":{"proposed":")" + fits.toUtf8() + R"(","locked":true}}})";
    EXPECT_EQ(endpointJson(requests[0].body), endpointJson(body));
}

TEST_F(CardLinkEndpointsTable, ImageRequestsReuseTheCallersKey)
{
    crm.route("POST", "/api/my-card/event-links/l-1/image")
        .reply(FakeReply::json(200, R"({"imageUrl":"https://img.example/1.png","remaining":1})"));

    // The same arguments and the same key twice. Both calls must reach the service, with the key
    // passed through unchanged, so that the caller decides whether a call is a repeat.
    run(cards.generateCardEventImage(QStringLiteral("l-1"), QStringLiteral("bold"), std::nullopt, cardsKey));
    run(cards.generateCardEventImage(QStringLiteral("l-1"), QStringLiteral("bold"), std::nullopt, cardsKey));

    const QList<talvo::testing::RecordedRequest> requests = crm.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].header("Idempotency-Key"), cardsKeyText);
    EXPECT_EQ(requests[1].header("Idempotency-Key"), cardsKeyText);
    // The missing prompt is left out of the body instead of being sent as null.
    EXPECT_EQ(endpointJson(requests[1].body), endpointJson(R"({"preset":"bold"})"));
}

} // namespace
} // namespace talvo::net::testing
