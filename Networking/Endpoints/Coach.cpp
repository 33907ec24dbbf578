/*
 * Holds the table of coaching calls and sends whichever row the caller picks. The row decides
 * method, path and time-out, and its raw rule makes callRoute hand back the bytes undecoded, so a
 * change in an answer's shape concerns the coach and not this code.
 */
#include "Networking/Endpoints/Coach.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

using namespace std::chrono_literals;

const Route CoachEndpoints::salesGapsRoute{Method::post, "api/copilot/sales-gaps", AnswerRule::raw, nullptr, 40s};
const Route CoachEndpoints::askRoute{Method::post, "api/copilot/ask", AnswerRule::raw, nullptr, 45s};
const Route CoachEndpoints::statusRoute{Method::get, "api/copilot/status", AnswerRule::raw};
// The shortest wait in the table, a tenth of the 60 s that prepare gets.
const Route CoachEndpoints::objectionRoute{Method::post, "api/copilot/objection", AnswerRule::raw, nullptr, 6s};
const Route CoachEndpoints::objectionCardsRoute{Method::post, "api/copilot/objection-cards", AnswerRule::raw, nullptr,
                                                30s};
const Route CoachEndpoints::contextRoute{Method::post, "api/copilot/context", AnswerRule::raw, nullptr, 15s};
const Route CoachEndpoints::dealCandidatesRoute{Method::post, "api/copilot/deal-candidates", AnswerRule::raw, nullptr,
                                                40s};
const Route CoachEndpoints::prepareRoute{Method::post, "api/copilot/prepare", AnswerRule::raw, nullptr, 60s};
const Route CoachEndpoints::liveDigestRoute{Method::post, "api/copilot/digest", AnswerRule::raw, nullptr, 30s};

QCoro::Task<QByteArray> CoachEndpoints::send(Route route, std::optional<QByteArray> body, CancellationToken token)
{
    // A missing body stays missing, as the status GET needs; an empty byte array would be a body
    // that was given.
    return callRoute<QByteArray>(client_, route, {.body = std::move(body)}, std::move(token));
}

} // namespace talvo::net
