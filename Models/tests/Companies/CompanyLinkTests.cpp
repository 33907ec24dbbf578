/*
 * Checks the JSON forms of records built around a company: contact links, list rows, the overview,
 * merge and mutation answers, registry hits, timeline events and prospecting rows. Tests take a
 * valid JSON text, remove or replace a key, and then expect either a decoded value or a decoding
 * failure. Most successful reads are also encoded again, to show which defaults are written out
 * and which absent fields stay out. Nested records keep their own rules, so one unreadable
 * company, contact or deal makes the record around it unreadable.
 */
#include "Models/Companies/CompanyAnswers.h"
#include "Models/Companies/CompanyLinks.h"
#include "Models/Companies/CompanyRegistry.h"

#include "Models/tests/Companies/CompanyTesting.h"
#include "Models/tests/Contacts/ContactTesting.h"
#include "Models/tests/Deals/DealTesting.h"
#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The ids tie in with the shared samples: contactId "c-12" is the id of the sample contact and
// companyId "co-3" that of the sample company.
const QByteArray kCompanyLinkJson = R"({"id":"cc-1","workspaceId":"ws-1","companyId":"co-3","contactId":"c-12",
  "isPrimary":true,"roleAtCompany":"CFO","createdAt":1750000000000,"updatedAt":1750000000000})";

// Holds just the five keys a company cannot do without, for tests in which the company's content
// does not matter.
const QByteArray kMinimalCompanyJson =
    R"({"id":"co-1","workspaceId":"ws-1","name":"Acme","createdAt":1750000000000,"updatedAt":1750000000000})";

// Builds an object from raw JSON members. Values are parsed before they are stored, so nested
// objects and lists keep their structure, and a string value must bring its own quotes, as in
// R"("a-1")".
QByteArray objectWith(std::initializer_list<std::pair<const char*, QByteArray>> members)
{
    json::object object;
    for (const auto& [key, raw] : members)
        object[key] = parseJson(raw);
    return writeJson(object);
}

} // namespace

TEST(CompanyContactLinks, LinkDefaultsAndAssociationIdentity)
{
    // Passing nullptr removes the key, while "null" keeps it with a null value. Both read as
    // false, but the number 1 is not taken for a boolean and fails.
    const auto link = decode<CompanyContact>(withKey(kCompanyLinkJson, "isPrimary", nullptr));
    EXPECT_FALSE(link.isPrimary);
    EXPECT_TRUE(encodeJson(link).contains(R"("isPrimary":false)"));
    EXPECT_EQ(decode<CompanyContact>(withKey(kCompanyLinkJson, "isPrimary", "null")).isPrimary, false);
    decodeFailure<CompanyContact>(withKey(kCompanyLinkJson, "contactId", nullptr));
    decodeFailure<CompanyContact>(withKey(kCompanyLinkJson, "isPrimary", "1"));

    const auto association =
        decode<CompanyContactAssociation>(objectWith({{"association", kCompanyLinkJson}, {"contact", kContactJson}}));
    // The identity is the link's "cc-1", not the contact's "c-12", so the same contact linked
    // twice would still give two distinct entries.
    EXPECT_EQ(association.id(), "cc-1");
    EXPECT_EQ(association.contact.id, "c-12");
    EXPECT_EQ(decode<CompanyContactAssociation>(encodeJson(association)), association);
    // The contact is read by its own rules: without its required keys the link is unreadable too.
    decodeFailure<CompanyContactAssociation>(
        objectWith({{"association", kCompanyLinkJson}, {"contact", withKey(kContactJson, "company", nullptr)}}));
}

