#include "Networking/Endpoints/Contacts.h"

#include "EndpointTable.h"

#include "Models/tests/Contacts/ContactTesting.h"

#include "Support/Coding/Json.h"

#include <QJsonObject>
#include <QUuid>

#include <cmath>
#include <limits>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kContactJson;
using talvo::testing::FakeReply;
using ContactsRow = EndpointRow<ContactEndpoints>;

const QUuid contactsKey = QUuid::fromString(QStringLiteral("{0d9e8f7a-6b5c-4d3e-8f2a-1b0c9d8e7f6a}"));
const QUuid contactsOtherKey = QUuid::fromString(QStringLiteral("{1a2b3c4d-5e6f-4a8b-9c0d-1e2f3a4b5c6d}"));
const QByteArray contactsKeyText = "0D9E8F7A-6B5C-4D3E-8F2A-1B0C9D8E7F6A";

QByteArray contactsMutationAnswer() { return R"({"contact":)" + kContactJson + R"(,"auditId":"a-9"})"; }

const QByteArray contactsDraftAnswer =
    R"({"draft":{"company":"Ferretti Srl","contactName":"Giulia Neri","email":"giulia@ferretti.it"},"confidence":0.9})";

const QByteArray contactsPciAnswer = R"({"contactId":"c-12","score":71,"dimensions":{"easyToMeet":80,
    "easyToInterest":70,"easyToConvince":60,"canAfford":75,"easyToAmaze":70},"fromCache":true})";

models::ContactInsert contactsInsert()
{
    models::ContactInsert insert;
    insert.company = QStringLiteral("Ferretti Srl");
    insert.contactName = QStringLiteral("Giulia Neri");
    insert.tags = QStringList{QStringLiteral("vip")};
    return insert;
}

