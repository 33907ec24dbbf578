/*
 * Checks the form of Italian fiscal and address values by their text alone, with no lookup of
 * whether they exist. Texts are cut into user-perceived characters first, so lengths count what a
 * user sees and an accented letter does not pass as ASCII. CompanyFiscalInput::invalidFields runs
 * the single checks over a whole input, with country and customer type deciding which of them
 * apply. It reports fields by the same enum to which fromErrorCode maps error codes.
 */
#include "Models/Companies/ItalianFiscal.h"

#include "Models/Common/RecordHash.h"

#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace talvo::models {

namespace {

// The user-perceived characters of a text.
QStringList fiscalCharacters(const QString& text)
{
    QStringList characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // The finder starts at 0 and returns -1 past the end, so an empty text gives an empty list. An
    // "e" followed by a combining accent becomes one entry of two UTF-16 units.
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        characters.append(text.mid(start, end - start));
        start = end;
    }
    return characters;
}

bool isFiscalAsciiLetter(const QString& character)
{
    // A size other than 1 means a combining mark, a surrogate pair or a joined CR LF, none of
    // which is an ASCII letter.
    if (character.size() != 1)
        return false;
    const char16_t c = character.front().unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isFiscalAsciiDigit(const QString& character)
{
    return character.size() == 1 && character.front().unicode() >= u'0' && character.front().unicode() <= u'9';
}

bool isFiscalAsciiLetterOrDigit(const QString& character)
{
    return isFiscalAsciiLetter(character) || isFiscalAsciiDigit(character);
}

// A character whose first code point has the Unicode white-space property, line breaks included.
bool isFiscalWhiteSpace(const QString& character)
{
    return !character.isEmpty() && QChar::isSpace(character.toUcs4().front());
}

// One of the characters of a table (the table's characters are all ASCII).
bool isFiscalCharacterOf(const QString& character, QStringView table)
{
    return character.size() == 1 && table.contains(character.front());
}

// Horizontal white space: the space separators and the tab; line breaks are not blanks.
bool isFiscalBlank(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

// Unlike QString::trimmed, this keeps line breaks at the ends, so "12345\n" still fails as a
// postal code when passed straight to its check.
QString trimmedOfBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isFiscalBlank(text.at(begin)))
        ++begin;
    while (end > begin && isFiscalBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// True for an empty list, so callers also test the number of characters.
bool allFiscalCharacters(const QStringList& characters, bool (*test)(const QString&))
{
    return std::all_of(characters.cbegin(), characters.cend(), test);
}

// A letter's place in the alphabet (A is 0) or a digit's value.
int fiscalCharacterValue(const QString& character)
{
    // Expects one ASCII digit or upper-case letter; "a" would give 32, outside the alphabet.
    const char16_t c = character.front().unicode();
    return c >= u'0' && c <= u'9' ? c - u'0' : c - u'A';
}

// A missing or blank country counts as Italian, and so does " it ", since case and outer white
// space are ignored.
bool isForeignCountry(const std::optional<QString>& countryCode)
{
    if (!countryCode)
        return false;
    const QString trimmed = countryCode->trimmed();
    return !trimmed.isEmpty() && trimmed.toUpper() != QLatin1String("IT");
}

} // namespace

std::optional<CompanyFiscalField> CompanyFiscalFieldRules::fromErrorCode(const QString& errorCode)
{
    // The match is exact and case-sensitive. Country code and PEC have no entry, so no error code
    // leads to them.
    static const std::pair<const char*, CompanyFiscalField> codes[] = {
        {"VAT_INVALID", CompanyFiscalField::vatNumber},    {"FISCAL_CODE_INVALID", CompanyFiscalField::fiscalCode},
        {"SDI_CODE_INVALID", CompanyFiscalField::sdiCode}, {"IPA_INVALID", CompanyFiscalField::ipaCode},
        {"CAP_INVALID", CompanyFiscalField::postalCode},   {"PROVINCE_INVALID", CompanyFiscalField::province},
    };
    for (const auto& [code, field] : codes)
        if (errorCode == QLatin1String(code))
            return field;
    return std::nullopt;
}

const QStringList& ItalianFiscal::regions()
{
    static const QStringList list{
        QStringLiteral("Abruzzo"),
        QStringLiteral("Basilicata"),
        QStringLiteral("Calabria"),
        QStringLiteral("Campania"),
        QStringLiteral("Emilia-Romagna"),
        QStringLiteral("Friuli-Venezia Giulia"),
        QStringLiteral("Lazio"),
        QStringLiteral("Liguria"),
        QStringLiteral("Lombardia"),
        QStringLiteral("Marche"),
        QStringLiteral("Molise"),
        QStringLiteral("Piemonte"),
        QStringLiteral("Puglia"),
        QStringLiteral("Sardegna"),
        QStringLiteral("Sicilia"),
        QStringLiteral("Toscana"),
        QStringLiteral("Trentino-Alto Adige"),
        QStringLiteral("Umbria"),
        QStringLiteral("Valle d'Aosta"),
        QStringLiteral("Veneto"),
    };
    return list;
}

std::pair<QString, QString> ItalianFiscal::splitVATNumber(const QString& text)
{
    // Separators are dropped wherever they stand: "it 012.345-67" gives "IT" and "01234567". Any
    // two leading letters are taken as the prefix, whether or not such a country exists. Otherwise
    // "IT" is assumed, so "A1" gives "IT" and "A1".
    QStringList kept;
    for (const QString& character : fiscalCharacters(text.toUpper())) {
        static const QStringList dropped{QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("\n"),
                                         QStringLiteral("."), QStringLiteral("-"),  QStringLiteral("/")};
        if (!dropped.contains(character))
            kept.append(character);
    }
    if (kept.size() >= 2 && isFiscalAsciiLetter(kept.at(0)) && isFiscalAsciiLetter(kept.at(1)))
        return {kept.at(0) + kept.at(1), kept.mid(2).join(QString())};
    return {QStringLiteral("IT"), kept.join(QString())};
}

bool ItalianFiscal::isValidVATNumber(const QString& number)
{
    const QStringList digits = fiscalCharacters(trimmedOfBlanks(number));
    if (digits.size() != 11 || !allFiscalCharacters(digits, isFiscalAsciiDigit))
        return false;
    // The check digit of eleven zeros matches, but no such number is ever issued.
    if (digits.join(QString()) == QLatin1String("00000000000"))
        return false;
    // Every second digit is doubled, less 9 when the double has two digits. For 12345678903 the
    // plain digits 1, 3, 5, 7, 9 add 25 and the doubled 2, 4, 6, 8, 0 add 4 + 8 + 3 + 7 + 0 = 22.
    // The sum 47 leaves 7, so the check digit must be 3.
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        const int digit = fiscalCharacterValue(digits.at(i));
        if (i % 2 == 0)
            sum += digit;
        else
            sum += digit < 5 ? 2 * digit : 2 * digit - 9;
    }
    const int remainder = sum % 10;
    // With remainder 0 the subtraction would give 10, which no single digit can match.
    const int expected = remainder == 0 ? 0 : 10 - remainder;
    return fiscalCharacterValue(digits.at(10)) == expected;
}

