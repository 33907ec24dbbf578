/*
 * Checks the sync endpoints from both sides: the request each call sends and how the service's
 * answer, or its failure, comes back. Most cases are rows of a table, where a call turns its
 * result into a short string that is compared with the expected one, or ends in an expected kind
 * of error. Moments that cannot be written as whole milliseconds have a table of their own, since
 * they must fail before a request goes out. The last test decodes pages directly from JSON,
 * without a client, to look at optional fields and dates more closely.
 */
#include "Networking/Endpoints/Sync.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <limits>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using SyncRow = EndpointRow<SyncEndpoints>;

// Decodes without the client, so a bad page throws DecodeError here, while the same fault behind
// an endpoint shows up as APIError::Kind::decoding.
SyncChangesResponse syncPageFrom(const char* json) { return decodeJson<SyncChangesResponse>(QByteArray(json)); }

// Boils a page down to "serverTime/number of tombstones", so that a row can compare it as text:
// serverTime 5 with no tombstones gives "5/0".
QCoro::Task<QString> syncPageSummary(SyncEndpoints& e, Date since, QStringList entities)
{
    const SyncChangesResponse page = co_await e.syncChanges(since, std::move(entities));
    co_return QStringLiteral("%1/%2").arg(page.serverTime).arg(page.tombstones.size());
}

class SyncEndpointsTable : public EndpointTableTest<SyncEndpoints> {
protected:
    // Built from the base class's client, which exists by then because bases are constructed
    // before members.
    SyncEndpoints sync{client};
};

