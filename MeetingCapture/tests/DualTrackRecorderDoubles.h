#pragma once

// Scripted capture devices and track writers for the recorder's tests. The
// devices deliver what the test hands them, on the test's thread (as a real
// device calls its handler on a thread of its own); the writers count frames
// as the real writer does, can be told to fail, and can hold the recorder's
// thread inside a silence write until the test lets it go.

#include "MeetingCapture/Recorder/DualTrackRecorder.h"
#include "Support/Async/AsyncStream.h"

#include <QFile>

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace talvo::testing::recorder {

using capture::BufferHandler;
using capture::InterruptionHandler;
using capture::SystemAudioSource;
using meeting::SpeakerTrack;
using platform::AudioFormat;

inline constexpr AudioFormat kFormat{48000, 1};

// A buffer of `seconds` of a quiet tone at 48 kHz.
inline platform::PcmBuffer audio(double seconds)
{
    const auto frames = std::size_t(std::llround(seconds * kFormat.sampleRate));
    return platform::PcmBuffer::fromSamples(kFormat, std::vector<float>(frames, 0.25f));
}

struct DeviceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Everything the doubles share with the test, thread-safe.
class Script {
public:
    // Microphone: how the next starts end (true: start; false: throw). Once
    // the list is used up, starts succeed.
    void failMicrophoneStarts(int count)
    {
        std::lock_guard lock(mutex_);
        micFailures_ = count;
    }
    // System: per source, how prepare and start behave.
    struct SourceScript {
        bool prepareFails = false;
        bool startFails = false;
        bool noFormat = false;
        std::optional<double> buffersPerSecond = 100;
        int failingRestarts = 0;     // starts after the first that throw
        bool gateStarts = false;     // starts after the first wait for openGate()
        bool gateFirstStart = false; // the first start waits for openGate() too
    };
    void setSource(SystemAudioSource source, SourceScript script)
    {
        std::lock_guard lock(mutex_);
        sources_[int(source)] = script;
    }

    // Devices.
    struct Device {
        BufferHandler handler;
        InterruptionHandler interruption;
        bool running = false;
        Duration createdAt{};
    };
    Device& device(SpeakerTrack track, std::size_t index)
    {
        std::lock_guard lock(mutex_);
        return devices_[slot(track)].at(index);
    }
    std::size_t deviceCount(SpeakerTrack track) const
    {
        std::lock_guard lock(mutex_);
        return devices_[slot(track)].size();
    }
    std::vector<Duration> creationTimes(SpeakerTrack track) const
    {
        std::lock_guard lock(mutex_);
        std::vector<Duration> times;
        for (const auto& d : devices_[slot(track)])
            times.push_back(d.createdAt);
        return times;
    }
    // Hands a buffer to the newest running device of the track.
    void deliver(SpeakerTrack track, const platform::PcmBuffer& buffer)
    {
        BufferHandler handler;
        {
            std::lock_guard lock(mutex_);
            for (auto it = devices_[slot(track)].rbegin(); it != devices_[slot(track)].rend(); ++it)
                if (it->running) {
                    handler = it->handler;
                    break;
                }
        }
        if (handler)
            handler(buffer.view());
    }
    // A delivery whose data is missing: the recorder cannot copy it.
    void deliverBroken(SpeakerTrack track, double seconds)
    {
        platform::PcmView view;
        view.format = kFormat;
        view.frameLength = qint64(std::llround(seconds * kFormat.sampleRate));
        BufferHandler handler;
        {
            std::lock_guard lock(mutex_);
            for (auto it = devices_[slot(track)].rbegin(); it != devices_[slot(track)].rend(); ++it)
                if (it->running) {
                    handler = it->handler;
                    break;
                }
        }
        if (handler)
            handler(view);
    }
    void interrupt(SpeakerTrack track, const QString& reason)
    {
        InterruptionHandler handler;
        {
            std::lock_guard lock(mutex_);
            if (!devices_[slot(track)].empty())
                handler = devices_[slot(track)].back().interruption;
        }
        if (handler)
            handler(reason);
    }
    bool anyRunning(SpeakerTrack track) const
    {
        std::lock_guard lock(mutex_);
        for (const auto& d : devices_[slot(track)])
            if (d.running)
                return true;
        return false;
    }

    // System starts that wait: the test opens them one at a time.
    int waitingStarts() const
    {
        std::lock_guard lock(mutex_);
        return int(gates_.size());
    }
    void openGate()
    {
        std::optional<AsyncStreamProducer<int>> gate;
        {
            std::lock_guard lock(mutex_);
            if (gates_.empty())
                return;
            gate = gates_.front();
            gates_.pop_front();
        }
        gate->yield(1);
    }

    // Writers.
    struct WriterLog {
        QString path;
        qint64 frames = 0;
        std::vector<qint64> silenceWrites; // frames of each silence write
        std::vector<qint64> bufferWrites;  // frames of each buffer write
        int flushes = 0;
    };
    std::vector<WriterLog> writers() const
    {
        std::lock_guard lock(mutex_);
        return writers_;
    }
    std::optional<WriterLog> writer(const QString& suffix) const
    {
        std::lock_guard lock(mutex_);
        for (const auto& w : writers_)
            if (w.path.endsWith(suffix))
                return w;
        return std::nullopt;
    }
    void failWriterCreation(const QString& suffix)
    {
        std::lock_guard lock(mutex_);
        failingWriterSuffix_ = suffix;
    }
    // The next `count` buffer writes of the file ending in `suffix` throw.
    void failBufferWrites(const QString& suffix, int count, bool conversion = false)
    {
        std::lock_guard lock(mutex_);
        failSuffix_ = suffix;
        failWrites_ = count;
        failConversion_ = conversion;
    }
    void failSilenceWrites(int count)
    {
        std::lock_guard lock(mutex_);
        failSilence_ = count;
    }
    // Silence write number `index` (0-based, all files) holds the writing
    // thread until release() is called.
    void holdSilenceWrite(int index)
    {
        std::lock_guard lock(mutex_);
        holdAt_ = index;
    }
    // Buffer write number `index` (0-based, all files) holds the same way.
    void holdBufferWrite(int index)
    {
        std::lock_guard lock(mutex_);
        holdBufferAt_ = index;
    }
    bool isHolding() const
    {
        std::lock_guard lock(mutex_);
        return holding_;
    }
    void release()
    {
        std::lock_guard lock(mutex_);
        holdAt_ = -1;
        holdBufferAt_ = -1;
        cv_.notify_all();
    }

    // Called by the doubles.
    std::size_t addDevice(SpeakerTrack track, Duration now)
    {
        std::lock_guard lock(mutex_);
        devices_[slot(track)].push_back(Device{{}, {}, false, now});
        return devices_[slot(track)].size() - 1;
    }
    bool takeMicrophoneFailure()
    {
        std::lock_guard lock(mutex_);
        if (micFailures_ <= 0)
            return false;
        --micFailures_;
        return true;
    }
    void started(SpeakerTrack track, std::size_t index, BufferHandler handler, InterruptionHandler interruption)
    {
        std::lock_guard lock(mutex_);
        auto& d = devices_[slot(track)].at(index);
        d.handler = std::move(handler);
        d.interruption = std::move(interruption);
        d.running = true;
    }
    void stopped(SpeakerTrack track, std::size_t index)
    {
        std::lock_guard lock(mutex_);
        devices_[slot(track)].at(index).running = false;
    }
    SourceScript source(SystemAudioSource source) const
    {
        std::lock_guard lock(mutex_);
        return sources_[int(source)];
    }
    int systemStarts(SystemAudioSource source)
    {
        std::lock_guard lock(mutex_);
        return systemStarts_[int(source)]++;
    }
    AsyncStream<int> addGate()
    {
        auto [stream, producer] = AsyncStream<int>::create(StreamBuffering::unbounded());
        std::lock_guard lock(mutex_);
        gates_.push_back(producer);
        return std::move(stream);
    }
    std::size_t addWriter(const QString& path)
    {
        std::lock_guard lock(mutex_);
        if (!failingWriterSuffix_.isEmpty() && path.endsWith(failingWriterSuffix_))
            throw capture::TrackWriteError(capture::TrackWriteError::Kind::fileFailed, QStringLiteral("disco pieno"));
        writers_.push_back(WriterLog{path, 0, {}, {}, 0});
        return writers_.size() - 1;
    }
    void bufferWrite(std::size_t index, qint64 frames)
    {
        std::unique_lock lock(mutex_);
        if (bufferCount_++ == holdBufferAt_) {
            holding_ = true;
            cv_.wait(lock, [&] { return holdBufferAt_ < 0; });
            holding_ = false;
        }
        auto& w = writers_.at(index);
        if (failWrites_ > 0 && w.path.endsWith(failSuffix_)) {
            --failWrites_;
            if (failConversion_)
                throw capture::TrackWriteError(capture::TrackWriteError::Kind::conversionFailed, {});
            throw capture::TrackWriteError(capture::TrackWriteError::Kind::fileFailed,
                                           QStringLiteral("errore di scrittura"));
        }
        w.frames += frames;
        w.bufferWrites.push_back(frames);
    }
    void silenceWrite(std::size_t index, qint64 frames)
    {
        std::unique_lock lock(mutex_);
        if (silenceCount_++ == holdAt_) {
            holding_ = true;
            cv_.wait(lock, [&] { return holdAt_ < 0; });
            holding_ = false;
        }
        if (failSilence_ > 0) {
            --failSilence_;
            throw capture::TrackWriteError(capture::TrackWriteError::Kind::fileFailed,
                                           QStringLiteral("errore di scrittura"));
        }
        auto& w = writers_.at(index);
        w.frames += frames;
        w.silenceWrites.push_back(frames);
    }
    qint64 frames(std::size_t index) const
    {
        std::lock_guard lock(mutex_);
        return writers_.at(index).frames;
    }
    void flushed(std::size_t index)
    {
        std::lock_guard lock(mutex_);
        ++writers_.at(index).flushes;
    }

private:
    static std::size_t slot(SpeakerTrack t) { return t == SpeakerTrack::microphone ? 0 : 1; }

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    int micFailures_ = 0;
    SourceScript sources_[2];
    int systemStarts_[2] = {0, 0};
    std::deque<Device> devices_[2];
    std::deque<AsyncStreamProducer<int>> gates_;
    std::vector<WriterLog> writers_;
    QString failingWriterSuffix_;
    QString failSuffix_;
    int failWrites_ = 0;
    bool failConversion_ = false;
    int failSilence_ = 0;
    int silenceCount_ = 0;
    int holdAt_ = -1;
    int bufferCount_ = 0;
    int holdBufferAt_ = -1;
    bool holding_ = false;
};

// Dates what a device delivers as a real one does: a buffer the test gave no
// time of its own came in when it is handed over, and not before the device,
// hearing in real time from its start, could have heard all it delivered. A
// test that hands over a second at once without moving its clock stands for
// a device that took that second; the recorder leaves out what a track holds
// from before its start, which that audio, dated at the start, would be.
inline BufferHandler datedByDevice(BufferHandler handler, const Clock& clock)
{
    struct Heard {
        Duration startedAt;
        double seconds = 0;
    };
    auto heard = std::make_shared<Heard>(Heard{clock.continuousNow()});
    return [handler = std::move(handler), clock = &clock, heard](const platform::PcmView& view) {
        platform::PcmView dated = view;
        heard->seconds += view.duration();
        if (dated.capturedAt == Duration{})
            dated.capturedAt = std::max(clock->continuousNow(), heard->startedAt + seconds(heard->seconds));
        handler(dated);
    };
}

class ScriptedMicrophone final : public capture::MicrophoneCapturing {
public:
    ScriptedMicrophone(std::shared_ptr<Script> script, const Clock& clock)
        : script_(std::move(script))
        , clock_(clock)
        , index_(script_->addDevice(SpeakerTrack::microphone, clock.continuousNow()))
    {
    }
    AudioFormat start(BufferHandler handler, InterruptionHandler interruption) override
    {
        if (script_->takeMicrophoneFailure())
            throw DeviceError("microfono occupato");
        script_->started(SpeakerTrack::microphone, index_, datedByDevice(std::move(handler), clock_),
                         std::move(interruption));
        return kFormat;
    }
    void stop() override { script_->stopped(SpeakerTrack::microphone, index_); }

private:
    std::shared_ptr<Script> script_;
    const Clock& clock_;
    std::size_t index_;
};

class ScriptedSystemAudio final : public capture::SystemAudioCapturing {
public:
    ScriptedSystemAudio(std::shared_ptr<Script> script, SystemAudioSource source, const Clock& clock)
        : script_(std::move(script))
        , source_(source)
        , clock_(clock)
        , index_(script_->addDevice(SpeakerTrack::system, clock.continuousNow()))
    {
    }
    std::optional<AudioFormat> format() const override
    {
        if (script_->source(source_).noFormat)
            return std::nullopt;
        return kFormat;
    }
    QCoro::Task<void> start(BufferHandler handler, InterruptionHandler interruption) override
    {
        const auto script = script_->source(source_);
        const int number = script_->systemStarts(source_);
        if (number > 0 ? script.gateStarts : script.gateFirstStart) {
            auto gate = script_->addGate();
            co_await gate.next();
        }
        if (number == 0 && script.startFails)
            throw DeviceError("flusso rifiutato");
        if (number > 0 && number <= script.failingRestarts)
            throw DeviceError("uscita sparita");
        script_->started(SpeakerTrack::system, index_, datedByDevice(std::move(handler), clock_),
                         std::move(interruption));
    }
    void stop() override { script_->stopped(SpeakerTrack::system, index_); }
    QCoro::Task<void> prepare() override
    {
        if (script_->source(source_).prepareFails)
            throw DeviceError("nessuna uscita");
        co_return;
    }
    std::optional<double> buffersPerSecond() const override { return script_->source(source_).buffersPerSecond; }

private:
    std::shared_ptr<Script> script_;
    SystemAudioSource source_;
    const Clock& clock_;
    std::size_t index_;
};

class ScriptedWriter final : public capture::TrackWriting {
public:
    ScriptedWriter(std::shared_ptr<Script> script, QString path) : script_(std::move(script)), path_(std::move(path))
    {
        index_ = script_->addWriter(path_);
        QFile file(path_);
        file.open(QIODevice::WriteOnly); // the real writer creates its file at once
    }
    qint64 framesWritten() const override { return script_->frames(index_); }
    AudioFormat targetFormat() const override { return kFormat; }
    QString path() const override { return path_; }
    void write(const platform::PcmView& buffer) override
    {
        const double ratio = kFormat.sampleRate / std::max(buffer.format.sampleRate, 1.0);
        script_->bufferWrite(index_, qint64(std::llround(double(buffer.frameLength) * ratio)));
    }
    void writeSilence(double seconds) override
    {
        const auto frames = qint64(std::llround(kFormat.sampleRate * seconds));
        if (frames <= 0)
            return;
        script_->silenceWrite(index_, frames);
    }
    void flush() override { script_->flushed(index_); }

private:
    std::shared_ptr<Script> script_;
    QString path_;
    std::size_t index_ = 0;
};

class PlentyOfSpace final : public capture::DiskSpaceProbing {
public:
    explicit PlentyOfSpace(qint64 bytes = qint64(1) << 40) : bytes_(bytes) {}
    qint64 availableBytes(const QString&) const override { return bytes_; }

private:
    qint64 bytes_;
};

} // namespace talvo::testing::recorder
