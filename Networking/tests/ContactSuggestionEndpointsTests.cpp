/*
 * Drives ContactSuggestionEndpoints through a table of calls, each with a canned reply and the
 * request it must produce, and then through a short list of identifiers it must refuse. The
 * replies are assembled from two JSON constants whose ids differ, so the string a row returns
 * tells which part of the answer was read. Rows end either in a result or in an APIError kind,
 * which pins how a bad element, a 404 and a 409 are told apart.
 */
#include "Networking/Endpoints/ContactSuggestions.h"

#include "EndpointTable.h"

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using ContactSuggestionsRow = EndpointRow<ContactSuggestionEndpoints>;

// Adjacent raw literals join into one string, so the comma between two members sits at the end of
// a piece; dropping it there breaks the JSON in the replies built from this constant.
const QByteArray contactSuggestionsSuggestion =
    R"({"id":"sg-1","workspaceId":"ws-1","interactionId":"int-1","suggestedContactId":"c-1",)"
    R"("extractedEmail":"ada@acme.it","extractedName":"Ada Lovelace","extractedCompany":"Acme","confidence":0.92,)"
    R"("matchReason":"exact_email","status":"pending","createdAt":1714642200000,"updatedAt":1714642200000})";

const QByteArray contactSuggestionsInteraction =
    R"({"id":"int-1","workspaceId":"ws-1","type":"email","notes":"","occurredAt":1714642200000,)"
    R"("createdAt":1714642200000,"updatedAt":1714642200000})";

// The answer that accept and resolve share: a suggestion and an interaction side by side. It has
// no contact member, which the row resolving onto an existing contact relies on.
QByteArray contactSuggestionsResolved()
{
    return R"({"suggestion":)" + contactSuggestionsSuggestion + R"(,"interaction":)" + contactSuggestionsInteraction
        + "}";
}

class ContactSuggestionEndpointsTable : public EndpointTableTest<ContactSuggestionEndpoints> {
protected:
    // Built from the base fixture's client, which is constructed first. The table and the refusal
    // test each get a fresh fixture, as gtest makes one per test.
    ContactSuggestionEndpoints suggestions{client};
};

