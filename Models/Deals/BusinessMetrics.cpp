#include "Models/Deals/BusinessMetrics.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

qint64 CostIndexRow::estimatedHours() const
{
    // In whole numbers: a double holds no more than 53 bits, so large counts
    // would come back off by a few hours. The remainder has the sign of the
    // minutes, so a half hour moves the quotient away from zero either way.
    const qint64 whole = estimatedMinutes / 60;
    const qint64 rest = estimatedMinutes % 60;
    if (rest >= 30)
        return whole + 1;
    if (rest <= -30)
        return whole - 1;
    return whole;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::MetricCoverage)
TALVO_DEFINE_JSON_CODEC(talvo::models::CostIndexRow)
TALVO_DEFINE_JSON_CODEC(talvo::models::StalledDealRow)
TALVO_DEFINE_JSON_CODEC(talvo::models::FunnelStage)
TALVO_DEFINE_JSON_CODEC(talvo::models::RecurringRow)
TALVO_DEFINE_JSON_CODEC(talvo::models::BusinessMetricsResponse)

// Hand-written around the fields: the rows' shape depends on the metric's id.
bool talvo::JsonCodec<talvo::models::BusinessMetric>::decode(const boost::json::value& v,
                                                             talvo::models::BusinessMetric& out,
                                                             const talvo::Options& o, talvo::DecodeContext& ctx)
{
    using models::BusinessMetric;
    detail::decodeRecord(v, out, ctx);
    out.rows.reset();
    out.recurringRows.reset();
    const boost::json::value* rows = v.get_object().if_contains("rows");
    if (!rows || rows->is_null())
        return true;
    KeyGuard guard(ctx.path, "rows");
    if (out.metricId == QLatin1String(BusinessMetric::costIndexId)) {
        QList<models::CostIndexRow> list;
        decodeValue(*rows, list, o, ctx);
        out.rows = std::move(list);
    } else if (out.metricId == QLatin1String(BusinessMetric::recurringId)) {
        QList<models::RecurringRow> list;
        decodeValue(*rows, list, o, ctx);
        out.recurringRows = std::move(list);
    }
    return true;
}

boost::json::value talvo::JsonCodec<talvo::models::BusinessMetric>::encode(const talvo::models::BusinessMetric& value,
                                                                           const talvo::Options&,
                                                                           talvo::EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}
