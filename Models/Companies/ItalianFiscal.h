#pragma once

// Client-side format checks of a customer's Italian fiscal identifiers: VAT
// number, fiscal code, recipient (SDI) and IPA codes, PEC address, postal
// code, province and country. Pure functions; they judge format only, never
// which fields a company must have. Characters are user-perceived characters:
// an accented letter or a carriage return with its line feed counts as one,
// and only the plain ASCII letters and digits belong to the letter and digit
// classes.

#include "Models/Companies/CompanyFiscalData.h"
#include "Support/Coding/Enum.h"

#include <QHashFunctions>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

namespace talvo::models {

// A form field that the checks can report. No JSON form; the raw value is the case's name.
enum class CompanyFiscalField { vatNumber, fiscalCode, sdiCode, ipaCode, postalCode, province, countryCode, pec };

inline const EnumTable<CompanyFiscalField>& enumTable(CompanyFiscalField)
{
    using F = CompanyFiscalField;
    static const auto table = EnumTable<F>::strict({
        {F::vatNumber, "vatNumber"},
        {F::fiscalCode, "fiscalCode"},
        {F::sdiCode, "sdiCode"},
        {F::ipaCode, "ipaCode"},
        {F::postalCode, "postalCode"},
        {F::province, "province"},
        {F::countryCode, "countryCode"},
        {F::pec, "pec"},
    });
    return table;
}

inline size_t qHash(CompanyFiscalField field, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(field), seed);
}

namespace CompanyFiscalFieldRules {
// The field of one of the service's fiscal validation error codes (exact
// match, "VAT_INVALID" and the like), else nothing.
std::optional<CompanyFiscalField> fromErrorCode(const QString& errorCode);
} // namespace CompanyFiscalFieldRules

namespace ItalianFiscal {

// Accepted at the numeric positions of a personal fiscal code: the digits and
// the omocode letters that stand for them (never translated).
inline constexpr char16_t omocodeCharacters[] = u"0123456789LMNPQRSTUV";
// The month letters of a personal fiscal code, January to December.
inline constexpr char16_t monthLetters[] = u"ABCDEHLMPRST";
// The published odd-position values of the check character, by character value (A or 0 is 0).
inline constexpr std::array<int, 26> oddPositionValues{1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                                       20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// The twenty regions, as display texts.
const QStringList& regions();

// The country prefix and the number of a VAT number as typed: upper-cased,
// with spaces, tabs, line feeds, ".", "-" and "/" dropped; without a
// two-letter prefix the prefix is "IT".
std::pair<QString, QString> splitVATNumber(const QString& text);
// Eleven digits with a matching check digit; eleven zeros are refused.
bool isValidVATNumber(const QString& number);
// A personal code of 16 characters with its check character, or the
// numeric code of 11 digits judged as a VAT number.
bool isValidFiscalCode(const QString& code);
// Six letters or digits for a public administration, seven for every other type.
bool isValidSDICode(const QString& code, CustomerType customerType);
bool isValidIPACode(const QString& code);
// No code, a blank code or "IT" in any case.
bool isItalianCountry(const std::optional<QString>& countryCode);
// Five digits in Italy; abroad 2 to 12 letters, digits, spaces or hyphens,
// beginning and ending with a letter or digit.
bool isValidPostalCode(const QString& postalCode, const std::optional<QString>& countryCode);
// Two ASCII letters of either case: a country or a province code.
bool isValidTwoLetterCode(const QString& code);
// One "@" after a non-empty local part, no white space, and a domain whose
// last "." is neither its first nor its last character.
bool isValidPEC(const QString& pec);

} // namespace ItalianFiscal

// The values of a fiscal form; an empty text is a value not given.
struct CompanyFiscalInput {
    CustomerType customerType = CustomerType::business;
    QString vatNumber;
    QString fiscalCode;
    QString sdiCode;
    QString ipaCode;
    QString postalCode;
    QString province;
    QString countryCode;
    QString pec;

    // The fields whose given values fail their check. A foreign country
    // leaves the VAT number, the fiscal code and the province unchecked.
    QSet<CompanyFiscalField> invalidFields() const;

    friend bool operator==(const CompanyFiscalInput&, const CompanyFiscalInput&) = default;
};

size_t qHash(const CompanyFiscalInput& input, size_t seed = 0) noexcept;

} // namespace talvo::models