TEST(CompanyListRows, FlatObjectWithTheCompanyKeysAtTheTop)
{
    // A row without the extra keys is still valid: counts and value start at zero and are written
    // back as zero, while a missing last activity stays absent and gets no key.
    const auto plain = decode<CompanyListItem>(kMinimalCompanyJson);
    EXPECT_EQ(plain.id(), "co-1");
    EXPECT_EQ(plain.contactsCount, 0);
    EXPECT_EQ(plain.openDealsCount, 0);
    EXPECT_EQ(plain.openDealsValue, 0);
    EXPECT_EQ(plain.lastActivityAt, std::nullopt);
    EXPECT_EQ(encodeJson(plain),
              R"({"id":"co-1","workspaceId":"ws-1","name":"Acme","nameNormalized":"Acme","lifecycleStage":"lead",)"
              R"("customerType":"business","tags":[],"createdAt":1750000000000,"updatedAt":1750000000000,)"
              R"("contactsCount":0,"openDealsCount":0,"openDealsValue":0})");

    // The row is the company's own JSON with four more keys at the same level, not a nested
    // company. The same text therefore yields the plain company as well, which the comparison
    // below relies on.
    QByteArray row = withKey(kCompanyJson, "contactsCount", "4");
    row = withKey(row, "openDealsCount", "2");
    row = withKey(row, "openDealsValue", "18500.5");
    row = withKey(row, "lastActivityAt", "1764000000000");
    const auto item = decode<CompanyListItem>(row);
    EXPECT_EQ(item.company, decode<Company>(kCompanyJson));
    EXPECT_EQ(item.contactsCount, 4);
    EXPECT_EQ(item.openDealsValue, 18500.5);
    EXPECT_EQ(item.lastActivityAt, Date::fromMilliseconds(1764000000000));
    const auto again = decode<CompanyListItem>(encodeJson(item));
    EXPECT_EQ(again, item);
    EXPECT_EQ(qHash(again), qHash(item));
    auto other = item;
    other.openDealsCount = 3;
    EXPECT_NE(other, item);

    // The company's required keys stay required inside a row, and a count sent as the string "4"
    // is not converted.
    decodeFailure<CompanyListItem>(withKey(row, "id", nullptr));
    decodeFailure<CompanyListItem>(withKey(row, "contactsCount", R"("4")"));
}

TEST(CompanyOverviewRecord, ListsAreStrictAndStatsRequired)
{
    // Three figures, which must be present even when zero: the last case below drops wonDealsValue
    // and the overview becomes unreadable.
    const QByteArray stats = R"({"openDealsCount":1,"openDealsValue":18500.5,"wonDealsValue":0})";
    const QByteArray association = objectWith({{"association", kCompanyLinkJson}, {"contact", kContactJson}});
    const auto overview = decode<CompanyOverview>(objectWith({{"company", kCompanyJson},
                                                              {"contacts", "[" + association + "]"},
                                                              {"deals", "[" + kDealJson + "]"},
                                                              {"stats", stats}}));
    EXPECT_EQ(overview.contacts.size(), 1);
    // Stops the test here if the list is empty, because first() on an empty list is undefined.
    ASSERT_EQ(overview.deals.size(), 1);
    EXPECT_EQ(overview.deals.first().id, "deal-7");
    EXPECT_EQ(decode<CompanyOverview>(encodeJson(overview)), overview);

    const auto empty = decode<CompanyOverview>(
        objectWith({{"company", kMinimalCompanyJson}, {"contacts", "[]"}, {"deals", "[]"}, {"stats", stats}}));
    EXPECT_TRUE(empty.contacts.isEmpty());
    EXPECT_TRUE(empty.deals.isEmpty());

    decodeFailure<CompanyOverview>(objectWith({{"company", kMinimalCompanyJson}, {"contacts", "[]"}, {"deals", "[]"}}));
    // The second deal is an empty object. It is not skipped: one bad element makes the whole
    // overview fail, although the first deal is valid.
    decodeFailure<CompanyOverview>(objectWith({{"company", kMinimalCompanyJson},
                                               {"contacts", "[]"},
                                               {"deals", "[" + kDealJson + ", {}]"},
                                               {"stats", stats}}));
    decodeFailure<CompanyOverview>(objectWith({{"company", kMinimalCompanyJson},
                                               {"contacts", "[]"},
                                               {"deals", "[]"},
                                               {"stats", R"({"openDealsCount":1,"openDealsValue":2})"}}));
}

