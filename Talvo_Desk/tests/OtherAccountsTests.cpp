// The other accounts' sheet over the real ownership rules: which accounts
// are the same person, in which order and with how many meetings, who may
// read and take over what (an address the provider did not verify makes no
// one the same person), a take-over that fails to save, and stale pages.

#include "LibraryFixture.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Library/OtherAccountsModel.h"
#include "Talvo_Desk/Library/TrashDialogs.h"

namespace talvo::desk::library_tests {
namespace {

// Runs the sheet of foreign accounts against a stored library and checks both what it reports and
// what it writes back. SetUp fills the store with meetings of several owners, openSheet builds the
// library model when needed and shows the sheet, and the tests then drive that sheet and read the
// store, the path and the claimed set. Sign-in state lives in the shared environment, so a test
// that needs a different one sets it before openSheet. Work the model puts off is seen only after
// settle().
class OtherAccountsTest : public LibraryTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because ownedBy writes through its store.
        LibraryTest::SetUp();
        // Two earlier accounts of this person (the newest first), one of
        // someone else, and meetings that do not count.
        ownedBy(QStringLiteral("old-1"), QStringLiteral("kp_old"), QStringLiteral("Me@Example.com "), 2);
        // No address on this account's newest meeting: it can be matched to the user only through
        // older-2 below.
        ownedBy(QStringLiteral("older-1"), QStringLiteral("kp_older_account_subject"), std::nullopt, 3);
        // Same account as old-1 but without an address, so the tests can tell rules for a whole
        // account from rules for a single meeting.
        ownedBy(QStringLiteral("old-2"), QStringLiteral("kp_old"), std::nullopt, 4);
        ownedBy(QStringLiteral("older-2"), QStringLiteral("kp_older_account_subject"), QStringLiteral("me@example.com"),
                5);
        ownedBy(QStringLiteral("stranger-1"), QStringLiteral("kp_stranger"), QStringLiteral("them@example.com"), 6);
        ownedBy(QStringLiteral("stranger-2"), QStringLiteral("kp_stranger"), QStringLiteral("them@example.com"), 7);
        ownedBy(QStringLiteral("mine"), mySubject, myEmail, 1);
        ownedBy(QStringLiteral("unowned"), std::nullopt, std::nullopt, 1);
        // At one day old this is newer than old-1 at two days, so counting it would both raise the
        // stranger's count to 3 and move that account to the front.
        auto trashed = ownedBy(QStringLiteral("stranger-trashed"), QStringLiteral("kp_stranger"),
                               QStringLiteral("them@example.com"), 1);
        trashed->setDeletedAt(libraryDaysAgo(0, 1));
        // ownedBy has already saved the meeting, so the deletion date set afterwards needs a save
        // of its own.
        store->save(QStringLiteral("test"));
    }

    // Adds a meeting with its owner and address, and derives title, summary and transcript from
    // the id, so a reader page can be checked against exactly one meeting: old-1 gives "Sintesi di
    // old-1". An owner of nullopt makes a meeting that belongs to no account.
    StoredMeetingPtr ownedBy(const QString& id, const std::optional<QString>& owner,
                             const std::optional<QString>& email, double daysAgo)
    {
        auto meeting = addMeeting(id, QStringLiteral("Riunione ") + id, libraryDaysAgo(daysAgo), owner);
        meeting->setOwnerEmail(email);
        meeting->setAiSummary(QStringLiteral("Sintesi di ") + id);
        meeting->setRawText(QStringLiteral("Io: testo di ") + id);
        store->save(QStringLiteral("test"));
        return meeting;
    }

    // Reuses the model if the test already has one. The sheet belongs to that library model, so
    // the reference is good only as long as the model lives.
    OtherAccountsModel& openSheet()
    {
        LibraryViewModel& library = model ? *model : makeModel();
        library.sheets()->setOtherAccountsShown(true);
        return *library.otherAccounts();
    }

    // Keeps the order of the accounts, so comparing the result checks the sorting as well as the
    // membership.
    static QStringList subjectsOf(const QList<library::ForeignAccount>& accounts)
    {
        QStringList subjects;
        for (const auto& account : accounts)
            subjects.append(account.subject);
        return subjects;
    }
};

