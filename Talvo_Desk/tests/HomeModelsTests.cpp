// The library home's models: the stages' sign-in and record-now, the
// welcome panel's figures and its clock, the claimed meetings notice over a
// real store, and the account at the foot of the sidebar with its popover.

#include "HomeFixture.h"

#include "Talvo_Desk/Home/AccountMenuModel.h"
#include "Talvo_Desk/Home/ClaimedMeetingsNotice.h"
#include "Talvo_Desk/Library/LibraryStagesModel.h"
#include "Talvo_Desk/Library/WelcomePanelModel.h"

#include <cmath>
#include <limits>

namespace talvo::desk::home_tests {
namespace {

using namespace std::chrono_literals;
using library::DeliveryState;
using library::ListedMeeting;

// ---- stages

TEST_F(HomeTest, SignedOutStageCountsOnlyTheMeetingsRecordedWhileSignedOut)
{
    // The sign-in state is set before the model is built, with neither a subject nor an e-mail, so
    // the stage begins signed out.
    environment->setSignIn(SignIn::signedOut, std::nullopt, std::nullopt);
    makeModel();
    LibraryStagesModel& stages = *makeHome().stages();
    // Before this test stores a meeting the text is empty, not a line that ends in 0.
    EXPECT_TRUE(stages.unownedText().isEmpty());

    // A completed one counts; one still being captured and one in the trash do not.
    addMeeting(QStringLiteral("unowned-done"), QStringLiteral("Senza accesso"), library_tests::libraryDaysAgo(1),
               std::nullopt);
    // The last argument leaves the meeting without an owner, as with the other two here, so only
    // its capture state can keep it out of the count.
    auto capturing = addMeeting(QStringLiteral("unowned-now"), QStringLiteral("Ora"),
                                library_tests::libraryDaysAgo(0, 0.1), std::nullopt);
    capturing->setCaptureState(library::CaptureState::recording);
    auto trashed = addMeeting(QStringLiteral("unowned-trash"), QStringLiteral("Via"), library_tests::libraryDaysAgo(2),
                              std::nullopt);
    trashed->setDeletedAt(library_tests::libraryDaysAgo(1));
    store->save(QStringLiteral("test"));
    // The counter is attached after the save and before events run: at least one change must
    // arrive during settle(). How many arrive is left open, hence the lower bound.
    EmissionCount changed(&stages, &LibraryStagesModel::unownedChanged);
    settle();
    EXPECT_GE(changed.count(), 1);
    // Three meetings without an owner are stored; the one recording and the one in the trash drop
    // out, which leaves 1.
    EXPECT_EQ(stages.unownedText(), QStringLiteral("Riunioni registrate senza accesso: 1"));
}

TEST_F(HomeTest, SignInIsHeldBackWhileBusyAndItsFailureIsShown)
{
    LibraryStagesModel& stages = *makeHome().stages();
    EXPECT_TRUE(stages.canSignIn());
    EXPECT_TRUE(stages.signInError().isEmpty());

    EmissionCount changed(&stages, &LibraryStagesModel::signInChanged);
    home->setBusy(true);
    EXPECT_FALSE(stages.canSignIn());
    // Called although canSignIn() is false: the model itself has to refuse, whatever a button
    // allows.
    stages.signIn();
    EXPECT_TRUE(home->calls.isEmpty());

    // The end of the busy state and the error text arrive in one call and give one signal, so the
    // count is 2 with the one from setBusy(true).
    home->setBusy(false, QStringLiteral("Il browser non ha risposto."));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(stages.canSignIn());
    EXPECT_EQ(stages.signInError(), QStringLiteral("Il browser non ha risposto."));
    stages.signIn();
    // A single entry also shows that the press made while busy was dropped, not kept for later.
    EXPECT_EQ(home->calls, QStringList{QStringLiteral("signIn")});
}

TEST_F(HomeTest, RecordNowRecordsTheSuggestedMeetingAndMarksItHandledAfterwards)
{
    struct Case {
        const char* name;
        std::optional<capture::DetectedMeeting> suggested;
        QStringList calls;
    };
    capture::DetectedMeeting call;
    call.id = QStringLiteral("cal-42");
    call.title = QStringLiteral("Chiamata Bianchi");
    call.startDate = library_tests::libraryDaysAgo(0, -0.1);
    // The calls are compared in order. Without a suggestion the start is logged with "-" and no
    // "handled" may follow, as there is no meeting to mark.
    const Case cases[] = {
        {"with a suggestion", call, {QStringLiteral("start:cal-42"), QStringLiteral("handled:cal-42")}},
        {"without", std::nullopt, {QStringLiteral("start:-")}},
    };
    LibraryStagesModel& stages = *makeHome().stages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        home->calls.clear();
        home->suggested = c.suggested;
        // recordNow() returns with the start already asked for but not yet finished, so exactly
        // one call is logged at this point in both cases.
        stages.recordNow();
        // The suggestion is marked only once the start has returned.
        EXPECT_EQ(home->calls.size(), 1);
        EXPECT_TRUE(settleUntil([&] { return home->calls.size() >= c.calls.size(); }));
        // In the case without a suggestion the wait above is met at once by the first call. This
        // further turn gives an unwanted "handled" the chance to show up before the lists are
        // compared.
        settle();
        EXPECT_EQ(home->calls, c.calls);
    }

