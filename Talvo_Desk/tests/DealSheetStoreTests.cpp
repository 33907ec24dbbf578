/*
 * Checks when DealSheetStore sends the three requests of a sheet, when it leaves them out, and
 * which answers may still change what it shows. Loads finish on the event loop, so a test starts
 * one, waits for isLoading() to fall, and then reads the snapshot. Where something must happen in
 * the middle of a load, a ReplyGate holds the overview's answer back until the test releases it.
 * Time moves only when a test advances the clock, which makes ages exact.
 */
#include "Talvo_Desk/Crm/DealSheetStore.h"

#include "DealSheetFixture.h"

#include "TestSupport/Coroutines.h"

#include <chrono>

namespace talvo::desk::testing {
namespace {

using namespace std::chrono_literals;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;

// The store uses the client and clock of `net`, so it is declared after it and destroyed first.
class DealSheetStoreTest : public ::testing::Test {
protected:
    DealSheetNetwork net;
    DealSheetStore store{*net.api, net.clock};

    // Also returns when load() decides to send nothing, since isLoading() is then already false. A
    // failed ASSERT here leaves only this helper: the test is marked failed but runs on.
    void loadAndWait(const QString& id, bool force = false, std::optional<double> maxAge = std::nullopt)
    {
        store.load(id, force, maxAge);
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return !store.isLoading(); }));
    }
};

TEST_F(DealSheetStoreTest, TwoQuickLoadsSendTheThreeRequestsOnce)
{
    net.serveDeal(QStringLiteral("d-1"));
    DealSheetSignalCount loading(&store, &DealSheetStore::isLoadingChanged);
    store.load(QStringLiteral("d-1"), false, std::nullopt);
    // No event loop runs between the two calls, so the first load is certainly still open when the
    // second arrives.
    store.load(QStringLiteral("d-1"), false, std::nullopt);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !store.isLoading(); }));
    EXPECT_EQ(net.requestsFor(QStringLiteral("d-1")), 3);
    // One change to loading and one back. The counter was made before the first load, so a second
    // start would show here as extra changes.
    EXPECT_EQ(loading.count(), 2);
    EXPECT_EQ(store.generation(), 1);

    const DealSheetStore::Snapshot* sheet = store.snapshot(QStringLiteral("d-1"));
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->overview);
    EXPECT_EQ(sheet->overview->deal.id, "d-1");
    EXPECT_EQ(sheet->stakeholders.size(), 1);
    ASSERT_TRUE(sheet->timeline);
    EXPECT_EQ(sheet->timeline->events.size(), 4);
    EXPECT_EQ(sheet->loadedAt, net.clock.now());
    EXPECT_FALSE(sheet->error);

    using QueryItem = std::pair<QString, QString>;
    const auto requests = net.crm.requests();
    const auto timeline = std::find_if(requests.begin(), requests.end(),
                                       [](const auto& r) { return r.path.endsWith(QStringLiteral("/timeline")); });
    ASSERT_NE(timeline, requests.end());
    // Compared as sets, so the order of the parameters in the URL does not matter.
    const QSet<QueryItem> sent(timeline->queryItems.begin(), timeline->queryItems.end());
    EXPECT_EQ(sent, (QSet<QueryItem>{{"limit", "6"}, {"lightweight", "1"}, {"compact", "1"}}));

    // A fully loaded live sheet is never fetched again without force.
    loadAndWait(QStringLiteral("d-1"));
    EXPECT_EQ(net.requestsFor(QStringLiteral("d-1")), 3);
    // The store holds d-1 here, yet no id or another deal's id gets nothing: a sheet is never
    // handed out for the wrong deal.
    EXPECT_EQ(store.snapshot(std::nullopt), nullptr);
    EXPECT_EQ(store.snapshot(QStringLiteral("d-2")), nullptr);
}

TEST_F(DealSheetStoreTest, ALibrarySheetReloadsFromItsMaximumAge)
{
    net.serveDeal(QStringLiteral("d-1"));
    loadAndWait(QStringLiteral("d-1"), false, 300);
    // The limit itself counts as too old: at 299 seconds the sheet is kept and the count stays at
    // 3, and one second later, at exactly 300, the load goes out again.
    net.clock.advance(299s);
    loadAndWait(QStringLiteral("d-1"), false, 300);
    EXPECT_EQ(net.requestsFor(QStringLiteral("d-1")), 3);

    net.clock.advance(1s);
    ReplyGate gate;
    net.serveDeal(QStringLiteral("d-1"),
                  FakeReply::json(200, dealSheetOverviewJson(QStringLiteral("d-1"))).heldBy(gate));
    store.load(QStringLiteral("d-1"), false, 300);
    EXPECT_TRUE(store.isLoading());
    // The previous sheet stays on screen while the new one loads.
    ASSERT_TRUE(store.snapshot(QStringLiteral("d-1")));
    EXPECT_TRUE(store.snapshot(QStringLiteral("d-1"))->overview);
    // Makes sure the held request has reached the service before the gate opens, so the checks
    // above ran while the load was really open.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !store.isLoading(); }));
    EXPECT_EQ(net.requestsFor(QStringLiteral("d-1")), 6);
    EXPECT_EQ(store.snapshot(QStringLiteral("d-1"))->loadedAt, net.clock.now());
}

