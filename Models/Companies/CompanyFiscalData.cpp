/*
 * Answers two questions about a company's fiscal and address block: whether it holds anything
 * worth keeping, and how its address reads on one line. Both pass the texts through the same blank
 * test, so a text of white space alone counts as missing. The stored values are only read, never
 * trimmed in place.
 */
#include "Models/Companies/CompanyFiscalData.h"

#include "Support/Coding/Json.h"

#include <QStringList>

namespace talvo::models {

namespace {

// The text trimmed of white space and line breaks, or nothing when that leaves it empty.
std::optional<QString> filledFiscalText(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// Absent parts are skipped, so no separator is doubled or left dangling. Only presence is tested:
// an empty string would still be joined, so callers turn empty texts into nothing first.
QString joinFilledAddressParts(std::initializer_list<std::optional<QString>> parts, const QString& separator)
{
    QStringList filled;
    for (const auto& part : parts)
        if (part)
            filled.append(*part);
    return filled.join(separator);
}

} // namespace

QList<CustomerType> CustomerTypeRules::selectableCases()
{
    return {CustomerType::business, CustomerType::individual, CustomerType::pa};
}

bool CompanyFiscalData::hasAnyValue() const
{
    for (const auto* text : {&fiscalCode, &pec, &sdiCode, &addressStreet, &addressNumber, &postalCode, &province,
                             &region, &countryCode, &personFirstName, &personLastName, &ipaCode})
        if (filledFiscalText(*text))
            return true;
    // `business` is the default and `unknown` only an unread type, so neither counts as a value.
    return customerType == CustomerType::individual || customerType == CustomerType::pa;
}

std::optional<QString> CompanyFiscalData::formattedAddress(const std::optional<QString>& city) const
{
    const QString street =
        joinFilledAddressParts({filledFiscalText(addressStreet), filledFiscalText(addressNumber)}, QStringLiteral(" "));
    QString place = joinFilledAddressParts({filledFiscalText(postalCode), filledFiscalText(city)}, QStringLiteral(" "));
    // "00100 Roma" with "RM" becomes "00100 Roma (RM)"; without postal code and city only "(RM)"
    // remains, with no leading space.
    if (const auto filledProvince = filledFiscalText(province)) {
        if (!place.isEmpty())
            place += u' ';
        place += u'(' + *filledProvince + u')';
    }
    // Street and place are plain strings here, so an empty one must become nothing again;
    // otherwise a missing street would give ", Roma".
    const QString line = joinFilledAddressParts({street.isEmpty() ? std::nullopt : std::optional<QString>(street),
                                                 place.isEmpty() ? std::nullopt : std::optional<QString>(place)},
                                                QStringLiteral(", "));
    if (line.isEmpty())
        return std::nullopt;
    return line;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyFiscalData)
