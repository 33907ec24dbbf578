#pragma once

// The calendars the app reads: the desktop's calendar service and the
// iCalendar files, as one store. The service's calendars come first; a file
// event whose identifier (UID) a calendar of the service also holds is the
// same meeting and is left out. While the service answers it reads the
// desktop's local calendars, and their files are not read a second time;
// without it they are read as files. The consent is the files' store's
// (its prompt and CalendarSettings::access), and gates both. Main
// thread only.

#include "Platform/Calendar/CalendarStore.h"

#include <memory>

namespace talvo::platform {

class EdsCalendarStore;
class ICalendarFileStore;

class CombinedCalendarStore final : public CalendarStore {
    Q_OBJECT
public:
    CombinedCalendarStore(std::unique_ptr<ICalendarFileStore> files, std::unique_ptr<EdsCalendarStore> service,
                          QObject* parent = nullptr);
    ~CombinedCalendarStore() override;

    CalendarAuthorization authorizationStatus() const override;
    QCoro::Task<bool> requestFullAccess() override;
    QList<CalendarEvent> events(Date start, Date end) override;
    QList<CalendarSource> sources() const override;
    bool isServiceAvailable() const override;

    ICalendarFileStore& files() const { return *files_; }
    EdsCalendarStore& service() const { return *service_; }

private:
    std::unique_ptr<ICalendarFileStore> files_;
    std::unique_ptr<EdsCalendarStore> service_;
};

} // namespace talvo::platform
