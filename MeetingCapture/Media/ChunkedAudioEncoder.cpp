/*
 * Cuts the pushed samples into overlapping jobs, encodes them on worker threads and passes their
 * packets to the sink in stream order. push() and finish() drive dispatch(), which copies a job
 * out of the buffer; work() and encode() turn it into packets, and deliverReady() hands them over.
 * A job enters two queues: workers take from queued_, while inOrder_ keeps the stream's order for
 * the caller. lock_ guards both queues and the done flags; the sample buffer and its positions
 * belong to the caller's thread alone. finish() must come last, as it stops the workers for good.
 */
#include "MeetingCapture/Media/ChunkedAudioEncoder.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>

namespace talvo::media {

// The pointer is kept, not copied, so `step` must outlive the error; the callers here pass string
// literals.
FfmpegStepError::FfmpegStepError(const char* step, int code) : std::runtime_error(step), step_(step), code_(code) {}

namespace {

void checkChunkStep(int result, const char* step)
{
    if (result < 0)
        throw FfmpegStepError(step, result);
}

} // namespace

// One chunk's work. The caller fills in samples and limits before queueing it; the worker then
// owns it until `done` is set under lock_, when packets and error become the caller's to read.
struct ChunkedAudioEncoder::Job {
    std::vector<std::vector<float>> planes;
    int64_t firstSample = 0;
    // Packets kept: keepFrom <= pts < keepUntil.
    int64_t keepFrom = std::numeric_limits<int64_t>::min();
    // The open limits serve the stream's two ends: the first chunk keeps packets with negative
    // time stamps (priming), the last one everything flushed.
    int64_t keepUntil = std::numeric_limits<int64_t>::max();
    std::vector<PacketPtr> packets;
    std::exception_ptr error;
    bool done = false;
};

ChunkedAudioEncoder::ChunkedAudioEncoder(const Settings& settings, PacketSink sink, Checkpoint checkpoint)
    : settings_(settings), sink_(std::move(sink)), checkpoint_(std::move(checkpoint))
{
    // hardware_concurrency() may return 0, which the clamp raises to 1. A positive setting is used
    // as given, even above maximumThreads.
    if (settings_.threads <= 0)
        settings_.threads =
            std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, static_cast<int>(maximumThreads));
    settings_.chunkFrames = std::max(settings_.chunkFrames, 1);
    settings_.prerollFrames = std::max(settings_.prerollFrames, 0);
    settings_.lookaheadFrames = std::max(settings_.lookaheadFrames, 0);
    if (!ffmpeg::load())
        throw FfmpegStepError("caricamento di FFmpeg", AVERROR_EXTERNAL);
    routeFfmpegLogs();
    // Never fed any samples: it gives the frame size and the stream parameters, while each job
    // opens its own encoder with the same settings.
    header_ = openEncoder();
    frameSize_ = header_->frame_size > 0 ? static_cast<size_t>(header_->frame_size) : 1024;
    buffer_.resize(static_cast<size_t>(settings_.channels));
}

ChunkedAudioEncoder::~ChunkedAudioEncoder() { stopWorkers(); }

CodecContextPtr ChunkedAudioEncoder::openEncoder() const
{
    const AVCodec* codec = ffmpeg::avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (codec == nullptr)
        throw FfmpegStepError("codificatore AAC", AVERROR_ENCODER_NOT_FOUND);
    CodecContextPtr encoder(ffmpeg::avcodec_alloc_context3(codec));
    if (!encoder)
        throw FfmpegStepError("memoria", AVERROR(ENOMEM));
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->sample_rate = settings_.sampleRate;
    ffmpeg::av_channel_layout_default(&encoder->ch_layout, settings_.channels);
    encoder->bit_rate = settings_.bitRate;
    encoder->time_base = AVRational{1, settings_.sampleRate};
    if (settings_.globalHeader)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    checkChunkStep(ffmpeg::avcodec_open2(encoder.get(), codec, nullptr), "codificatore AAC");
    return encoder;
}

