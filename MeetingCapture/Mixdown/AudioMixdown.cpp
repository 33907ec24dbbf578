#include "MeetingCapture/Mixdown/AudioMixdown.h"

#include "MeetingCapture/Media/AudioDecoding.h"
#include "MeetingCapture/Media/Ffmpeg.h"
#include "MeetingCapture/Mixdown/AudioFileCheck.h"
#include "Support/Async/OnWorkerThread.h"
#include "Support/Log.h"
#include "Support/SafeFiles.h"
#include "Support/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace talvo::capture {

TALVO_LOG_CATEGORY(lcAudioMixdown, "AudioMixdown")

AudioMixdownError::AudioMixdownError(Kind kind, QString detail)
    : std::runtime_error("errore del missaggio audio"), kind_(kind), detail_(std::move(detail))
{
}

QString AudioMixdownError::description() const
{
    switch (kind_) {
    case Kind::exportFailed:
        return text("capture.error.mixdown.failed %@", detail_);
    case Kind::unreadableTrack:
        return text("capture.error.mixdown.unreadable %@", detail_);
    case Kind::noInput:
        return text("capture.error.mixdown.noTracks");
    case Kind::outputNotRemovable:
    case Kind::invalidIdentifier:
        return text("capture.error.mixdown.failed %@", detail_);
    }
    return {};
}

namespace {

using media::AudioDecoder;

[[noreturn]] void exportFailed(const QString& reason)
{
    throw AudioMixdownError(AudioMixdownError::Kind::exportFailed, reason);
}

void check(int result, const char* step)
{
    if (result < 0)
        exportFailed(QStringLiteral("%1: %2").arg(QLatin1String(step), media::ffmpegErrorText(result)));
}

void throwIfCancelled(const CancellationToken& cancel)
{
    if (cancel.isCancelled())
        exportFailed(QStringLiteral("esportazione annullata"));
}

// An ".m4a" written under a temporary sibling name and moved into place only
// when complete, so the output path never holds half a file.
class M4aOutput {
public:
    explicit M4aOutput(const QString& target)
        : target_(target)
        , temporary_(QFileInfo(target).absolutePath() + QStringLiteral("/.") + QFileInfo(target).fileName()
                     + QStringLiteral(".tmp-") + QString::number(QRandomGenerator::system()->generate64(), 16))
    {
        media::routeFfmpegLogs();
        AVFormatContext* raw = nullptr;
        const QByteArray path = QFile::encodeName(temporary_);
        check(avformat_alloc_output_context2(&raw, nullptr, "ipod", path.constData()), "contenitore m4a");
        context_.reset(raw);
        // FFmpeg creates its files 0666 under the umask, readable by every
        // local user; meeting audio is private like the tracks it comes
        // from. The file is created here, exclusively and 0600, and FFmpeg
        // then opens it and keeps its mode.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            exportFailed(QStringLiteral("creazione del file: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        ::close(fd);
        opened_ = true;
        check(avio_open(&context_->pb, path.constData(), AVIO_FLAG_WRITE), "apertura del file");
    }

    ~M4aOutput()
    {
        context_.reset();
        if (opened_ && !committed_)
            QFile::remove(temporary_);
    }

    AVFormatContext* get() const { return context_.get(); }

    // Trailer, flush to disk, move into place.
    void commit()
    {
        check(av_write_trailer(context_.get()), "chiusura del contenitore");
        avio_flush(context_->pb);
        const int fd = ::open(QFile::encodeName(temporary_).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
        context_.reset();
        if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) != 0)
            exportFailed(QString::fromLocal8Bit(std::strerror(errno)));
        committed_ = true;
    }

private:
    QString target_;
    QString temporary_;
    media::FormatOutputPtr context_;
    bool opened_ = false;
    bool committed_ = false;
};

