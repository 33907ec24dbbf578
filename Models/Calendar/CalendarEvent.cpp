/*
 * Works out an event's length, its follow-up state and its parsed addresses from the stored
 * fields, and makes copies under another id. Both address getters go through one parser, so they
 * accept and refuse the same texts.
 */
#include "Models/Calendar/CalendarEvent.h"

#include "Support/Coding/Json.h"

#include <QUrl>

#include <cmath>

namespace talvo::models {

namespace {

std::optional<QUrl> calendarAddress(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    // Strict mode refuses malformed text that Qt's default tolerant mode would try to repair.
    QUrl address(*text, QUrl::StrictMode);
    if (!address.isValid())
        return std::nullopt;
    return address;
}

} // namespace

double CalendarEvent::duration() const
{
    const double seconds = endAt.secondsSince(startAt);
    // The finite test keeps an infinite difference from passing as a length.
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
}

bool CalendarEvent::endedWithoutInteraction(Date moment) const { return !interactionId && endAt < moment && !allDay; }

std::optional<QUrl> CalendarEvent::meetURL() const { return calendarAddress(meetUrl); }

std::optional<QUrl> CalendarEvent::eventURL() const { return calendarAddress(url); }

CalendarEvent CalendarEvent::withId(QString newId) const
{
    CalendarEvent copy = *this;
    copy.id = std::move(newId);
    return copy;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::CalendarEvent)
TALVO_DEFINE_JSON_CODEC(talvo::models::CalendarEventsResponse)
