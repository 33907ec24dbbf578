#pragma once

#include "Support/Log.h"

namespace talvo::desk {

// Everything the meeting's detail and its parts log.
TALVO_LOG_CATEGORY(lcMeetingDetail, "talvo.desk.meetingdetail")

} // namespace talvo::desk
