/*
 * Converts between moments and UTC day texts through one formatter that fixes both zone and
 * pattern; the free functions forward to the shared instance.
 */
#include "Models/Quotes/QuoteDate.h"

#include <QDate>
#include <QDateTime>

namespace talvo::models {

QuoteDayFormatter::QuoteDayFormatter() : zone_(QTimeZone(QByteArrayLiteral("UTC")))
{
    // A system without the zone database keeps the plain UTC offset, which is the same day.
    if (!zone_.isValid())
        zone_ = QTimeZone::utc();
}

QString QuoteDayFormatter::string(Date moment) const
{
    const QDateTime dateTime = moment.toQDateTime();
    if (!dateTime.isValid())
        return QString();
    return dateTime.toTimeZone(zone_).date().toString(pattern());
}

std::optional<Date> QuoteDayFormatter::date(const QString& text) const
{
    const QDate day = QDate::fromString(text, pattern());
    if (!day.isValid())
        return std::nullopt;
    return Date::fromQDateTime(day.startOfDay(zone_));
}

namespace QuoteDate {

const QuoteDayFormatter& formatter()
{
    static const QuoteDayFormatter shared;
    return shared;
}

QString format(Date moment) { return formatter().string(moment); }

std::optional<Date> parse(const std::optional<QString>& text)
{
    if (!text || text->size() < 10)
        return std::nullopt;
    // Cutting before parsing lets a full timestamp through the strict day pattern.
    // "2025-03-15T23:30:00-05:00" yields 15 March at 00:00 UTC, although that moment falls on 16
    // March in UTC.
    return formatter().date(text->left(10));
}

} // namespace QuoteDate

} // namespace talvo::models
