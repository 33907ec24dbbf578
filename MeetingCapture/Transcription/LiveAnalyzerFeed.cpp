/*
 * Passes captured buffers through a bounded stream and holds the small rules on track ends,
 * partial results and completeness. yield() puts a buffer in and counts the one it displaces,
 * takeBuffers() hands the reading end to its single consumer, and finish() ends the stream.
 */
#include "MeetingCapture/Transcription/LiveAnalyzerFeed.h"

namespace talvo::capture {

namespace {
auto makeFeedStream(qint64 capacity)
{
    // Raised to 1 before the cast: a capacity of -5 would otherwise become a huge unsigned number
    // and the stream would be practically unbounded.
    return AsyncStream<TrackedBuffer>::create(StreamBuffering::keepNewest(std::size_t(std::max<qint64>(capacity, 1))));
}
} // namespace

LiveAnalyzerFeed::LiveAnalyzerFeed(qint64 capacity, std::shared_ptr<AudioDropCounter> drops)
    : LiveAnalyzerFeed(makeFeedStream(capacity), std::move(drops))
{
}

LiveAnalyzerFeed::LiveAnalyzerFeed(std::pair<AsyncStream<TrackedBuffer>, AsyncStreamProducer<TrackedBuffer>> stream,
                                   std::shared_ptr<AudioDropCounter> drops)
    : buffers_(std::move(stream.first)), continuation_(std::move(stream.second)), drops_(std::move(drops))
{
    if (!drops_)
        drops_ = std::make_shared<AudioDropCounter>();
}

void LiveAnalyzerFeed::yield(TrackedBuffer buffer) const
{
    auto outcome = continuation_.yield(std::move(buffer));
    if (outcome.isDropped() && outcome.dropped)
        drops_->record(outcome.dropped->buffer);
}

void LiveAnalyzerFeed::finish() const { continuation_.finish(); }

AsyncStream<TrackedBuffer> LiveAnalyzerFeed::takeBuffers()
{
    // A second call gets a stream that is already finished, so its reader ends at once instead of
    // waiting for ever.
    if (buffers_) {
        auto stream = std::move(*buffers_);
        buffers_.reset();
        return stream;
    }
    auto [stream, producer] = AsyncStream<TrackedBuffer>::create(StreamBuffering::unbounded());
    producer.finish();
    // A structured binding is not moved implicitly on return, hence the explicit move.
    return std::move(stream);
}

bool LiveTrackEnds::recordAbnormalEnd(meeting::SpeakerTrack track, const LiveTranscriberTermination& termination)
{
    if (termination.isNormal() || abnormal.contains(track))
        return false;
    // Read before the insertion. If the microphone fails and then the system track, the calls
    // return true and then false.
    const bool first = abnormal.empty();
    abnormal.emplace(track, termination);
    return first;
}

bool LiveTrackEnds::allEnded() const
{
    // Without this, the loop below would find nothing to object to and report that all had ended.
    if (started.empty())
        return false;
    for (meeting::SpeakerTrack track : started) {
        if (!abnormal.contains(track))
            return false;
    }
    return true;
}

std::set<meeting::SpeakerTrack> LivePartialResults::tracks(bool showPartials, bool needsCounterpart)
{
    std::set<meeting::SpeakerTrack> tracks;
    if (showPartials)
        tracks = {meeting::SpeakerTrack::microphone, meeting::SpeakerTrack::system};
    if (needsCounterpart)
        tracks.insert(meeting::SpeakerTrack::system);
    return tracks;
}

bool LiveTranscriptCompleteness::isPartial(bool trackEndedEarly, bool stopTimedOut, double lostSeconds)
{
    if (trackEndedEarly)
        return true;
    // Exactly 1.0 s lost still counts as complete; 1.01 s does not.
    return stopTimedOut || lostSeconds > toleratedLossSeconds;
}

} // namespace talvo::capture
