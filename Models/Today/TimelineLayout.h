#pragma once

// The geometry of a one-day calendar timeline: where each timed event is
// drawn, which events share the width side by side, which long events go into
// a full-width background lane, and where the hour marks lie. Lengths are in
// points, y grows downwards; drawing is the view's.

#include "Models/Calendar/CalendarEvent.h"

#include <QList>
#include <QRectF>
#include <QTimeZone>

namespace talvo::models {

struct TimelineLayout {
    struct Input {
        QList<CalendarEvent> events;
        Date dayStart;
        Date dayEnd;
        double hourHeight = 0;
        double contentWidth = 0;
        double minBlockHeight = 0; // also the largest push of the settle pass
        double gutterBetweenColumns = 0;
        double backgroundLaneThreshold = 0; // seconds inside the day

        friend bool operator==(const Input&, const Input&) = default;
    };

    struct PlacedEvent {
        CalendarEvent event;
        QRectF frame;
        qint64 column = 0;
        qint64 columnCount = 1;
        qint64 span = 1;
        bool isTruncatedStart = false;
        bool isTruncatedEnd = false;
        bool isBackgroundLane = false;

        const QString& id() const { return event.id; }
        friend bool operator==(const PlacedEvent&, const PlacedEvent&) = default;
    };

    struct HourRow {
        Date date;
        double y = 0;

        double id() const { return date.secondsSince1970; }
        friend bool operator==(const HourRow&, const HourRow&) = default;
    };

    struct Output {
        QList<PlacedEvent> placed; // the background lane first
        QList<HourRow> hourRows;
        double totalHeight = 0;
        Date dayStart;
        Date dayEnd;

        // By the event's start, then its end; equal entries keep their order.
        QList<PlacedEvent> placedByStart() const;
        friend bool operator==(const Output&, const Output&) = default;
    };

    // `zone` is the caller's: hour marks are whole hours from `dayStart` in it,
    // so a day with a daylight-saving change has 23 or 25 of them.
    static Output layout(const Input& input, const QTimeZone& zone);
    static qint64 hourCount(Date from, Date to, const QTimeZone& zone);
    // Not clamped to the day; 0 when the day is empty.
    static double y(Date date, Date dayStart, Date dayEnd, double totalHeight);
};

} // namespace talvo::models
