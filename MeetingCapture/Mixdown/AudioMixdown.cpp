/*
 * Turns the usable tracks of a meeting into one ".m4a" by the cheapest route that works: handing a
 * lone ".m4a" back, copying a lone track's packets, or decoding, summing and re-encoding. Planning
 * sorts the existing inputs first, and the export then works on the usable ones. In a full mix
 * each input has a feed whose thread decodes ahead into a short queue; the mixing thread takes
 * equal stretches from the feeds, adds them up, clamps the sum and pushes it to the encoder, whose
 * packets go to the output file. Feeds and mixing thread share only that queue and its flags,
 * under the feed's lock. The container header must be written before the first packet, and the
 * commit comes last, so a failure or cancellation before it puts nothing new at the output path.
 */
#include "MeetingCapture/Mixdown/AudioMixdown.h"

#include "MeetingCapture/Media/AudioDecoding.h"
#include "MeetingCapture/Media/ChunkedAudioEncoder.h"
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
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace talvo::capture {

TALVO_LOG_CATEGORY(lcAudioMixdown, "AudioMixdown")

AudioMixdownError::AudioMixdownError(Kind kind, QString detail)
    : std::runtime_error("errore del missaggio audio"), kind_(kind), detail_(std::move(detail))
{
}

QString AudioMixdownError::description(std::optional<QLocale::Language> language) const
{
    switch (kind_) {
    case Kind::exportFailed:
        return textFor(language, "capture.error.mixdown.failed %@", detail_);
    case Kind::unreadableTrack:
        return textFor(language, "capture.error.mixdown.unreadable %@", detail_);
    case Kind::noInput:
        return textFor(language, "capture.error.mixdown.noTracks");
    case Kind::outputNotRemovable:
    case Kind::invalidIdentifier:
        return textFor(language, "capture.error.mixdown.failed %@", detail_);
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a new kind
    // needs a case of its own or its text is empty.
    return {};
}

namespace {

using media::AudioDecoder;

// Does not return, so callers can use a pointer or result after the test that led here without an
// else branch.
[[noreturn]] void exportFailed(const QString& reason)
{
    throw AudioMixdownError(AudioMixdownError::Kind::exportFailed, reason);
}

// FFmpeg reports errors as negative numbers. Zero and positive results pass, which matters where
// the result is also a count, as in MixFeed::convert. The step's label precedes FFmpeg's own text
// in the detail.
void check(int result, const char* step)
{
    if (result < 0)
        exportFailed(QStringLiteral("%1: %2").arg(QLatin1String(step), media::ffmpegErrorText(result)));
}

// Without FFmpeg no track reads and no mix is written: one clear failure
// naming the missing library, rather than every track reported unreadable.
void requireFfmpeg()
{
    QString unavailable;
    if (!ffmpeg::load(&unavailable))
        exportFailed(unavailable);
}

// Cancellation leaves as an ordinary exportFailed, so the kind alone does not tell it from a real
// failure; exportNow asks the token again for that.
void throwIfCancelled(const CancellationToken& cancel)
{
    if (cancel.isCancelled())
        exportFailed(QStringLiteral("esportazione annullata"));
}

// An ".m4a" written under a temporary sibling name and moved into place only
// when complete, so the output path never holds half a file.
class M4aOutput {
public:
    // The temporary file is a hidden sibling: "/a/x-mix.m4a" is written as "/a/.x-mix.m4a.tmp-"
    // plus a random hexadecimal number. Staying in the target's folder is what lets commit() move
    // it with a plain rename, which does not work across file systems.
    explicit M4aOutput(const QString& target)
        : target_(target)
        , temporary_(QFileInfo(target).absolutePath() + QStringLiteral("/.") + QFileInfo(target).fileName()
                     + QStringLiteral(".tmp-") + QString::number(QRandomGenerator::system()->generate64(), 16))
    {
        media::routeFfmpegLogs();
        AVFormatContext* raw = nullptr;
        const QByteArray path = QFile::encodeName(temporary_);
        // The muxer is named outright because the temporary name ends in a random number, from
        // which FFmpeg could not guess a format.
        check(ffmpeg::avformat_alloc_output_context2(&raw, nullptr, "ipod", path.constData()), "contenitore m4a");
        context_.reset(raw);
        // FFmpeg creates its files 0666 under the umask, readable by every
        // local user; meeting audio is private like the tracks it comes
        // from. The file is created here, exclusively and 0600, and FFmpeg
        // then opens it and keeps its mode.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // O_EXCL makes an existing file of that name an error, so a file that belongs to something
        // else is never overwritten.
        if (fd < 0)
            exportFailed(QStringLiteral("creazione del file: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        ::close(fd);
        opened_ = true;
        check(ffmpeg::avio_open(&context_->pb, path.constData(), AVIO_FLAG_WRITE), "apertura del file");
    }

    // An output that goes away without a finished commit, as when an exception passes through its
    // owner, deletes its temporary file. The context is released first, so nothing writes to the
    // file any more when it is removed.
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
        // The order matters: the trailer holds the index without which the file cannot be played,
        // and it must leave FFmpeg's buffer before the sync can cover it.
        check(ffmpeg::av_write_trailer(context_.get()), "chiusura del contenitore");
        ffmpeg::avio_flush(context_->pb);
        // fsync works on the file, not on the descriptor that wrote it, so a second, read-only
        // descriptor is enough. When it cannot be opened, only the sync is skipped; the commit
        // goes on.
        const int fd = ::open(QFile::encodeName(temporary_).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
        context_.reset();
        // Within one file system rename replaces the target in a single step, so a reader sees
        // either what was there before or the complete file.
        if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) != 0)
            exportFailed(QString::fromLocal8Bit(std::strerror(errno)));
        // Set only after the move succeeded; a failure in an earlier step leaves it false and the
        // destructor cleans up.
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
    // The two -1 values state no wish for a certain stream and no related one; FFmpeg picks the
    // audio stream itself.
    const int index = ffmpeg::av_find_best_stream(source.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0)
        exportFailed(QStringLiteral("nessuna traccia audio"));
    const AVStream* in = source->streams[index];

    // Created only once the input is known to have an audio stream, so an unsuitable input does
    // not even create a temporary file.
    M4aOutput target(output);
    AVStream* out = ffmpeg::avformat_new_stream(target.get(), nullptr);
    if (out == nullptr)
        exportFailed(QStringLiteral("traccia di composizione non creata"));
    check(ffmpeg::avcodec_parameters_copy(out->codecpar, in->codecpar), "parametri della traccia");
    // The tag copied along belongs to the input's container; zero lets the muxer choose the one
    // that fits an ".m4a".
    out->codecpar->codec_tag = 0;
    // Only a proposal: writing the header may change the output's time base, which is why the
    // packets are rescaled below even though both start out equal.
    out->time_base = in->time_base;
    check(ffmpeg::avformat_write_header(target.get(), nullptr), "intestazione");

    media::PacketPtr packet = media::makePacket();
    qint64 copied = 0;
    for (;;) {
        throwIfCancelled(cancel);
        const int read = ffmpeg::av_read_frame(source.get(), packet.get());
        if (read == AVERROR_EOF)
            break;
        check(read, "lettura");
        // The one packet object is reused for every read, so a packet of another stream must be
        // released before the next read.
        if (packet->stream_index != index) {
            ffmpeg::av_packet_unref(packet.get());
            continue;
        }
        packet->stream_index = out->index;
        // Timestamps move from the input's units to the output's: with bases of 1/1000 and
        // 1/48000, a time of 500 becomes 24000, half a second in both.
        ffmpeg::av_packet_rescale_ts(packet.get(), in->time_base, out->time_base);
        // The byte position was that of the input file; -1 marks it as unknown in the new one.
        packet->pos = -1;
        // This call takes over the packet's data and leaves the packet blank, so no unref follows
        // it.
        check(ffmpeg::av_interleaved_write_frame(target.get(), packet.get()), "scrittura");
        ++copied;
    }
    // A header without packets is not a result. Failing before the commit lets exportNow try the
    // full mix instead.
    if (copied == 0)
        exportFailed(QStringLiteral("nessun pacchetto audio"));
    target.commit();
}

// One input of the overlay, decoded and converted to the mix's format on a
// thread of its own and handed to the mix in large blocks.
class MixFeed {
public:
    MixFeed(std::unique_ptr<AudioDecoder> decoder, const AVChannelLayout& layout, int rate)
        : decoder_(std::move(decoder)), channels_(static_cast<size_t>(layout.nb_channels))
    {
        const AVSampleFormat format = decoder_->sampleFormat();
        // Already in the mix's rate, channels and sample form: taken as it is.
        const bool sameForm = format == AV_SAMPLE_FMT_FLT || (format == AV_SAMPLE_FMT_FLTP && channels_ == 1);
        // Returning here leaves `resampler_` null, which run() takes as the sign to append samples
        // unconverted. Planar float qualifies only for a mono mix, where the single plane is laid
        // out just like interleaved samples.
        if (decoder_->sampleRate() == rate && sameForm
            && ffmpeg::av_channel_layout_compare(&decoder_->channelLayout(), &layout) == 0)
            return;
        SwrContext* raw = nullptr;
        // Read only; FFmpeg 5.1 takes them non-const.
        AVChannelLayout inLayout = decoder_->channelLayout();
        AVChannelLayout outLayout = layout;
        check(ffmpeg::swr_alloc_set_opts2(&raw, &outLayout, AV_SAMPLE_FMT_FLT, rate, &inLayout, format,
                                          decoder_->sampleRate(), 0, nullptr),
              "conversione");
        resampler_.reset(raw);
        // The call above only stores the options; the converter cannot be used before this one
        // succeeds.
        check(ffmpeg::swr_init(resampler_.get()), "conversione");
    }

    // The flag is set under the lock so that a feed about to wait in handOver() cannot miss it.
    // Without it, a feed with a full queue would wait forever once the mix has failed, and join()
    // with it. A feed that was never started has no thread to join.
    ~MixFeed()
    {
        {
            std::lock_guard guard(lock_);
            stopping_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    // The thread works through `this`, so a feed must stay at one address; overlay() therefore
    // keeps feeds behind pointers.
    MixFeed(const MixFeed&) = delete;
    MixFeed& operator=(const MixFeed&) = delete;

    // Separate from construction, so that the output and encoder can be set up, and fail, before
    // any thread runs.
    void start()
    {
        thread_ = std::thread([this] { run(); });
    }

    // Adds up to `frames` frames into `mix` (interleaved, the mix's
    // channels); fewer only once the input has ended. A failure of the
    // input's decoding or conversion is thrown here.
    size_t addInto(float* mix, size_t frames)
    {
        size_t added = 0;
        while (added < frames) {
            if (offset_ == current_.size()) {
                std::unique_lock guard(lock_);
                changed_.wait(guard, [this] { return !ready_.empty() || ended_; });
                // An empty queue after the wait means the input has ended. Blocks queued before a
                // failure are thus mixed first, and the error surfaces only when they are used up.
                if (ready_.empty()) {
                    if (error_)
                        std::rethrow_exception(error_);
                    return added;
                }
                current_ = std::move(ready_.front());
                ready_.pop_front();
                offset_ = 0;
                guard.unlock();
                // Wakes the feed if it was waiting for room in the queue.
                changed_.notify_all();
                continue;
            }
            // Counts frames, while `offset_` and the block's size count samples. If 65,536 frames
            // are wanted and the block has 1,000 left, this round adds 1,000 and the following
            // ones take the other 64,536 from the next blocks.
            const size_t count = std::min(frames - added, (current_.size() - offset_) / channels_);
            const float* source = current_.data() + offset_;
            float* target = mix + added * channels_;
            // Adds to what earlier feeds left, so the caller must zero the buffer first. Sums may
            // pass 1.0 here; overlay() clamps them once all feeds have been added.
            for (size_t i = 0; i < count * channels_; ++i)
                target[i] += source[i];
            offset_ += count * channels_;
            added += count;
        }
        return added;
    }

private:
    static constexpr size_t blockFrames = 65'536;
    // Bounds the memory of a feed that is faster than the mix: in stereo a block is about 512 KiB,
    // so about 2 MiB wait in the queue, besides the block being filled and the one being mixed.
    static constexpr size_t blocksAhead = 4;

    void run()
    {
        try {
            std::vector<float> block;
            block.reserve(blockFrames * channels_);
            for (;;) {
                // Asked before each decoded frame, so the destructor's join waits for little more
                // than the frame in progress.
                if (isStopping())
                    return;
                const AVFrame* frame = decoder_->nextFrame();
                if (frame == nullptr)
                    break;
                if (resampler_) {
                    convert(block, frame);
                } else {
                    // The first plane holds everything: the constructor skips the resampler only
                    // for interleaved float or for mono.
                    const auto* samples = reinterpret_cast<const float*>(frame->extended_data[0]);
                    block.insert(block.end(), samples, samples + static_cast<size_t>(frame->nb_samples) * channels_);
                }
                // Decoded frames are not split, so a block may be somewhat larger than its nominal
                // size: with frames of 1,152 samples, the 57th brings it to 65,664.
                if (block.size() >= blockFrames * channels_) {
                    if (!handOver(std::move(block)))
                        return;
                    block = {};
                    block.reserve(blockFrames * channels_);
                }
            }
            // What the resampler still holds.
            if (resampler_) {
                // A call without input draws out the converter's delayed samples; a pass that adds
                // nothing means it is empty. Skipping this would cut the end of a resampled track.
                for (;;) {
                    const size_t before = block.size();
                    convert(block, nullptr);
                    if (block.size() == before)
                        break;
                }
            }
            if (!block.empty() && !handOver(std::move(block)))
                return;
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is kept for
            // addInto() to rethrow on the mixing thread. It is stored before `ended_` is set, so
            // whoever sees the end also sees the error.
            std::lock_guard guard(lock_);
            error_ = std::current_exception();
        }
        {
            std::lock_guard guard(lock_);
            ended_ = true;
        }
        changed_.notify_all();
    }

    // Appends the converted form of `frame` to the block, or what the converter still holds when
    // `frame` is null.
    void convert(std::vector<float>& block, const AVFrame* frame)
    {
        const int inSamples = frame ? frame->nb_samples : 0;
        // An upper bound that includes samples the converter has kept back, not the number it will
        // deliver.
        const int room = ffmpeg::swr_get_out_samples(resampler_.get(), inSamples);
        check(room, "conversione");
        const size_t before = block.size();
        block.resize(before + static_cast<size_t>(room) * channels_);
        // Taken only after the resize, which may move the block's memory.
        uint8_t* out = reinterpret_cast<uint8_t*>(block.data() + before);
        const int converted = frame ? ffmpeg::swr_convert(resampler_.get(), &out, room,
                                                          const_cast<const uint8_t**>(frame->extended_data), inSamples)
                                    : ffmpeg::swr_convert(resampler_.get(), &out, room, nullptr, 0);
        if (converted < 0)
            block.resize(before);
        check(converted, "conversione");
        // Cuts the block back to what was really written: a stereo block of 2,000 samples with
        // room for 1,100 frames grows to 4,200, and with 1,024 frames converted ends at 4,048.
        block.resize(before + static_cast<size_t>(converted) * channels_);
    }

    // False when the mix stopped waiting.
    bool handOver(std::vector<float>&& block)
    {
        {
            std::unique_lock guard(lock_);
            // This wait is what holds a fast decoder back until addInto() takes a block, or the
            // destructor gives up on the feed.
            changed_.wait(guard, [this] { return stopping_ || ready_.size() < blocksAhead; });
            if (stopping_)
                return false;
            ready_.push_back(std::move(block));
        }
        changed_.notify_all();
        return true;
    }

    bool isStopping()
    {
        std::lock_guard guard(lock_);
        return stopping_;
    }

    std::unique_ptr<AudioDecoder> decoder_;
    media::SwrPtr resampler_;
    // The mix's channel count, not the input's; blocks are interleaved with it after conversion.
    size_t channels_;
    std::thread thread_;

    // The mix's side.
    std::vector<float> current_;
    // In samples, and a multiple of `channels_`. Like the block it points into, it is touched only
    // by the mixing thread and needs no lock.
    size_t offset_ = 0;

    // Guards the queue, both flags and the error. One condition variable serves both directions: a
    // block or the end for the mix, free room or the stop for the feed.
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::vector<float>> ready_;
    bool ended_ = false;
    bool stopping_ = false;
    std::exception_ptr error_;
};

// Decodes the inputs, sums them and encodes the result to `output`, which it returns. With one
// input it is simply a re-encoding, the fallback of a failed copy.
QString overlay(const QStringList& usable, const QString& output, const CancellationToken& cancel)
{
    std::vector<std::unique_ptr<AudioDecoder>> decoders;
    decoders.reserve(usable.size());
    int outRate = 0;
    int outChannels = 1;
    for (const QString& path : usable) {
        QString reason;
        std::unique_ptr<AudioDecoder> decoder = AudioDecoder::open(path, &reason);
        if (!decoder) {
            // A file without an audio track fails the whole mix.
            throw AudioMixdownError(AudioMixdownError::Kind::unreadableTrack, QFileInfo(path).fileName());
        }
        // The mix takes the highest rate and the widest channel count, the latter capped at
        // stereo: a mono track at 48,000 Hz and a stereo one at 44,100 Hz give stereo at 48,000
        // Hz.
        outRate = std::max(outRate, decoder->sampleRate());
        outChannels = std::max(outChannels, std::min(decoder->channels(), 2));
        decoders.push_back(std::move(decoder));
    }

    AVChannelLayout layout{};
    ffmpeg::av_channel_layout_default(&layout, outChannels);
    std::vector<std::unique_ptr<MixFeed>> feeds;
    feeds.reserve(decoders.size());
    // Each feed takes over its decoder. Building them before the output means that a conversion
    // that cannot be set up fails without creating a file.
    for (std::unique_ptr<AudioDecoder>& decoder : decoders)
        feeds.push_back(std::make_unique<MixFeed>(std::move(decoder), layout, outRate));

    M4aOutput target(output);
    AVStream* stream = ffmpeg::avformat_new_stream(target.get(), nullptr);
    if (stream == nullptr)
        exportFailed(QStringLiteral("traccia di composizione non creata"));
    int64_t written = 0;
    try {
        media::ChunkedAudioEncoder::Settings settings;
        settings.sampleRate = outRate;
        settings.channels = outChannels;
        settings.bitRate = 64000 * outChannels;
        // Some containers want the codec's configuration in their own header instead of in the
        // stream; the encoder has to know before it opens.
        settings.globalHeader = (target.get()->oformat->flags & AVFMT_GLOBALHEADER) != 0;
        media::ChunkedAudioEncoder encoder(
            settings,
            [&](AVPacket* packet) {
                packet->stream_index = stream->index;
                // The encoder counts time in samples of the mix. The stream's base is read at each
                // packet because writing the header may have changed it.
                ffmpeg::av_packet_rescale_ts(packet, AVRational{1, outRate}, stream->time_base);
                check(ffmpeg::av_interleaved_write_frame(target.get(), packet), "scrittura");
            },
            [&] { throwIfCancelled(cancel); });
        // Parameters and time base must be in place before the header is written, and the header
        // before the first push, since pushing can lead to packets being written.
        encoder.fillParameters(stream->codecpar);
        stream->time_base = encoder.timeBase();
        check(ffmpeg::avformat_write_header(target.get(), nullptr), "intestazione");

        for (const std::unique_ptr<MixFeed>& feed : feeds)
            feed->start();
        // Every input starts at time zero: the samples at the same position
        // add up; an input that has ended adds silence.
        constexpr size_t mixFrames = 65'536;
        std::vector<float> mixed(mixFrames * static_cast<size_t>(outChannels));
        std::vector<std::vector<float>> planes(static_cast<size_t>(outChannels), std::vector<float>(mixFrames));
        std::vector<const float*> planePointers;
        // These pointers stay valid for the whole loop because the planes are never resized.
        for (const std::vector<float>& plane : planes)
            planePointers.push_back(plane.data());
        for (;;) {
            throwIfCancelled(cancel);
            std::fill(mixed.begin(), mixed.end(), 0.0f);
            size_t longest = 0;
            // Feeds are drained in turn, but the others keep decoding ahead meanwhile, so waiting
            // for one does not stall them until their queues are full.
            for (const std::unique_ptr<MixFeed>& feed : feeds)
                longest = std::max(longest, feed->addInto(mixed.data(), mixFrames));
            // A feed gives less than asked only at its end, so zero from the longest means that no
            // input has anything left. Tracks of 100,000 and 70,000 frames give rounds of 65,536,
            // 34,464 and 0.
            if (longest == 0)
                break; // every input has ended
            // Splits the interleaved sum into the one plane per channel that the encoder is given,
            // and limits it to full scale: 0.7 and 0.6 add up to 1.3 and are stored as 1.0.
            for (size_t c = 0; c < planes.size(); ++c) {
                float* plane = planes[c].data();
                for (size_t i = 0; i < longest; ++i)
                    plane[i] = std::clamp(mixed[i * static_cast<size_t>(outChannels) + c], -1.0f, 1.0f);
            }
            encoder.push(planePointers.data(), longest);
            written += static_cast<int64_t>(longest);
        }
        // Must come before the commit, whose trailer ends the file: audio the encoder still holds
        // would otherwise be missing.
        encoder.finish();
    } catch (const media::FfmpegStepError& error) {
        // The encoder's own error type is turned into an AudioMixdownError, the type that callers
        // of the export handle.
        ffmpeg::av_channel_layout_uninit(&layout);
        exportFailed(QStringLiteral("%1: %2").arg(QLatin1String(error.step()), media::ffmpegErrorText(error.code())));
    }
    ffmpeg::av_channel_layout_uninit(&layout);
    if (written == 0)
        exportFailed(QStringLiteral("nessun campione audio"));
    target.commit();
    return output;
}

} // namespace

QString AudioMixdown::outputURL(const QString& folder, const QString& meetingID)
{
    // Tested before the path is built, because the identifier becomes part of a file name.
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
        // A missing file enters neither list, which is how the code below tells "nothing there"
        // from "nothing readable". A path given twice is kept twice and would be added to the mix
        // twice.
        if (!QFileInfo::exists(track))
            continue;
        (isUsable(track) ? result.usable : result.skipped).append(track);
    }
    if (result.usable.isEmpty()) {
        // No existing input at all is noInput; if at least one exists but none passes the test,
        // the error names them all.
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
    // The suffix is compared in lower case, so ".M4A" counts too. This route leaves an earlier
    // file at `output` alone and does not need FFmpeg.
    if (usable.size() == 1 && QFileInfo(usable.first()).suffix().toLower() == QLatin1String("m4a"))
        return usable.first();
    requireFfmpeg();

    // exists() follows links and is false for one whose target is gone, hence the second test.
    // Removing the earlier file up front means that a failed export cannot leave an old mix to be
    // taken for the new one.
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
            // A cancelled copy must not fall through to the far longer re-encoding.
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
    requireFfmpeg();
    Plan planned = plan(tracks, AudioFileCheck::isReadable);
    QString url = exportNow(planned.usable, output, cancel);
    return Result{std::move(url), std::move(planned)};
}

QCoro::Task<AudioMixdown::Result> AudioMixdown::mix(QStringList tracks, QString output, CancellationToken cancel)
{
    // The lambda owns its lists and token, so the work does not depend on the caller's arguments
    // staying alive.
    auto mixing = onWorkerThread<Result>(
        [tracks = std::move(tracks), output = std::move(output), cancel] { return mixNow(tracks, output, cancel); });
    co_return co_await mixing;
}

QCoro::Task<AudioMixdown::Result> AudioMixdown::mixRequiringAll(QStringList tracks, QString output,
                                                                CancellationToken cancel)
{
    auto mixing = onWorkerThread<Result>([tracks = std::move(tracks), output = std::move(output), cancel] {
        requireFfmpeg();
        Plan planned = plan(tracks, AudioFileCheck::isReadable);
        // A missing file does not cause this refusal, since the plan does not list it as skipped.
        // If no track is usable, plan() has already thrown with all the names; this names only the
        // first.
        if (!planned.skipped.isEmpty())
            throw AudioMixdownError(AudioMixdownError::Kind::unreadableTrack,
                                    QFileInfo(planned.skipped.first()).fileName());
        QString url = exportNow(planned.usable, output, cancel);
        return Result{std::move(url), std::move(planned)};
    });
    co_return co_await mixing;
}

} // namespace talvo::capture
