#pragma once

// The calendar layer over iCalendar files: the desktop's local calendars
// (Evolution keeps each local calendar as a "calendar.ics" file) and the
// files or folders of ".ics" files the user names in the setting
// CalendarSettings::files. Files are read with libical only after the user
// agreed in the app (CalendarSettings::access; Linux has no system prompt for
// it), kept parsed until they change, and watched: a change of a file, a
// folder or one of the calendar settings emits changed().
//
// The attendee whose address is one of the user's own is the current user:
// the addresses of the desktop's mail identities (Evolution) and those the
// app adds (the signed-in account).
//
// Every file is outside input: it is read, parsed and expanded on a thread
// of the store's own, within bounds of size, work and time for each
// calendar; a calendar past them is left out and named in the log. events()
// answers at once from the last reading when that covers the window (a few
// days around what was asked, so that polls and the agenda's days reuse it)
// and otherwise starts a new one, answering meanwhile with what the last one
// holds of the window; changed() follows each new reading. Main thread only.

#include "Platform/Calendar/CalendarStore.h"

#include <QStringList>
#include <QTimeZone>

#include <chrono>
#include <functional>
#include <memory>

namespace talvo {
class SettingsStore;
}

namespace talvo::platform {

class ICalendarFileStore final : public CalendarStore {
    Q_OBJECT
public:
    // Where the desktop keeps its local calendars and its accounts.
    struct Locations {
        // Holds one folder per local calendar, each with its "calendar.ics".
        QString evolutionCalendars;
        // The ".source" key files: calendar names and mail identities.
        QString evolutionSources;

        // ~/.local/share/evolution/calendar and ~/.config/evolution/sources.
        static Locations standard();
    };

    // Asks the user whether the app may read the calendars; true when granted.
    using ConsentPrompt = std::function<QCoro::Task<bool>()>;

    ICalendarFileStore(SettingsStore& settings, ConsentPrompt askConsent, Locations locations = Locations::standard(),
                       QTimeZone floatingZone = QTimeZone::systemTimeZone(), QObject* parent = nullptr);
    ~ICalendarFileStore() override;

    // notDetermined, fullAccess or denied, from the app's own setting.
    CalendarAuthorization authorizationStatus() const override;
    // Asks through the prompt when not yet asked and keeps the answer; a
    // prompt that throws leaves the question open and rethrows.
    QCoro::Task<bool> requestFullAccess() override;
    QList<CalendarEvent> events(Date start, Date end) override;
    // The files read or found by the last reading, each with its path as
    // identifier.
    QList<CalendarSource> sources() const override;

    // Whether the desktop's local calendars are read from their files: not
    // while the desktop's calendar service reads them.
    void setDesktopCalendarsRead(bool read);

    // The user's own addresses besides the desktop's mail identities.
    void setOwnAddresses(const QStringList& addresses);

    // What one calendar may cost to read.
    struct ReadLimits {
        // A larger file is not read at all.
        qint64 maximumFileBytes = 32 * 1024 * 1024;
        // Files taken from each configured folder.
        int maximumFilesPerFolder = 2000;
        // Recurrence steps of one calendar's reading (ICalendarFile::Bounds).
        qint64 maximumSteps = 3'000'000;
        // Time for one calendar, from opening the file to its last occurrence.
        std::chrono::milliseconds timePerCalendar{3000};
    };
    void setReadLimits(const ReadLimits& limits);

    // A reading is under way or waiting to start.
    bool isReading() const;

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace talvo::platform
