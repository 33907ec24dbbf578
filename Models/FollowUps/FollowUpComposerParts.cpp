/*
 * Supplies the wire names of follow-up tones and source kinds, the codecs of the follow-up
 * records, and the dates a decoded `ScheduledFollowUp` falls back on.
 */
#include "Models/FollowUps/FollowUpComposerParts.h"

#include "Support/Coding/DecodeSources.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

const EnumTable<FollowUpTone>& enumTable(FollowUpTone)
{
    using T = FollowUpTone;
    // This table names no catch-all value, unlike the one for source kinds below.
    static const auto table =
        EnumTable<T>::strict({{T::shorter, "shorter"}, {T::formal, "formal"}, {T::informal, "informal"}});
    return table;
}

const EnumTable<FollowUpSource::Kind>& enumTable(FollowUpSource::Kind)
{
    using K = FollowUpSource::Kind;
    static const auto table = EnumTable<K>::withUnknown(K::unknown,
                                                        {{K::interaction, "interaction"},
                                                         {K::transcript, "transcript"},
                                                         {K::deal, "deal"},
                                                         {K::card, "card"},
                                                         {K::unknown, "unknown"}});
    return table;
}

void ScheduledFollowUp::afterDecode(const DecodedKeys& keys)
{
    // The order matters: `updatedAt` copies `scheduledAt`, which must have its final value first.
    // When neither key was read, both dates therefore hold the same moment instead of two separate
    // clock readings.
    if (!keys.wasRead("scheduledAt"))
        scheduledAt = coding::decodeNow();
    if (!keys.wasRead("updatedAt"))
        updatedAt = scheduledAt;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpSource)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpBusinessInfo::Vertical)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpBusinessInfo)
TALVO_DEFINE_JSON_CODEC(talvo::models::ScheduledFollowUp)
