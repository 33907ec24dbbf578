/*
 * Every request takes the same path: a public operation names its route, call() passes the body to
 * the transport and waits, and the typed answer is taken out of the variant that comes back. Sales
 * gaps and ask go through callHalvingOnce() first, which may run call() twice. Whatever is thrown
 * on the way is caught in call() and turned by mapError() into a CopilotServiceError, so the
 * layers above it can branch on its kind alone. salesGaps() adds a flag around the whole exchange,
 * both sends included.
 */
#include "CallCoach/Service/CopilotService.h"

#include "CallCoach/Run/TranscriptDelta.h"
#include "Support/Coding/Json.h"

#include <QThread>

namespace talvo::coach {

// Returns fixed literals, so nothing is allocated and noexcept holds. The status and the server's
// code are not in the text; read them from the fields.
const char* CopilotTransportError::what() const noexcept
{
    switch (kind) {
    case Kind::http:
        return "copilot transport: http";
    case Kind::network:
        return "copilot transport: network";
    case Kind::decoding:
        return "copilot transport: decoding";
    }
    // Reached when kind holds none of the enumerators. With no default case, a compiler can warn
    // when a new kind is left out above.
    return "copilot transport";
}

QString describe(const CopilotServiceError& error)
{
    using Kind = CopilotServiceError::Kind;
    switch (error.kind) {
    case Kind::unavailable:
        return QStringLiteral("unavailable(%1)").arg(QString::fromUtf8(wireText(error.reason)));
    case Kind::rateLimited:
        // Tests for presence, not for a value: 30 gives "rateLimited(30 s)" and 0 gives
        // "rateLimited(0 s)".
        return error.retryAfterSeconds ? QStringLiteral("rateLimited(%1 s)").arg(*error.retryAfterSeconds)
                                       : QStringLiteral("rateLimited");
    case Kind::rejected:
        return QStringLiteral("rejected(%1)").arg(error.status);
    case Kind::payloadTooLarge:
        return QStringLiteral("payloadTooLarge");
    case Kind::invalidResponse:
        return QStringLiteral("invalidResponse");
    case Kind::callInFlight:
        return QStringLiteral("callInFlight");
    case Kind::cancelled:
        return QStringLiteral("cancelled");
    }
    return QString();
}

// An available status wins over whatever reason it carries.
std::optional<CopilotUnavailableReason> unavailableReason(const CopilotAvailability& status)
{
    if (status.available)
        return std::nullopt;
    if (status.reason == QStringLiteral("not_signed_in"))
        return CopilotUnavailableReason::notSignedIn;
    if (status.reason == QStringLiteral("sales_method_not_enabled"))
        return CopilotUnavailableReason::salesMethodNotEnabled;
    if (status.reason == QStringLiteral("ai_consent_missing"))
        return CopilotUnavailableReason::aiConsentMissing;
    // A reason that matches none of the strings above lands here, so one newly added by the server
    // reads as serverUnavailable until it gets its own branch.
    return CopilotUnavailableReason::serverUnavailable;
}

namespace {
// Maps an HTTP failure status. The server's code matters for 403 and 409, and the retry delay is
// passed on for 429 alone.
CopilotServiceError errorForStatus(int status, const std::optional<QString>& code,
                                   std::optional<double> retryAfterSeconds)
{
    using Reason = CopilotUnavailableReason;
    switch (status) {
    case 401:
        return CopilotServiceError::unavailable(Reason::notSignedIn);
    case 403:
        // A 403 without a code is taken as the deal being forbidden. One with a different code is
        // an ordinary rejection, so the deal is not blamed for it. 409 below follows the same
        // pattern.
        if (!code || *code == QStringLiteral("VERTICAL_FORBIDDEN"))
            return CopilotServiceError::unavailable(Reason::dealForbidden);
        return CopilotServiceError::rejected(403);
    case 409:
        if (!code || *code == QStringLiteral("COPILOT_DEAL_AI_EXCLUDED"))
            return CopilotServiceError::unavailable(Reason::dealExcluded);
        return CopilotServiceError::rejected(409);
    case 413:
        return CopilotServiceError::of(CopilotServiceError::Kind::payloadTooLarge);
    case 428:
        return CopilotServiceError::unavailable(Reason::aiConsentMissing);
    case 429:
        return CopilotServiceError::rateLimited(retryAfterSeconds);
    default:
        // 503 becomes serverUnavailable, while 404 or 600 becomes rejected with its number.
        if (status >= 500 && status <= 599)
            return CopilotServiceError::unavailable(Reason::serverUnavailable);
        return CopilotServiceError::rejected(status);
    }
}

bool isPayloadTooLarge(const CopilotServiceError& error)
{
    return error.kind == CopilotServiceError::Kind::payloadTooLarge;
}
} // namespace

// Rethrows the stored exception so that the catch clauses can sort it by type. The pointer must
// hold an exception, since rethrowing a null one is undefined.
CopilotServiceError CopilotService::mapError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CopilotServiceError& serviceError) {
        // An error that is already the service's own passes unchanged, so call() can throw one
        // inside its try block and mapping twice does no harm.
        return serviceError;
    } catch (const CopilotCancelled&) {
        return CopilotServiceError::of(CopilotServiceError::Kind::cancelled);
    } catch (const DecodeError&) {
        return CopilotServiceError::of(CopilotServiceError::Kind::invalidResponse);
    } catch (const CopilotTransportError& transportError) {
        switch (transportError.kind) {
        case CopilotTransportError::Kind::network:
            return CopilotServiceError::unavailable(CopilotUnavailableReason::serverUnavailable);
        case CopilotTransportError::Kind::decoding:
            return CopilotServiceError::of(CopilotServiceError::Kind::invalidResponse);
        case CopilotTransportError::Kind::http:
            return errorForStatus(transportError.status, transportError.code, transportError.retryAfterSeconds);
        }
    } catch (...) {
    }
    // Exceptions of unknown type end here, swallowed by the empty handler above: a transport's own
    // error is reported as serverUnavailable.
    return CopilotServiceError::unavailable(CopilotUnavailableReason::serverUnavailable);
}

