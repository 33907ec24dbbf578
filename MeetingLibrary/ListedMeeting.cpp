#include "MeetingLibrary/ListedMeeting.h"

namespace talvo::library {

ListedMeeting ListedMeeting::of(const StoredMeeting& meeting)
{
    return {meeting.id(),
            meeting.title(),
            meeting.startedAt(),
            meeting.durationSeconds(),
            meeting.deliveryState(),
            meeting.captureState(),
            meeting.systemAudioMissing(),
            meeting.deletedAt(),
            meeting.ownerSubject()};
}

QList<ListedMeeting> ListedMeeting::excludingCaptureInProgress(QList<ListedMeeting> meetings)
{
    meetings.removeIf([](const ListedMeeting& meeting) { return meeting.isInCapture(); });
    return meetings;
}

} // namespace talvo::library
