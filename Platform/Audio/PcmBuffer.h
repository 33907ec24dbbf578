#pragma once

// Captured audio as it travels from the sound server to the track files and
// to live transcription: 32-bit float samples, frames interleaved.

#include "Support/Clock.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

namespace talvo::platform {

// The shape of captured audio. Samples are always 32-bit floats with the
// channels of a frame next to each other, so two formats differ only in rate
// and channel count.
struct AudioFormat {
    double sampleRate = 0;
    int channelCount = 0;

    bool isValid() const { return sampleRate > 0 && channelCount > 0; }
    friend bool operator==(const AudioFormat&, const AudioFormat&) = default;
};

// Audio owned by someone else, valid only during the call that passes it
// (a capture callback hands out the server's own memory this way).
struct PcmView {
    const float* samples = nullptr; // frameLength × channelCount values; null when the data is missing
    qint64 frameLength = 0;
    AudioFormat format;
    // When the buffer reached this process, on the continuous clock.
    Duration capturedAt{};

    // Frames over the rate; a rate below 1 Hz counts as 1 so that a broken
    // format never divides by zero.
    double duration() const { return double(frameLength) / std::max(format.sampleRate, 1.0); }
    qint64 sampleCount() const { return frameLength * std::max(format.channelCount, 0); }
};

namespace detail {
struct PcmStorage;
class PcmPoolCore;
} // namespace detail

// Audio this process owns. Copies share the same immutable samples, so a
// buffer can go to the track writer, the level meter and live transcription
// without being copied again; the memory goes back to its pool (or is freed)
// when the last copy is gone.
class PcmBuffer {
public:
    PcmBuffer() = default; // no format, no frames
    PcmBuffer(const PcmBuffer& other) noexcept;
    PcmBuffer(PcmBuffer&& other) noexcept;
    PcmBuffer& operator=(const PcmBuffer& other) noexcept;
    PcmBuffer& operator=(PcmBuffer&& other) noexcept;
    ~PcmBuffer();

    // A copy on the heap, for callers that are not on an audio thread.
    static PcmBuffer copyOf(const PcmView& view);
    // A buffer from interleaved samples (frames = samples / channels).
    static PcmBuffer fromSamples(AudioFormat format, const std::vector<float>& interleaved, Duration capturedAt = {});

    PcmView view() const;
    const AudioFormat& format() const;
    qint64 frameLength() const;
    Duration capturedAt() const;
    const float* samples() const; // null for an empty buffer
    double duration() const { return view().duration(); }
    bool isNull() const { return storage_ == nullptr; }

private:
    friend class PcmBufferPool;
    explicit PcmBuffer(detail::PcmStorage* storage) : storage_(storage) {}
    void release() noexcept;

    detail::PcmStorage* storage_ = nullptr;
};

// Copies captured audio into memory that is recycled: once the pool has
// served buffers of a given size, copying another one takes neither a lock
// nor the allocator, so it is fit for a capture callback. Buffers of
// different sizes (the two tracks of a recording) are kept apart, by the
// power of two that holds them, so that one size never takes and frees the
// memory another left. Thread-safe; copies may be released on any thread,
// also after the pool itself is gone.
class PcmBufferPool {
public:
    // `retained`: how many released buffers of each size are kept for reuse
    // (rounded up to a power of two); beyond that, released memory is freed.
    explicit PcmBufferPool(int retained = 256);
    ~PcmBufferPool();
    PcmBufferPool(const PcmBufferPool&) = delete;
    PcmBufferPool& operator=(const PcmBufferPool&) = delete;

    // A copy of the view's frames, format and time; nothing when memory could
    // not be had. A view without data gives a buffer of silence of its length.
    std::optional<PcmBuffer> copy(const PcmView& view) noexcept;

    // How many times memory was taken from the allocator (not reused).
    qint64 allocations() const;

private:
    // The free list of buffers of up to 2^k samples, made when first needed.
    detail::PcmPoolCore* sizeClass(int k);

    // Classes up to 2^26 samples (256 MiB): a larger buffer is a heap copy.
    static constexpr int classCount = 27;
    std::size_t retained_;
    std::mutex classesMade_;
    std::array<std::atomic<detail::PcmPoolCore*>, classCount> classes_{};
    // Owns what classes_ points at, each set once before it is published.
    std::array<std::shared_ptr<detail::PcmPoolCore>, classCount> owners_;
};

} // namespace talvo::platform
