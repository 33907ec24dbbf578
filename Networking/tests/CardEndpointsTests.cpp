/*
 * Checks the card link endpoints against a scripted server: event links, exchanges, event images,
 * public cards, connections and card refresh. Most cases are table rows that runRow plays through
 * the fixture's endpoints object, comparing the request sent and then a short string drawn from
 * the decoded answer, or the error kind. Separate tests cover what a row does not express:
 * identifiers refused in a path, expectations dropped for length, and a key repeated over two
 * requests. Calls that take an idempotency key get it from the caller, and the listing, update and
 * refresh check rows require that header to be absent.
 */
#include "Networking/Endpoints/Cards.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using CardRow = EndpointRow<CardLinkEndpoints>;

// Contains letters, unlike a digits-only key, so the case of the header text matters in the
// comparisons below.
const QUuid cardsKey = QUuid::fromString(QStringLiteral("{b1c2d3e4-f5a6-4b7c-8d9e-0f1a2b3c4d5e}"));
// The form expected in the header: upper case and without braces. QUuid::toString() gives lower
// case with braces by default, so its plain output would not match.
const QByteArray cardsKeyText = "B1C2D3E4-F5A6-4B7C-8D9E-0F1A2B3C4D5E";
// The smallest link these tests decode: id, slug and label. Other fields of the model must not be
// required, or the rows using it would fail.
const QByteArray cardsLink = R"({"id":"l-1","slug":"fiera-2026","label":"Fiera 2026"})";

// The extra member is one the model does not need; decoding has to tolerate it.
QByteArray cardsLinkAnswer() { return R"({"link":)" + cardsLink + R"(,"extra":1})"; }

// The listing as "<count>:<first id>".
QCoro::Task<QString> cardsListing(CardLinkEndpoints& e)
{
    // The count and first id together show that the "links" wrapper was opened and its entries
    // decoded. The isEmpty() check keeps first() off an empty list, which gives "0:".
    const QList<models::CardEventLink> links = co_await e.cardEventLinks();
    co_return QStringLiteral("%1:%2").arg(links.size()).arg(links.isEmpty() ? QString() : links.first().id);
}

class CardLinkEndpointsTable : public EndpointTableTest<CardLinkEndpoints> {
protected:
    // Initialised from the client in the base class, which is constructed before this member.
    CardLinkEndpoints cards{client};
};

