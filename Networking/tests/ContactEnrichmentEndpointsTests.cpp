#include "Networking/Endpoints/ContactEnrichment.h"

#include "EndpointTable.h"

#include "Models/tests/Contacts/ContactTesting.h"

#include <chrono>

namespace talvo::net::testing {
namespace {

using namespace std::chrono_literals;
using talvo::models::testing::kContactJson;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;
using EnrichmentRow = EndpointRow<ContactEnrichmentEndpoints>;

QCoro::Task<QString> enrichmentDone(QCoro::Task<> task)
{
    co_await task;
    co_return QStringLiteral("ok");
}

QCoro::Task<QString> enrichmentCompleted(QCoro::Task<models::ContactEnrichmentResponse> task)
{
    co_await task;
    co_return QStringLiteral("ok");
}

class ContactEnrichmentEndpointsTable : public EndpointTableTest<ContactEnrichmentEndpoints> {
protected:
    ContactEnrichmentEndpoints enrichment{client};
};

TEST_F(ContactEnrichmentEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<EnrichmentRow> rows{
        {"stats {} is an empty map",
         [](ContactEnrichmentEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.contactStats()).size());
         },
         FakeReply::json(200, "{}"),
         "GET",
         "/api/contacts/stats",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"stats without a date",
         [](ContactEnrichmentEndpoints& e) -> QCoro::Task<QString> {
             const auto stats = co_await e.contactStats();
             const auto stat = stats.value(QStringLiteral("c-1"));
             co_return QString::number(stat.interactionCount) + (stat.lastInteractionAt ? "+date" : "");
         },
         FakeReply::json(200,
                         R"({"c-1":{"interactionCount":4,"openDealCount":1,"openValue":10.5,)"
                         R"("lifetimeValue":20,"totalDealCount":2}})"),
         "GET",
         "/api/contacts/stats",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("4")},
        {"tessor without a provider",
         [](ContactEnrichmentEndpoints& e) {
             return enrichmentCompleted(e.enrichContact(QStringLiteral("c-1"), QStringLiteral("tessor"), std::nullopt));
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/contacts/c-1/enrich",
         {},
         {},
         {},
         QByteArray(R"({"mode":"tessor"})"),
         QStringLiteral("ok")},
        {"tessor with a provider, id with / space é % ?",
         [](ContactEnrichmentEndpoints& e) {
             return enrichmentCompleted(
                 e.enrichContact(QStringLiteral("a/b c\u00e9%?"), QStringLiteral("tessor"), QStringLiteral("kinde")));
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/contacts/a%2Fb%20c%C3%A9%25%3F/enrich",
         {},
         {},
         {},
         QByteArray(R"({"mode":"tessor","provider":"kinde"})"),
         QStringLiteral("ok")},
        {"another mode drops the provider; Tessor is another mode",
         [](ContactEnrichmentEndpoints& e) {
             return enrichmentCompleted(
                 e.enrichContact(QStringLiteral("c-1"), QStringLiteral("Tessor"), QStringLiteral("kinde")));
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/contacts/c-1/enrich",
         {},
         {},
         {},
         QByteArray(R"({"mode":"Tessor"})"),
         QStringLiteral("ok")},
        {"providers of one entity",
         [](ContactEnrichmentEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.enrichmentProviders(QStringLiteral("contact"))).providers.size());
         },
         FakeReply::json(200, R"({"entity":"contact","available":true,"providers":[{"id":"p1"}]})"),
         "GET",
         "/api/enrichment/providers",
         {{"entity", "contact"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("1")},
        {"apply with no fields returns the contact",
         [](ContactEnrichmentEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.applyContactEnrichment(QStringLiteral("c-12"), {}, QStringLiteral("tessor"))).id;
         },
         FakeReply::json(200, R"({"contact":)" + kContactJson + R"(,"auditId":"a-1"})"),
         "POST",
         "/api/contacts/c-12/apply-enrichment",
         {},
         {},
         {},
         QByteArray(R"({"fields":{},"source":"tessor"})"),
         QStringLiteral("c-12")},
        {"apply with choices",
         [](ContactEnrichmentEndpoints& e) -> QCoro::Task<QString> {
             const QMap<QString, bool> choices{{QStringLiteral("phone"), true}, {QStringLiteral("role"), false}};
             co_return (co_await e.applyContactEnrichment(QStringLiteral("c-12"), choices, QStringLiteral("web"))).id;
         },
         FakeReply::json(200, R"({"contact":)" + kContactJson + "}"),
         "POST",
         "/api/contacts/c-12/apply-enrichment",
         {},
         {},
         {},
         QByteArray(R"({"fields":{"phone":true,"role":false},"source":"web"})"),
         QStringLiteral("c-12")},
        {"apply answered without a contact is decoding",
         [](ContactEnrichmentEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.applyContactEnrichment(QStringLiteral("c-12"), {}, QStringLiteral("web"))).id;
         },
         FakeReply::json(200, R"({"auditId":"a-1"})"),
         "POST",
         "/api/contacts/c-12/apply-enrichment",
         {},
         {},
         {},
         QByteArray(R"({"fields":{},"source":"web"})"),
         std::nullopt,
         APIError::Kind::decoding},
        {"dismiss to the same path",
         [](ContactEnrichmentEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.dismissContactEnrichment(QStringLiteral("c-12"))).auditId.value_or("none");
         },
         FakeReply::json(200, R"({"ok":true,"auditId":"a-2"})"),
         "POST",
         "/api/contacts/c-12/apply-enrichment",
         {},
         {},
         {},
         QByteArray(R"({"dismiss":true})"),
         QStringLiteral("a-2")},
        {"push without a connection sends {}",
         [](ContactEnrichmentEndpoints& e) {
             return enrichmentDone(e.pushContactToGoogle(QStringLiteral("c-12"), std::nullopt));
         },
         FakeReply::empty(204),
         "POST",
         "/api/contacts/c-12/push-google",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("ok")},
        {"push with a connection",
         [](ContactEnrichmentEndpoints& e) {
             return enrichmentDone(e.pushContactToGoogle(QStringLiteral("c-12"), QStringLiteral("g-1")));
         },
         FakeReply::text(200, "fatto"),
         "POST",
         "/api/contacts/c-12/push-google",
         {},
         {},
         {},
         QByteArray(R"({"connectionId":"g-1"})"),
         QStringLiteral("ok")},
        {"500 is http",
         [](ContactEnrichmentEndpoints& e) {
             return enrichmentDone(e.pushContactToGoogle(QStringLiteral("c-12"), std::nullopt));
         },
         FakeReply::json(500, R"({"error":"boom"})"),
         "POST",
         "/api/contacts/c-12/push-google",
         {},
         {},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::http},
    };
    for (const EnrichmentRow& row : rows)
        runRow(enrichment, row);
}

