/*
 * Covers the path from a user's keep or remove marks to the requests that carry them out, plus the
 * number format and the notice around it. A board places items from their proposal, suggestion and
 * status, then derives its counts, its main action and its batches from the current marks. The
 * planner is also called directly, with plain id lists, to pin down slicing and the choice of
 * request list. The board and notice tests change one object step by step, so their expectations
 * depend on the order of the calls.
 */
#include "Models/AddressBook/AddressBookReviewBoard.h"

#include <gtest/gtest.h>

#include <limits>

using namespace talvo::models;

namespace {

// Sets just the id and the three fields that decide where an item starts on the board; the rest
// keep their defaults.
AddressBookReviewItem reviewItem(const char* id, std::optional<AddressBookReviewProposal> proposal,
                                 AddressBookSuggestion suggestion, std::optional<AddressBookReviewStatus> status)
{
    AddressBookReviewItem item;
    item.id = QString::fromUtf8(id);
    item.proposal = proposal;
    item.suggestion = suggestion;
    item.status = status;
    return item;
}

} // namespace

TEST(AddressBookReviewPlanner, SlicesTheDecisionsInOrder)
{
    // The arguments are the ids in order, those marked to keep, whether the others are removed,
    // those already kept, and the batch size. With the flag false, unmarked ids go to the personal
    // list, the second of the request. Three decisions at size 2 give batches of 2 and 1.
    const auto batches = AddressBookReviewPlanner::batches({"a", "b", "c"}, {}, false, {}, 2);
    ASSERT_EQ(batches.size(), 2);
    EXPECT_EQ(batches[0].request, (AddressBookReviewApplyRequest{{}, {"a", "b"}, {}}));
    EXPECT_EQ(batches[1].request, (AddressBookReviewApplyRequest{{}, {"c"}, {}}));
    // Batches need distinct keys, or two different requests could not be told apart by key. The
    // text form is upper case and 36 characters long, the length of a UUID with hyphens and
    // without braces.
    EXPECT_NE(batches[0].key, batches[1].key);
    EXPECT_FALSE(batches[0].key.isNull());
    EXPECT_EQ(batches[0].keyText(), batches[0].keyText().toUpper());
    EXPECT_EQ(batches[0].keyText().size(), 36);
    EXPECT_EQ(batches[0].itemCount(), 2);

    // A batch size of zero or less acts as 1, so slicing still moves forward. With the flag true,
    // the unmarked a and c land in the remove list, and the batches keep the order of the ids.
    for (const qsizetype size : {qsizetype(0), qsizetype(-1)}) {
        const auto ones = AddressBookReviewPlanner::batches({"a", "b", "c"}, {"b"}, true, {}, size);
        ASSERT_EQ(ones.size(), 3) << size;
        EXPECT_EQ(ones[0].request, (AddressBookReviewApplyRequest{{}, {}, {"a"}}));
        EXPECT_EQ(ones[1].request, (AddressBookReviewApplyRequest{{"b"}, {}, {}}));
        EXPECT_EQ(ones[2].request, (AddressBookReviewApplyRequest{{}, {}, {"c"}}));
    }

    // b is marked to keep and already kept, so it needs no request and drops out. The repeated a
    // is not merged: the keep list carries it twice.
    const auto mixed = AddressBookReviewPlanner::batches({"a", "b", "c", "a"}, {"a", "b"}, true, {"b"});
    ASSERT_EQ(mixed.size(), 1);
    EXPECT_EQ(mixed[0].request, (AddressBookReviewApplyRequest{{"a", "a"}, {}, {"c"}}));

    // When no decision changes anything the result is an empty list, not a batch with three empty
    // lists.
    EXPECT_TRUE(AddressBookReviewPlanner::batches({"a", "b"}, {"a", "b"}, true, {"a", "b"}).isEmpty());
    EXPECT_TRUE(AddressBookReviewPlanner::batches({}, {}, true, {}).isEmpty());
}

