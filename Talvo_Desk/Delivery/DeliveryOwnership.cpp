/*
 * Judges from a stored meeting's record whether it belongs to a subject and may leave the machine.
 * Both the check on a single delivery and the list of due meetings go through isMine, so owner and
 * trash are weighed the same way in each.
 */
#include "Talvo_Desk/Delivery/DeliveryOwnership.h"

namespace talvo::desk {

bool OwnershipPolicy::isMine(const library::StoredMeeting& meeting, const std::optional<QString>& currentSubject)
{
    return meeting.isOwned(currentSubject) && !meeting.deletedAt();
}

bool OwnershipPolicy::canDeliver(const library::StoredMeeting& meeting, bool live,
                                 const std::optional<QString>& subject, const std::optional<QString>& current)
{
    // The presence tests come first because the comparison dereferences both optionals. With
    // subject "a" and current "b" the answer is false even for a meeting that "a" owns.
    if (!live || !subject || !current || subject->isEmpty() || *subject != *current)
        return false;
    return isMine(meeting, subject);
}

QList<library::StoredMeetingPtr> OwnershipPolicy::dueForDelivery(const QList<library::StoredMeetingPtr>& meetings,
                                                                 const std::optional<QString>& subject,
                                                                 const QSet<QString>& excluding, bool autoDeliver)
{
    QList<library::StoredMeetingPtr> due;
    for (const library::StoredMeetingPtr& meeting : meetings) {
        if (!isMine(*meeting, subject) || excluding.contains(meeting->id()))
            continue;
        // An unrecognised stored state reads as pending.
        const library::DeliveryState state = meeting->deliveryState();
        const bool wanted =
            state == library::DeliveryState::failed || (autoDeliver && state == library::DeliveryState::pending);
        if (!wanted)
            continue;
        // A recorded path is enough here; whether the file exists is not looked at.
        const bool hasAudio = meeting->microphoneAudioPath() || meeting->systemAudioPath();
        if (meeting->rawText().isEmpty() && !hasAudio)
            continue;
        due.append(meeting);
    }
    return due;
}

} // namespace talvo::desk