TEST_F(CardLinkEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // Rows that expect a failure set .error in place of .result. The listing is also used for the
    // general failures at the end (404, 500, an HTML page, cut-off JSON), which do not depend on a
    // particular endpoint's arguments.
    const QList<CardRow> rows{
        {.name = "listing unwrapped",
         .call = cardsListing,
         .reply = FakeReply::json(200, R"({"links":[)" + cardsLink + R"(]})"),
         .method = "GET",
         .path = "/api/my-card/event-links",
         .absent = {"Idempotency-Key"},
         .result = QStringLiteral("1:l-1")},
        {.name = "an empty listing",
         .call = cardsListing,
         .reply = FakeReply::json(200, R"({"links":[]})"),
         .method = "GET",
         .path = "/api/my-card/event-links",
         .result = QStringLiteral("0:")},
        {.name = "a listing without its key fails",
         .call = cardsListing,
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/my-card/event-links",
         .error = APIError::Kind::decoding},
        {.name = "one malformed link fails the listing",
         .call = cardsListing,
         .reply = FakeReply::json(200, R"({"links":[)" + cardsLink + R"(,{"slug":"x"}]})"),
         .method = "GET",
         .path = "/api/my-card/event-links",
         .error = APIError::Kind::decoding},
        {.name = "create with the caller's key, the whole answer",
         .call = [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // Only the assigned fields may appear in the body. The following row leaves
             // harvestList unset and expects it to be missing, not sent as false.
             models::CardEventLinkInsert insert;
             insert.label = QStringLiteral("Fiera 2026");
             insert.slug = QStringLiteral("fiera-2026");
             insert.harvestList = true;
             // This variant returns the whole answer, including the optional list. With a list the
             // string is "l-1/list-1"; without one it would end at the slash, and the row would
             // fail instead of reading an empty optional.
             const models::CardEventLinkCreateResponse created = co_await e.createCardEventLinkResult(insert, cardsKey);
             co_return created.link.id + '/' + (created.list ? created.list->id : QString());
         },
         .reply = FakeReply::json(
             201, R"({"link":)" + cardsLink + R"(,"list":{"id":"list-1","name":"Fiera"},"listCreated":true})"),
         .method = "POST",
         .path = "/api/my-card/event-links",
         .present = {"Idempotency-Key"},
         .body = R"({"label":"Fiera 2026","slug":"fiera-2026","harvestList":true})",
         .result = QStringLiteral("l-1/list-1")},
        {.name = "create returning only the link",
         .call = [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // The reply also holds a list, but this variant returns just the link, so the slug
             // can be read from the result directly.
             models::CardEventLinkInsert insert;
             insert.label = QStringLiteral("Fiera 2026");
             insert.slug = QStringLiteral("fiera-2026");
             co_return (co_await e.createCardEventLink(insert, cardsKey)).slug;
         },
         .reply = FakeReply::json(201, R"({"link":)" + cardsLink + R"(,"list":{"id":"list-1","name":"Fiera"}})"),
         .method = "POST",
         .path = "/api/my-card/event-links",
         .present = {"Idempotency-Key"},
         .body = R"({"label":"Fiera 2026","slug":"fiera-2026"})",
         .result = QStringLiteral("fiera-2026")},
        {.name = "update unwrapped, no key",
         .call = [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             models::CardEventLinkPatch patch;
             // An assigned false has to be sent. If the patch treated false like an unset field,
             // the body would be "{}" and the link would stay active.
             patch.active = false;
             co_return (co_await e.updateCardEventLink(QStringLiteral("l-1"), patch)).label;
         },
         .reply = FakeReply::json(200, cardsLinkAnswer()),
         .method = "PATCH",
         .path = "/api/my-card/event-links/l-1",
         .absent = {"Idempotency-Key"},
         .body = R"({"active":false})",
         .result = QStringLiteral("Fiera 2026")},
        {.name = "update answer without its link fails",
         .call = [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // An empty patch is still sent, as "{}". In the reply, a null link counts the same as
             // a missing one and fails decoding, since the caller is promised a link.
             co_return (co_await e.updateCardEventLink(QStringLiteral("l-1"), {})).id;
         },
         .reply = FakeReply::json(200, R"({"link":null})"),
         .method = "PATCH",
         .path = "/api/my-card/event-links/l-1",
         .body = "{}",
         .error = APIError::Kind::decoding},
        {.name = "exchanges with an empty cursor send only the limit",
         .call = [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // An empty cursor means the first page and must not become "cursor=" in the query.
             // The total of 4 beside an empty items list shows that it is read from the reply and
             // not counted.
             co_return QString::number((co_await e.cardEventExchanges(QStringLiteral("l-1"), 20, QString())).total);
         },
         .reply = FakeReply::json(200, R"({"items":[],"total":4})"),
         .method = "GET",
         .path = "/api/my-card/event-links/l-1/exchanges",
         .query = {{"limit", "20"}},
         .result = QStringLiteral("4")},
        {.name = "exchanges with a cursor",
         .call = [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // The cursor sent is c-2 and the one returned is c-3, so a call that merely echoed
             // its argument would fail here.
             co_return (co_await e.cardEventExchanges(QStringLiteral("l-1"), 20, QStringLiteral("c-2")))
                 .nextCursor.value_or(QString());
         },
         .reply = FakeReply::json(200, R"({"items":[],"total":4,"nextCursor":"c-3"})"),
         .method = "GET",
         .path = "/api/my-card/event-links/l-1/exchanges",
         .query = {{"limit", "20"}, {"cursor", "c-2"}},
         .result = QStringLiteral("c-3")},
        {.name = "delete on any 2xx, whatever the body",
         .call = [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // There is no value to inspect, so "gone" stands for getting past the co_await
             // without an error. The reply is not JSON, which would fail if the body were decoded.
             co_await e.deleteCardEventLink(QStringLiteral("l-1"));
             co_return QStringLiteral("gone");
         },
         .reply = FakeReply::text(200, "ok, not JSON"),
         .method = "DELETE",
         .path = "/api/my-card/event-links/l-1",
         .result = QStringLiteral("gone")},
        {.name = "event image with the caller's key",
         .call = [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // Both optional-looking texts are given here; the test of repeated keys below passes
             // no prompt and expects the member to be left out.
             co_return (co_await e.generateCardEventImage(QStringLiteral("l-1"), QStringLiteral("bold"),
                                                          QStringLiteral("porto al tramonto"), cardsKey))
                 .imageUrl;
         },
         .reply = FakeReply::json(200, R"({"imageUrl":"https://img.example/1.png","remaining":2})"),
         .method = "POST",
         .path = "/api/my-card/event-links/l-1/image",
         .present = {"Idempotency-Key"},
         .body = R"({"preset":"bold","prompt":"porto al tramonto"})",
         .result = QStringLiteral("https://img.example/1.png")},
        {.name = "public card without an event: no query",
         .call = [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // An empty event string adds no "e" parameter. The empty profile object in the reply
             // is enough to decode.
             co_return (co_await e.publicCard(QStringLiteral("ada"), QString())).handle;
         },
         .reply = FakeReply::json(200, R"({"handle":"ada","profile":{}})"),
         .method = "GET",
         .path = "/api/card/ada",
         .result = QStringLiteral("ada")},
        {.name = "public card of an event",
         .call = [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // A missing label becomes an empty string, which then differs from "Fiera" and fails
             // the row.
             co_return (co_await e.publicCard(QStringLiteral("ada"), QStringLiteral("fiera-2026")))
                 .eventLabel.value_or(QString());
         },
         .reply = FakeReply::json(200, R"({"handle":"ada","profile":{},"eventLabel":"Fiera"})"),
         .method = "GET",
         .path = "/api/card/ada",
         .query = {{"e", "fiera-2026"}},
         .result = QStringLiteral("Fiera")},
        {.name = "connection always from the app",
         .call = [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // The caller passes no source; the endpoint adds "source":"app" itself. The nullopt
             // argument leaves no trace in the body.
             const models::CardConnectResult result =
                 co_await e.connectCard(QStringLiteral("bo"), std::nullopt, QStringLiteral("Genova"), cardsKey);
             co_return result.sent.ownerName;
         },
         .reply = FakeReply::json(200, R"({"sent":{"ownerName":"Bo","accepted":true}})"),
         .method = "POST",
         .path = "/api/my-card/connect",
         .present = {"Idempotency-Key"},
         .body = R"({"handle":"bo","metLocation":"Genova","source":"app"})",
         .result = QStringLiteral("Bo")},
        {.name = "refresh check, no key",
         .call = [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // Turns the enum into text, because a row compares strings. Any status but changed
             // gives "other" and fails the row.
             co_return (co_await e.checkCardRefresh(QStringLiteral("c-1"), true)).status
                     == models::CardRefreshStatus::changed
                 ? QStringLiteral("changed")
                 : QStringLiteral("other");
         },
         .reply = FakeReply::json(200, R"({"status":"changed","changes":[]})"),
         .method = "POST",
         .path = "/api/contacts/c-1/card-refresh/check",
         .absent = {"Idempotency-Key"},
         .body = R"({"force":true})",
         .result = QStringLiteral("changed")},
        {.name = "refresh applied without fields or expectations",
         .call = [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // Two absent arguments give an empty object, not members set to null.
             co_return (co_await e.applyCardRefresh(QStringLiteral("c-1"), std::nullopt, std::nullopt, cardsKey)).ok
                 ? QStringLiteral("ok")
                 : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"ok":true,"applied":[],"changes":[]})"),
         .method = "POST",
         .path = "/api/contacts/c-1/card-refresh/apply",
         .present = {"Idempotency-Key"},
         .body = "{}",
         .result = QStringLiteral("ok")},
        {.name = "identifiers with a slash, a space and more stay one segment",
         .call = [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // Every special character must be percent-encoded: "/" to %2F, the space to %20, "?"
             // to %3F, "é" to its UTF-8 bytes %C3%A9, and "%" to %25. A bare slash would add a
             // path segment, and a bare question mark would start the query.
             co_return (co_await e.publicCard(QStringLiteral("a/b c?é%"), QString())).handle;
         },
         .reply = FakeReply::json(200, R"({"handle":"x","profile":{}})"),
         .method = "GET",
         .path = "/api/card/a%2Fb%20c%3F%C3%A9%25",
         .result = QStringLiteral("x")},
        {.name = "a link id with a slash stays one segment",
         .call = [](CardLinkEndpoints& e) -> QCoro::Task<QString> {
             // The same encoding on an endpoint that changes data: unencoded, l/1 would address a
             // different path.
             co_return (co_await e.updateCardEventLink(QStringLiteral("l/1"), {})).id;
         },
         .reply = FakeReply::json(200, cardsLinkAnswer()),
         .method = "PATCH",
         .path = "/api/my-card/event-links/l%2F1",
         .body = "{}",
         .result = QStringLiteral("l-1")},
        {.name = "404",
         .call = cardsListing,
         .reply = FakeReply::json(404, "{}"),
         .method = "GET",
         .path = "/api/my-card/event-links",
         .error = APIError::Kind::notFound},
        {.name = "500 with a body",
         .call = cardsListing,
         .reply = FakeReply::json(500, R"({"error":"boom"})"),
         .method = "GET",
         .path = "/api/my-card/event-links",
         .error = APIError::Kind::http},
        {.name = "an HTML page with 200",
         .call = cardsListing,
         .reply = FakeReply::bytes(200, "<html></html>", "text/html"),
         .method = "GET",
         .path = "/api/my-card/event-links",
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON",
         .call = cardsListing,
         .reply = FakeReply::json(200, R"({"links":[)"),
         .method = "GET",
         .path = "/api/my-card/event-links",
         .error = APIError::Kind::decoding},
    };
    for (const CardRow& row : rows)
        runRow(cards, row);
}