// The insert's own keys with "__source" beside them, in one flat object.
QByteArray contactsInsertFromChat()
{
    QJsonObject object = QJsonDocument::fromJson(encodeJson(contactsInsert())).object();
    EXPECT_FALSE(object.contains(QStringLiteral("__source")));
    object.insert(QStringLiteral("__source"), QStringLiteral("chat"));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

ContactListFilter contactsEmptyFilter()
{
    ContactListFilter filter;
    filter.metEvent = QString();
    filter.query = QString();
    return filter;
}

ContactListFilter contactsDatesFilter(double fromSeconds, double toSeconds)
{
    ContactListFilter filter;
    filter.acquiredFrom = Date{fromSeconds};
    filter.acquiredTo = Date{toSeconds};
    return filter;
}

ContactListFilter contactsChannelFilter(models::ContactAcquisitionChannel channel)
{
    ContactListFilter filter;
    filter.acquisitionChannel = channel;
    filter.metEvent = QStringLiteral("SMAU");
    filter.query = QStringLiteral("neri");
    return filter;
}

QCoro::Task<QString> contactsCount(ContactEndpoints& e, ContactListFilter filter)
{
    QCoro::Task<QList<models::Contact>> listed = e.listContacts(25, std::move(filter), QStringLiteral("recent"));
    co_return QString::number((co_await listed).size());
}

class ContactEndpointsTable : public EndpointTableTest<ContactEndpoints> {
protected:
    ContactEndpoints contacts{client};
};

TEST_F(ContactEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<ContactsRow> rows{
        {"list with every filter absent or empty: only limit and sort",
         [](ContactEndpoints& e) { return contactsCount(e, contactsEmptyFilter()); },
         FakeReply::json(200, "[" + kContactJson + "]"),
         "GET",
         "/api/contacts",
         {{"limit", "25"}, {"sort", "recent"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("1")},
        {"list with the channel unknown and the other filters",
         [](ContactEndpoints& e) {
             return contactsCount(e, contactsChannelFilter(models::ContactAcquisitionChannel::unknown));
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/contacts",
         {{"limit", "25"},
          {"sort", "recent"},
          {"acquisitionChannel", "unknown"},
          {"metEvent", "SMAU"},
          {"query", "neri"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"list with the channel businessCard sends its wire value",
         [](ContactEndpoints& e) {
             return contactsCount(e, contactsChannelFilter(models::ContactAcquisitionChannel::businessCard));
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/contacts",
         {{"limit", "25"},
          {"sort", "recent"},
          {"acquisitionChannel", "business_card"},
          {"metEvent", "SMAU"},
          {"query", "neri"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"list dates truncated toward zero: 1.9999 s and -0.0015 s",
         [](ContactEndpoints& e) { return contactsCount(e, contactsDatesFilter(1.9999, -0.0015)); },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/contacts",
         {{"limit", "25"}, {"sort", "recent"}, {"acquiredFrom", "1999"}, {"acquiredTo", "-1"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"list: one malformed contact fails the whole list",
         [](ContactEndpoints& e) { return contactsCount(e, {}); },
         FakeReply::json(200, "[" + kContactJson + R"(,{"id":"c-2"}])"),
         "GET",
         "/api/contacts",
         {{"limit", "25"}, {"sort", "recent"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"one contact, id with / space é % ?",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.contact(QStringLiteral("a/b c\u00e9%?"))).id;
         },
         FakeReply::json(200, kContactJson),
         "GET",
         "/api/contacts/a%2Fb%20c%C3%A9%25%3F",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("c-12")},
        {"a contact without its required id is decoding",
         [](ContactEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.contact(QStringLiteral("c-12"))).id; },
         FakeReply::json(200, R"({"workspaceId":"ws-1","company":"Ferretti Srl"})"),
         "GET",
         "/api/contacts/c-12",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"plain create: the insert, no key, the contact of the answer",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createContact(contactsInsert())).contactName.value_or(QString());
         },
         FakeReply::json(201, contactsMutationAnswer()),
         "POST",
         "/api/contacts",
         {},
         {},
         {"Idempotency-Key", "X-CRM-If-Match"},
         encodeJson(contactsInsert()),
         QStringLiteral("giulia maria neri")},
        {"keyed create carries the key",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createContact(contactsInsert(), contactsKey)).id;
         },
         FakeReply::json(201, contactsMutationAnswer()),
         "POST",
         "/api/contacts",
         {},
         {"Idempotency-Key"},
         {},
         encodeJson(contactsInsert()),
         QStringLiteral("c-12")},
        {"create from the chat: one flat object with __source",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createContactFromChat(contactsInsert())).id;
         },
         FakeReply::json(201, contactsMutationAnswer()),
         "POST",
         "/api/contacts",
         {},
         {},
         {"Idempotency-Key"},
         contactsInsertFromChat(),
         QStringLiteral("c-12")},
        {"mutation answer without its contact is decoding",
         [](ContactEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.createContact(contactsInsert())).id; },
         FakeReply::json(201, R"({"auditId":"a-9"})"),
         "POST",
         "/api/contacts",
         {},
         {},
         {},
         encodeJson(contactsInsert()),
         std::nullopt,
         APIError::Kind::decoding},
        {"plain update: no key, no guard",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateContact(QStringLiteral("c-12"), models::ContactPatch{})).id;
         },
         FakeReply::json(200, contactsMutationAnswer()),
         "PATCH",
         "/api/contacts/c-12",
         {},
         {},
         {"Idempotency-Key", "X-CRM-If-Match"},
         QByteArray("{}"),
         QStringLiteral("c-12")},
        {"guarded update without a version: key, no If-Match",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return (
                 co_await e.updateContact(QStringLiteral("c-12"), models::ContactPatch{}, contactsKey, std::nullopt))
                 .id;
         },
         FakeReply::json(200, contactsMutationAnswer()),
         "PATCH",
         "/api/contacts/c-12",
         {},
         {"Idempotency-Key"},
         {"X-CRM-If-Match"},
         QByteArray("{}"),
         QStringLiteral("c-12")},
        {"guarded update with version 0 sends If-Match",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateContact(QStringLiteral("c-12"), models::ContactPatch{}, contactsOtherKey, 0))
                 .id;
         },
         FakeReply::json(200, contactsMutationAnswer()),
         "PATCH",
         "/api/contacts/c-12",
         {},
         {"Idempotency-Key", "X-CRM-If-Match"},
         {},
         QByteArray("{}"),
         QStringLiteral("c-12")},
        {"a guard conflict is http",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateContact(
                            QStringLiteral("c-13"), models::ContactPatch{},
                            QUuid::fromString(QStringLiteral("{9a2b3c4d-5e6f-4a8b-9c0d-1e2f3a4b5c6d}")), 1700000000000))
                 .id;
         },
         FakeReply::json(409, R"({"error":"version"})"),
         "PATCH",
         "/api/contacts/c-13",
         {},
         {"Idempotency-Key", "X-CRM-If-Match"},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::http},
        {"prospect score",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.contactPci(QStringLiteral("c-12"))).score);
         },
         FakeReply::json(200, contactsPciAnswer),
         "GET",
         "/api/contacts/c-12/pci",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("71")},
        {"prospect score recomputed with {}",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.recomputeContactPci(QStringLiteral("c-12"))).dimensions.canAfford);
         },
         FakeReply::json(200, contactsPciAnswer),
         "POST",
         "/api/contacts/c-12/pci",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("75")},
        {"card scan of no image sends an empty list",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.scanCard(QStringList{}, QStringLiteral("image/jpeg"))).company;
         },
         FakeReply::json(200, contactsDraftAnswer),
         "POST",
         "/api/contacts/scan-card",
         {},
         {},
         {},
         QByteArray(R"({"images":[]})"),
         QStringLiteral("Ferretti Srl")},
        {"card scan of one image is the list form with one entry",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.scanCard(QStringLiteral("QUJD"), QStringLiteral("image/png")))
                 .contactName.value_or(QString());
         },
         FakeReply::json(200, contactsDraftAnswer),
         "POST",
         "/api/contacts/scan-card",
         {},
         {},
         {},
         QByteArray(R"({"images":[{"imageBase64":"QUJD","mediaType":"image/png"}]})"),
         QStringLiteral("Giulia Neri")},
        {"card scan of three images keeps their order",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             QStringList images;
             images << QStringLiteral("MQ==") << QStringLiteral("Mg==") << QStringLiteral("Mw==");
             QCoro::Task<models::ContactCardDraft> scanned = e.scanCard(images, QStringLiteral("image/jpeg"));
             co_return (co_await scanned).company;
         },
         FakeReply::json(200, contactsDraftAnswer),
         "POST",
         "/api/contacts/scan-card",
         {},
         {},
         {},
         QByteArray(R"({"images":[{"imageBase64":"MQ==","mediaType":"image/jpeg"},
                      {"imageBase64":"Mg==","mediaType":"image/jpeg"},
                      {"imageBase64":"Mw==","mediaType":"image/jpeg"}]})"),
         QStringLiteral("Ferretti Srl")},
        {"card scan of text",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.scanCardText(QStringLiteral("Giulia Neri, Ferretti Srl"))).company;
         },
         FakeReply::json(200, contactsDraftAnswer),
         "POST",
         "/api/contacts/scan-card",
         {},
         {},
         {},
         QByteArray(R"({"text":"Giulia Neri, Ferretti Srl"})"),
         QStringLiteral("Ferretti Srl")},
        {"card scan answer without its draft is decoding",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.scanCardText(QStringLiteral("x"))).company;
         },
         FakeReply::json(200, R"({"company":"Ferretti Srl"})"),
         "POST",
         "/api/contacts/scan-card",
         {},
         {},
         {},
         QByteArray(R"({"text":"x"})"),
         std::nullopt,
         APIError::Kind::decoding},
        {"chat screenshot scan",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.scanChat(QStringLiteral("QUJD"), QStringLiteral("image/png"))).draft.channel;
         },
         FakeReply::json(200, R"({"draft":{"channel":"whatsapp","summary":"s","transcriptText":"t"},
                                  "match":{"contactId":"c-12"}})"),
         "POST",
         "/api/interactions/scan-chat",
         {},
         {},
         {},
         QByteArray(R"({"imageBase64":"QUJD","mediaType":"image/png"})"),
         QStringLiteral("whatsapp")},
        {"duplicates",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.contactDuplicates(10)).total);
         },
         FakeReply::json(200, R"({"pairs":[],"total":4})"),
         "GET",
         "/api/contacts/duplicates",
         {{"limit", "10"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("4")},
        {"merge: the whole result",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             const models::ContactMergeResult merged =
                 co_await e.mergeContacts(QStringLiteral("c-1"), QStringLiteral("c-12"), contactsKey);
             co_return merged.target.id + QLatin1Char(' ') + merged.auditId + QLatin1Char(' ')
                 + QString::number(merged.relinked.value(QStringLiteral("deals")));
         },
         FakeReply::json(200, R"({"target":)" + kContactJson + R"(,"auditId":"a-3","relinked":{"deals":2}})"),
         "POST",
         "/api/contacts/merge",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"sourceId":"c-1","targetId":"c-12"})"),
         QStringLiteral("c-12 a-3 2")},
        {"identity reorganisation, dry run",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             const models::IdentityReorganizeResult result =
                 co_await e.reorganizeIdentity(true, true, false, contactsKey);
             co_return QString::number(result.mergedCount);
         },
         FakeReply::json(200, R"({"dryRun":true,"mergedCount":3})"),
         "POST",
         "/api/identity/reorganize",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"dryRun":true,"includeContacts":true,"includeCompanies":false})"),
         QStringLiteral("3")},
        {"404 is notFound",
         [](ContactEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.contact(QStringLiteral("c-9"))).id; },
         FakeReply::json(404, R"({"error":"no"})"),
         "GET",
         "/api/contacts/c-9",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::notFound},
        {"409 with a body is http",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.mergeContacts(QStringLiteral("c-1"), QStringLiteral("c-2"), contactsOtherKey))
                 .auditId;
         },
         FakeReply::json(409, R"({"error":"already merged"})"),
         "POST",
         "/api/contacts/merge",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"sourceId":"c-1","targetId":"c-2"})"),
         std::nullopt,
         APIError::Kind::http},
        {"an HTML 200 is unexpectedResponse",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.contactDuplicates(5)).total);
         },
         FakeReply::bytes(200, "<html></html>", "text/html"),
         "GET",
         "/api/contacts/duplicates",
         {{"limit", "5"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"malformed JSON is decoding",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.contactPci(QStringLiteral("c-12"))).score);
         },
         FakeReply::json(200, R"({"contactId":"c-12",)"),
         "GET",
         "/api/contacts/c-12/pci",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
    };
    for (const ContactsRow& row : rows)
        runRow(contacts, row);
}

