/*
 * Decides whether a recording is worth shrinking, then runs a chain of demuxer, decoder,
 * resampler, FIFO, AAC encoder and muxer on a detached thread while a coroutine on the caller's
 * side watches it. Both sides share a TranscodeSession: the thread counts encoded blocks in it,
 * the watch reads that count, and the first call of finish() fixes the result and wakes
 * transcode(). Cancelling is cooperative, noticed by FFmpeg's input reads and by checks in the
 * conversion, so the thread can outlive the call that started it and shares ownership of the
 * session.
 */
#include "Networking/AudioTranscoder.h"

#include "Support/Async/OnWorkerThread.h"
#include "Support/Async/WorkCompletion.h"
#include "Support/Ffmpeg/FfmpegLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUuid>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace talvo::net {

namespace {

// One conversion, shared by its thread and its stall watch.
struct TranscodeSession {
    // Guards finished and succeeded, which have to change together; the two atomics are read
    // without it, one of them from inside FFmpeg's reads.
    std::mutex lock;
    bool finished = false;
    bool succeeded = false;
    // Blocks encoded so far; the stall watch times the gaps between changes.
    std::atomic<std::uint64_t> progress{0};
    // Asked of FFmpeg's blocking reads and of the conversion loop.
    std::atomic<bool> cancelled{false};
    WorkCompletion done;

