/*
 * Runs the notification, timeline and deal-revival calls of NotificationEndpoints against a fake
 * service and checks both directions: the request that leaves and the value or error that comes
 * back. Most cases are table rows, in which a small coroutine makes one call and reduces its
 * answer to a short text that the row compares. The separate tests cover what a row does not
 * express: log output, an exception that is not an APIError, and identifiers refused before a
 * request is sent. The fixture's base provides the client and the fake service that these tests
 * share.
 */
#include "Networking/Endpoints/Notifications.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"
#include "Support/Log.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using NotificationsRow = EndpointRow<NotificationEndpoints>;

// A timeline element that decodes, used alone and repeated, so that a lower count can only come
// from the elements placed beside it.
const QByteArray notificationsTimelineItem =
    R"({"kind":"interaction","id":"42","type":"email","occurredAt":1714642200000,"notes":"","direction":"outbound"})";

// A complete candidate; next to it the broken element in the list row is the sole cause of the
// failure.
const QByteArray notificationsCandidate =
    R"({"id":"d1","title":"Rinnovo","status":"open","probability":20,"daysSinceLastActivity":40,)"
    R"("resurrectHint":"Richiama"})";

class NotificationEndpointsTable : public EndpointTableTest<NotificationEndpoints> {
protected:
    // The client belongs to the base class and is therefore constructed before this member uses
    // it.
    NotificationEndpoints notifications{client};
};

