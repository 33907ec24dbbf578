/*
 * Pins down who owns a meeting and what follows from that: whether it shows, whether another
 * account may take it over, and whether it is sent without being asked. The OwnershipRules tests
 * feed tables of values to the policy and the delivery queue without opening a store. The
 * OwnershipActions tests write meetings to a store in a temporary folder, run a claim or a
 * takeover, and compare the result in memory, on disk or both. There the order matters: meetings
 * are saved first, and only then is the container made read-only to provoke a failing save.
 */
#include "MeetingLibrary/OwnershipPolicy.h"

#include "MeetingLibrary/MeetingStore.h"
#include "TestSupport/TempFolder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace talvo::library {
namespace {

using std::nullopt;
using Text = std::optional<QString>;

// Wraps the string in an optional, so the tables can keep an absent value (nullopt) apart from one
// that is present but empty, text("").
Text text(const char* value) { return QString::fromUtf8(value); }

TEST(OwnershipRules, OwnershipVisibilityAndTakeOverFollowSubjectsAndNormalizedEmails)
{
    // The owner comes first, the current account second. An empty owner counts as none, and an
    // owned meeting belongs to another account while nobody is signed in.
    EXPECT_EQ(OwnershipPolicy::ownership(nullopt, text("a")), MeetingOwnership::unowned);
    EXPECT_EQ(OwnershipPolicy::ownership(text(""), text("a")), MeetingOwnership::unowned);
    EXPECT_EQ(OwnershipPolicy::ownership(text("a"), nullopt), MeetingOwnership::otherAccount);
    // Subjects are compared with case, unlike e-mails: "kp_A" and "kp_a" are two accounts.
    EXPECT_EQ(OwnershipPolicy::ownership(text("kp_A"), text("kp_a")), MeetingOwnership::otherAccount);
    EXPECT_EQ(OwnershipPolicy::ownership(text("kp_a"), text("kp_a")), MeetingOwnership::mine);

    struct TakeOver {
        Text subject, email, currentSubject, currentEmail;
        bool expected;
    };
    const TakeOver takeOvers[] = {
        {text("a"), text("x@y.it"), text("a"), text("x@y.it"), false},
        {text("a"), text(" X@Y.it\n"), text("b"), text("x@y.IT "), true},
        {text("a"), nullopt, text("b"), text("x@y.it"), false},
        {text("a"), text("  "), text("b"), text("  "), false},
        {text(""), text("x@y.it"), text("b"), text("x@y.it"), false},
    };
    for (const TakeOver& c : takeOvers)
        EXPECT_EQ(OwnershipPolicy::canTakeOver(c.subject, c.email, c.currentSubject, c.currentEmail), c.expected);

    struct Visible {
        Text ownerSubject, ownerEmail, subject, email;
        bool expected;
    };
    // An unowned meeting shows while signed out but is hidden once somebody signs in, unless its
    // owner e-mail matches. The last row shows that a matching e-mail is enough even when the
    // subjects differ.
    const Visible visibles[] = {
        {nullopt, nullopt, nullopt, nullopt, true},
        {text("a"), nullopt, nullopt, nullopt, false},
        {nullopt, text("Me@x.it"), text("b"), text("me@x.it"), true},
        {nullopt, nullopt, text("b"), text("me@x.it"), false},
        {text("b"), nullopt, text("b"), nullopt, true},
        {text("old"), text("me@x.it"), text("new"), text(" ME@x.it"), true},
    };
    for (const Visible& c : visibles)
        EXPECT_EQ(OwnershipPolicy::isVisible(c.ownerSubject, c.ownerEmail, c.subject, c.email), c.expected);

    // The limit lies between 14 and 15 characters. The 14 here stay whole; the 15 below become the
    // first 8, an ellipsis and the last 4, 13 in all.
    EXPECT_EQ(ForeignAccount::shortSubject(QStringLiteral("kp_12345678901")), QStringLiteral("kp_12345678901"));
    EXPECT_EQ(ForeignAccount::shortSubject(QStringLiteral("kp_123456789012")),
              QStringLiteral("kp_12345") + QChar(0x2026) + QStringLiteral("9012"));
}

TEST(OwnershipRules, TheDeliveryGateClosesWhenTheAccountChangesOrTheMeetingIsTrashed)
{
    struct Case {
        Text owner;
        bool trashed;
        Text subject, current;
        bool expected;
    };
    // Owner, subject and current account must all agree. In the second row owner and current are
    // both "b", yet the subject "a" keeps the gate closed. Absent values never open it, even when
    // subject and current are equally absent.
    const Case cases[] = {
        {text("a"), false, text("a"), text("a"), true}, {text("b"), false, text("a"), text("b"), false},
        {text("a"), true, text("a"), text("a"), false}, {text("a"), false, nullopt, nullopt, false},
        {nullopt, false, text("a"), text("a"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwnershipPolicy::canDeliver(c.owner, c.trashed, c.subject, c.current), c.expected);
}

// The one answer the countdown after a stop and the resumption of deliveries
// both take: "first" is what the countdown counts down, anything but "no"
// what the resumption sends.
TEST(OwnershipRules, WhatIsSentByItselfFollowsOneRule)
{
    using SelfSend = DeliveryQueue::SelfSend;
    // The defaults describe a meeting that is sent at once, so a row names only what differs from
    // that. Designated initializers must follow the order of declaration, so moving a field here
    // can stop rows from compiling.
    struct Case {
        const char* name;
        Text owner = text("kp_a");
        const char* delivery = "pending";
        const char* capture = "completed";
        bool trashed = false;
        QString rawText = QStringLiteral("Ciao");
        // A track file of that name, written when it is "kept.m4a".
        const char* audio = nullptr;
        const char* id = "m";
        Text subject = text("kp_a");
        bool includePending = true;
        SelfSend expected = SelfSend::first;
    };
    // Switching the setting off holds back pending meetings but not failed ones, which still
    // answer "again". A recovered recording is the reverse of a finished one: it stays put while
    // pending and goes out only after a failed delivery.
    const Case cases[] = {
        {.name = "a finished meeting of the account"},
        {.name = "the setting off", .includePending = false, .expected = SelfSend::no},
        {.name = "failed", .delivery = "failed", .expected = SelfSend::again},
        {.name = "failed, the setting off", .delivery = "failed", .includePending = false, .expected = SelfSend::again},
        {.name = "being sent", .delivery = "sending", .expected = SelfSend::no},
        {.name = "delivered", .delivery = "delivered", .expected = SelfSend::no},
        {.name = "an unknown state reads as pending", .delivery = "queued"},
        {.name = "an unknown state, the setting off",
         .delivery = "queued",
         .includePending = false,
         .expected = SelfSend::no},
        {.name = "in the trash", .trashed = true, .expected = SelfSend::no},
        {.name = "failed, in the trash", .delivery = "failed", .trashed = true, .expected = SelfSend::no},
        {.name = "another account's", .owner = text("kp_b"), .expected = SelfSend::no},
        {.name = "no owner", .owner = nullopt, .expected = SelfSend::no},
        {.name = "signed out", .subject = nullopt, .expected = SelfSend::no},
        {.name = "claimed for a send by hand", .id = "claimed", .expected = SelfSend::no},
        {.name = "failed, claimed", .delivery = "failed", .id = "claimed", .expected = SelfSend::no},
        {.name = "nothing to send", .rawText = QString(), .expected = SelfSend::no},
        {.name = "only audio", .rawText = QString(), .audio = "kept.m4a"},
        {.name = "only the path of a track gone", .rawText = QString(), .audio = "gone.m4a", .expected = SelfSend::no},
        {.name = "still recording", .capture = "recording", .expected = SelfSend::no},
        {.name = "still finishing", .capture = "finishing", .expected = SelfSend::no},
        {.name = "recovered, never sent", .capture = "recovered", .expected = SelfSend::no},
        {.name = "recovered, failed", .delivery = "failed", .capture = "recovered", .expected = SelfSend::again},
    };
    const QTemporaryDir folder;
    QFile kept(folder.filePath(QStringLiteral("kept.m4a")));
    // An assertion rather than an expectation: without this file the "only audio" row would fail
    // for a reason unrelated to the rule.
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("audio");
    // Closing flushes the bytes, so the file has its content on disk before the rows are checked.
    kept.close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto meeting = StoredMeeting::make(QString::fromUtf8(c.id), QStringLiteral("Riunione"),
                                           Date::fromSecondsSince1970(1.6e9), QStringLiteral("it"), c.owner);
        meeting->setDeliveryStateRaw(QString::fromUtf8(c.delivery));
        meeting->setCaptureStateRaw(QString::fromUtf8(c.capture));
        meeting->setRawText(c.rawText);
        // "gone.m4a" gets a path in the same folder but no file, so that row separates a stored
        // path from a track that exists.
        if (c.audio)
            meeting->setMicrophoneAudioPath(folder.filePath(QString::fromUtf8(c.audio)));
        if (c.trashed)
            meeting->setDeletedAt(Date::fromSecondsSince1970(1.65e9));
        // The middle value holds the claimed ids. Rows keep the id "m" unless they are meant to
        // collide with it.
        const DeliveryQueue::Terms terms{c.subject, {QStringLiteral("claimed")}, c.includePending};
        EXPECT_EQ(DeliveryQueue::selfSend(*meeting, terms), c.expected);
        // Checks the list against the single answer: "first" and "again" both put the meeting in
        // it, "no" leaves it empty.
        EXPECT_EQ(DeliveryQueue::meetingsToDeliver({meeting}, terms).size(), c.expected == SelfSend::no ? 0 : 1);
    }
}

TEST(OwnershipRules, OtherAccountsAreGroupedInOrderOfFirstAppearance)
{
    const QList<OwnedMeetingFacts> facts{
        {QStringLiteral("1"), text("B"), nullopt, false},
        {QStringLiteral("2"), text("C"), text("c@x.it"), false},
        {QStringLiteral("3"), text("B"), text(" B@X.it"), false},
        {QStringLiteral("4"), text("me"), nullopt, false},
        {QStringLiteral("5"), text("D"), nullopt, true},
        {QStringLiteral("6"), nullopt, nullopt, false},
    };
    const auto signedIn = OwnershipPolicy::foreignAccounts(facts, text("me"), text("b@x.it"));
    EXPECT_EQ(signedIn,
              (QList<ForeignAccount>{{QStringLiteral("B"), text("b@x.it"), {"1", "3"}, true},
                                     {QStringLiteral("C"), text("c@x.it"), {"2"}, false}}));
    // With nobody signed in, "me" is foreign too and comes third, after "B" and "C". No address is
    // left to match, so no takeover is offered.
    const auto signedOut = OwnershipPolicy::foreignAccounts(facts, nullopt, nullopt);
    // Stops the test here on a wrong size, since the next line indexes the third element.
    ASSERT_EQ(signedOut.size(), 3);
    EXPECT_EQ(signedOut[2].subject, QStringLiteral("me"));
    for (const auto& account : signedOut)
        EXPECT_FALSE(account.canTakeOver);
}

class OwnershipActions : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because path() below relies on the folder it prepares.
        TempFolderTest::SetUp();
        store = MeetingStore::open({path(QStringLiteral("library")), nullopt}, Date::fromSecondsSince1970(1.7e9));
    }

