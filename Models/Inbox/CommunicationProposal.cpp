/*
 * Raises a negative audience count to 0, so that -3 becomes 0, and defines the JSON codecs of the
 * proposal records.
 */
#include "Models/Inbox/CommunicationProposal.h"

#include "Support/Coding/Json.h"

#include <algorithm>

namespace talvo::models {

void CommunicationProposal::afterDecode() { audienceCount = std::max<qint64>(audienceCount, 0); }

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::CommunicationProposal)
TALVO_DEFINE_JSON_CODEC(talvo::models::CommunicationProposalListResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::CommunicationProposalAcceptance)
