#include "Networking/Endpoints/Discovery.h"

#include "Networking/Endpoints/RouteAnswer.h"

#include <chrono>

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

using namespace std::chrono_literals;

constexpr Route discoveryScanRoute{Method::post, "api/discovery/scan"};
constexpr Route discoveryListRoute{Method::get, "api/discovery"};
constexpr Route discoveryPendingByContactRoute{Method::get, "api/discovery/pending-by-contact"};
constexpr Route discoverySourceRoute{Method::get, "api/discovery/{}/source"};
constexpr Route discoveryDismissedRoute{Method::get, "api/discovery/dismissed"};
constexpr Route discoveryApplyRoute{Method::post, "api/discovery/{}/apply"};
constexpr Route discoveryFollowupSendRoute{Method::post, "api/discovery/{}/apply", AnswerRule::whole, nullptr, 45s};
constexpr Route discoveryDismissRoute{Method::post, "api/discovery/{}/dismiss"};
constexpr Route discoveryRestoreRoute{Method::post, "api/discovery/{}/restore", AnswerRule::any2xx};
constexpr Route discoveryRouteToVormRoute{Method::post, "api/discovery/{}/route-to-vorm"};
constexpr Route discoverySnoozeRoute{Method::post, "api/discovery/{}/snooze"};
constexpr Route discoveryUndoRoute{Method::post, "api/discovery/{}/undo"};
constexpr Route discoveryReviewQueueRoute{Method::get, "api/review-queue"};
constexpr Route discoveryReviewStatsRoute{Method::get, "api/review-queue/stats"};
constexpr Route discoveryMergeUndoRoute{Method::post, "api/merges/{}/undo"};

QString discoveryRoutePath(const Route& route, const QString& id)
{
    return QLatin1Char('/') + QString::fromLatin1(routeRequest(route, {id}).encodedPath());
}

// The answer of a decision whose result the caller does not need: an empty
// 2xx answer means the service carried the decision out; anything else must
// still read as the expected record.
template <class T>
void checkDiscoveryDecision(const Route& route, const QByteArray& bytes)
{
    if (!bytes.trimmed().isEmpty())
        readAnswer<T>(route, bytes);
}

} // namespace

namespace DiscoveryFollowupRoutes {
QString apply(const QString& suggestionId) { return discoveryRoutePath(discoveryApplyRoute, suggestionId); }
QString snooze(const QString& suggestionId) { return discoveryRoutePath(discoverySnoozeRoute, suggestionId); }
} // namespace DiscoveryFollowupRoutes

namespace MergeRoutes {
QString discoveryUndo(const QString& suggestionId) { return discoveryRoutePath(discoveryUndoRoute, suggestionId); }
QString mergeUndo(const QString& mergeId) { return discoveryRoutePath(discoveryMergeUndoRoute, mergeId); }
} // namespace MergeRoutes

MergeApplyBody::MergeApplyBody(std::optional<QString> mergeTargetId)
{
    if (mergeTargetId && !mergeTargetId->isEmpty())
        overrides_ = Overrides{std::move(*mergeTargetId)};
}

QCoro::Task<models::DiscoveryScanResult> DiscoveryEndpoints::scanDiscovery(qint64 daysBack, qint64 maxItems)
{
    const models::DiscoveryScanBody body{daysBack, maxItems};
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoveryScanRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::DiscoveryScanResult>(discoveryScanRoute, co_await sent);
}

QCoro::Task<models::DiscoveryListResponse>
DiscoveryEndpoints::listDiscoverySuggestions(qint64 limit, std::optional<QString> contactId,
                                             std::optional<QString> sourceType, std::optional<QString> sourceId)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit)
        .text(QStringLiteral("accept"), models::discovery::acceptQueryValue())
        .text(QStringLiteral("include"), QString(ReviewIncludes::merge))
        .text(QStringLiteral("contactId"), contactId)
        .text(QStringLiteral("sourceType"), sourceType)
        .text(QStringLiteral("sourceId"), sourceId);
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoveryListRoute, {{}, query, {}, {}});
    co_return readAnswer<models::DiscoveryListResponse>(discoveryListRoute, co_await sent);
}

QCoro::Task<models::DiscoveryPendingByContact> DiscoveryEndpoints::pendingDiscoveryByContact()
{
    Query query;
    query.text(QStringLiteral("include"), QString(ReviewIncludes::merge));
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoveryPendingByContactRoute, {{}, query, {}, {}});
    co_return readAnswer<models::DiscoveryPendingByContact>(discoveryPendingByContactRoute, co_await sent);
}

QCoro::Task<models::DiscoverySourceDetail> DiscoveryEndpoints::discoverySource(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoverySourceRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::DiscoverySourceDetail>(discoverySourceRoute, co_await sent);
}

QCoro::Task<models::DiscoveryDismissedResponse> DiscoveryEndpoints::listDismissedDiscovery(qint64 days)
{
    Query query;
    query.integer(QStringLiteral("days"), days).text(QStringLiteral("include"), QString(ReviewIncludes::merge));
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoveryDismissedRoute, {{}, query, {}, {}});
    co_return readAnswer<models::DiscoveryDismissedResponse>(discoveryDismissedRoute, co_await sent);
}