TEST_F(ContactEndpointsTable, KeysAndVersionGuardCarryTheCallersValues)
{
    crm.route("PATCH", "/api/contacts/c-12").reply(FakeReply::json(200, contactsMutationAnswer()));
    run(contacts.updateContact(QStringLiteral("c-12"), models::ContactPatch{}, contactsKey, 0));
    const auto requests = crm.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].header("Idempotency-Key"), contactsKeyText);
    EXPECT_EQ(requests[0].header("X-CRM-If-Match"), "0");
}

TEST_F(ContactEndpointsTable, RefusedBeforeSending)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QList<RefusedRow<ContactEndpoints>> rows{
        {"empty id", [](ContactEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.contact(QString())).id; }},
        {"dot dot id",
         [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.contactPci(QStringLiteral(".."))).score);
         }},
        {"acquiredFrom not a number",
         [nan](ContactEndpoints& e) { return contactsCount(e, contactsDatesFilter(nan, 0)); }},
        {"acquiredTo infinite", [inf](ContactEndpoints& e) { return contactsCount(e, contactsDatesFilter(0, -inf)); }},
        {"acquiredFrom beyond 64 bits of milliseconds",
         [](ContactEndpoints& e) { return contactsCount(e, contactsDatesFilter(1e17, 0)); }},
    };
    for (const auto& row : rows)
        runRefused(contacts, row);
}

} // namespace
} // namespace talvo::net::testing
