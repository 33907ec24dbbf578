/*
 * Checks the rules for chats kept live at the same time: which status each one shows, whether
 * another may be opened and which one must make way, which to open next, and how the set is summed
 * up. The functions take plain Snapshot values and time arrives as an argument, so the results do
 * not depend on a clock. Expected orders come from lists built so that two criteria pull in
 * different directions.
 */
#include "Models/Chat/ChatLive.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::ChatLiveRules;

namespace {

// The parameters are ordered for short calls; the initialiser follows Snapshot's order, where
// unseen comes before the date. The time is in seconds and serves to rank chats by age.
Snapshot liveChat(const char* id, ChatLiveStatus status, double at, bool unseen = false, bool empty = false)
{
    return {QString::fromUtf8(id), status, unseen, Date::fromSecondsSince1970(at), empty};
}

} // namespace

TEST(ChatLiveStatusRules, ShownStatus)
{
    // The three flags outrank the run state, in the order of the arguments: the first gives
    // working, the second stopped, the third needsYou. Each call sets the later flags as well, to
    // prove that the earlier one wins.
    EXPECT_EQ(status(true, true, true, ChatRunState::idle, true), ChatLiveStatus::working);
    EXPECT_EQ(status(false, true, true, ChatRunState::running, true), ChatLiveStatus::stopped);
    EXPECT_EQ(status(false, false, true, ChatRunState::running, true), ChatLiveStatus::needsYou);
    const struct {
        ChatRunState run;
        // Matters for idle and unknown runs, which show as ready when the chat has content and as
        // idle when it has none. A ready run stays ready even if empty.
        bool empty;
        ChatLiveStatus shown;
    } rows[] = {
        {ChatRunState::running, false, ChatLiveStatus::working},
        {ChatRunState::ready, true, ChatLiveStatus::ready},
        {ChatRunState::needsUser, false, ChatLiveStatus::needsYou},
        {ChatRunState::stopped, false, ChatLiveStatus::stopped},
        {ChatRunState::idle, true, ChatLiveStatus::idle},
        {ChatRunState::idle, false, ChatLiveStatus::ready},
        {ChatRunState::unknown, true, ChatLiveStatus::idle},
        {ChatRunState::unknown, false, ChatLiveStatus::ready},
    };
    for (const auto& row : rows)
        EXPECT_EQ(status(false, false, false, row.run, row.empty), row.shown);
    // The second argument decides for a ready chat, but it cannot make an idle one active.
    EXPECT_TRUE(isActive(ChatLiveStatus::ready, true));
    EXPECT_FALSE(isActive(ChatLiveStatus::ready, false));
    EXPECT_FALSE(isActive(ChatLiveStatus::idle, true));
    EXPECT_EQ(ChatLiveStatuses::fromRawValue(QStringLiteral("needsYou")), ChatLiveStatus::needsYou);
    EXPECT_EQ(ChatLiveStatuses::fromRawValue(QStringLiteral("needs_you")), std::nullopt);
}

TEST(ChatLiveAdmission, RoomEvictionOrderAndBlocking)
{
    // Seven chats, one short of the capacity, so another is admitted without evicting any.
    QList<Snapshot> working;
    for (int i = 0; i < 7; ++i)
        working.append(liveChat(qPrintable(QStringLiteral("w%1").arg(i)), ChatLiveStatus::working, i));
    EXPECT_EQ(admission(working, std::nullopt, capacity).kind, Admission::Kind::admit);
    QList<Snapshot> full = working;
    // The eighth fills the capacity, and a working chat may not be evicted, so the request is
    // blocked.
    full.append(liveChat("w7", ChatLiveStatus::working, 7));
    EXPECT_EQ(admission(full, std::nullopt, capacity).kind, Admission::Kind::blockedAllWorking);
    QList<Snapshot> protectedOne = working;
    // A stopped chat could make way, but its id is passed as protected. The result is still
    // blockedAllWorking, although "p" itself is not working.
    protectedOne.append(liveChat("p", ChatLiveStatus::stopped, 1));
    EXPECT_EQ(admission(protectedOne, QStringLiteral("p"), capacity).kind, Admission::Kind::blockedAllWorking);
    // With no capacity and nothing to evict, even an empty list is blocked.
    EXPECT_EQ(admission({}, std::nullopt, 0).kind, Admission::Kind::blockedAllWorking);

    // Each row sets one rule against another. An empty chat goes first, even if it needs the user,
    // then an idle one, a seen ready one, an unseen ready one, and last one that needs the user.
    // Rank beats age: "idle" at 9 goes before "seen" at 1. Within a rank the older goes, and on a
    // tie the first in the list.
    const struct {
        QList<Snapshot> candidates;
        const char* evicted;
    } rows[] = {
        {{liveChat("stop", ChatLiveStatus::stopped, 1),
          liveChat("emptyNeeds", ChatLiveStatus::needsYou, 9, false, true)},
         "emptyNeeds"},
        {{liveChat("newer", ChatLiveStatus::ready, 9), liveChat("older", ChatLiveStatus::ready, 2)}, "older"},
        {{liveChat("first", ChatLiveStatus::ready, 5), liveChat("second", ChatLiveStatus::ready, 5)}, "first"},
        {{liveChat("unseen", ChatLiveStatus::ready, 1, true), liveChat("needs", ChatLiveStatus::needsYou, 0)},
         "unseen"},
        {{liveChat("unseen", ChatLiveStatus::ready, 1, true), liveChat("seen", ChatLiveStatus::ready, 9)}, "seen"},
        {{liveChat("idle", ChatLiveStatus::idle, 9), liveChat("seen", ChatLiveStatus::ready, 1)}, "idle"},
    };
    for (const auto& row : rows) {
        // The capacity equals the two candidates in each row, so one of them has to go.
        const Admission a = admission(row.candidates, std::nullopt, 2);
        EXPECT_EQ(a, (Admission{Admission::Kind::admitEvicting, QString::fromUtf8(row.evicted)})) << row.evicted;
    }
}

