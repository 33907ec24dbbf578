#pragma once

// The five settings that steer a workspace's sales lifecycle, read
// defensively: a missing, mistyped or out-of-range value gives its default
// (not the nearest bound), so the client always holds usable settings.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct SalesLifecycleSettings {
    // The numeric settings; the wire texts are their JSON keys.
    enum class Field { reopenAfterDays, renewalLeadDays, inboundFreshMinutes, inboundMaxAttempts };

    struct Range {
        qint64 lower;
        qint64 upper;
        bool contains(qint64 value) const { return lower <= value && value <= upper; }
        friend bool operator==(const Range&, const Range&) = default;
    };
    static Range range(Field field);

    bool kickoffOnWon = false;
    qint64 reopenAfterDays = 60;
    qint64 renewalLeadDays = 60;
    qint64 inboundFreshMinutes = 5;
    qint64 inboundMaxAttempts = 6;

    static SalesLifecycleSettings defaults() { return {}; }
    qint64 value(Field field) const;

    void afterDecode();

    static constexpr NotAnObject notAnObject = NotAnObject::fails;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kickoffOnWon, "kickoffOnWon", talvo::Field::lenient);
        v(r.reopenAfterDays, "reopenAfterDays", talvo::Field::lenient);
        v(r.renewalLeadDays, "renewalLeadDays", talvo::Field::lenient);
        v(r.inboundFreshMinutes, "inboundFreshMinutes", talvo::Field::lenient);
        v(r.inboundMaxAttempts, "inboundMaxAttempts", talvo::Field::lenient);
    }
    friend bool operator==(const SalesLifecycleSettings&, const SalesLifecycleSettings&) = default;
};

inline const EnumTable<SalesLifecycleSettings::Field>& enumTable(SalesLifecycleSettings::Field)
{
    using F = SalesLifecycleSettings::Field;
    static const auto table = EnumTable<F>::strict({
        {F::reopenAfterDays, "reopenAfterDays"},
        {F::renewalLeadDays, "renewalLeadDays"},
        {F::inboundFreshMinutes, "inboundFreshMinutes"},
        {F::inboundMaxAttempts, "inboundMaxAttempts"},
    });
    return table;
}

// Changes only the settings that are present. Values are sent unchecked:
// checking them against the ranges is the caller's business.
struct SalesLifecyclePatch {
    std::optional<bool> kickoffOnWon;
    std::optional<qint64> reopenAfterDays;
    std::optional<qint64> renewalLeadDays;
    std::optional<qint64> inboundFreshMinutes;
    std::optional<qint64> inboundMaxAttempts;

    static SalesLifecyclePatch changing(SalesLifecycleSettings::Field field, qint64 value);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kickoffOnWon, "kickoffOnWon");
        v(r.reopenAfterDays, "reopenAfterDays");
        v(r.renewalLeadDays, "renewalLeadDays");
        v(r.inboundFreshMinutes, "inboundFreshMinutes");
        v(r.inboundMaxAttempts, "inboundMaxAttempts");
    }
    friend bool operator==(const SalesLifecyclePatch&, const SalesLifecyclePatch&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::SalesLifecycleSettings)
TALVO_DECLARE_JSON_CODEC(talvo::models::SalesLifecyclePatch)