TEST_F(OtherAccountsTest, GroupsAccountsNewestFirstAndOpensOnlyTheSamePersons)
{
    OtherAccountsModel& sheet = openSheet();
    // Newest meetings are 2, 3 and 6 days old, which gives this order. The assertion stops the
    // test before the indexing below could run past a shorter list.
    ASSERT_EQ(subjectsOf(sheet.foreignAccounts()),
              (QStringList{QStringLiteral("kp_old"), QStringLiteral("kp_older_account_subject"),
                           QStringLiteral("kp_stranger")}));
    const auto& old = sheet.foreignAccounts()[0];
    EXPECT_EQ(old.meetingIDs, (QStringList{QStringLiteral("old-1"), QStringLiteral("old-2")}));
    EXPECT_EQ(old.email, QStringLiteral("me@example.com"));
    EXPECT_TRUE(old.canTakeOver);
    EXPECT_TRUE(sheet.foreignAccounts()[1].canTakeOver) << "its e-mail comes from a later meeting";
    EXPECT_FALSE(sheet.foreignAccounts()[2].canTakeOver);
    EXPECT_EQ(sheet.foreignAccounts()[2].meetingIDs.size(), 2) << "the trashed meeting does not count";
    // Two meetings from each of three accounts; the user's own, the unowned and the trashed one
    // stay out.
    EXPECT_EQ(model->foreignCount(), 6);

    // Only accounts that can be taken over get a card. The stranger's two meetings appear merely
    // as a number, the private count below.
    ASSERT_EQ(sheet.accountCards().size(), 2);
    EXPECT_EQ(sheet.accountCards()[0].toMap().value(QStringLiteral("label")).toString(),
              QStringLiteral("me@example.com"));
    EXPECT_EQ(sheet.accountCards()[0].toMap().value(QStringLiteral("countText")).toString(),
              text("mac.library.otherAccounts.count %lld", 2));
    EXPECT_EQ(sheet.privateMeetingCount(), 2);

    // The same person's account opens, page by page; another's does not.
    sheet.showAccount(QStringLiteral("kp_old"));
    const QVariantMap page = sheet.accountPage(QStringLiteral("kp_old"));
    ASSERT_TRUE(page.value(QStringLiteral("readable")).toBool());
    QStringList listed;
    for (const QVariant& row : page.value(QStringLiteral("meetings")).toList())
        listed.append(row.toMap().value(QStringLiteral("id")).toString());
    // old-2 is listed here although its own page stays closed further down: the list follows the
    // account, the reader follows the meeting.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("old-1"), QStringLiteral("old-2")}));
    sheet.showMeeting(QStringLiteral("old-1"));
    // The path is a stack of prefixed entries, while the page functions take the bare subject or
    // id.
    EXPECT_EQ(sheet.path(), (QStringList{QStringLiteral("account:kp_old"), QStringLiteral("meeting:old-1")}));
    const QVariantMap reader = sheet.meetingPage(QStringLiteral("old-1"));
    ASSERT_TRUE(reader.value(QStringLiteral("readable")).toBool());
    EXPECT_EQ(reader.value(QStringLiteral("summary")).toString(), QStringLiteral("Sintesi di old-1"));
    EXPECT_EQ(reader.value(QStringLiteral("transcript")).toString(), QStringLiteral("Io: testo di old-1"));
    // A meeting is read by its own address: one without stays closed.
    EXPECT_FALSE(sheet.meetingPage(QStringLiteral("old-2")).value(QStringLiteral("readable")).toBool());
    sheet.goBack();
    EXPECT_EQ(sheet.path(), QStringList{QStringLiteral("account:kp_old")});

    EXPECT_FALSE(sheet.accountPage(QStringLiteral("kp_stranger")).value(QStringLiteral("readable")).toBool());
    // A refused meeting still yields a page, with an icon and a hint in place of its text.
    const QVariantMap closed = sheet.meetingPage(QStringLiteral("stranger-1"));
    EXPECT_FALSE(closed.value(QStringLiteral("readable")).toBool());
    EXPECT_EQ(closed.value(QStringLiteral("icon")).toString(), QStringLiteral("doc"));
    EXPECT_EQ(closed.value(QStringLiteral("hint")).toString(), text("mac.library.otherAccounts.noText"));
}

TEST_F(OtherAccountsTest, AnAddressTheProviderDidNotVerifyMakesNoOneTheSamePerson)
{
    environment->email.reset(); // signed in, but the e-mail is not verified
    OtherAccountsModel& sheet = openSheet();
    EXPECT_TRUE(sheet.takeOverableAccounts().isEmpty());
    EXPECT_TRUE(sheet.accountCards().isEmpty());
    // The user's own meeting is not among the 6, since the subject is still known; signed out, the
    // count is 7.
    EXPECT_EQ(sheet.privateMeetingCount(), 6) << "every other account is another person's";
    EXPECT_FALSE(sheet.meetingPage(QStringLiteral("old-1")).value(QStringLiteral("readable")).toBool());
    EXPECT_FALSE(sheet.accountPage(QStringLiteral("kp_old")).value(QStringLiteral("readable")).toBool());
    // Calls the request directly, with no card to start it from, so the refusal must come from the
    // model and not from the missing card.
    sheet.requestTakeOver(QStringLiteral("kp_old"));
    EXPECT_FALSE(sheet.hasTakeOverCandidate());
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("old-1"))->ownerSubject(), QStringLiteral("kp_old"));
}

