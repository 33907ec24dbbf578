#pragma once

// When the meeting views offer transcription on this computer, and the hint
// they give after a failed delivery, for the detail view and the finished
// meeting's review alike.

#include "MeetingLibrary/StoredMeeting.h"
#include "Talvo_Desk/MeetingDetail/MeetingFeedback.h"

#include <optional>

namespace talvo::desk {

// A finished meeting with audio on disk and no usable transcript (none, or
// only a partial live one), when `speechAvailable` says this computer can
// transcribe it.
bool offersLocalTranscription(const library::StoredMeeting& meeting, bool speechAvailable);

// After a failed delivery: with speech models, the way to transcribe here
// when it is offered; without, a warning that audio alone cannot be sent as
// text here. Nothing otherwise.
std::optional<MeetingFeedback> failedDeliveryHint(const library::StoredMeeting& meeting, bool speechAvailable);

} // namespace talvo::desk
