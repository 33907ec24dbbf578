/*
 * Checks log entries and proposals after their fields are read, tidies a proposal's deal ids, and
 * defines the JSON codecs.
 */
#include "Models/CallLearning/ObjectionLog.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

void ObjectionLogEntry::afterDecode() const
{
    if (id.isEmpty())
        throw DecodeFailure(QStringLiteral("obiezione senza id"), "id");
}

void ObjectionProposal::afterDecode(const DecodedKeys& keys)
{
    if (path.isEmpty() || !keys.wasRead("type"))
        throw DecodeFailure(QStringLiteral("proposta senza path o tipo"), "path");
    dealIds.clear();
    // Empty texts were read as absent, so "a", "" and null leave just "a".
    for (const auto& id : std::as_const(dealIdsAsRead))
        if (id)
            dealIds.append(*id);
    // The defaulted equality compares this list too, so leftovers could make proposals with equal
    // `dealIds` differ.
    dealIdsAsRead.clear();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::ObjectionLogEntry)
TALVO_DEFINE_JSON_CODEC(talvo::models::ObjectionLogList)
TALVO_DEFINE_JSON_CODEC(talvo::models::ObjectionLogCreateBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::ObjectionProposal)
TALVO_DEFINE_JSON_CODEC(talvo::models::ObjectionProposalList)
