/*
 * Converts points in time between seconds since 1970, QDateTime and ISO 8601 text. Parsing works
 * on bytes and does its own calendar arithmetic: fixed positions for date and time, then a cursor
 * over the optional fraction and offset, then one sum in seconds. Writing goes the other way
 * through QDateTime, which holds whole milliseconds, so finer fractions are lost there.
 */
#include "Support/Date.h"

#include <cmath>

namespace talvo {

Date Date::fromQDateTime(const QDateTime& dateTime)
{
    return Date{static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000.0};
}

QDateTime Date::toQDateTime() const
{
    // Rounds to the nearest millisecond; floor keeps halves going upwards for times before 1970
    // too.
    const double ms = std::floor(secondsSince1970 * 1000.0 + 0.5);
    // QDateTime covers far more than any sensible date; clamp to keep the cast defined.
    const double limit = 9.0e15;
    // NaN and infinities become the epoch, since neither could be cast to an integer.
    const double clamped = std::isfinite(ms) ? std::clamp(ms, -limit, limit) : 0.0;
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(clamped), Qt::UTC);
}

namespace {

// Reads exactly `count` ASCII digits; `out` is written on success only, and a text that is too
// short fails.
bool digits(std::string_view s, size_t pos, size_t count, int& out)
{
    if (pos + count > s.size())
        return false;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        const char c = s[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

// Days from 1970-01-01 to the given proleptic Gregorian date.
long long daysFromCivil(int y, int m, int d)
{
    // Years start in March here, so January and February belong to the year before and the leap
    // day comes last.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 gives era 4, year 369 of the era, day 306 of the year: 584388 + 135080 - 719468 =
    // 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// `m` must be 1 to 12, as it indexes the table.
int daysInMonth(int y, int m)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0))
        return 29;
    return days[m - 1];
}

} // namespace

std::optional<Date> Date::fromIso8601(std::string_view s)
{
    int year, month, day, hour, minute, second;
    // The length check must precede the direct indexing, which reaches s[16].
    if (!digits(s, 0, 4, year) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, month) || s[7] != '-'
        || !digits(s, 8, 2, day) || (s[10] != 'T' && s[10] != 't') || !digits(s, 11, 2, hour) || s[13] != ':'
        || !digits(s, 14, 2, minute) || s[16] != ':' || !digits(s, 17, 2, second))
        return std::nullopt;
    // The month is tested before daysInMonth uses it. Second 60 passes for leap seconds and lands
    // on the next minute's first second.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;

    size_t pos = 19;
    double fraction = 0;
    if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
        ++pos;
        double scale = 0.1;
        const size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            fraction += (s[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        // A separator needs at least one digit after it.
        if (pos == start)
            return std::nullopt;
    }

    int offsetSeconds = 0;
    if (pos < s.size()) {
        const char c = s[pos];
        if (c == 'Z' || c == 'z') {
            ++pos;
        } else if (c == '+' || c == '-') {
            int oh = 0, om = 0;
            if (!digits(s, pos + 1, 2, oh))
                return std::nullopt;
            size_t next = pos + 3;
            if (next < s.size()) {
                if (s[next] == ':')
                    ++next;
                if (!digits(s, next, 2, om))
                    return std::nullopt;
                next += 2;
            }
            if (oh > 23 || om > 59)
                return std::nullopt;
            // Subtracted below: 10:00 at +02:00 gives 7200 and so 08:00 UTC.
            offsetSeconds = (oh * 3600 + om * 60) * (c == '-' ? -1 : 1);
            pos = next;
        } else {
            return std::nullopt;
        }
    }
    if (pos != s.size())
        return std::nullopt;

    const long long days = daysFromCivil(year, month, day);
    const double seconds =
        static_cast<double>(days) * 86400.0 + hour * 3600.0 + minute * 60.0 + second - offsetSeconds + fraction;
    return Date{seconds};
}

std::optional<Date> Date::fromIso8601(const QString& text)
{
    // Named so that the bytes outlive the view passed on.
    const QByteArray utf8 = text.toUtf8();
    return fromIso8601(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

QString Date::iso8601(bool withFraction) const
{
    // This form rounds: 1.9996 seconds reads as 02.000.
    if (withFraction)
        return toQDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
    // Whole seconds, cut rather than rounded, so a time never reads as later than it was.
    const Date whole{std::floor(secondsSince1970)};
    return whole.toQDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

} // namespace talvo