TEST_F(DealSheetStoreTest, AnotherDealWhileOneLoadsDropsTheLateAnswer)
{
    ReplyGate gate;
    net.serveDeal(QStringLiteral("a"), FakeReply::json(200, dealSheetOverviewJson(QStringLiteral("a"))).heldBy(gate));
    net.serveDeal(QStringLiteral("b"));
    store.load(QStringLiteral("a"), false, std::nullopt);
    // Deal a must be in flight before b is asked for; otherwise there would be no late answer to
    // drop.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    store.load(QStringLiteral("b"), false, std::nullopt);
    // B's placeholder at once.
    ASSERT_TRUE(store.snapshot(QStringLiteral("b")));
    EXPECT_FALSE(store.snapshot(QStringLiteral("b"))->overview);
    // The store keeps one sheet at a time, so asking for b gives up a's at once.
    EXPECT_FALSE(store.snapshot(QStringLiteral("a")));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !store.isLoading(); }));
    // A copy, not the pointer: comparing through the pointer later would compare the sheet with
    // itself and pass whatever had changed.
    const DealSheetStore::Snapshot applied = *store.snapshot(QStringLiteral("b"));
    DealSheetSignalCount changes(&store, &DealSheetStore::snapshotChanged);
    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return net.requestsFor(QStringLiteral("a")) == 3; }));
    // That nothing happens cannot be waited for, so the loop runs briefly to give a's answer the
    // chance to do harm.
    dealSheetSettle();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(*store.snapshot(QStringLiteral("b")), applied);
    EXPECT_FALSE(store.isLoading());
}

TEST_F(DealSheetStoreTest, OnlyTheTimelineFailingKeepsTheRestWithoutTimeOrError)
{
    net.serveDeal(QStringLiteral("d-1"), std::nullopt, std::nullopt, FakeReply::json(500, R"({"error":"boom"})"));
    loadAndWait(QStringLiteral("d-1"));
    const DealSheetStore::Snapshot* sheet = store.snapshot(QStringLiteral("d-1"));
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->overview);
    EXPECT_EQ(sheet->stakeholders.size(), 1);
    EXPECT_FALSE(sheet->timeline);
    // No load time, because the sheet is incomplete; no error either, because the overview, which
    // decides that, arrived.
    EXPECT_FALSE(sheet->loadedAt);
    EXPECT_FALSE(sheet->error);
    // Partial: the next non-forced load repeats all three.
    loadAndWait(QStringLiteral("d-1"));
    EXPECT_EQ(net.requestsFor(QStringLiteral("d-1")), 6);
}

TEST_F(DealSheetStoreTest, AFailedOverviewShowsTheFirstErrorAndEveryRefusalCallsBackOnce)
{
    struct Case {
        const char* name;
        bool overviewRefused;
        bool othersRefused;
    };
    const Case cases[] = {{"overview refused", true, false}, {"all three refused", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh service and store for each case, so that refusals and snapshots do not carry
        // over.
        DealSheetNetwork network;
        DealSheetStore sheetStore(*network.api, network.clock);
        int refusals = 0;
        sheetStore.onNoMembership = [&refusals] { ++refusals; };
        const FakeReply refused = FakeReply::json(403, R"({"data":{"code":"NO_MEMBERSHIP"}})");
        network.serveDeal(QStringLiteral("d-1"), refused, c.othersRefused ? std::optional(refused) : std::nullopt,
                          c.othersRefused ? std::optional(refused) : std::nullopt);
        sheetStore.load(QStringLiteral("d-1"), false, std::nullopt);
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return !sheetStore.isLoading(); }));
        // Three refused requests in one load still make one callback, as a single refusal does.
        EXPECT_EQ(refusals, 1);
        const DealSheetStore::Snapshot* sheet = sheetStore.snapshot(QStringLiteral("d-1"));
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->error, net::APIError::noMembership().errorDescription());
        // The stakeholders and timeline survive a refused overview when their own requests
        // succeeded; they are missing only in the case that refuses them as well.
        EXPECT_EQ(sheet->stakeholders.isEmpty(), c.othersRefused);
        EXPECT_EQ(sheet->timeline.has_value(), !c.othersRefused);
    }
}

TEST_F(DealSheetStoreTest, InvalidatingMidLoadEmptiesAtOnceAndIgnoresTheAnswer)
{
    ReplyGate gate;
    net.serveDeal(QStringLiteral("d-1"),
                  FakeReply::json(200, dealSheetOverviewJson(QStringLiteral("d-1"))).heldBy(gate));
    store.load(QStringLiteral("d-1"), false, std::nullopt);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    store.invalidate();
    EXPECT_FALSE(store.snapshot());
    EXPECT_FALSE(store.isLoading());
    // The load raised it to 1 and invalidate() to 2.
    EXPECT_EQ(store.generation(), 2);
    // Made after invalidate(), so the emptying itself is not counted and any change seen comes
    // from the late answer.
    DealSheetSignalCount changes(&store, &DealSheetStore::snapshotChanged);
    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return net.requestsFor(QStringLiteral("d-1")) == 3; }));
    dealSheetSettle();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(store.snapshot());
}

TEST_F(DealSheetStoreTest, AForcedLoadOfAFailedSheetKeepsItsErrorUntilTheAnswer)
{
    // Only the overview fails, which is enough to put an error on the sheet.
    net.serveDeal(QStringLiteral("d-1"), FakeReply::json(500, "{}"));
    loadAndWait(QStringLiteral("d-1"));
    ASSERT_TRUE(store.snapshot(QStringLiteral("d-1"))->error);
    net.serveDeal(QStringLiteral("d-1"));
    store.load(QStringLiteral("d-1"), true, std::nullopt);
    EXPECT_TRUE(store.isLoading());
    // The old error stays visible during the reload; the answer replaces it, and with all three
    // requests succeeding the sheet gets its load time.
    EXPECT_TRUE(store.snapshot(QStringLiteral("d-1"))->error);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !store.isLoading(); }));
    EXPECT_FALSE(store.snapshot(QStringLiteral("d-1"))->error);
    EXPECT_TRUE(store.snapshot(QStringLiteral("d-1"))->loadedAt);
}

} // namespace
} // namespace talvo::desk::testing