// A row sets result when the call should succeed and error when it should throw. Fields must stay
// in EndpointRow's declaration order, as designated initialisers require.
TEST_F(ContactSuggestionEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<ContactSuggestionsRow> rows{
        {.name = "list of 20 reading an empty array",
         .call = [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             // The argument travels as the limit query item, and an empty array is a valid answer
             // of size 0.
             co_return QString::number((co_await e.listContactSuggestions(20)).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/contact-suggestions",
         .query = {{"limit", "20"}},
         .result = QStringLiteral("0")},
        {.name = "list with details",
         .call = [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             // The sample carries both a name and an e-mail address; displayName() gives the name.
             // An empty list returns an empty string, since first() needs an element.
             const auto list = co_await e.listContactSuggestions(5);
             co_return list.isEmpty() ? QString() : list.first().displayName();
         },
         .reply = FakeReply::json(200, "[" + contactSuggestionsSuggestion + "]"),
         .method = "GET",
         .path = "/api/contact-suggestions",
         .query = {{"limit", "5"}},
         .result = QStringLiteral("Ada Lovelace")},
        {.name = "one bad element fails the whole list",
         .call = [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             // The second element has an id and nothing else. Decoding is all or nothing: the call
             // throws and does not return a list of one with the bad element skipped.
             co_return QString::number((co_await e.listContactSuggestions(5)).size());
         },
         .reply = FakeReply::json(200, "[" + contactSuggestionsSuggestion + R"(,{"id":"sg-2"}])"),
         .method = "GET",
         .path = "/api/contact-suggestions",
         .query = {{"limit", "5"}},
         .error = APIError::Kind::decoding},
        {.name = "count",
         .call = [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.contactSuggestionCount()).count);
         },
         .reply = FakeReply::json(200, R"({"count":7})"),
         .method = "GET",
         .path = "/api/contact-suggestions/count",
         .result = QStringLiteral("7")},
        {.name = "generate with the caller's limit",
         .call = [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             // Zero is passed on as {"limit":0}; it is neither dropped from the body nor replaced
             // by a default.
             co_return QString::number((co_await e.generateContactSuggestions(0)).created);
         },
         .reply = FakeReply::json(200, R"({"created":4,"skipped":1,"cleaned":0})"),
         .method = "POST",
         .path = "/api/contact-suggestions/generate",
         .body = QByteArray(R"({"limit":0})"),
         .result = QStringLiteral("4")},
        {.name = "accept posts {} to the encoded id",
         .call = [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             // Reads the interaction, so int-1 shows that the second half of the pair was decoded.
             // The id in the path is encoded as one segment, its slash as %2F.
             co_return (co_await e.acceptContactSuggestion(QStringLiteral("a/b c\u00e9%?"))).interaction.id;
         },
         .reply = FakeReply::json(200, contactSuggestionsResolved()),
         .method = "POST",
         .path = "/api/contact-suggestions/a%2Fb%20c%C3%A9%25%3F/accept",
         .body = QByteArray("{}"),
         .result = QStringLiteral("int-1")},
        {.name = "reject posts {}",
         .call = [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             // Reject answers with the bare suggestion, unlike accept, which wraps it together
             // with an interaction.
             co_return (co_await e.rejectContactSuggestion(QStringLiteral("sg-1"))).id;
         },
         .reply = FakeReply::json(200, contactSuggestionsSuggestion),
         .method = "POST",
         .path = "/api/contact-suggestions/sg-1/reject",
         .body = QByteArray("{}"),
         .result = QStringLiteral("sg-1")},
        {.name = "resolve onto an existing contact",
         .call = [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             // The number of arguments picks the overload: two ids send type existing, while the
             // form with company, name and e-mail sends type new.
             const auto answer = co_await e.resolveContactSuggestion(QStringLiteral("sg-1"), QStringLiteral("c-9"));
             // The reply has no contact, so the optional is empty and the row falls through to
             // sg-1; a contact made up by the decoder would return "contact" and fail.
             co_return answer.contact ? QStringLiteral("contact") : answer.suggestion.id;
         },
         .reply = FakeReply::json(200, contactSuggestionsResolved()),
         .method = "POST",
         .path = "/api/contact-suggestions/sg-1/resolve",
         .body = QByteArray(R"({"type":"existing","contactId":"c-9"})"),
         .result = QStringLiteral("sg-1")},
        {.name = "resolve as new with only an empty company",
         .call = [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             // An empty company is still sent as "company":"", whereas the two nullopt values
             // leave contactName and email out altogether.
             const auto answer =
                 co_await e.resolveContactSuggestion(QStringLiteral("sg-1"), QString(), std::nullopt, std::nullopt);
             co_return answer.suggestion.id;
         },
         .reply = FakeReply::json(200, contactSuggestionsResolved()),
         .method = "POST",
         .path = "/api/contact-suggestions/sg-1/resolve",
         .body = QByteArray(R"({"type":"new","company":""})"),
         .result = QStringLiteral("sg-1")},
        {.name = "resolve as new with name and e-mail",
         .call = [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             // Company comes before the name in the argument list. Both are strings, so a swap
             // would compile; the distinct values Acme and Ada reveal it in the body.
             const auto answer = co_await e.resolveContactSuggestion(
                 QStringLiteral("sg-1"), QStringLiteral("Acme"), QStringLiteral("Ada"), QStringLiteral("ada@acme.it"));
             co_return answer.interaction.id;
         },
         .reply = FakeReply::json(200, contactSuggestionsResolved()),
         .method = "POST",
         .path = "/api/contact-suggestions/sg-1/resolve",
         .body = QByteArray(R"({"type":"new","company":"Acme","contactName":"Ada","email":"ada@acme.it"})"),
         .result = QStringLiteral("int-1")},
        {.name = "a suggestion that no longer exists is notFound",
         .call = [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             // Status 404 has its own kind, notFound, while the 409 in the next row is reported as
             // the general http kind.
             co_return (co_await e.rejectContactSuggestion(QStringLiteral("sg-9"))).id;
         },
         .reply = FakeReply::json(404, R"({"error":"gone"})"),
         .method = "POST",
         .path = "/api/contact-suggestions/sg-9/reject",
         .body = QByteArray("{}"),
         .error = APIError::Kind::notFound},
        {.name = "a refused resolve is http",
         .call = [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.resolveContactSuggestion(QStringLiteral("sg-1"), QStringLiteral("c-1")))
                 .suggestion.id;
         },
         .reply = FakeReply::json(409, R"({"error":"already resolved"})"),
         .method = "POST",
         .path = "/api/contact-suggestions/sg-1/resolve",
         .body = QByteArray(R"({"type":"existing","contactId":"c-1"})"),
         .error = APIError::Kind::http},
    };
    // The rows share one endpoint object, and several use the same method and path with different
    // replies, so each row has to be judged on its own reply.
    for (const ContactSuggestionsRow& row : rows)
        runRow(suggestions, row);
}

// The ids are rejected on the client side. The members read after each await only give the lambda
// its QString type; with a refused id that code is not reached.
TEST_F(ContactSuggestionEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<ContactSuggestionEndpoints>> rows{
        {.name = "empty suggestion to accept",
         .call = [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.acceptContactSuggestion(QString())).suggestion.id;
         }},
        {.name = "dot suggestion to resolve",
         .call = [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             // A single dot is a legal character but a special path segment: URL normalisation
             // would turn /contact-suggestions/./resolve into /contact-suggestions/resolve, which
             // is another route.
             co_return (co_await e.resolveContactSuggestion(QStringLiteral("."), QStringLiteral("c-1"))).suggestion.id;
         }},
    };
    for (const auto& row : rows)
        runRefused(suggestions, row);
}

} // namespace
} // namespace talvo::net::testing