TEST_F(CardLinkEndpointsTable, RefusesIdentifiersThatAreNotOneSegment)
{
    // Percent-encoding does not help with these. An empty id leaves a path ending in a slash, and
    // "." and ".." consist of characters that need no encoding but are resolved away as dot
    // segments, so the request could land on a parent path.
    for (const char* id : {"", ".", ".."}) {
        // The coroutine reads the captured id through the lambda object, so that object must
        // outlive the task. The temporary row holding it lasts until the end of the whole
        // runRefused call.
        runRefused(cards, {.name = id, .call = [id](CardLinkEndpoints& e) -> QCoro::Task<QString> {
                               co_await e.deleteCardEventLink(QString::fromUtf8(id));
                               co_return QString();
                           }});
        // The second call puts the identifier in the middle of the path, between contacts and
        // card-refresh, where the first has it at the end.
        runRefused(cards,
                   {.name = id, .call = [id](CardLinkEndpoints& e) -> QCoro::Task<QString> {
                        co_return (co_await e.checkCardRefresh(QString::fromUtf8(id), false)).ownerName.value_or("");
                    }});
    }
}

// An expectation is sent only while its proposal is at most 2048 characters,
// keyed by the field's wire name.
TEST_F(CardLinkEndpointsTable, RefreshApplyDropsOverlongExpectations)
{
    crm.route("POST", "/api/contacts/c-1/card-refresh/apply")
        .reply(FakeReply::json(200, R"({"ok":true,"applied":["email"],"changes":[]})"));
    // The two lengths sit on either side of the limit: 2048 must pass and 2049 must be dropped.
    const QString fits(2048, QLatin1Char('a'));
    const QString overlong(2049, QLatin1Char('b'));
    const QMap<models::CardRefreshField, models::CardRefreshExpectation> expected{
        {models::CardRefreshField::email, {fits, true}},
        {models::CardRefreshField::role, {overlong, std::nullopt}},
    };

    // Both fields are requested. Dropping the expectation for role must not drop role itself from
    // the fields to apply.
    run(cards.applyCardRefresh(
        QStringLiteral("c-1"),
        QList<models::CardRefreshField>{models::CardRefreshField::email, models::CardRefreshField::role}, expected,
        cardsKey));

    const QList<talvo::testing::RecordedRequest> requests = crm.requests();
    // Stops the test before requests[0] is read if nothing was sent.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].header("Idempotency-Key"), cardsKeyText);
    // Role remains in "fields" but is missing from "expected". The overlong text is left out
    // altogether, not shortened to fit.
    const QByteArray body =
        R"({"fields":["email","role"],"expected":{"email":{"proposed":")" + fits.toUtf8() + R"(","locked":true}}})";
    // Both sides pass through endpointJson, so its results are compared and not the raw bytes.
    EXPECT_EQ(endpointJson(requests[0].body), endpointJson(body));
}

TEST_F(CardLinkEndpointsTable, ImageRequestsReuseTheCallersKey)
{
    crm.route("POST", "/api/my-card/event-links/l-1/image")
        .reply(FakeReply::json(200, R"({"imageUrl":"https://img.example/1.png","remaining":1})"));

    // Two identical calls with one key, as when a caller tries again. Both must go out, and
    // neither may replace the key with a new one.
    run(cards.generateCardEventImage(QStringLiteral("l-1"), QStringLiteral("bold"), std::nullopt, cardsKey));
    run(cards.generateCardEventImage(QStringLiteral("l-1"), QStringLiteral("bold"), std::nullopt, cardsKey));

    const QList<talvo::testing::RecordedRequest> requests = crm.requests();
    // Guards the indexing of both requests below.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].header("Idempotency-Key"), cardsKeyText);
    EXPECT_EQ(requests[1].header("Idempotency-Key"), cardsKeyText);
    // The second body is checked too: with no prompt given, only the preset is sent.
    EXPECT_EQ(endpointJson(requests[1].body), endpointJson(R"({"preset":"bold"})"));
}

} // namespace
} // namespace talvo::net::testing
