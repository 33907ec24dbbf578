#pragma once

#include "MeetingLibrary/MeetingRescueFile.h"
#include "MeetingLibrary/StoredMeeting.h"

namespace talvo::library {

// The rescue snapshot of a stored meeting whose save failed, written beside
// its audio by the list of unsaved meetings: a complete snapshot (segments
// included) of version 1.
MeetingRescueFile rescueSnapshot(const StoredMeeting& meeting, Date writtenAt);

} // namespace talvo::library
