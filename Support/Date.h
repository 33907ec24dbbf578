#pragma once

#include <QDateTime>
#include <QString>

#include <compare>
#include <optional>
#include <string_view>

namespace talvo {

// A point in time as seconds since 1970-01-01 00:00:00 UTC. The wire and the
// files see it through the codings below; calendar arithmetic goes through
// QDateTime, never through multiples of 86,400 seconds.
struct Date {
    double secondsSince1970 = 0;

    // 2001-01-01 00:00:00 UTC, the epoch of "seconds since 2001" fields.
    static constexpr double referenceDateOffset = 978307200.0;

    static constexpr Date fromSecondsSince1970(double s) { return Date{s}; }
    static constexpr Date fromSecondsSince2001(double s) { return Date{s + referenceDateOffset}; }
    static constexpr Date fromMilliseconds(double ms) { return Date{ms / 1000.0}; }
    static Date fromQDateTime(const QDateTime& dateTime);

    constexpr double secondsSince2001() const { return secondsSince1970 - referenceDateOffset; }
    constexpr double milliseconds() const { return secondsSince1970 * 1000.0; }
    QDateTime toQDateTime() const; // UTC, millisecond precision

    constexpr Date addingSeconds(double seconds) const { return Date{secondsSince1970 + seconds}; }
    constexpr double secondsSince(Date earlier) const { return secondsSince1970 - earlier.secondsSince1970; }

    // ISO 8601: "2024-05-01T10:00:00Z", with an optional fraction of any
    // length and an optional offset ("Z", "+02:00", "+0200", "+02"). A text
    // without an offset is read as UTC. Anything else gives nothing.
    static std::optional<Date> fromIso8601(std::string_view text);
    static std::optional<Date> fromIso8601(const QString& text);
    // UTC with "Z"; withFraction adds milliseconds (".123").
    QString iso8601(bool withFraction = false) const;

    friend constexpr auto operator<=>(const Date&, const Date&) = default;
    friend constexpr bool operator==(const Date&, const Date&) = default;
};

} // namespace talvo