    // Saves straight away, so storedOwner can read the row from disk. It must therefore run before
    // the container is made read-only.
    StoredMeetingPtr add(const char* id, Text owner, Text email, const char* state = "completed", bool trashed = false)
    {
        auto meeting = StoredMeeting::make(QString::fromUtf8(id), QStringLiteral("Riunione"),
                                           Date::fromSecondsSince1970(1.6e9), QStringLiteral("it"), owner);
        meeting->setOwnerEmail(email);
        meeting->setCaptureStateRaw(QString::fromUtf8(state));
        if (trashed)
            meeting->setDeletedAt(Date::fromSecondsSince1970(1.65e9));
        store->mainContext().insert(meeting);
        store->save(QStringLiteral("test"));
        return meeting;
    }

    // The owner as stored on disk.
    std::pair<Text, Text> storedOwner(const char* id) const
    {
        // Opens a second container on the same path, so the values come from what was saved and
        // not from objects held by the store under test. The id must exist, as the row is
        // dereferenced unchecked.
        auto reader = MeetingContainer::open(store->container().path());
        const auto row = reader->mainContext().fetch(QString::fromUtf8(id));
        return {row->ownerSubject(), row->ownerEmail()};
    }

    std::unique_ptr<MeetingStore> store;
};

TEST_F(OwnershipActions, ClaimTakesUnownedMeetingsAndFillsMissingEmails)
{
    add("free", nullopt, nullopt);
    add("free-trashed", nullopt, nullopt, "completed", true);
    add("recording", nullopt, nullopt, "recording");
    add("mine", text("me"), nullopt);
    add("theirs", text("other"), nullopt);

    const auto result = MeetingOwnershipActions::claimUnownedMeetings(*store, QStringLiteral("me"), text(" Me@X.it "));
    // The first list leaves out the trashed meeting, the second has both claimed ones. The 1 is
    // "mine", which already had its owner and only gained an e-mail.
    EXPECT_EQ(result, (MeetingOwnershipActions::ClaimResult{{"free"}, {"free", "free-trashed"}, 1}));
    EXPECT_EQ(storedOwner("free"), std::make_pair(text("me"), text("me@x.it")));
    EXPECT_EQ(storedOwner("mine"), std::make_pair(text("me"), text("me@x.it")));
    // A meeting still being recorded stays unowned, and another account's missing e-mail is not
    // filled in.
    EXPECT_EQ(storedOwner("recording"), std::make_pair(Text(nullopt), Text(nullopt)));
    EXPECT_EQ(storedOwner("theirs"), std::make_pair(text("other"), Text(nullopt)));

    // Nothing left to claim: no save, no change.
    const auto failuresBefore = store->persistFailures().size();
    // From here a save could not succeed, so an attempt would not pass unnoticed. "recording" is
    // still unowned at this point and does not count as something to claim.
    store->container().setReadOnlyForTesting(true);
    EXPECT_EQ(MeetingOwnershipActions::claimUnownedMeetings(*store, QStringLiteral("me"), text("  ")),
              MeetingOwnershipActions::ClaimResult{});
    EXPECT_EQ(store->persistFailures().size(), failuresBefore);
    // An empty subject claims nothing, even with a usable e-mail.
    EXPECT_EQ(MeetingOwnershipActions::claimUnownedMeetings(*store, QString(), text("me@x.it")),
              MeetingOwnershipActions::ClaimResult{});
}

