/*
 * Computes the geometry of one day in a single pass of dependent steps. Timed events are clamped
 * to the day as spans in seconds from its start, sorted, and split into long background blocks and
 * foreground spans. Foreground spans are grouped into clusters of overlapping events, each cluster
 * is divided into columns, and a last step pushes down blocks that the minimum height made
 * collide. Seconds become points through the same ratio throughout, span / total * totalHeight, so
 * blocks and hour marks line up. Nothing is kept between calls.
 */
#include "Models/Today/TimelineLayout.h"

#include <algorithm>
#include <limits>

namespace talvo::models {

namespace {

// One event's visible part, in seconds from the start of the day. The pointer refers to an element
// of Input::events, so a span must not outlive the layout call.
struct TimelineSpan {
    const CalendarEvent* event = nullptr;
    double start = 0;
    double end = 0;
    bool truncatedStart = false;
    bool truncatedEnd = false;
};

QDateTime timelineInstant(Date date, const QTimeZone& zone)
{
    // An invalid zone falls back to UTC. The conversion changes only how the instant is expressed,
    // not the instant itself.
    return date.toQDateTime().toTimeZone(zone.isValid() ? zone : QTimeZone::utc());
}

// Whole hours elapsed between two instants, counted in the zone's calendar.
qint64 timelineHoursBetween(Date from, Date to, const QTimeZone& zone)
{
    const qint64 milliseconds = timelineInstant(from, zone).msecsTo(timelineInstant(to, zone));
    return milliseconds / 3600000;
}

} // namespace

qint64 TimelineLayout::hourCount(Date from, Date to, const QTimeZone& zone)
{
    const qint64 hours = timelineHoursBetween(from, to, zone);
    // At least one hour, so that a short day still gets a height and a first mark. Part hours are
    // cut off: 90 minutes count as 1, and 150 minutes as 2.
    return hours < 2 ? 1 : hours;
}

double TimelineLayout::y(Date date, Date dayStart, Date dayEnd, double totalHeight)
{
    if (!(dayEnd > dayStart))
        return 0;
    // Plain proportion: in a 24-hour day drawn 1440 points high, 06:00 lies at 360 and an hour
    // before the day starts at -60.
    return date.secondsSince(dayStart) / dayEnd.secondsSince(dayStart) * totalHeight;
}

QList<TimelineLayout::PlacedEvent> TimelineLayout::Output::placedByStart() const
{
    QList<PlacedEvent> result = placed;
    std::stable_sort(result.begin(), result.end(), [](const PlacedEvent& a, const PlacedEvent& b) {
        if (a.event.startAt != b.event.startAt)
            return a.event.startAt < b.event.startAt;
        return a.event.endAt < b.event.endAt;
    });
    return result;
}

TimelineLayout::Output TimelineLayout::layout(const Input& input, const QTimeZone& zone)
{
    Output output;
    output.dayStart = input.dayStart;
    output.dayEnd = input.dayEnd;
    const double total = input.dayEnd.secondsSince(input.dayStart);
    // Written as a negation so that a NaN length also ends here. The output then carries the two
    // dates but no height, rows or blocks, and the divisions by total below are never reached.
    if (!(total > 0))
        return output;

    const qint64 hours = hourCount(input.dayStart, input.dayEnd, zone);
    const double totalHeight = double(hours) * input.hourHeight;
    output.totalHeight = totalHeight;

    const QDateTime start = timelineInstant(input.dayStart, zone);
    for (qint64 j = 0; j < hours; ++j) {
        const QDateTime mark = start.addSecs(j * 3600);
        if (!mark.isValid())
            continue;
        const Date date = Date::fromQDateTime(mark);
        if (!(date < input.dayEnd))
            continue;
        output.hourRows.append(HourRow{date, date.secondsSince(input.dayStart) / total * totalHeight});
    }

    QList<TimelineSpan> spans;
    for (const CalendarEvent& event : input.events) {
        if (event.allDay)
            continue;
        const double s = event.startAt.secondsSince(input.dayStart);
        // An event that ends before it starts is treated as having no length.
        const double e = std::max(event.endAt.secondsSince(input.dayStart), s);
        // Touching an edge is not enough: an event ending exactly at dayStart or starting exactly
        // at dayEnd is left out.
        if (!(e > 0 && s < total))
            continue;
        // The last two arguments are the comparisons s < 0 and e > total: they record which ends
        // the clamping cut off.
        spans.append(TimelineSpan{&event, std::max(s, 0.0), std::min(e, total), s<0, e> total});
    }
    // Clustering and column choice below both depend on ascending starts.
    std::stable_sort(spans.begin(), spans.end(), [](const TimelineSpan& a, const TimelineSpan& b) {
        if (a.start != b.start)
            return a.start < b.start;
        return a.end < b.end;
    });

    QList<TimelineSpan> foreground;
    for (const TimelineSpan& span : spans) {
        // The length compared is the part inside the day, so an overnight event with only two
        // hours in this day counts as two hours.
        if (span.end - span.start >= input.backgroundLaneThreshold) {
            const double top = span.start / total * totalHeight;
            const double height = std::max(input.minBlockHeight, (span.end - span.start) / total * totalHeight);
            output.placed.append(PlacedEvent{*span.event, QRectF(0, top, input.contentWidth, height), 0, 1, 1,
                                             span.truncatedStart, span.truncatedEnd, true});
        } else {
            foreground.append(span);
        }
    }

    QList<QList<TimelineSpan>> clusters;
    double maxEnd = -std::numeric_limits<double>::infinity();
    for (const TimelineSpan& span : foreground) {
        // maxEnd is the latest end in the whole cluster, not that of the previous span. With 9-12,
        // 10-11 and 11:30-12:30, the third joins because the first still runs. A span starting
        // exactly at maxEnd opens a new cluster.
        if (clusters.isEmpty() || (!clusters.last().isEmpty() && maxEnd <= span.start)) {
            clusters.append(QList<TimelineSpan>());
            maxEnd = span.end;
        }
        clusters.last().append(span);
        maxEnd = std::max(maxEnd, span.end);
    }

    QList<PlacedEvent> blocks;
    for (const QList<TimelineSpan>& cluster : clusters) {
        QList<QList<TimelineSpan>> columns;
        for (const TimelineSpan& span : cluster) {
            // First fit from the left. Checking the last span is enough, because spans arrive by
            // start and those within a column do not overlap. In the example above, 11:30-12:30
            // reuses the second column.
            auto free = std::find_if(columns.begin(), columns.end(), [&](const QList<TimelineSpan>& column) {
                return column.last().end <= span.start;
            });
            if (free != columns.end())
                free->append(span);
            else
                columns.append(QList<TimelineSpan>{span});
        }
        const qint64 n = columns.size();
        // The gutters between columns come off first: 308 points with 3 columns and a gutter of 4
        // give a width of 100, at x 0, 104 and 208.
        const double width = (input.contentWidth - input.gutterBetweenColumns * double(n - 1)) / double(n);
        for (qint64 c = 0; c < n; ++c) {
            for (const TimelineSpan& span : columns.at(c)) {
                qint64 d = 1;
                // A block widens to the right until the first column holding an overlapping span,
                // even if columns beyond it are free. Two columns in the example make 2 * 100 + 4
                // = 204 points.
                for (qint64 right = c + 1; right < n; ++right) {
                    const auto& other = columns.at(right);
                    const bool overlaps = std::any_of(other.begin(), other.end(), [&](const TimelineSpan& o) {
                        return o.start < span.end && o.end > span.start;
                    });
                    if (overlaps)
                        break;
                    ++d;
                }
                const double top = span.start / total * totalHeight;
                const QRectF frame((input.gutterBetweenColumns + width) * double(c), top,
                                   std::max(0.0, double(d) * width + input.gutterBetweenColumns * double(d - 1)),
                                   std::max(input.minBlockHeight, span.end / total * totalHeight - top));
                blocks.append(PlacedEvent{*span.event, frame, c, n, d, span.truncatedStart, span.truncatedEnd, false});
            }
        }
    }

    // Settle: a block stretched to the smallest height must not cover the
    // next block below it in the same columns; no block moves by more than
    // that smallest height.
    std::stable_sort(blocks.begin(), blocks.end(), [](const PlacedEvent& a, const PlacedEvent& b) {
        const QRectF ra = a.frame.normalized();
        const QRectF rb = b.frame.normalized();
        if (ra.top() != rb.top())
            return ra.top() < rb.top();
        return ra.left() < rb.left();
    });
    constexpr double tolerance = 0.001;
    QList<PlacedEvent> settled;
    for (PlacedEvent block : blocks) {
        const QRectF p = block.frame.normalized();
        bool any = false;
        double lowest = -std::numeric_limits<double>::infinity();
        // Compares with blocks already moved, so pushes add up down the day. Three five-minute
        // events in a row, at 60 points per hour and a minimum height of 20, start at 0, 5 and 10.
        // The second moves to 20; the third would need 30 but may move only 20, and ends at 30.
        for (const PlacedEvent& done : settled) {
            const QRectF q = done.frame.normalized();
            // The tolerance keeps neighbouring columns that merely share an edge from counting as
            // overlapping.
            if (q.right() > p.left() + tolerance && p.right() > q.left() + tolerance) {
                any = true;
                lowest = std::max(lowest, q.bottom());
            }
        }
        const double excess = lowest - p.top();
        if (any && excess > tolerance)
            block.frame.translate(0, std::min(excess, input.minBlockHeight));
        settled.append(block);
    }
    // Background blocks were appended earlier, so they stay ahead of the foreground and take no
    // part in the settling.
    output.placed.append(settled);
    return output;
}

} // namespace talvo::models
