/*
 * Checks which meeting suggestions the ledger remembers and how meetings are placed in the day's
 * agenda. Calendar meetings stay in the ledger, while those found through a running app expire.
 * All times are minutes relative to one fixed moment, which serves as now in the agenda tests, so
 * results do not depend on the real clock.
 */
#include "MeetingCapture/Detection/CalendarAgendaPosition.h"
#include "MeetingCapture/Detection/MeetingSuggestionLedger.h"
#include "MeetingCapture/tests/CaptureShorthands.h"

#include "DetectionPrinters.h"

#include <gtest/gtest.h>

using namespace talvo::capture::shorthand;

using namespace talvo;
using namespace talvo::capture;
using namespace talvo::meeting;

namespace {

// 2024-05-01 10:00 UTC.
const Date ten = Date::fromSecondsSince1970(1714557600);

// Accepts fractions and negative values: minutes(-30) is 09:30 UTC.
Date minutes(double m) { return ten.addingSeconds(m * 60); }

// Without an end the field stays unset, which the agenda tests treat differently from an end equal
// to the start. The origin is left at its default, which the ledger handles as a calendar meeting.
DetectedMeeting calendarMeeting(const char* id, double startMinutes, std::optional<double> endMinutes)
{
    DetectedMeeting m;
    m.id = QString::fromLatin1(id);
    m.startDate = minutes(startMinutes);
    if (endMinutes)
        m.endDate = minutes(*endMinutes);
    return m;
}

// The id is derived from the bundle identifier; for zoom it is the "app:us.zoom.xos" that the
// ledger tests look up.
DetectedMeeting appMeeting(const QString& bundleIdentifier)
{
    DetectedMeeting m;
    m.id = DetectedMeeting::runningAppId(bundleIdentifier);
    m.startDate = ten;
    m.origin = DetectedMeeting::Origin::runningApp;
    return m;
}

} // namespace

TEST(MeetingSuggestionLedger, RemembersCalendarMeetingsForGood)
{
    MeetingSuggestionLedger ledger;
    EXPECT_FALSE(ledger.contains(QStringLiteral("evt:1.0")));
    const DetectedMeeting meeting = calendarMeeting("evt:1.0", 0, 30);
    ledger.record(meeting, ten);
    ledger.record(meeting, minutes(5));
    // Thirty days later the entry must survive with no app running and with one running, so
    // neither age nor the set of apps removes it.
    for (const QSet<QString>& running : {QSet<QString>{}, QSet<QString>{zoom}}) {
        ledger.prune(minutes(60 * 24 * 30), running);
        EXPECT_TRUE(ledger.contains(meeting.id));
    }
}

TEST(MeetingSuggestionLedger, AnOfferIsRememberedAsUnansweredUntilTheUserAnswers)
{
    MeetingSuggestionLedger ledger;
    const DetectedMeeting meeting = calendarMeeting("evt:1.0", 0, 30);
    // An id the ledger has never seen is not reported as offered.
    EXPECT_FALSE(ledger.isOnlyOffered(meeting.id));
    ledger.recordOffer(meeting, ten);
    ledger.prune(minutes(60 * 24), {});
    EXPECT_TRUE(ledger.contains(meeting.id));
    EXPECT_TRUE(ledger.isOnlyOffered(meeting.id));
    // Recording an answer replaces the offer: the id stays known but is no longer only offered.
    ledger.record(meeting, minutes(5));
    EXPECT_TRUE(ledger.contains(meeting.id));
    EXPECT_FALSE(ledger.isOnlyOffered(meeting.id));
}

