#pragma once

// Where the samples a recogniser has heard lie on the caller's timeline. The
// recogniser counts its input without gaps; the caller's timeline has gaps
// wherever audio was dropped or the track jumped ahead. Each chunk records
// where it landed in both, so a frame number from the recogniser becomes a
// true time. Used on one thread.

#include <QtGlobal>

#include <deque>

namespace talvo::platform {

class SpeechTimeline {
public:
    explicit SpeechTimeline(double sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 1) {}

    // A chunk of `frames` samples, heard right after the previous one, that
    // starts at `start` seconds on the caller's timeline.
    void append(qint64 frames, double start);
    // Samples heard so far.
    qint64 heard() const { return heard_; }
    // The caller's time of recogniser sample `sample`. Inside a chunk it is
    // the chunk's start plus the offset; past the last chunk it runs on from
    // it; before the first kept chunk it runs back from that one.
    double timeOf(qint64 sample) const;
    // Forgets chunks that end before `sample` (keeping at least the last one).
    void forgetBefore(qint64 sample);
    std::size_t spanCount() const { return spans_.size(); }

private:
    struct Span {
        qint64 first = 0; // recogniser sample
        qint64 frames = 0;
        double start = 0; // caller's seconds
    };
    double sampleRate_;
    qint64 heard_ = 0;
    std::deque<Span> spans_;
};

} // namespace talvo::platform
