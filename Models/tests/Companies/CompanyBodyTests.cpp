/*
 * Checks how companies are written to and read from JSON when they are created and when they are
 * changed. CompanyInsert leaves out whatever is unset, while CompanyPatch must tell three states
 * apart: a key left out, a key sent as null to clear it, and a key with a value. Exact text
 * comparison fixes the key order, and decoding runs the other way to show which nulls and unknown
 * words survive. The last test ties the list of clearable keys to what the encoder really writes.
 */
#include "Models/Companies/CompanyBodies.h"

#include "Models/tests/ModelTesting.h"

#include <functional>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(CompanyInsertBody, KeyOrderTagsOnlyWhenAnyAndFiscalFieldsLast)
{
    // Neither "tags" nor "fiscalCode" is set, and neither key may appear in the output, not even
    // as an empty list or null.
    CompanyInsert insert{
        .name = "Acme Srl", .lifecycleStage = CompanyLifecycleStage::prospect, .notes = QStringLiteral("Nota")};
    insert.domain = QStringLiteral("acme.it");
    insert.city = QStringLiteral("Torino");
    insert.vatNumber = QStringLiteral("IT01234567897");
    insert.foundedYear = 1990;
    insert.employeesCount = 25;
    EXPECT_EQ(insert.fiscalCode, std::nullopt);
    EXPECT_EQ(encodeJson(insert),
              R"({"name":"Acme Srl","domain":"acme.it","lifecycleStage":"prospect",)"
              R"("city":"Torino","vatNumber":"IT01234567897","foundedYear":1990,)"
              R"("employeesCount":25,"notes":"Nota"})");

    // Once filled, tags follow the notes, and "pec" and "region" come after them instead of
    // joining the city and the VAT number.
    insert.tags = QStringList{"vip"};
    insert.pec = QStringLiteral("acme@pec.it");
    insert.region = QStringLiteral("Piemonte");
    EXPECT_EQ(encodedKeys(insert),
              (QStringList{"name", "domain", "lifecycleStage", "city", "vatNumber", "foundedYear", "employeesCount",
                           "notes", "tags", "pec", "region"}));
    const auto back = decode<CompanyInsert>(encodeJson(insert));
    EXPECT_EQ(back.tags, QStringList{"vip"});
    EXPECT_EQ(back.region, "Piemonte");
    EXPECT_EQ(back.lifecycleStage, CompanyLifecycleStage::prospect);
}

TEST(CompanyInsertBody, Decoding)
{
    // The name alone is enough. Missing tags decode to an empty list, which is left out again on
    // encoding, so the text comes back unchanged.
    const auto bare = decode<CompanyInsert>(R"({"name":"Acme"})");
    EXPECT_TRUE(bare.tags.isEmpty());
    EXPECT_EQ(bare.lifecycleStage, std::nullopt);
    EXPECT_EQ(encodeJson(bare), R"({"name":"Acme"})");
    // An unrecognised stage word becomes unknown instead of failing, and null tags are accepted; a
    // stage that is a number fails in the table below.
    EXPECT_EQ(decode<CompanyInsert>(R"({"name":"Acme","tags":null,"lifecycleStage":"boh"})").lifecycleStage,
              CompanyLifecycleStage::unknown);

    for (const char* broken : {R"({})", R"({"name":null})", R"({"name":"Acme","foundedYear":"1990"})",
                               R"({"name":"Acme","lifecycleStage":1})", R"({"name":"Acme","tags":"a,b"})", "[]"}) {
        SCOPED_TRACE(broken);
        decodeFailure<CompanyInsert>(broken);
    }
}

