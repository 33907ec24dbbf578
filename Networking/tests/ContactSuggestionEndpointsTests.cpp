#include "Networking/Endpoints/ContactSuggestions.h"

#include "EndpointTable.h"

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using ContactSuggestionsRow = EndpointRow<ContactSuggestionEndpoints>;

const QByteArray contactSuggestionsSuggestion =
    R"({"id":"sg-1","workspaceId":"ws-1","interactionId":"int-1","suggestedContactId":"c-1",)"
    R"("extractedEmail":"ada@acme.it","extractedName":"Ada Lovelace","extractedCompany":"Acme","confidence":0.92,)"
    R"("matchReason":"exact_email","status":"pending","createdAt":1714642200000,"updatedAt":1714642200000})";

const QByteArray contactSuggestionsInteraction =
    R"({"id":"int-1","workspaceId":"ws-1","type":"email","notes":"","occurredAt":1714642200000,)"
    R"("createdAt":1714642200000,"updatedAt":1714642200000})";

QByteArray contactSuggestionsResolved()
{
    return R"({"suggestion":)" + contactSuggestionsSuggestion + R"(,"interaction":)" + contactSuggestionsInteraction
        + "}";
}

class ContactSuggestionEndpointsTable : public EndpointTableTest<ContactSuggestionEndpoints> {
protected:
    ContactSuggestionEndpoints suggestions{client};
};

TEST_F(ContactSuggestionEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<ContactSuggestionsRow> rows{
        {"list of 20 reading an empty array",
         [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listContactSuggestions(20)).size());
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/contact-suggestions",
         {{"limit", "20"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"list with details",
         [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             const auto list = co_await e.listContactSuggestions(5);
             co_return list.isEmpty() ? QString() : list.first().displayName();
         },
         FakeReply::json(200, "[" + contactSuggestionsSuggestion + "]"),
         "GET",
         "/api/contact-suggestions",
         {{"limit", "5"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("Ada Lovelace")},
        {"one bad element fails the whole list",
         [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listContactSuggestions(5)).size());
         },
         FakeReply::json(200, "[" + contactSuggestionsSuggestion + R"(,{"id":"sg-2"}])"),
         "GET",
         "/api/contact-suggestions",
         {{"limit", "5"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"count",
         [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.contactSuggestionCount()).count);
         },
         FakeReply::json(200, R"({"count":7})"),
         "GET",
         "/api/contact-suggestions/count",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("7")},
        {"generate with the caller's limit",
         [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.generateContactSuggestions(0)).created);
         },
         FakeReply::json(200, R"({"created":4,"skipped":1,"cleaned":0})"),
         "POST",
         "/api/contact-suggestions/generate",
         {},
         {},
         {},
         QByteArray(R"({"limit":0})"),
         QStringLiteral("4")},
        {"accept posts {} to the encoded id",
         [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.acceptContactSuggestion(QStringLiteral("a/b c\u00e9%?"))).interaction.id;
         },
         FakeReply::json(200, contactSuggestionsResolved()),
         "POST",
         "/api/contact-suggestions/a%2Fb%20c%C3%A9%25%3F/accept",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("int-1")},
        {"reject posts {}",
         [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.rejectContactSuggestion(QStringLiteral("sg-1"))).id;
         },
         FakeReply::json(200, contactSuggestionsSuggestion),
         "POST",
         "/api/contact-suggestions/sg-1/reject",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("sg-1")},
        {"resolve onto an existing contact",
         [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             const auto answer = co_await e.resolveContactSuggestion(QStringLiteral("sg-1"), QStringLiteral("c-9"));
             co_return answer.contact ? QStringLiteral("contact") : answer.suggestion.id;
         },
         FakeReply::json(200, contactSuggestionsResolved()),
         "POST",
         "/api/contact-suggestions/sg-1/resolve",
         {},
         {},
         {},
         QByteArray(R"({"type":"existing","contactId":"c-9"})"),
         QStringLiteral("sg-1")},
        {"resolve as new with only an empty company",
         [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             const auto answer =
                 co_await e.resolveContactSuggestion(QStringLiteral("sg-1"), QString(), std::nullopt, std::nullopt);
             co_return answer.suggestion.id;
         },
         FakeReply::json(200, contactSuggestionsResolved()),
         "POST",
         "/api/contact-suggestions/sg-1/resolve",
         {},
         {},
         {},
         QByteArray(R"({"type":"new","company":""})"),
         QStringLiteral("sg-1")},
        {"resolve as new with name and e-mail",
         [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             const auto answer = co_await e.resolveContactSuggestion(
                 QStringLiteral("sg-1"), QStringLiteral("Acme"), QStringLiteral("Ada"), QStringLiteral("ada@acme.it"));
             co_return answer.interaction.id;
         },
         FakeReply::json(200, contactSuggestionsResolved()),
         "POST",
         "/api/contact-suggestions/sg-1/resolve",
         {},
         {},
         {},
         QByteArray(R"({"type":"new","company":"Acme","contactName":"Ada","email":"ada@acme.it"})"),
         QStringLiteral("int-1")},
        {"a suggestion that no longer exists is notFound",
         [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.rejectContactSuggestion(QStringLiteral("sg-9"))).id;
         },
         FakeReply::json(404, R"({"error":"gone"})"),
         "POST",
         "/api/contact-suggestions/sg-9/reject",
         {},
         {},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::notFound},
        {"a refused resolve is http",
         [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.resolveContactSuggestion(QStringLiteral("sg-1"), QStringLiteral("c-1")))
                 .suggestion.id;
         },
         FakeReply::json(409, R"({"error":"already resolved"})"),
         "POST",
         "/api/contact-suggestions/sg-1/resolve",
         {},
         {},
         {},
         QByteArray(R"({"type":"existing","contactId":"c-1"})"),
         std::nullopt,
         APIError::Kind::http},
    };
    for (const ContactSuggestionsRow& row : rows)
        runRow(suggestions, row);
}

TEST_F(ContactSuggestionEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<ContactSuggestionEndpoints>> rows{
        {"empty suggestion to accept",
         [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.acceptContactSuggestion(QString())).suggestion.id;
         }},
        {"dot suggestion to resolve",
         [](ContactSuggestionEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.resolveContactSuggestion(QStringLiteral("."), QStringLiteral("c-1"))).suggestion.id;
         }},
    };
    for (const auto& row : rows)
        runRefused(suggestions, row);
}

} // namespace
} // namespace talvo::net::testing
