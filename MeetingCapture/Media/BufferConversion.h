#pragma once

// Converting captured audio from one format to another (rate and channel
// count; samples stay 32-bit floats), the way the track writer converts: a
// stateful resampler fed one buffer at a time, so that consecutive buffers
// join without clicks. FFmpeg stays inside the .cpp.

#include "Platform/Audio/PcmBuffer.h"

#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace talvo::media {

class BufferConversionError : public std::runtime_error {
public:
    explicit BufferConversionError(const QString& detail) : std::runtime_error(detail.toStdString()) {}
};

// One resampler from `source` to `target`. Used by one thread at a time.
class PcmConverter {
public:
    // Nothing when either format is invalid, the resampler refuses the pair,
    // or FFmpeg cannot be loaded (its loader logs which library is missing).
    static std::unique_ptr<PcmConverter> make(platform::AudioFormat source, platform::AudioFormat target);
    ~PcmConverter();
    PcmConverter(const PcmConverter&) = delete;
    PcmConverter& operator=(const PcmConverter&) = delete;

    const platform::AudioFormat& source() const { return source_; }
    const platform::AudioFormat& target() const { return target_; }

    struct Resampler;

private:
    PcmConverter(platform::AudioFormat source, platform::AudioFormat target, std::unique_ptr<Resampler> resampler);
    friend std::optional<platform::PcmBuffer> convertBuffer(const platform::PcmView&, PcmConverter&,
                                                            const platform::AudioFormat&);

    platform::AudioFormat source_;
    platform::AudioFormat target_;
    std::unique_ptr<Resampler> resampler_;
};

// Feeds `buffer` to the converter once, into an output of source frames ×
// (target rate ÷ source rate) + 1024 frames, and returns what came out;
// nothing when that is 0 frames (the resampler is still filling). Throws
// BufferConversionError when the buffer's format is not the converter's
// source, `target` is not its target, or the resampler reports an error.
std::optional<platform::PcmBuffer> convertBuffer(const platform::PcmView& buffer, PcmConverter& converter,
                                                 const platform::AudioFormat& target);

} // namespace talvo::media
