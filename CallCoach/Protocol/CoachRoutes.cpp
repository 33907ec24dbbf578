/*
 * Maps each coach route to its server path and HTTP method, and lists the routes for callers that
 * go through them all. The mappings are pure functions without shared state. The ask request's
 * builder and the codecs of the ask, status and live digest bodies follow them.
 */
#include "CallCoach/Protocol/CoachRoutes.h"

#include "CallCoach/Protocol/SalesGaps.h"
#include "Support/Coding/Json.h"

namespace talvo::coach {

QList<CopilotRoute> allRoutes()
{
    // Written out by hand: a new route has to be added here as well as to the switch in path(),
    // since neither is derived from the other.
    return {CopilotRoute::salesGaps,      CopilotRoute::ask,     CopilotRoute::status,         CopilotRoute::objection,
            CopilotRoute::objectionCards, CopilotRoute::context, CopilotRoute::dealCandidates, CopilotRoute::prepare,
            CopilotRoute::liveDigest};
}

QString path(CopilotRoute route)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a route without a path.
    switch (route) {
    case CopilotRoute::salesGaps:
        return QStringLiteral("/api/copilot/sales-gaps");
    case CopilotRoute::ask:
        return QStringLiteral("/api/copilot/ask");
    case CopilotRoute::status:
        return QStringLiteral("/api/copilot/status");
    case CopilotRoute::objection:
        return QStringLiteral("/api/copilot/objection");
    case CopilotRoute::objectionCards:
        return QStringLiteral("/api/copilot/objection-cards");
    case CopilotRoute::context:
        return QStringLiteral("/api/copilot/context");
    case CopilotRoute::dealCandidates:
        return QStringLiteral("/api/copilot/deal-candidates");
    case CopilotRoute::prepare:
        return QStringLiteral("/api/copilot/prepare");
    case CopilotRoute::liveDigest:
        // The last segment is "digest", not the enumerator's name, so paths can't be derived from
        // the names.
        return QStringLiteral("/api/copilot/digest");
    }
    // Reached only by a value that matches no case above; the caller then gets a null string.
    return QString();
}

CopilotHTTPMethod method(CopilotRoute route)
{
    // Status is the one route read with GET. Any other value, including a route added later,
    // becomes POST unless it is named here.
    return route == CopilotRoute::status ? CopilotHTTPMethod::get : CopilotHTTPMethod::post;
}

AskRequest AskRequest::make(std::optional<QString> dealId, CopilotLanguage language, AskTopic topic,
                            std::optional<QString> question, QList<CopilotUtterance> transcriptTail,
                            const std::optional<QString>& stageKey,
                            const std::optional<QList<CallObjectiveInput>>& objectives)
{
    AskRequest request;
    // Must come before the move of dealId below, because the rule needs the deal id intact.
    request.stageKey = requestRules::stageKey(dealId, stageKey);
    request.dealId = std::move(dealId);
    request.language = language;
    request.topic = topic;
    request.question = std::move(question);
    request.transcriptTail = std::move(transcriptTail);
    request.objectives = requestRules::objectives(objectives);
    return request;
}

} // namespace talvo::coach

TALVO_DEFINE_JSON_CODEC(talvo::coach::AskRequest)
TALVO_DEFINE_JSON_CODEC(talvo::coach::AskResponse)
TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotAvailability)
TALVO_DEFINE_JSON_CODEC(talvo::coach::LiveDigestPrevious)
TALVO_DEFINE_JSON_CODEC(talvo::coach::LiveDigestSegment)
TALVO_DEFINE_JSON_CODEC(talvo::coach::LiveDigestRequest)
TALVO_DEFINE_JSON_CODEC(talvo::coach::LiveDigestResponse)