    // The flag is assigned directly, so the signal that tells the stages about it is emitted by
    // hand on the next line.
    home->idle = false;
    emit home->recordingChanged();
    EXPECT_FALSE(stages.canRecordNow());
    home->calls.clear();
    stages.recordNow();
    settle();
    EXPECT_TRUE(home->calls.isEmpty());
    // The line with the shortcut is checked while recording cannot be started: it must name the
    // keys even then.
    EXPECT_TRUE(stages.howToText().contains(QStringLiteral("Ctrl+Alt+R")));
}

// ---- welcome figures

ListedMeeting listedAt(Date startedAt, double seconds = 0, DeliveryState state = DeliveryState::delivered)
{
    // The id is made from the start time alone, so meetings listed at the same moment share one
    // id.
    ListedMeeting meeting;
    meeting.id = QString::number(startedAt.secondsSince1970);
    meeting.startedAt = startedAt;
    meeting.durationSeconds = seconds;
    meeting.deliveryState = state;
    return meeting;
}

// The QDateTime is taken in the process's local time zone, so the dates expected below hold only
// where that zone is Rome's.
Date localDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return Date::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
}

TEST_F(HomeTest, TheWeekStartsOnTheLocalesFirstDayAtLocalMidnight)
{
    struct Case {
        const char* name;
        QLocale locale;
        Date start;
    };
    // Thursday 6 March 2025 in Rome: Monday the 3rd in Italy, Sunday the 2nd in the US.
    const Case cases[] = {
        {"it_IT", QLocale(QLocale::Italian, QLocale::Italy), localDate(2025, 3, 3)},
        {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), localDate(2025, 3, 2)},
    };
    const Date now = clock.now();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WelcomePanelModel::weekStart(now, c.locale), c.start);
        // The start of the week belongs to the week: a meeting exactly at midnight counts, one a
        // second earlier does not.
        const auto atStart = WelcomePanelModel::stats({listedAt(c.start)}, now, c.locale);
        const auto before = WelcomePanelModel::stats({listedAt(c.start.addingSeconds(-1))}, now, c.locale);
        EXPECT_EQ(atStart.thisWeek, 1);
        EXPECT_EQ(before.thisWeek, 0);
    }
    // The week of the clock change (Sunday 30 March 2025) still begins at midnight.
    EXPECT_EQ(WelcomePanelModel::weekStart(localDate(2025, 4, 2, 9), QLocale(QLocale::Italian, QLocale::Italy)),
              localDate(2025, 3, 31));
    // On the Sunday of the change itself the Italian week is still the one from Monday the 24th.
    // That midnight lies 155 hours before noon on the 30th, not 156, because the night lost an
    // hour; counting back in fixed days of 24 hours would miss it by one hour.
    EXPECT_EQ(WelcomePanelModel::weekStart(localDate(2025, 3, 30, 12), QLocale(QLocale::Italian, QLocale::Italy)),
              localDate(2025, 3, 24));
}