void ChunkedAudioEncoder::fillParameters(AVCodecParameters* parameters) const
{
    checkChunkStep(ffmpeg::avcodec_parameters_from_context(parameters, header_.get()), "parametri della traccia");
}

void ChunkedAudioEncoder::push(const float* const* planes, size_t count)
{
    for (size_t c = 0; c < buffer_.size(); ++c)
        buffer_[c].insert(buffer_[c].end(), planes[c], planes[c] + count);
    pushed_ += static_cast<int64_t>(count);
    const auto chunk = static_cast<int64_t>(settings_.chunkFrames * frameSize_);
    const auto lookahead = static_cast<int64_t>(settings_.lookaheadFrames * frameSize_);
    // A chunk goes out only when its lookahead has arrived too: with the defaults and 1024-sample
    // frames, at 1,048,576 + 4,096 = 1,052,672 samples.
    while (pushed_ >= chunkStart_ + chunk + lookahead) {
        dispatch(false);
        // Enough chunks in flight to keep every worker busy, and no more in memory.
        deliverReady(static_cast<size_t>(settings_.threads) + 1);
    }
    deliverReady(std::numeric_limits<size_t>::max());
}

void ChunkedAudioEncoder::finish()
{
    if (pushed_ > chunkStart_)
        dispatch(true);
    deliverReady(0);
    stopWorkers();
}

void ChunkedAudioEncoder::dispatch(bool last)
{
    const auto chunk = static_cast<int64_t>(settings_.chunkFrames * frameSize_);
    const auto preroll = static_cast<int64_t>(settings_.prerollFrames * frameSize_);
    const auto lookahead = static_cast<int64_t>(settings_.lookaheadFrames * frameSize_);

    auto job = std::make_shared<Job>();
    // Second chunk with the defaults and 1024-sample frames: chunkStart_ is 1,048,576, so its
    // encoder starts 16,384 samples earlier, at 1,032,192. The first chunk has nothing before it
    // and starts at 0.
    job->firstSample = std::max(bufferStart_, chunkStart_ - preroll);
    const int64_t until = last ? pushed_ : chunkStart_ + chunk + lookahead;
    const auto from = static_cast<size_t>(job->firstSample - bufferStart_);
    const auto to = static_cast<size_t>(until - bufferStart_);
    job->planes.reserve(buffer_.size());
    for (const std::vector<float>& plane : buffer_)
        job->planes.emplace_back(plane.begin() + static_cast<ptrdiff_t>(from),
                                 plane.begin() + static_cast<ptrdiff_t>(to));
    if (dispatchedAny_)
        job->keepFrom = chunkStart_;
    if (!last)
        job->keepUntil = chunkStart_ + chunk;
    dispatchedAny_ = true;

    if (!last) {
        chunkStart_ += chunk;
        // What the next chunk's encoder starts from stays.
        const int64_t keep = std::max(bufferStart_, chunkStart_ - preroll);
        const auto drop = static_cast<ptrdiff_t>(keep - bufferStart_);
        for (std::vector<float>& plane : buffer_)
            plane.erase(plane.begin(), plane.begin() + drop);
        bufferStart_ = keep;
    } else {
        for (std::vector<float>& plane : buffer_)
            plane.clear();
        bufferStart_ = pushed_;
        chunkStart_ = pushed_;
    }

    {
        std::lock_guard guard(lock_);
        queued_.push_back(job);
        inOrder_.push_back(job);
    }
    wake_.notify_one();
    // Threads start only as chunks need them, so a stream within one chunk uses one. Only the
    // caller's thread changes inOrder_, so its size can be read here without the lock.
    if (workers_.size() < static_cast<size_t>(settings_.threads) && workers_.size() < inOrder_.size())
        workers_.emplace_back([this] { work(); });
}

