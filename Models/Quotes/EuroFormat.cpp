/*
 * Turns whole cents into a euro text in two passes: the locale writes the amount without grouping,
 * then groupDigits inserts the separators. Rounding comes before both, on the integer cents.
 */
#include "Models/Quotes/EuroFormat.h"

#include <QChar>

#include <cstdlib>

namespace talvo::models::EuroFormat {

namespace {

bool euroFormatIsDigit(QChar c) { return c.digitValue() >= 0; }

// The amount in euro, already rounded to `fractionDigits` with ties to even
// in exact integer arithmetic, so the formatter has nothing left to round.
double euroFormatRoundedEuros(qint64 cents, int fractionDigits)
{
    // Cents have two fraction digits at most, so nothing needs rounding here.
    if (fractionDigits >= 2)
        return static_cast<double>(cents) / 100.0;
    // The unit to round to, in cents. With no fraction digits 250 gives quotient 2 and twice ==
    // 100, a tie on an even quotient, so 2 euro; 350 gives 3, which is odd, so 4 euro.
    const qint64 step = fractionDigits == 1 ? 10 : 100;
    qint64 quotient = cents / step;
    const qint64 remainder = cents % step; // same sign as cents
    const qint64 twice = std::llabs(remainder) * 2;
    if (twice > step || (twice == step && quotient % 2 != 0))
        quotient += cents < 0 ? -1 : 1;
    // quotient * step never overflows: |quotient| <= |cents| / step + 1.
    return static_cast<double>(quotient) * static_cast<double>(step) / 100.0;
}

} // namespace

QString format(qint64 cents, int fractionDigits, const QLocale& locale)
{
    const int digits = fractionDigits < 0 ? 0 : fractionDigits;
    QLocale ungrouped = locale;
    // A separator already written by the locale would end the digit run that groupDigits looks
    // for.
    ungrouped.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const QString text =
        ungrouped.toCurrencyString(euroFormatRoundedEuros(cents, digits), QStringLiteral("\u20AC"), digits);
    QString separator = locale.groupSeparator();
    if (separator.isEmpty())
        separator = QStringLiteral(".");
    return groupDigits(text, separator);
}

QString groupDigits(const QString& text, const QString& separator)
{
    qsizetype start = 0;
    while (start < text.size() && !euroFormatIsDigit(text.at(start)))
        ++start;
    if (start == text.size())
        return text;
    qsizetype end = start;
    while (end < text.size() && euroFormatIsDigit(text.at(end)))
        ++end;
    const qsizetype runLength = end - start;
    if (runLength < 4)
        return text;

    QString grouped;
    grouped.reserve(runLength + (runLength / 3) * separator.size());
    grouped.append(text.at(start));
    for (qsizetype i = start + 1; i < end; ++i) {
        // end - i is the number of digits still to write, so 1234567 gets a separator before the 2
        // and before the 5.
        if ((end - i) % 3 == 0)
            grouped.append(separator);
        grouped.append(text.at(i));
    }
    return text.left(start) + grouped + text.mid(end);
}

} // namespace talvo::models::EuroFormat