TEST(CompanyMergeAnswer, RelinkedCountsAreRequired)
{
    const QByteArray counts = R"({"deals":2,"interactions":14,"associations":3,"quotes":1,"legacyContacts":0})";
    const auto merged = decode<CompanyMergeResult>(
        objectWith({{"target", kMinimalCompanyJson}, {"auditId", R"("a-1")"}, {"relinked", counts}}));
    EXPECT_EQ(merged.mergeId, std::nullopt);
    // The positional values follow the order deals, interactions, associations, quotes,
    // legacyContacts, the same as in the JSON above.
    EXPECT_EQ(merged.relinked, (CompanyMergeCounts{2, 14, 3, 1, 0}));
    EXPECT_FALSE(encodeJson(merged).contains("mergeId"));
    decodeFailure<CompanyMergeResult>(objectWith({{"target", kMinimalCompanyJson}, {"auditId", R"("a-1")"}}));
    // A missing count is not read as zero, even though legacyContacts is 0 in the valid answer.
    decodeFailure<CompanyMergeResult>(objectWith({{"target", kMinimalCompanyJson},
                                                  {"auditId", R"("a-1")"},
                                                  {"relinked", withKey(counts, "legacyContacts", nullptr)}}));
}

TEST(RegistryRecords, IdentityChainAndRequiredKeys)
{
    // The id is taken from the VAT number, else the fiscal code, else the company name. The fields
    // are filled from the weakest to the strongest, so each step must replace the id of the one
    // before.
    RegistryCompany hit;
    hit.companyName = QStringLiteral("Acme Srl");
    EXPECT_EQ(hit.id(), "Acme Srl");
    hit.fiscalCode = QStringLiteral("RSSMRA85T10A562S");
    EXPECT_EQ(hit.id(), "RSSMRA85T10A562S");
    // Assigning a QString engages the optional even though the string is empty, so the id becomes
    // "" and does not fall back to the fiscal code.
    hit.vatNumber = QString();
    EXPECT_EQ(hit.id(), "") << "a present VAT number counts even when empty";
    hit.vatNumber = QStringLiteral("01234567897");
    EXPECT_EQ(hit.id(), "01234567897");

    // Results are read even when configured is false. The member searchedFields travels under the
    // key "fields", and the key is left out when the member is absent.
    const auto answer = decode<RegistrySearchResponse>(
        R"({"configured":false,"results":[{"companyName":"Acme Srl","vatNumber":"01234567897","ceoName":"Mario"}]})");
    EXPECT_FALSE(answer.configured);
    EXPECT_EQ(answer.results.size(), 1);
    EXPECT_EQ(answer.searchedFields, std::nullopt);
    EXPECT_FALSE(encodeJson(answer).contains("fields"));
    const auto withFields = decode<RegistrySearchResponse>(R"({"configured":true,"results":[],"fields":["vat"]})");
    EXPECT_EQ(withFields.searchedFields, QStringList{"vat"});
    EXPECT_TRUE(encodeJson(withFields).contains(R"("fields":["vat"])"));

    // These lack configured, lack results, or hold a second result without companyName; that one
    // result is enough to spoil the answer.
    for (const char* broken : {R"({"results":[]})", R"({"configured":true})",
                               R"({"configured":true,"results":[{"companyName":"A"},{"vatNumber":"1"}]})"}) {
        SCOPED_TRACE(broken);
        decodeFailure<RegistrySearchResponse>(broken);
    }
    // An id and a contact name are not enough for this record.
    decodeFailure<RegistryCeoContact>(R"({"id":"c-1","contactName":"Mario"})");
}

TEST(CompanyTimelineRecords, DefaultsAndRequiredKeys)
{
    const QByteArray event = R"({"id":"ev-1","type":"call","occurredAt":1764000000000})";
    const auto read = decode<CompanyTimelineEvent>(event);
    // A missing kind reads as "interaction" and missing notes as empty text, and both are then
    // written out. The type and the time have no such default.
    EXPECT_EQ(read.kind, "interaction");
    EXPECT_EQ(read.notes, "");
    EXPECT_EQ(encodeJson(read),
              R"({"id":"ev-1","kind":"interaction","type":"call","notes":"",)"
              R"("occurredAt":1764000000000})");
    EXPECT_EQ(decode<CompanyTimelineEvent>(withKey(event, "kind", R"("transcript")")).kind, "transcript");
    decodeFailure<CompanyTimelineEvent>(withKey(event, "type", nullptr));
    decodeFailure<CompanyTimelineEvent>(withKey(event, "occurredAt", nullptr));

    EXPECT_EQ(decode<CompanyOutreachBuckets>(R"({"hot":1,"active":2,"cold":3})"), (CompanyOutreachBuckets{1, 2, 3}));
    decodeFailure<CompanyOutreachBuckets>(R"({"hot":1,"active":2})");
}

