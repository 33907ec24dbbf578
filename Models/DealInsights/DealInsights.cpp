/*
 * Turns deal insight values into what the views show: amounts as text, symbols and icons, and the
 * cases a picker offers. Money goes through currencySymbol, which searches Qt's locale data for a
 * symbol that suits the reader, and then through the locale's own currency format. Icons come from
 * the enumeration tables in the header, with a question mark where a category or reference type
 * has none.
 */
#include "Models/DealInsights/DealInsights.h"

#include "Models/Common/CurrencySymbol.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include <cmath>

namespace talvo::models {

// Prefers the symbol used in the locale's own language and territory, then the first non-empty one
// in the same language, then the first in any other language. CHF under it_IT therefore takes the
// symbol of it_CH. The code is compared exactly, and one that matches no locale is returned
// unchanged.
QString currencySymbol(const QString& code, const QLocale& locale)
{
    QString anyLanguage;
    QString sameLanguage;
    const auto candidates = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& candidate : candidates) {
        if (candidate.currencySymbol(QLocale::CurrencyIsoCode) != code)
            continue;
        const QString symbol = candidate.currencySymbol(QLocale::CurrencySymbol);
        if (candidate.language() == locale.language()) {
            if (candidate.territory() == locale.territory())
                return symbol;
            if (sameLanguage.isEmpty())
                sameLanguage = symbol;
        } else if (anyLanguage.isEmpty()) {
            anyLanguage = symbol;
        }
    }
    if (!sameLanguage.isEmpty())
        return sameLanguage;
    return anyLanguage.isEmpty() ? code : anyLanguage;
}

std::optional<QString> AskObjective::valueText() const
{
    if (!quantified || !value || !std::isfinite(*value))
        return std::nullopt;
    // Truncation drops the fraction on either side of zero: 12.9 gives "12" and -3.7 gives "-3".
    const double whole = std::trunc(*value);
    // 2^63 itself has no 64-bit form; every double below it in magnitude does.
    constexpr double limit = 9223372036854775808.0;
    // The bounds differ because -2^63 fits in qint64 and 2^63 does not; casting a double outside
    // the range is undefined behaviour.
    if (whole >= limit || whole < -limit)
        return std::nullopt;
    QString text = QString::number(static_cast<qint64>(whole));
    if (unit)
        text += QLatin1Char(' ') + *unit;
    return text;
}

std::optional<QString> ValueMap::formattedValue(const QLocale& locale) const
{
    if (!quantifiedValue || !std::isfinite(*quantifiedValue))
        return std::nullopt;
    // nearbyint follows the default rounding mode, half to even.
    const double whole = std::nearbyint(*quantifiedValue);
    // An absent currency means euro, but a stored one is used even if no locale knows it.
    const QString code = currency.value_or(QStringLiteral("EUR"));
    // Rounding -0.4 gives negative zero, which compares equal to 0.0 and is replaced so that no
    // minus sign appears. 2.5 shows as 2 and 3.5 as 4.
    const QString text = locale.toCurrencyString(whole == 0.0 ? 0.0 : whole, currencySymbol(code, locale), 0);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Both emoji tables give every case an icon, so no fallback is needed here.
QString emoji(AskUrgencyLevel level) { return QString::fromUtf8(enumTable(level).icon(level)); }

QString emoji(StakeholderSentiment sentiment) { return QString::fromUtf8(enumTable(sentiment).icon(sentiment)); }

QString systemImage(ValueMapCategory category)
{
    // The `unknown` row has no icon, so the pointer is tested before conversion.
    const char* icon = enumTable(category).icon(category);
    return icon ? QString::fromUtf8(icon) : QStringLiteral("questionmark.circle");
}

QString systemImage(WowCategory category)
{
    const char* icon = enumTable(category).icon(category);
    return icon ? QString::fromUtf8(icon) : QStringLiteral("questionmark.circle");
}

QString systemImage(ReferenceType type)
{
    const char* icon = enumTable(type).icon(type);
    return icon ? QString::fromUtf8(icon) : QStringLiteral("questionmark.circle");
}

// The argument only selects the overload; its value is ignored.
QList<ValueMapCategory> selectableCases(ValueMapCategory) { return casesWithoutUnknown<ValueMapCategory>(); }
QList<WowCategory> selectableCases(WowCategory) { return casesWithoutUnknown<WowCategory>(); }
QList<ReferenceType> selectableCases(ReferenceType) { return casesWithoutUnknown<ReferenceType>(); }
QList<ReferenceStatus> selectableCases(ReferenceStatus) { return casesWithoutUnknown<ReferenceStatus>(); }
QList<StakeholderRole> selectableCases(StakeholderRole) { return casesWithoutUnknown<StakeholderRole>(); }
QList<StakeholderSentiment> selectableCases(StakeholderSentiment)
{
    return casesWithoutUnknown<StakeholderSentiment>();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::AskObjective)
TALVO_DEFINE_JSON_CODEC(talvo::models::AskCompetitor)
TALVO_DEFINE_JSON_CODEC(talvo::models::ValueMap)
TALVO_DEFINE_JSON_CODEC(talvo::models::WowMoment)
TALVO_DEFINE_JSON_CODEC(talvo::models::SalesReference)
TALVO_DEFINE_JSON_CODEC(talvo::models::ValueMapInsert)
TALVO_DEFINE_JSON_CODEC(talvo::models::ValueMapTotals)
TALVO_DEFINE_JSON_CODEC(talvo::models::ValueMapResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::WowMomentInsert)
TALVO_DEFINE_JSON_CODEC(talvo::models::SalesReferenceInsert)
