// What follows a change of backend, and the routing of a stored meeting to
// the backend it was recorded against.

#include "Talvo_Desk/Shell/AppEnvironment.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/Crm/NoteTemplateStore.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"
#include "Talvo_Desk/Shell/ShellLog.h"

namespace talvo::desk {

void AppEnvironment::backendDidChange()
{
    const QString host = backend_->pair().url(backend_->selected()).host();
    qCInfo(lcBackend, "Backend scelto: %s", qUtf8Printable(host.isEmpty() ? QStringLiteral("?") : host));
    // A sheet of the other backend's deal must not stay on screen.
    invalidateDealSheets(true);
    if (session_->finishedMeeting()) {
        [](QPointer<AppEnvironment> self) -> QCoro::Task<> {
            if (!self)
                co_return;
            auto refreshing = self->copilot_->refreshAvailability();
            co_await refreshing;
        }(QPointer<AppEnvironment>(this));
    } else {
        copilot_->accountDidChange();
    }
    // The note templates are the backend's own. The list needs the account:
    // after a sign-out the last list stays until the next sign-in brings one.
    if (auth().isSignedIn()) {
        [](QPointer<AppEnvironment> self) -> QCoro::Task<> {
            if (!self)
                co_return;
            auto refreshing = self->templates_->refresh();
            co_await refreshing;
        }(QPointer<AppEnvironment>(this));
    }
}

MeetingBackends AppEnvironment::meetingBackends() const { return {*backend_, *backendClients_}; }

net::APIClient* AppEnvironment::apiClient(const library::StoredMeeting& meeting) const
{
    return meetingBackends().client(meeting);
}

bool AppEnvironment::isOnSelectedBackend(const library::StoredMeeting& meeting) const
{
    return meetingBackends().isOnSelected(meeting);
}

} // namespace talvo::desk