    // Ends the conversion once; later calls do nothing. True for the call that ended it.
    bool finish(bool success)
    {
        {
            std::lock_guard guard(lock);
            if (finished)
                return false;
            finished = true;
            succeeded = success;
        }
        // After a stall the thread may still be working; this makes its next check or interrupted
        // read give up.
        if (!success)
            cancelled.store(true);
        // Signalled after the result is stored and the lock released, because the coroutine it
        // wakes takes the same lock to read succeeded.
        done.markFinished();
        return true;
    }
    bool isFinished()
    {
        std::lock_guard guard(lock);
        return finished;
    }
};

// FFmpeg's close functions take the address of a pointer and null it; in these deleters that is
// only the local copy, as the unique_ptr has already let go.
struct TranscodeInputCloser {
    void operator()(AVFormatContext* context) const { ffmpeg::avformat_close_input(&context); }
};
struct TranscodeOutputCloser {
    void operator()(AVFormatContext* context) const
    {
        // Null when the file was never opened or when transcodeInto has already closed it, so it
        // is not closed twice.
        if (context->pb)
            ffmpeg::avio_closep(&context->pb);
        ffmpeg::avformat_free_context(context);
    }
};
struct TranscodeCodecCloser {
    void operator()(AVCodecContext* context) const { ffmpeg::avcodec_free_context(&context); }
};
struct TranscodeFrameCloser {
    void operator()(AVFrame* frame) const { ffmpeg::av_frame_free(&frame); }
};
struct TranscodePacketCloser {
    void operator()(AVPacket* packet) const { ffmpeg::av_packet_free(&packet); }
};
struct TranscodeResamplerCloser {
    void operator()(SwrContext* context) const { ffmpeg::swr_free(&context); }
};
struct TranscodeFifoCloser {
    void operator()(AVAudioFifo* fifo) const { ffmpeg::av_audio_fifo_free(fifo); }
};

// FFmpeg polls this during blocking input operations; a non-zero result makes the pending one
// fail.
int interruptTranscodeWhenCancelled(void* opaque)
{
    return static_cast<TranscodeSession*>(opaque)->cancelled.load() ? 1 : 0;
}

std::unique_ptr<AVFormatContext, TranscodeInputCloser> openTranscodeInput(const QString& path,
                                                                          TranscodeSession* session)
{
    AVFormatContext* raw = ffmpeg::avformat_alloc_context();
    if (!raw)
        return nullptr;
    // Set before opening, since opening already reads and could block. Without a session, as when
    // only measuring, nothing can interrupt the reads.
    if (session) {
        raw->interrupt_callback.callback = &interruptTranscodeWhenCancelled;
        raw->interrupt_callback.opaque = session;
    }
    const QByteArray name = QFile::encodeName(path);
    if (ffmpeg::avformat_open_input(&raw, name.constData(), nullptr, nullptr) < 0)
        return nullptr; // frees the context
    std::unique_ptr<AVFormatContext, TranscodeInputCloser> input(raw);
    if (ffmpeg::avformat_find_stream_info(input.get(), nullptr) < 0)
        return nullptr;
    return input;
}

// The whole conversion, on its own thread. False on any failure and when the
// session was cancelled; the caller removes the destination then.
bool transcodeInto(const QString& sourcePath, const QString& destinationPath, TranscodeSession& session)
{
    // Without FFmpeg there is no copy to make; the loader has logged which library is missing.
    if (!ffmpeg::load())
        return false;
    ffmpeg::av_log_set_level(AV_LOG_QUIET);
    // The destination exists from the start, so that nothing can create it
    // after a failure was reported and the file removed.
    std::unique_ptr<AVFormatContext, TranscodeOutputCloser> output;
    {
        // The closer takes over as soon as the context exists, so each later return also closes
        // the file. Being declared first, the output is released after the codecs and buffers
        // below.
        AVFormatContext* raw = nullptr;
        const QByteArray name = QFile::encodeName(destinationPath);
        if (ffmpeg::avformat_alloc_output_context2(&raw, nullptr, "ipod", name.constData()) < 0 || !raw)
            return false;
        output.reset(raw);
        if (session.cancelled.load() || ffmpeg::avio_open(&output->pb, name.constData(), AVIO_FLAG_WRITE) < 0)
            return false;
    }

    const auto input = openTranscodeInput(sourcePath, &session);
    if (!input || session.cancelled.load())
        return false;
    // Serves only as a check that FFmpeg finds a usable audio stream; the one converted is the
    // first in file order, found by the loop.
    const int streamIndex = ffmpeg::av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    int first = -1;
    for (unsigned i = 0; i < input->nb_streams; ++i)
        if (input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            first = static_cast<int>(i);
            break;
        }
    if (streamIndex < 0 || first < 0)
        return false;
    AVStream* source = input->streams[first];
    const AVCodec* decoderCodec = ffmpeg::avcodec_find_decoder(source->codecpar->codec_id);
    if (!decoderCodec)
        return false;
    std::unique_ptr<AVCodecContext, TranscodeCodecCloser> decoder(ffmpeg::avcodec_alloc_context3(decoderCodec));
    if (!decoder || ffmpeg::avcodec_parameters_to_context(decoder.get(), source->codecpar) < 0
        || ffmpeg::avcodec_open2(decoder.get(), decoderCodec, nullptr) < 0)
        return false;
    // Some sources give a channel count without saying which speakers they are. The default for
    // that count, stereo for 2, gives the resampler a layout to mix down from.
    if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        ffmpeg::av_channel_layout_default(&decoder->ch_layout, decoder->ch_layout.nb_channels);

    const AVCodec* encoderCodec = ffmpeg::avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!encoderCodec)
        return false;
    std::unique_ptr<AVCodecContext, TranscodeCodecCloser> encoder(ffmpeg::avcodec_alloc_context3(encoderCodec));
    if (!encoder)
        return false;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO; // FFmpeg 5.1 takes layouts non-const
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->sample_rate = AudioTranscoder::sampleRate;
    encoder->bit_rate = AudioTranscoder::bitRate;
    encoder->time_base = AVRational{1, AudioTranscoder::sampleRate};
    if (ffmpeg::av_channel_layout_copy(&encoder->ch_layout, &mono) < 0)
        return false;
    // Such containers keep the codec's setup data in their header instead of in the packets. The
    // flag has to be set before the encoder is opened, because that is when the data is produced.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (ffmpeg::avcodec_open2(encoder.get(), encoderCodec, nullptr) < 0)
        return false;
    AVStream* target = ffmpeg::avformat_new_stream(output.get(), nullptr);
    // Copied after the encoder was opened, so that the stream also gets what opening filled in.
    if (!target || ffmpeg::avcodec_parameters_from_context(target->codecpar, encoder.get()) < 0)
        return false;
    target->time_base = encoder->time_base;
    if (ffmpeg::avformat_write_header(output.get(), nullptr) < 0)
        return false;

