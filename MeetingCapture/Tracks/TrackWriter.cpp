#include "MeetingCapture/Tracks/TrackWriter.h"

#include "MeetingCapture/Media/Ffmpeg.h"
#include "Support/Coding/Checked.h"
#include "Support/Log.h"
#include "Support/TextRules.h"
#include "Support/Texts.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvo::capture {

TALVO_LOG_CATEGORY(lcTrackWriter, "TrackWriter")

namespace {

constexpr std::array<int, 9> fileRates{8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
// The sampling-frequency index of the ADTS header, for the rates above.
constexpr std::array<int, 13> adtsRates{96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                        22050, 16000, 12000, 11025, 8000,  7350};
constexpr int adtsHeaderLength = 7;
constexpr int adtsMaximumFrameLength = 8191; // 13 bits
// Packets that could not reach the file are kept for the next attempt, up to
// this much audio; a disk that frees space again within it loses nothing.
constexpr double backlogSeconds = 30;
// Silent frames go to the file in runs of this many per write(2).
constexpr qint64 silentFramesPerWrite = 64;

[[noreturn]] void throwFileError(const QString& what, int error)
{
    throw TrackWriteError(TrackWriteError::Kind::fileFailed, what + QStringLiteral(": ") + systemErrorText(error));
}

[[noreturn]] void throwEncodingError(const QString& what, int error)
{
    throw TrackWriteError(TrackWriteError::Kind::encodingFailed,
                          what + QStringLiteral(": ") + media::ffmpegErrorText(error));
}

[[noreturn]] void throwConversionFailed() { throw TrackWriteError(TrackWriteError::Kind::conversionFailed, {}); }

int adtsRateIndex(int rate)
{
    const auto found = std::find(adtsRates.begin(), adtsRates.end(), rate);
    return found == adtsRates.end() ? -1 : int(found - adtsRates.begin());
}

// A resampler from interleaved float audio of the source to mono float at
// the file's rate; null when FFmpeg cannot build one for that format.
media::SwrPtr makeResampler(platform::AudioFormat source, int fileRate)
{
    if (!source.isValid() || source.sampleRate > 1e7 || source.channelCount > 64)
        return {};
    const int inputRate = int(std::lround(source.sampleRate));
    if (inputRate < 1)
        return {};
    AVChannelLayout input{};
    ffmpeg::av_channel_layout_default(&input, source.channelCount);
    AVChannelLayout output = AV_CHANNEL_LAYOUT_MONO;
    SwrContext* raw = nullptr;
    const int allocated = ffmpeg::swr_alloc_set_opts2(&raw, &output, AV_SAMPLE_FMT_FLT, fileRate, &input,
                                                      AV_SAMPLE_FMT_FLT, inputRate, 0, nullptr);
    ffmpeg::av_channel_layout_uninit(&input);
    media::SwrPtr resampler(raw);
    if (allocated < 0 || !resampler || ffmpeg::swr_init(resampler.get()) < 0)
        return {};
    return resampler;
}

// The file's AAC encoder: FFmpeg's own, mono, 32 kbit/s. Its default
// "twoloop" coder searches quantisers far more thoroughly, which costs several
// times the CPU of "fast" and buys little for mono speech at 32 kbit/s; a
// recorder runs two encoders for hours beside live transcription, so "fast" it is.
media::CodecContextPtr openEncoder(int fileRate)
{
    const AVCodec* codec = ffmpeg::avcodec_find_encoder_by_name("aac");
    if (codec == nullptr)
        throwEncodingError(QStringLiteral("codificatore AAC assente"), AVERROR_ENCODER_NOT_FOUND);
    media::CodecContextPtr encoder(ffmpeg::avcodec_alloc_context3(codec));
    if (!encoder)
        throwEncodingError(QStringLiteral("memoria per il codificatore"), AVERROR(ENOMEM));
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->sample_rate = fileRate;
    encoder->ch_layout = AV_CHANNEL_LAYOUT_MONO;
    encoder->bit_rate = TrackWriter::bitRate;
    encoder->profile = FF_PROFILE_AAC_LOW;
    encoder->time_base = AVRational{1, fileRate};
    ffmpeg::av_opt_set(encoder->priv_data, "aac_coder", "fast", 0);
    media::routeFfmpegLogs();
    const int result = ffmpeg::avcodec_open2(encoder.get(), codec, nullptr);
    if (result < 0)
        throwEncodingError(QStringLiteral("apertura del codificatore AAC"), result);
    return encoder;
}

// A frame the encoder takes: one encoder frame of mono float samples.
media::FramePtr makeEncoderFrame(const AVCodecContext& encoder)
{
    media::FramePtr frame = media::makeFrame();
    if (!frame)
        throwEncodingError(QStringLiteral("memoria per il codificatore"), AVERROR(ENOMEM));
    frame->format = AV_SAMPLE_FMT_FLTP;
    frame->sample_rate = encoder.sample_rate;
    frame->nb_samples = encoder.frame_size;
    ffmpeg::av_channel_layout_copy(&frame->ch_layout, &encoder.ch_layout);
    const int result = ffmpeg::av_frame_get_buffer(frame.get(), 0);
    if (result < 0)
        throwEncodingError(QStringLiteral("buffer del codificatore"), result);
    return frame;
}

// One ADTS frame around an AAC packet, written into `bytes` (resized to fit;
// a buffer kept from frame to frame keeps its memory).
void fillAdtsFrame(QByteArray& bytes, const uint8_t* payload, int size, int rateIndex)
{
    const int length = adtsHeaderLength + size;
    if (length > adtsMaximumFrameLength)
        throwEncodingError(QStringLiteral("pacchetto AAC troppo grande"), AVERROR(EINVAL));
    bytes.resize(length);
    auto* h = reinterpret_cast<uchar*>(bytes.data());
    const int profile = 1; // AAC LC (object type 2) minus one
    const int channels = 1;
    h[0] = 0xFF;
    h[1] = 0xF1; // MPEG-4, layer 0, no CRC
    h[2] = uchar((profile << 6) | (rateIndex << 2) | (channels >> 2));
    h[3] = uchar(((channels & 3) << 6) | (length >> 11));
    h[4] = uchar((length >> 3) & 0xFF);
    h[5] = uchar(((length & 7) << 5) | 0x1F); // buffer fullness 0x7FF: variable rate
    h[6] = 0xFC;                              // one raw data block
    std::memcpy(h + adtsHeaderLength, payload, size_t(size));
}

QByteArray adtsFrame(const uint8_t* payload, int size, int rateIndex)
{
    QByteArray bytes;
    fillAdtsFrame(bytes, payload, size, rateIndex);
    return bytes;
}

// The ADTS frame of 1024 samples of digital silence, as the file's encoder
// settings code it: what a frame lost from a full backlog is replaced by. A
// fresh encoder fed zeros gives it once its priming is over.
QByteArray silentAdtsFrame(int fileRate, int rateIndex)
{
    media::CodecContextPtr encoder = openEncoder(fileRate);
    media::FramePtr frame = makeEncoderFrame(*encoder);
    media::PacketPtr packet = media::makePacket();
    if (!packet)
        throwEncodingError(QStringLiteral("memoria per il codificatore"), AVERROR(ENOMEM));
    QByteArray silent;
    int received = 0;
    for (int sent = 0; sent < 8 && received < 3; ++sent) {
        std::memset(frame->data[0], 0, size_t(encoder->frame_size) * sizeof(float));
        frame->pts = qint64(sent) * encoder->frame_size;
        int result = ffmpeg::avcodec_send_frame(encoder.get(), frame.get());
        if (result < 0)
            throwEncodingError(QStringLiteral("codifica AAC"), result);
        while ((result = ffmpeg::avcodec_receive_packet(encoder.get(), packet.get())) == 0) {
            silent = adtsFrame(packet->data, packet->size, rateIndex);
            ++received;
            ffmpeg::av_packet_unref(packet.get());
        }
        if (result != AVERROR(EAGAIN))
            throwEncodingError(QStringLiteral("codifica AAC"), result);
    }
    if (received < 3)
        throwEncodingError(QStringLiteral("codifica del silenzio"), AVERROR_BUG);
    return silent;
}

} // namespace

TrackWriteError::TrackWriteError(Kind kind, QString detail)
    : std::runtime_error(kind == Kind::conversionFailed ? std::string("capture.error.writer.conversionFailed")
                                                        : detail.toStdString())
    , kind_(kind)
    , detail_(std::move(detail))
{
}

QString TrackWriteError::description(std::optional<QLocale::Language> language) const
{
    if (kind_ == Kind::conversionFailed)
        return talvo::textFor(language, QT_TRID_NOOP("capture.error.writer.conversionFailed"));
    return detail_;
}

struct TrackWriter::State {
    QString path;
    int fd = -1;
    qint64 fileLength = 0; // bytes of whole frames in the file
    platform::AudioFormat source;
    int fileRate = 48000;
    int rateIndex = 3;
    int formatChanges = 0;

