/*
 * Turns a gapless sample count into times with gaps by keeping one span per appended chunk and
 * searching the spans by first sample.
 */
#include "Platform/Speech/SpeechTimeline.h"

#include <algorithm>

namespace talvo::platform {

void SpeechTimeline::append(qint64 frames, double start)
{
    if (frames <= 0)
        return;
    spans_.push_back(Span{heard_, frames, start});
    heard_ += frames;
}

double SpeechTimeline::timeOf(qint64 sample) const
{
    if (spans_.empty())
        return double(sample) / sampleRate_;
    // The last span that begins at or before the sample.
    auto it = std::upper_bound(spans_.begin(), spans_.end(), sample,
                               [](qint64 value, const Span& span) { return value < span.first; });
    // At 16000 Hz, with spans from samples 0 and 16000 starting at 0 s and 5 s, sample 24000 falls
    // in the second and gives 5.5 s.
    const Span& span = it == spans_.begin() ? spans_.front() : *std::prev(it);
    return span.start + double(sample - span.first) / sampleRate_;
}

void SpeechTimeline::forgetBefore(qint64 sample)
{
    while (spans_.size() > 1 && spans_.front().first + spans_.front().frames <= sample)
        spans_.pop_front();
}

} // namespace talvo::platform