QCoro::Task<models::DiscoveryApplyResult> DiscoveryEndpoints::applyDiscoverySuggestion(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoveryApplyRoute, {{id}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::DiscoveryApplyResult>(discoveryApplyRoute, co_await sent);
}

QCoro::Task<models::DiscoveryApplyResult>
DiscoveryEndpoints::applyDiscoverySuggestion(QString id, std::optional<models::DiscoveryApplyOverrides> overrides)
{
    if (!overrides || overrides->isEmpty()) {
        QCoro::Task<models::DiscoveryApplyResult> plain = applyDiscoverySuggestion(std::move(id));
        co_return co_await plain;
    }
    const models::DiscoveryApplyBody body{std::move(overrides)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoveryApplyRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::DiscoveryApplyResult>(discoveryApplyRoute, co_await sent);
}

QCoro::Task<> DiscoveryEndpoints::dismissDiscoverySuggestion(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoveryDismissRoute, {{id}, {}, emptyJsonObject(), {}});
    checkDiscoveryDecision<models::DiscoveryDismissResponse>(discoveryDismissRoute, co_await sent);
}

QCoro::Task<models::DiscoveryDismissResponse>
DiscoveryEndpoints::dismissDiscoverySuggestion(QString id, std::optional<QString> note,
                                               std::optional<QStringList> reasonCodes)
{
    const ReviewDismissBody body{std::move(note), std::move(reasonCodes)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoveryDismissRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::DiscoveryDismissResponse>(discoveryDismissRoute, co_await sent);
}

QCoro::Task<> DiscoveryEndpoints::restoreDiscoverySuggestion(QString id, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, discoveryRestoreRoute, {{id}, {}, emptyJsonObject(), idempotencyHeaders(idempotencyKey)});
    readAnswer<EmptyResponse>(discoveryRestoreRoute, co_await sent);
}

QCoro::Task<bool> DiscoveryEndpoints::routeDiscoveryToVorm(QString id, std::optional<QString> note)
{
    const ReviewRouteVormBody body{std::move(note)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoveryRouteToVormRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<ReviewRouteVormResponse>(discoveryRouteToVormRoute, co_await sent).success;
}

QCoro::Task<> DiscoveryEndpoints::confirmReviewItem(QString id, std::optional<ReviewOverrides> overrides)
{
    const ReviewConfirmBody body{std::move(overrides)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoveryApplyRoute, {{id}, {}, encodeJson(body), {}});
    checkDiscoveryDecision<models::DiscoveryApplyResult>(discoveryApplyRoute, co_await sent);
}

QCoro::Task<models::DiscoveryApplyResult>
DiscoveryEndpoints::sendDiscoveryFollowup(QString id, std::optional<models::DiscoveryFollowupSendOverrides> overrides,
                                          QUuid idempotencyKey)
{
    const auto body =
        models::DiscoveryFollowupSendBody::make(models::DiscoveryFollowupAction::send, std::move(overrides));
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoveryFollowupSendRoute,
                                             {{id}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::DiscoveryApplyResult>(discoveryFollowupSendRoute, co_await sent);
}

QCoro::Task<models::DiscoveryApplyResult>
DiscoveryEndpoints::markDiscoveryFollowupHandedOff(QString id, std::optional<QString> sentBody, QUuid idempotencyKey)
{
    const auto body = models::DiscoveryFollowupSendBody::handoffDone(std::move(sentBody));
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, discoveryApplyRoute, {{id}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::DiscoveryApplyResult>(discoveryApplyRoute, co_await sent);
}

QCoro::Task<models::DiscoverySnoozeResult> DiscoveryEndpoints::snoozeDiscoverySuggestion(QString id, qint64 days,
                                                                                         QUuid idempotencyKey)
{
    const models::DiscoverySnoozeBody body(days);
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, discoverySnoozeRoute, {{id}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::DiscoverySnoozeResult>(discoverySnoozeRoute, co_await sent);
}

QCoro::Task<models::ReviewUndoResponse> DiscoveryEndpoints::undoDiscoveryDecision(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoveryUndoRoute, {{id}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::ReviewUndoResponse>(discoveryUndoRoute, co_await sent);
}

QCoro::Task<models::ReviewQueueResponse> DiscoveryEndpoints::reviewQueue(qint64 limit)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit).text(QStringLiteral("include"), QString(ReviewIncludes::merge));
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoveryReviewQueueRoute, {{}, query, {}, {}});
    co_return readAnswer<models::ReviewQueueResponse>(discoveryReviewQueueRoute, co_await sent);
}

QCoro::Task<models::ReviewLearningStats> DiscoveryEndpoints::reviewLearningStats(QTimeZone timeZone)
{
    Query query;
    query.text(QStringLiteral("tz"), QString::fromUtf8(timeZone.id()));
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoveryReviewStatsRoute, {{}, query, {}, {}});
    co_return readAnswer<models::ReviewLearningStats>(discoveryReviewStatsRoute, co_await sent);
}

QCoro::Task<models::DiscoveryApplyResult>
DiscoveryEndpoints::applyMergeSuggestion(QString id, std::optional<QString> keepId, QUuid idempotencyKey)
{
    const MergeApplyBody body(std::move(keepId));
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, discoveryApplyRoute, {{id}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::DiscoveryApplyResult>(discoveryApplyRoute, co_await sent);
}

QCoro::Task<models::ReviewUndoResponse> DiscoveryEndpoints::undoMergeSuggestion(QString id, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, discoveryUndoRoute, {{id}, {}, emptyJsonObject(), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::ReviewUndoResponse>(discoveryUndoRoute, co_await sent);
}

QCoro::Task<models::MergeUndoResult> DiscoveryEndpoints::undoMerge(QString mergeId, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, discoveryMergeUndoRoute,
                                             {{mergeId}, {}, emptyJsonObject(), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::MergeUndoResult>(discoveryMergeUndoRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::ReviewOverrides)
TALVO_DEFINE_JSON_CODEC(talvo::net::ReviewConfirmBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ReviewDismissBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ReviewRouteVormBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ReviewRouteVormResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::MergeApplyBody::Overrides)
TALVO_DEFINE_JSON_CODEC(talvo::net::MergeApplyBody)
