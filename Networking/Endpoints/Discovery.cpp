/*
 * Sends the discovery, review and merge requests and reads their answers. As with the deal calls,
 * a method joins a route row with holes, query, body and headers and passes them to callRoute;
 * methods whose answer the caller wants return that task directly. Three are coroutines instead:
 * the plain dismissal and the review confirmation await raw bytes and only check them, and the
 * route to Vorm reduces its answer to a Boolean. Where a method takes an idempotency key, the
 * caller owns it and must reuse it when repeating the same decision.
 */
#include "Networking/Endpoints/Discovery.h"

#include "Networking/Endpoints/RouteAnswer.h"

#include <chrono>

namespace talvo::net {

namespace {

using namespace std::chrono_literals;

constexpr Route discoveryScanRoute{Method::post, "api/discovery/scan"};
constexpr Route discoveryListRoute{Method::get, "api/discovery"};
constexpr Route discoveryPendingByContactRoute{Method::get, "api/discovery/pending-by-contact"};
constexpr Route discoverySourceRoute{Method::get, "api/discovery/{}/source"};
constexpr Route discoveryDismissedRoute{Method::get, "api/discovery/dismissed"};
// The three apply rows share one path and differ in how the answer is treated: this one gives a
// record, the decision row raw bytes, and the follow-up row a record after a longer wait. A path
// change must be made in all three.
constexpr Route discoveryApplyRoute{Method::post, "api/discovery/{}/apply"};
constexpr Route discoveryApplyDecisionRoute{Method::post, "api/discovery/{}/apply", AnswerRule::raw};
// The rule and the null member name are written out only because the time limit comes after them
// in the argument order.
constexpr Route discoveryFollowupSendRoute{Method::post, "api/discovery/{}/apply", AnswerRule::whole, nullptr, 45s};
constexpr Route discoveryDismissRoute{Method::post, "api/discovery/{}/dismiss"};
// Raw bytes let the caller see an empty answer before anything tries to read it as JSON. The row
// above serves the overload that returns the record.
constexpr Route discoveryDismissDecisionRoute{Method::post, "api/discovery/{}/dismiss", AnswerRule::raw};
constexpr Route discoveryRestoreRoute{Method::post, "api/discovery/{}/restore", AnswerRule::any2xx};
constexpr Route discoveryRouteToVormRoute{Method::post, "api/discovery/{}/route-to-vorm"};
constexpr Route discoverySnoozeRoute{Method::post, "api/discovery/{}/snooze"};
constexpr Route discoveryUndoRoute{Method::post, "api/discovery/{}/undo"};
constexpr Route discoveryReviewQueueRoute{Method::get, "api/review-queue"};
constexpr Route discoveryReviewStatsRoute{Method::get, "api/review-queue/stats"};
// Takes the identifier of a merge, while the other undo row takes that of a suggestion.
constexpr Route discoveryMergeUndoRoute{Method::post, "api/merges/{}/undo"};

// Gives the path a request would use, by filling the row through routeRequest. The rows have no
// leading slash, so it is added here: "abc" in the apply row gives "/api/discovery/abc/apply", and
// an identifier "a/b" stays one segment as "a%2Fb". The encoded path is plain ASCII, so fromLatin1
// loses nothing.
QString discoveryRoutePath(const Route& route, const QString& id)
{
    return QLatin1Char('/') + QString::fromLatin1(routeRequest(route, {id}).encodedPath());
}

// The answer of a decision whose result the caller does not need: an empty
// 2xx answer means the service carried the decision out; anything else must
// still read as the expected record.
template <class T>
void checkDiscoveryDecision(const QByteArray& bytes)
{
    // Trimming makes an answer of only spaces or line breaks count as empty. "{}" is not empty and
    // must read as T. The record itself is dropped; only a failure to read it matters, and it
    // leaves as an exception.
    if (!bytes.trimmed().isEmpty())
        decodeAnswer<T>(bytes);
}

} // namespace

namespace DiscoveryFollowupRoutes {
// Uses the same row as the requests, so the path given out and the path sent cannot drift apart.
QString apply(const QString& suggestionId) { return discoveryRoutePath(discoveryApplyRoute, suggestionId); }
QString snooze(const QString& suggestionId) { return discoveryRoutePath(discoverySnoozeRoute, suggestionId); }
} // namespace DiscoveryFollowupRoutes

namespace MergeRoutes {
QString discoveryUndo(const QString& suggestionId) { return discoveryRoutePath(discoveryUndoRoute, suggestionId); }
QString mergeUndo(const QString& mergeId) { return discoveryRoutePath(discoveryMergeUndoRoute, mergeId); }
} // namespace MergeRoutes

MergeApplyBody::MergeApplyBody(std::optional<QString> mergeTargetId)
{
    // The presence test must come first, as the text is looked at only when there is one. A target
    // "r7" gives {"overrides":{"mergeTargetId":"r7"}}. A text of spaces is not empty and counts as
    // a target.
    if (mergeTargetId && !mergeTargetId->isEmpty())
        overrides_ = Overrides{std::move(*mergeTargetId)};
}

QCoro::Task<models::DiscoveryScanResult> DiscoveryEndpoints::scanDiscovery(qint64 daysBack, qint64 maxItems)
{
    // Both numbers are qint64 and are taken by position, so swapping them would compile unnoticed.
    const models::DiscoveryScanBody body{daysBack, maxItems};
    return callRoute<models::DiscoveryScanResult>(client_, discoveryScanRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::DiscoveryListResponse>
DiscoveryEndpoints::listDiscoverySuggestions(qint64 limit, std::optional<QString> contactId,
                                             std::optional<QString> sourceType, std::optional<QString> sourceId)
{
    // The three filters are independent of one another. The "accept" value comes from the models,
    // next to the types that read the suggestions, and is not spelled here.
    return callRoute<models::DiscoveryListResponse>(
        client_, discoveryListRoute,
        {.query = Query()
                      .integer(QStringLiteral("limit"), limit)
                      .text(QStringLiteral("accept"), models::discovery::acceptQueryValue())
                      .text(QStringLiteral("include"), QString(ReviewIncludes::merge))
                      .text(QStringLiteral("contactId"), contactId)
                      .text(QStringLiteral("sourceType"), sourceType)
                      .text(QStringLiteral("sourceId"), sourceId)});
}

QCoro::Task<models::DiscoveryPendingByContact> DiscoveryEndpoints::pendingDiscoveryByContact()
{
    return callRoute<models::DiscoveryPendingByContact>(
        client_, discoveryPendingByContactRoute,
        {.query = Query().text(QStringLiteral("include"), QString(ReviewIncludes::merge))});
}

QCoro::Task<models::DiscoverySourceDetail> DiscoveryEndpoints::discoverySource(QString id)
{
    return callRoute<models::DiscoverySourceDetail>(client_, discoverySourceRoute, {.holes = {id}});
}

QCoro::Task<models::DiscoveryDismissedResponse> DiscoveryEndpoints::listDismissedDiscovery(qint64 days)
{
    // The days go out as given; only the snooze limits its days.
    return callRoute<models::DiscoveryDismissedResponse>(
        client_, discoveryDismissedRoute,
        {.query = Query()
                      .integer(QStringLiteral("days"), days)
                      .text(QStringLiteral("include"), QString(ReviewIncludes::merge))});
}

QCoro::Task<models::DiscoveryApplyResult> DiscoveryEndpoints::applyDiscoverySuggestion(QString id)
{
    // No key is sent, unlike applyMergeSuggestion, which posts to the same row with one.
    return callRoute<models::DiscoveryApplyResult>(client_, discoveryApplyRoute,
                                                   {.holes = {id}, .body = emptyJsonObject()});
}

QCoro::Task<models::DiscoveryApplyResult>
DiscoveryEndpoints::applyDiscoverySuggestion(QString id, std::optional<models::DiscoveryApplyOverrides> overrides)
{
    // The presence test guards the isEmpty call after it. Both cases go to the one-argument
    // overload, so "nothing to correct" has a single form on the wire.
    if (!overrides || overrides->isEmpty())
        return applyDiscoverySuggestion(std::move(id));
    const models::DiscoveryApplyBody body{std::move(overrides)};
    return callRoute<models::DiscoveryApplyResult>(client_, discoveryApplyRoute,
                                                   {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<> DiscoveryEndpoints::dismissDiscoverySuggestion(QString id)
{
    // The call is a statement of its own, so the temporaries holding its holes and body are gone
    // before the coroutine suspends. Only the task and the parameters live on across the wait.
    QCoro::Task<QByteArray> read =
        callRoute<QByteArray>(client_, discoveryDismissDecisionRoute, {.holes = {id}, .body = emptyJsonObject()});
    // A failed request or an unreadable answer throws here and reaches whoever awaits the
    // dismissal.
    checkDiscoveryDecision<models::DiscoveryDismissResponse>(co_await read);
}

QCoro::Task<models::DiscoveryDismissResponse>
DiscoveryEndpoints::dismissDiscoverySuggestion(QString id, std::optional<QString> note,
                                               std::optional<QStringList> reasonCodes)
{
    // With neither note nor codes the body is "{}", the same as in the plain dismissal. The answer
    // is still treated differently: this overload has to return a record, so it makes no allowance
    // for an empty one.
    const ReviewDismissBody body{std::move(note), std::move(reasonCodes)};
    return callRoute<models::DiscoveryDismissResponse>(client_, discoveryDismissRoute,
                                                       {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<> DiscoveryEndpoints::restoreDiscoverySuggestion(QString id, QUuid idempotencyKey)
{
    return callRoute<void>(client_, discoveryRestoreRoute,
                           {.holes = {id}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<bool> DiscoveryEndpoints::routeDiscoveryToVorm(QString id, std::optional<QString> note)
{
    const ReviewRouteVormBody body{std::move(note)};
    QCoro::Task<ReviewRouteVormResponse> read = callRoute<ReviewRouteVormResponse>(
        client_, discoveryRouteToVormRoute, {.holes = {id}, .body = encodeJson(body)});
    // A "success" of false is returned, not thrown, so callers must look at the result as well as
    // catch errors.
    co_return (co_await read).success;
}

QCoro::Task<> DiscoveryEndpoints::confirmReviewItem(QString id, std::optional<ReviewOverrides> overrides)
{
    // Without overrides the body is "{}", the same as applying as proposed. With a deal "d5" it is
    // {"overrides":{"linkDealId":"d5"}}.
    const ReviewConfirmBody body{std::move(overrides)};
    QCoro::Task<QByteArray> read =
        callRoute<QByteArray>(client_, discoveryApplyDecisionRoute, {.holes = {id}, .body = encodeJson(body)});
    // The path is the apply path, so a non-empty answer is checked as an apply result, not as a
    // dismissal.
    checkDiscoveryDecision<models::DiscoveryApplyResult>(co_await read);
}

QCoro::Task<models::DiscoveryApplyResult>
DiscoveryEndpoints::sendDiscoveryFollowup(QString id, std::optional<models::DiscoveryFollowupSendOverrides> overrides,
                                          QUuid idempotencyKey)
{
    // The action in the body is what makes this apply request send the message. When the wait runs
    // out, the caller cannot know whether the message went out, so a repeat must carry the same
    // key.
    const auto body =
        models::DiscoveryFollowupSendBody::make(models::DiscoveryFollowupAction::send, std::move(overrides));
    return callRoute<models::DiscoveryApplyResult>(
        client_, discoveryFollowupSendRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::DiscoveryApplyResult>
DiscoveryEndpoints::markDiscoveryFollowupHandedOff(QString id, std::optional<QString> sentBody, QUuid idempotencyKey)
{
    // Posts to the ordinary apply row, without the longer wait of the send, since the message has
    // already been sent elsewhere.
    const auto body = models::DiscoveryFollowupSendBody::handoffDone(std::move(sentBody));
    return callRoute<models::DiscoveryApplyResult>(
        client_, discoveryApplyRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::DiscoverySnoozeResult> DiscoveryEndpoints::snoozeDiscoverySuggestion(QString id, qint64 days,
                                                                                         QUuid idempotencyKey)
{
    // The days are passed on unchecked here; the limit lies with the body. A request for 45 days
    // goes out as 30, one for 0 as 1.
    const models::DiscoverySnoozeBody body(days);
    return callRoute<models::DiscoverySnoozeResult>(
        client_, discoverySnoozeRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::ReviewUndoResponse> DiscoveryEndpoints::undoDiscoveryDecision(QString id)
{
    // Posts to the same row as undoMergeSuggestion, but without a key.
    return callRoute<models::ReviewUndoResponse>(client_, discoveryUndoRoute,
                                                 {.holes = {id}, .body = emptyJsonObject()});
}

QCoro::Task<models::ReviewQueueResponse> DiscoveryEndpoints::reviewQueue(qint64 limit)
{
    return callRoute<models::ReviewQueueResponse>(
        client_, discoveryReviewQueueRoute,
        {.query = Query()
                      .integer(QStringLiteral("limit"), limit)
                      .text(QStringLiteral("include"), QString(ReviewIncludes::merge))});
}

QCoro::Task<models::ReviewLearningStats> DiscoveryEndpoints::reviewLearningStats(QTimeZone timeZone)
{
    // QTimeZone gives its identifier as bytes, hence the conversion. A default-constructed zone is
    // invalid and its identifier is empty, so callers should pass a real one.
    return callRoute<models::ReviewLearningStats>(
        client_, discoveryReviewStatsRoute,
        {.query = Query().text(QStringLiteral("tz"), QString::fromUtf8(timeZone.id()))});
}

QCoro::Task<models::DiscoveryApplyResult>
DiscoveryEndpoints::applyMergeSuggestion(QString id, std::optional<QString> keepId, QUuid idempotencyKey)
{
    // An absent or empty keepId leaves the body without overrides, so the service's proposal
    // stands.
    const MergeApplyBody body(std::move(keepId));
    return callRoute<models::DiscoveryApplyResult>(
        client_, discoveryApplyRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::ReviewUndoResponse> DiscoveryEndpoints::undoMergeSuggestion(QString id, QUuid idempotencyKey)
{
    return callRoute<models::ReviewUndoResponse>(
        client_, discoveryUndoRoute,
        {.holes = {id}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::MergeUndoResult> DiscoveryEndpoints::undoMerge(QString mergeId, QUuid idempotencyKey)
{
    // Expects the merge's own identifier. Suggestion identifiers are QString too, so the compiler
    // will not notice a mix-up with undoMergeSuggestion.
    return callRoute<models::MergeUndoResult>(
        client_, discoveryMergeUndoRoute,
        {.holes = {mergeId}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
}

} // namespace talvo::net

// One codec for each declaration at the end of Discovery.h. The nested Overrides is a record of
// its own and needs its own line besides that of MergeApplyBody.
TALVO_DEFINE_JSON_CODEC(talvo::net::ReviewOverrides)
TALVO_DEFINE_JSON_CODEC(talvo::net::ReviewConfirmBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ReviewDismissBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ReviewRouteVormBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ReviewRouteVormResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::MergeApplyBody::Overrides)
TALVO_DEFINE_JSON_CODEC(talvo::net::MergeApplyBody)
