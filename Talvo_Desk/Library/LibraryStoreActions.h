#pragma once

// The library window's operations on stored meetings, over the real trash
// and ownership rules, as the environment of the window hands them on: a
// busy meeting refuses the whole action before anything moves; a failure
// comes back as its message, never as an exception. Main thread only.

#include "MeetingLibrary/DeletionPolicy.h"
#include "MeetingLibrary/MeetingTrash.h"
#include "MeetingLibrary/OwnershipPolicy.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Talvo_Desk/Library/DeletionPrompt.h"

#include <functional>
#include <optional>

namespace talvo {
class Clock;
}

namespace talvo::desk {

class LibraryStoreActions {
public:
    // Why a meeting cannot be deleted now, if it cannot.
    using BusyReasonOf = std::function<std::optional<library::MeetingBusyReason>(const library::StoredMeeting&)>;

    // Everything given must outlive the actions.
    LibraryStoreActions(library::MeetingStore& store, library::MeetingTrash::Environment trash, const Clock& clock,
                        BusyReasonOf busyReason);

    // One candidate per meeting, in order, with the meeting's busy reason.
    QList<library::DeletionCandidate> deletionCandidates(const QList<library::StoredMeetingPtr>& meetings) const;
    TrashActionResult moveToTrash(const QList<library::StoredMeetingPtr>& meetings);
    TrashActionResult restoreFromTrash(const QList<library::StoredMeetingPtr>& meetings);
    TrashActionResult purgeFromTrash(const QList<library::StoredMeetingPtr>& meetings);
    // The account's meetings given to the signed-in one: only to the same
    // person (the e-mail the identity provider verified), never while signed out.
    TrashActionResult takeOverMeetings(const library::ForeignAccount& account,
                                       const std::optional<QString>& currentSubject,
                                       const std::optional<QString>& verifiedEmail);

private:
    std::optional<library::MeetingBusyReason> blocker(const QList<library::StoredMeetingPtr>& meetings) const;

    library::MeetingStore& store_;
    library::MeetingTrash::Environment trash_;
    const Clock& clock_;
    BusyReasonOf busyReason_;
};

} // namespace talvo::desk