// One input's packets copied unchanged into an ".m4a" (ADTS headers become
// the MPEG-4 form through the muxer's automatic bitstream filter).
void remux(const QString& input, const QString& output, const CancellationToken& cancel)
{
    int code = 0;
    media::FormatInputPtr source = media::openInput(input, &code);
    if (!source)
        exportFailed(media::ffmpegErrorText(code));
    const int index = av_find_best_stream(source.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0)
        exportFailed(QStringLiteral("nessuna traccia audio"));
    const AVStream* in = source->streams[index];

    M4aOutput target(output);
    AVStream* out = avformat_new_stream(target.get(), nullptr);
    if (out == nullptr)
        exportFailed(QStringLiteral("traccia di composizione non creata"));
    check(avcodec_parameters_copy(out->codecpar, in->codecpar), "parametri della traccia");
    out->codecpar->codec_tag = 0;
    out->time_base = in->time_base;
    check(avformat_write_header(target.get(), nullptr), "intestazione");

    media::PacketPtr packet = media::makePacket();
    qint64 copied = 0;
    for (;;) {
        throwIfCancelled(cancel);
        const int read = av_read_frame(source.get(), packet.get());
        if (read == AVERROR_EOF)
            break;
        check(read, "lettura");
        if (packet->stream_index != index) {
            av_packet_unref(packet.get());
            continue;
        }
        packet->stream_index = out->index;
        av_packet_rescale_ts(packet.get(), in->time_base, out->time_base);
        packet->pos = -1;
        check(av_interleaved_write_frame(target.get(), packet.get()), "scrittura");
        ++copied;
    }
    if (copied == 0)
        exportFailed(QStringLiteral("nessun pacchetto audio"));
    target.commit();
}

// One input of the overlay: decoded and converted to the mix's format, with
// the samples not yet mixed.
struct MixInput {
    std::unique_ptr<AudioDecoder> decoder;
    media::SwrPtr resampler;
    std::vector<float> pending; // interleaved, the mix's channels
    size_t consumed = 0;        // frames of `pending` already mixed
    bool ended = false;

    size_t available(int channels) const { return pending.size() / channels - consumed; }
};

void refill(MixInput& input, int channels, size_t wanted)
{
    // Drop what was mixed before reading more.
    if (input.consumed > 0) {
        input.pending.erase(input.pending.begin(),
                            input.pending.begin() + static_cast<ptrdiff_t>(input.consumed) * channels);
        input.consumed = 0;
    }
    while (!input.ended && input.available(channels) < wanted) {
        const AVFrame* frame = input.decoder->nextFrame();
        const int inSamples = frame ? frame->nb_samples : 0;
        const int room = swr_get_out_samples(input.resampler.get(), inSamples);
        if (room < 0)
            check(room, "conversione");
        const size_t before = input.pending.size();
        input.pending.resize(before + static_cast<size_t>(std::max(room, 0)) * channels);
        uint8_t* out = reinterpret_cast<uint8_t*>(input.pending.data() + before);
        const int converted = frame ? swr_convert(input.resampler.get(), &out, room,
                                                  const_cast<const uint8_t**>(frame->extended_data), inSamples)
                                    : swr_convert(input.resampler.get(), &out, room, nullptr, 0);
        check(converted, "conversione");
        input.pending.resize(before + static_cast<size_t>(converted) * channels);
        if (!frame && converted == 0)
            input.ended = true;
    }
}

