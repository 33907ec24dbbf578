/*
 * Checks how consecutive chat messages are grouped into bubbles, from two lists: whose side each
 * message is on and where a break follows it. One parameterised test compares the computed
 * positions with those in each row.
 */
#include "Models/Chat/ChatBubbleGrouping.h"

#include <gtest/gtest.h>

using namespace talvo::models;
using Position = ChatBubbleGrouping::Position;

namespace {

// One row of the table, handed to the test through GetParam.
struct BubbleGroupingCase {
    const char* name;
    QList<bool> isUser;
    // Entry i applies after message i. The list may be shorter or longer than isUser: missing
    // entries mean no break, extra ones are ignored.
    QList<bool> breakAfter;
    // The first flag is set where the side changes, the second where a run or break ends, and the
    // number is 0 at the top, 3 within a run and 16 otherwise. After a break on the same side the
    // first flag stays false, though the number is 16.
    QList<Position> expected;
};

class ChatBubbleGroupingPositions : public ::testing::TestWithParam<BubbleGroupingCase> {};

} // namespace

TEST_P(ChatBubbleGroupingPositions, FollowSidesAndBreaks)
{
    const auto& row = GetParam();
    // Prints the row's name, because the test's own name is just its index.
    EXPECT_EQ(ChatBubbleGrouping::positions(row.isUser, row.breakAfter), row.expected) << row.name;
}

// Indexes serve as test names since GoogleTest does not allow the spaces found in the row names.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChatBubbleGroupingPositions,
    ::testing::Values(
        BubbleGroupingCase{"empty", {}, {true}, {}}, BubbleGroupingCase{"one message", {true}, {}, {{true, true, 0}}},
        BubbleGroupingCase{
            "one run of three", {false, false, false}, {}, {{true, false, 0}, {false, false, 3}, {false, true, 3}}},
        BubbleGroupingCase{"user then two assistant",
                           {true, false, false},
                           {},
                           {{true, true, 0}, {true, false, 16}, {false, true, 3}}},
        BubbleGroupingCase{"break inside a run", {true, true}, {true}, {{true, true, 0}, {false, true, 16}}},
        BubbleGroupingCase{"empty breaks are none", {true, true}, {}, {{true, false, 0}, {false, true, 3}}},
        BubbleGroupingCase{"short breaks list",
                           {false, false, false, true},
                           {false, true},
                           {{true, false, 0}, {false, true, 3}, {false, true, 16}, {true, true, 16}}},
        BubbleGroupingCase{"break after the last message is harmless",
                           {true, false},
                           {false, true, true},
                           {{true, true, 0}, {true, true, 16}}}),
    [](const ::testing::TestParamInfo<BubbleGroupingCase>& info) { return std::to_string(info.index); });