    SwrContext* rawResampler = nullptr;
    if (ffmpeg::swr_alloc_set_opts2(&rawResampler, &mono, AV_SAMPLE_FMT_FLTP, AudioTranscoder::sampleRate,
                                    &decoder->ch_layout, decoder->sample_fmt, decoder->sample_rate, 0, nullptr)
        < 0)
        return false;
    std::unique_ptr<SwrContext, TranscodeResamplerCloser> resampler(rawResampler);
    if (ffmpeg::swr_init(resampler.get()) < 0)
        return false;
    // The number of samples the encoder wants per block; 0 means it takes any number. A block of
    // 1024 samples at 22,050 Hz lasts about 46 ms.
    const int frameSize = encoder->frame_size > 0 ? encoder->frame_size : 1024;
    // Decoded frames seldom match the encoder's block size, so the FIFO regroups them. Its
    // capacity is only a start: writing enlarges it when needed.
    std::unique_ptr<AVAudioFifo, TranscodeFifoCloser> fifo(
        ffmpeg::av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, 1, frameSize * 4));
    std::unique_ptr<AVPacket, TranscodePacketCloser> packet(ffmpeg::av_packet_alloc());
    std::unique_ptr<AVFrame, TranscodeFrameCloser> decoded(ffmpeg::av_frame_alloc());
    std::unique_ptr<AVFrame, TranscodeFrameCloser> block(ffmpeg::av_frame_alloc());
    if (!fifo || !packet || !decoded || !block)
        return false;
    block->nb_samples = frameSize;
    block->format = AV_SAMPLE_FMT_FLTP;
    block->sample_rate = AudioTranscoder::sampleRate;
    if (ffmpeg::av_channel_layout_copy(&block->ch_layout, &mono) < 0 || ffmpeg::av_frame_get_buffer(block.get(), 0) < 0)
        return false;
    std::vector<float> converted; // the resampler's output, reused from frame to frame

    // Samples sent to the encoder so far. As the encoder's time base is 1/22,050 s, this is also
    // the next block's timestamp.
    int64_t written = 0;
    // Moves the finished packets from the encoder to the file. EAGAIN (it wants more input) and
    // EOF (it has been flushed) are the normal ends, not failures.
    const auto drainEncoder = [&]() -> bool {
        for (;;) {
            const int received = ffmpeg::avcodec_receive_packet(encoder.get(), packet.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return true;
            if (received < 0)
                return false;
            packet->stream_index = target->index;
            // Writing the header may have replaced the time base requested for the stream, so
            // timestamps are converted even though both started out equal.
            ffmpeg::av_packet_rescale_ts(packet.get(), encoder->time_base, target->time_base);
            if (ffmpeg::av_interleaved_write_frame(output.get(), packet.get()) < 0)
                return false;
        }
    };
    // Encodes whole blocks from the FIFO (and the rest at the end).
    const auto encodeBlocks = [&](bool flush) -> bool {
        // With 2,500 samples waiting and blocks of 1024, two blocks go out and 452 samples stay
        // for the next call; with flush they follow as a short block. Only the last block may be
        // short, so flush belongs at the very end.
        while (ffmpeg::av_audio_fifo_size(fifo.get()) >= frameSize
               || (flush && ffmpeg::av_audio_fifo_size(fifo.get()) > 0)) {
            const int count = std::min(frameSize, ffmpeg::av_audio_fifo_size(fifo.get()));
            // One buffer for every block, unless the encoder still holds it.
            block->nb_samples = frameSize;
            if (ffmpeg::av_frame_make_writable(block.get()) < 0)
                return false;
            // Shortened only now: if the encoder still held the buffer, the call above allocated a
            // new one sized by nb_samples, which has to be the full block.
            block->nb_samples = count;
            if (ffmpeg::av_audio_fifo_read(fifo.get(), reinterpret_cast<void**>(block->data), count) < count)
                return false;
            block->pts = written;
            written += count;
            // Draining after each block keeps the encoder ready to accept the next one.
            if (ffmpeg::avcodec_send_frame(encoder.get(), block.get()) < 0 || !drainEncoder())
                return false;
            // The only sign of life the stall watch sees; time spent opening or probing the source
            // counts as no progress.
            session.progress.fetch_add(1);
        }
        return true;
    };
    // Converts one decoded frame to mono at the target rate and queues it; a null frame fetches
    // what the resampler still holds back.
    const auto resampleInto = [&](const AVFrame* frame) -> bool {
        const int inSamples = frame ? frame->nb_samples : 0;
        // An upper bound that includes samples held from earlier calls, so the buffer cannot be
        // too small. For 1024 samples at 48,000 Hz the new ones alone make about 470.
        const int room = ffmpeg::swr_get_out_samples(resampler.get(), inSamples);
        if (room <= 0)
            return true;
        if (converted.size() < static_cast<size_t>(room))
            converted.resize(static_cast<size_t>(room));
        uint8_t* out = reinterpret_cast<uint8_t*>(converted.data());
        const int count = frame ? ffmpeg::swr_convert(resampler.get(), &out, room,
                                                      const_cast<const uint8_t**>(frame->extended_data), inSamples)
                                : ffmpeg::swr_convert(resampler.get(), &out, room, nullptr, 0);
        if (count < 0)
            return false;
        void* planes[] = {converted.data()};
        // Zero samples is no error: the resampler may keep a short input until more arrives.
        return count == 0 || ffmpeg::av_audio_fifo_write(fifo.get(), planes, count) == count;
    };
    // One packet can yield no frame, one or several, so it reads until the decoder asks for more.
    // Encoding after each frame keeps the FIFO small.
    const auto receiveDecoded = [&]() -> bool {
        for (;;) {
            const int received = ffmpeg::avcodec_receive_frame(decoder.get(), decoded.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return true;
            if (received < 0)
                return false;
            const bool ok = resampleInto(decoded.get()) && encodeBlocks(false);
            ffmpeg::av_frame_unref(decoded.get());
            if (!ok)
                return false;
        }
    };

    for (;;) {
        if (session.cancelled.load())
            return false;
        const int read = ffmpeg::av_read_frame(input.get(), packet.get());
        if (read == AVERROR_EOF)
            break;
        if (read < 0)
            return false;
        if (packet->stream_index != first) {
            ffmpeg::av_packet_unref(packet.get());
            continue;
        }
        const int sent = ffmpeg::avcodec_send_packet(decoder.get(), packet.get());
        // Released before receiveDecoded(), whose drainEncoder() reuses this same packet for the
        // encoder's output.
        ffmpeg::av_packet_unref(packet.get());
        // A packet the decoder rejects as damaged is skipped and the recording goes on; other
        // errors end the conversion.
        if (sent < 0 && sent != AVERROR_INVALIDDATA)
            return false;
        if (!receiveDecoded())
            return false;
    }
    // The stages are emptied in the order the sound passes through them: decoder, resampler, FIFO,
    // encoder. Any other order would leave the tail of the recording behind in a later stage.
    if (ffmpeg::avcodec_send_packet(decoder.get(), nullptr) < 0 || !receiveDecoded())
        return false;
    if (!resampleInto(nullptr) || !encodeBlocks(true))
        return false;
    if (ffmpeg::avcodec_send_frame(encoder.get(), nullptr) < 0 || !drainEncoder())
        return false;
    // A source without a single decoded sample would give a file of headers only, so it counts as
    // a failure.
    if (written == 0 || session.cancelled.load())
        return false;
    if (ffmpeg::av_write_trailer(output.get()) < 0)
        return false;
    // Closing writes out what is still buffered, so a full disk may show only here; success
    // therefore depends on its result.
    return ffmpeg::avio_closep(&output->pb) >= 0;
}

// Runs on the caller's thread and clock; ends within one check once the
// conversion has ended, or at once when `stop` is cancelled.
QCoro::Task<> watchTranscodeForStall(std::shared_ptr<TranscodeSession> session, const Clock& clock,
                                     CancellationToken stop)
{
    std::uint64_t seen = session->progress.load();
    // Holds when a change was noticed, not when it happened: a block encoded at 11 s is seen by
    // the check at 15 s, and the 30 s count from there.
    Duration lastProgress = clock.continuousNow();
    while (!session->isFinished() && !stop.isCancelled()) {
        SleepAwaitable waiting = clock.sleep(AudioTranscoder::stallCheckInterval, stop);
        co_await waiting;
        const std::uint64_t now = session->progress.load();
        if (now != seen) {
            seen = now;
            lastProgress = clock.continuousNow();
        } else if (clock.continuousNow() - lastProgress > AudioTranscoder::stallLimit) {
            session->finish(false);
        }
    }
}

} // namespace