TEST_F(NotificationEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<NotificationsRow> rows{
        {.name = "register without replaces",
         .call = [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             // With no token to replace, the key is left out of the body: only token and platform
             // are sent.
             const auto answer =
                 co_await e.registerPushToken(QStringLiteral("tok"), QStringLiteral("linux"), std::nullopt);
             co_return answer.registered ? QStringLiteral("registered") : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"registered":true,"updated":false})"),
         .method = "POST",
         .path = "/api/notifications/register",
         .body = QByteArray(R"({"token":"tok","platform":"linux"})"),
         .result = QStringLiteral("registered")},
        {.name = "unregister answers its member",
         .call = [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             // The call hands back the value of the unregistered member itself, not an answer
             // object as the registration does.
             co_return (co_await e.unregisterPushToken(QStringLiteral("tok"))) ? QStringLiteral("yes")
                                                                               : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"unregistered":true})"),
         .method = "POST",
         .path = "/api/notifications/unregister",
         .body = QByteArray(R"({"token":"tok"})"),
         .result = QStringLiteral("yes")},
        {.name = "inbox: unreadOnly false is still sent",
         .call = [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             // False is written out as the query text "false" instead of being dropped. The reply
             // has no items but an unread count of 4, so the result cannot be the list's size by
             // mistake.
             co_return QString::number((co_await e.notifications(30, false)).unreadCount);
         },
         .reply = FakeReply::json(200, R"({"items":[],"unreadCount":4})"),
         .method = "GET",
         .path = "/api/notifications",
         .query = {{"limit", "30"}, {"unreadOnly", "false"}},
         .result = QStringLiteral("4")},
        {.name = "read mark: id with / space é % ?, body {}",
         .call = [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             // The identifier must stay one path segment: the slash becomes %2F, the space %20, é
             // its two UTF-8 bytes %C3%A9, the percent sign %25 and the question mark %3F. A raw
             // slash would add a segment, and a raw question mark would start the query.
             co_return (co_await e.markNotificationRead(QStringLiteral("a/b c\u00e9%?"))) ? QStringLiteral("read")
                                                                                          : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"read":true})"),
         .method = "PATCH",
         .path = "/api/notifications/a%2Fb%20c%C3%A9%25%3F/read",
         .body = QByteArray("{}"),
         .result = QStringLiteral("read")},
        {.name = "read all with the key",
         .call = [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             // The key is random, so the row can ask only that the header is present, not what it
             // holds. The result is the number 7 taken from the updated member.
             co_return QString::number(co_await e.markAllNotificationsRead(QUuid::createUuid()));
         },
         .reply = FakeReply::json(200, R"({"updated":7})"),
         .method = "POST",
         .path = "/api/notifications/read-all",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("7")},
        {.name = "timeline: limit only",
         .call = [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             // Both identifiers are absent and leave no query items; the single element of the
             // reply gives the result 1.
             co_return QString::number((co_await e.timeline(std::nullopt, std::nullopt, 10)).size());
         },
         .reply = FakeReply::json(200, "[" + notificationsTimelineItem + "]"),
         .method = "GET",
         .path = "/api/timeline",
         .query = {{"limit", "10"}},
         .result = QStringLiteral("1")},
        {.name = "timeline: both ids",
         .call = [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             // The ampersand belongs to the value: unescaped, it would end dealId after "d" and
             // start another parameter.
             co_return QString::number((co_await e.timeline(QStringLiteral("c 1"), QStringLiteral("d&1"), 10)).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/timeline",
         .query = {{"limit", "10"}, {"contactId", "c 1"}, {"dealId", "d&1"}},
         .result = QStringLiteral("0")},
        {.name = "resurrection list with one bad element fails whole",
         .call = [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             // Unlike the timeline, this list is all or nothing: the good first candidate is lost
             // too when the second, with a numeric id and no other member, cannot be decoded.
             co_return QString::number((co_await e.resurrectionCandidates()).size());
         },
         .reply = FakeReply::json(200, "[" + notificationsCandidate + R"(,{"id":3}])"),
         .method = "GET",
         .path = "/api/deals/resurrection-candidates",
         .error = APIError::Kind::decoding},
        {.name = "snooze: an empty 2xx is success",
         .call = [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             // A 204 has no body to decode, so the call returns nothing and reaching the next line
             // is the success. The slash in the identifier is escaped here as well.
             co_await e.snoozeDealAction(QStringLiteral("d/1"), 3);
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::empty(204),
         .method = "POST",
         .path = "/api/deals/d%2F1/snooze-action",
         .body = QByteArray(R"({"days":3})"),
         .result = QStringLiteral("ok")},
        {.name = "404 is notFound",
         .call = [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             // The same call as in the read-mark row, now answered 404: the status decides the
             // error, and the JSON body does not turn it into an http one.
             co_return (co_await e.markNotificationRead(QStringLiteral("n9"))) ? QStringLiteral("read")
                                                                               : QStringLiteral("no");
         },
         .reply = FakeReply::json(404, R"({"error":"gone"})"),
         .method = "PATCH",
         .path = "/api/notifications/n9/read",
         .body = QByteArray("{}"),
         .error = APIError::Kind::notFound},
        {.name = "500 with a body is http",
         .call = [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             // Also covers the other value of the flag, written as "true" in the query, before the
             // 500 ends the call.
             co_return QString::number((co_await e.notifications(5, true)).unreadCount);
         },
         .reply = FakeReply::json(500, R"({"error":"boom"})"),
         .method = "GET",
         .path = "/api/notifications",
         .query = {{"limit", "5"}, {"unreadOnly", "true"}},
         .error = APIError::Kind::http},
        {.name = "an HTML 200 is unexpectedResponse",
         .call = [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             // The status is a success but the content is a web page, such as a login form. That
             // is told apart from broken JSON, which the next row expects as a decoding error.
             co_await e.notificationPreferences();
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::bytes(200, "<html><body>login</body></html>", "text/html"),
         .method = "GET",
         .path = "/api/notifications/preferences",
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON is decoding",
         .call = [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             // The array is cut off after its opening bracket. The answer is not used, because the
             // await has to throw before the text below is returned.
             co_await e.notificationPreferences();
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, R"({"preferences":[)"),
         .method = "GET",
         .path = "/api/notifications/preferences",
         .error = APIError::Kind::decoding},
    };
    // One endpoint object serves the whole table, and several rows share a method and path with
    // different replies.
    for (const NotificationsRow& row : rows)
        runRow(notifications, row);
}

// A broken element costs only itself: four elements arrive, three are returned, and the log states
// both numbers.
TEST_F(NotificationEndpointsTable, TimelineKeepsGoodItemsAndCountsTheBadOne)
{
    crm.route("GET", "/api/timeline")
        .reply(FakeReply::json(200,
                               "[" + notificationsTimelineItem + "," + notificationsTimelineItem + ","
                                   + notificationsTimelineItem + R"(,{"kind":"interaction","secret":"x"}])"));
    // Has to exist before the call, since the decoder writes its entry while the call runs.
    LogCapture log;
    const QList<models::TimelineItem> items = run(notifications.timeline(std::nullopt, std::nullopt, 4));
    EXPECT_EQ(items.size(), 3);
    const auto entries = log.entries(u"ResilientDecode");
    // Stops here when nothing was logged, because last() on an empty list is not allowed; the
    // whole dump is then printed.
    ASSERT_FALSE(entries.isEmpty()) << log.dump().toStdString();
    EXPECT_EQ(entries.last().message, QStringLiteral("[ResilientDecode] Decoded 3 items, skipped 1 invalid items"));
    // The word is a key of the skipped element, and the search covers everything captured, not
    // just the decoder's category.
    EXPECT_FALSE(log.dump().contains(u"secret")) << "never the contents";
}

// Skipping works per element, not for the container: an object where the array should be fails the
// call. The exception is DecodeError and not APIError, so a caller that catches only the latter
// will miss it.
TEST_F(NotificationEndpointsTable, TimelineObjectThrowsTheDecodersOwnError)
{
    crm.route("GET", "/api/timeline").reply(FakeReply::json(200, R"({"items":[]})"));
    EXPECT_THROW(run(notifications.timeline(std::nullopt, std::nullopt, 4)), DecodeError);
}

// These values would change the path itself. With ".." the address /api/deals/../snooze-action
// resolves to /api/snooze-action, and an empty identifier leaves an empty segment before "read".
TEST_F(NotificationEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<NotificationEndpoints>> rows{
        {.name = "empty notification",
         .call = [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.markNotificationRead(QString())) ? QStringLiteral("y") : QStringLiteral("n");
         }},
        {.name = "dot dot deal",
         .call = [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_await e.snoozeDealAction(QStringLiteral(".."), 1);
             co_return QString();
         }},
    };
    for (const auto& row : rows)
        runRefused(notifications, row);
}

} // namespace
} // namespace talvo::net::testing
