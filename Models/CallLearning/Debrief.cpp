/*
 * Refuses objections that lack an essential part once their fields are read, and defines the
 * debrief's JSON codecs.
 */
#include "Models/CallLearning/Debrief.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

namespace talvo::models {

void DebriefObjection::afterDecode(const DecodedKeys& keys) const
{
    // An unreadable type leaves the member at `other`, so only the keys tell it from a sent
    // "other".
    if (!keys.wasRead("type"))
        throw DecodeFailure(QStringLiteral("obiezione del debrief senza tipo"), "type");
}

void LikelyObjection::afterDecode(const DecodedKeys& keys)
{
    if (!keys.wasRead("type") || question.isEmpty())
        throw DecodeFailure(QStringLiteral("scheda senza tipo o domanda"), "type");
    // Follows the type check, so a missing label never comes from the default type: "price" gives
    // "price".
    if (label.isEmpty())
        label = wireString(type);
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::DebriefLearning)
TALVO_DEFINE_JSON_CODEC(talvo::models::DebriefObjection)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptDebriefExtras)
TALVO_DEFINE_JSON_CODEC(talvo::models::ManualDebriefBody::Resolved)
TALVO_DEFINE_JSON_CODEC(talvo::models::ManualDebriefBody::Objection)
TALVO_DEFINE_JSON_CODEC(talvo::models::ManualDebriefBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::LikelyObjection)