TEST_F(ContactEnrichmentEndpointsTable, TessorWaitsTwoHundredTwentySecondsOtherModesSixty)
{
    struct Case {
        const char* mode;
        std::chrono::seconds limit;
    };
    for (const Case& c : {Case{"tessor", 220s}, Case{"web", 60s}, Case{"TESSOR", 60s}}) {
        SCOPED_TRACE(c.mode);
        ReplyGate gate;
        crm.route("POST", "/api/contacts/c-1/enrich").reply(FakeReply::json(200, "{}").heldBy(gate));
        auto running = start(
            enrichment.enrichContact(QStringLiteral("c-1"), QString::fromLatin1(c.mode), QStringLiteral("kinde")));
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
        clock.advance(c.limit - 1s);
        EXPECT_FALSE(running->done);
        clock.advance(1s);
        EXPECT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
        EXPECT_TRUE(running->error);
        gate.release();
    }
}

TEST_F(ContactEnrichmentEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<ContactEnrichmentEndpoints>> rows{
        {"empty", [](ContactEnrichmentEndpoints& e) { return enrichmentDone(e.pushContactToGoogle({}, {})); }},
        {"dot dot",
         [](ContactEnrichmentEndpoints& e) {
             return enrichmentCompleted(e.enrichContact(QStringLiteral(".."), QStringLiteral("tessor"), {}));
         }},
    };
    for (const auto& row : rows)
        runRefused(enrichment, row);
}

} // namespace
} // namespace talvo::net::testing
