#pragma once

#include "Support/Log.h"

namespace talvo::library {

// Everything the meeting store logs.
TALVO_LOG_CATEGORY(lcMeetingStore, "MeetingStore")

} // namespace talvo::library
