/*
 * Drives the contact calls against a fake CRM server and checks both directions: the method, path,
 * query, headers and body that go out, and what the caller gets back. A table row pairs one call
 * with a canned reply and ends in either an expected text or an expected error kind. The calls are
 * coroutines that boil their typed answer down to one QString, so answers of different types fit
 * in one table. Small builders supply the filters, inserts and replies that rows share. Two
 * shorter tests cover exact header values and arguments that are refused before a request goes
 * out.
 */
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

// Fixed rather than random, because the header test compares the sent text with contactsKeyText,
// which spells this same UUID.
const QUuid contactsKey = QUuid::fromString(QStringLiteral("{0d9e8f7a-6b5c-4d3e-8f2a-1b0c9d8e7f6a}"));
const QUuid contactsOtherKey = QUuid::fromString(QStringLiteral("{1a2b3c4d-5e6f-4a8b-9c0d-1e2f3a4b5c6d}"));
// QUuid::toString() gives lower case with braces by default, so this upper-case form without
// braces pins a format the client has to produce on purpose.
const QByteArray contactsKeyText = "0D9E8F7A-6B5C-4D3E-8F2A-1B0C9D8E7F6A";

// Wraps the shared contact the way create and update answer: the contact sits under "contact" with
// an audit id beside it. Being a function, it reads kContactJson when a test runs and not while
// constants are still being initialised.
QByteArray contactsMutationAnswer() { return R"({"contact":)" + kContactJson + R"(,"auditId":"a-9"})"; }

// The draft is nested under "draft", next to a confidence. Rows that read company or contactName
// from it therefore also prove that the wrapper was unpacked.
const QByteArray contactsDraftAnswer =
    R"({"draft":{"company":"Ferretti Srl","contactName":"Giulia Neri","email":"giulia@ferretti.it"},"confidence":0.9})";

// The score (71) and canAfford (75) are values that occur nowhere else in this answer, so a row
// that reads one of them cannot pass by picking up a neighbouring number.
const QByteArray contactsPciAnswer = R"({"contactId":"c-12","score":71,"dimensions":{"easyToMeet":80,
    "easyToInterest":70,"easyToConvince":60,"canAfford":75,"easyToAmaze":70},"fromCache":true})";

// The contactName here differs from the one in kContactJson, which lets a row tell the server's
// contact from an echo of what was sent.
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
    // QJsonObject::insert replaces an existing key silently. If the insert ever encoded "__source"
    // itself, this expectation would report it instead of letting the next line hide it.
    EXPECT_FALSE(object.contains(QStringLiteral("__source")));
    object.insert(QStringLiteral("__source"), QStringLiteral("chat"));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Assigns empty strings on purpose instead of leaving the fields untouched. The row using it
// expects only limit and sort, so an empty filter has to vanish from the query and not arrive as
// "metEvent=".
ContactListFilter contactsEmptyFilter()
{
    ContactListFilter filter;
    filter.metEvent = QString();
    filter.query = QString();
    return filter;
}

// Takes seconds, while the query carries whole milliseconds cut toward zero. 1.9999 s is 1999.9 ms
// and goes out as 1999; -0.0015 s is -1.5 ms and goes out as -1, where rounding down would give
// -2.
ContactListFilter contactsDatesFilter(double fromSeconds, double toSeconds)
{
    ContactListFilter filter;
    filter.acquiredFrom = Date{fromSeconds};
    filter.acquiredTo = Date{toSeconds};
    return filter;
}

// Sets the channel together with both text filters, so rows that use it also pin the parameters
// that follow the channel in the query.
ContactListFilter contactsChannelFilter(models::ContactAcquisitionChannel channel)
{
    ContactListFilter filter;
    filter.acquisitionChannel = channel;
    filter.metEvent = QStringLiteral("SMAU");
    filter.query = QStringLiteral("neri");
    return filter;
}