TEST(ChatLiveOpening, NextChatAndSummaries)
{
    const QList<Snapshot> chats{
        liveChat("work", ChatLiveStatus::working, 50), liveChat("needsA", ChatLiveStatus::needsYou, 40),
        liveChat("ready", ChatLiveStatus::ready, 10, true), liveChat("needsB", ChatLiveStatus::needsYou, 30),
        liveChat("idle", ChatLiveStatus::idle, 99)};
    // An unseen ready chat comes before those that need the user, although it is the oldest here.
    // Without it, "needsA" is next; stopped and idle chats are not offered.
    EXPECT_EQ(nextChatId(chats), "ready");
    EXPECT_EQ(nextChatId(chats.mid(0, 2)), "needsA");
    EXPECT_EQ(nextChatId({liveChat("s", ChatLiveStatus::stopped, 1), liveChat("i", ChatLiveStatus::idle, 2)}),
              std::nullopt);

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    // Five chats are passed but the idle one is not counted, hence 4.
    EXPECT_EQ(summary(chats, english), QStringLiteral("4 chats \u00b7 1 ready \u00b7 2 need you"));
    EXPECT_EQ(summary(chats, italian), QStringLiteral("4 chat \u00b7 1 pronta \u00b7 2 serve te"));
    QList<Snapshot> twoReady = chats;
    // A second ready chat turns "pronta" into "pronte", while "serve te" stays the same for 2.
    twoReady.append(liveChat("ready2", ChatLiveStatus::ready, 11, true));
    EXPECT_EQ(summary(twoReady, italian), QStringLiteral("5 chat \u00b7 2 pronte \u00b7 2 serve te"));
    // Parts with a count of zero are left out, so an empty list gives just the number of chats.
    EXPECT_EQ(summary({}, english), "0 chats");
    EXPECT_EQ(summary({}, italian), "0 chat");
}

TEST(ChatLivePredicates, StaleSettledMergedAndKeys)
{
    const Date last = Date::fromSecondsSince1970(1000);
    // The limit is exclusive: exactly 300 seconds is still fresh and 301 is stale. Without a last
    // time, nothing is stale.
    EXPECT_FALSE(isStale(last, last.addingSeconds(300)));
    EXPECT_TRUE(isStale(last, last.addingSeconds(301)));
    EXPECT_FALSE(isStale(std::nullopt, last));
    EXPECT_TRUE(isSettled(ChatRunState::needsUser));
    EXPECT_FALSE(isSettled(ChatRunState::running));
    // Unknown is not taken as settled, so it is treated like a run that may still be going.
    EXPECT_FALSE(isSettled(ChatRunState::unknown));
    EXPECT_FALSE(isMultiple(1));
    EXPECT_TRUE(isMultiple(2));
    // The shared "a" appears once, the result is sorted, and the limit of 2 leaves out "c".
    EXPECT_EQ(mergedIds({QStringLiteral("b"), QStringLiteral("a")}, {QStringLiteral("a"), QStringLiteral("c")}, 2),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // Sorting goes by character code, not by language rules, so capital "B" comes before "a".
    EXPECT_EQ(mergedIds({QStringLiteral("B"), QStringLiteral("a")}, {}, 5),
              (QStringList{QStringLiteral("B"), QStringLiteral("a")}));
    // The key uses the lower-case form without braces, whereas QUuid's default text has braces.
    EXPECT_EQ(composerKey(QUuid(QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"))),
              "composer:e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
}