TEST(CompanyAnswerRecords, MutationAssociationAndDismiss)
{
    // The company is the sole required member here; the audit id and the duplicate hint leave no
    // key when absent.
    const auto mutation = decode<CompanyMutationResponse>(objectWith({{"company", kMinimalCompanyJson}}));
    EXPECT_EQ(mutation.auditId, std::nullopt);
    EXPECT_EQ(mutation.duplicate, std::nullopt);
    EXPECT_EQ(encodedKeys(mutation), QStringList{"company"});
    decodeFailure<CompanyMutationResponse>(R"({"auditId":"a-1"})");
    const auto withHint = decode<CompanyMutationResponse>(
        objectWith({{"company", kMinimalCompanyJson}, {"duplicate", R"({"id":"co-2","name":"Acme S.r.l."})"}}));
    ASSERT_TRUE(withHint.duplicate);
    EXPECT_EQ(withHint.duplicate->field, std::nullopt);

    const auto association =
        decode<CompanyAssociationResponse>(objectWith({{"association", kCompanyLinkJson}, {"auditId", R"("a-2")"}}));
    EXPECT_EQ(association.association.roleAtCompany, "CFO");
    decodeFailure<CompanyAssociationResponse>(R"({"auditId":"a-2"})");

    // The optional keeps three states apart: an absent ok stays absent and encodes to "{}", while
    // an explicit false is kept and written.
    const auto dismissed = decode<CompanyDismissResponse>("{}");
    EXPECT_EQ(dismissed.ok, std::nullopt);
    EXPECT_EQ(encodeJson(dismissed), "{}");
    const auto refused = decode<CompanyDismissResponse>(R"({"ok":false})");
    EXPECT_EQ(refused.ok, false);
    EXPECT_EQ(encodeJson(refused), R"({"ok":false})");
}

TEST(CompanyAnswerRecords, ProspectingAndContactCompanyRows)
{
    const QByteArray outreach = R"({"hot":1,"active":2,"cold":3})";
    const auto row = decode<CompanyProspectingItem>(
        objectWith({{"company", kCompanyJson}, {"outreach", outreach}, {"lastOutreachAt", "null"}}));
    EXPECT_EQ(row.id(), "co-3");
    EXPECT_EQ(row.lastOutreachAt, std::nullopt);
    // The id comes from the company, so a changed outreach count makes the rows unequal while
    // their ids stay the same.
    auto busier = row;
    busier.outreach.hot = 9;
    EXPECT_NE(busier, row);
    EXPECT_EQ(busier.id(), row.id());
    EXPECT_EQ(decode<CompanyProspectingItem>(encodeJson(row)), row);
    EXPECT_EQ(qHash(decode<CompanyProspectingItem>(encodeJson(row))), qHash(row));
    decodeFailure<CompanyProspectingItem>(objectWith({{"company", kCompanyJson}}));

    // Both links point to company "co-3", so ids taken from the company would collide; taken from
    // the links they are "cc-1" and "cc-2".
    const auto first =
        decode<ContactCompanyAssociation>(objectWith({{"association", kCompanyLinkJson}, {"company", kCompanyJson}}));
    const auto second = decode<ContactCompanyAssociation>(
        objectWith({{"association", withKey(withKey(kCompanyLinkJson, "id", R"("cc-2")"), "contactId", R"("c-13")")},
                    {"company", kCompanyJson}}));
    EXPECT_EQ(first.id(), "cc-1");
    EXPECT_NE(first.id(), second.id());
    EXPECT_NE(first, second);
    decodeFailure<ContactCompanyAssociation>(
        objectWith({{"association", kCompanyLinkJson}, {"company", withKey(kCompanyJson, "createdAt", nullptr)}}));
}