    media::CodecContextPtr encoder;
    media::FramePtr frame;
    media::PacketPtr packet;
    media::SwrPtr resampler; // null while the source is in the file's format, or when none can be built
    bool needsConversion = false;
    bool downmixOnly = false; // stereo at the file's rate: mixed here, without the resampler

    std::vector<float> pending;     // mono samples at the file's rate waiting for a whole encoder frame
    std::vector<float> converted;   // the resampler's or the downmix's output, reused
    std::vector<float> silence;     // one second of zeros, built on first use
    std::deque<QByteArray> backlog; // ADTS frames that could not be written yet
    QByteArray nextFrame;           // the frame being written, its memory kept from packet to packet
    // The frames one write of the caller's encoded, with nothing waiting
    // before them, and the length of each: sent with one write(2) before
    // the caller's write returns.
    QByteArray outgoing;
    std::vector<qsizetype> outgoingSizes;
    qsizetype backlogLimit = 0;
    // Of an outage longer than the backlog holds, the oldest frames leave the
    // backlog and the file gets as many silent frames in their place, before
    // the backlog: the track keeps the time that passed, and what follows
    // stays where it belongs.
    QByteArray silentFrame;      // one ADTS frame of silence (1024 samples)
    qint64 silencedPending = 0;  // silent frames still to write, ahead of the backlog
    qint64 silencedInOutage = 0; // frames silenced since the file last took every write
    qint64 framesWritten = 0;
    qint64 samplesEncoded = 0;