TEST_F(SyncEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QByteArray emptyPage = R"({"serverTime":5,"tombstones":[]})";
    // Date counts in seconds and the query in milliseconds, so 0.0019 is 1.9 ms and goes out as 1.
    // Negative moments are cut towards zero as well: -0.0015 is -1.5 ms and gives -1, where
    // rounding down would give -2. An empty entity list still sends its parameter, with an empty
    // value. The rows that expect an error have no result, because the summary is never reached.
    const QList<SyncRow> rows{
        {.name = "since 0, entities a,b",
         .call =
             [](SyncEndpoints& e) {
                 // The names are joined with a comma into one query value, "a,b", not sent as
                 // repeated parameters.
                 return syncPageSummary(e, Date{0}, {QStringLiteral("a"), QStringLiteral("b")});
             },
         .reply = FakeReply::json(200, emptyPage),
         .method = "GET",
         .path = "/api/sync/changes",
         .query = {{"since", "0"}, {"entities", "a,b"}},
         .result = QStringLiteral("5/0")},
        {.name = "1.9 ms truncates to 1, empty entities still sent",
         .call = [](SyncEndpoints& e) { return syncPageSummary(e, Date{0.0019}, {}); },
         .reply = FakeReply::json(200, emptyPage),
         .method = "GET",
         .path = "/api/sync/changes",
         .query = {{"since", "1"}, {"entities", ""}},
         .result = QStringLiteral("5/0")},
        {.name = "-1.5 ms truncates to -1",
         .call = [](SyncEndpoints& e) { return syncPageSummary(e, Date{-0.0015}, {"deals"}); },
         .reply = FakeReply::json(200, emptyPage),
         .method = "GET",
         .path = "/api/sync/changes",
         .query = {{"since", "-1"}, {"entities", "deals"}},
         .result = QStringLiteral("5/0")},
        {.name = "tombstones missing fails",
         .call = [](SyncEndpoints& e) { return syncPageSummary(e, Date{0}, {}); },
         .reply = FakeReply::json(200, R"({"serverTime":5})"),
         .method = "GET",
         .path = "/api/sync/changes",
         .query = {{"since", "0"}, {"entities", ""}},
         .error = APIError::Kind::decoding},
        {.name = "tombstones null fails",
         .call = [](SyncEndpoints& e) { return syncPageSummary(e, Date{0}, {}); },
         .reply = FakeReply::json(200, R"({"serverTime":5,"tombstones":null})"),
         .method = "GET",
         .path = "/api/sync/changes",
         .query = {{"since", "0"}, {"entities", ""}},
         .error = APIError::Kind::decoding},
        {.name = "a rejected deal fails the page",
         .call = [](SyncEndpoints& e) { return syncPageSummary(e, Date{0}, {}); },
         .reply = FakeReply::json(200, R"({"serverTime":5,"tombstones":[],"deals":[{"id":1}]})"),
         .method = "GET",
         .path = "/api/sync/changes",
         .query = {{"since", "0"}, {"entities", ""}},
         .error = APIError::Kind::decoding},
        {.name = "passive refresh sends {}",
         .call = [](SyncEndpoints& e) -> QCoro::Task<QString> {
             // The lambda names its return type because a coroutine's type cannot be deduced from
             // co_return.
             co_return (co_await e.passiveRefresh()).triggered ? QStringLiteral("yes") : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, R"({"triggered":false})"),
         .method = "POST",
         .path = "/api/sync/passive-refresh",
         .body = QByteArray("{}"),
         .result = QStringLiteral("no")},
        {.name = "passive refresh without triggered fails",
         .call = [](SyncEndpoints& e) -> QCoro::Task<QString> {
             // The answer {} is valid JSON, but triggered has no default: the call throws before
             // either word is chosen.
             co_return (co_await e.passiveRefresh()).triggered ? QStringLiteral("yes") : QStringLiteral("no");
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/sync/passive-refresh",
         .body = QByteArray("{}"),
         .error = APIError::Kind::decoding},
        {.name = "404 is notFound",
         .call = [](SyncEndpoints& e) -> QCoro::Task<QString> {
             // The call's result is not used; "ok" would only be returned if nothing was thrown,
             // and here the 404 throws first.
             co_await e.syncNow();
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(404, R"({"error":"no"})"),
         .method = "POST",
         .path = "/api/sync/now",
         .body = QByteArray("{}"),
         .error = APIError::Kind::notFound},
        {.name = "500 with a body is http",
         .call = [](SyncEndpoints& e) -> QCoro::Task<QString> {
             // A 500 falls under the general http kind, unlike the 404 above, which has a kind of
             // its own.
             co_await e.syncNow();
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(500, R"({"error":"boom"})"),
         .method = "POST",
         .path = "/api/sync/now",
         .body = QByteArray("{}"),
         .error = APIError::Kind::http},
        {.name = "an HTML 200 is unexpectedResponse",
         .call = [](SyncEndpoints& e) { return syncPageSummary(e, Date{0}, {}); },
         .reply = FakeReply::bytes(200, "<!doctype html><p>x</p>", "text/html"),
         .method = "GET",
         .path = "/api/sync/changes",
         .query = {{"since", "0"}, {"entities", ""}},
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON is decoding",
         .call = [](SyncEndpoints& e) { return syncPageSummary(e, Date{0}, {}); },
         .reply = FakeReply::json(200, R"({"serverTime":)"),
         .method = "GET",
         .path = "/api/sync/changes",
         .query = {{"since", "0"}, {"entities", ""}},
         .error = APIError::Kind::decoding},
    };
    for (const SyncRow& row : rows)
        runRow(sync, row);
}

TEST_F(SyncEndpointsTable, MomentsWithoutMillisecondsAreRefusedBeforeSending)
{
    // Infinity and NaN have no millisecond value, and 1e17 seconds is 1e20 ms, past the 64-bit
    // limit of about 9.2e18. Converting such a double to a 64-bit integer is undefined in C++, so
    // the check has to come before the conversion.
    const QList<RefusedRow<SyncEndpoints>> rows{
        {.name = "infinite",
         .call =
             [](SyncEndpoints& e) { return syncPageSummary(e, Date{std::numeric_limits<double>::infinity()}, {}); }},
        {.name = "not a number",
         .call =
             [](SyncEndpoints& e) { return syncPageSummary(e, Date{std::numeric_limits<double>::quiet_NaN()}, {}); }},
        {.name = "beyond 64 bits", .call = [](SyncEndpoints& e) { return syncPageSummary(e, Date{1e17}, {}); }},
    };
    for (const auto& row : rows)
        runRefused(sync, row);
}

TEST(SyncPages, DecodeAsTheServiceWritesThem)
{
    const auto empty = syncPageFrom(R"({"serverTime":5,"tombstones":[]})");
    // Only serverTime and tombstones are required; the fields tested next may be left out.
    EXPECT_EQ(empty.serverTime, 5);
    // The optionals are tested for presence, not for content: a hasMore that was present and false
    // would fail this line too.
    EXPECT_FALSE(empty.hasMore || empty.maxUpdatedAt || empty.cursors || empty.deals || empty.contacts
                 || empty.interactions || empty.companies);
    // A null hasMore counts as absent, while an empty cursors object counts as present, so the two
    // must not be folded together.
    const auto nulls = syncPageFrom(R"({"serverTime":5,"hasMore":null,"cursors":{},)"
                                    R"("deals":[],"tombstones":[]})");
    EXPECT_FALSE(nulls.hasMore.has_value());
    // Stops the test before the optional is dereferenced, which would be undefined if it were
    // empty.
    ASSERT_TRUE(nulls.cursors.has_value());
    EXPECT_TRUE(nulls.cursors->isEmpty());
    ASSERT_TRUE(nulls.deals.has_value()); // present and empty: a kind without changes
    EXPECT_TRUE(nulls.deals->isEmpty());

    // The same moment written in two ways: 1700000000000 ms is 1700000000 s, which is
    // 2023-11-14T22:13:20 in UTC. Both forms must decode to equal dates.
    const auto tombstones =
        syncPageFrom(R"({"serverTime":5,"tombstones":[{"entityType":"deal","entityId":"d1","deletedAt":1700000000000},)"
                     R"({"entityType":"deal","entityId":"d2","deletedAt":"2023-11-14T22:13:20Z"}]})");
    // Checked with ASSERT because the next lines index both elements.
    ASSERT_EQ(tombstones.tombstones.size(), 2);
    EXPECT_EQ(tombstones.tombstones[0].deletedAt, tombstones.tombstones[1].deletedAt);
    EXPECT_EQ(tombstones.tombstones[0].deletedAt.secondsSince1970, 1700000000.0);
    // serverTime is a whole number; 5.5 is refused rather than cut to 5.
    EXPECT_THROW(syncPageFrom(R"({"serverTime":5.5,"tombstones":[]})"), DecodeError);
}

} // namespace
} // namespace talvo::net::testing
