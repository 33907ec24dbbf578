#pragma once

// Locale-dependent date, time and list texts that Qt 6.4's QLocale cannot
// make: a date format from a skeleton ("EEEEdMMMMyyyyjmm": which fields, not
// their order or punctuation) and a joined list ("a, b and c"). Both come
// from ICU's data for the locale, so every language gets its own order,
// punctuation and 12- or 24-hour clock. Any thread; each thread keeps the
// date formats it has made, for the next that asks for one of them.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>

namespace talvo {

// The locale's own pattern (in ICU's pattern letters, which for the common
// fields are Qt's) for the fields a skeleton names. "jmm" asks for the
// locale's preferred hour cycle. An empty skeleton gives an empty pattern.
QString localizedDatePattern(const QString& skeleton, const QLocale& locale);

// `when` written with the locale's pattern for `skeleton`, in `when`'s own
// time zone (local time, UTC, an offset or a named zone). An invalid date
// gives an empty text.
QString formatDateSkeleton(const QDateTime& when, const QString& skeleton, const QLocale& locale);

// One skeleton's format for one locale, made once and used for many dates:
// making it (ICU's pattern generator) is what costs, not using it. Gives what
// formatDateSkeleton gives. Any thread.
class DateSkeletonFormat {
public:
    DateSkeletonFormat(const QString& skeleton, const QLocale& locale);
    ~DateSkeletonFormat();
    DateSkeletonFormat(DateSkeletonFormat&&) noexcept;
    DateSkeletonFormat& operator=(DateSkeletonFormat&&) noexcept;

    // `when` in its own time zone; an invalid date gives an empty text.
    QString format(const QDateTime& when) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// How long ago or ahead `when` is from `now`, in the locale's words, with a
// name where the language has one ("ieri", "yesterday", "tra 2 ore"); the
// largest whole unit from seconds to years, in full ("3 giorni fa").
QString formatRelativeDate(const QDateTime& when, const QDateTime& now, const QLocale& locale);

// The items joined as a sentence of the locale ("a, b e c" in Italian,
// "a, b, and c" in English). No items give an empty text, one gives itself.
QString formatList(const QStringList& items, const QLocale& locale);

} // namespace talvo
