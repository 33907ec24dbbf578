#pragma once

// The library window's operations on stored meetings, over the real trash
// and ownership rules: the one implementation behind the environment the
// window is handed. A busy meeting refuses the whole action before anything
// moves; the automatic delivery countdown of a meeting stops before it goes
// to the trash; a take-over first marks the account's meetings as waiting
// for the user's own send. A failure comes back as its text, never as an
// exception. Main thread only.

#include "MeetingLibrary/DeletionPolicy.h"
#include "MeetingLibrary/MeetingTrash.h"
#include "MeetingLibrary/OwnershipPolicy.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Talvo_Desk/Library/DeletionPrompt.h"

#include <QSet>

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

    // What the actions ask of the rest of the app; any may be left empty.
    struct Hooks {
        // Stops the automatic delivery countdown when it counts down this meeting.
        std::function<void(const library::StoredMeetingPtr&)> cancelAutoDelivery;
        // The claimed meetings that wait for the user's own send, read and written back.
        std::function<QSet<QString>()> claimedMeetings;
        std::function<void(const QSet<QString>&)> saveClaimedMeetings;
    };

    // Everything given must outlive the actions.
    LibraryStoreActions(library::MeetingStore& store, library::MeetingTrash::Environment trash, const Clock& clock,
                        BusyReasonOf busyReason, Hooks hooks = {});

    // One candidate per meeting, in order, with the meeting's busy reason.
    QList<library::DeletionCandidate> deletionCandidates(const QList<library::StoredMeetingPtr>& meetings) const;
    TrashActionResult moveToTrash(const QList<library::StoredMeetingPtr>& meetings);
    // No busy check: a trashed meeting is never in use.
    TrashActionResult restoreFromTrash(const QList<library::StoredMeetingPtr>& meetings);
    TrashActionResult purgeFromTrash(const QList<library::StoredMeetingPtr>& meetings);
    // The account's meetings given to the signed-in one: only to the same
    // person (the e-mail the identity provider verified), never while signed
    // out. Failed with a text, or done; never blocked. The account's meetings
    // stay marked as waiting for the user's own send even when it fails.
    TrashActionResult takeOverMeetings(const library::ForeignAccount& account,
                                       const std::optional<QString>& currentSubject,
                                       const std::optional<QString>& verifiedEmail);

private:
    std::optional<library::MeetingBusyReason> blocker(const QList<library::StoredMeetingPtr>& meetings) const;
    void claimMeetingsOf(const QString& subject);

    library::MeetingStore& store_;
    library::MeetingTrash::Environment trash_;
    const Clock& clock_;
    BusyReasonOf busyReason_;
    Hooks hooks_;
};

} // namespace talvo::desk
