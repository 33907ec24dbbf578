/*
 * Opens the audio stream FFmpeg rates best in a file and hands out its decoded frames one at a
 * time. open() returns a decoder only once demuxer, codec context, packet and frame exist, so the
 * other methods use them unchecked. nextFrame() asks the codec for a frame and feeds it packets
 * when it runs dry. Two flags carry the state between calls: draining_ once the codec has been
 * told that input is over, finished_ once no more frames will come. seekToSample() clears both, so
 * decoding can resume even after the end.
 */
#include "MeetingCapture/Media/AudioDecoding.h"

namespace talvo::media {

std::unique_ptr<AudioDecoder> AudioDecoder::open(const QString& path, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return std::unique_ptr<AudioDecoder>();
    };
    QString unavailable;
    if (!ffmpeg::load(&unavailable))
        return fail(unavailable);
    int code = 0;
    FormatInputPtr format = openInput(path, &code);
    if (!format)
        return fail(ffmpegErrorText(code));
    const AVCodec* codec = nullptr;
    const int index = ffmpeg::av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (index < 0 || codec == nullptr)
        return fail(QStringLiteral("nessuna traccia audio"));
    CodecContextPtr context(ffmpeg::avcodec_alloc_context3(codec));
    if (!context)
        return fail(ffmpegErrorText(AVERROR(ENOMEM)));
    if ((code = ffmpeg::avcodec_parameters_to_context(context.get(), format->streams[index]->codecpar)) < 0)
        return fail(ffmpegErrorText(code));
    if ((code = ffmpeg::avcodec_open2(context.get(), codec, nullptr)) < 0)
        return fail(ffmpegErrorText(code));
    // The rate becomes the denominator of the time bases in containerLength() and seekToSample(),
    // so it must be positive.
    if (context->sample_rate <= 0 || context->ch_layout.nb_channels <= 0)
        return fail(QStringLiteral("formato audio sconosciuto"));

    std::unique_ptr<AudioDecoder> decoder(new AudioDecoder);
    decoder->format_ = std::move(format);
    decoder->codec_ = std::move(context);
    decoder->packet_ = makePacket();
    decoder->frame_ = makeFrame();
    decoder->streamIndex_ = index;
    if (!decoder->packet_ || !decoder->frame_)
        return fail(ffmpegErrorText(AVERROR(ENOMEM)));
    return decoder;
}

QString AudioDecoder::formatName() const { return QString::fromUtf8(format_->iformat->name); }

// The length in samples per channel as the file declares it, without decoding. The stream's own
// duration wins over the container's: 2500 ticks of 1/1000 s at 48000 Hz give 120000.
std::optional<qint64> AudioDecoder::containerLength() const
{
    const AVStream* s = stream();
    const AVRational perSample{1, sampleRate()};
    if (s->duration != AV_NOPTS_VALUE && s->duration >= 0)
        return ffmpeg::av_rescale_q(s->duration, s->time_base, perSample);
    if (format_->duration != AV_NOPTS_VALUE && format_->duration >= 0)
        return ffmpeg::av_rescale_q(format_->duration, AVRational{1, AV_TIME_BASE}, perSample);
    return std::nullopt;
}

bool AudioDecoder::seekToSample(qint64 sample)
{
    const AVStream* s = stream();
    const int64_t target = ffmpeg::av_rescale_q(sample, AVRational{1, sampleRate()}, s->time_base);
    // BACKWARD lands at or before the target, so the next frame may start earlier than the
    // requested sample.
    if (ffmpeg::av_seek_frame(format_.get(), streamIndex_, target, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // Drops what the codec still holds from the old position and ends its draining state, in which
    // it would refuse new packets.
    ffmpeg::avcodec_flush_buffers(codec_.get());
    draining_ = false;
    finished_ = false;
    return true;
}

// The frame belongs to the decoder and is reused: its contents last only until the next call.
AVFrame* AudioDecoder::nextFrame()
{
    while (!finished_) {
        const int received = ffmpeg::avcodec_receive_frame(codec_.get(), frame_.get());
        if (received == 0)
            return frame_.get();
        if (received == AVERROR_EOF) {
            finished_ = true;
            break;
        }
        // EAGAIN: it wants more. INVALIDDATA: a frame it could not rebuild,
        // passed over like a refused packet.
        if (received != AVERROR(EAGAIN) && received != AVERROR_INVALIDDATA) {
            finished_ = true;
            break;
        }
        if (draining_) {
            finished_ = true;
            break;
        }

        // The decoder wants more: the next packet of our stream.
        for (;;) {
            const int read = ffmpeg::av_read_frame(format_.get(), packet_.get());
            if (read < 0) {
                if (read != AVERROR_EOF)
                    readError_ = readError_ ? readError_ : read;
                // A read error ends the input just as the end of file does, so frames still
                // buffered in the codec come out first.
                draining_ = true;
                ffmpeg::avcodec_send_packet(codec_.get(), nullptr);
                break;
            }
            if (packet_->stream_index != streamIndex_) {
                ffmpeg::av_packet_unref(packet_.get());
                continue;
            }
            const int sent = ffmpeg::avcodec_send_packet(codec_.get(), packet_.get());
            // The codec keeps its own reference to the data it accepted.
            ffmpeg::av_packet_unref(packet_.get());
            if (sent == 0 || sent == AVERROR(EAGAIN))
                break;
            if (sent == AVERROR_INVALIDDATA)
                continue; // a torn or damaged packet: skip it
            readError_ = readError_ ? readError_ : sent;
            draining_ = true;
            ffmpeg::avcodec_send_packet(codec_.get(), nullptr);
            break;
        }
    }
    return nullptr;
}

} // namespace talvo::media