TEST_F(OtherAccountsTest, TakingOverMovesTheAccountAndAStalePageShowsTheLock)
{
    OtherAccountsModel& sheet = openSheet();
    sheet.showAccount(QStringLiteral("kp_old"));
    sheet.requestTakeOver(QStringLiteral("kp_old"));
    ASSERT_TRUE(sheet.hasTakeOverCandidate());
    // The count covers old-2 as well, though that meeting has no address.
    EXPECT_EQ(sheet.takeOverTitle(), text("mac.library.otherAccounts.takeOver.title %lld %@", 2, "me@example.com"));
    sheet.confirmTakeOver();
    EXPECT_FALSE(sheet.hasTakeOverCandidate());
    EXPECT_TRUE(sheet.path().isEmpty()) << "back to the root page";
    // old-2 is the telling one: it had no address, so finding the user's there shows that the
    // take-over writes both owner fields to each meeting of the account.
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("old-2"))->ownerSubject(), mySubject);
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("old-2"))->ownerEmail(), myEmail);
    EXPECT_EQ(environment->claimed, (QSet<QString>{QStringLiteral("old-1"), QStringLiteral("old-2")}))
        << "they wait for the user's own send";
    EXPECT_EQ(subjectsOf(sheet.foreignAccounts()),
              (QStringList{QStringLiteral("kp_older_account_subject"), QStringLiteral("kp_stranger")}));
    // The sheet's accounts were already current above; the library's list is checked only after
    // pending work has run.
    settle();
    EXPECT_TRUE(model->listedIDs().contains(QStringLiteral("old-1")));

    // Asks again for an account that no longer exists under this subject, as a page left open
    // would.
    const QVariantMap stale = sheet.accountPage(QStringLiteral("kp_old"));
    EXPECT_FALSE(stale.value(QStringLiteral("readable")).toBool());
    EXPECT_EQ(stale.value(QStringLiteral("icon")).toString(), QStringLiteral("lock"));
    EXPECT_EQ(stale.value(QStringLiteral("hint")).toString(), text("mac.library.otherAccounts.notReadable"));

    // Cancelling changes nothing.
    sheet.requestTakeOver(QStringLiteral("kp_older_account_subject"));
    sheet.cancelTakeOver();
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("older-1"))->ownerSubject(),
              QStringLiteral("kp_older_account_subject"));
}

TEST_F(OtherAccountsTest, ATakeOverThatCannotBeSavedShowsTheNoticeAndChangesNoOwner)
{
    OtherAccountsModel& sheet = openSheet();
    sheet.showAccount(QStringLiteral("kp_old"));
    sheet.requestTakeOver(QStringLiteral("kp_old"));
    // Set after the request and before the confirmation, so a candidate exists and it is the save
    // that fails.
    store->container().setReadOnlyForTesting(true);
    sheet.confirmTakeOver();
    EXPECT_FALSE(sheet.dialogs()->notice()) << "not while the confirmation closes";
    settle();
    // Must hold before the notice is dereferenced on the next line.
    ASSERT_TRUE(sheet.dialogs()->notice());
    EXPECT_EQ(sheet.dialogs()->notice()->title, text("mac.trash.failed.title"));
    EXPECT_EQ(sheet.path(), QStringList{QStringLiteral("account:kp_old")}) << "the page stays";
    for (const char* id : {"old-1", "old-2"}) {
        const auto meeting = store->mainContext().fetch(QString::fromLatin1(id));
        EXPECT_EQ(meeting->ownerSubject(), QStringLiteral("kp_old")) << id;
    }
    // The address is undone along with the owner: old-2 had none before, so a leftover from the
    // failed attempt would show here.
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("old-2"))->ownerEmail(), std::nullopt);
    EXPECT_EQ(environment->claimed, (QSet<QString>{QStringLiteral("old-1"), QStringLiteral("old-2")}))
        << "marked before the take-over, they stay marked";
}

TEST_F(OtherAccountsTest, SignedOutEveryOwnedMeetingIsPrivateAndTheSheetOpensAfresh)
{
    // Both the state and the subject are cleared before the model is built; without a subject no
    // meeting can count as the user's own.
    environment->signIn = SignIn::signedOut;
    environment->subject.reset();
    OtherAccountsModel& sheet = openSheet();
    EXPECT_EQ(model->foreignCount(), 0) << "the window does not offer the sheet signed out";
    EXPECT_TRUE(sheet.accountCards().isEmpty());
    // The six foreign meetings plus "mine"; the unowned and the trashed one still do not count.
    EXPECT_EQ(sheet.privateMeetingCount(), 7);

    // Signing in again lets the account page be opened, so there is a path for the reopening to
    // clear.
    environment->setSignIn(SignIn::signedIn, mySubject, myEmail);
    sheet.showAccount(QStringLiteral("kp_old"));
    model->sheets()->setOtherAccountsShown(false);
    model->sheets()->setOtherAccountsShown(true);
    EXPECT_TRUE(sheet.path().isEmpty());
}

TEST(ForeignAccountLabel, ShortensLongSubjects)
{
    // Fourteen characters are left as they are.
    EXPECT_EQ(library::ForeignAccount::shortSubject(QStringLiteral("kp_1234567890a")),
              QStringLiteral("kp_1234567890a"));
    // Twenty-one characters become the first eight, an ellipsis and the last four: "kp_12345",
    // then "5678".
    EXPECT_EQ(library::ForeignAccount::shortSubject(QStringLiteral("kp_123456789012345678")),
              QStringLiteral("kp_12345\u20265678"));
}

} // namespace
} // namespace talvo::desk::library_tests
