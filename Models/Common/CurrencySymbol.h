#pragma once

#include <QLocale>
#include <QString>

namespace talvo::models {

// The symbol of an ISO 4217 currency code as `locale`'s language writes it:
// a locale of that language that uses the currency names it, the locale's
// own country first ("€" for EUR in English, as in Ireland; "$" for USD in
// the United States); otherwise any locale that uses it, else the code
// itself. (Defined beside the deal insights' money formatting.)
QString currencySymbol(const QString& code, const QLocale& locale);

} // namespace talvo::models