// Limit 25 and sort "recent" are fixed here, which is why the list rows all expect them in the
// query. The filter is taken by value so that it lives in the coroutine's own frame; e is a
// reference and must outlive the task.
QCoro::Task<QString> contactsCount(ContactEndpoints& e, ContactListFilter filter)
{
    QCoro::Task<QList<models::Contact>> listed = e.listContacts(25, std::move(filter), QStringLiteral("recent"));
    co_return QString::number((co_await listed).size());
}

// The base fixture supplies the fake server (crm), the client and the run helpers; this class only
// adds the endpoint object under test.
class ContactEndpointsTable : public EndpointTableTest<ContactEndpoints> {
protected:
    // Base classes are built before members and destroyed after them, so client exists for the
    // whole life of contacts.
    ContactEndpoints contacts{client};
};

// A row with .result expects success and that exact text; a row with .error expects the call to
// fail with that kind. Designated initialisers have to keep the field order of EndpointRow, and
// fields left out take their defaults, so a new row only names what it cares about.
TEST_F(ContactEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // The whole list is built before the first row runs, so replies and expected bodies made by
    // helper functions are computed up front, inside the test body.
    const QList<ContactsRow> rows{
        {.name = "list with every filter absent or empty: only limit and sort",
         .call = [](ContactEndpoints& e) { return contactsCount(e, contactsEmptyFilter()); },
         .reply = FakeReply::json(200, "[" + kContactJson + "]"),
         .method = "GET",
         .path = "/api/contacts",
         .query = {{"limit", "25"}, {"sort", "recent"}},
         .result = QStringLiteral("1")},
        {.name = "list with the channel unknown and the other filters",
         .call =
             [](ContactEndpoints& e) {
                 // unknown is a real filter value and travels as "unknown". It is not treated like
                 // an absent channel, which would drop the parameter.
                 return contactsCount(e, contactsChannelFilter(models::ContactAcquisitionChannel::unknown));
             },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/contacts",
         .query = {{"limit", "25"},
                   {"sort", "recent"},
                   {"acquisitionChannel", "unknown"},
                   {"metEvent", "SMAU"},
                   {"query", "neri"}},
         .result = QStringLiteral("0")},
        {.name = "list with the channel businessCard sends its wire value",
         .call =
             [](ContactEndpoints& e) {
                 // The enumerator is spelled businessCard but the service expects business_card,
                 // so the name cannot be sent as it stands.
                 return contactsCount(e, contactsChannelFilter(models::ContactAcquisitionChannel::businessCard));
             },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/contacts",
         .query = {{"limit", "25"},
                   {"sort", "recent"},
                   {"acquisitionChannel", "business_card"},
                   {"metEvent", "SMAU"},
                   {"query", "neri"}},
         .result = QStringLiteral("0")},
        {.name = "list dates truncated toward zero: 1.9999 s and -0.0015 s",
         .call = [](ContactEndpoints& e) { return contactsCount(e, contactsDatesFilter(1.9999, -0.0015)); },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/contacts",
         .query = {{"limit", "25"}, {"sort", "recent"}, {"acquiredFrom", "1999"}, {"acquiredTo", "-1"}},
         .result = QStringLiteral("0")},
        {.name = "list: one malformed contact fails the whole list",
         .call = [](ContactEndpoints& e) { return contactsCount(e, {}); },
         .reply = FakeReply::json(200, "[" + kContactJson + R"(,{"id":"c-2"}])"),
         .method = "GET",
         .path = "/api/contacts",
         .query = {{"limit", "25"}, {"sort", "recent"}},
         .error = APIError::Kind::decoding},
        {.name = "one contact, id with / space é % ?",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // The id must stay one path segment. "/" becomes %2F and "?" becomes %3F, or they
             // would split the path or start a query; "%" becomes %25, the space %20, and é its
             // two UTF-8 bytes, %C3%A9.
             co_return (co_await e.contact(QStringLiteral("a/b c\u00e9%?"))).id;
         },
         .reply = FakeReply::json(200, kContactJson),
         .method = "GET",
         .path = "/api/contacts/a%2Fb%20c%C3%A9%25%3F",
         .result = QStringLiteral("c-12")},
        {.name = "a contact without its required id is decoding",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // The reply is valid JSON with status 200 and some known fields, so the failure comes
             // from the missing id alone.
             co_return (co_await e.contact(QStringLiteral("c-12"))).id;
         },
         .reply = FakeReply::json(200, R"({"workspaceId":"ws-1","company":"Ferretti Srl"})"),
         .method = "GET",
         .path = "/api/contacts/c-12",
         .error = APIError::Kind::decoding},
        {.name = "plain create: the insert, no key, the contact of the answer",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // The expected name is the one in kContactJson, not the "Giulia Neri" that was sent,
             // so the result must come from the answer. If the name were missing, value_or would
             // give an empty string and the comparison would fail.
             co_return (co_await e.createContact(contactsInsert())).contactName.value_or(QString());
         },
         .reply = FakeReply::json(201, contactsMutationAnswer()),
         .method = "POST",
         .path = "/api/contacts",
         .absent = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = encodeJson(contactsInsert()),
         .result = QStringLiteral("giulia maria neri")},
        {.name = "keyed create carries the key",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // The body is the same as for a plain create; the key travels only as a header.
             // .present lists header names, so the exact value is left to the update test further
             // down.
             co_return (co_await e.createContact(contactsInsert(), contactsKey)).id;
         },
         .reply = FakeReply::json(201, contactsMutationAnswer()),
         .method = "POST",
         .path = "/api/contacts",
         .present = {"Idempotency-Key"},
         .body = encodeJson(contactsInsert()),
         .result = QStringLiteral("c-12")},
        {.name = "create from the chat: one flat object with __source",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // Same route as a plain create. The source marker is merged into the insert's own
             // object, not wrapped around it, and no idempotency key is sent.
             co_return (co_await e.createContactFromChat(contactsInsert())).id;
         },
         .reply = FakeReply::json(201, contactsMutationAnswer()),
         .method = "POST",
         .path = "/api/contacts",
         .absent = {"Idempotency-Key"},
         .body = contactsInsertFromChat(),
         .result = QStringLiteral("c-12")},
        {.name = "mutation answer without its contact is decoding",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // A 201 status is not enough: without "contact" there is nothing to return, so the
             // call fails although the audit id is there.
             co_return (co_await e.createContact(contactsInsert())).id;
         },
         .reply = FakeReply::json(201, R"({"auditId":"a-9"})"),
         .method = "POST",
         .path = "/api/contacts",
         .body = encodeJson(contactsInsert()),
         .error = APIError::Kind::decoding},
        {.name = "plain update: no key, no guard",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // An empty patch encodes as {}, which shows that unset fields are left out rather
             // than sent as null. The request still goes out.
             co_return (co_await e.updateContact(QStringLiteral("c-12"), models::ContactPatch{})).id;
         },
         .reply = FakeReply::json(200, contactsMutationAnswer()),
         .method = "PATCH",
         .path = "/api/contacts/c-12",
         .absent = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("c-12")},
        {.name = "guarded update without a version: key, no If-Match",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // The key and the version are independent: with std::nullopt as the version the key
             // header is still sent, and the If-Match header is missing altogether instead of
             // being empty.
             co_return (
                 co_await e.updateContact(QStringLiteral("c-12"), models::ContactPatch{}, contactsKey, std::nullopt))
                 .id;
         },
         .reply = FakeReply::json(200, contactsMutationAnswer()),
         .method = "PATCH",
         .path = "/api/contacts/c-12",
         .present = {"Idempotency-Key"},
         .absent = {"X-CRM-If-Match"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("c-12")},
        {.name = "guarded update with version 0 sends If-Match",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // Version 0 counts as a version. Testing the number for truth instead of asking
             // whether the optional holds a value would drop the header here.
             co_return (co_await e.updateContact(QStringLiteral("c-12"), models::ContactPatch{}, contactsOtherKey, 0))
                 .id;
         },
         .reply = FakeReply::json(200, contactsMutationAnswer()),
         .method = "PATCH",
         .path = "/api/contacts/c-12",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("c-12")},
        {.name = "a guard conflict is http",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // The version does not fit in 32 bits, so the parameter has to be a 64-bit type. A
             // 409 is reported as the general http kind, unlike a 404, which has a kind of its
             // own.
             co_return (co_await e.updateContact(
                            QStringLiteral("c-13"), models::ContactPatch{},
                            QUuid::fromString(QStringLiteral("{9a2b3c4d-5e6f-4a8b-9c0d-1e2f3a4b5c6d}")), 1700000000000))
                 .id;
         },
         .reply = FakeReply::json(409, R"({"error":"version"})"),
         .method = "PATCH",
         .path = "/api/contacts/c-13",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = QByteArray("{}"),
         .error = APIError::Kind::http},
        {.name = "prospect score",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.contactPci(QStringLiteral("c-12"))).score);
         },
         .reply = FakeReply::json(200, contactsPciAnswer),
         .method = "GET",
         .path = "/api/contacts/c-12/pci",
         .result = QStringLiteral("71")},
        {.name = "prospect score recomputed with {}",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // Recomputing uses the path of the plain read with POST and an empty object as body.
             // Reading canAfford checks that the nested dimensions are decoded too, not just the
             // score.
             co_return QString::number((co_await e.recomputeContactPci(QStringLiteral("c-12"))).dimensions.canAfford);
         },
         .reply = FakeReply::json(200, contactsPciAnswer),
         .method = "POST",
         .path = "/api/contacts/c-12/pci",
         .body = QByteArray("{}"),
         .result = QStringLiteral("75")},
        {.name = "card scan of no image sends an empty list",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // An empty list is sent as it is and not refused. The media type belongs to the
             // single images, so with none of them it appears nowhere in the body.
             co_return (co_await e.scanCard(QStringList{}, QStringLiteral("image/jpeg"))).company;
         },
         .reply = FakeReply::json(200, contactsDraftAnswer),
         .method = "POST",
         .path = "/api/contacts/scan-card",
         .body = QByteArray(R"({"images":[]})"),
         .result = QStringLiteral("Ferretti Srl")},
        {.name = "card scan of one image is the list form with one entry",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // This overload takes one string instead of a list, yet the body has the same
             // "images" array with one entry, so the service sees a single format.
             co_return (co_await e.scanCard(QStringLiteral("QUJD"), QStringLiteral("image/png")))
                 .contactName.value_or(QString());
         },
         .reply = FakeReply::json(200, contactsDraftAnswer),
         .method = "POST",
         .path = "/api/contacts/scan-card",
         .body = QByteArray(R"({"images":[{"imageBase64":"QUJD","mediaType":"image/png"}]})"),
         .result = QStringLiteral("Giulia Neri")},
        {.name = "card scan of three images keeps their order",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // The three payloads differ, so a changed order would show in the body. The one media
             // type is repeated in each entry. The list is a local of this coroutine and stays
             // alive until the scan has been awaited.
             QStringList images;
             images << QStringLiteral("MQ==") << QStringLiteral("Mg==") << QStringLiteral("Mw==");
             QCoro::Task<models::ContactCardDraft> scanned = e.scanCard(images, QStringLiteral("image/jpeg"));
             co_return (co_await scanned).company;
         },
         .reply = FakeReply::json(200, contactsDraftAnswer),
         .method = "POST",
         .path = "/api/contacts/scan-card",
         .body = QByteArray(R"({"images":[{"imageBase64":"MQ==","mediaType":"image/jpeg"},
                      {"imageBase64":"Mg==","mediaType":"image/jpeg"},
                      {"imageBase64":"Mw==","mediaType":"image/jpeg"}]})"),
         .result = QStringLiteral("Ferretti Srl")},
        {.name = "card scan of text",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // Text goes to the same path as images; the "text" key in place of "images" is what
             // tells them apart.
             co_return (co_await e.scanCardText(QStringLiteral("Giulia Neri, Ferretti Srl"))).company;
         },
         .reply = FakeReply::json(200, contactsDraftAnswer),
         .method = "POST",
         .path = "/api/contacts/scan-card",
         .body = QByteArray(R"({"text":"Giulia Neri, Ferretti Srl"})"),
         .result = QStringLiteral("Ferretti Srl")},
        {.name = "card scan answer without its draft is decoding",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // The company is present but at the top level. Only the "draft" wrapper counts, so
             // this must fail rather than yield a draft.
             co_return (co_await e.scanCardText(QStringLiteral("x"))).company;
         },
         .reply = FakeReply::json(200, R"({"company":"Ferretti Srl"})"),
         .method = "POST",
         .path = "/api/contacts/scan-card",
         .body = QByteArray(R"({"text":"x"})"),
         .error = APIError::Kind::decoding},
        {.name = "chat screenshot scan",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // Unlike a card scan, this path lies under interactions and the body is one flat
             // image object, not a list.
             co_return (co_await e.scanChat(QStringLiteral("QUJD"), QStringLiteral("image/png"))).draft.channel;
         },
         .reply = FakeReply::json(200, R"({"draft":{"channel":"whatsapp","summary":"s","transcriptText":"t"},
                                  "match":{"contactId":"c-12"}})"),
         .method = "POST",
         .path = "/api/interactions/scan-chat",
         .body = QByteArray(R"({"imageBase64":"QUJD","mediaType":"image/png"})"),
         .result = QStringLiteral("whatsapp")},
        {.name = "duplicates",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // The total is the service's own number: the answer has no pairs and a total of 4, so
             // counting the pairs would give 0.
             co_return QString::number((co_await e.contactDuplicates(10)).total);
         },
         .reply = FakeReply::json(200, R"({"pairs":[],"total":4})"),
         .method = "GET",
         .path = "/api/contacts/duplicates",
         .query = {{"limit", "10"}},
         .result = QStringLiteral("4")},
        {.name = "merge: the whole result",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // Joins three parts of the answer into "c-12 a-3 2", so one comparison covers the
             // merged contact, the audit id and the count of relinked deals. The source id comes
             // first in the call and the target second.
             const models::ContactMergeResult merged =
                 co_await e.mergeContacts(QStringLiteral("c-1"), QStringLiteral("c-12"), contactsKey);
             co_return merged.target.id + QLatin1Char(' ') + merged.auditId + QLatin1Char(' ')
                 + QString::number(merged.relinked.value(QStringLiteral("deals")));
         },
         .reply = FakeReply::json(200, R"({"target":)" + kContactJson + R"(,"auditId":"a-3","relinked":{"deals":2}})"),
         .method = "POST",
         .path = "/api/contacts/merge",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"sourceId":"c-1","targetId":"c-12"})"),
         .result = QStringLiteral("c-12 a-3 2")},
        {.name = "identity reorganisation, dry run",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // The three flags are plain bools, so order matters: dryRun, includeContacts,
             // includeCompanies. The false in last place must turn up as includeCompanies.
             const models::IdentityReorganizeResult result =
                 co_await e.reorganizeIdentity(true, true, false, contactsKey);
             co_return QString::number(result.mergedCount);
         },
         .reply = FakeReply::json(200, R"({"dryRun":true,"mergedCount":3})"),
         .method = "POST",
         .path = "/api/identity/reorganize",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"dryRun":true,"includeContacts":true,"includeCompanies":false})"),
         .result = QStringLiteral("3")},
        {.name = "404 is notFound",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // A 404 is singled out as notFound, so callers can tell a missing contact from other
             // failed statuses.
             co_return (co_await e.contact(QStringLiteral("c-9"))).id;
         },
         .reply = FakeReply::json(404, R"({"error":"no"})"),
         .method = "GET",
         .path = "/api/contacts/c-9",
         .error = APIError::Kind::notFound},
        {.name = "409 with a body is http",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.mergeContacts(QStringLiteral("c-1"), QStringLiteral("c-2"), contactsOtherKey))
                 .auditId;
         },
         .reply = FakeReply::json(409, R"({"error":"already merged"})"),
         .method = "POST",
         .path = "/api/contacts/merge",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"sourceId":"c-1","targetId":"c-2"})"),
         .error = APIError::Kind::http},
        {.name = "an HTML 200 is unexpectedResponse",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // The status is 200 but the content type is HTML, as a login or proxy page might be.
             // That is kept apart from decoding, which stands for JSON that cannot be read.
             co_return QString::number((co_await e.contactDuplicates(5)).total);
         },
         .reply = FakeReply::bytes(200, "<html></html>", "text/html"),
         .method = "GET",
         .path = "/api/contacts/duplicates",
         .query = {{"limit", "5"}},
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON is decoding",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // The reply is announced as JSON but breaks off after a comma, so it fails in the
             // parser, before any required field is looked for.
             co_return QString::number((co_await e.contactPci(QStringLiteral("c-12"))).score);
         },
         .reply = FakeReply::json(200, R"({"contactId":"c-12",)"),
         .method = "GET",
         .path = "/api/contacts/c-12/pci",
         .error = APIError::Kind::decoding},
    };
    for (const ContactsRow& row : rows)
        runRow(contacts, row);
}

