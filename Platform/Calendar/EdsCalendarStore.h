#pragma once

// The calendars of the desktop's calendar service (Evolution Data Server):
// every enabled calendar source of its registry, the accounts of GNOME
// Online Accounts and Evolution (CalDAV, Google, Exchange, webcal
// subscriptions) and the local calendars alike. The service runs on the
// session bus; without it this store holds nothing and says so
// (isServiceAvailable()), and when it goes away or restarts the store
// follows it.
//
// The service's client runs on a thread of the store's own with its own
// GLib main context, so nothing of it ever waits on the main thread. For the
// window last asked, one live view per calendar keeps the events as the
// service holds them: an event added, moved or removed, a calendar added,
// enabled, disabled or removed reaches changed() without any reading on a
// timer. What the service hands out is outside input: each calendar is
// parsed and expanded by ICalendarFile within bounds of size, work and
// time; a calendar or an event past them is left out and named in the log.
//
// The app's consent (CalendarSettings::access) gates the service as it gates
// the files: without it the store does not even connect, nor open the
// service's client libraries (EdsLibrary.h); a machine without them reads
// as one whose service does not answer, the reason in the log. The
// calendars the user left out (CalendarSettings::excludedSources) are not
// read. Main thread only.

#include "Platform/Calendar/CalendarStore.h"

#include <QTimeZone>

#include <chrono>
#include <memory>

namespace talvo {
class SettingsStore;
}

namespace talvo::platform {

class EdsCalendarStore final : public CalendarStore {
    Q_OBJECT
public:
    explicit EdsCalendarStore(SettingsStore& settings, QTimeZone floatingZone = QTimeZone::systemTimeZone(),
                              QObject* parent = nullptr);
    ~EdsCalendarStore() override;

    // From the app's own setting, as for the files; the question is asked by
    // the store that holds the prompt.
    CalendarAuthorization authorizationStatus() const override;
    // Never asks: answers whether access is already granted.
    QCoro::Task<bool> requestFullAccess() override;
    QList<CalendarEvent> events(Date start, Date end) override;
    QList<CalendarSource> sources() const override;
    bool isServiceAvailable() const override;

    // What one calendar of the service may cost.
    struct ReadLimits {
        // An event whose text is larger is left out.
        qint64 maximumEventBytes = 1024 * 1024;
        // Events kept of one calendar's window.
        int maximumEventsPerCalendar = 50'000;
        // Recurrence steps of one calendar's reading (ICalendarFile::Bounds).
        qint64 maximumSteps = 3'000'000;
        // Time for one calendar's parsing and expansion.
        std::chrono::milliseconds timePerCalendar{3000};
        // How long the service may take to open a calendar.
        std::chrono::seconds connectTimeout{5};
    };
    void setReadLimits(const ReadLimits& limits);

    // The service has answered and every calendar it lists has been read
    // (or named as not read) for the window last asked.
    bool isSettled() const;

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace talvo::platform