TEST_F(OwnershipActions, TakeOverMovesAnEarlierAccountOfTheSamePersonOrNothing)
{
    struct Case {
        const char* name;
        QList<std::pair<Text, Text>> owners; // subject, e-mail of meetings "m0", "m1", ...
        bool readOnly;
        QStringList result;
        bool refused;
        bool saveFails;
    };
    // In the first row "m0" has no address, but "m1" of the same account matches, and both move.
    // In the third a single differing address refuses the whole account, including the matching
    // "m0". Finding no meetings is neither a refusal nor a failure, just an empty result.
    const Case cases[] = {
        {"same person", {{text("old"), nullopt}, {text("old"), text("ME@x.it")}}, false, {"m0", "m1"}, false, false},
        {"no meetings of that account", {{text("else"), text("me@x.it")}}, false, {}, false, false},
        {"one target of someone else",
         {{text("old"), text("me@x.it")}, {text("old"), text("you@x.it")}},
         false,
         {},
         true,
         false},
        {"save fails", {{text("old"), nullopt}, {text("old"), text("me@x.it")}}, true, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh library per row, in a folder named after it, lets the ids "m0" and "m1" be
        // reused. Row names must therefore stay distinct and usable as folder names.
        store = MeetingStore::open({path(QString::fromUtf8(c.name)), nullopt}, Date::fromSecondsSince1970(1.7e9));
        for (qsizetype i = 0; i < c.owners.size(); ++i)
            add(QStringLiteral("m%1").arg(i).toUtf8().constData(), c.owners[i].first, c.owners[i].second);
        store->container().setReadOnlyForTesting(c.readOnly);
        // Declared outside the try, so it stays empty when the call throws.
        QStringList result;
        bool refused = false;
        bool saveFailed = false;
        try {
            result = MeetingOwnershipActions::takeOverMeetings(QStringLiteral("old"), *store, QStringLiteral("new"),
                                                               text("me@x.it"));
        } catch (const MeetingOwnershipActions::NotSamePerson&) {
            refused = true;
        } catch (const StoreError&) {
            saveFailed = true;
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(saveFailed, c.saveFails);
        for (qsizetype i = 0; i < c.owners.size(); ++i) {
            const auto meeting = store->mainContext().fetch(QStringLiteral("m%1").arg(i));
            if (!c.result.isEmpty()) {
                EXPECT_EQ(meeting->ownerSubject(), text("new"));
                EXPECT_EQ(meeting->ownerEmail(), c.owners[i].second ? c.owners[i].second : text("me@x.it"));
            } else {
                // Refused or rolled back: every owner as it was, in memory and on disk.
                EXPECT_EQ(meeting->ownerSubject(), c.owners[i].first);
                EXPECT_EQ(meeting->ownerEmail(), c.owners[i].second);
                EXPECT_EQ(storedOwner(QStringLiteral("m%1").arg(i).toUtf8().constData()), c.owners[i]);
            }
        }
    }
}

} // namespace
} // namespace talvo::library
