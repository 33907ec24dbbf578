/*
 * Checks a company's fiscal block in three respects: how it is read from and written to JSON, when
 * it counts as filled in, and how its address parts become one line of text. Records come either
 * from decoding a JSON literal or from setting single fields on a default one, and share no state
 * between tests. Tolerance is uneven, and the tests pin it: an odd customer type is absorbed,
 * while an odd text field makes the whole block unreadable.
 */
#include "Models/Companies/CompanyFiscalData.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(CompanyFiscalDataRecord, DecodingAndDefaults)
{
    const auto empty = decode<CompanyFiscalData>("{}");
    EXPECT_EQ(empty, CompanyFiscalData{});
    EXPECT_EQ(empty.customerType, CustomerType::business);
    EXPECT_FALSE(empty.hasAnyValue());
    // An empty object does not come back as one: the customer type is written even when it is the
    // default, while absent optional fields leave no key.
    EXPECT_EQ(encodeJson(empty), R"({"customerType":"business"})");

    // A string that matches no case becomes unknown, and matching is case-sensitive, so "PA" is
    // unknown too. A number or null falls back to business instead.
    const std::pair<const char*, CustomerType> types[] = {
        {R"({"customerType":"ente"})", CustomerType::unknown},
        {R"({"customerType":3})", CustomerType::business},
        {R"({"customerType":null})", CustomerType::business},
        {R"({"customerType":"individual"})", CustomerType::individual},
        {R"({"customerType":"PA"})", CustomerType::unknown},
    };
    for (const auto& [json, type] : types)
        EXPECT_EQ(decode<CompanyFiscalData>(json).customerType, type) << json;
    decodeFailure<CompanyFiscalData>(R"({"fiscalCode":3})");
    decodeFailure<CompanyFiscalData>(R"({"pec":{}})");

    // Compact and in the writer's key order, so the re-encoded text can be compared byte for byte.
    const QByteArray full = R"({"customerType":"individual","fiscalCode":"RSSMRA85T10A562S","pec":"m@pec.it",)"
                            R"("sdiCode":"0000000","addressStreet":"Via Roma","addressNumber":"10",)"
                            R"("postalCode":"00100","province":"RM","region":"Lazio","countryCode":"IT",)"
                            R"("personFirstName":"Mario","personLastName":"Rossi","ipaCode":"UF1234"})";
    const auto record = decode<CompanyFiscalData>(full);
    EXPECT_EQ(encodeJson(record), full);
    EXPECT_EQ(qHash(decode<CompanyFiscalData>(full)), qHash(record));

    EXPECT_EQ(caseFromWire<CustomerType>(QStringLiteral("pa")), CustomerType::pa);
    // The plain lookup reports an unmatched string as nullopt; turning it into unknown is left to
    // decoding.
    EXPECT_EQ(caseFromWire<CustomerType>(QStringLiteral("ente")), std::nullopt);
    EXPECT_EQ(allCases<CustomerType>(),
              (QList{CustomerType::business, CustomerType::individual, CustomerType::pa, CustomerType::unknown}));
    EXPECT_EQ(CustomerTypeRules::selectableCases(),
              (QList{CustomerType::business, CustomerType::individual, CustomerType::pa}));
}

TEST(CompanyFiscalDataRecord, HasAnyValue)
{
    const auto with = [](auto edit) {
        CompanyFiscalData data;
        edit(data);
        return data.hasAnyValue();
    };
    EXPECT_TRUE(with([](auto& d) { d.customerType = CustomerType::pa; }));
    EXPECT_TRUE(with([](auto& d) { d.customerType = CustomerType::individual; }));
    // Neither business nor unknown counts as a value by itself, and text made up of spaces or line
    // breaks does not count either.
    EXPECT_FALSE(with([](auto& d) { d.customerType = CustomerType::unknown; }));
    EXPECT_FALSE(with([](auto& d) { d.pec = QStringLiteral("   "); }));
    EXPECT_FALSE(with([](auto& d) { d.region = QStringLiteral(" \r\n"); }));
    EXPECT_TRUE(with([](auto& d) { d.region = QStringLiteral("Lazio"); }));
    EXPECT_TRUE(with([](auto& d) { d.ipaCode = QStringLiteral(" x "); }));
}

TEST(CompanyFiscalDataRecord, FormattedAddress)
{
    struct Case {
        std::optional<QString> street, number, postal, province, region, country;
        std::optional<QString> city;
        std::optional<QString> expected;
    };
    const auto s = [](const char* text) { return std::optional<QString>(QString::fromUtf8(text)); };
    const auto none = std::optional<QString>();
    // Street and number form one group, postal code, city and province another, joined by a comma.
    // Parts are trimmed and blank ones dropped: " Via Roma ", a blank city and "rm" give "Via
    // Roma, (rm)", with the province's case kept. Region and country add nothing, so the row
    // holding just those two yields no address.
    const Case cases[] = {
        {s("Via Roma"), s("10"), s("00100"), s("RM"), none, none, s("Roma"), s("Via Roma 10, 00100 Roma (RM)")},
        {none, none, none, s("RM"), none, none, none, s("(RM)")},
        {s("Via Roma"), s("   "), none, none, none, none, none, s("Via Roma")},
        {none, none, none, none, none, none, none, none},
        {none, none, none, none, s("Lazio"), s("IT"), none, none},
        {s(" Via Roma "), none, none, s("rm"), none, none, s("  "), s("Via Roma, (rm)")},
        {none, s("10"), s("00100"), none, none, none, none, s("10, 00100")},
        {none, none, none, none, none, none, s("Roma"), s("Roma")},
    };
    for (const auto& c : cases) {
        CompanyFiscalData data;
        data.addressStreet = c.street;
        data.addressNumber = c.number;
        data.postalCode = c.postal;
        data.province = c.province;
        data.region = c.region;
        data.countryCode = c.country;
        EXPECT_EQ(data.formattedAddress(c.city), c.expected)
            << c.expected.value_or(QStringLiteral("(none)")).toStdString();
    }
}
