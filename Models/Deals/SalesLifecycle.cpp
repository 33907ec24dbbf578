/*
 * Bounds the numeric lifecycle settings and builds patches that change one of them. range() and
 * value() both switch on the same Field, so afterDecode() can test each number against its limits
 * and fetch the matching default through one helper. A patch made by changing() passes through
 * neither.
 */
#include "Models/Deals/SalesLifecycle.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

// Both ends are allowed: a lead time of 0 days is kept, while 0 fresh minutes is out of range and
// becomes 5.
SalesLifecycleSettings::Range SalesLifecycleSettings::range(Field field)
{
    switch (field) {
    case Field::reopenAfterDays:
        return {7, 365};
    case Field::renewalLeadDays:
        return {0, 365};
    case Field::inboundFreshMinutes:
        return {1, 240};
    case Field::inboundMaxAttempts:
        // The last case leaves the switch, so the final return serves it and still gives a result
        // for a Field value outside the enumeration.
        break;
    }
    return {1, 20};
}

qint64 SalesLifecycleSettings::value(Field field) const
{
    switch (field) {
    case Field::reopenAfterDays:
        return reopenAfterDays;
    case Field::renewalLeadDays:
        return renewalLeadDays;
    case Field::inboundFreshMinutes:
        return inboundFreshMinutes;
    case Field::inboundMaxAttempts:
        break;
    }
    return inboundMaxAttempts;
}

void SalesLifecycleSettings::afterDecode()
{
    // Out of range means the value is not to be trusted, so the default rather
    // than the nearest bound: 400 days reads as 60, not 365.
    const SalesLifecycleSettings fallback = defaults();
    // The member is taken by reference so the default lands in this record. Each call must pair a
    // member with its own Field, or it is judged by another setting's limits.
    const auto keepInRange = [&](qint64& member, Field field) {
        if (!range(field).contains(member))
            member = fallback.value(field);
    };
    keepInRange(reopenAfterDays, Field::reopenAfterDays);
    keepInRange(renewalLeadDays, Field::renewalLeadDays);
    keepInRange(inboundFreshMinutes, Field::inboundFreshMinutes);
    keepInRange(inboundMaxAttempts, Field::inboundMaxAttempts);
}

SalesLifecyclePatch SalesLifecyclePatch::changing(SalesLifecycleSettings::Field field, qint64 value)
{
    using Field = SalesLifecycleSettings::Field;
    SalesLifecyclePatch patch;
    switch (field) {
    case Field::reopenAfterDays:
        patch.reopenAfterDays = value;
        break;
    case Field::renewalLeadDays:
        patch.renewalLeadDays = value;
        break;
    case Field::inboundFreshMinutes:
        patch.inboundFreshMinutes = value;
        break;
    case Field::inboundMaxAttempts:
        patch.inboundMaxAttempts = value;
        break;
    }
    return patch;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::SalesLifecycleSettings)
TALVO_DEFINE_JSON_CODEC(talvo::models::SalesLifecyclePatch)
