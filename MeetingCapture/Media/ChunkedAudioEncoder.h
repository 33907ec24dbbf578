#pragma once

// AAC encoding of a long stream on several threads. FFmpeg's AAC encoder has
// no threading of its own, and the mix of an hour-long meeting is an hour of
// audio the user waits for: the stream is cut into chunks of whole encoder
// frames, each chunk is encoded by an encoder of its own on a worker thread,
// and the packets are handed on in order, on the caller's thread.
//
// Each chunk's encoder starts some frames before its chunk and runs some
// frames past it, on the same samples as its neighbours, so that its
// analysis, rate control and window choices at the chunk's edges are those of
// one encoder running through; only the packets of the chunk itself are kept,
// chosen by their time stamps. The first chunk keeps the encoder's priming
// packet and the last one the flushed tail, so the stream reads as long as
// one encoder's would. A stream within one chunk is one encoder's output.
//
// Include only from .cpp files of the module (it brings FFmpeg's headers).

#include "MeetingCapture/Media/Ffmpeg.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace talvo::media {

// A failed FFmpeg step: its name and FFmpeg's code.
class FfmpegStepError : public std::runtime_error {
public:
    FfmpegStepError(const char* step, int code);
    const char* step() const { return step_; }
    int code() const { return code_; }

private:
    const char* step_;
    int code_;
};

class ChunkedAudioEncoder {
public:
    struct Settings {
        int sampleRate = 48'000;
        int channels = 1;
        int64_t bitRate = 64'000;
        bool globalHeader = true;
        // Workers; 0 takes the machine's cores, at most `maximumThreads`.
        int threads = 0;
        // In encoder frames (1024 samples for AAC): about 21 s at 48 kHz.
        int chunkFrames = 1024;
        int prerollFrames = 16;
        int lookaheadFrames = 4;
    };
    static constexpr int maximumThreads = 4;

    // Receives each kept packet, in order, on the caller's thread; the packet
    // is the sink's to take (its pts and duration in 1/sampleRate).
    using PacketSink = std::function<void(AVPacket*)>;
    // Called on the caller's thread while it waits for a worker; may throw to
    // stop (the workers are then stopped and joined).
    using Checkpoint = std::function<void()>;

    // Opens one encoder at once, so that bad settings fail here (FfmpegStepError).
    ChunkedAudioEncoder(const Settings& settings, PacketSink sink, Checkpoint checkpoint = {});
    ~ChunkedAudioEncoder();
    ChunkedAudioEncoder(const ChunkedAudioEncoder&) = delete;
    ChunkedAudioEncoder& operator=(const ChunkedAudioEncoder&) = delete;

    // The stream's parameters (extradata included) and time base.
    void fillParameters(AVCodecParameters* parameters) const;
    AVRational timeBase() const { return AVRational{1, settings_.sampleRate}; }

    // Appends `count` samples of each channel (one plane per channel);
    // hands on the packets of chunks that are done.
    void push(const float* const* planes, size_t count);
    // Encodes what is left, waits for every chunk and hands on the rest.
    void finish();

    // Samples pushed so far.
    int64_t samples() const { return pushed_; }

private:
    struct Job;

    CodecContextPtr openEncoder() const;
    void dispatch(bool last);
    // Hands on the packets of the chunks done, in order; waits for the oldest
    // while more than `keepAtMost` chunks are in flight.
    void deliverReady(size_t keepAtMost);
    void work();
    void encode(Job& job);
    void stopWorkers();

    Settings settings_;
    PacketSink sink_;
    Checkpoint checkpoint_;
    CodecContextPtr header_;
    size_t frameSize_ = 1024;

    // Samples from `bufferStart_` on, one vector per channel.
    std::vector<std::vector<float>> buffer_;
    int64_t bufferStart_ = 0;
    int64_t chunkStart_ = 0; // first sample of the next chunk to dispatch
    int64_t pushed_ = 0;
    bool dispatchedAny_ = false;

    std::mutex lock_;
    std::condition_variable wake_; // workers: a job is queued or the encoder stops
    std::condition_variable done_; // caller: a job is done
    std::deque<std::shared_ptr<Job>> queued_;
    std::deque<std::shared_ptr<Job>> inOrder_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
};

} // namespace talvo::media
