/*
 * Stands between the agenda's model and the running app: state changes of the session and the
 * application go out as the environment's signals, and the model's questions and requests come
 * back through the overrides.
 */
#include "Talvo_Desk/Shell/CalendarAgendaShell.h"

#include "Talvo_Desk/Home/CalendarAgendaModel.h"
#include "Talvo_Desk/Library/LibraryEnvironment.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/RecordingControl.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>

namespace talvo::desk {

CalendarAgendaShell::CalendarAgendaShell(Services services, std::function<bool(const QUrl&)> openUrl, QObject* parent)
    : CalendarAgendaEnvironment(parent), services_(services), openUrl_(std::move(openUrl))
{
    connect(&services_.session, &MeetingSession::stateChanged, this, &CalendarAgendaEnvironment::sessionStateChanged);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                &CalendarAgendaEnvironment::applicationActiveChanged);
    // Made last: the model is handed this object as its environment, so the services and
    // `openUrl_` are already set when its constructor runs.
    model_ = std::make_unique<CalendarAgendaModel>(services_.detector, services_.calendar, *this, services_.clock);
}

CalendarAgendaShell::~CalendarAgendaShell() = default;

bool CalendarAgendaShell::isSessionIdle() const { return services_.session.state() == MeetingSession::State::idle; }

bool CalendarAgendaShell::isApplicationActive() const
{
    return qGuiApp && QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void CalendarAgendaShell::startRecording(const capture::DetectedMeeting& meeting)
{
    // The recording and the meeting are passed as arguments, which the coroutine's frame keeps.
    // Captures would end with the temporary lambda at the first suspension, and `meeting` is only
    // a reference to the caller's object.
    [](QPointer<RecordingControl> recording, capture::DetectedMeeting meeting) -> QCoro::Task<> {
        if (!recording)
            co_return;
        auto starting = recording->startRecording({meeting.title, std::nullopt, meeting});
        co_await starting;
    }(QPointer<RecordingControl>(&services_.recording), meeting);
}

bool CalendarAgendaShell::openUrl(const QUrl& url) { return openUrl_ ? openUrl_(url) : QDesktopServices::openUrl(url); }

void CalendarAgendaShell::openCalendarSettings() { services_.library.openSettings(); }

} // namespace talvo::desk

#include "moc_CalendarAgendaShell.cpp"
