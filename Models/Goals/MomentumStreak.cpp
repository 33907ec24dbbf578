#include "Models/Goals/MomentumStreak.h"

#include "Support/Coding/Json.h"

namespace talvo {

bool JsonCodec<models::MomentumStreakDay>::decode(const json::value& v, models::MomentumStreakDay& out, const Options&,
                                                  DecodeContext& ctx)
{
    if (v.is_string()) {
        out = models::MomentumStreakDay{};
        const std::string_view wire(v.get_string().data(), v.get_string().size());
        out.state = enumTable(models::MomentumDayState{}).decode(wire).value_or(models::MomentumDayState::unknown);
        return true;
    }
    return detail::decodeRecord(v, out, ctx);
}

json::value JsonCodec<models::MomentumStreakDay>::encode(const models::MomentumStreakDay& value, const Options&,
                                                         EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

bool JsonCodec<models::MomentumStreak>::decode(const json::value& v, models::MomentumStreak& out, const Options&,
                                               DecodeContext& ctx)
{
    detail::decodeRecord(v, out, ctx);
    out.shieldsUsed.clear();
    const json::value* used = v.get_object().if_contains("shieldsUsed");
    if (!used || !used->is_array())
        return true;
    for (const json::value& use : used->get_array()) {
        // A bare day, or an object whose "day" is the day; other entries are dropped.
        const json::value* day = &use;
        if (use.is_object())
            day = use.get_object().if_contains("day");
        if (day && day->is_string() && !day->get_string().empty())
            out.shieldsUsed.append(
                QString::fromUtf8(day->get_string().data(), static_cast<qsizetype>(day->get_string().size())));
    }
    return true;
}

json::value JsonCodec<models::MomentumStreak>::encode(const models::MomentumStreak& value, const Options&,
                                                      EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo
