#pragma once

// Case and accents folded the same way in every locale, for comparisons that
// must let "Città", "CITTA" and "città" meet.

#include <QString>

namespace talvo::models {

// Decomposed, non-spacing marks dropped, case-folded, composed again.
QString foldedCaseAndAccents(const QString& text);

} // namespace talvo::models
