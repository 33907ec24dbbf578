/*
 * Checks the validation rules for Italian company data: VAT numbers, fiscal codes, recipient and
 * office codes, postal codes, provinces and certified mail addresses. The first tests probe the
 * single rules with tables of accepted and rejected text, and one generates personal codes to test
 * the check letter more broadly. A later test passes whole forms through invalidFields, where the
 * customer type and the country decide which rules apply. The last one covers the mapping from
 * error codes to fields and the fixed tables.
 */
#include "Models/Companies/ItalianFiscal.h"
#include "Support/Coding/WireText.h"

#include <gtest/gtest.h>

#include <random>

using namespace talvo;
using namespace talvo::models;

TEST(ItalianFiscalChecks, VatNumbers)
{
    // Spaces, dots, hyphens and slashes are removed, so "IT 012.345-678/90" splits into IT and
    // 01234567890. Two leading ASCII letters form the prefix, in upper case; without them it is
    // IT. A single letter or an accented one therefore stays in the number. Line breaks and
    // underscores are not separators and remain, to be rejected by validation.
    const std::tuple<QString, QString, QString> splits[] = {
        {QStringLiteral("IT 012.345-678/90"), QStringLiteral("IT"), QStringLiteral("01234567890")},
        {QStringLiteral("it01234567897"), QStringLiteral("IT"), QStringLiteral("01234567897")},
        {QStringLiteral("DE123"), QStringLiteral("DE"), QStringLiteral("123")},
        {QStringLiteral("01234567897"), QStringLiteral("IT"), QStringLiteral("01234567897")},
        {QStringLiteral("D"), QStringLiteral("IT"), QStringLiteral("D")},
        {QStringLiteral("FR"), QStringLiteral("FR"), QString()},
        {QStringLiteral("\u00c9S123"), QStringLiteral("IT"), QStringLiteral("\u00c9S123")},
        {QStringLiteral("0123\r\n4567897"), QStringLiteral("IT"), QStringLiteral("0123\r\n4567897")},
        {QStringLiteral("0123_4567897"), QStringLiteral("IT"), QStringLiteral("0123_4567897")},
    };
    for (const auto& [text, prefix, number] : splits)
        EXPECT_EQ(ItalianFiscal::splitVATNumber(text), std::pair(prefix, number)) << text.toStdString();

    const std::pair<QString, bool> numbers[] = {
        {QStringLiteral("01234567897"), true},       {QStringLiteral(" \t01234567897 "), true},
        {QStringLiteral("02180570976"), true},       {QStringLiteral("01234567890"), false},
        {QStringLiteral("00000000000"), false},      {QStringLiteral("0123456789"), false},
        {QStringLiteral("012345678977"), false},     {QStringLiteral("0123456789A"), false},
        {QStringLiteral("0123456789\uff17"), false}, {QStringLiteral("01234567897\n"), false},
    };
    for (const auto& [number, valid] : numbers)
        EXPECT_EQ(ItalianFiscal::isValidVATNumber(number), valid) << number.toStdString();
}

