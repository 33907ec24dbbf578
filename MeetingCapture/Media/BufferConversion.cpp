/*
 * Builds a swresample context for one pair of formats and runs interleaved 32-bit float buffers
 * through it. make() hands out a converter only once its context is initialised, so
 * convertBuffer() uses it without checking again. The context carries samples from one call to the
 * next, so the buffers of one track must pass in order through the same converter.
 */
#include "MeetingCapture/Media/BufferConversion.h"

#include "MeetingCapture/Media/Ffmpeg.h"

#include <cmath>
#include <vector>

namespace talvo::media {

struct PcmConverter::Resampler {
    SwrPtr context;
};

PcmConverter::PcmConverter(platform::AudioFormat source, platform::AudioFormat target,
                           std::unique_ptr<Resampler> resampler)
    : source_(source), target_(target), resampler_(std::move(resampler))
{
}

PcmConverter::~PcmConverter() = default;

std::unique_ptr<PcmConverter> PcmConverter::make(platform::AudioFormat source, platform::AudioFormat target)
{
    // The rates are rounded to int for swresample below, so anything above INT_MAX is refused
    // first.
    if (!source.isValid() || !target.isValid() || source.sampleRate > INT_MAX || target.sampleRate > INT_MAX)
        return nullptr;
    if (!ffmpeg::load())
        return nullptr;
    routeFfmpegLogs();
    AVChannelLayout in;
    AVChannelLayout out;
    ffmpeg::av_channel_layout_default(&in, source.channelCount);
    ffmpeg::av_channel_layout_default(&out, target.channelCount);
    SwrContext* raw = nullptr;
    const int allocated =
        ffmpeg::swr_alloc_set_opts2(&raw, &out, AV_SAMPLE_FMT_FLT, int(std::lround(target.sampleRate)), &in,
                                    AV_SAMPLE_FMT_FLT, int(std::lround(source.sampleRate)), 0, nullptr);
    ffmpeg::av_channel_layout_uninit(&in);
    ffmpeg::av_channel_layout_uninit(&out);
    auto resampler = std::make_unique<Resampler>();
    // Owned before the result is checked, so a context that was allocated but fails swr_init is
    // freed on return.
    resampler->context.reset(raw);
    if (allocated < 0 || !raw || ffmpeg::swr_init(raw) < 0)
        return nullptr;
    return std::unique_ptr<PcmConverter>(new PcmConverter(source, target, std::move(resampler)));
}

std::optional<platform::PcmBuffer> convertBuffer(const platform::PcmView& buffer, PcmConverter& converter,
                                                 const platform::AudioFormat& target)
{
    if (buffer.format != converter.source() || target != converter.target())
        throw BufferConversionError(QStringLiteral("formato diverso da quello del convertitore"));
    if (buffer.frameLength <= 0)
        return std::nullopt;
    const double ratio = target.sampleRate / buffer.format.sampleRate;
    // Room for the resampled frames plus 1024 for what earlier calls left in the resampler: 480
    // frames from 48 kHz to 16 kHz give 160 + 1024 = 1184.
    const double capacity = std::ceil(double(buffer.frameLength) * ratio) + 1024;
    if (!(capacity < double(INT_MAX)) || buffer.frameLength > INT_MAX)
        throw BufferConversionError(QStringLiteral("buffer troppo lungo"));
    std::vector<float> out(std::size_t(capacity) * std::size_t(target.channelCount));
    std::vector<float> silence;
    const float* samples = buffer.samples;
    // A view without samples is converted as silence. Zeros are fed because swr_convert takes a
    // null input as a request to flush.
    if (!samples) {
        silence.assign(std::size_t(buffer.sampleCount()), 0.0f);
        samples = silence.data();
    }
    const auto* in = reinterpret_cast<const uint8_t*>(samples);
    auto* output = reinterpret_cast<uint8_t*>(out.data());
    const int converted =
        ffmpeg::swr_convert(converter.resampler_->context.get(), &output, int(capacity), &in, int(buffer.frameLength));
    if (converted < 0)
        throw BufferConversionError(ffmpegErrorText(converted));
    if (converted == 0)
        return std::nullopt;
    return platform::PcmBuffer::copyOf(platform::PcmView{out.data(), converted, target, buffer.capturedAt});
}

} // namespace talvo::media