TEST(MeetingSuggestionLedger, ForgetsAnAppMeetingAfterAnHourOrWhenItsAppQuits)
{
    struct Case {
        const char* name;
        double pruneAtMinutes;
        QSet<QString> running;
        bool kept;
    };
    // The first two rows sit on either side of the limit: 59 + 59/60 minutes is kept, exactly 60
    // is dropped. The last two are well within the hour and are dropped because the app is not
    // running.
    const std::vector<Case> cases{
        {"10:59:59 with the app running", 59 + 59.0 / 60, {zoom}, true},
        {"11:00:00 exactly", 60, {zoom}, false},
        {"10:20 with the app gone", 20, {QStringLiteral("com.microsoft.teams")}, false},
        {"10:20 with no app running", 20, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeetingSuggestionLedger ledger;
        ledger.record(appMeeting(zoom), ten);
        // A control entry: pruning must remove only app meetings, whatever the case.
        ledger.record(calendarMeeting("evt:1.0", 0, 30), ten);
        ledger.prune(minutes(c.pruneAtMinutes), c.running);
        EXPECT_EQ(ledger.contains(QStringLiteral("app:us.zoom.xos")), c.kept);
        EXPECT_TRUE(ledger.contains(QStringLiteral("evt:1.0")));
    }

    // Until a prune removes it, an expired entry still counts.
    MeetingSuggestionLedger ledger;
    ledger.record(appMeeting(zoom), ten);
    EXPECT_TRUE(ledger.contains(QStringLiteral("app:us.zoom.xos")));
    // Recorded again: the hour starts again.
    ledger.record(appMeeting(zoom), minutes(50));
    // This is 70 minutes after the first record but 20 after the second, so the entry survives
    // only if the later time replaced the earlier one.
    ledger.prune(minutes(70), {zoom});
    EXPECT_TRUE(ledger.contains(QStringLiteral("app:us.zoom.xos")));
}

TEST(CalendarAgendaPosition, ActiveAndNextMeetings)
{
    // A start equal to now counts as active, an end equal to now does not, and a meeting without
    // an end is not active even though it has begun. The next one has the earliest future start,
    // not the first place in the list, and soonB wins its tie with soonC by coming first.
    const QList<DetectedMeeting> meetings{
        calendarMeeting("ended", -60, 0),
        calendarMeeting("startsNow", 0, 30),
        calendarMeeting("noEnd", -10, std::nullopt),
        calendarMeeting("running", -30, 30),
        calendarMeeting("laterA", 60, 90),
        calendarMeeting("soonB", 30, 45),
        calendarMeeting("soonC", 30, 60),
    };
    const CalendarAgendaPosition position(meetings, ten);
    EXPECT_EQ(position.activeIDs, (QSet<QString>{QStringLiteral("startsNow"), QStringLiteral("running")}));
    EXPECT_EQ(position.nextID, QStringLiteral("soonB"));
    EXPECT_EQ(CalendarAgendaPosition({}, ten), CalendarAgendaPosition());
}

TEST(CalendarAgendaPosition, NowMarkerIndex)
{
    const QTimeZone rome("Europe/Rome");
    const QList<DetectedMeeting> day{calendarMeeting("a", -120, -60), calendarMeeting("b", -30, 30),
                                     calendarMeeting("c", 60, 90)};
    // The expected value is the list index before which the marker goes, or nullopt if the shown
    // day is not today.
    struct Case {
        const char* name;
        QList<DetectedMeeting> meetings;
        Date shownDay;
        std::optional<qsizetype> expected;
    };
    // At 10:00 meeting a is over and b runs until 10:30, so the marker goes before index 1. When
    // all have ended it equals the list's size. The last row shows 01:00 UTC, 03:00 in Rome, which
    // is still the same day.
    const std::vector<Case> cases{
        {"the first meeting still to end", day, ten, 1},
        {"after every meeting of today", {calendarMeeting("a", -120, -60)}, ten, 1},
        {"an empty day", {}, ten, 0},
        {"a meeting without end counts by its start", {calendarMeeting("x", -5, std::nullopt)}, ten, 1},
        {"tomorrow's list", day, minutes(60 * 24), std::nullopt},
        // 23:30 UTC on the 1st is already the 2nd in Rome.
        {"the day is counted in the calendar's zone", day, minutes(13.5 * 60), std::nullopt},
        {"another hour of the same day", day, minutes(-9 * 60), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CalendarAgendaPosition::nowMarkerIndex(c.meetings, c.shownDay, ten, rome), c.expected);
    }
}

TEST(CalendarAgendaPosition, Progress)
{
    const DetectedMeeting meeting = calendarMeeting("m", 0, 60);
    struct Case {
        double atMinutes;
        std::optional<double> expected;
    };
    // Half an hour into 60 minutes gives 0.5; times before the start or after the end are held at
    // 0 and 1.
    for (const Case c : {Case{0, 0.0}, Case{30, 0.5}, Case{90, 1.0}, Case{-10, 0.0}}) {
        SCOPED_TRACE(c.atMinutes);
        EXPECT_EQ(CalendarAgendaPosition::progress(meeting, minutes(c.atMinutes)), c.expected);
    }
    // With no end, or an end not after the start, there is no length to divide by, so the result
    // is nullopt rather than a number.
    EXPECT_EQ(CalendarAgendaPosition::progress(calendarMeeting("x", 0, std::nullopt), ten), std::nullopt);
    EXPECT_EQ(CalendarAgendaPosition::progress(calendarMeeting("x", 0, 0), ten), std::nullopt);
    EXPECT_EQ(CalendarAgendaPosition::progress(calendarMeeting("x", 0, -5), ten), std::nullopt);
}
