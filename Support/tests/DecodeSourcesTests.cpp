/*
 * Checks where decoding gets its current time and its new ids. With no scope alive they come from
 * the system clock and random UUIDs; a DecodeSourcesScope replaces both until it is destroyed, and
 * nested scopes unwind to the one outside. Numbered ids make it visible which generator served a
 * call and how far it has run.
 */
#include "Support/Coding/DecodeSources.h"

#include "Support/Clock.h"
#include "TestSupport/TestClock.h"

#include <gtest/gtest.h>

#include <QSet>

#include <thread>
#include <vector>

using namespace talvo;
using talvo::testing::TestClock;

namespace {

// Ids 00000000-0000-0000-0000-00000000000N, N counting up from 1.
std::function<QUuid()> numberedUuids()
{
    // The count sits behind a shared_ptr so that copies of the returned function continue one
    // sequence. It is cast to a single byte, so ids repeat after 256 draws.
    auto next = std::make_shared<uint>(0);
    return [next] { return QUuid(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<uchar>(++*next)); };
}

} // namespace

TEST(DecodeSources, WithoutAScopeReadTheSystemClockAndRandomIds)
{
    const Date before = Clock::system().now();
    const Date now = coding::decodeNow();
    const Date after = Clock::system().now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);

    const QUuid a = coding::freshUuid();
    const QUuid b = coding::freshUuid();
    EXPECT_FALSE(a.isNull());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.version(), QUuid::Random);
}

TEST(DecodeSources, AScopeInstallsItsClockAndIdsAndNestedScopesRestoreTheOuterOne)
{
    // Clocks are declared ahead of the scopes that use them, so they are destroyed after them.
    TestClock outerClock(Date::fromSecondsSince1970(1'000'000.0));
    TestClock innerClock(Date::fromSecondsSince1970(2'000'000.0));
    {
        coding::DecodeSourcesScope outer(outerClock, numberedUuids());
        EXPECT_EQ(coding::decodeNow(), outerClock.now());
        // Moving the clock after the scope was built must show in decodeNow(): 1,000,000 + 5 =
        // 1,000,005.
        outerClock.advance(std::chrono::seconds(5));
        EXPECT_EQ(coding::decodeNow(), Date::fromSecondsSince1970(1'000'005.0));
        EXPECT_EQ(coding::freshUuid(), QUuid("{00000000-0000-0000-0000-000000000001}"));
        {
            coding::DecodeSourcesScope inner(innerClock, numberedUuids());
            EXPECT_EQ(coding::decodeNow(), innerClock.now());
            EXPECT_EQ(coding::freshUuid(), QUuid("{00000000-0000-0000-0000-000000000001}"));
        }
        // The outer sequence goes on where it stopped.
        EXPECT_EQ(coding::decodeNow(), outerClock.now());
        EXPECT_EQ(coding::freshUuid(), QUuid("{00000000-0000-0000-0000-000000000002}"));
    }
    // Numbered ids carry no version bits, so a Random version shows that the outer generator is
    // gone too.
    EXPECT_EQ(coding::freshUuid().version(), QUuid::Random);
    EXPECT_NE(coding::decodeNow(), outerClock.now());
}

TEST(DecodeSources, DecodesOnSeveralThreadsNeverDrawTheSameIdFromASequence)
{
    TestClock clock;
    coding::DecodeSourcesScope scope(clock, numberedUuids());
    constexpr int perThread = 50;
    std::vector<std::vector<QUuid>> drawn(4);
    std::vector<std::thread> threads;
    // Each thread appends only to its own vector, and drawn is never resized, so the captured
    // references stay valid without a lock.
    for (auto& ids : drawn)
        threads.emplace_back([&ids] {
            for (int i = 0; i < perThread; ++i)
                ids.push_back(coding::freshUuid());
        });
    for (auto& t : threads)
        t.join();
    QSet<QUuid> all;
    for (const auto& ids : drawn)
        for (const QUuid& id : ids)
            all.insert(id);
    // The set collapses duplicates, so one repeated id would leave fewer than 4 * 50 = 200. That
    // total stays below the 256 ids the generator can tell apart.
    EXPECT_EQ(all.size(), 4 * perThread);
}
