/*
 * Holds the rules applied to outreach records once their fields are read, and the questions asked
 * of them afterwards. The afterDecode hooks clamp audience counts and settle read-only from the
 * kind, which isEditable then relies on. The enrolled count has its own codec because it is a
 * single number in memory but an object in JSON.
 */
#include "Models/Inbox/Communication.h"

#include "Support/Coding/Json.h"

#include <algorithm>

namespace talvo::models {

std::optional<QString> lifecycleLabel(CommunicationLifecycle lifecycle)
{
    // The table gives unknown no label text, so it is turned away before label() is asked.
    if (lifecycle == CommunicationLifecycle::unknown)
        return std::nullopt;
    return label(lifecycle);
}

bool isFinished(CommunicationLifecycle lifecycle)
{
    return lifecycle == CommunicationLifecycle::done || lifecycle == CommunicationLifecycle::cancelled;
}

void CommunicationAudienceStats::afterDecode()
{
    considered = std::max<qint64>(considered, 0);
    enrolled = std::max<qint64>(enrolled, 0);
    excluded = std::max<qint64>(excluded, 0);
}

bool CommunicationStep::isComplete() const
{
    // Each optional is tested before it is dereferenced, and trimming makes a template of blanks
    // count as empty.
    return subjectTemplate && !subjectTemplate->trimmed().isEmpty() && bodyTemplate
        && !bodyTemplate->trimmed().isEmpty();
}

bool Communication::hasAudience() const { return audienceEnrolled.has_value() || enrolledTotal > 0; }

bool Communication::isEditable() const
{
    // An unknown kind is not editable even when readOnly is false.
    return !readOnly && (kind == CommunicationKind::communication || kind == CommunicationKind::sequence);
}

void Communication::afterDecode(const DecodedKeys& keys)
{
    // A value that was read stands, even false on a campaign; only the default is replaced.
    if (!keys.wasRead("readOnly"))
        readOnly = kind == CommunicationKind::campaign || kind == CommunicationKind::external;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::CommunicationAudienceStats)
TALVO_DEFINE_JSON_CODEC(talvo::models::CommunicationLinkedCampaign)
TALVO_DEFINE_JSON_CODEC(talvo::models::CommunicationStep)
TALVO_DEFINE_JSON_CODEC(talvo::models::Communication)
TALVO_DEFINE_JSON_CODEC(talvo::models::CommunicationListResponse)

// Read through the whole statistics object, whose other counts cannot fail it.
bool talvo::JsonCodec<talvo::models::CommunicationEnrolledCount>::decode(const boost::json::value& v,
                                                                         models::CommunicationEnrolledCount& out,
                                                                         const Options& o, DecodeContext& ctx)
{
    models::CommunicationAudienceStats stats;
    if (!decodeValue(v, stats, o, ctx))
        return false;
    out.value = stats.enrolled;
    return true;
}

boost::json::value
talvo::JsonCodec<talvo::models::CommunicationEnrolledCount>::encode(const models::CommunicationEnrolledCount& value,
                                                                    const Options&, EncodeContext& ctx)
{
    // Only "enrolled" is written, so a count of 12 becomes {"enrolled": 12} and the other
    // statistics are not carried over.
    return detail::encodeRecord(value, ctx);
}
