#pragma once

// Decoding one audio file with FFmpeg, a frame at a time: what the file
// check reads at a track's two ends and what the mixdown overlays. Include
// only from .cpp files of the module (it brings FFmpeg's headers).

#include "MeetingCapture/Media/Ffmpeg.h"

#include <QString>

#include <memory>
#include <optional>

namespace talvo::media {

class AudioDecoder {
public:
    // Nothing when FFmpeg cannot be loaded, the file does not open, holds no
    // audio stream, or its decoder cannot be opened; `error` then says why.
    static std::unique_ptr<AudioDecoder> open(const QString& path, QString* error = nullptr);

    int sampleRate() const { return codec_->sample_rate; }
    int channels() const { return codec_->ch_layout.nb_channels; }
    const AVChannelLayout& channelLayout() const { return codec_->ch_layout; }
    AVSampleFormat sampleFormat() const { return codec_->sample_fmt; }
    // The container's name as FFmpeg calls it ("aac" for ADTS, "mov,mp4,m4a,3gp,3g2,mj2", ...).
    QString formatName() const;
    const AVStream* stream() const { return format_->streams[streamIndex_]; }
    AVFormatContext* format() const { return format_.get(); }

    // Length in sample frames as the container tells it; nothing when it
    // does not know.
    std::optional<qint64> containerLength() const;

    // Moves to the whole packet at or before `sample`; false when the
    // container cannot seek there.
    bool seekToSample(qint64 sample);

    // The next decoded frame; null at the end of the stream, after a read
    // error, or when the stream holds nothing decodable any more. A packet
    // the decoder refuses as invalid is passed over (a torn last frame).
    AVFrame* nextFrame();

    // The first read error met (0 when none, or when the stream simply ended).
    int readError() const { return readError_; }

private:
    AudioDecoder() = default;

    FormatInputPtr format_;
    CodecContextPtr codec_;
    PacketPtr packet_;
    FramePtr frame_;
    int streamIndex_ = -1;
    bool draining_ = false;
    bool finished_ = false;
    int readError_ = 0;
};

} // namespace talvo::media
