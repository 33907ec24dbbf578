#pragma once

// A calendar store for tests: the events and the access state a test sets,
// answered as the real store would (the window overlap, nothing without full
// access), and the queries it received.

#include "Platform/Calendar/CalendarStore.h"

#include <stdexcept>

namespace talvo::platform::testing {

class FakeCalendarStore final : public CalendarStore {
public:
    CalendarAuthorization status = CalendarAuthorization::fullAccess;
    // What the user answers when asked; the status follows the answer.
    bool grantsWhenAsked = true;
    bool promptFails = false;
    int requests = 0;
    QList<CalendarEvent> allEvents;
    QList<std::pair<Date, Date>> queries;
    QList<CalendarSource> allSources;
    bool serviceAvailable = false;

    CalendarAuthorization authorizationStatus() const override { return status; }

    QCoro::Task<bool> requestFullAccess() override
    {
        requests += 1;
        if (promptFails)
            throw std::runtime_error("prompt failed");
        status = grantsWhenAsked ? CalendarAuthorization::fullAccess : CalendarAuthorization::denied;
        co_return grantsWhenAsked;
    }

    QList<CalendarSource> sources() const override
    {
        return status == CalendarAuthorization::fullAccess ? allSources : QList<CalendarSource>{};
    }

    bool isServiceAvailable() const override { return serviceAvailable; }

    QList<CalendarEvent> events(Date start, Date end) override
    {
        queries.append({start, end});
        QList<CalendarEvent> found;
        if (status != CalendarAuthorization::fullAccess)
            return found;
        for (const CalendarEvent& event : std::as_const(allEvents)) {
            const Date eventEnd = event.endDate.value_or(event.startDate);
            if (event.startDate < end
                && (eventEnd > start || (eventEnd == event.startDate && event.startDate >= start)))
                found.append(event);
        }
        return found;
    }
};

} // namespace talvo::platform::testing
