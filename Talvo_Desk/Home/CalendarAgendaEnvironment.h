#pragma once

// What the calendar agenda asks of the app besides the calendar itself:
// whether a recording may start now, the start of one for a calendar
// meeting, the browser for a conference link, the app's settings at the
// calendar's consent, and whether the app is the active one (the agenda's
// clock sleeps while it is not). The shell implements it over the root
// environment; tests give fakes. Main thread only.

#include "MeetingCapture/Detection/DetectedMeeting.h"

#include <QObject>
#include <QUrl>

namespace talvo::desk {

class CalendarAgendaEnvironment : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // No meeting is being started, recorded or finished.
    virtual bool isSessionIdle() const = 0;
    virtual bool isApplicationActive() const = 0;

    // Starts the recording of the meeting, titled after it, and returns at
    // once; a session that is no longer idle starts nothing.
    virtual void startRecording(const capture::DetectedMeeting& meeting) = 0;
    // False when nothing opened it.
    virtual bool openUrl(const QUrl& url) = 0;
    // The calendar's consent is the app's own: after a refusal it is given
    // back in the app's settings.
    virtual void openCalendarSettings() = 0;

Q_SIGNALS:
    void sessionStateChanged();
    void applicationActiveChanged();
};

} // namespace talvo::desk