TEST(ItalianFiscalChecks, FiscalCodes)
{
    // A code is either 16 characters with a check letter or 11 digits that pass the VAT check. For
    // AAAAAA00A00A000 the eight odd places score 1 each and the even ones 0, and 8 stands for I.
    // Whitespace is removed anywhere, line breaks included, and case is ignored. Letters such as
    // L, R, M and S may replace digits, but W may not, and F is not a month letter.
    const std::pair<QString, bool> codes[] = {
        {QStringLiteral("AAAAAA00A00A000I"), true},   {QStringLiteral("AAAAAA00A00A000H"), false},
        {QStringLiteral("aaaaaa 00a00 a000i"), true}, {QStringLiteral("RSIZPU31L50T390K"), true},
        {QStringLiteral("RSSMRA85T10A562T"), false},  {QStringLiteral("RSSMRA\r\n85T10A562S"), true},
        {QStringLiteral("RSSMRALRTLMALSRW"), true},   {QStringLiteral("AAAAAALLA00A000I"), false},
        {QStringLiteral("AAAAAA00F00A000I"), false},  {QStringLiteral("AAAAA100A00A000I"), false},
        {QStringLiteral("AAAAAA0WA00A000I"), false},  {QStringLiteral("AAAAAA00A001000I"), false},
        {QStringLiteral("AAAAAA00A00A000"), false},   {QStringLiteral("AAAAAA00A00A000I1"), false},
        {QStringLiteral("01234567897"), true},        {QStringLiteral("0123456 7897"), true},
        {QStringLiteral("01234567890"), false},       {QStringLiteral("00000000000"), false},
        {QStringLiteral("0123456789A"), false},       {QString(), false},
    };
    for (const auto& [code, valid] : codes)
        EXPECT_EQ(ItalianFiscal::isValidFiscalCode(code), valid) << code.toStdString();

    // L in positions 7 and 8 passes the structure; the check character then decides.
    int lettersAccepted = 0;
    // Adding the boolean counts the accepted letters; exactly one of the 26 must complete the
    // body.
    for (char16_t last = u'A'; last <= u'Z'; ++last)
        lettersAccepted += ItalianFiscal::isValidFiscalCode(QStringLiteral("AAAAAALLA00A000") + QChar(last));
    EXPECT_EQ(lettersAccepted, 1);
}

TEST(ItalianFiscalChecks, GeneratedPersonalCodesHaveExactlyOneCheckLetter)
{
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // These tables come from the validator itself, so the generated codes stay within what it
    // accepts. No length is passed, so the arrays must end in a zero.
    const QString omocode = QString::fromUtf16(ItalianFiscal::omocodeCharacters);
    const QString months = QString::fromUtf16(ItalianFiscal::monthLetters);
    // The fixed seed makes a failing body reproducible on the next run with the same standard
    // library.
    std::mt19937 random(20261216);
    const auto pick = [&random](const QString& from) {
        // The distribution includes its upper bound, hence size minus one. An empty string would
        // give an invalid range, so the tables must not be empty.
        return from.at(std::uniform_int_distribution<qsizetype>(0, from.size() - 1)(random));
    };
    for (int round = 0; round < 500; ++round) {
        QString body;
        // Counted from zero, places 0 to 5 and 11 are letters, 8 is the month, and the remaining
        // seven are digit places that may also hold replacement letters.
        for (int i = 0; i < 15; ++i) {
            if (i < 6 || i == 11)
                body += pick(letters);
            else if (i == 8)
                body += pick(months);
            else
                body += pick(omocode);
        }
        QStringList accepted;
        for (const QChar last : letters)
            if (ItalianFiscal::isValidFiscalCode(body + last))
                accepted.append(body + last);
        // No accepted letter would mean a valid structure was refused, and two would mean the
        // check is ambiguous. It also guards the first() call below.
        ASSERT_EQ(accepted.size(), 1) << body.toStdString();
        EXPECT_TRUE(ItalianFiscal::isValidFiscalCode(accepted.first().toLower())) << accepted.first().toStdString();
    }
}