TEST(CompanyPatchBody, EncodingTable)
{
    struct Case {
        const char* name;
        std::function<void(CompanyPatch&)> edit;
        QByteArray expected;
    };
    // An empty tag list is written as [] here, whereas an insert omits it: in a patch it is a
    // value that was set, and dropping it would lose the request to empty the tags.
    const Case cases[] = {
        {"empty", [](CompanyPatch&) {}, "{}"},
        {"city nulled", [](CompanyPatch& p) { p.city = Patch<QString>::null(); }, R"({"city":null})"},
        {"city set", [](CompanyPatch& p) { p.city = QStringLiteral("Roma"); }, R"({"city":"Roma"})"},
        {"empty tags written", [](CompanyPatch& p) { p.tags = QStringList{}; }, R"({"tags":[]})"},
        {"nulls in key order",
         [](CompanyPatch& p) {
             // The fields are assigned out of order on purpose. The output follows the body's own
             // order, so "ipaCode", set first, is written last.
             p.ipaCode = Patch<QString>::null();
             p.vatNumber = Patch<QString>::null();
             p.postalCode = Patch<QString>::null();
             p.name = QStringLiteral("Acme");
             p.customerType = CustomerType::pa;
             p.lifecycleStage = CompanyLifecycleStage::churned;
             p.foundedYear = 2001;
         },
         R"({"name":"Acme","lifecycleStage":"churned","vatNumber":null,"foundedYear":2001,"postalCode":null,)"
         R"("customerType":"pa","ipaCode":null})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompanyPatch patch;
        c.edit(patch);
        const QByteArray encoded = encodeJson(patch);
        EXPECT_EQ(encoded, c.expected);
        // The keys are collected from the encoded text itself, so encodedKeys() is held to what
        // was actually sent and cannot drift from the encoder.
        QSet<QString> keys;
        const json::value tree = parseJson(encoded);
        for (const auto& member : tree.as_object())
            keys.insert(QString::fromUtf8(member.key().data(), static_cast<qsizetype>(member.key().size())));
        EXPECT_EQ(patch.encodedKeys(), keys);
    }
}

TEST(CompanyPatchBody, DecodingRemembersOnlyClearableNulls)
{
    // Null is remembered only for clearable keys: "city" and "pec" are sent as null again, while a
    // null name turns into an absent one and disappears on encoding. "extra" is dropped too. The
    // word "ente" is not kept either; it goes back out as "unknown".
    const auto patch = decode<CompanyPatch>(
        R"({"city":null,"name":null,"pec":null,"customerType":"ente","tags":["a"],"sdiCode":"M5UXCR1","extra":null})");
    EXPECT_TRUE(patch.city.isNull());
    EXPECT_TRUE(patch.pec.isNull());
    EXPECT_EQ(patch.name, std::nullopt);
    EXPECT_EQ(patch.customerType, CustomerType::unknown);
    EXPECT_EQ(patch.sdiCode, Patch<QString>(QStringLiteral("M5UXCR1")));
    EXPECT_TRUE(patch.ipaCode.isAbsent());
    EXPECT_EQ(encodeJson(patch),
              R"({"city":null,"tags":["a"],"pec":null,"sdiCode":"M5UXCR1","customerType":"unknown"})");

    // A fractional year is refused, not rounded, and a value that is not an object fails as a
    // whole.
    for (const char* broken :
         {R"({"city":3})", R"({"customerType":2})", R"({"foundedYear":1.5})", R"({"tags":"a"})", R"("x")"}) {
        SCOPED_TRACE(broken);
        decodeFailure<CompanyPatch>(broken);
    }
}

TEST(CompanyPatchBody, NullableKeysAreTheFourteenClearableOnes)
{
    EXPECT_EQ(CompanyPatch::nullableKeys(),
              (QSet<QString>{"fiscalCode", "pec", "sdiCode", "province", "region", "addressStreet", "addressNumber",
                             "postalCode", "countryCode", "personFirstName", "personLastName", "ipaCode", "vatNumber",
                             "city"}));
    // Every clearable key is sent as null when nulled, and is a key of the body.
    CompanyPatch patch;
    // Nulls the fourteen fields through pointers. A clearable key added to the class must be added
    // to this list and to the set above, or the comparison below fails.
    for (auto* field : {&patch.fiscalCode, &patch.pec, &patch.sdiCode, &patch.province, &patch.region,
                        &patch.addressStreet, &patch.addressNumber, &patch.postalCode, &patch.countryCode,
                        &patch.personFirstName, &patch.personLastName, &patch.ipaCode, &patch.vatNumber, &patch.city})
        *field = Patch<QString>::null();
    EXPECT_EQ(patch.encodedKeys(), CompanyPatch::nullableKeys());
    const json::value tree = parseJson(encodeJson(patch));
    // Comparing the key sets alone would not notice a key written with some other value, so the
    // values are checked as well.
    for (const auto& member : tree.as_object())
        EXPECT_TRUE(member.value().is_null());
}