QString overlay(const QStringList& usable, const QString& output, const CancellationToken& cancel)
{
    std::vector<MixInput> inputs;
    inputs.reserve(usable.size());
    int outRate = 0;
    int outChannels = 1;
    for (const QString& path : usable) {
        QString reason;
        std::unique_ptr<AudioDecoder> decoder = AudioDecoder::open(path, &reason);
        if (!decoder) {
            // A file without an audio track fails the whole mix.
            throw AudioMixdownError(AudioMixdownError::Kind::unreadableTrack, QFileInfo(path).fileName());
        }
        outRate = std::max(outRate, decoder->sampleRate());
        outChannels = std::max(outChannels, std::min(decoder->channels(), 2));
        inputs.push_back(MixInput{std::move(decoder), {}, {}, 0, false});
    }

    AVChannelLayout layout{};
    av_channel_layout_default(&layout, outChannels);
    for (MixInput& input : inputs) {
        SwrContext* raw = nullptr;
        AVChannelLayout inLayout = input.decoder->channelLayout(); // read only; FFmpeg 5.1 takes it non-const
        check(swr_alloc_set_opts2(&raw, &layout, AV_SAMPLE_FMT_FLT, outRate, &inLayout, input.decoder->sampleFormat(),
                                  input.decoder->sampleRate(), 0, nullptr),
              "conversione");
        input.resampler.reset(raw);
        check(swr_init(input.resampler.get()), "conversione");
    }

    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (codec == nullptr)
        exportFailed(QStringLiteral("preset non disponibile"));
    media::CodecContextPtr encoder(avcodec_alloc_context3(codec));
    if (!encoder)
        exportFailed(media::ffmpegErrorText(AVERROR(ENOMEM)));
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->sample_rate = outRate;
    check(av_channel_layout_copy(&encoder->ch_layout, &layout), "formato");
    encoder->bit_rate = 64000 * outChannels;
    encoder->time_base = AVRational{1, outRate};

    M4aOutput target(output);
    if (target.get()->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(encoder.get(), codec, nullptr), "codificatore AAC");
    AVStream* stream = avformat_new_stream(target.get(), nullptr);
    if (stream == nullptr)
        exportFailed(QStringLiteral("traccia di composizione non creata"));
    check(avcodec_parameters_from_context(stream->codecpar, encoder.get()), "parametri della traccia");
    stream->time_base = encoder->time_base;
    check(avformat_write_header(target.get(), nullptr), "intestazione");

    media::PacketPtr packet = media::makePacket();
    const auto drain = [&] {
        for (;;) {
            const int received = avcodec_receive_packet(encoder.get(), packet.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return;
            check(received, "codifica");
            packet->stream_index = stream->index;
            av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
            check(av_interleaved_write_frame(target.get(), packet.get()), "scrittura");
        }
    };

    const size_t block = encoder->frame_size > 0 ? static_cast<size_t>(encoder->frame_size) : 1024;
    media::FramePtr frame = media::makeFrame();
    std::vector<float> mixed(block * outChannels);
    int64_t written = 0;
    for (;;) {
        throwIfCancelled(cancel);
        size_t longest = 0;
        for (MixInput& input : inputs) {
            refill(input, outChannels, block);
            longest = std::max(longest, std::min(block, input.available(outChannels)));
        }
        if (longest == 0)
            break; // every input has ended

        // Every input starts at time zero: the samples at the same position
        // add up; an input that has ended adds silence.
        std::fill(mixed.begin(), mixed.end(), 0.0f);
        for (MixInput& input : inputs) {
            const size_t count = std::min(longest, input.available(outChannels));
            const float* source = input.pending.data() + input.consumed * outChannels;
            for (size_t i = 0; i < count * outChannels; ++i)
                mixed[i] += source[i];
            input.consumed += count;
        }

        av_frame_unref(frame.get());
        frame->nb_samples = static_cast<int>(longest);
        frame->format = AV_SAMPLE_FMT_FLTP;
        frame->sample_rate = outRate;
        check(av_channel_layout_copy(&frame->ch_layout, &layout), "formato");
        check(av_frame_get_buffer(frame.get(), 0), "memoria");
        for (int c = 0; c < outChannels; ++c) {
            auto* plane = reinterpret_cast<float*>(frame->extended_data[c]);
            for (size_t i = 0; i < longest; ++i)
                plane[i] = std::clamp(mixed[i * outChannels + c], -1.0f, 1.0f);
        }
        frame->pts = written;
        written += static_cast<int64_t>(longest);
        check(avcodec_send_frame(encoder.get(), frame.get()), "codifica");
        drain();
    }
    check(avcodec_send_frame(encoder.get(), nullptr), "codifica");
    drain();
    av_channel_layout_uninit(&layout);
    if (written == 0)
        exportFailed(QStringLiteral("nessun campione audio"));
    target.commit();
    return output;
}

} // namespace

