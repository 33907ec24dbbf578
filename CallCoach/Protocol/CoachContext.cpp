/*
 * Defines the JSON codecs for the context warm-up request, its answer and versions.
 */
#include "CallCoach/Protocol/CoachContext.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotContextRequest)
TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotContextVersions)
TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotContextResponse)
