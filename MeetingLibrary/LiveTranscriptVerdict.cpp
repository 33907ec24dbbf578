#include "MeetingLibrary/LiveTranscriptVerdict.h"

#include "MeetingLibrary/StoredMeeting.h"

namespace talvo::library {

LiveTranscriptVerdict LiveTranscriptVerdict::decide(const Facts& facts)
{
    // A server-side engine transcribes the uploaded audio: the live text is
    // only a preview, neither partial nor delivered.
    if (!facts.onDeviceEngine)
        return {false, false};
    if (!facts.hasSegments || facts.liveTimedOut || facts.trackEndedEarly)
        return {true, false};
    const LiveTranscriptLosses& lost = facts.losses;
    if (facts.liveSessionRan
        && lost.analyzerFeedSeconds + lost.recorderLiveSeconds + lost.transcriberInputSeconds > lossToleranceSeconds)
        return {true, false};
    return {false, true};
}

void LiveTranscriptVerdict::applyTo(StoredMeeting& meeting) const
{
    meeting.setLiveTranscriptPartial(partial ? std::optional<bool>(true) : std::nullopt);
    meeting.setDeliverAsText(deliverAsText);
}

} // namespace talvo::library
