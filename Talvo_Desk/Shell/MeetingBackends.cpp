/*
 * Both methods resolve the meeting's remote origin and CRM link against the selection's pair at
 * each call, so a change of selection counts from the next call.
 */
#include "Talvo_Desk/Shell/MeetingBackends.h"

#include "BackendRouting/MeetingBackend.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"

namespace talvo::desk {

net::APIClient* MeetingBackends::client(const library::StoredMeeting& meeting) const
{
    const auto resolved =
        routing::MeetingBackend::resolve(meeting.remoteOrigin(), meeting.isLinkedToCrm(), selection_.pair());
    // Empty when no backend can be named; callers then get null and must test for it.
    const auto kind = resolved.effectiveBackend(selection_.selected());
    return kind ? &clients_.client(*kind) : nullptr;
}

bool MeetingBackends::isOnSelected(const library::StoredMeeting& meeting) const
{
    return routing::MeetingBackend::resolve(meeting.remoteOrigin(), meeting.isLinkedToCrm(), selection_.pair())
        .isOn(selection_.selected());
}

} // namespace talvo::desk
