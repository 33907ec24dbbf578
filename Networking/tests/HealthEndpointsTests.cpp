/*
 * Runs the health call against a fake service, one table row per reply: a good one, a 500, an HTML
 * page and broken JSON. The request is the same in all four rows, so only the reply decides
 * whether a row expects a text or an error kind.
 */
#include "Networking/Endpoints/Health.h"

#include "EndpointTable.h"

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using HealthRow = EndpointRow<HealthEndpoints>;

class HealthEndpointsTable : public EndpointTableTest<HealthEndpoints> {
protected:
    HealthEndpoints health{client};
};

TEST_F(HealthEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<HealthRow> rows{
        {.name = "ok with its version",
         .call = [](HealthEndpoints& e) -> QCoro::Task<QString> {
             // The version is optional. With "none" as fallback a lost version shows up as a plain
             // mismatch against "4.2".
             co_return (co_await e.health()).version.value_or(QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, R"({"ok":true,"version":"4.2"})"),
         .method = "GET",
         .path = "/api/_health",
         .result = QStringLiteral("4.2")},
        {.name = "500 with a body is http",
         .call = [](HealthEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.health()).ok ? QStringLiteral("ok") : QStringLiteral("ko");
         },
         .reply = FakeReply::json(500, R"({"error":"boom"})"),
         .method = "GET",
         .path = "/api/_health",
         .error = APIError::Kind::http},
        {.name = "an HTML 200 is unexpectedResponse",
         .call = [](HealthEndpoints& e) -> QCoro::Task<QString> {
             // Status 200 alone is not enough: the text/html body must be turned down before its
             // content counts.
             co_return (co_await e.health()).ok ? QStringLiteral("ok") : QStringLiteral("ko");
         },
         .reply = FakeReply::bytes(200, "<html></html>", "text/html"),
         .method = "GET",
         .path = "/api/_health",
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON is decoding",
         .call = [](HealthEndpoints& e) -> QCoro::Task<QString> {
             // The body stops inside the word true, so this fails in the parser, not over a
             // missing field.
             co_return (co_await e.health()).ok ? QStringLiteral("ok") : QStringLiteral("ko");
         },
         .reply = FakeReply::json(200, R"({"ok":tru)"),
         .method = "GET",
         .path = "/api/_health",
         .error = APIError::Kind::decoding},
    };
    for (const HealthRow& row : rows)
        runRow(health, row);
}

} // namespace
} // namespace talvo::net::testing
