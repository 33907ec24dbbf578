/*
 * Builds the ask request from loose arguments and defines the JSON codecs for the ask, status and
 * live digest bodies. The codecs follow each record's own field list, so a change to the wire
 * format belongs in the header.
 */
#include "CallCoach/Protocol/CoachBodies.h"

#include "CallCoach/Protocol/SalesGaps.h"
#include "Support/Coding/Json.h"

namespace talvo::coach {

AskRequest AskRequest::make(std::optional<QString> dealId, CopilotLanguage language, AskTopic topic,
                            std::optional<QString> question, QList<CopilotUtterance> transcriptTail,
                            const std::optional<QString>& stageKey,
                            const std::optional<QList<CallObjectiveInput>>& objectives)
{
    AskRequest request;
    // Worked out before dealId is moved on the next line; after the move, the rule would be
    // reading a moved-from value.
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

// These sit outside the namespace, so each type is named in full.
TALVO_DEFINE_JSON_CODEC(talvo::coach::AskRequest)
TALVO_DEFINE_JSON_CODEC(talvo::coach::AskResponse)
TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotAvailability)
TALVO_DEFINE_JSON_CODEC(talvo::coach::LiveDigestPrevious)
TALVO_DEFINE_JSON_CODEC(talvo::coach::LiveDigestSegment)
TALVO_DEFINE_JSON_CODEC(talvo::coach::LiveDigestRequest)
TALVO_DEFINE_JSON_CODEC(talvo::coach::LiveDigestResponse)
