#pragma once

// The calendar agenda as part of the app: its environment over the root
// environment (the meeting session's state, the recording start, the
// browser, the settings window, the application's state) and the agenda's
// view model over the environment's meeting detector and calendars. The
// library window places the model's view. Main thread only.

#include "Talvo_Desk/Home/CalendarAgendaEnvironment.h"

#include <functional>
#include <memory>

namespace talvo::desk {

class AppEnvironment;
class CalendarAgendaModel;

class CalendarAgendaShell final : public CalendarAgendaEnvironment {
    Q_OBJECT
public:
    // `openUrl` opens a web address (the desktop's browser when empty). The
    // environment must outlive the shell.
    explicit CalendarAgendaShell(AppEnvironment& environment, std::function<bool(const QUrl&)> openUrl = {},
                                 QObject* parent = nullptr);
    ~CalendarAgendaShell() override;

    CalendarAgendaModel& model() const { return *model_; }

    bool isSessionIdle() const override;
    bool isApplicationActive() const override;
    void startRecording(const capture::DetectedMeeting& meeting) override;
    bool openUrl(const QUrl& url) override;
    void openCalendarSettings() override;

private:
    AppEnvironment& environment_;
    std::function<bool(const QUrl&)> openUrl_;
    std::unique_ptr<CalendarAgendaModel> model_;
};

} // namespace talvo::desk
