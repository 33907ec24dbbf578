#pragma once

// The day of a quote date ("2025-03-15"): always the calendar day in UTC, so
// a quote dated from Rome just after midnight keeps the UTC day the service
// stores.

#include "Support/Date.h"

#include <QString>
#include <QTimeZone>

#include <optional>

namespace talvo::models {

// Gregorian days in the pattern "yyyy-MM-dd", read and written in one fixed
// zone, independent of the user's locale.
class QuoteDayFormatter {
public:
    QuoteDayFormatter();

    const QTimeZone& timeZone() const { return zone_; }
    static QString pattern() { return QStringLiteral("yyyy-MM-dd"); }

    // The day that holds `moment` in the formatter's zone; empty when the moment has no day.
    QString string(Date moment) const;
    // 00:00 of the day `text` names, in the formatter's zone; nothing unless the whole text is such a day.
    std::optional<Date> date(const QString& text) const;

private:
    QTimeZone zone_;
};

namespace QuoteDate {

// The one shared formatter, made on first use (safely from any thread) and only read afterwards.
const QuoteDayFormatter& formatter();

QString format(Date moment);

// The day of the first ten characters, at 00:00 UTC; whatever follows them (a
// time, an offset) is ignored. Nothing for no text, a shorter text or no day.
std::optional<Date> parse(const std::optional<QString>& text);

} // namespace QuoteDate

} // namespace talvo::models