bool ItalianFiscal::isValidFiscalCode(const QString& code)
{
    // Upper case comes first because the letter values count from "A". White space is removed
    // inside the code too, so a code typed in groups is accepted.
    QStringList characters = fiscalCharacters(code.toUpper());
    characters.removeIf(isFiscalWhiteSpace);
    // A fiscal code of eleven digits has the form of a VAT number and follows its check digit
    // rule.
    if (characters.size() == 11 && allFiscalCharacters(characters, isFiscalAsciiDigit))
        return isValidVATNumber(characters.join(QString()));
    if (characters.size() != 16)
        return false;

    // The shape is tested before the sum because fiscalCharacterValue expects a digit or an
    // upper-case letter, and its result is used as an index into oddPositionValues. Indexes 0 to
    // 5, 11 and 15 take letters, 8 a month letter, and the rest a character of the omocode table.
    const QStringView omocode(omocodeCharacters);
    const QStringView months(monthLetters);
    for (int i = 0; i < 16; ++i) {
        const QString& character = characters.at(i);
        bool fits = false;
        if (i < 6 || i == 11 || i == 15)
            fits = isFiscalAsciiLetter(character);
        else if (i == 8)
            fits = isFiscalCharacterOf(character, months);
        else
            fits = isFiscalCharacterOf(character, omocode);
        if (!fits)
            return false;
    }

    // The sixteenth character is left out of the sum, as it is the check letter. The digit 1 and
    // the letter B both have the value 1, so one table serves digits and letters.
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        const int value = fiscalCharacterValue(characters.at(i));
        // Positions count from 1: the even indexes are the odd positions.
        sum += i % 2 == 0 ? oddPositionValues.at(static_cast<std::size_t>(value)) : value;
    }
    // The remainder counts from A: a sum of 126 leaves 22, which asks for "W".
    const QChar expected(u'A' + sum % 26);
    return characters.at(15) == QString(expected);
}

bool ItalianFiscal::isValidSDICode(const QString& code, CustomerType customerType)
{
    const QStringList characters = fiscalCharacters(trimmedOfBlanks(code).toUpper());
    // Any type but `pa`, `unknown` included, needs seven characters.
    const qsizetype length = customerType == CustomerType::pa ? 6 : 7;
    return characters.size() == length && allFiscalCharacters(characters, isFiscalAsciiLetterOrDigit);
}

bool ItalianFiscal::isValidIPACode(const QString& code)
{
    const QStringList characters = fiscalCharacters(trimmedOfBlanks(code));
    return characters.size() == 6 && allFiscalCharacters(characters, isFiscalAsciiLetterOrDigit);
}

bool ItalianFiscal::isItalianCountry(const std::optional<QString>& countryCode)
{
    return !isForeignCountry(countryCode);
}

