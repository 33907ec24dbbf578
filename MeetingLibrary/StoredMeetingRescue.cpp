/*
 * Builds a rescue file object from a stored meeting's getters plus the caller's write time;
 * putting it on disk is left to that object's write().
 */
#include "MeetingLibrary/StoredMeetingRescue.h"

namespace talvo::library {

MeetingRescueFile rescueSnapshot(const StoredMeeting& meeting, Date writtenAt)
{
    return MeetingRescueFile(meeting.id(), meeting.title(), meeting.startedAt(), writtenAt, meeting.durationSeconds(),
                             meeting.segments(), meeting.notes(), meeting.microphoneAudioPath(),
                             meeting.systemAudioPath(), meeting.ownerSubject(), meeting.templateKey());
}

} // namespace talvo::library
