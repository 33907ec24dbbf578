/*
 * Lays out calendar events on a one-day timeline and checks the resulting hour rows and event
 * frames. The helpers build instants in the Rome zone, events and a standard input, and
 * TimelineLayout::layout turns each input into an output that the tests search by event id. The
 * cases go from the day's scale and hour marks, through clipping to the day, to columns, the
 * background lane and the final pass that separates short blocks. At 60 points an hour one minute
 * is one point, so most expected numbers can be read straight from the clock times.
 */
#include "Models/Today/TimelineLayout.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace talvo;
using namespace talvo::models;

namespace {

const QTimeZone& timelineRome()
{
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid.
    static const QTimeZone zone("Europe/Rome");
    return zone;
}

// An instant of 5 March 2025 (or of `date`) in Rome, from "HH:mm".
Date timelineAt(const char* time, QDate date = QDate(2025, 3, 5))
{
    return Date::fromQDateTime(
        QDateTime(date, QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm")), timelineRome()));
}

CalendarEvent timelineEvent(const char* id, Date start, Date end, bool allDay = false)
{
    CalendarEvent event;
    event.id = QString::fromLatin1(id);
    event.title = QStringLiteral("Riunione ") + event.id;
    event.startAt = start;
    event.endAt = end;
    event.allDay = allDay;
    event.attendees = {QStringLiteral("anna@example.com")};
    return event;
}

// Both times fall on 5 March, so an event that crosses midnight needs the overload that takes
// dates.
CalendarEvent timelineEvent(const char* id, const char* start, const char* end)
{
    return timelineEvent(id, timelineAt(start), timelineAt(end));
}

// A whole day of 5 March in Rome, 60 points an hour, 300 wide, gutter 4, no lane.
TimelineLayout::Input timelineDay(QList<CalendarEvent> events)
{
    TimelineLayout::Input input;
    input.events = std::move(events);
    input.dayStart = timelineAt("00:00");
    input.dayEnd = timelineAt("00:00", QDate(2025, 3, 6));
    input.hourHeight = 60;
    input.contentWidth = 300;
    // Shorter events are drawn 20 points high, so anything under 20 minutes takes more room than
    // its real duration.
    input.minBlockHeight = 20;
    input.gutterBetweenColumns = 4;
    // The threshold is in seconds. 24 hours is longer than every timed event in these tests, so
    // the lane stays unused unless a test lowers it.
    input.backgroundLaneThreshold = 24 * 3600;
    return input;
}

// The result points into the output passed in, so it must not be used after that output is
// destroyed or assigned again.
const TimelineLayout::PlacedEvent& placedTimelineEvent(const TimelineLayout::Output& output, const char* id)
{
    for (const auto& placed : output.placed) {
        if (placed.id() == QLatin1String(id))
            return placed;
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so a lasting empty event is
    // returned to keep the caller's reference valid.
    static const TimelineLayout::PlacedEvent none;
    ADD_FAILURE() << "not placed: " << id;
    return none;
}

} // namespace

TEST(TimelineLayoutDay, HoursFollowTheZonesCalendar)
{
    ASSERT_TRUE(timelineRome().isValid()) << "the system time-zone database must know Europe/Rome";
    // Clocks go forward on 30 March 2025 and back on 26 October 2025, so those days last 23 and 25
    // hours. Their heights are 23 * 60 = 1380 and 25 * 60 = 1500 points, and both still end with a
    // 23:00 mark.
    const struct {
        QDate day;
        qint64 hours;
        const char* lastMark; // local time of the last hour row
    } rows[] = {
        {QDate(2025, 3, 5), 24, "23:00"},
        {QDate(2025, 3, 30), 23, "23:00"},
        {QDate(2025, 10, 26), 25, "23:00"},
    };
    for (const auto& row : rows) {
        auto input = timelineDay({});
        input.dayStart = timelineAt("00:00", row.day);
        input.dayEnd = timelineAt("00:00", row.day.addDays(1));
        const auto output = TimelineLayout::layout(input, timelineRome());
        EXPECT_EQ(TimelineLayout::hourCount(input.dayStart, input.dayEnd, timelineRome()), row.hours);
        EXPECT_DOUBLE_EQ(output.totalHeight, double(row.hours) * 60);
        ASSERT_EQ(output.hourRows.size(), row.hours) << row.day.toString().toStdString();
        EXPECT_EQ(output.hourRows.front().date, input.dayStart);
        EXPECT_DOUBLE_EQ(output.hourRows.front().y, 0);
        EXPECT_EQ(output.hourRows.back().date, timelineAt(row.lastMark, row.day));
        // Rows are spaced by elapsed time and not by clock reading, so the step stays 60 across a
        // clock change.
        for (qsizetype i = 1; i < output.hourRows.size(); ++i)
            EXPECT_NEAR(output.hourRows.at(i).y - output.hourRows.at(i - 1).y, 60, 1e-9);
    }
    // On the day with 25 hours, 02:00 comes twice: the second one is the 4th mark.
    auto autumn = timelineDay({});
    autumn.dayStart = timelineAt("00:00", QDate(2025, 10, 26));
    autumn.dayEnd = timelineAt("00:00", QDate(2025, 10, 27));
    const auto rows25 = TimelineLayout::layout(autumn, timelineRome()).hourRows;
    // Only the local clock time is compared. The marks are 00:00, 01:00, 02:00 and 02:00 again,
    // and the last two are different instants one hour apart.
    EXPECT_EQ(rows25.at(2).date.toQDateTime().toTimeZone(timelineRome()).time(), QTime(2, 0));
    EXPECT_EQ(rows25.at(3).date.toQDateTime().toTimeZone(timelineRome()).time(), QTime(2, 0));
}

TEST(TimelineLayoutDay, ShortAndEmptyDays)
{
    auto input = timelineDay({timelineEvent("a", "09:00", "10:00")});
    input.dayStart = timelineAt("09:00");

    // A day of no length gives no rows, no events and no height, and a day that ends before it
    // starts, tried next, places nothing either.
    input.dayEnd = timelineAt("09:00");
    auto output = TimelineLayout::layout(input, timelineRome());
    EXPECT_TRUE(output.placed.isEmpty());
    EXPECT_TRUE(output.hourRows.isEmpty());
    EXPECT_EQ(output.totalHeight, 0);
    EXPECT_EQ(output.dayEnd, input.dayEnd);

    input.dayEnd = timelineAt("08:00");
    EXPECT_TRUE(TimelineLayout::layout(input, timelineRome()).placed.isEmpty());

    // Half an hour still gets one full hour of height. The scale is total height over day length,
    // so here 30 minutes fill 60 points.
    input.dayEnd = timelineAt("09:30");
    output = TimelineLayout::layout(input, timelineRome());
    EXPECT_EQ(output.totalHeight, 60);
    ASSERT_EQ(output.hourRows.size(), 1);
    EXPECT_EQ(output.hourRows.front().y, 0);
    // The whole half hour is filled by the event that runs past it.
    EXPECT_DOUBLE_EQ(placedTimelineEvent(output, "a").frame.height(), 60);
    EXPECT_TRUE(placedTimelineEvent(output, "a").isTruncatedEnd);

    // Two and a half hours count as two rows, giving 120 points for 9000 seconds. One hour
    // therefore takes 3600 / 9000 * 120 = 48 points, not 60.
    input.dayEnd = timelineAt("11:30");
    output = TimelineLayout::layout(input, timelineRome());
    EXPECT_EQ(output.totalHeight, 120);
    ASSERT_EQ(output.hourRows.size(), 2);
    EXPECT_EQ(output.hourRows.at(1).date, timelineAt("10:00"));
    EXPECT_DOUBLE_EQ(output.hourRows.at(1).y, 3600.0 / 9000.0 * 120);
    EXPECT_DOUBLE_EQ(placedTimelineEvent(output, "a").frame.height(), 3600.0 / 9000.0 * 120);

    // A day of zero length yields 0, so the scale never divides by zero.
    EXPECT_EQ(TimelineLayout::y(timelineAt("12:00"), input.dayStart, input.dayStart, 100), 0);
    // Instants outside the day are not clamped: 12:00 lies after the 11:30 end and gives 144,
    // beyond the 120 points of the day.
    EXPECT_DOUBLE_EQ(TimelineLayout::y(timelineAt("12:00"), input.dayStart, input.dayEnd, 120),
                     3 * 3600.0 / 9000.0 * 120);
}

TEST(TimelineLayoutDay, KeepsOnlyTimedEventsThatTouchTheDay)
{
    const auto previous = QDate(2025, 3, 4);
    const auto next = QDate(2025, 3, 6);
    // The day includes its start and excludes its end, so an event ending exactly at the first
    // midnight and one starting at the next are both left out. The all-day event is dropped for
    // its flag, although its times cover the whole day.
    const auto output = TimelineLayout::layout(
        timelineDay({
            timelineEvent("tuttoilgiorno", timelineAt("00:00"), timelineAt("00:00", next), true),
            timelineEvent("ieri", timelineAt("22:00", previous), timelineAt("09:00")),
            timelineEvent("finisceamezzanotte", timelineAt("23:00", previous), timelineAt("00:00")),
            timelineEvent("domani", timelineAt("00:00", next), timelineAt("01:00", next)),
            timelineEvent("oltre", timelineAt("23:00"), timelineAt("02:00", next)),
            timelineEvent("zero", "12:00", "12:00"),
            timelineEvent("rovescio", "15:00", "14:00"),
        }),
        timelineRome());
    QStringList ids;
    for (const auto& placed : output.placed)
        ids.append(placed.id());
    // Sorted because this test is about which events stay, not about their order.
    ids.sort();
    EXPECT_EQ(ids, QStringList({"ieri", "oltre", "rovescio", "zero"}));

    const auto& before = placedTimelineEvent(output, "ieri");
    EXPECT_TRUE(before.isTruncatedStart);
    EXPECT_FALSE(before.isTruncatedEnd);
    EXPECT_EQ(before.frame, QRectF(0, 0, 300, 9 * 60));
    // Clipping changes the frame and the flags only. The event itself keeps its real start on the
    // day before.
    EXPECT_EQ(before.event, timelineEvent("ieri", timelineAt("22:00", previous), timelineAt("09:00")));

    const auto& after = placedTimelineEvent(output, "oltre");
    EXPECT_TRUE(after.isTruncatedEnd);
    EXPECT_EQ(after.frame, QRectF(0, 23 * 60, 300, 60));

    EXPECT_EQ(placedTimelineEvent(output, "zero").frame, QRectF(0, 12 * 60, 300, 20));
    // An event whose end comes before its start is placed at its start with the smallest height,
    // just like one of zero length.
    EXPECT_EQ(placedTimelineEvent(output, "rovescio").frame, QRectF(0, 15 * 60, 300, 20));
}

TEST(TimelineLayoutColumns, ClustersColumnsAndSpans)
{
    // Events that only touch, one ending at 10:00 as the other starts, do not share a cluster, so
    // each takes the full width. The input is given in reverse to show that placement follows the
    // start time.
    auto output = TimelineLayout::layout(
        timelineDay({timelineEvent("secondo", "10:00", "11:00"), timelineEvent("primo", "09:00", "10:00")}),
        timelineRome());
    ASSERT_EQ(output.placed.size(), 2);
    EXPECT_EQ(output.placed.at(0).id(), QStringLiteral("primo"));
    for (const auto& placed : output.placed) {
        EXPECT_EQ(placed.columnCount, 1);
        EXPECT_EQ(placed.frame.width(), 300);
    }

    // Event d overlaps only c, yet that joins it to the cluster of three columns. By 09:45 a and b
    // are over, so d takes column 0 and widens over column 1, then stops at c in column 2.
    output = TimelineLayout::layout(timelineDay({
                                        timelineEvent("d", "09:45", "10:15"),
                                        timelineEvent("c", "09:00", "10:00"),
                                        timelineEvent("a", "09:00", "09:20"),
                                        timelineEvent("b", "09:00", "09:30"),
                                    }),
                                    timelineRome());
    // Three columns have two gutters between them: (300 - 8) / 3 is about 97.33. A span of two
    // also takes in the gutter it covers, so d is about 198.67 wide.
    const double w = (300 - 4 * 2) / 3.0;
    const struct {
        const char* id;
        qint64 column;
        qint64 span;
    } rows[] = {{"a", 0, 1}, {"b", 1, 1}, {"c", 2, 1}, {"d", 0, 2}};
    for (const auto& row : rows) {
        const auto& placed = placedTimelineEvent(output, row.id);
        EXPECT_EQ(placed.column, row.column) << row.id;
        EXPECT_EQ(placed.span, row.span) << row.id;
        EXPECT_EQ(placed.columnCount, 3) << row.id;
        EXPECT_FALSE(placed.isBackgroundLane);
        EXPECT_DOUBLE_EQ(placed.frame.x(), (4 + w) * double(row.column)) << row.id;
        EXPECT_DOUBLE_EQ(placed.frame.width(), double(row.span) * w + 4 * double(row.span - 1)) << row.id;
    }
    EXPECT_DOUBLE_EQ(placedTimelineEvent(output, "d").frame.y(), 9.75 * 60);
    const auto byStart = output.placedByStart();
    EXPECT_EQ(byStart.front().id(), QStringLiteral("a"));
    EXPECT_EQ(byStart.back().id(), QStringLiteral("d"));
}

TEST(TimelineLayoutColumns, BackgroundLaneFromTheThreshold)
{
    auto input = timelineDay({
        timelineEvent("lungo", "08:00", "13:00"),
        timelineEvent("quattro", "14:00", "18:00"),
        timelineEvent("breve", "09:00", "10:00"),
    });
    // The threshold itself counts: the event of exactly four hours goes to the lane, as does the
    // one of five. Lane events come first in the output, ahead of the ones in columns.
    input.backgroundLaneThreshold = 4 * 3600;
    const auto output = TimelineLayout::layout(input, timelineRome());
    ASSERT_EQ(output.placed.size(), 3);
    EXPECT_EQ(output.placed.at(0).id(), QStringLiteral("lungo"));
    EXPECT_EQ(output.placed.at(1).id(), QStringLiteral("quattro"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(output.placed.at(i).isBackgroundLane);
        EXPECT_EQ(output.placed.at(i).column, 0);
        EXPECT_EQ(output.placed.at(i).columnCount, 1);
    }
    EXPECT_EQ(output.placed.at(0).frame, QRectF(0, 8 * 60, 300, 5 * 60));
    // The short event is laid out as if the long one were absent.
    const auto& alone = output.placed.at(2);
    EXPECT_FALSE(alone.isBackgroundLane);
    EXPECT_EQ(alone.columnCount, 1);
    EXPECT_EQ(alone.frame, QRectF(0, 9 * 60, 300, 60));
}

TEST(TimelineLayoutColumns, SettlePassMovesByAtMostTheSmallestHeight)
{
    // The first block lasts 5 minutes but is drawn 20 high, from 540 to 560. The second would
    // start at 550, so it moves down 10 points and keeps its height of 30.
    auto output = TimelineLayout::layout(
        timelineDay({timelineEvent("primo", "09:00", "09:05"), timelineEvent("secondo", "09:10", "09:40")}),
        timelineRome());
    EXPECT_EQ(placedTimelineEvent(output, "primo").frame, QRectF(0, 540, 300, 20));
    EXPECT_EQ(placedTimelineEvent(output, "secondo").frame, QRectF(0, 560, 300, 30));

    // Three tiny events in a row: each is pushed at most 20 points.
    output =
        TimelineLayout::layout(timelineDay({timelineEvent("a", "09:00", "09:01"), timelineEvent("b", "09:01", "09:02"),
                                            timelineEvent("c", "09:02", "09:03")}),
                               timelineRome());
    EXPECT_DOUBLE_EQ(placedTimelineEvent(output, "a").frame.y(), 540);
    EXPECT_DOUBLE_EQ(placedTimelineEvent(output, "b").frame.y(), 541 + 19);
    // Clearing b, which ends at 580, would take a move of 38 from 542. The limit of 20 stops c at
    // 562, so the two blocks still overlap.
    EXPECT_DOUBLE_EQ(placedTimelineEvent(output, "c").frame.y(), 562);

    // Side by side blocks do not push each other.
    output =
        TimelineLayout::layout(timelineDay({timelineEvent("x", "09:00", "09:05"), timelineEvent("y", "09:00", "09:30"),
                                            timelineEvent("z", "09:06", "09:20")}),
                               timelineRome());
    EXPECT_DOUBLE_EQ(placedTimelineEvent(output, "y").frame.y(), 540);
    // z reuses the column x has left and moves from 546 to 560, where the drawn x ends. y overlaps
    // both in time but sits in another column, so it neither moves nor pushes.
    EXPECT_DOUBLE_EQ(placedTimelineEvent(output, "z").frame.y(), 560);
}