QString AudioMixdown::outputURL(const QString& folder, const QString& meetingID)
{
    if (!isValidIdentifier(meetingID)) {
        qCCritical(lcAudioMixdown).noquote()
            << QStringLiteral("Identificativo della riunione non valido per il missaggio: «%1»").arg(meetingID);
        throw AudioMixdownError(AudioMixdownError::Kind::invalidIdentifier, meetingID);
    }
    return QDir(folder).filePath(meetingID + QStringLiteral("-mix.m4a"));
}

AudioMixdown::Plan AudioMixdown::plan(const QStringList& tracks, const ReadabilityTest& isUsable)
{
    Plan result;
    for (const QString& track : tracks) {
        if (!QFileInfo::exists(track))
            continue;
        (isUsable(track) ? result.usable : result.skipped).append(track);
    }
    if (result.usable.isEmpty()) {
        if (result.skipped.isEmpty())
            throw AudioMixdownError(AudioMixdownError::Kind::noInput);
        QStringList names;
        for (const QString& skipped : std::as_const(result.skipped))
            names.append(QFileInfo(skipped).fileName());
        throw AudioMixdownError(AudioMixdownError::Kind::unreadableTrack, names.join(QStringLiteral(", ")));
    }
    return result;
}

QString AudioMixdown::exportNow(const QStringList& usable, const QString& output, const CancellationToken& cancel)
{
    if (usable.isEmpty())
        throw AudioMixdownError(AudioMixdownError::Kind::noInput);
    if (usable.size() == 1 && QFileInfo(usable.first()).suffix().toLower() == QLatin1String("m4a"))
        return usable.first();

    if (QFileInfo::exists(output) || QFileInfo(output).isSymLink()) {
        if (!QFile::remove(output))
            throw AudioMixdownError(
                AudioMixdownError::Kind::outputNotRemovable,
                QStringLiteral("«%1»: %2").arg(output, QString::fromLocal8Bit(std::strerror(errno))));
    }

    if (usable.size() == 1) {
        try {
            remux(usable.first(), output, cancel);
            return output;
        } catch (const AudioMixdownError& error) {
            if (cancel.isCancelled())
                throw;
            qCWarning(lcAudioMixdown).noquote()
                << QStringLiteral("Copia senza ricodifica non riuscita, si ricodifica: %1").arg(error.detail());
            QFile::remove(output);
        }
    }
    return overlay(usable, output, cancel);
}

AudioMixdown::Result AudioMixdown::mixNow(const QStringList& tracks, const QString& output,
                                          const CancellationToken& cancel)
{
    Plan planned = plan(tracks, AudioFileCheck::isReadable);
    QString url = exportNow(planned.usable, output, cancel);
    return Result{std::move(url), std::move(planned)};
}

QCoro::Task<AudioMixdown::Result> AudioMixdown::mix(QStringList tracks, QString output, CancellationToken cancel)
{
    auto mixing = onWorkerThread<Result>(
        [tracks = std::move(tracks), output = std::move(output), cancel] { return mixNow(tracks, output, cancel); });
    co_return co_await mixing;
}

QCoro::Task<AudioMixdown::Result> AudioMixdown::mixRequiringAll(QStringList tracks, QString output,
                                                                CancellationToken cancel)
{
    auto mixing = onWorkerThread<Result>([tracks = std::move(tracks), output = std::move(output), cancel] {
        Plan planned = plan(tracks, AudioFileCheck::isReadable);
        if (!planned.skipped.isEmpty())
            throw AudioMixdownError(AudioMixdownError::Kind::unreadableTrack,
                                    QFileInfo(planned.skipped.first()).fileName());
        QString url = exportNow(planned.usable, output, cancel);
        return Result{std::move(url), std::move(planned)};
    });
    co_return co_await mixing;
}

} // namespace talvo::capture
