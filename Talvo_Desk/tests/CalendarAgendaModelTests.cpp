// The calendar agenda's model on the test clock, in Rome's time zone, with
// Italian (weeks from Monday) and American (weeks from Sunday) locales, over
// the desktop calendar layer reading a fixture file: the period and its
// days, where the now marker stands, the minute clock and its reloads, the
// consent prompt, and the record and join actions.

#include "CalendarAgendaFixture.h"

#include "Platform/Testing/FakeCalendarStore.h"
#include "Support/Texts.h"

#include <QCoreApplication>

namespace talvo::desk::testing {
namespace {

using namespace agenda_tests;

// Tests call make() themselves, since language, time and consent vary. A test that calls it twice
// runs TearDown() in between: make() replaces the clock first, and a model left from the previous
// round would outlive the clock it was built on. The second TearDown() by the test framework finds
// empty pointers and does nothing.
class CalendarAgendaModelTest : public CalendarAgendaFixture {};

TEST_F(CalendarAgendaModelTest, TheWeekFollowsTheLocalesFirstWeekdayAndListsEachMeetingOnce)
{
    struct Case {
        QLocale::Language language;
        QDate first;
        QList<QDate> days;
        QStringList firstDayTitles;
        QString label;
    };
    const QList<Case> cases{
        // Monday to Monday: the meeting begun on Sunday evening is listed on Monday.
        {QLocale::Italian,
         QDate(2025, 3, 24),
         {QDate(2025, 3, 24), QDate(2025, 3, 26), QDate(2025, 3, 27)},
         {QStringLiteral("Chiamata con Tokyo")},
         QStringLiteral("24 mar 2025 \u2013 30 mar 2025")},
        // Sunday to Sunday: the same meeting on its own Sunday.
        {QLocale::English,
         QDate(2025, 3, 23),
         {QDate(2025, 3, 23), QDate(2025, 3, 26), QDate(2025, 3, 27)},
         {QStringLiteral("Chiamata con Tokyo")},
         QStringLiteral("Mar 23, 2025 \u2013 Mar 29, 2025")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.language));
        make(c.language, wednesdayAtEleven);
        model->appeared();
        // The model begins in day mode, so the week has to be chosen. Only days with meetings, and
        // today, are listed: Tuesday and Friday are missing from both expected lists.
        model->setDayMode(false);
        const CalendarAgendaModel::Period period = model->visibleInterval();
        // Both bounds are local midnights turned into instants. The end is the midnight after the
        // last day, while the label names the last day itself: Monday 31 March 00:00 against "30
        // mar 2025".
        EXPECT_EQ(period.start, Date::fromQDateTime(c.first.startOfDay(QTimeZone("Europe/Rome"))));
        EXPECT_EQ(period.end, Date::fromQDateTime(c.first.addDays(7).startOfDay(QTimeZone("Europe/Rome"))));
        EXPECT_EQ(listedDays(), c.days);
        EXPECT_EQ(titlesOf(model->visibleDays().first()), c.firstDayTitles);
        // The two-day offsite is listed on its first day only.
        EXPECT_EQ(titlesOf(model->visibleDays().last()),
                  (QStringList{QStringLiteral("Offsite commerciale"), QStringLiteral("Demo con il cliente")}));
        EXPECT_EQ(model->periodLabel(), c.label);
        // Drops the model before the next round builds a new clock and locale.
        TearDown();
    }
}

TEST_F(CalendarAgendaModelTest, TheWeekOfTheClockChangeHasSevenDays)
{
    // Italy: the week from Monday 24 March holds Sunday 30, one hour short.
    make(QLocale::Italian, wednesdayAtEleven);
    model->appeared();
    model->setDayMode(false);
    CalendarAgendaModel::Period period = model->visibleInterval();
    // 604800 - 3600 = 601200 seconds. The end has to come from calendar days: adding seven times
    // 86400 seconds to Monday's midnight would give 01:00 on Monday 31 March, an hour into the
    // next week.
    EXPECT_EQ(period.end.secondsSince(period.start), 7 * 86400.0 - 3600);
    EXPECT_EQ(localDay(period.start), QDate(2025, 3, 24));
    EXPECT_EQ(localDay(period.end), QDate(2025, 3, 31));
    EXPECT_EQ(period.end.toQDateTime().toTimeZone(QTimeZone("Europe/Rome")).time(), QTime(0, 0));
    TearDown();

    // America's weeks: the next one starts on Sunday 30 and keeps its seven days.
    make(QLocale::English, wednesdayAtEleven);
    model->appeared();
    model->setDayMode(false);
    // In week mode one step is a whole week, here from Sunday 23 to Sunday 30 March. Today lies
    // outside it, so it gets no section of its own and 1 April is the only day listed.
    model->shiftPeriod(1);
    period = model->visibleInterval();
    EXPECT_EQ(localDay(period.start), QDate(2025, 3, 30));
    EXPECT_EQ(localDay(period.end), QDate(2025, 4, 6));
    EXPECT_EQ(listedDays(), QList<QDate>{QDate(2025, 4, 1)});
    // Stepping away from the current week has ended the following, so the clock no longer pulls
    // the period back.
    EXPECT_FALSE(model->followsNow());
    EXPECT_EQ(model->periodLabel(), QStringLiteral("Mar 30, 2025 \u2013 Apr 5, 2025"));
}

TEST_F(CalendarAgendaModelTest, TheMarkerStandsAboveTheEarliestMeetingNotYetEnded)
{
    make(QLocale::Italian, wednesdayAtEleven);
    model->appeared();
    ASSERT_EQ(model->visibleDays().size(), 1);
    const Date today = model->visibleDays().first();
    EXPECT_EQ(titlesOf(today), (QStringList{QStringLiteral("Pianificazione trimestrale"), QStringLiteral("Standup")}));
    // 9:00-12:00 is under way, 10:00-10:30 has ended and stays below the marker.
    EXPECT_EQ(model->nowIndex(today), 0);
    EXPECT_EQ(model->days().first().toMap().value(QStringLiteral("nowIndex")).toInt(), 0);
    const QVariantMap planning = rowOf(QStringLiteral("Pianificazione trimestrale"));
    EXPECT_TRUE(planning.value(QStringLiteral("live")).toBool());
    EXPECT_EQ(planning.value(QStringLiteral("badge")).toString(), QStringLiteral("live"));
    // Two of the three hours from 9:00 to 12:00 have passed at 11:00.
    EXPECT_DOUBLE_EQ(planning.value(QStringLiteral("progress")).toDouble(), 2.0 / 3.0);
    EXPECT_EQ(planning.value(QStringLiteral("endsAtText")).toString(), QStringLiteral("Termina alle 12:00"));
    EXPECT_EQ(planning.value(QStringLiteral("durationText")).toString(), QStringLiteral("3 h"));
    // A live meeting shows its actions without being expanded, an ended one does not.
    EXPECT_TRUE(planning.value(QStringLiteral("showsActions")).toBool());
    EXPECT_TRUE(planning.value(QStringLiteral("attendeesText")).toString().isEmpty());
    const QVariantMap standup = rowOf(QStringLiteral("Standup"));
    EXPECT_TRUE(standup.value(QStringLiteral("ended")).toBool());
    EXPECT_EQ(standup.value(QStringLiteral("badge")).toString(), QStringLiteral("ended"));
    EXPECT_FALSE(standup.value(QStringLiteral("canRecord")).toBool());
    EXPECT_FALSE(standup.value(QStringLiteral("showsActions")).toBool());
    EXPECT_TRUE(standup.value(QStringLiteral("isLast")).toBool());

    // After both, the marker closes the day.
    clock->setNow(agendaAt("2025-03-26T11:30:00Z"));
    // It is now 12:30 in Rome and both meetings are over. With no row left to stand above, the
    // index equals the number of rows, 2.
    model->reload();
    EXPECT_EQ(model->nowIndex(today), 2);
    // Other days carry no marker.
    model->setDayMode(false);
    // The index is absent, not zero, on days other than today, because zero is a real position
    // above the first row.
    for (const Date day : model->visibleDays())
        EXPECT_EQ(model->nowIndex(day).has_value(), localDay(day) == QDate(2025, 3, 26));
}

TEST_F(CalendarAgendaModelTest, AMeetingWithoutAnEndIsNeverEndedAndCountsItsStart)
{
    // make() is called for the locale and the clock; the agenda under test is built below on a
    // calendar of its own, which holds one event with no end date set.
    make(QLocale::Italian, wednesdayAtEleven);
    pt::FakeCalendarStore calendar;
    platform::CalendarEvent open;
    open.identifier = QStringLiteral("open@talvo.test");
    open.title = QStringLiteral("Chiamata aperta");
    open.startDate = agendaAt("2025-03-26T09:00:00Z"); // 10:00 in Rome
    open.url = QUrl(QStringLiteral("https://zoom.us/j/4440004444"));
    calendar.allEvents = {open};
    capture::MeetingDetector openDetector(calendar, applications, *clock);
    // Declared after the detector and the calendar it is built on, so it is destroyed before them.
    CalendarAgendaModel agenda(openDetector, calendar, environment, *clock);
    agenda.appeared();
    ASSERT_EQ(agenda.events().size(), 1);
    const Date today = agenda.visibleDays().first();
    // Begun an hour ago: past the marker, but neither live nor ended.
    EXPECT_EQ(agenda.nowIndex(today), 1);
    const QVariantMap row = agenda.days().first().toMap().value(QStringLiteral("rows")).toList().first().toMap();
    EXPECT_FALSE(row.value(QStringLiteral("ended")).toBool());
    EXPECT_FALSE(row.value(QStringLiteral("live")).toBool());
    EXPECT_EQ(row.value(QStringLiteral("badge")).toString(), QString());
    EXPECT_EQ(row.value(QStringLiteral("durationText")).toString(), QString());
    // A negative progress stands for "none", which keeps it apart from 0, a meeting that has just
    // begun.
    EXPECT_LT(row.value(QStringLiteral("progress")).toDouble(), 0);
    // Recording depends on the meeting not having ended, and this one has no end to pass.
    EXPECT_TRUE(row.value(QStringLiteral("canRecord")).toBool());
}

TEST_F(CalendarAgendaModelTest, EmptyPeriodsAndTodaysSectionWithoutMeetings)
{
    // Tuesday: no meeting today.
    make(QLocale::Italian, "2025-03-25T10:00:00Z");
    model->appeared();
    // Empty speaks of meetings only. The period still contains now, so the marker is shown
    // although there is nothing to list.
    EXPECT_TRUE(model->isEmpty());
    EXPECT_TRUE(model->periodContainsNow());
    EXPECT_TRUE(model->showsNowMarker());
    // Saturday: neither meetings nor now.
    model->shiftPeriod(1);
    model->shiftPeriod(1);
    model->shiftPeriod(1);
    model->shiftPeriod(1);
    // Four steps of one day each in day mode, from Tuesday 25 to Saturday 29 March.
    EXPECT_EQ(localDay(model->visibleInterval().start), QDate(2025, 3, 29));
    EXPECT_TRUE(model->isEmpty());
    EXPECT_FALSE(model->periodContainsNow());
    EXPECT_FALSE(model->showsNowMarker());
    EXPECT_TRUE(model->days().isEmpty());

    // The week has meetings, none today: today is listed with the marker alone.
    model->jumpToToday();
    model->setDayMode(false);
    EXPECT_FALSE(model->isEmpty());
    // The 25th has no meeting and is listed between the others in date order, because today keeps
    // its section for the marker.
    EXPECT_EQ(listedDays(),
              (QList<QDate>{QDate(2025, 3, 24), QDate(2025, 3, 25), QDate(2025, 3, 26), QDate(2025, 3, 27)}));
    const QVariantMap tuesday = model->days().at(1).toMap();
    EXPECT_TRUE(tuesday.value(QStringLiteral("rows")).toList().isEmpty());
    // With no rows the marker's index is 0, which is also the row count.
    EXPECT_EQ(tuesday.value(QStringLiteral("nowIndex")).toInt(), 0);
}

TEST_F(CalendarAgendaModelTest, MidnightMovesTheDayOnlyWhileFollowingNow)
{
    for (const bool following : {true, false}) {
        SCOPED_TRACE(following);
        // The first tick is due at the next whole minute, 30 seconds later, which is exactly
        // midnight in Rome (23:00 UTC, still winter time).
        make(QLocale::Italian, "2025-03-26T22:59:30Z"); // 23:59:30 in Rome
        model->appeared();
        // Following is on by default, so only the other round has to change it.
        if (!following)
            model->setFollowsNow(false);
        EXPECT_EQ(localDay(model->visibleInterval().start), QDate(2025, 3, 26));
        clock->advance(30s);
        EXPECT_EQ(model->now(), agendaAt("2025-03-26T23:00:00Z"));
        // The clock moves on in both rounds; only the shown day differs. A reader who has stopped
        // following keeps the 26th on screen.
        EXPECT_EQ(localDay(model->visibleInterval().start), following ? QDate(2025, 3, 27) : QDate(2025, 3, 26));
        // The meetings change along with the day, 30 seconds after the first load, without waiting
        // for the 300-second reload.
        EXPECT_EQ(model->events().first().title,
                  following ? QStringLiteral("Offsite commerciale") : QStringLiteral("Pianificazione trimestrale"));
        TearDown();
    }
}

TEST_F(CalendarAgendaModelTest, TheClockSleepsToTheNextWholeMinute)
{
    struct Case {
        double seconds;
        double delay;
    };
    // The first value is a whole minute, 10:00:00 UTC, and waits a full 60 seconds, not 0, which
    // would wake the clock again at once. Near the end of a minute the wait is at least 1 second:
    // at 59.5 only 0.5 is left, but the result is 1. Elsewhere it is the plain remainder, 60 -
    // 0.75 = 59.25.
    for (const Case& c : {Case{1742983200.0, 60}, Case{1742983259.5, 1}, Case{1742983230.0, 30}, Case{1742983259.25, 1},
                          Case{1742983200.75, 59.25}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_DOUBLE_EQ(CalendarAgendaModel::clockDelay(Date::fromSecondsSince1970(c.seconds)), c.delay);
    }
}

TEST_F(CalendarAgendaModelTest, TheClockReloadsAt300SecondsAndNotAt299)
{
    // One second past the minute: the ticks come at whole minutes, the
    // fifth 299 s after the first load.
    make(QLocale::Italian, "2025-03-26T10:00:01Z");
    model->appeared();
    const Date firstLoad = model->lastRefresh();
    // From 10:00:01 the first sleep lasts 59 seconds and lands on the minute.
    clock->advance(59s);
    EXPECT_EQ(model->now(), agendaAt("2025-03-26T10:01:00Z"));
    EXPECT_EQ(model->lastRefresh(), firstLoad);
    clock->advance(240s);
    EXPECT_EQ(model->now(), agendaAt("2025-03-26T10:05:00Z"));
    EXPECT_EQ(model->lastRefresh(), firstLoad);
    // The age of the load is looked at on ticks only: 299 seconds at 10:05:00 is too young, and
    // the next look at 10:06:00 finds 359.
    clock->advance(60s);
    EXPECT_EQ(model->lastRefresh(), agendaAt("2025-03-26T10:06:00Z"));

    // Exactly 300 s after a load on a minute.
    clock->advance(300s);
    EXPECT_EQ(model->lastRefresh(), agendaAt("2025-03-26T10:11:00Z"));

    // While the app is not active nothing moves; becoming active reloads at once.
    environment.active = false;
    clock->advance(600s);
    EXPECT_EQ(model->now(), agendaAt("2025-03-26T10:11:00Z"));
    environment.active = true;
    // Setting the field tells the model nothing; the signal does. Time and meetings jump to
    // 10:21:00 together, without waiting for a tick.
    emit environment.applicationActiveChanged();
    EXPECT_EQ(model->now(), agendaAt("2025-03-26T10:21:00Z"));
    EXPECT_EQ(model->lastRefresh(), agendaAt("2025-03-26T10:21:00Z"));

    // A second view shares the clock and its loads; the clock stops with the last view.
    model->appeared();
    EXPECT_EQ(model->lastRefresh(), agendaAt("2025-03-26T10:21:00Z"));
    // Views are counted, so each appeared() needs its own disappeared(). One of two is gone here
    // and the clock still ticks.
    model->disappeared();
    clock->advance(60s);
    EXPECT_EQ(model->now(), agendaAt("2025-03-26T10:22:00Z"));
    model->disappeared();
    EXPECT_FALSE(model->isClockRunning());
    clock->advance(120s);
    EXPECT_EQ(model->now(), agendaAt("2025-03-26T10:22:00Z"));
}

TEST_F(CalendarAgendaModelTest, ExpandedRowsThatLeaveThePeriodArePruned)
{
    make(QLocale::Italian, wednesdayAtEleven);
    model->appeared();
    model->setDayMode(false);
    // The identifiers are taken while the week is shown, since idOf() searches only the meetings
    // of the visible period.
    const QString planning = idOf(QStringLiteral("Pianificazione trimestrale"));
    const QString offsite = idOf(QStringLiteral("Offsite commerciale"));
    model->toggleExpanded(planning);
    model->toggleExpanded(offsite);
    EXPECT_EQ(rowOf(QStringLiteral("Offsite commerciale")).value(QStringLiteral("attendeesText")).toString(),
              QStringLiteral("Anna Bianchi, Marco Rossi"));
    EXPECT_TRUE(rowOf(QStringLiteral("Offsite commerciale")).value(QStringLiteral("showsActions")).toBool());
    // Day mode shows the 26th. The planning meeting is on that day and stays expanded; the offsite
    // on the 27th leaves the period, so its identifier is dropped.
    model->setDayMode(true);
    EXPECT_EQ(model->expanded(), QSet<QString>{planning});
    model->toggleExpanded(planning);
    EXPECT_TRUE(model->expanded().isEmpty());
}

TEST_F(CalendarAgendaModelTest, JoinOpensOnlyWebConferenceLinks)
{
    struct Case {
        const char* link;
        bool joinable;
    };
    for (const Case& c : {Case{"https://zoom.us/j/1", true}, Case{"http://meet.google.com/abc", true},
                          Case{"HTTPS://acme.zoom.us/j/2", true}, Case{"zoommtg://zoom.us/join?confno=3", false},
                          Case{"file://zoom.us/etc/passwd", false}, Case{"https://example.com/zoom.us", false},
                          Case{"javascript://zoom.us/%0aalert(1)", false}}) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(CalendarAgendaModel::isJoinable(QUrl(QString::fromUtf8(c.link))), c.joinable);
    }
    EXPECT_FALSE(CalendarAgendaModel::isJoinable(std::nullopt));

    // The same through the rows and the action.
    make(QLocale::Italian, wednesdayAtEleven);
    model->appeared();
    model->setDayMode(false);
    EXPECT_TRUE(rowOf(QStringLiteral("Pianificazione trimestrale")).value(QStringLiteral("canJoin")).toBool());
    // The standup is over and can still be joined, unlike recording, which ends with the meeting.
    EXPECT_TRUE(rowOf(QStringLiteral("Standup")).value(QStringLiteral("canJoin")).toBool());
    EXPECT_FALSE(rowOf(QStringLiteral("Demo con il cliente")).value(QStringLiteral("canJoin")).toBool());
    // The action checks the link itself and does not rely on the row having hidden its button.
    model->join(idOf(QStringLiteral("Demo con il cliente")));
    EXPECT_TRUE(environment.opened.isEmpty());
    model->join(idOf(QStringLiteral("Pianificazione trimestrale")));
    EXPECT_EQ(environment.opened, QList<QUrl>{QUrl(QStringLiteral("https://zoom.us/j/2220002222"))});
}

TEST_F(CalendarAgendaModelTest, RecordStartsOnlyAnIdleSessionForAMeetingNotEnded)
{
    make(QLocale::Italian, wednesdayAtEleven);
    model->appeared();
    // The standup ended at 10:30, so record() ignores it even though it is called directly.
    model->record(idOf(QStringLiteral("Standup")));
    EXPECT_TRUE(environment.recorded.isEmpty());
    model->record(idOf(QStringLiteral("Pianificazione trimestrale")));
    ASSERT_EQ(environment.recorded.size(), 1);
    EXPECT_EQ(environment.recorded.first().title, QStringLiteral("Pianificazione trimestrale"));

    int changed = 0;
    // Connected only now, so that changes from loading are not counted. The one expected below
    // comes from the session's state.
    QObject::connect(model.get(), &CalendarAgendaModel::changed, [&] { ++changed; });
    environment.idle = false;
    emit environment.sessionStateChanged();
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(rowOf(QStringLiteral("Pianificazione trimestrale")).value(QStringLiteral("canRecord")).toBool());
    // The session is busy, so the call is dropped and the count stays at the one recording made
    // before.
    model->record(idOf(QStringLiteral("Pianificazione trimestrale")));
    EXPECT_EQ(environment.recorded.size(), 1);
}

TEST_F(CalendarAgendaModelTest, TheConsentIsAskedOnceAndARefusalOpensTheSettings)
{
    // With no stored answer the consent is undecided, which is neither access nor refusal; the
    // button then offers to connect.
    make(QLocale::Italian, wednesdayAtEleven, std::nullopt);
    model->appeared();
    EXPECT_FALSE(model->hasAccess());
    EXPECT_FALSE(model->denied());
    EXPECT_EQ(model->promptButtonText(), QStringLiteral("Collega il calendario"));
    model->permissionAction();
    // The fixture's answer takes one second of the test clock, so the pending state can be seen
    // before the clock is advanced.
    EXPECT_TRUE(model->requesting());
    clock->advance(1s);
    EXPECT_FALSE(model->requesting());
    EXPECT_TRUE(model->hasAccess());
    // The files are read once allowed, on the store's thread; the agenda
    // lists them when the store says it has.
    EXPECT_TRUE(tt::waitUntil([&] { return model->events().size() == 2; })) << model->events().size();
    TearDown();

    consentAnswer = false;
    // make() deletes the settings file, so the consent given above is forgotten and the question
    // can be asked again.
    make(QLocale::Italian, wednesdayAtEleven, std::nullopt);
    model->appeared();
    model->permissionAction();
    clock->advance(1s);
    EXPECT_TRUE(model->denied());
    EXPECT_EQ(model->promptText(), text("mac.agenda.denied"));
    EXPECT_EQ(model->promptButtonText(), QStringLiteral("Apri le impostazioni"));
    int changed = 0;
    QObject::connect(model.get(), &CalendarAgendaModel::changed, [&] { ++changed; });
    // After a refusal the same button leads to the settings and asks nothing: no request starts
    // and the model reports no change.
    model->permissionAction();
    EXPECT_EQ(environment.settingsOpened, 1);
    EXPECT_FALSE(model->requesting());
    EXPECT_EQ(changed, 0);
}

TEST_F(CalendarAgendaModelTest, TheMarkerIsFocusedOnlyWhileFollowingNow)
{
    make(QLocale::Italian, wednesdayAtEleven);
    int focus = 0;
    // Connected before the view appears, so that the first request is counted too.
    QObject::connect(model.get(), &CalendarAgendaModel::focusNowRequested, [&] { ++focus; });
    model->appeared();
    QCoreApplication::processEvents();
    EXPECT_EQ(focus, 1);
    // Today pressed again: once more, even with nothing else changed.
    model->jumpToToday();
    model->jumpToToday();
    // The signal is sent from the event loop, so requests made in one turn merge: two calls of
    // jumpToToday() raise the count by one, from 1 to 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(focus, 2);
    // The 10:30 meeting has ended already: a tick at 12:00 ends the live one.
    clock->advance(3600s);
    QCoreApplication::processEvents();
    EXPECT_EQ(focus, 3);

    // With following off, neither returning to today nor an hour of ticks may scroll the reader
    // back to the marker.
    model->setFollowsNow(false);
    model->shiftPeriod(-1);
    model->shiftPeriod(1);
    clock->advance(3600s);
    QCoreApplication::processEvents();
    EXPECT_EQ(focus, 3);
    // Following again jumps to today and focuses.
    model->setFollowsNow(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(focus, 4);
    // This number is not the count of signals, which is 4. Today was jumped to three times: twice
    // by jumpToToday() and once by following again.
    EXPECT_EQ(model->focusRequest(), 3);
}

TEST_F(CalendarAgendaModelTest, DurationsInHoursAndMinutes)
{
    struct Case {
        double seconds;
        const char* text;
    };
    // Seconds are cut to whole minutes, so 59 gives "0 min", and a part that is zero is left out
    // after the hours: 3600 gives "1 h", 5400 gives "1 h 30 min". Negative and NaN lengths read as
    // zero; NaN has to be caught before any conversion to an integer, which C++ leaves undefined.
    for (const Case& c : {Case{0, "0 min"}, Case{59, "0 min"}, Case{45 * 60, "45 min"}, Case{3600, "1 h"},
                          Case{5400, "1 h 30 min"}, Case{-60, "0 min"}, Case{std::nan(""), "0 min"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CalendarAgendaModel::durationText(c.seconds), QString::fromUtf8(c.text));
    }
}

} // namespace
} // namespace talvo::desk::testing