TEST(ItalianFiscalChecks, RecipientAndOfficeCodes)
{
    // The length depends on the customer type: six characters for pa, seven for the others,
    // unknown included. So "ABC123" passes for pa alone and "0000000" for the rest. Lower case and
    // outer spaces or tabs are accepted; a hyphen, an accented letter or a trailing line break is
    // not.
    const std::tuple<QString, CustomerType, bool> sdi[] = {
        {QStringLiteral("ABC123"), CustomerType::pa, true},
        {QStringLiteral("ABC123"), CustomerType::business, false},
        {QStringLiteral("ABC123"), CustomerType::individual, false},
        {QStringLiteral("ABC123"), CustomerType::unknown, false},
        {QStringLiteral("m5uxcr1"), CustomerType::business, true},
        {QStringLiteral(" M5UXCR1\t"), CustomerType::individual, true},
        {QStringLiteral("0000000"), CustomerType::business, true},
        {QStringLiteral("0000000"), CustomerType::pa, false},
        {QStringLiteral("M5UX-R1"), CustomerType::business, false},
        {QStringLiteral("M5UX\u00c0R1"), CustomerType::business, false},
        {QStringLiteral("M5UXCR1\n"), CustomerType::business, false},
    };
    for (const auto& [code, type, valid] : sdi)
        EXPECT_EQ(ItalianFiscal::isValidSDICode(code, type), valid) << code.toStdString() << " " << wireText(type);

    // Exactly six letters or digits after trimming, in either case.
    const std::pair<QString, bool> ipa[] = {
        {QStringLiteral("UF1234"), true}, {QStringLiteral("uf12ab"), true},   {QStringLiteral(" UF1234 "), true},
        {QStringLiteral("UF123"), false}, {QStringLiteral("UF12345"), false}, {QStringLiteral("UF_234"), false},
    };
    for (const auto& [code, valid] : ipa)
        EXPECT_EQ(ItalianFiscal::isValidIPACode(code), valid) << code.toStdString();
}

TEST(ItalianFiscalChecks, CountriesPostalCodesAndProvinces)
{
    // A missing or blank country counts as Italian, so the Italian rules apply by default. "ITA"
    // does not, because just the two-letter code is recognised.
    const std::pair<std::optional<QString>, bool> countries[] = {
        {std::nullopt, true},           {QString(), true},
        {QStringLiteral(" \n"), true},  {QStringLiteral("it"), true},
        {QStringLiteral(" IT "), true}, {QStringLiteral("ITA"), false},
        {QStringLiteral("DE"), false},
    };
    for (const auto& [country, italian] : countries)
        EXPECT_EQ(ItalianFiscal::isItalianCountry(country), italian)
            << country.value_or(QStringLiteral("(none)")).toStdString();

    // Italian or missing country: exactly five digits. Abroad: 2 to 12 letters, digits, spaces or
    // hyphens, with no hyphen at either end. The rows sit on those limits: lengths 1 and 13 fail,
    // 2 and 12 pass.
    const std::tuple<QString, std::optional<QString>, bool> postal[] = {
        {QStringLiteral("00100"), std::nullopt, true},
        {QStringLiteral("00100"), QStringLiteral("it"), true},
        {QStringLiteral("00100"), QStringLiteral(" IT "), true},
        {QStringLiteral(" 00100\t"), QString(), true},
        {QStringLiteral("0010"), std::nullopt, false},
        {QStringLiteral("0010"), QStringLiteral("IT"), false},
        {QStringLiteral("001000"), std::nullopt, false},
        {QStringLiteral("0010A"), std::nullopt, false},
        {QStringLiteral("D-10115"), QStringLiteral("DE"), true},
        {QStringLiteral("SW1A 1AA"), QStringLiteral("GB"), true},
        {QStringLiteral("-1234"), QStringLiteral("DE"), false},
        {QStringLiteral("1234-"), QStringLiteral("DE"), false},
        {QStringLiteral("1"), QStringLiteral("DE"), false},
        {QStringLiteral("12"), QStringLiteral("DE"), true},
        {QStringLiteral("123456789012"), QStringLiteral("DE"), true},
        {QStringLiteral("1234567890123"), QStringLiteral("DE"), false},
        {QStringLiteral("12_34"), QStringLiteral("DE"), false},
    };
    for (const auto& [code, country, valid] : postal)
        EXPECT_EQ(ItalianFiscal::isValidPostalCode(code, country), valid)
            << code.toStdString() << " / " << country.value_or(QStringLiteral("(none)")).toStdString();

    const std::pair<QString, bool> twoLetters[] = {
        {QStringLiteral("rm"), true},       {QStringLiteral(" RM "), true}, {QStringLiteral("it"), true},
        {QStringLiteral("R1"), false},      {QStringLiteral("ROM"), false}, {QStringLiteral("R"), false},
        {QStringLiteral("\u00c0R"), false},
    };
    for (const auto& [code, valid] : twoLetters)
        EXPECT_EQ(ItalianFiscal::isValidTwoLetterCode(code), valid) << code.toStdString();
}