void ChunkedAudioEncoder::deliverReady(size_t keepAtMost)
{
    for (;;) {
        std::shared_ptr<Job> head;
        {
            std::unique_lock guard(lock_);
            if (inOrder_.empty())
                return;
            if (!inOrder_.front()->done) {
                if (inOrder_.size() <= keepAtMost)
                    return;
                // The timed wait lets the checkpoint run about every 100 ms while the oldest chunk
                // is still encoding. It is called unlocked, so workers can go on meanwhile.
                done_.wait_for(guard, std::chrono::milliseconds(100), [this] { return inOrder_.front()->done; });
                if (!inOrder_.front()->done) {
                    guard.unlock();
                    if (checkpoint_)
                        checkpoint_();
                    continue;
                }
            }
            head = std::move(inOrder_.front());
            inOrder_.pop_front();
        }
        if (head->error)
            std::rethrow_exception(head->error);
        for (PacketPtr& packet : head->packets)
            sink_(packet.get());
    }
}

void ChunkedAudioEncoder::work()
{
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return stopping_ || !queued_.empty(); });
            if (stopping_)
                return;
            job = std::move(queued_.front());
            queued_.pop_front();
        }
        // An exception leaving a thread's function would end the program, so it is stored and
        // rethrown by deliverReady() when the chunk's turn comes.
        try {
            encode(*job);
        } catch (...) {
            job->error = std::current_exception();
        }
        // A finished chunk may wait behind an older one, so its samples are freed now rather than
        // with the job.
        job->planes = {};
        {
            std::lock_guard guard(lock_);
            job->done = true;
        }
        done_.notify_all();
    }
}

void ChunkedAudioEncoder::encode(Job& job)
{
    CodecContextPtr encoder = openEncoder();
    FramePtr frame = makeFrame();
    PacketPtr packet = makePacket();
    if (!frame || !packet)
        throw FfmpegStepError("memoria", AVERROR(ENOMEM));
    frame->nb_samples = static_cast<int>(frameSize_);
    frame->format = AV_SAMPLE_FMT_FLTP;
    frame->sample_rate = settings_.sampleRate;
    ffmpeg::av_channel_layout_default(&frame->ch_layout, settings_.channels);
    checkChunkStep(ffmpeg::av_frame_get_buffer(frame.get(), 0), "memoria");

    const auto receive = [&] {
        for (;;) {
            const int received = ffmpeg::avcodec_receive_packet(encoder.get(), packet.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return;
            checkChunkStep(received, "codifica");
            // Time stamps count from the start of the stream, so neighbouring windows meet
            // exactly: with the defaults, pts 1,048,576 is dropped by the first chunk and kept by
            // the second.
            if (packet->pts >= job.keepFrom && packet->pts < job.keepUntil) {
                PacketPtr kept = makePacket();
                if (!kept)
                    throw FfmpegStepError("memoria", AVERROR(ENOMEM));
                ffmpeg::av_packet_move_ref(kept.get(), packet.get());
                job.packets.push_back(std::move(kept));
            } else {
                ffmpeg::av_packet_unref(packet.get());
            }
        }
    };

    const size_t total = job.planes.empty() ? 0 : job.planes.front().size();
    for (size_t offset = 0; offset < total; offset += frameSize_) {
        if (stopping_.load())
            return;
        // The encoder may still hold a reference to the previous frame's data; writing over it
        // could change samples not yet used.
        checkChunkStep(ffmpeg::av_frame_make_writable(frame.get()), "memoria");
        const size_t count = std::min(frameSize_, total - offset);
        frame->nb_samples = static_cast<int>(count);
        for (size_t c = 0; c < job.planes.size(); ++c)
            std::memcpy(frame->extended_data[c], job.planes[c].data() + offset, count * sizeof(float));
        frame->pts = job.firstSample + static_cast<int64_t>(offset);
        checkChunkStep(ffmpeg::avcodec_send_frame(encoder.get(), frame.get()), "codifica");
        receive();
    }
    // A null frame starts the flush: the encoder gives up the packets it was holding back, then
    // reports AVERROR_EOF.
    checkChunkStep(ffmpeg::avcodec_send_frame(encoder.get(), nullptr), "codifica");
    receive();
}

void ChunkedAudioEncoder::stopWorkers()
{
    {
        // Set under the lock although atomic: otherwise a worker between testing the condition and
        // going to sleep could miss the wake-up.
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
    // Lets the destructor call this again after finish() with nothing left to join.
    workers_.clear();
}

} // namespace talvo::media
