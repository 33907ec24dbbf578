/*
 * Checks and repairs the weekly report after decoding, and offers the list and date helpers around
 * it. The afterDecode methods either throw, when an id or the week start is missing, or correct a
 * value in place. A throw from a deal or kill-list entry is absorbed by the list that holds it;
 * one from the report itself fails the report.
 */
#include "Models/Goals/WeeklyReport.h"

#include "Support/Coding/Json.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace talvo::models {

namespace {

// Each text stands in for the other when empty. If both are empty, both stay so.
void fillTitleAndLabel(QString& title, QString& label)
{
    if (title.isEmpty())
        title = label;
    if (label.isEmpty())
        label = title;
}

} // namespace

// The label falls back to the member title, not the parameter, which has been moved from by then.
// This relies on title being declared before label in the struct.
WeeklyReport::Deal::Deal(QString id_, QString title_, std::optional<QString> label_, std::optional<double> value_,
                         std::optional<QString> ownerName_, std::optional<qint64> silentDays_)
    : id(std::move(id_))
    , title(std::move(title_))
    , label(label_.value_or(title))
    , value(value_)
    , ownerName(std::move(ownerName_))
    , silentDays(silentDays_)
{
}

void WeeklyReport::Deal::afterDecode()
{
    if (id.isEmpty())
        throw DecodeFailure(QStringLiteral("Deal del report senza id"), "id");
    fillTitleAndLabel(title, label);
    if (silentDays && *silentDays < 0)
        silentDays = 0;
}

WeeklyReport::KillEntry::KillEntry(QString id_, QString title_, std::optional<QString> label_)
    : id(std::move(id_)), title(std::move(title_)), label(label_.value_or(title))
{
}

void WeeklyReport::KillEntry::afterDecode()
{
    if (id.isEmpty())
        throw DecodeFailure(QStringLiteral("Voce della kill list senza id"), "id");
    fillTitleAndLabel(title, label);
}

void WeeklyReport::Objective::afterDecode()
{
    pct = std::clamp<qint64>(pct, 0, 100);
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(gap >= 0))
        gap = 0;
}

std::optional<QString> WeeklyReport::Text::outcomeLine() const
{
    if (closedLine && lostLine)
        return *closedLine + u' ' + *lostLine;
    return closedLine ? closedLine : lostLine;
}

void WeeklyReport::afterDecode(const DecodedKeys& keys)
{
    if (weekStart.isEmpty())
        throw DecodeFailure(QStringLiteral("Report senza settimana"), "weekStart");
    // Asks whether the key was read, not whether the text is empty, so an empty text that was sent
    // stays as sent.
    if (!keys.wasRead("weekEnd"))
        weekEnd = weekStart;
}

QSet<QString> WeeklyReport::killListIds() const
{
    QSet<QString> ids;
    for (const KillEntry& entry : killList)
        ids.insert(entry.id);
    return ids;
}

WeeklyReport WeeklyReport::removingDeals(const QSet<QString>& ids) const
{
    WeeklyReport copy = *this;
    copy.stalled.removeIf([&ids](const Deal& d) { return ids.contains(d.id); });
    // Only the two lists shrink; counts, totals and isEmpty keep the service's figures.
    copy.killList.removeIf([&ids](const KillEntry& e) { return ids.contains(e.id); });
    return copy;
}

namespace WeeklyReportDates {

std::optional<Date> dateFromDay(const QString& day)
{
    const std::optional<QDate> parsed = parseGoalsDay(day);
    if (!parsed)
        return std::nullopt;
    // At noon UTC the moment falls on the same calendar day in zones from UTC-12 to UTC+11;
    // midnight would slip to the day before west of UTC.
    return Date::fromQDateTime(QDateTime(*parsed, QTime(12, 0), QTimeZone::utc()));
}

std::optional<QString> dayShiftedByWeeks(const QString& day, qint64 weeks)
{
    const std::optional<QDate> parsed = parseGoalsDay(day);
    qint64 days = 0;
    // Far past year 9999 either way: no four-digit day to give.
    constexpr qint64 farBeyond = 10'000'000;
    // The overflow test must come before the bounds, since days is only meaningful when the
    // product fits. The bounds then keep addDays within dates QDate can hold.
    if (!parsed || __builtin_mul_overflow(weeks, qint64(7), &days) || days > farBeyond || days < -farBeyond)
        return std::nullopt;
    const QDate shifted = parsed->addDays(days);
    if (!shifted.isValid() || shifted.year() < 0 || shifted.year() > 9999)
        return std::nullopt;
    // Zero-padded to the form that was parsed: "2025-03-03" moved by -1 week gives "2025-02-24".
    return QString::asprintf("%04d-%02d-%02d", shifted.year(), shifted.month(), shifted.day());
}

} // namespace WeeklyReportDates

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::WeeklyReport::Tally)
TALVO_DEFINE_JSON_CODEC(talvo::models::WeeklyReport::Deal)
TALVO_DEFINE_JSON_CODEC(talvo::models::WeeklyReport::WonTally)
TALVO_DEFINE_JSON_CODEC(talvo::models::WeeklyReport::KillEntry)
TALVO_DEFINE_JSON_CODEC(talvo::models::WeeklyReport::Objective)
TALVO_DEFINE_JSON_CODEC(talvo::models::WeeklyReport::Text)
TALVO_DEFINE_JSON_CODEC(talvo::models::WeeklyReport)
