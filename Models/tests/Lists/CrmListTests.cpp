/*
 * Checks how CRM list records, member pages, field catalogs, previews and bulk-run results are
 * read from JSON and written back. Many cases take a valid object, change one key with withKey and
 * look for one of three outcomes: a default, a dropped field or a DecodeError. Because the rest of
 * the object stays valid, a failing case points at one rule. Encoded output is compared as exact
 * text or as a key list, so the written key order is part of what is tested. The tests share
 * nothing but constant JSON and can run in any order.
 */
#include "Models/Lists/CrmList.h"
#include "Models/Lists/ListCatalog.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Holds all the keys that the cases below replace or remove. definitionJson stands before
// memberCount here, so the key order test can tell a deliberate reordering from an echo of the
// input. The refresh time is ISO text while the other two times are milliseconds, which exercises
// both date forms.
const QByteArray crmListJson = R"({
    "id": "l-1", "name": "Clienti Milano", "description": "Da richiamare",
    "entityType": "contact", "kind": "dynamic",
    "definitionJson": {"groups": [{"conditions": [{"field": "city", "op": "eq", "value": "Milano"}]}]},
    "memberCount": 12, "lastRefreshedAt": "2025-03-03T09:00:00Z", "ownerId": "u-1", "archived": false,
    "createdAt": 1740000000000, "updatedAt": 1740000100000
})";

} // namespace

// An unexpected word becomes the unknown case, but a value of the wrong JSON type fails the whole
// record.
TEST(CrmList, DecodesKindsAndEntityTypesExactlyAndLeniently)
{
    const auto list = decode<CrmList>(crmListJson);
    EXPECT_EQ(list.kind, CrmListKind::dynamic);
    EXPECT_EQ(list.entityType, CrmListEntityType::contact);
    ASSERT_TRUE(list.definition);
    EXPECT_EQ(list.definition->groups.size(), 1);
    EXPECT_EQ(list.memberCount, 12);
    EXPECT_TRUE(list.lastRefreshedAt);

    // A null raw removes the key, while the text "null" writes a JSON null; both must lead to
    // unknown. Each row states both enums, so a change to one key is also shown to leave the other
    // alone.
    struct Case {
        const char* key;
        const char* raw;
        CrmListKind kind;
        CrmListEntityType entity;
    };
    // Matching is case-sensitive: "DYNAMIC" and "Company" give unknown, while "static" and
    // "company" match.
    const Case cases[] = {
        {"kind", nullptr, CrmListKind::unknown, CrmListEntityType::contact},
        {"kind", "null", CrmListKind::unknown, CrmListEntityType::contact},
        {"kind", R"("DYNAMIC")", CrmListKind::unknown, CrmListEntityType::contact},
        {"kind", R"("static")", CrmListKind::static_, CrmListEntityType::contact},
        {"entityType", nullptr, CrmListKind::dynamic, CrmListEntityType::unknown},
        {"entityType", R"("Company")", CrmListKind::dynamic, CrmListEntityType::unknown},
        {"entityType", R"("company")", CrmListKind::dynamic, CrmListEntityType::company},
    };
    for (const auto& c : cases) {
        const auto decoded = decode<CrmList>(withKey(crmListJson, c.key, c.raw));
        EXPECT_EQ(decoded.kind, c.kind) << c.key << ' ' << (c.raw ? c.raw : "(missing)");
        EXPECT_EQ(decoded.entityType, c.entity) << c.key << ' ' << (c.raw ? c.raw : "(missing)");
    }

    // A number for kind throws although a strange word did not. memberCount may be absent, as the
    // bare record in the encoding test shows, but may not be text; createdAt and name must be
    // present.
    decodeFailure<CrmList>(withKey(crmListJson, "kind", "3"));
    decodeFailure<CrmList>(withKey(crmListJson, "memberCount", R"("12")"));
    decodeFailure<CrmList>(withKey(crmListJson, "ownerId", "7"));
    decodeFailure<CrmList>(withKey(crmListJson, "createdAt", nullptr));
    decodeFailure<CrmList>(withKey(crmListJson, "name", nullptr));
    // caseFromWire reports unmatched text as nullopt instead of turning it into unknown. The word
    // "unknown" is itself a wire name, so a record encoded with that case can be read again.
    EXPECT_EQ(caseFromWire<CrmListKind>(QStringLiteral("unknown")), CrmListKind::unknown);
    EXPECT_EQ(caseFromWire<CrmListKind>(QStringLiteral("Dynamic")), std::nullopt);
}

