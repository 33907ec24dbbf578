#include "Talvo_Desk/Shell/CalendarAgendaShell.h"

#include "Talvo_Desk/Home/CalendarAgendaModel.h"
#include "Talvo_Desk/Library/LibraryEnvironment.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>

namespace talvo::desk {

CalendarAgendaShell::CalendarAgendaShell(AppEnvironment& environment, std::function<bool(const QUrl&)> openUrl,
                                         QObject* parent)
    : CalendarAgendaEnvironment(parent), environment_(environment), openUrl_(std::move(openUrl))
{
    connect(&environment_.session(), &MeetingSession::stateChanged, this,
            &CalendarAgendaEnvironment::sessionStateChanged);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                &CalendarAgendaEnvironment::applicationActiveChanged);
    model_ = std::make_unique<CalendarAgendaModel>(environment_.detector(), environment_.calendar(), *this,
                                                   environment_.clock());
}

CalendarAgendaShell::~CalendarAgendaShell() = default;

bool CalendarAgendaShell::isSessionIdle() const
{
    return environment_.session().state() == MeetingSession::State::idle;
}

bool CalendarAgendaShell::isApplicationActive() const
{
    return qGuiApp && QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void CalendarAgendaShell::startRecording(const capture::DetectedMeeting& meeting)
{
    [](QPointer<AppEnvironment> environment, capture::DetectedMeeting meeting) -> QCoro::Task<> {
        if (!environment)
            co_return;
        auto starting = environment->startRecording({meeting.title, std::nullopt, meeting});
        co_await starting;
    }(QPointer<AppEnvironment>(&environment_), meeting);
}

bool CalendarAgendaShell::openUrl(const QUrl& url) { return openUrl_ ? openUrl_(url) : QDesktopServices::openUrl(url); }

void CalendarAgendaShell::openCalendarSettings() { environment_.libraryEnvironment().openSettings(); }

} // namespace talvo::desk
