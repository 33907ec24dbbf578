/*
 * Checks the briefing call through a table of canned answers, each row giving the request that
 * must go out and either the text or the error that must come back.
 */
#include "Networking/Endpoints/Briefing.h"

#include "EndpointTable.h"

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using BriefingRow = EndpointRow<BriefingEndpoints>;

// The endpoints share the client of the table fixture, so their requests meet the row's fake
// reply.
class BriefingEndpointsTable : public EndpointTableTest<BriefingEndpoints> {
protected:
    BriefingEndpoints briefing{client};
};

TEST_F(BriefingEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<BriefingRow> rows{
        {.name = "the zone goes as tz",
         .call = [](BriefingEndpoints& e) -> QCoro::Task<QString> {
             // Rows compare a single string, so the flag is turned into a word. The reply sets it
             // to true, which a field left at false could not imitate.
             co_return (co_await e.briefing(QStringLiteral("Europe/Rome"))).calendarSkipped ? QStringLiteral("skipped")
                                                                                            : QStringLiteral("read");
         },
         .reply = FakeReply::json(200, R"({"date":"2024-05-02","pipelineLine":"","stalled":[],"atRisk":[],"topNba":[],
                                    "overdueFollowups":[],"todayEvents":[],"calendarSkipped":true})"),
         .method = "GET",
         .path = "/api/briefing",
         .query = {{"tz", "Europe/Rome"}},
         .result = QStringLiteral("skipped")},
        {.name = "a briefing that is no object is decoding",
         .call = [](BriefingEndpoints& e) -> QCoro::Task<QString> {
             // The array is valid JSON of the wrong shape. The call has to fail with a decoding
             // error, so neither word is ever returned and the row has no result.
             co_return (co_await e.briefing(QStringLiteral("UTC"))).calendarSkipped ? QStringLiteral("skipped")
                                                                                    : QStringLiteral("read");
         },
         .reply = FakeReply::json(200, R"([1,2])"),
         .method = "GET",
         .path = "/api/briefing",
         .query = {{"tz", "UTC"}},
         .error = APIError::Kind::decoding},
    };
    for (const BriefingRow& row : rows)
        runRow(briefing, row);
}

} // namespace
} // namespace talvo::net::testing