// The country picks the rule: exactly five digits for Italy or no country, a loose form for the
// others. "AB1 2CD" passes abroad, while "-1234" fails on its first character.
bool ItalianFiscal::isValidPostalCode(const QString& postalCode, const std::optional<QString>& countryCode)
{
    const QStringList characters = fiscalCharacters(trimmedOfBlanks(postalCode));
    if (!isForeignCountry(countryCode))
        return characters.size() == 5 && allFiscalCharacters(characters, isFiscalAsciiDigit);
    if (characters.size() < 2 || characters.size() > 12)
        return false;
    if (!isFiscalAsciiLetterOrDigit(characters.first()) || !isFiscalAsciiLetterOrDigit(characters.last()))
        return false;
    return allFiscalCharacters(characters, [](const QString& character) {
        return isFiscalAsciiLetterOrDigit(character) || character == QLatin1String(" ")
            || character == QLatin1String("-");
    });
}

bool ItalianFiscal::isValidTwoLetterCode(const QString& code)
{
    // Only the form is checked, in either case: "ZZ" passes. Province and country codes share this
    // test.
    const QStringList characters = fiscalCharacters(trimmedOfBlanks(code));
    return characters.size() == 2 && allFiscalCharacters(characters, isFiscalAsciiLetter);
}

bool ItalianFiscal::isValidPEC(const QString& pec)
{
    const QStringList characters = fiscalCharacters(trimmedOfBlanks(pec));
    if (std::any_of(characters.cbegin(), characters.cend(), isFiscalWhiteSpace))
        return false;
    const QString at = QStringLiteral("@");
    // With exactly one "@", the index found below is the only place to split the address.
    if (characters.count(at) != 1)
        return false;
    const qsizetype atIndex = characters.indexOf(at);
    if (atIndex == 0)
        return false;
    const QStringList domain = characters.mid(atIndex + 1);
    const qsizetype lastDot = domain.lastIndexOf(QStringLiteral("."));
    return lastDot > 0 && lastDot < domain.size() - 1;
}

QSet<CompanyFiscalField> CompanyFiscalInput::invalidFields() const
{
    // Blank fields are never reported, so this does not tell whether a required value is missing.
    QSet<CompanyFiscalField> invalid;
    const QString country = countryCode.trimmed();
    // A malformed country such as "ITA" is reported itself and also counts as foreign, which turns
    // off the VAT, fiscal code and province checks.
    const bool italian = country.isEmpty() || country.toUpper() == QLatin1String("IT");
    if (!country.isEmpty() && !ItalianFiscal::isValidTwoLetterCode(country))
        invalid.insert(CompanyFiscalField::countryCode);

    const QString vat = vatNumber.trimmed();
    if (italian && !vat.isEmpty()) {
        // A number with another country's prefix is that country's business.
        const auto [prefix, number] = ItalianFiscal::splitVATNumber(vat);
        // A number without a prefix comes back as "IT" and is checked; "DE123" is passed over.
        if (prefix == QLatin1String("IT") && !ItalianFiscal::isValidVATNumber(number))
            invalid.insert(CompanyFiscalField::vatNumber);
    }

    const QString fiscal = fiscalCode.trimmed();
    if (italian && !fiscal.isEmpty() && !ItalianFiscal::isValidFiscalCode(fiscal))
        invalid.insert(CompanyFiscalField::fiscalCode);

    // Checked for every country, unlike the province, because isValidPostalCode has a rule for
    // foreign codes as well.
    const QString postal = postalCode.trimmed();
    if (!postal.isEmpty()
        && !ItalianFiscal::isValidPostalCode(postal, country.isEmpty() ? std::nullopt : std::optional(country)))
        invalid.insert(CompanyFiscalField::postalCode);

    const QString provinceCode = province.trimmed();
    if (italian && !provinceCode.isEmpty() && !ItalianFiscal::isValidTwoLetterCode(provinceCode))
        invalid.insert(CompanyFiscalField::province);

    // A public administration is reached through its IPA office code, everyone else through the SDI code.
    if (customerType == CustomerType::pa) {
        // Only the code that fits the customer type is looked at, so a malformed SDI code left in
        // the input of a `pa` customer is not reported.
        const QString ipa = ipaCode.trimmed();
        if (!ipa.isEmpty() && !ItalianFiscal::isValidIPACode(ipa))
            invalid.insert(CompanyFiscalField::ipaCode);
    } else {
        const QString sdi = sdiCode.trimmed();
        if (!sdi.isEmpty() && !ItalianFiscal::isValidSDICode(sdi, customerType))
            invalid.insert(CompanyFiscalField::sdiCode);
    }

    // Checked whatever the country or customer type.
    const QString certified = pec.trimmed();
    if (!certified.isEmpty() && !ItalianFiscal::isValidPEC(certified))
        invalid.insert(CompanyFiscalField::pec);
    return invalid;
}

size_t qHash(const CompanyFiscalInput& input, size_t seed) noexcept
{
    using hashing::hashValue;
    // Each result seeds the next step, so the order of the fields is part of the hash.
    seed = hashValue(input.customerType, seed);
    for (const QString* text : {&input.vatNumber, &input.fiscalCode, &input.sdiCode, &input.ipaCode, &input.postalCode,
                                &input.province, &input.countryCode, &input.pec})
        seed = hashValue(*text, seed);
    return seed;
}

} // namespace talvo::models