TEST_F(HomeTest, MinutesArePartOfTheSummedLengthsAndDamagedLengthsAddNothing)
{
    struct Case {
        const char* name;
        QList<double> seconds;
        int minutes;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One such value would spoil the whole sum, and C++ leaves the conversion of NaN or infinity
    // to an integer undefined, so they have to be left out before the minutes are worked out.
    const double infinity = std::numeric_limits<double>::infinity();
    // Lengths are summed first and rounded down once: four of 30 s make 120 s and so 2 minutes,
    // where rounding each would give 0. A negative length is left out, not subtracted: -600 beside
    // 90 leaves 90 s, which is 1 minute.
    const Case cases[] = {
        {"59 s", {59}, 0},
        {"60 s", {60}, 1},
        {"four of 30 s", {30, 30, 30, 30}, 2},
        {"not a number beside 120 s", {nan, 120}, 2},
        {"negative beside 90 s", {-600, 90}, 1},
        {"infinite", {infinity}, 0},
        {"none", {}, 0},
    };
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<ListedMeeting> meetings;
        // All lengths of a case get the same start and so the same id; the sum must still take in
        // each of them.
        for (double seconds : c.seconds)
            meetings.append(listedAt(clock.now(), seconds));
        EXPECT_EQ(WelcomePanelModel::stats(meetings, clock.now(), italian).minutes, c.minutes);
    }
}

TEST_F(HomeTest, PendingCountsFailedAndUnsentMeetingsNotThoseBeingSent)
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    const Date now = clock.now();
    const auto stats =
        WelcomePanelModel::stats({listedAt(now, 0, DeliveryState::pending), listedAt(now, 0, DeliveryState::failed),
                                  listedAt(now, 0, DeliveryState::sending), listedAt(now, 0, DeliveryState::delivered)},
                                 now, italian);
    // The pending and the failed one make 2; the one under way and the delivered one stay out.
    EXPECT_EQ(stats.pending, 2);

    // Through the panel: orange only while something is pending.
    auto sent = addMeeting(QStringLiteral("sent"), QStringLiteral("Inviata"), library_tests::libraryDaysAgo(1));
    sent->setDeliveryState(DeliveryState::delivered);
    store->save(QStringLiteral("test"));
    WelcomePanelModel& panel = *makeHome().welcome();
    // Zero is written out here, unlike the stage's line for unowned meetings, which is empty at
    // none.
    EXPECT_EQ(panel.pendingText(), QStringLiteral("0"));
    EXPECT_FALSE(panel.pendingIsWarning());
    // The change is made on the stored meeting and saved; the panel has to pick it up from the
    // store without being built again.
    sent->setDeliveryState(DeliveryState::failed);
    store->save(QStringLiteral("test"));
    EmissionCount figures(&panel, &WelcomePanelModel::figuresChanged);
    settle();
    EXPECT_GE(figures.count(), 1);
    EXPECT_EQ(panel.pendingText(), QStringLiteral("1"));
    EXPECT_TRUE(panel.pendingIsWarning());
}

TEST_F(HomeTest, TheDateLineFollowsMidnightWithinAMinuteWhileShown)
{
    // 23:59:30 on Thursday in Rome.
    clock.setNow(localDate(2025, 3, 6, 23, 59, 30));
    WelcomePanelModel& panel = *makeHome().welcome();
    panel.shown();
    EXPECT_EQ(panel.dateLine(), QStringLiteral("giovedì 6 marzo"));
    // The clock now stands at 00:00:29 on Friday and the line still says Thursday: it is read
    // again a minute after shown(), at 00:00:30, not at midnight itself.
    clock.advance(59s);
    EXPECT_EQ(panel.dateLine(), QStringLiteral("giovedì 6 marzo"));
    clock.advance(1s);
    EXPECT_EQ(panel.dateLine(), QStringLiteral("venerdì 7 marzo"));

    // Hidden, it stops; shown again, it reads the date at once.
    panel.hidden();
    // This goes from 00:00:30 on Friday to the same time on Saturday, past another midnight, with
    // no reading while the panel is hidden.
    clock.advance(24h);
    EXPECT_EQ(panel.dateLine(), QStringLiteral("venerdì 7 marzo"));
    panel.shown();
    EXPECT_EQ(panel.dateLine(), QStringLiteral("sabato 8 marzo"));

    // The panel used so far came from the home dropped here, so its reference must not be used
    // below. The new panel gives the date without a call to shown().
    libraryHome.reset();
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(makeHome(american).welcome()->dateLine(), QStringLiteral("Saturday, March 8"));
}