bool AudioTranscoder::isAboveSkipRate(qint64 bytes, std::optional<double> seconds)
{
    // An unmeasurable source is tried anyway, as the size comparison after the conversion still
    // rejects a useless copy.
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0)
        return true;
    // For a file of 10,485,760 bytes the border lies near 874 s: at 873 s it has about 96,089
    // bit/s and is converted, at 874 s about 95,979 and is left alone.
    return static_cast<double>(bytes) * 8.0 / *seconds > skipAtOrBelowBitRate;
}

qint64 AudioTranscoder::fileSize(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

std::optional<double> AudioTranscoder::duration(const QString& path)
{
    // Only a regular file: reading a pipe to measure it would wait on its writer.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    if (!ffmpeg::load())
        return std::nullopt;
    ffmpeg::av_log_set_level(AV_LOG_QUIET);
    const auto input = openTranscodeInput(path, nullptr);
    if (!input || input->duration == AV_NOPTS_VALUE)
        return std::nullopt;
    // FFmpeg gives the container's duration in microseconds: 90,500,000 becomes 90.5 s.
    return static_cast<double>(input->duration) / AV_TIME_BASE;
}

QCoro::Task<bool> AudioTranscoder::transcode(QString source, QString destination, const Clock& clock)
{
    auto session = std::make_shared<TranscodeSession>();
    // Detached because a thread stuck in a read could not be joined without blocking the caller.
    // It captures copies and shares the session, so it needs nothing from this coroutine's frame.
    std::thread([session, source, destination] {
        const bool converted = transcodeInto(source, destination, *session);
        // Whoever ended the conversion first decides; a copy that lost is not kept.
        if (!session->finish(converted) || !converted)
            QFile::remove(destination);
    }).detach();
    CancellationSource stopWatch;
    QCoro::Task<> watch = watchTranscodeForStall(session, clock, stopWatch.token());
    WorkCompletion::Awaiter ended = session->done.finished();
    co_await ended;
    // Wakes the watch from its sleep; it is then awaited so that it no longer uses the clock once
    // this call returns.
    stopWatch.cancel();
    co_await watch;
    bool succeeded = false;
    {
        std::lock_guard guard(session->lock);
        succeeded = session->succeeded;
    }
    // After a stall the thread may still be busy, so the file is removed here without waiting for
    // it; the thread removes it again when it ends.
    if (!succeeded)
        QFile::remove(destination);
    co_return succeeded;
}

QCoro::Task<std::optional<QString>> AudioTranscoder::transcodedForUpload(QString source, qint64 minimumBytes,
                                                                         const Clock& clock, QString temporaryFolder)
{
    const qint64 size = fileSize(source);
    if (size < minimumBytes)
        co_return std::nullopt;
    // Named before it is awaited: GCC 12 mishandles temporaries that live across a co_await.
    std::function<std::optional<double>()> measure = [source] { return duration(source); };
    // Measuring opens and probes the file, which can block, so it is kept off the caller's thread.
    QCoro::Task<std::optional<double>> measuring = onWorkerThread<std::optional<double>>(std::move(measure));
    const std::optional<double> seconds = co_await measuring;
    if (!isAboveSkipRate(size, seconds))
        co_return std::nullopt;

    const QString folder = temporaryFolder.isEmpty() ? QDir::tempPath() : temporaryFolder;
    const QString destination = QDir(folder).filePath(
        QStringLiteral("transcode-%1.m4a").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    QCoro::Task<bool> converting = transcode(source, destination, clock);
    if (co_await converting) {
        // The copy is kept only if strictly smaller; an empty or equally large one falls through
        // to the removal below.
        const qint64 copied = fileSize(destination);
        if (copied > 0 && copied < size)
            co_return destination;
    }
    QFile::remove(destination);
    co_return std::nullopt;
}

} // namespace talvo::net
