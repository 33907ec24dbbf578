/*
 * Turns each notification call into one request: a method pairs a route constant with its body,
 * query, path holes or headers and hands them to callRoute with the shared client. Methods that
 * return the whole answer pass callRoute's task straight on. Those that return a single field are
 * coroutines that await the answer and pick the field out. Nothing here catches, so a failed
 * request or answer reaches whoever awaits the task.
 */
#include "Networking/Endpoints/Notifications.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

constexpr Route pushRegisterRoute{Method::post, "api/notifications/register"};
constexpr Route pushUnregisterRoute{Method::post, "api/notifications/unregister"};
constexpr Route notificationPreferencesRoute{Method::get, "api/notifications/preferences"};
constexpr Route notificationPreferenceUpdateRoute{Method::patch, "api/notifications/preferences"};
constexpr Route notificationInboxRoute{Method::get, "api/notifications"};
// The "{}" is a hole in the path, filled from the request's .holes; a route with one hole needs
// one entry there.
constexpr Route notificationReadRoute{Method::patch, "api/notifications/{}/read"};
constexpr Route notificationsReadAllRoute{Method::post, "api/notifications/read-all"};
constexpr Route timelineRoute{Method::get, "api/timeline", AnswerRule::lenientList};
constexpr Route resurrectionCandidatesRoute{Method::get, "api/deals/resurrection-candidates"};
// any2xx goes with callRoute<void> in snoozeDealAction, which has no answer type to decode.
constexpr Route dealSnoozeActionRoute{Method::post, "api/deals/{}/snooze-action", AnswerRule::any2xx};

} // namespace

QCoro::Task<models::RegisterTokenResponse> NotificationEndpoints::registerPushToken(QString token, QString platform,
                                                                                    std::optional<QString> replaces)
{
    // Filled by position: token and platform are both QString, so swapping them would still
    // compile.
    const models::RegisterTokenBody body{std::move(token), std::move(platform), std::move(replaces)};
    return callRoute<models::RegisterTokenResponse>(client_, pushRegisterRoute, {.body = encodeJson(body)});
}

QCoro::Task<bool> NotificationEndpoints::unregisterPushToken(QString token)
{
    const models::UnregisterTokenBody body{std::move(token)};
    QCoro::Task<models::UnregisterTokenResponse> read =
        callRoute<models::UnregisterTokenResponse>(client_, pushUnregisterRoute, {.body = encodeJson(body)});
    // A false here is an ordinary result; a failure leaves as an exception from co_await instead.
    co_return (co_await read).unregistered;
}

QCoro::Task<models::NotificationPreferencesResponse> NotificationEndpoints::notificationPreferences()
{
    return callRoute<models::NotificationPreferencesResponse>(client_, notificationPreferencesRoute, {});
}

QCoro::Task<models::EffectivePreference>
NotificationEndpoints::updateNotificationPreference(models::NotificationCategory category,
                                                    models::NotificationChannel channel,
                                                    models::NotificationPreferencePatch patch)
{
    // Category and channel name the preference inside the body, since the route has no hole for
    // them.
    const models::UpdateNotificationPreferenceBody body{category, channel, std::move(patch)};
    QCoro::Task<models::UpdateNotificationPreferenceResponse> read =
        callRoute<models::UpdateNotificationPreferenceResponse>(client_, notificationPreferenceUpdateRoute,
                                                                {.body = encodeJson(body)});
    co_return (co_await read).preference;
}

QCoro::Task<models::NotificationInboxResponse> NotificationEndpoints::notifications(qint64 limit, bool unreadOnly)
{
    // The limit is passed on as given, with no range check here: a call with 20 and false asks for
    // limit=20 and unreadOnly=false.
    return callRoute<models::NotificationInboxResponse>(
        client_, notificationInboxRoute,
        {.query = Query().integer(QStringLiteral("limit"), limit).boolean(QStringLiteral("unreadOnly"), unreadOnly)});
}

QCoro::Task<bool> NotificationEndpoints::markNotificationRead(QString id)
{
    // The id goes into the path, and the body is an empty JSON object because there is nothing
    // else to say.
    QCoro::Task<models::MarkNotificationReadResponse> read = callRoute<models::MarkNotificationReadResponse>(
        client_, notificationReadRoute, {.holes = {id}, .body = emptyJsonObject()});
    co_return (co_await read).read;
}

// The caller supplies the key, so a repeat of the same attempt can carry the same one; a key made
// in here would differ on every call.
QCoro::Task<qint64> NotificationEndpoints::markAllNotificationsRead(QUuid idempotencyKey)
{
    QCoro::Task<models::MarkAllNotificationsReadResponse> read = callRoute<models::MarkAllNotificationsReadResponse>(
        client_, notificationsReadAllRoute, {.body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
    co_return (co_await read).updated;
}

QCoro::Task<QList<models::TimelineItem>> NotificationEndpoints::timeline(std::optional<QString> contactId,
                                                                         std::optional<QString> dealId, qint64 limit)
{
    // The answer is the bare list, with no envelope around it. Both ids are handed on as they
    // come: nothing here requires exactly one of them.
    return callRoute<QList<models::TimelineItem>>(client_, timelineRoute,
                                                  {.query = Query()
                                                                .integer(QStringLiteral("limit"), limit)
                                                                .text(QStringLiteral("contactId"), contactId)
                                                                .text(QStringLiteral("dealId"), dealId)});
}

QCoro::Task<QList<models::ResurrectionCandidate>> NotificationEndpoints::resurrectionCandidates()
{
    return callRoute<QList<models::ResurrectionCandidate>>(client_, resurrectionCandidatesRoute, {});
}

QCoro::Task<> NotificationEndpoints::snoozeDealAction(QString dealId, qint64 days)
{
    const SnoozeDealActionBody body{days};
    return callRoute<void>(client_, dealSnoozeActionRoute, {.holes = {dealId}, .body = encodeJson(body)});
}

} // namespace talvo::net

// Only the snooze body belongs to this family's own header; the other bodies and answers are types
// of the models namespace.
TALVO_DEFINE_JSON_CODEC(talvo::net::SnoozeDealActionBody)