TEST(ItalianFiscalChecks, CertifiedMailAddresses)
{
    const std::pair<QString, bool> addresses[] = {
        {QStringLiteral("a@b.it"), true},    {QStringLiteral(" a@b.it\t"), true}, {QStringLiteral("a@.b.it"), true},
        {QStringLiteral("a@b@c.it"), false}, {QStringLiteral("@b.it"), false},    {QStringLiteral("a@.it"), false},
        {QStringLiteral("a@b.it."), false},  {QStringLiteral("a@bit"), false},    {QStringLiteral("a b@c.it"), false},
        {QStringLiteral("a@b.it\n"), false}, {QStringLiteral("ab.it"), false},    {QStringLiteral("a@"), false},
    };
    for (const auto& [pec, valid] : addresses)
        EXPECT_EQ(ItalianFiscal::isValidPEC(pec), valid) << pec.toStdString();
}

TEST(ItalianFiscalChecks, InvalidFieldsOfAFormInput)
{
    using F = CompanyFiscalField;
    // The parameters follow the field order of CompanyFiscalInput. The eight texts share one type,
    // so arguments in the wrong order would compile and silently test another field.
    const auto input = [](CustomerType type, const char* vat, const char* fiscal, const char* sdi, const char* ipa,
                          const char* postal, const char* province, const char* country, const char* pec) {
        return CompanyFiscalInput{type,
                                  QString::fromUtf8(vat),
                                  QString::fromUtf8(fiscal),
                                  QString::fromUtf8(sdi),
                                  QString::fromUtf8(ipa),
                                  QString::fromUtf8(postal),
                                  QString::fromUtf8(province),
                                  QString::fromUtf8(country),
                                  QString::fromUtf8(pec)};
    };
    const auto B = CustomerType::business;
    const auto PA = CustomerType::pa;
    // The expected fields are a set, so the order in which problems are found does not matter.
    struct Case {
        const char* name;
        CompanyFiscalInput input;
        QSet<F> expected;
    };
    // Blank fields are not reported. In "every field wrong" the country is blank and so Italian,
    // and the empty IPA code is not an error. "ITA" is reported as a country and also counts as
    // foreign: "123", "XYZ" and "ROM" then go unchecked, while "D-10115" meets the foreign postal
    // rule. A foreign VAT prefix skips the check digit even when the country is "it". Certified
    // mail is checked abroad too.
    const Case cases[] = {
        {"all empty", input(B, "", "", "", "", "", "", "", ""), {}},
        {"all blank pa", input(PA, " ", "\t", " \n", " ", " ", " ", " ", " "), {}},
        {"all valid", input(B, "IT01234567897", "RSIZPU31L50T390K", "M5UXCR1", "", "00100", "RM", "IT", "a@b.it"), {}},
        {"wrong check digit", input(B, "IT 012.345-678/90", "", "", "", "", "", "", ""), {F::vatNumber}},
        {"foreign prefix unchecked", input(B, "DE123", "", "", "", "", "", "it", ""), {}},
        {"every field wrong",
         input(B, "123", "XYZ", "ABC", "", "0010", "R1", "", "a@b"),
         {F::vatNumber, F::fiscalCode, F::sdiCode, F::postalCode, F::province, F::pec}},
        {"country ITA is foreign", input(B, "123", "XYZ", "", "", "D-10115", "ROM", "ITA", ""), {F::countryCode}},
        {"country ITA with a bad foreign postal code",
         input(B, "", "", "", "", "-1234", "", "ITA", ""),
         {F::countryCode, F::postalCode}},
        {"foreign country", input(B, "123", "XYZ", "", "", "D-10115", "ROM", "DE", ""), {}},
        {"italian postal rule abroad fails", input(B, "", "", "", "", "1", "", "DE", ""), {F::postalCode}},
        {"pa: ipa checked, sdi never", input(PA, "", "", "not a code at all", "UF12", "", "", "", ""), {F::ipaCode}},
        {"pa: six-character ipa", input(PA, "", "", "", "UF1234", "", "", "", ""), {}},
        {"business: sdi checked, ipa never", input(B, "", "", "ABC123", "bad ipa", "", "", "", ""), {F::sdiCode}},
        {"individual seven-character sdi", input(CustomerType::individual, "", "", "0000000", "", "", "", "", ""), {}},
        {"unknown type needs seven", input(CustomerType::unknown, "", "", "ABC123", "", "", "", "", ""), {F::sdiCode}},
        {"pec checked abroad", input(B, "", "", "", "", "", "", "FR", "a b@c.fr"), {F::pec}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.input.invalidFields(), c.expected) << c.name;
}

TEST(ItalianFiscalChecks, FieldsErrorCodesAndTables)
{
    // Codes match exactly, so lower case or a leading space gives no field. The certified mail and
    // country fields exist, but these two codes for them map to nothing.
    const std::pair<QString, std::optional<CompanyFiscalField>> codes[] = {
        {QStringLiteral("VAT_INVALID"), CompanyFiscalField::vatNumber},
        {QStringLiteral("FISCAL_CODE_INVALID"), CompanyFiscalField::fiscalCode},
        {QStringLiteral("SDI_CODE_INVALID"), CompanyFiscalField::sdiCode},
        {QStringLiteral("IPA_INVALID"), CompanyFiscalField::ipaCode},
        {QStringLiteral("CAP_INVALID"), CompanyFiscalField::postalCode},
        {QStringLiteral("PROVINCE_INVALID"), CompanyFiscalField::province},
        {QStringLiteral("vat_invalid"), std::nullopt},
        {QStringLiteral("PEC_INVALID"), std::nullopt},
        {QStringLiteral("COUNTRY_INVALID"), std::nullopt},
        {QStringLiteral(" VAT_INVALID"), std::nullopt},
    };
    for (const auto& [code, field] : codes)
        EXPECT_EQ(CompanyFiscalFieldRules::fromErrorCode(code), field) << code.toStdString();

    // Collects the wire names in declaration order, so the comparison fixes both the spelling and
    // the order of the cases.
    QStringList raw;
    for (const auto field : allCases<CompanyFiscalField>())
        raw.append(wireString(field));
    EXPECT_EQ(
        raw,
        (QStringList{"vatNumber", "fiscalCode", "sdiCode", "ipaCode", "postalCode", "province", "countryCode", "pec"}));
    EXPECT_EQ(caseFromWire<CompanyFiscalField>(QStringLiteral("pec")), CompanyFiscalField::pec);
    EXPECT_EQ(caseFromWire<CompanyFiscalField>(QStringLiteral("PEC")), std::nullopt);

    EXPECT_EQ(ItalianFiscal::regions().size(), 20);
    EXPECT_EQ(ItalianFiscal::regions().first(), "Abruzzo");
    // Index 18 is the nineteenth of twenty entries, and the name is spelled with a plain
    // apostrophe.
    EXPECT_EQ(ItalianFiscal::regions().at(18), "Valle d'Aosta");

    // Each text differs from the others. Changing just the last one must be enough to make the
    // inputs unequal.
    const CompanyFiscalInput a{CustomerType::pa, "1", "2", "3", "4", "5", "6", "7", "8"};
    auto b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.pec = QStringLiteral("9");
    EXPECT_NE(a, b);
}
