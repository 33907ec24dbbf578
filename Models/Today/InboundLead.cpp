/*
 * Checks decoded leads and works out what is shown about them: a name, the urgency level, the
 * running clock, the relative age and the attempt marks. afterDecode() refuses or repairs a lead
 * once its fields are read. The LeadWaitRules functions stand apart from the record: they take
 * plain numbers, keep no state, and can be called in any order.
 */
#include "Models/Today/InboundLead.h"

#include "Support/Coding/Json.h"

#include <algorithm>
#include <cmath>

namespace talvo::models {

// A name made only of spaces counts as absent, so contactName "  " with company "ABC" gives "ABC".
std::optional<QString> UnansweredInboundLead::displayName() const
{
    for (const auto* candidate : {&contactName, &company}) {
        if (*candidate) {
            const QString trimmed = (*candidate)->trimmed();
            if (!trimmed.isEmpty())
                return trimmed;
        }
    }
    return std::nullopt;
}

// The fields read leniently, so a createdAt that did not read leaves a default Date behind; only
// the decoded keys can tell it from a real arrival.
void UnansweredInboundLead::afterDecode(const DecodedKeys& keys)
{
    // The instant must also be one that the service's coding can write back.
    if (inboundLeadId.isEmpty() || !keys.wasRead("createdAt") || std::fabs(createdAt.milliseconds()) >= 9.2e18)
        throw DecodeFailure(QStringLiteral("lead senza id o arrivo"), "inboundLeadId", DecodeError::Kind::invalidValue);
    attempts = std::max<qint64>(0, attempts);
    maxAttempts = std::max<qint64>(0, maxAttempts);
}

namespace LeadWaitRules {

const EnumTable<Level>& enumTable(Level)
{
    static const auto table = EnumTable<Level>::strict({{Level::ok, "ok"}, {Level::warn, "warn"}, {Level::hot, "hot"}});
    return table;
}

Level level(double elapsed)
{
    if (elapsed < warnAfter)
        return Level::ok;
    if (elapsed < hotAfter)
        return Level::warn;
    return Level::hot;
}

namespace {

// Whole units of the elapsed seconds, toward minus infinity for the clock and
// toward zero for the age; 0 for what is negative, not finite, or has no
// signed 64-bit form.
qint64 leadWholeUnits(double value)
{
    // Casting a double outside the qint64 range is undefined. The bound is 2^63, the first value
    // that no longer fits, hence >= and not >.
    if (!std::isfinite(value) || value <= 0.0 || value >= 9223372036854775808.0)
        return 0;
    return static_cast<qint64>(std::floor(value));
}

QString leadTwoDigits(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

} // namespace

// Units are cut, not rounded: 3725 s gives 1 hour and "02" minutes, dropping the last 5 s.
Clock clock(double elapsed)
{
    const qint64 seconds = leadWholeUnits(elapsed);
    if (seconds < 3600)
        return Clock{Clock::Kind::minutesSeconds, seconds / 60, leadTwoDigits(seconds % 60)};
    return Clock{Clock::Kind::hoursMinutes, seconds / 3600, leadTwoDigits((seconds / 60) % 60)};
}

// 5400 s are 90 whole minutes, which read as 1 hour.
Ago ago(double elapsed)
{
    const qint64 minutes = std::isfinite(elapsed) ? leadWholeUnits(elapsed / 60.0) : 0;
    if (minutes < 1)
        return Ago{Ago::Kind::now, 0};
    if (minutes < 60)
        return Ago{Ago::Kind::minutes, minutes};
    if (minutes < 1440)
        return Ago{Ago::Kind::hours, minutes / 60};
    return Ago{Ago::Kind::days, minutes / 1440};
}

QList<bool> attemptDots(qint64 attempts, qint64 maxAttempts)
{
    const qint64 length = std::clamp<qint64>(maxAttempts, 0, maximumAttemptDots);
    // Bounded by the row's length, so 9 attempts out of 6 set six marks.
    const qint64 set = std::clamp<qint64>(attempts, 0, length);
    QList<bool> dots;
    dots.reserve(length);
    for (qint64 i = 0; i < length; ++i)
        dots.append(i < set);
    return dots;
}

} // namespace LeadWaitRules

} // namespace talvo::models

TALVO_DEFINE_JSON_DECODER(talvo::models::UnansweredInboundLead)
TALVO_DEFINE_JSON_DECODER(talvo::models::UnansweredInboundLeadsResponse)