    void chooseConverter()
    {
        const bool sameRate = source.sampleRate == double(fileRate);
        needsConversion = !(sameRate && source.channelCount == 1);
        // A sink's monitor is stereo at the output's rate, which is one of the
        // file's: only the channels are mixed, which needs no resampler.
        downmixOnly = sameRate && source.channelCount == 2;
        resampler = needsConversion && !downmixOnly ? makeResampler(source, fileRate) : media::SwrPtr();
    }

    // What swresample's default matrix does to stereo at an unchanged rate:
    // each channel times 1/sqrt(2), in single precision, summed; the same
    // operations in the same order, so the same samples.
    void downmixStereo(const float* interleaved, qint64 frames)
    {
        constexpr float gain = float(M_SQRT1_2);
        converted.resize(size_t(frames));
        float* out = converted.data();
        for (qint64 i = 0; i < frames; ++i) {
            const float left = gain * interleaved[2 * i];
            const float right = gain * interleaved[2 * i + 1];
            out[i] = left + right;
        }
    }

    // Writes one whole ADTS frame, retrying once on a short write and undoing
    // a torn one, so that the file always ends on a frame boundary.
    void writeFrame(const QByteArray& bytes)
    {
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                const int error = n < 0 ? errno : ENOSPC;
                if (done > 0 && ::ftruncate(fd, fileLength) == 0)
                    ::lseek(fd, fileLength, SEEK_SET);
                throwFileError(QStringLiteral("scrittura di %1").arg(path), error);
            }
            done += n;
        }
        fileLength += bytes.size();
    }

    // The frames of the caller's write, at once; a refused write leaves them
    // at the backlog's end, where the next attempt finds them.
    void sendOutgoing()
    {
        if (outgoing.isEmpty())
            return;
        try {
            writeFrame(outgoing);
        } catch (const TrackWriteError&) {
            qsizetype at = 0;
            for (const qsizetype size : outgoingSizes) {
                keepInBacklog(QByteArray(outgoing.constData() + at, size));
                at += size;
            }
        }
        outgoing.clear();
        outgoingSizes.clear();
    }

    // Sends what is waiting, the silence that stands for the lost frames
    // first; stops at the first failure, keeping the rest in order.
    void writeBacklog()
    {
        sendOutgoing();
        while (silencedPending > 0) {
            const qint64 run = std::min(silencedPending, silentFramesPerWrite);
            writeFrame(silentFrame.repeated(run));
            silencedPending -= run;
        }
        while (!backlog.empty()) {
            writeFrame(backlog.front());
            backlog.pop_front();
        }
        if (silencedInOutage > 0) {
            qCWarning(lcTrackWriter).noquote()
                << QStringLiteral(
                       "Traccia %1: il file accetta di nuovo scritture, %2 s di audio sostituiti da silenzio")
                       .arg(path, QString::number(double(silencedInOutage * encoder->frame_size) / fileRate, 'f', 1));
            silencedInOutage = 0;
        }
    }

    // A packet goes out with the others of the caller's write when nothing
    // waits before it; when earlier frames still wait, or their write fails,
    // it joins the backlog, which the caller tries again (and reports) when
    // the buffer is done.
    void queueFrame(const AVPacket& encoded)
    {
        fillAdtsFrame(nextFrame, encoded.data, encoded.size, rateIndex);
        if (backlog.empty() && silencedPending == 0) {
            outgoing.append(nextFrame);
            outgoingSizes.push_back(nextFrame.size());
            return;
        }
        keepInBacklog(QByteArray(nextFrame.constData(), nextFrame.size()));
    }

    void keepInBacklog(QByteArray frame)
    {
        if (qsizetype(backlog.size()) >= backlogLimit) {
            // The oldest audio is lost; silence of its length takes its place.
            backlog.pop_front();
            ++silencedPending;
            // One line an outage, not one per packet (some 47 a second).
            if (silencedInOutage++ == 0)
                qCWarning(lcTrackWriter).noquote()
                    << QStringLiteral("Traccia %1: il file non accetta scritture da %2 s, l'audio più vecchio diventa "
                                      "silenzio")
                           .arg(path)
                           .arg(backlogSeconds);
        }
        backlog.push_back(std::move(frame));
    }

    void receivePackets()
    {
        for (;;) {
            const int result = ffmpeg::avcodec_receive_packet(encoder.get(), packet.get());
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return;
            if (result < 0)
                throwEncodingError(QStringLiteral("codifica AAC"), result);
            queueFrame(*packet);
            ffmpeg::av_packet_unref(packet.get());
        }
    }

    void encode(const float* samples, int count)
    {
        int result = ffmpeg::av_frame_make_writable(frame.get());
        if (result < 0)
            throwEncodingError(QStringLiteral("buffer del codificatore"), result);
        frame->nb_samples = count;
        std::memcpy(frame->data[0], samples, size_t(count) * sizeof(float));
        frame->pts = samplesEncoded;
        result = ffmpeg::avcodec_send_frame(encoder.get(), frame.get());
        if (result < 0)
            throwEncodingError(QStringLiteral("codifica AAC"), result);
        samplesEncoded += count;
        receivePackets();
    }

    // Takes mono samples at the file's rate; encodes every whole frame.
    void append(const float* samples, qint64 count)
    {
        pending.insert(pending.end(), samples, samples + count);
        const auto frameSize = size_t(encoder->frame_size);
        size_t used = 0;
        while (pending.size() - used >= frameSize) {
            encode(pending.data() + used, int(frameSize));
            used += frameSize;
        }
        pending.erase(pending.begin(), pending.begin() + qsizetype(used));
    }

    // Runs the resampler; `input` null drains what it holds. Returns frames out.
    qint64 convert(const float* input, int inputFrames)
    {
        const int capacity = ffmpeg::swr_get_out_samples(resampler.get(), inputFrames);
        if (capacity < 0)
            throwConversionFailed();
        converted.resize(size_t(capacity) + 1024);
        auto* out = reinterpret_cast<uint8_t*>(converted.data());
        const auto* in = reinterpret_cast<const uint8_t*>(input);
        const int produced = ffmpeg::swr_convert(resampler.get(), &out, int(converted.size()), input ? &in : nullptr,
                                                 input ? inputFrames : 0);
        if (produced < 0)
            throwConversionFailed();
        return produced;
    }

    void drainResampler()
    {
        if (!resampler)
            return;
        const qint64 produced = convert(nullptr, 0);
        if (produced > 0) {
            append(converted.data(), produced);
            framesWritten += produced;
        }
    }

    void finish()
    {
        drainResampler();
        if (!pending.empty()) {
            // The last frame may be short: the encoder pads it.
            encode(pending.data(), int(pending.size()));
            pending.clear();
        }
        const int result = ffmpeg::avcodec_send_frame(encoder.get(), nullptr);
        if (result < 0 && result != AVERROR_EOF)
            throwEncodingError(QStringLiteral("chiusura del codificatore"), result);
        receivePackets();
        writeBacklog();
        if (::fsync(fd) != 0)
            throwFileError(QStringLiteral("sincronizzazione di %1").arg(path), errno);
    }
};