std::optional<QList<CopilotUtterance>> CopilotService::halveTranscript(const QList<CopilotUtterance>& transcript)
{
    return TranscriptHalving::halveTranscript(transcript);
}

// The constructing thread is recorded as the strand that call() checks against, so build the
// service on the thread that will use it.
CopilotService::CopilotService(std::unique_ptr<CopilotTransport> transport)
    : transport_(std::move(transport)), strand_(QThread::currentThread())
{
}

CopilotService::~CopilotService() = default;

// The default-built Answer handed to the transport carries no data; the alternative it selects
// tells the transport what to decode.
template <class Answer>
QCoro::Task<Answer> CopilotService::call(net::Route route, std::optional<CopilotRequestBody> body,
                                         CancellationToken token)
{
    // Q_ASSERT_X vanishes in release builds, so callers must keep to the thread themselves.
    Q_ASSERT_X(QThread::currentThread() == strand_, "CopilotService", "called off its thread");
    std::exception_ptr failure;
    try {
        CopilotAnswer answer =
            co_await transport_->send(route, std::move(body), CopilotAnswer(std::in_place_type<Answer>), token);
        // The token is looked at again after the wait: an answer that arrives although the caller
        // has cancelled is thrown away and the operation ends as cancelled.
        if (token.isCancelled())
            throw CopilotCancelled();
        // get_if yields null when the transport returned another alternative than the one asked
        // for, which then counts as an invalid response.
        if (Answer* typed = std::get_if<Answer>(&answer))
            co_return std::move(*typed);
        throw CopilotServiceError::of(CopilotServiceError::Kind::invalidResponse);
    } catch (...) {
        // Catches the transport's failures and the two throws above alike, so all of them leave
        // through mapError.
        failure = std::current_exception();
    }
    throw mapError(failure);
}

QCoro::Task<SalesGapsResponse> CopilotService::salesGaps(SalesGapsRequest request, CancellationToken token)
{
    // Tested and set with no suspension between: this is the strand's guard.
    if (salesGapsInFlight_)
        throw CopilotServiceError::of(CopilotServiceError::Kind::callInFlight);
    salesGapsInFlight_ = true;
    // Success and failure are both parked in locals so that control reaches the line that clears
    // the flag.
    std::exception_ptr failure;
    std::optional<SalesGapsResponse> answer;
    try {
        answer.emplace(co_await salesGapsWithRetry(std::move(request), token));
    } catch (...) {
        failure = std::current_exception();
    }
    // Must run before the rethrow and the return; a flag left set would refuse every later
    // sales-gaps call with callInFlight.
    salesGapsInFlight_ = false;
    if (failure)
        std::rethrow_exception(failure);
    co_return std::move(*answer);
}

