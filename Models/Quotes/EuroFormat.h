#pragma once

// Euro amounts as people read them: the locale's own currency pattern (where
// the sign stands, the decimal separator, the minus), but every integer part
// of four digits or more grouped by threes, whatever the locale's grouping
// rules say (1234 is "1.234" in Italian too).

#include <QLocale>
#include <QString>

namespace talvo::models::EuroFormat {

// `cents` in euro with exactly `fractionDigits` fraction digits (rounded half
// to even when fewer than two; a negative count counts as 0), grouped with the
// locale's grouping separator, or "." where the locale has none.
QString format(qint64 cents, int fractionDigits, const QLocale& locale);

// `text` with its first run of digits grouped by threes from the right with
// `separator`; a digit is any character with a decimal value, in any script.
// A text whose first run is shorter than four digits comes back unchanged.
QString groupDigits(const QString& text, const QString& separator);

} // namespace talvo::models::EuroFormat
