#include "Networking/Endpoints/Sync.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <limits>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using SyncRow = EndpointRow<SyncEndpoints>;

SyncChangesResponse syncPageFrom(const char* json) { return decodeJson<SyncChangesResponse>(QByteArray(json)); }

QCoro::Task<QString> syncPageSummary(SyncEndpoints& e, Date since, QStringList entities)
{
    const SyncChangesResponse page = co_await e.syncChanges(since, std::move(entities));
    co_return QStringLiteral("%1/%2").arg(page.serverTime).arg(page.tombstones.size());
}

class SyncEndpointsTable : public EndpointTableTest<SyncEndpoints> {
protected:
    SyncEndpoints sync{client};
};

TEST_F(SyncEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QByteArray emptyPage = R"({"serverTime":5,"tombstones":[]})";
    const QList<SyncRow> rows{
        {"since 0, entities a,b",
         [](SyncEndpoints& e) {
             return syncPageSummary(e, Date{0}, {QStringLiteral("a"), QStringLiteral("b")});
         },
         FakeReply::json(200, emptyPage),
         "GET",
         "/api/sync/changes",
         {{"since", "0"}, {"entities", "a,b"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("5/0")},
        {"1.9 ms truncates to 1, empty entities still sent",
         [](SyncEndpoints& e) { return syncPageSummary(e, Date{0.0019}, {}); },
         FakeReply::json(200, emptyPage),
         "GET",
         "/api/sync/changes",
         {{"since", "1"}, {"entities", ""}},
         {},
         {},
         std::nullopt,
         QStringLiteral("5/0")},
        {"-1.5 ms truncates to -1",
         [](SyncEndpoints& e) { return syncPageSummary(e, Date{-0.0015}, {"deals"}); },
         FakeReply::json(200, emptyPage),
         "GET",
         "/api/sync/changes",
         {{"since", "-1"}, {"entities", "deals"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("5/0")},
        {"tombstones missing fails",
         [](SyncEndpoints& e) { return syncPageSummary(e, Date{0}, {}); },
         FakeReply::json(200, R"({"serverTime":5})"),
         "GET",
         "/api/sync/changes",
         {{"since", "0"}, {"entities", ""}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"tombstones null fails",
         [](SyncEndpoints& e) { return syncPageSummary(e, Date{0}, {}); },
         FakeReply::json(200, R"({"serverTime":5,"tombstones":null})"),
         "GET",
         "/api/sync/changes",
         {{"since", "0"}, {"entities", ""}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"a rejected deal fails the page",
         [](SyncEndpoints& e) { return syncPageSummary(e, Date{0}, {}); },
         FakeReply::json(200, R"({"serverTime":5,"tombstones":[],"deals":[{"id":1}]})"),
         "GET",
         "/api/sync/changes",
         {{"since", "0"}, {"entities", ""}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"passive refresh sends {}",
         [](SyncEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.passiveRefresh()).triggered ? QStringLiteral("yes") : QStringLiteral("no");
         },
         FakeReply::json(200, R"({"triggered":false})"),
         "POST",
         "/api/sync/passive-refresh",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("no")},
        {"passive refresh without triggered fails",
         [](SyncEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.passiveRefresh()).triggered ? QStringLiteral("yes") : QStringLiteral("no");
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/sync/passive-refresh",
         {},
         {},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::decoding},
        {"404 is notFound",
         [](SyncEndpoints& e) -> QCoro::Task<QString> {
             co_await e.syncNow();
             co_return QStringLiteral("ok");
         },
         FakeReply::json(404, R"({"error":"no"})"),
         "POST",
         "/api/sync/now",
         {},
         {},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::notFound},
        {"500 with a body is http",
         [](SyncEndpoints& e) -> QCoro::Task<QString> {
             co_await e.syncNow();
             co_return QStringLiteral("ok");
         },
         FakeReply::json(500, R"({"error":"boom"})"),
         "POST",
         "/api/sync/now",
         {},
         {},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::http},
        {"an HTML 200 is unexpectedResponse",
         [](SyncEndpoints& e) { return syncPageSummary(e, Date{0}, {}); },
         FakeReply::bytes(200, "<!doctype html><p>x</p>", "text/html"),
         "GET",
         "/api/sync/changes",
         {{"since", "0"}, {"entities", ""}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"malformed JSON is decoding",
         [](SyncEndpoints& e) { return syncPageSummary(e, Date{0}, {}); },
         FakeReply::json(200, R"({"serverTime":)"),
         "GET",
         "/api/sync/changes",
         {{"since", "0"}, {"entities", ""}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
    };
    for (const SyncRow& row : rows)
        runRow(sync, row);
}

TEST_F(SyncEndpointsTable, MomentsWithoutMillisecondsAreRefusedBeforeSending)
{
    const QList<RefusedRow<SyncEndpoints>> rows{
        {"infinite",
         [](SyncEndpoints& e) { return syncPageSummary(e, Date{std::numeric_limits<double>::infinity()}, {}); }},
        {"not a number",
         [](SyncEndpoints& e) { return syncPageSummary(e, Date{std::numeric_limits<double>::quiet_NaN()}, {}); }},
        {"beyond 64 bits", [](SyncEndpoints& e) { return syncPageSummary(e, Date{1e17}, {}); }},
    };
    for (const auto& row : rows)
        runRefused(sync, row);
}

TEST(SyncPages, DecodeAsTheServiceWritesThem)
{
    const auto empty = syncPageFrom(R"({"serverTime":5,"tombstones":[]})");
    EXPECT_EQ(empty.serverTime, 5);
    EXPECT_FALSE(empty.hasMore || empty.maxUpdatedAt || empty.cursors || empty.deals || empty.contacts
                 || empty.interactions || empty.companies);
    const auto nulls = syncPageFrom(R"({"serverTime":5,"hasMore":null,"cursors":{},)"
                                    R"("deals":[],"tombstones":[]})");
    EXPECT_FALSE(nulls.hasMore.has_value());
    ASSERT_TRUE(nulls.cursors.has_value());
    EXPECT_TRUE(nulls.cursors->isEmpty());
    ASSERT_TRUE(nulls.deals.has_value()); // present and empty: a kind without changes
    EXPECT_TRUE(nulls.deals->isEmpty());

    const auto tombstones =
        syncPageFrom(R"({"serverTime":5,"tombstones":[{"entityType":"deal","entityId":"d1","deletedAt":1700000000000},)"
                     R"({"entityType":"deal","entityId":"d2","deletedAt":"2023-11-14T22:13:20Z"}]})");
    ASSERT_EQ(tombstones.tombstones.size(), 2);
    EXPECT_EQ(tombstones.tombstones[0].deletedAt, tombstones.tombstones[1].deletedAt);
    EXPECT_EQ(tombstones.tombstones[0].deletedAt.secondsSince1970, 1700000000.0);
    EXPECT_THROW(syncPageFrom(R"({"serverTime":5.5,"tombstones":[]})"), DecodeError);
}

} // namespace
} // namespace talvo::net::testing
