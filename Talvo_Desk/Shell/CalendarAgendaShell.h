#pragma once

// The calendar agenda as part of the app: its environment over the meeting
// session's state, the recording start, the browser, the settings window and
// the application's state, and the agenda's view model over the meeting
// detector and the calendars. The library window places the model's view.
// Main thread only.

#include "Support/Clock.h"
#include "Talvo_Desk/Home/CalendarAgendaEnvironment.h"

#include <functional>
#include <memory>

namespace talvo::capture {
class MeetingDetector;
}

namespace talvo::platform {
class CalendarStore;
}

namespace talvo::desk {

class CalendarAgendaModel;
class LibraryEnvironment;
class MeetingSession;
class RecordingControl;

class CalendarAgendaShell final : public CalendarAgendaEnvironment {
    Q_OBJECT
public:
    struct Services {
        const MeetingSession& session;
        capture::MeetingDetector& detector;
        platform::CalendarStore& calendar;
        RecordingControl& recording;
        // Where the opening of the settings goes.
        LibraryEnvironment& library;
        const Clock& clock;
    };

    // `openUrl` opens a web address (the desktop's browser when empty). The
    // services must outlive the shell.
    explicit CalendarAgendaShell(Services services, std::function<bool(const QUrl&)> openUrl = {},
                                 QObject* parent = nullptr);
    ~CalendarAgendaShell() override;

    CalendarAgendaModel& model() const { return *model_; }

    bool isSessionIdle() const override;
    bool isApplicationActive() const override;
    void startRecording(const capture::DetectedMeeting& meeting) override;
    bool openUrl(const QUrl& url) override;
    void openCalendarSettings() override;

private:
    Services services_;
    std::function<bool(const QUrl&)> openUrl_;
    std::unique_ptr<CalendarAgendaModel> model_;
};

} // namespace talvo::desk