TEST(AddressBookReviewBoard, CountsAndActionFollowTheUsersMarks)
{
    using P = AddressBookReviewProposal;
    using S = AddressBookSuggestion;
    // A starts as kept through its proposal and was kept before, so it counts as staying. B has no
    // proposal, but its work suggestion marks it to keep, which makes it the one newly kept item.
    AddressBookReviewBoard board({reviewItem("A", P::keep, S::unsure, AddressBookReviewStatus::kept),
                                  reviewItem("B", std::nullopt, S::work, std::nullopt)});
    EXPECT_EQ(board.toKeep(), (QSet<QString>{"A", "B"}));
    EXPECT_EQ(board.alreadyKept(), QSet<QString>{"A"});
    EXPECT_EQ(board.stayingCount(), 1);
    EXPECT_EQ(board.removeCount(), 0);
    EXPECT_EQ(board.newlyKeptCount(), 1);
    EXPECT_EQ(board.primaryAction(), AddressBookReviewBoard::Action::keep(1));

    // B is still newly kept here, yet the main action turns to removal: a pending removal takes
    // precedence over new keeps.
    board.setKept({"A"}, false);
    EXPECT_EQ(board.stayingCount(), 0);
    EXPECT_EQ(board.removeCount(), 1);
    EXPECT_EQ(board.primaryAction(), AddressBookReviewBoard::Action::remove(1));

    // Marks behave as a set, so naming A twice still gives a keep count of 2, for A and B.
    board.setKept({"A", "A"}, true);
    EXPECT_EQ(board.keepCount(), 2);
    EXPECT_EQ(board.stayingCount(), 1);

    // An id that is not on the board is ignored, and adding an id that is already there changes
    // neither the item nor its mark, even though the new copy proposes removal.
    const AddressBookReviewBoard before = board;
    board.setKept({"Z"}, true);
    board.add({reviewItem("A", P::remove, S::personal, std::nullopt)});
    EXPECT_EQ(board, before);

    // A new item is appended and gets its own starting mark, here removal because of the personal
    // suggestion. A was kept before and stays so, which leaves only B and C in the request.
    board.add({reviewItem("C", std::nullopt, S::personal, std::nullopt)});
    EXPECT_EQ(board.itemIds(), (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(board.isKept(QStringLiteral("C")));
    const auto batches = board.batches(true);
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches[0].request, (AddressBookReviewApplyRequest{{"B"}, {}, {"C"}}));

    // Only the final marks matter: switching B off and on again leaves no trace. B and C are the
    // two new keeps, while A was kept already.
    board.setKept({"C"}, true);
    board.setKept({"B"}, false);
    board.setKept({"B"}, true);
    EXPECT_EQ(board.primaryAction(), AddressBookReviewBoard::Action::keep(2));
    EXPECT_EQ(
        AddressBookReviewBoard({reviewItem("A", P::keep, S::work, AddressBookReviewStatus::kept)}).primaryAction(),
        AddressBookReviewBoard::Action::none());
}

TEST(AddressBookReviewFormat, GroupsDigitsWithTheLocalesSeparator)
{
    const QLocale italian(QStringLiteral("it_IT"));
    const QLocale american(QStringLiteral("en_US"));
    // Covers the step from 999 to 1.000 and a sign that must not count as a digit. The smallest
    // qint64 has no positive counterpart in that type, so formatting by negating the value first
    // would overflow on that row.
    const std::tuple<qint64, const char*, const char*> cases[] = {
        {1234567, "1.234.567", "1,234,567"},
        {999, "999", "999"},
        {1000, "1.000", "1,000"},
        {0, "0", "0"},
        {-1500, "-1.500", "-1,500"},
        {std::numeric_limits<qint64>::min(), "-9.223.372.036.854.775.808", "-9,223,372,036,854,775,808"},
        {std::numeric_limits<qint64>::max(), "9.223.372.036.854.775.807", "9,223,372,036,854,775,807"},
    };
    for (const auto& [value, it, en] : cases) {
        EXPECT_EQ(AddressBookReviewFormat::count(value, italian), QString::fromUtf8(it)) << value;
        EXPECT_EQ(AddressBookReviewFormat::count(value, american), QString::fromUtf8(en)) << value;
    }
}

TEST(AddressBookNoticeState, DismissReconcileAndAutoOpen)
{
    // The notice shows when the count is above the dismissed one, which starts at 0. Dismissing at
    // 5 therefore hides 5 and shows 6.
    AddressBookNoticeState state;
    EXPECT_FALSE(state.shouldShowNotice(0));
    EXPECT_TRUE(state.shouldShowNotice(1));
    state.dismiss(5);
    EXPECT_FALSE(state.shouldShowNotice(5));
    EXPECT_TRUE(state.shouldShowNotice(6));
    // Reconciling only ever lowers the remembered count: 7 leaves it at 5, while 2 brings it down
    // to 2. Without the lowering, a later rise from 2 to 3 would stay hidden behind the old 5.
    state.reconcile(7);
    EXPECT_EQ(state.dismissedCount, 5);
    state.reconcile(2);
    EXPECT_EQ(state.dismissedCount, 2);
    EXPECT_TRUE(state.shouldShowNotice(3));
    EXPECT_FALSE(state.shouldShowNotice(2));

    // An unknown count does not open anything, and neither does zero. Dismissal plays no part
    // here: a count of 1 opens although 2 were dismissed.
    EXPECT_FALSE(state.shouldAutoOpen(std::nullopt));
    EXPECT_FALSE(state.shouldAutoOpen(0));
    EXPECT_TRUE(state.shouldAutoOpen(1));
    // The caller sets this flag; asking shouldAutoOpen does not. Once set, it blocks opening again
    // whatever the count.
    state.autoOpened = true;
    EXPECT_FALSE(state.shouldAutoOpen(4));
    EXPECT_EQ(state, (AddressBookNoticeState{2, true}));
}