namespace {
// These overloads hide that the two requests name their transcript differently. Another request
// type used with callHalvingOnce needs a transcriptOf and a withTranscript of its own.
const QList<CopilotUtterance>& transcriptOf(const SalesGapsRequest& request) { return request.transcript; }
const QList<CopilotUtterance>& transcriptOf(const AskRequest& request) { return request.transcriptTail; }

// The request again with another transcript, through its own rules.
SalesGapsRequest withTranscript(const SalesGapsRequest& request, QList<CopilotUtterance> transcript)
{
    return request.replacingTranscript(std::move(transcript));
}
AskRequest withTranscript(const AskRequest& request, QList<CopilotUtterance> transcript)
{
    // The fields are passed on one by one, so a field added to AskRequest must be added here too
    // or the second send loses it.
    return AskRequest::make(request.dealId, request.language, request.topic, request.question, std::move(transcript),
                            request.stageKey, request.objectives);
}
} // namespace

template <class Answer, class Request>
QCoro::Task<Answer> CopilotService::callHalvingOnce(net::Route route, Request request, CancellationToken token)
{
    // A co_await is not allowed inside a catch handler, so the error is carried out of it and the
    // second send happens below.
    std::optional<CopilotServiceError> firstFailure;
    try {
        // Passes a copy of the request, because the original is still needed for cutting the
        // transcript.
        co_return co_await call<Answer>(route, request, token);
    } catch (const CopilotServiceError& error) {
        if (!isPayloadTooLarge(error))
            throw;
        firstFailure = error;
    }
    const auto halved = halveTranscript(transcriptOf(request));
    // With nothing left to cut, the caller gets the first too-large error.
    if (!halved)
        throw *firstFailure;
    // The second outcome is final, even if it is too large again. For example, 7 utterances are
    // sent again as the newest 4.
    co_return co_await call<Answer>(route, withTranscript(request, *halved), token);
}

// Not a coroutine itself: it hands back the inner task, whose frame owns its own request and
// token.
QCoro::Task<SalesGapsResponse> CopilotService::salesGapsWithRetry(SalesGapsRequest request, CancellationToken token)
{
    return callHalvingOnce<SalesGapsResponse>(net::CoachEndpoints::salesGapsRoute, std::move(request), token);
}

// Has no in-flight guard, so several questions may be under way at once.
QCoro::Task<AskResponse> CopilotService::ask(AskRequest request, CancellationToken token)
{
    return callHalvingOnce<AskResponse>(net::CoachEndpoints::askRoute, std::move(request), token);
}

// From here on the operations use call() directly, so a payloadTooLarge reaches the caller without
// a second attempt.
QCoro::Task<ObjectionDetectResponse> CopilotService::detectObjection(ObjectionDetectRequest request,
                                                                     CancellationToken token)
{
    return call<ObjectionDetectResponse>(net::CoachEndpoints::objectionRoute, std::move(request), token);
}

QCoro::Task<ObjectionCardSet> CopilotService::objectionCards(ObjectionCardsRequest request, CancellationToken token)
{
    return call<ObjectionCardSet>(net::CoachEndpoints::objectionCardsRoute, std::move(request), token);
}

QCoro::Task<LiveDigestResponse> CopilotService::liveDigest(LiveDigestRequest request, CancellationToken token)
{
    return call<LiveDigestResponse>(net::CoachEndpoints::liveDigestRoute, std::move(request), token);
}

QCoro::Task<CopilotContextResponse> CopilotService::context(std::optional<QString> dealId, CopilotLanguage language,
                                                            CancellationToken token)
{
    return call<CopilotContextResponse>(net::CoachEndpoints::contextRoute,
                                        CopilotContextRequest{std::move(dealId), language}, token);
}

QCoro::Task<DealCandidatesResponse> CopilotService::dealCandidates(DealCandidatesRequest request,
                                                                   CancellationToken token)
{
    return call<DealCandidatesResponse>(net::CoachEndpoints::dealCandidatesRoute, std::move(request), token);
}

QCoro::Task<CopilotPrepareResponse> CopilotService::prepare(CopilotPrepareRequest request, CancellationToken token)
{
    return call<CopilotPrepareResponse>(net::CoachEndpoints::prepareRoute, std::move(request), token);
}

QCoro::Task<CopilotAvailability> CopilotService::status(CancellationToken token)
{
    return call<CopilotAvailability>(net::CoachEndpoints::statusRoute, std::nullopt, token);
}

} // namespace talvo::coach