TEST_F(HomeTest, NoticesStandOverTheHeaderOnlyWhenTheyHaveSomethingToSay)
{
    WelcomePanelModel& panel = *makeHome().welcome();
    EXPECT_EQ(panel.recoveredCount(), 0);
    EXPECT_EQ(panel.heldCount(), 0);
    EXPECT_FALSE(panel.claimed()->isShown());

    EmissionCount notices(&panel, &WelcomePanelModel::noticesChanged);
    // These two are assigned directly; the signal is expected from the setter that follows, and
    // after it all three notices must be up to date.
    home->recovered = {QStringLiteral("a"), QStringLiteral("b")};
    home->held = 1;
    home->setClaimedMeetingIDs({QStringLiteral("c")});
    EXPECT_GE(notices.count(), 1);
    EXPECT_EQ(panel.recoveredCount(), 2);
    EXPECT_EQ(panel.heldCount(), 1);
    // No meeting with the id "c" was stored by this test: a claimed id is enough for the notice to
    // show.
    EXPECT_TRUE(panel.claimed()->isShown());
}

// ---- claimed meetings

class ClaimedNoticeTest : public HomeTest {
protected:
    // The base goes first because the store and the home come from it. The meetings and both id
    // sets are in place before makeHome(), so the notice finds them from the start.
    void SetUp() override
    {
        HomeTest::SetUp();
        addMeeting(QStringLiteral("claimed-old"), QStringLiteral("Prima"), library_tests::libraryDaysAgo(3));
        auto delivered =
            addMeeting(QStringLiteral("claimed-sent"), QStringLiteral("Inviata"), library_tests::libraryDaysAgo(2));
        delivered->setDeliveryState(DeliveryState::delivered);
        auto failed =
            addMeeting(QStringLiteral("claimed-new"), QStringLiteral("Dopo"), library_tests::libraryDaysAgo(1));
        failed->setDeliveryState(DeliveryState::failed);
        // Left in the same delivery state as claimed-old, so it could be sent; only its absence
        // from the claimed ids keeps it out.
        addMeeting(QStringLiteral("not-claimed"), QStringLiteral("Mia"), library_tests::libraryDaysAgo(0, 2));
        store->save(QStringLiteral("test"));
        home->claimedIDs = {QStringLiteral("claimed-old"), QStringLiteral("claimed-sent"),
                            QStringLiteral("claimed-new")};
        // "elsewhere" matches no meeting stored here. It stands on the waiting list to show that a
        // send takes off only its own meetings.
        home->awaiting = {QStringLiteral("claimed-old"), QStringLiteral("claimed-sent"), QStringLiteral("claimed-new"),
                          QStringLiteral("elsewhere")};
        notice = makeHome().welcome()->claimed();
    }

    // Not owned here: it belongs to the welcome panel and is valid only as long as the home made
    // in SetUp().
    ClaimedMeetingsNotice* notice = nullptr;
};

TEST_F(ClaimedNoticeTest, SendsThePendingOnesInTheListsOrderAfterTakingThemOffTheWaitingList)
{
    EXPECT_EQ(notice->title(), QStringLiteral("Riunioni registrate senza accesso, ora nel tuo account: 3"));
    // Newest first, as in the list: one day old before three days old, although the claimed ids
    // were given with claimed-old first. The title counts all 3 claimed, the button only these 2.
    EXPECT_EQ(notice->pendingMeetingIDs(), (QStringList{QStringLiteral("claimed-new"), QStringLiteral("claimed-old")}));
    EXPECT_EQ(notice->sendText(), QStringLiteral("Invia al CRM (2)"));

    notice->sendAll();
    EXPECT_TRUE(notice->isSending());
    // A second press while sending starts nothing.
    notice->sendAll();
    ASSERT_TRUE(settleUntil([&] { return !notice->isSending(); }));
    // The deliveries run one after another: the second starts only once the first has ended. A
    // second run from the repeated press would add entries to this log.
    EXPECT_EQ(home->calls,
              (QStringList{QStringLiteral("deliver:claimed-new"), QStringLiteral("delivered:claimed-new"),
                           QStringLiteral("deliver:claimed-old"), QStringLiteral("delivered:claimed-old")}));
    // The waiting list as it stood at the first delivery: both meetings to be sent are already off
    // it, not just the one being delivered. The one delivered earlier stays on, since this run
    // does not send it.
    const QSet<QString> rest{QStringLiteral("claimed-sent"), QStringLiteral("elsewhere")};
    // This has to stop the test on a mismatch, because first() on an empty list is undefined.
    ASSERT_EQ(home->awaitingAtDelivery.size(), 2);
    EXPECT_EQ(home->awaitingAtDelivery.first(), rest);
    EXPECT_EQ(home->awaiting, rest);
    EXPECT_FALSE(notice->isSending());
    EXPECT_FALSE(notice->isShown());
}

