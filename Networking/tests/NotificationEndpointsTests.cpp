#include "Networking/Endpoints/Notifications.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"
#include "Support/Log.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using NotificationsRow = EndpointRow<NotificationEndpoints>;

const QByteArray notificationsTimelineItem =
    R"({"kind":"interaction","id":"42","type":"email","occurredAt":1714642200000,"notes":"","direction":"outbound"})";

const QByteArray notificationsCandidate =
    R"({"id":"d1","title":"Rinnovo","status":"open","probability":20,"daysSinceLastActivity":40,)"
    R"("resurrectHint":"Richiama"})";

class NotificationEndpointsTable : public EndpointTableTest<NotificationEndpoints> {
protected:
    NotificationEndpoints notifications{client};
};

TEST_F(NotificationEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<NotificationsRow> rows{
        {"register without replaces",
         [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             const auto answer =
                 co_await e.registerPushToken(QStringLiteral("tok"), QStringLiteral("linux"), std::nullopt);
             co_return answer.registered ? QStringLiteral("registered") : QStringLiteral("no");
         },
         FakeReply::json(200, R"({"registered":true,"updated":false})"),
         "POST",
         "/api/notifications/register",
         {},
         {},
         {},
         QByteArray(R"({"token":"tok","platform":"linux"})"),
         QStringLiteral("registered")},
        {"unregister answers its member",
         [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.unregisterPushToken(QStringLiteral("tok"))) ? QStringLiteral("yes")
                                                                               : QStringLiteral("no");
         },
         FakeReply::json(200, R"({"unregistered":true})"),
         "POST",
         "/api/notifications/unregister",
         {},
         {},
         {},
         QByteArray(R"({"token":"tok"})"),
         QStringLiteral("yes")},
        {"inbox: unreadOnly false is still sent",
         [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.notifications(30, false)).unreadCount);
         },
         FakeReply::json(200, R"({"items":[],"unreadCount":4})"),
         "GET",
         "/api/notifications",
         {{"limit", "30"}, {"unreadOnly", "false"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("4")},
        {"read mark: id with / space é % ?, body {}",
         [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.markNotificationRead(QStringLiteral("a/b c\u00e9%?"))) ? QStringLiteral("read")
                                                                                          : QStringLiteral("no");
         },
         FakeReply::json(200, R"({"read":true})"),
         "PATCH",
         "/api/notifications/a%2Fb%20c%C3%A9%25%3F/read",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("read")},
        {"read all with the key",
         [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(co_await e.markAllNotificationsRead(QUuid::createUuid()));
         },
         FakeReply::json(200, R"({"updated":7})"),
         "POST",
         "/api/notifications/read-all",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("7")},
        {"timeline: limit only",
         [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.timeline(std::nullopt, std::nullopt, 10)).size());
         },
         FakeReply::json(200, "[" + notificationsTimelineItem + "]"),
         "GET",
         "/api/timeline",
         {{"limit", "10"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("1")},
        {"timeline: both ids",
         [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.timeline(QStringLiteral("c 1"), QStringLiteral("d&1"), 10)).size());
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/timeline",
         {{"limit", "10"}, {"contactId", "c 1"}, {"dealId", "d&1"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"resurrection list with one bad element fails whole",
         [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.resurrectionCandidates()).size());
         },
         FakeReply::json(200, "[" + notificationsCandidate + R"(,{"id":3}])"),
         "GET",
         "/api/deals/resurrection-candidates",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"snooze: an empty 2xx is success",
         [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_await e.snoozeDealAction(QStringLiteral("d/1"), 3);
             co_return QStringLiteral("ok");
         },
         FakeReply::empty(204),
         "POST",
         "/api/deals/d%2F1/snooze-action",
         {},
         {},
         {},
         QByteArray(R"({"days":3})"),
         QStringLiteral("ok")},
        {"404 is notFound",
         [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.markNotificationRead(QStringLiteral("n9"))) ? QStringLiteral("read")
                                                                               : QStringLiteral("no");
         },
         FakeReply::json(404, R"({"error":"gone"})"),
         "PATCH",
         "/api/notifications/n9/read",
         {},
         {},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::notFound},
        {"500 with a body is http",
         [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.notifications(5, true)).unreadCount);
         },
         FakeReply::json(500, R"({"error":"boom"})"),
         "GET",
         "/api/notifications",
         {{"limit", "5"}, {"unreadOnly", "true"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::http},
        {"an HTML 200 is unexpectedResponse",
         [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_await e.notificationPreferences();
             co_return QStringLiteral("ok");
         },
         FakeReply::bytes(200, "<html><body>login</body></html>", "text/html"),
         "GET",
         "/api/notifications/preferences",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"malformed JSON is decoding",
         [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_await e.notificationPreferences();
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, R"({"preferences":[)"),
         "GET",
         "/api/notifications/preferences",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
    };
    for (const NotificationsRow& row : rows)
        runRow(notifications, row);
}

TEST_F(NotificationEndpointsTable, TimelineKeepsGoodItemsAndCountsTheBadOne)
{
    crm.route("GET", "/api/timeline")
        .reply(FakeReply::json(200,
                               "[" + notificationsTimelineItem + "," + notificationsTimelineItem + ","
                                   + notificationsTimelineItem + R"(,{"kind":"interaction","secret":"x"}])"));
    LogCapture log;
    const QList<models::TimelineItem> items = run(notifications.timeline(std::nullopt, std::nullopt, 4));
    EXPECT_EQ(items.size(), 3);
    const auto entries = log.entries(u"ResilientDecode");
    ASSERT_FALSE(entries.isEmpty()) << log.dump().toStdString();
    EXPECT_EQ(entries.last().message, QStringLiteral("[ResilientDecode] Decoded 3 items, skipped 1 invalid items"));
    EXPECT_FALSE(log.dump().contains(u"secret")) << "never the contents";
}

TEST_F(NotificationEndpointsTable, TimelineObjectThrowsTheDecodersOwnError)
{
    crm.route("GET", "/api/timeline").reply(FakeReply::json(200, R"({"items":[]})"));
    EXPECT_THROW(run(notifications.timeline(std::nullopt, std::nullopt, 4)), DecodeError);
}

TEST_F(NotificationEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<NotificationEndpoints>> rows{
        {"empty notification",
         [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.markNotificationRead(QString())) ? QStringLiteral("y") : QStringLiteral("n");
         }},
        {"dot dot deal",
         [](NotificationEndpoints& e) -> QCoro::Task<QString> {
             co_await e.snoozeDealAction(QStringLiteral(".."), 1);
             co_return QString();
         }},
    };
    for (const auto& row : rows)
        runRefused(notifications, row);
}

} // namespace
} // namespace talvo::net::testing