TEST(CrmList, AnUnreadableDefinitionOrRefreshTimeCostsOnlyThatField)
{
    // Four ways to be unreadable: an object packed into a string, groups of the wrong type, an
    // array, and null.
    const char* definitions[] = {R"("{\"groups\":[]}")", R"({"groups":{}})", "[1]", "null"};
    for (const char* raw : definitions) {
        const auto list = decode<CrmList>(withKey(crmListJson, "definitionJson", raw));
        EXPECT_EQ(list.definition, std::nullopt) << raw;
        // The name must survive, which proves that the failed definition did not take the rest of
        // the record with it.
        EXPECT_EQ(list.name, QStringLiteral("Clienti Milano"));
    }
    EXPECT_EQ(decode<CrmList>(withKey(crmListJson, "lastRefreshedAt", R"("ieri")")).lastRefreshedAt, std::nullopt);
}

TEST(CrmList, EncodesDefaultsAndWritesTheDefinitionLast)
{
    const auto list = decode<CrmList>(crmListJson);
    // definitionJson came sixth in the input but is written last; the other keys keep their
    // relative order.
    EXPECT_EQ(encodedKeys(list),
              (QStringList{"id", "name", "description", "entityType", "kind", "memberCount", "lastRefreshedAt",
                           "ownerId", "archived", "createdAt", "updatedAt", "definitionJson"}));
    EXPECT_EQ(decode<CrmList>(encodeJson(list)), list);

    // These four keys are enough to decode. On writing, the enums, count and archived flag appear
    // with their defaults, while the unset description, refresh time, owner and definition are
    // left out. A time of 0 is a real value and is written.
    const auto bare = decode<CrmList>(R"({"id":"l","name":"n","createdAt":0,"updatedAt":0})");
    EXPECT_EQ(bare.memberCount, 0);
    EXPECT_FALSE(bare.archived);
    EXPECT_EQ(encodeJson(bare),
              R"({"id":"l","name":"n","entityType":"unknown","kind":"unknown","memberCount":0,)"
              R"("archived":false,"createdAt":0,"updatedAt":0})");
}

// total falls back to the number of items read, so a page without a total still has a usable
// count.
TEST(ListMembersPage, TotalDefaultsToTheItemsRead)
{
    struct Case {
        const char* json;
        qint64 items;
        qint64 total;
    };
    // A missing total and a null total act alike: three items give 3, one item gives 1. A total
    // that was sent wins over the item count, so one item with total 40 stays 40.
    const Case cases[] = {
        {R"({"items":[{"id":"a"},{"id":"b"},{"id":"c"}]})", 3, 3},
        {R"({"items":[{"id":"a"}],"total":null})", 1, 1},
        {"{}", 0, 0},
        {R"({"items":[{"id":"a"}],"total":40,"nextCursor":"c2","entityType":"company"})", 1, 40},
    };
    for (const auto& c : cases) {
        const auto page = decode<ListMembersPage>(c.json);
        EXPECT_EQ(page.items.size(), c.items) << c.json;
        EXPECT_EQ(page.total, c.total) << c.json;
    }
    // Reuses the fourth row by index, so a row inserted above it would change what is checked
    // here.
    const auto page = decode<ListMembersPage>(cases[3].json);
    EXPECT_EQ(page.entityType, CrmListEntityType::company);
    EXPECT_EQ(encodeJson(page), R"({"items":[{"id":"a"}],"total":40,"nextCursor":"c2","entityType":"company"})");
    // One member without an id fails the whole page, unlike the preview sample further down, which
    // is emptied instead.
    decodeFailure<ListMembersPage>(R"({"items":[{"id":"a"},{"name":"no id"}]})");

    // An empty members object is a valid page because its keys all have defaults, but the members
    // key itself must be there.
    const auto detail = decode<ListDetailResponse>(QByteArray(R"({"list":)") + crmListJson + R"(,"members":{}})");
    EXPECT_EQ(detail.list.id, QStringLiteral("l-1"));
    decodeFailure<ListDetailResponse>(QByteArray(R"({"list":)") + crmListJson + "}");
}

TEST(ListMember, AvatarAndDateAreLenientWhileOtherTextsAreStrict)
{
    const QByteArray base = R"({"id":"m","avatarUrl":"https://x/a.png","phone":"+39 02 1234"})";
    EXPECT_EQ(decode<ListMember>(base).avatarUrl, QStringLiteral("https://x/a.png"));
    // An empty avatar text counts as no avatar, and so does a number. Neither costs the member.
    EXPECT_EQ(decode<ListMember>(withKey(base, "avatarUrl", R"("")")).avatarUrl, std::nullopt);
    EXPECT_EQ(decode<ListMember>(withKey(base, "avatarUrl", "5")).avatarUrl, std::nullopt);
    EXPECT_EQ(decode<ListMember>(withKey(base, "updatedAt", R"("domani")")).updatedAt, std::nullopt);
    // A phone sent as a number throws, since it is neither converted to text nor dropped.
    decodeFailure<ListMember>(withKey(base, "phone", "21234"));
    decodeFailure<ListMember>(withKey(base, "id", nullptr));

    ListMember member;
    member.id = QStringLiteral("m");
    member.avatarUrl = QStringLiteral("a");
    member.name = QStringLiteral("n");
    member.updatedAt = Date::fromMilliseconds(1000);
    // The avatar is written after the update time although it is set before the name here. Unset
    // fields leave no key.
    EXPECT_EQ(encodedKeys(member), (QStringList{"id", "name", "updatedAt", "avatarUrl"}));
}

// The caller passes the entity type because a member does not carry one; the same fields give
// different texts for a contact and a company.
TEST(ListMember, DisplayNameAndSubtitleFollowTheListsEntityType)
{
    using Text = std::optional<QString>;
    struct Case {
        CrmListEntityType entity;
        Text contactName, company, role, email, name, domain, city, industry;
        const char* displayName;
        const char* subtitle;
    };
    const Text none;
    const auto t = [](const char* s) { return Text(QString::fromUtf8(s)); };
    // In the second row the contact name is empty, so the company moves up to the title and the
    // subtitle shrinks from "Acme · CTO" to "CTO" to avoid repeating it. Spaces count as a name,
    // because nothing is trimmed. An unknown entity reads like a contact, and a company ignores
    // contact name, company and role, giving a dash when its own name is missing.
    const Case cases[] = {
        {CrmListEntityType::contact, t("Ada"), t("Acme"), t("CTO"), none, none, none, none, none, "Ada", "Acme · CTO"},
        {CrmListEntityType::contact, t(""), t("Acme"), t("CTO"), none, none, none, none, none, "Acme", "CTO"},
        {CrmListEntityType::contact, t("  "), t("Acme"), none, t("a@b.it"), none, none, none, none, "  ",
         "Acme · a@b.it"},
        {CrmListEntityType::contact, none, none, none, none, t("Acme Srl"), none, none, none, "Acme Srl", ""},
        {CrmListEntityType::contact, none, none, none, none, none, t("acme.it"), none, none, "—", ""},
        {CrmListEntityType::unknown, t("Ada"), t("Acme"), none, none, none, none, none, none, "Ada", "Acme"},
        {CrmListEntityType::company, none, none, none, none, t("Acme"), none, t("Milano"), none, "Acme", "Milano"},
        {CrmListEntityType::company, none, none, none, none, t("Acme"), t("acme.it"), t(""), t("Software"), "Acme",
         "acme.it · Software"},
        {CrmListEntityType::company, none, none, none, none, none, none, none, none, "—", ""},
        {CrmListEntityType::company, t("Ada"), t("Acme"), t("CTO"), none, none, none, none, none, "—", ""},
    };
    for (const auto& c : cases) {
        ListMember member;
        member.id = QStringLiteral("m");
        member.contactName = c.contactName;
        member.company = c.company;
        member.role = c.role;
        member.email = c.email;
        member.name = c.name;
        member.domain = c.domain;
        member.city = c.city;
        member.industry = c.industry;
        // The expected texts hold a middle dot and a long dash, so they are read as UTF-8 before
        // the comparison.
        EXPECT_EQ(member.displayName(c.entity), QString::fromUtf8(c.displayName)) << c.displayName;
        EXPECT_EQ(member.subtitle(c.entity), QString::fromUtf8(c.subtitle)) << c.displayName;
    }
}

// Label falls back to the field name and type to "text".
TEST(ListFieldDescriptor, DefaultsAndLenientValuesAndFacet)
{
    const auto city = decode<ListFieldDescriptor>(R"({"field":"city"})");
    EXPECT_EQ(city.label, QStringLiteral("city"));
    EXPECT_EQ(city.type, QStringLiteral("text"));
    EXPECT_TRUE(city.ops.isEmpty());
    EXPECT_EQ(city.values, std::nullopt);
    EXPECT_EQ(city.facet, std::nullopt);
    EXPECT_FALSE(city.isListFacet());
    // The defaults are written out as if they had been sent, so the result has more keys than the
    // input. Unset values and facet stay out.
    EXPECT_EQ(encodeJson(city), R"({"field":"city","label":"city","type":"text","ops":[]})");

    const QByteArray base = R"({"field":"owner","label":"Titolare","type":"user","ops":["eq"]})";
    EXPECT_EQ(decode<ListFieldDescriptor>(withKey(base, "facet", R"("list")")).facet, ListFieldFacet::list);
    EXPECT_TRUE(decode<ListFieldDescriptor>(withKey(base, "facet", R"("list")")).isListFacet());
    // A facet word that is not recognised gives unknown, whereas a facet of the wrong type gives
    // no facet at all.
    EXPECT_EQ(decode<ListFieldDescriptor>(withKey(base, "facet", R"("chips")")).facet, ListFieldFacet::unknown);
    EXPECT_EQ(decode<ListFieldDescriptor>(withKey(base, "facet", "3")).facet, std::nullopt);
    EXPECT_EQ(decode<ListFieldDescriptor>(withKey(base, "values", R"("a")")).values, std::nullopt);
    // Values are kept whole or not at all: one number in the array drops "a" as well.
    EXPECT_EQ(decode<ListFieldDescriptor>(withKey(base, "values", R"(["a",1])")).values, std::nullopt);
    EXPECT_EQ(decode<ListFieldDescriptor>(withKey(base, "values", R"(["a"])")).values, QStringList{"a"});
    EXPECT_EQ(decode<ListFieldDescriptor>(withKey(base, "label", "null")).label, QStringLiteral("owner"));
    // Leniency stops at values and facet. Text in place of the ops array throws, and a numeric
    // label throws even though a null label falls back to the field.
    decodeFailure<ListFieldDescriptor>(withKey(base, "ops", R"("eq")"));
    decodeFailure<ListFieldDescriptor>(withKey(base, "label", "1"));
    decodeFailure<ListFieldDescriptor>(withKey(base, "field", nullptr));

    // An unfamiliar entity type is tolerated, but a catalog without one is refused, unlike a
    // CrmList, where a missing type reads as unknown. One bad descriptor fails the whole catalog.
    const auto catalog = decode<ListFieldsCatalog>(R"({"entityType":"person","fields":[{"field":"city"}]})");
    EXPECT_EQ(catalog.entityType, CrmListEntityType::unknown);
    EXPECT_EQ(catalog.fieldDescriptors.size(), 1);
    decodeFailure<ListFieldsCatalog>(R"({"fields":[]})");
    decodeFailure<ListFieldsCatalog>(R"({"entityType":"contact","fields":[{"field":"a","ops":"x"}]})");
}

TEST(ListPreviewAndBulkRun, SampleIsWholeOrEmptyAndBulkKeysAreRequired)
{
    // The second sample member has no id, so the sample is emptied rather than cut to one member,
    // and the count stays 42.
    const auto preview = decode<ListPreviewResult>(R"({"count":42,"sample":[{"id":"a"},{"contactName":"x"}]})");
    EXPECT_EQ(preview.count, 42);
    EXPECT_TRUE(preview.sample.isEmpty());
    EXPECT_EQ(decode<ListPreviewResult>(R"({"count":2,"sample":[{"id":"a"},{"id":"b"}]})").sample.size(), 2);
    EXPECT_TRUE(decode<ListPreviewResult>(R"({"count":2,"sample":"x"})").sample.isEmpty());
    decodeFailure<ListPreviewResult>(R"({"sample":[]})");

    // The keys stand in the order the encoder writes them and without spaces, since the result is
    // compared with this text byte for byte.
    const QByteArray run =
        R"({"succeeded":3,"processed":4,"remaining":["c-9"],"stoppedForBudget":false,"stoppedForRateLimit":true})";
    const auto result = decode<ListBulkRunResult>(run);
    EXPECT_TRUE(result.stoppedForRateLimit);
    EXPECT_EQ(encodeJson(result), run);
    decodeFailure<ListBulkRunResult>(withKey(run, "stoppedForRateLimit", nullptr));
}