TEST_F(ClaimedNoticeTest, SendingGoesOnAfterAFailedDelivery)
{
    home->deliveryOutcome = DeliveryState::failed;
    notice->sendAll();
    ASSERT_TRUE(settleUntil([&] { return !notice->isSending(); }));
    // A "deliver" and a "delivered" for each of the two meetings: the first failure did not end
    // the run.
    EXPECT_EQ(home->calls.size(), 4);
    EXPECT_FALSE(notice->isShown());
    // Off the waiting list all the same.
    EXPECT_FALSE(home->awaiting.contains(QStringLiteral("claimed-old")));
}

TEST_F(ClaimedNoticeTest, LaterHidesTheNoticeAndKeepsTheWaitingList)
{
    // A copy, not a reference, so that a change made by dismiss() would show in the comparison.
    const QSet<QString> before = home->awaiting;
    notice->dismiss();
    EXPECT_FALSE(notice->isShown());
    EXPECT_EQ(home->awaiting, before);
    EXPECT_TRUE(home->calls.isEmpty());
}

TEST_F(ClaimedNoticeTest, ATrashedClaimedMeetingIsCountedButNeverSent)
{
    auto old = store->mainContext().fetch(QStringLiteral("claimed-old"));
    // The meeting goes to the trash after the notice was made, so the notice has to follow the
    // store; settle() lets the saved change reach it.
    old->setDeletedAt(library_tests::libraryDaysAgo(0, 1));
    store->save(QStringLiteral("test"));
    settle();
    // The title still says 3 because it counts the claimed ids, while the list to send loses the
    // trashed one.
    EXPECT_EQ(notice->title(), QStringLiteral("Riunioni registrate senza accesso, ora nel tuo account: 3"));
    EXPECT_EQ(notice->pendingMeetingIDs(), QStringList{QStringLiteral("claimed-new")});
    notice->sendAll();
    ASSERT_TRUE(settleUntil([&] { return !notice->isSending(); }));
    // Joining the log lets one search rule out both the "deliver" and the "delivered" entry.
    EXPECT_FALSE(home->calls.join(u',').contains(QStringLiteral("claimed-old")));
    // It still waits for an explicit send.
    EXPECT_TRUE(home->awaiting.contains(QStringLiteral("claimed-old")));
}

TEST_F(ClaimedNoticeTest, WithNothingPendingOnlyDoneIsOfferedAndASendEndsAtOnce)
{
    home->claimedIDs = {QStringLiteral("claimed-sent")};
    EXPECT_EQ(notice->pendingCount(), 0);
    // Nothing is awaited before the checks: with no meeting to send, sendAll() has to finish and
    // hide the notice within the call.
    notice->sendAll();
    EXPECT_FALSE(notice->isSending());
    EXPECT_FALSE(notice->isShown());
}

// ---- account