// The table only checks that these headers exist; here their values must be the ones the caller
// passed.
TEST_F(ContactEndpointsTable, KeysAndVersionGuardCarryTheCallersValues)
{
    // The route has to be in place before the call is run, since it supplies the answer.
    crm.route("PATCH", "/api/contacts/c-12").reply(FakeReply::json(200, contactsMutationAnswer()));
    run(contacts.updateContact(QStringLiteral("c-12"), models::ContactPatch{}, contactsKey, 0));
    const auto requests = crm.requests();
    // ASSERT and not EXPECT, because the next lines index requests[0], which would be out of range
    // if nothing had been sent.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].header("Idempotency-Key"), contactsKeyText);
    EXPECT_EQ(requests[0].header("X-CRM-If-Match"), "0");
}

// These rows have no reply and no expected request, only a name and a call, since the arguments
// themselves must make the call fail.
TEST_F(ContactEndpointsTable, RefusedBeforeSending)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The date rows probe the conversion to milliseconds. NaN and infinity have no integer value,
    // and 1e17 s still fits in 64 bits as seconds but becomes 1e20 ms, above the limit of about
    // 9.2e18. Converting such doubles to an integer is undefined in C++, so they must be caught
    // first. The lambdas that capture are not coroutines: they read nan or inf and return the
    // task, so no capture is needed after they end.
    const QList<RefusedRow<ContactEndpoints>> rows{
        {.name = "empty id",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.contact(QString())).id; }},
        {.name = "dot dot id",
         .call = [](ContactEndpoints& e) -> QCoro::Task<QString> {
             // A ".." segment would survive percent-encoding, and URL normalisation would turn
             // /api/contacts/../pci into /api/pci, a different resource.
             co_return QString::number((co_await e.contactPci(QStringLiteral(".."))).score);
         }},
        {.name = "acquiredFrom not a number",
         .call = [nan](ContactEndpoints& e) { return contactsCount(e, contactsDatesFilter(nan, 0)); }},
        {.name = "acquiredTo infinite",
         .call = [inf](ContactEndpoints& e) { return contactsCount(e, contactsDatesFilter(0, -inf)); }},
        {.name = "acquiredFrom beyond 64 bits of milliseconds",
         .call = [](ContactEndpoints& e) { return contactsCount(e, contactsDatesFilter(1e17, 0)); }},
    };
    for (const auto& row : rows)
        runRefused(contacts, row);
}

} // namespace
} // namespace talvo::net::testing
