/*
 * Runs scripted sequences of calls on two parts that share one set of sleep locks, and checks the
 * locks after every step. The locks stay held while at least one part has begun and not ended,
 * whereas a sleep is delayed while at least one such part is not yet ready. Each case builds its
 * own probe, shared delay and parts, so no state passes between cases.
 */
#include "Platform/Power/SharedSleepDelay.h"

#include "Platform/Testing/FakePower.h"

#include <gtest/gtest.h>

using namespace talvo::platform;

namespace {

// What each step does, and how the locks stand after it.
struct SleepDelayStep {
    // Index into the two parts of the case, 0 or 1.
    int part;
    enum class Act { begin, ready, end, destroy } act;
    bool held;     // the locks are held
    bool delaying; // a sleep waits
};

TEST(SharedSleepDelay, ASleepWaitsForEveryPartThatHoldsIt)
{
    using Act = SleepDelayStep::Act;
    struct Case {
        const char* name;
        std::vector<SleepDelayStep> steps;
    };
    // Becoming ready frees the sleep but keeps the locks. In the case of the ending part, part 1's
    // end leaves them held without delay, and part 0's end then drops them. Beginning again makes
    // a ready part unready.
    const Case cases[] = {
        {"the tracks first, then the journal and the store",
         {{0, Act::begin, true, true},
          {1, Act::begin, true, true},
          {0, Act::ready, true, true},
          {1, Act::ready, true, false}}},
        {"the journal and the store first",
         {{0, Act::begin, true, true},
          {1, Act::begin, true, true},
          {1, Act::ready, true, true},
          {0, Act::ready, true, false}}},
        {"after a wake both must be ready again",
         {{0, Act::begin, true, true},
          {1, Act::begin, true, true},
          {0, Act::ready, true, true},
          {1, Act::ready, true, false},
          {0, Act::begin, true, true},
          {0, Act::ready, true, true},
          {1, Act::begin, true, true},
          {1, Act::ready, true, false}}},
        {"a ready part alone lets the sleep go; a second ready changes nothing",
         {{0, Act::begin, true, true}, {0, Act::ready, true, false}, {0, Act::ready, true, false}}},
        {"a part that ends no longer holds the sleep",
         {{0, Act::begin, true, true},
          {1, Act::begin, true, true},
          {0, Act::ready, true, true},
          {1, Act::end, true, false},
          {0, Act::end, false, false}}},
        {"a part destroyed while holding lets go too",
         {{0, Act::begin, true, true},
          {1, Act::begin, true, true},
          {1, Act::destroy, true, true},
          {0, Act::ready, true, false}}},
        {"a part that never began holds nothing",
         {{1, Act::ready, false, false}, {1, Act::end, false, false}, {0, Act::begin, true, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto locks = std::make_shared<talvo::platform::testing::ActivityAssertionProbe>();
        auto shared = SharedSleepDelay::over(locks);
        std::shared_ptr<RecordingActivityAsserting> parts[] = {shared->part(), shared->part()};
        int index = 0;
        for (const auto& step : c.steps) {
            SCOPED_TRACE(::testing::Message() << "step " << index++);
            // A reference, so that destroy empties the array's own entry; resetting a copy would
            // leave the part alive.
            auto& part = parts[step.part];
            switch (step.act) {
            case Act::begin:
                part->begin(QStringLiteral("Registrazione di una riunione"));
                break;
            case Act::ready:
                part->readyToSleep();
                break;
            case Act::end:
                part->end();
                break;
            case Act::destroy:
                part.reset();
                break;
            }
            // Checked after each step, since a wrong state in between could be hidden by a right
            // one at the end.
            EXPECT_EQ(locks->isHeld(), step.held);
            EXPECT_EQ(locks->isDelayingSleep(), step.delaying);
        }
    }
}

} // namespace
