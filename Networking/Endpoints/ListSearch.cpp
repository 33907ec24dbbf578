/*
 * Sends the search text, scope and locale off for interpretation and answers either the
 * interpretation or nothing. The request coroutine turns its own failures into an empty result,
 * while the calling method races it against the clock, using one limit for both the race and the
 * route. The request is awaited to its end before the outcome is read.
 */
#include "Networking/Endpoints/ListSearch.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Async/TimeLimit.h"

namespace talvo::net {

namespace {

constexpr Route searchInterpretRoute{Method::post, "api/search/interpret"};

// The request side of the race: any failure, cancellation included, is no
// interpretation.
QCoro::Task<std::optional<models::SearchInterpretation>>
searchInterpretRequest(APIClient& client, Route route, QByteArray body, CancellationToken token)
{
    try {
        QCoro::Task<models::SearchInterpretation> read =
            callRoute<models::SearchInterpretation>(client, route, {.body = std::move(body)}, std::move(token));
        // Awaited inside the try, so that a failure while the request runs ends in the catch
        // below.
        const models::SearchInterpretation answer = co_await read;
        co_return answer;
    } catch (...) {
    }
    co_return std::nullopt;
}

} // namespace

QCoro::Task<std::optional<models::SearchInterpretation>>
SearchInterpretEndpoints::interpretSearch(models::ListSearchScope scope, QString text, QString locale,
                                          double timeoutSeconds)
{
    using Result = std::optional<models::SearchInterpretation>;
    const models::SearchInterpretRequest request(scope, text, std::move(locale));
    // A negative timeout counts as zero: -2 gives a limit of 0 s.
    const Duration limit = std::max(Duration::zero(), talvo::seconds(timeoutSeconds));
    Route route = searchInterpretRoute;
    route.timeout = limit;
    APIClient& client = client_;
    const QByteArray body = encodeJson(request);

    QCoro::Task<TimeLimitRun<Result>> racing =
        TimeLimit::run<Result>(clock_, limit, true, [&client, route, body](CancellationToken token) {
            return searchInterpretRequest(client, route, body, std::move(token));
        });
    TimeLimitRun<Result> run = co_await racing;
    // The losing request has been asked to stop; it ends before this call does.
    WorkCompletion::Awaiter ended = run.work.finished();
    co_await ended;
    // Unfinished means the limit came first. A request that failed in time is finished with an
    // empty value, so the caller sees nullopt in both cases.
    if (!run.outcome.isFinished())
        co_return std::nullopt;
    co_return run.outcome.value();
}

} // namespace talvo::net
