#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Display/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <future>
#include <latch>
#include <memory>
#include <set>
#include <thread>

namespace tt = talvo::testing;

// Test programs run side by side start their displays at the same moment;
// two of them on one display steal each other's focus and windows.
TEST(VirtualDisplay, DisplaysStartedAtOnceAreEachTheirOwn)
{
    if (!tt::programExists(QStringLiteral("Xvfb")) || !tt::programExists(QStringLiteral("xdotool")))
        GTEST_SKIP() << "Xvfb or xdotool missing";
    constexpr int count = 4;
    std::array<std::unique_ptr<tt::VirtualDisplay>, count> displays;
    std::array<bool, count> started{};
    std::array<std::thread, count> starting;
    std::latch allStarted(count);
    // A server goes with the thread that started it (it dies with its
    // parent): the threads stay until the test is done with the displays.
    std::promise<void> checked;
    std::shared_future<void> done = checked.get_future().share();
    for (int i = 0; i < count; ++i) {
        displays[i] = std::make_unique<tt::VirtualDisplay>();
        starting[i] = std::thread([&, i] {
            started[i] = displays[i]->start(320 + 10 * i, 240);
            allStarted.count_down();
            done.wait();
            displays[i]->stop();
        });
    }
    allStarted.wait();
    struct Release {
        std::promise<void>& checked;
        std::array<std::thread, count>& threads;
        ~Release()
        {
            checked.set_value();
            for (auto& thread : threads)
                thread.join();
        }
    } release{checked, starting};

    std::set<QString> names;
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(started[i]);
        names.insert(displays[i]->name());
        // The server behind the name is the one this display started: its
        // screen has the width asked for.
        const auto geometry = tt::runProgram(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")},
                                             displays[i]->environment());
        EXPECT_EQ(geometry.output.trimmed(), QStringLiteral("%1 240").arg(320 + 10 * i))
            << displays[i]->name().toStdString() << " " << geometry.errors.toStdString();
    }
    EXPECT_EQ(names.size(), std::size_t(count)) << "each display has a number of its own";
}
