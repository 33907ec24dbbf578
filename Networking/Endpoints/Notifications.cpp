#include "Networking/Endpoints/Notifications.h"

#include "Networking/Endpoints/RouteAnswer.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route pushRegisterRoute{Method::post, "api/notifications/register"};
constexpr Route pushUnregisterRoute{Method::post, "api/notifications/unregister"};
constexpr Route notificationPreferencesRoute{Method::get, "api/notifications/preferences"};
constexpr Route notificationPreferenceUpdateRoute{Method::patch, "api/notifications/preferences"};
constexpr Route notificationInboxRoute{Method::get, "api/notifications"};
constexpr Route notificationReadRoute{Method::patch, "api/notifications/{}/read"};
constexpr Route notificationsReadAllRoute{Method::post, "api/notifications/read-all"};
constexpr Route timelineRoute{Method::get, "api/timeline", AnswerRule::lenientList};
constexpr Route resurrectionCandidatesRoute{Method::get, "api/deals/resurrection-candidates"};
constexpr Route dealSnoozeActionRoute{Method::post, "api/deals/{}/snooze-action", AnswerRule::any2xx};

} // namespace

QCoro::Task<models::RegisterTokenResponse> NotificationEndpoints::registerPushToken(QString token, QString platform,
                                                                                    std::optional<QString> replaces)
{
    const models::RegisterTokenBody body{std::move(token), std::move(platform), std::move(replaces)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, pushRegisterRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::RegisterTokenResponse>(pushRegisterRoute, co_await sent);
}

QCoro::Task<bool> NotificationEndpoints::unregisterPushToken(QString token)
{
    const models::UnregisterTokenBody body{std::move(token)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, pushUnregisterRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::UnregisterTokenResponse>(pushUnregisterRoute, co_await sent).unregistered;
}

QCoro::Task<models::NotificationPreferencesResponse> NotificationEndpoints::notificationPreferences()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, notificationPreferencesRoute, {});
    co_return readAnswer<models::NotificationPreferencesResponse>(notificationPreferencesRoute, co_await sent);
}

QCoro::Task<models::EffectivePreference>
NotificationEndpoints::updateNotificationPreference(models::NotificationCategory category,
                                                    models::NotificationChannel channel,
                                                    models::NotificationPreferencePatch patch)
{
    const models::UpdateNotificationPreferenceBody body{category, channel, std::move(patch)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, notificationPreferenceUpdateRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::UpdateNotificationPreferenceResponse>(notificationPreferenceUpdateRoute, co_await sent)
        .preference;
}

QCoro::Task<models::NotificationInboxResponse> NotificationEndpoints::notifications(qint64 limit, bool unreadOnly)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit).boolean(QStringLiteral("unreadOnly"), unreadOnly);
    QCoro::Task<QByteArray> sent = sendRoute(client_, notificationInboxRoute, {{}, query, {}, {}});
    co_return readAnswer<models::NotificationInboxResponse>(notificationInboxRoute, co_await sent);
}

QCoro::Task<bool> NotificationEndpoints::markNotificationRead(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, notificationReadRoute, {{id}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::MarkNotificationReadResponse>(notificationReadRoute, co_await sent).read;
}

QCoro::Task<qint64> NotificationEndpoints::markAllNotificationsRead(QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, notificationsReadAllRoute, {{}, {}, emptyJsonObject(), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::MarkAllNotificationsReadResponse>(notificationsReadAllRoute, co_await sent).updated;
}

QCoro::Task<QList<models::TimelineItem>> NotificationEndpoints::timeline(std::optional<QString> contactId,
                                                                         std::optional<QString> dealId, qint64 limit)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit)
        .text(QStringLiteral("contactId"), contactId)
        .text(QStringLiteral("dealId"), dealId);
    QCoro::Task<QByteArray> sent = sendRoute(client_, timelineRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::TimelineItem>>(timelineRoute, co_await sent);
}

QCoro::Task<QList<models::ResurrectionCandidate>> NotificationEndpoints::resurrectionCandidates()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, resurrectionCandidatesRoute, {});
    co_return readAnswer<QList<models::ResurrectionCandidate>>(resurrectionCandidatesRoute, co_await sent);
}

QCoro::Task<> NotificationEndpoints::snoozeDealAction(QString dealId, qint64 days)
{
    const SnoozeDealActionBody body{days};
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealSnoozeActionRoute, {{dealId}, {}, encodeJson(body), {}});
    readAnswer<EmptyResponse>(dealSnoozeActionRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::SnoozeDealActionBody)
