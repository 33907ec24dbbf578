#pragma once

// The one gateway to the coach endpoints of the CRM service. It names each
// call by its row (Networking/Endpoints/Coach.h) and hands a typed body to a
// CopilotTransport, which does the HTTP, and gets a typed answer back. On top
// it refuses a second
// sales-gaps call while one is under way, sends a too-large sales-gaps or ask
// request once more with half its transcript, and turns every failure into one
// CopilotServiceError.
//
// Threads: the service runs on the thread that made it (the HTTP client's
// thread, the main thread in the app), which is its strand: operations
// interleave only where they wait for the transport, and the sales-gaps flag
// is tested and set with no suspension between, so two sales-gaps calls never
// both pass the guard.

#include "CallCoach/CallPrep/DealPreparation.h"
#include "CallCoach/Playbook/ObjectionCardSet.h"
#include "CallCoach/Protocol/CoachBodies.h"
#include "CallCoach/Protocol/CoachContext.h"
#include "CallCoach/Protocol/CoachErrors.h"
#include "CallCoach/Protocol/ObjectionDetection.h"
#include "CallCoach/Protocol/SalesGaps.h"
#include "Networking/Endpoints/Coach.h"
#include "Support/Async/CancellationToken.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <variant>

class QThread;

namespace talvo::coach {

// The bodies a coach request can carry; the status call carries none.
using CopilotRequestBody =
    std::variant<SalesGapsRequest, AskRequest, ObjectionDetectRequest, ObjectionCardsRequest, LiveDigestRequest,
                 CopilotContextRequest, DealCandidatesRequest, CopilotPrepareRequest>;
// The answers a coach request can get.
using CopilotAnswer =
    std::variant<SalesGapsResponse, AskResponse, ObjectionDetectResponse, ObjectionCardSet, LiveDigestResponse,
                 CopilotContextResponse, DealCandidatesResponse, CopilotPrepareResponse, CopilotAvailability>;

// A failure of the transport below the service.
struct CopilotTransportError : std::exception {
    enum class Kind {
        http,     // the server answered with a failure status
        network,  // no connection, or the exchange broke off
        decoding, // the answer did not decode
    };

    Kind kind = Kind::network;
    int status = 0;
    std::optional<QString> code; // the server's error code, when its answer carried one
    std::optional<double> retryAfterSeconds;

    static CopilotTransportError http(int status, std::optional<QString> code = std::nullopt,
                                      std::optional<double> retryAfterSeconds = std::nullopt)
    {
        CopilotTransportError error;
        error.kind = Kind::http;
        error.status = status;
        error.code = std::move(code);
        error.retryAfterSeconds = retryAfterSeconds;
        return error;
    }
    static CopilotTransportError of(Kind kind)
    {
        CopilotTransportError error;
        error.kind = kind;
        return error;
    }

    const char* what() const noexcept override;

    friend bool operator==(const CopilotTransportError& a, const CopilotTransportError& b)
    {
        if (a.kind != b.kind)
            return false;
        return a.kind != Kind::http
            || (a.status == b.status && a.code == b.code && a.retryAfterSeconds == b.retryAfterSeconds);
    }
};

// Thrown by a transport whose transfer was cancelled: the service reports `cancelled`, never a network failure.
struct CopilotCancelled : std::exception {
    const char* what() const noexcept override { return "cancelled"; }
};

class CopilotTransport {
public:
    virtual ~CopilotTransport() = default;

    // Sends `body` (none: no body at all) on the coach's row and decodes the
    // answer into the alternative that `expected` holds. May fail with
    // CopilotTransportError, CopilotCancelled or an error of its own.
    // Cancelling the token aborts the transfer. Safe to call while other
    // sends are under way.
    virtual QCoro::Task<CopilotAnswer> send(net::Route route, std::optional<CopilotRequestBody> body,
                                            CopilotAnswer expected, CancellationToken token) = 0;
};

// The service's description of an error, for logs: never a body or a transcript.
QString describe(const CopilotServiceError& error);

// The reason why coaching is unavailable, from a status answer; none when it is available.
std::optional<CopilotUnavailableReason> unavailableReason(const CopilotAvailability& status);

class CopilotService {
public:
    explicit CopilotService(std::unique_ptr<CopilotTransport> transport);
    ~CopilotService();
    CopilotService(const CopilotService&) = delete;
    CopilotService& operator=(const CopilotService&) = delete;

    // Each fails with CopilotServiceError only. Cancelling the token ends the
    // operation with `cancelled`.
    QCoro::Task<SalesGapsResponse> salesGaps(SalesGapsRequest request, CancellationToken token = {});
    QCoro::Task<AskResponse> ask(AskRequest request, CancellationToken token = {});
    QCoro::Task<ObjectionDetectResponse> detectObjection(ObjectionDetectRequest request, CancellationToken token = {});
    QCoro::Task<ObjectionCardSet> objectionCards(ObjectionCardsRequest request, CancellationToken token = {});
    QCoro::Task<LiveDigestResponse> liveDigest(LiveDigestRequest request, CancellationToken token = {});
    QCoro::Task<CopilotContextResponse> context(std::optional<QString> dealId, CopilotLanguage language,
                                                CancellationToken token = {});
    QCoro::Task<DealCandidatesResponse> dealCandidates(DealCandidatesRequest request, CancellationToken token = {});
    QCoro::Task<CopilotPrepareResponse> prepare(CopilotPrepareRequest request, CancellationToken token = {});
    QCoro::Task<CopilotAvailability> status(CancellationToken token = {});

    bool isSalesGapsInFlight() const { return salesGapsInFlight_; }

    // Any error of a request to the one error of the service.
    static CopilotServiceError mapError(const std::exception_ptr& error);
    static std::optional<QList<CopilotUtterance>> halveTranscript(const QList<CopilotUtterance>& transcript);

private:
    template <class Answer>
    QCoro::Task<Answer> call(net::Route route, std::optional<CopilotRequestBody> body, CancellationToken token);
    // A too-large request is sent once more with half its transcript.
    template <class Answer, class Request>
    QCoro::Task<Answer> callHalvingOnce(net::Route route, Request request, CancellationToken token);
    QCoro::Task<SalesGapsResponse> salesGapsWithRetry(SalesGapsRequest request, CancellationToken token);

    std::unique_ptr<CopilotTransport> transport_;
    QThread* strand_ = nullptr;
    bool salesGapsInFlight_ = false;
};

} // namespace talvo::coach