TrackWriter::TrackWriter(const QString& path, platform::AudioFormat sourceFormat) : d_(std::make_unique<State>())
{
    QString unavailable;
    if (!ffmpeg::load(&unavailable))
        throw TrackWriteError(TrackWriteError::Kind::encodingFailed, unavailable);
    d_->path = path;
    d_->source = sourceFormat;
    d_->fileRate = fileSampleRate(sourceFormat.sampleRate);
    d_->rateIndex = adtsRateIndex(d_->fileRate);
    d_->backlogLimit = qsizetype(std::ceil(backlogSeconds * d_->fileRate / 1024.0));

    d_->encoder = openEncoder(d_->fileRate);
    d_->frame = makeEncoderFrame(*d_->encoder);
    d_->packet = media::makePacket();
    if (!d_->packet)
        throwEncodingError(QStringLiteral("memoria per il codificatore"), AVERROR(ENOMEM));
    d_->silentFrame = silentAdtsFrame(d_->fileRate, d_->rateIndex);

    const QByteArray encodedPath = QFile::encodeName(path);
    d_->fd = ::open(encodedPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (d_->fd < 0)
        throwFileError(QStringLiteral("apertura di %1").arg(path), errno);
    // A file left by an earlier run keeps its mode on O_TRUNC: meeting audio is private.
    struct stat info {};
    if (::fstat(d_->fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0077) != 0)
        ::fchmod(d_->fd, 0600);

    d_->chooseConverter();
}

TrackWriter::~TrackWriter()
{
    if (!d_ || d_->fd < 0)
        return;
    try {
        d_->finish();
    } catch (const TrackWriteError& error) {
        qCWarning(lcTrackWriter) << "Chiusura della traccia" << d_->path << "incompleta:" << error.detail();
    }
    ::close(d_->fd);
}

int TrackWriter::fileSampleRate(double sourceRate)
{
    for (int rate : fileRates) {
        if (sourceRate == double(rate))
            return rate;
    }
    return 48000;
}

qint64 TrackWriter::framesWritten() const { return d_->framesWritten; }

platform::AudioFormat TrackWriter::targetFormat() const { return {double(d_->fileRate), 1}; }

QString TrackWriter::path() const { return d_->path; }

platform::AudioFormat TrackWriter::sourceFormat() const { return d_->source; }

int TrackWriter::formatChanges() const { return d_->formatChanges; }

bool TrackWriter::isConverting() const { return d_->needsConversion; }

void TrackWriter::write(const platform::PcmView& buffer)
{
    State& d = *d_;
    if (buffer.format != d.source) {
        // Whatever the old resampler still holds belongs before this buffer.
        try {
            d.drainResampler();
        } catch (const TrackWriteError&) {
            // Its tail is lost; the new format must still be followed.
        }
        d.source = buffer.format;
        d.chooseConverter();
        d.formatChanges += 1;
    }
    if (buffer.frameLength <= 0)
        return;
    if (buffer.samples == nullptr || !buffer.format.isValid())
        throwConversionFailed();

    // Earlier packets first: once the file takes writes again, the backlog
    // is emptied before this buffer's packets join it.
    try {
        d.writeBacklog();
    } catch (const TrackWriteError&) {
        // Still refused. The buffer is encoded all the same: its packets
        // wait behind the earlier ones, and it counts as written.
    }
    if (!d.needsConversion) {
        d.append(buffer.samples, buffer.frameLength);
        d.framesWritten += buffer.frameLength;
    } else if (d.downmixOnly) {
        d.downmixStereo(buffer.samples, buffer.frameLength);
        d.append(d.converted.data(), buffer.frameLength);
        d.framesWritten += buffer.frameLength;
    } else {
        if (!d.resampler || buffer.frameLength > std::numeric_limits<int>::max() / 4)
            throwConversionFailed();
        const qint64 produced = d.convert(buffer.samples, int(buffer.frameLength));
        if (produced > 0) {
            d.append(d.converted.data(), produced);
            d.framesWritten += produced;
        }
    }
    d.writeBacklog();
}

void TrackWriter::writeSilence(double seconds)
{
    State& d = *d_;
    const double exact = double(d.fileRate) * seconds;
    if (std::isnan(exact) || exact <= 0)
        return;
    const std::optional<qint64> frames = roundedInteger<qint64>(exact);
    if (!frames)
        throwConversionFailed();
    if (*frames <= 0)
        return;
    if (d.silence.empty())
        d.silence.assign(size_t(d.fileRate), 0.0f);
    // Earlier packets first, as for a buffer: once the file takes writes
    // again, the backlog is emptied before the silence joins it.
    try {
        d.writeBacklog();
    } catch (const TrackWriteError&) {
        // Still refused: the silence waits behind the earlier packets.
    }
    if (d.resampler) {
        // The audio before the gap, still inside the resampler, goes before the
        // silence; the audio after the gap starts a fresh resampler.
        d.drainResampler();
        d.resampler = makeResampler(d.source, d.fileRate);
    }
    qint64 remaining = *frames;
    while (remaining > 0) {
        const qint64 slice = std::min<qint64>(remaining, qint64(d.silence.size()));
        d.append(d.silence.data(), slice);
        d.framesWritten += slice;
        remaining -= slice;
    }
    d.writeBacklog();
}

void TrackWriter::flush()
{
    State& d = *d_;
    d.writeBacklog();
    if (::fsync(d.fd) != 0)
        throwFileError(QStringLiteral("sincronizzazione di %1").arg(d.path), errno);
}

} // namespace talvo::capture
