#include "Models/Today/InboundLead.h"

#include "Models/Today/TodayJson.h"

#include <algorithm>
#include <cmath>

namespace talvo::models {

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
    if (!std::isfinite(value) || value <= 0.0 || value >= 9223372036854775808.0)
        return 0;
    return static_cast<qint64>(std::floor(value));
}

QString leadTwoDigits(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

} // namespace

Clock clock(double elapsed)
{
    const qint64 seconds = leadWholeUnits(elapsed);
    if (seconds < 3600)
        return Clock{Clock::Kind::minutesSeconds, seconds / 60, leadTwoDigits(seconds % 60)};
    return Clock{Clock::Kind::hoursMinutes, seconds / 3600, leadTwoDigits((seconds / 60) % 60)};
}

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
    const qint64 set = std::clamp<qint64>(attempts, 0, length);
    QList<bool> dots;
    dots.reserve(length);
    for (qint64 i = 0; i < length; ++i)
        dots.append(i < set);
    return dots;
}

} // namespace LeadWaitRules

} // namespace talvo::models

namespace talvo {

using models::UnansweredInboundLead;
using models::UnansweredInboundLeadsResponse;
namespace tj = models::todayjson;

bool JsonCodec<UnansweredInboundLead>::decode(const json::value& v, UnansweredInboundLead& out, const Options&,
                                              DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    const json::object& object = v.get_object();
    const auto id = tj::text(object, "inboundLeadId");
    const auto createdAt = tj::number(object, "createdAt");
    // The instant must also be one that the service's coding can write back.
    if (!id || id->isEmpty() || !createdAt || std::fabs(*createdAt) >= 9.2e18)
        throw DecodeFailure(QStringLiteral("lead senza id o arrivo"), "inboundLeadId");
    out = UnansweredInboundLead{};
    out.inboundLeadId = *id;
    out.createdAt = Date::fromMilliseconds(*createdAt);
    out.source = tj::text(object, "source").value_or(QStringLiteral("web_form"));
    out.contactId = tj::text(object, "contactId");
    out.contactName = tj::text(object, "contactName");
    out.company = tj::text(object, "company");
    out.attempts = std::max<qint64>(0, tj::integer(object, "attempts").value_or(0));
    out.maxAttempts = std::max<qint64>(0, tj::integer(object, "maxAttempts").value_or(6));
    return true;
}

// Read only: the service never receives these records.
json::value JsonCodec<UnansweredInboundLead>::encode(const UnansweredInboundLead&, const Options&, EncodeContext& ctx)
{
    ctx.fail(QStringLiteral("il lead in arrivo non si scrive"));
}

bool JsonCodec<UnansweredInboundLeadsResponse>::decode(const json::value& v, UnansweredInboundLeadsResponse& out,
                                                       const Options&, DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    out.items = tj::lossyList<UnansweredInboundLead>(v.get_object(), "items", ctx);
    return true;
}

json::value JsonCodec<UnansweredInboundLeadsResponse>::encode(const UnansweredInboundLeadsResponse&, const Options&,
                                                              EncodeContext& ctx)
{
    ctx.fail(QStringLiteral("la lista dei lead in arrivo non si scrive"));
}

} // namespace talvo
