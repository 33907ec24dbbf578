/*
 * Decides from a stored meeting's state whether to offer transcription on this computer, and which
 * hint follows a failed delivery; the hint relies on the same offer rule, so the two agree.
 */
#include "Talvo_Desk/MeetingDetail/LocalTranscriptionOffer.h"

#include "Support/Texts.h"

namespace talvo::desk {

bool offersLocalTranscription(const library::StoredMeeting& meeting, bool speechAvailable)
{
    if (!speechAvailable)
        return false;
    const library::CaptureState capture = meeting.captureState();
    if (capture != library::CaptureState::completed && capture != library::CaptureState::recovered)
        return false;
    if (meeting.audioFilePaths().isEmpty())
        return false;
    // An unset partial flag counts as a complete transcript, so existing segments then rule the
    // offer out.
    return meeting.segments().isEmpty() || meeting.liveTranscriptPartial().value_or(false);
}

std::optional<MeetingFeedback> failedDeliveryHint(const library::StoredMeeting& meeting, bool speechAvailable)
{
    if (meeting.deliveryState() != library::DeliveryState::failed)
        return std::nullopt;
    if (speechAvailable) {
        if (offersLocalTranscription(meeting, true))
            return MeetingFeedback{text("mac.finished.failedLocalHint"), designkit::CalloutTone::info};
        return std::nullopt;
    }
    // Stricter than the offer: a partial live transcript has segments, so it brings no warning
    // here.
    if (!meeting.audioFilePaths().isEmpty() && meeting.segments().isEmpty())
        return MeetingFeedback{text("mac.finished.failedNoLocalHint"), designkit::CalloutTone::warning};
    return std::nullopt;
}

} // namespace talvo::desk