TEST(AccountAvatarInitials, FollowTheirOwnRule)
{
    struct Case {
        const char* name;
        auth::AuthUser user;
        QString initials;
    };
    const Case cases[] = {
        {"three words", {QStringLiteral("kp_1"), std::nullopt, QStringLiteral("alpha beta gamma")}, "AB"},
        {"underscore", {QStringLiteral("kp_1"), std::nullopt, QStringLiteral("ops_team")}, "OT"},
        {"one word", {QStringLiteral("kp_1"), std::nullopt, QStringLiteral("Marta")}, "M"},
        {"blank name, e-mail",
         {QStringLiteral("kp_1"), QStringLiteral("marta.rossi@example.com"), QStringLiteral("  ")},
         "MR"},
        {"no name, e-mail", {QStringLiteral("kp_1"), QStringLiteral("luca@example.com"), std::nullopt}, "L"},
        {"subject", {QStringLiteral("kp_x9"), std::nullopt, std::nullopt}, "KX"},
        {"accents", {QStringLiteral("kp"), std::nullopt, QStringLiteral("élodie ñúñez")}, "ÉÑ"},
        {"nothing", {QString(), std::nullopt, std::nullopt}, "?"},
        {"only signs", {QStringLiteral("--"), std::nullopt, std::nullopt}, "?"},
        {"only an at", {QString(), QStringLiteral("@"), std::nullopt}, "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AccountMenuModel::initials(c.user), c.initials);
    }
}

TEST_F(HomeTest, TheAccountHeaderShowsTheNameAndADifferentEmail)
{
    struct Case {
        const char* name;
        SignIn state;
        std::optional<auth::AuthUser> user;
        QString shownState;
        QString displayName;
        QString emailLine;
    };
    const QString mail = QStringLiteral("marta@example.com");
    // A missing name falls back to the e-mail, then to the subject, and the e-mail line stays
    // empty when it would repeat the name shown. A name of a single space is kept as it is here,
    // unlike in the initials.
    const Case cases[] = {
        {"name and e-mail", SignIn::signedIn, auth::AuthUser{"kp_1", mail, QStringLiteral("Marta Rossi")}, "signedIn",
         "Marta Rossi", mail},
        {"no name", SignIn::signedIn, auth::AuthUser{"kp_1", mail, std::nullopt}, "signedIn", mail, ""},
        {"neither", SignIn::signedIn, auth::AuthUser{"kp_1", std::nullopt, std::nullopt}, "signedIn", "kp_1", ""},
        {"name is the e-mail", SignIn::signedIn, auth::AuthUser{"kp_1", mail, mail}, "signedIn", mail, ""},
        {"blank name", SignIn::signedIn, auth::AuthUser{"kp_1", mail, QStringLiteral(" ")}, "signedIn", " ", mail},
        {"unknown", SignIn::unknown, std::nullopt, "unknown", "", ""},
        {"signed out", SignIn::signedOut, std::nullopt, "signedOut", "", ""},
    };
    AccountMenuModel& account = *makeHome().account();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh counter for each case: state, name and e-mail may all change in one sign-in, yet
        // they are announced by a single signal.
        EmissionCount changed(&account, &AccountMenuModel::changed);
        home->setSignIn(c.state, c.user);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(account.state(), c.shownState);
        EXPECT_EQ(account.displayName(), c.displayName);
        EXPECT_EQ(account.emailLine(), c.emailLine);
    }
}

TEST_F(HomeTest, EveryPopoverRowClosesThePopoverBeforeItActs)
{
    struct Case {
        const char* name;
        void (AccountMenuModel::*action)();
        QString call;
    };
    const Case cases[] = {
        {"sign in", &AccountMenuModel::popoverSignIn, "signIn"},
        {"settings", &AccountMenuModel::popoverOpenSettings, "openSettings"},
        {"onboarding", &AccountMenuModel::popoverReviewOnboarding, "openOnboarding"},
        {"sign out", &AccountMenuModel::popoverSignOut, "signOut"},
    };
    AccountMenuModel& account = *makeHome().account();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        home->calls.clear();
        // The home notes here, at each call, whether the popover was open; a single false below
        // proves that it closed before the action, not after.
        home->popoverOpenAtCall.clear();
        // Each action leaves the popover closed, so it has to be opened again for every row.
        account.presentAccount();
        ASSERT_TRUE(navigation.isAccountPresented());
        (account.*c.action)();
        EXPECT_FALSE(navigation.isAccountPresented());
        EXPECT_EQ(home->calls, QStringList{c.call});
        EXPECT_EQ(home->popoverOpenAtCall, QList<bool>{false});
    }

    // Opening it again while open tells nobody.
    account.presentAccount();
    // Attached after the popover was opened, so the signal of that first opening is not counted.
    EmissionCount presented(&account, &AccountMenuModel::presentedChanged);
    account.presentAccount();
    EXPECT_EQ(presented.count(), 0);

    // The sign-in waits while one runs, from the footer and from the popover.
    home->calls.clear();
    // Both ways in are tried during the same running sign-in, and neither may reach the home.
    home->setBusy(true);
    account.signIn();
    account.popoverSignIn();
    EXPECT_TRUE(home->calls.isEmpty());
}

} // namespace
} // namespace talvo::desk::home_tests
