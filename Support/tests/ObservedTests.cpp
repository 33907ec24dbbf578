#include "Support/Observed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace talvo {
namespace {

// Stands for a QObject: what counts is that `changed` runs, not how it is connected.
struct Watched {
    std::optional<double> value;
    int announced = 0;
    void changed() { ++announced; }
};

TEST(SetObserved, AnnouncesOnlyAValueThatDiffersAndAlwaysKeepsTheOneGiven)
{
    struct Case {
        const char* name;
        std::optional<double> before;
        std::optional<double> after;
        int announced;
    } cases[] = {
        {"a new value", 1.0, 2.0, 1},
        {"the same value", 1.0, 1.0, 0},
        {"a value where there was none", std::nullopt, 0.0, 1},
        {"none where there was a value", 0.0, std::nullopt, 1},
        {"none again", std::nullopt, std::nullopt, 0},
        // Equal by comparison, but the field now holds the value handed in.
        {"minus zero over zero", 0.0, -0.0, 0},
    };
    for (const auto& c : cases) {
        Watched watched{c.before};
        setObserved(watched, watched.value, c.after, &Watched::changed);
        EXPECT_EQ(watched.announced, c.announced) << c.name;
        ASSERT_EQ(watched.value.has_value(), c.after.has_value()) << c.name;
        if (c.after) {
            EXPECT_EQ(std::signbit(*watched.value), std::signbit(*c.after)) << c.name;
        }
    }
}

} // namespace
} // namespace talvo
