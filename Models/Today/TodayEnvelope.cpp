/*
 * Ties the today page's small records to their wire form. Tables pair each enum case with its
 * text, two small rules classify an hour and check a digest item, and the macros at the end define
 * the codecs. A table is picked by overload on the enum type, so the value of the argument is
 * ignored. Apart from those tables nothing is kept between calls.
 */
#include "Models/Today/TodayEnvelope.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

const EnumTable<OggiGreetingMode>& enumTable(OggiGreetingMode)
{
    using M = OggiGreetingMode;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it.
    static const auto table =
        EnumTable<M>::withUnknown(M::unknown, {{M::big, "big"}, {M::small, "small"}, {M::unknown, "unknown"}});
    return table;
}

const EnumTable<OggiDayPhase>& enumTable(OggiDayPhase)
{
    using P = OggiDayPhase;
    static const auto table = EnumTable<P>::withUnknown(P::unknown,
                                                        {
                                                            {P::morning, "morning"},
                                                            {P::day, "day"},
                                                            {P::evening, "evening"},
                                                            {P::night, "night"},
                                                            {P::unknown, "unknown"},
                                                        });
    return table;
}

OggiDayPhase OggiDayPhases::forHour(qint64 hour)
{
    // Both ends of each range count and the ranges adjoin: 11 gives morning, 12 gives day. Moving
    // one bound means moving its neighbour as well, or the hours left between them fall through to
    // night.
    if (hour >= 5 && hour <= 11)
        return OggiDayPhase::morning;
    if (hour >= 12 && hour <= 17)
        return OggiDayPhase::day;
    if (hour >= 18 && hour <= 22)
        return OggiDayPhase::evening;
    return OggiDayPhase::night;
}

const EnumTable<OggiQuietReason>& enumTable(OggiQuietReason)
{
    using Q = OggiQuietReason;
    static const auto table = EnumTable<Q>::withUnknown(Q::unknown,
                                                        {
                                                            {Q::night, "night"},
                                                            {Q::inCall, "in_call"},
                                                            {Q::minGap, "min_gap"},
                                                            {Q::budget, "budget"},
                                                            {Q::nothingToSay, "nothing_to_say"},
                                                            {Q::unknown, "unknown"},
                                                        });
    return table;
}

void OggiEveningDigestItem::afterDecode(const DecodedKeys& keys)
{
    // The kind is read leniently, so a missing key would leave the same `unknown` as an unlisted
    // text. Only the set of received keys tells the two apart.
    if (!keys.contains("kind"))
        throw DecodeFailure(QStringLiteral("voce del digest senza kind"), "kind");
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::OggiGreeting)
TALVO_DEFINE_JSON_CODEC(talvo::models::OggiEveningDigestItem)
TALVO_DEFINE_JSON_CODEC(talvo::models::OggiEveningDigest)
TALVO_DEFINE_JSON_CODEC(talvo::models::OggiRelease)
TALVO_DEFINE_JSON_CODEC(talvo::models::OggiMore)
