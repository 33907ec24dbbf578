/*
 * Carries a change of account through the shell's services in a fixed order: what belonged to the
 * last account is stopped or cleared first, then the backend and its probe follow the new user,
 * and last the finished meeting is checked against the current owner. A user with an empty subject
 * is treated as signed out.
 */
#include "Talvo_Desk/Shell/AccountSwitch.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AutoDeliveryCountdown.h"
#include "Talvo_Desk/Shell/BackendProber.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"
#include "Talvo_Desk/Shell/LaunchRecovery.h"
#include "Talvo_Desk/Shell/MeetingOwnership.h"

namespace talvo::desk {

AccountSwitch::AccountSwitch(Services services) : services_(std::move(services)) {}

void AccountSwitch::userDidChange(const std::optional<auth::AuthUser>& user)
{
    MeetingSession& session = services_.session;
    BackendSelectionStore& backend = services_.backend;
    services_.autoDelivery.cancel();
    services_.copilot.accountDidChange();
    services_.recovery.setClaimedMeetingIDs({});
    const bool idle = session.state() == MeetingSession::State::idle;
    if (user && !user->subject.isEmpty()) {
        // An address that is not verified is withheld, so only the subject is handed over for the
        // claim.
        services_.recovery.claimUnownedMeetings(user->subject, user->emailVerified ? user->email : std::nullopt);
        // publish() stands first in the condition so that it runs even when no callback is set;
        // the callback follows only if it returns true.
        if (backend.publish(backend.state().restore(user->subject, idle)) && services_.backendDidChange)
            services_.backendDidChange();
        services_.prober.start(user->subject, /*cancelExisting=*/true);
    } else {
        services_.prober.cancel();
        if (backend.publish(backend.state().reset(idle)) && services_.backendDidChange)
            services_.backendDidChange();
    }
    const auto& finished = session.finishedMeeting();
    if (session.state() != MeetingSession::State::recording && finished
        && !finished->isOwned(services_.ownership.currentOwnerSubject()))
        session.dismissFinishedMeeting();
}

} // namespace talvo::desk
