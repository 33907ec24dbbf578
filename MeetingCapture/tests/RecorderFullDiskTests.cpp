// The recorder with its real track writers on a small file system of its
// own (a 2 MiB tmpfs the test mounts) that a filler file fills for a while,
// as a full disk does in the middle of a meeting. Both tracks get a pattern
// of tone and pause, each half second on or off, so that every part of a
// file shows whether it holds its own audio at its own time.

#include "DualTrackRecorderDoubles.h"
#include "MeetingCapture/tests/CaptureShorthands.h"
#include "MeetingCapture/tests/MixdownFixture.h"

#include "MeetingCapture/Tracks/AdtsFrames.h"
#include "Platform/Testing/FakePower.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/Streams.h"
#include "TestSupport/TestClock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace talvo::capture::shorthand;

namespace talvo::testing::recorder {
namespace {

using capture::CaptureHealthEvent;
using capture::DualTrackRecorder;

const QString kFullDiskMeeting = QStringLiteral("0b6e9d2c-5a41-4f7e-8c3d-1e2f3a4b5c6d");
constexpr double kFullDiskBufferSeconds = 0.1;
constexpr double kFullDiskSlotSeconds = 0.5;

// Whether the pattern sounds in half second `slot`: a scramble of the slot's
// number, so that no shift of a file lines it up with itself again.
bool fullDiskSlotSounds(qint64 slot) { return ((quint32(slot) * 1103515245u + 12345u) >> 16) & 1u; }

// A buffer of the pattern: a sine of `frequency` (amplitude 0.5, its phase
// counted from the recording's start) where the slot sounds, zeros elsewhere.
platform::PcmBuffer fullDiskPatternBuffer(qint64 index, double frequency, Duration capturedAt)
{
    const auto frames = qint64(std::llround(kFullDiskBufferSeconds * kFormat.sampleRate));
    const qint64 first = index * frames;
    const bool sounds = fullDiskSlotSounds(qint64(double(index) * kFullDiskBufferSeconds / kFullDiskSlotSeconds));
    std::vector<float> samples(size_t(frames), 0.0f);
    if (sounds)
        for (qint64 i = 0; i < frames; ++i)
            samples[size_t(i)] = float(0.5 * std::sin(2 * M_PI * frequency * double(first + i) / kFormat.sampleRate));
    return platform::PcmBuffer::fromSamples(kFormat, samples, capturedAt);
}

class RecorderFullDisk : public GeneratedAudioTest {
protected:
    void TearDown() override { release(); }

    // Mounts a fresh file system at `name` in the test's folder and makes a
    // recorder that records into it; false when mounting is not permitted.
    bool prepare(const QString& name)
    {
        disk_ = path(name);
        if (!QDir().mkpath(disk_)) {
            ADD_FAILURE() << "no folder " << disk_.toStdString();
            return false;
        }
        const QByteArray target = QFile::encodeName(disk_);
        if (::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=2m,mode=0700") != 0) {
            mountError_ = errno;
            return false;
        }
        mounted_ = true;

        script = std::make_shared<Script>();
        delivered_ = writtenMic_ = writtenSystem_ = 0;
        DualTrackRecorder::Dependencies deps;
        deps.microphoneAuthorized = [] { return true; };
        deps.makeMicrophone = [script = script, clock = &clock] {
            return std::make_unique<ScriptedMicrophone>(script, *clock);
        };
        deps.makeSystemCapturer = [script = script, clock = &clock](SystemAudioSource source) {
            return std::make_unique<ScriptedSystemAudio>(script, source, *clock);
        };
        deps.systemSources = [] { return QList<SystemAudioSource>{SystemAudioSource::processTap}; };
        deps.makeWriter = [](const QString& file, AudioFormat format) -> std::unique_ptr<capture::TrackWriting> {
            return std::make_unique<capture::TrackWriter>(file, format);
        };
        deps.powerEvents = std::make_shared<platform::testing::ManualPowerEventSource>();
        deps.activity = std::make_shared<platform::testing::ActivityAssertionProbe>();
        deps.clock = &clock;
        recorder = std::make_unique<DualTrackRecorder>(disk_, capture::RecordingBudget::defaults(),
                                                       std::make_shared<PlentyOfSpace>(), deps);
        return true;
    }

    void release()
    {
        live.reset();
        recorder.reset();
        if (std::exchange(mounted_, false))
            ::umount2(QFile::encodeName(disk_).constData(), MNT_DETACH);
    }

    // Fills the file system to its last byte.
    void fillDisk()
    {
        const QByteArray file = QFile::encodeName(disk_ + QStringLiteral("/filler"));
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray chunk(4096, '\xAA');
        while (::write(fd, chunk.constData(), size_t(chunk.size())) > 0) {}
        // What is left is less than a page, or nothing.
        while (::write(fd, "x", 1) == 1) {}
        const int code = errno;
        ::close(fd);
        ASSERT_EQ(code, ENOSPC);
    }
    void freeDisk() { ASSERT_TRUE(QFile::remove(disk_ + QStringLiteral("/filler"))); }

    // Hands the next `duration` seconds of both tracks to the recorder, the
    // clock moving with them, and waits until the recorder has written them.
    void play(double duration)
    {
        const auto count = qint64(std::llround(duration / kFullDiskBufferSeconds));
        for (qint64 i = 0; i < count; ++i) {
            clock.advance(seconds(kFullDiskBufferSeconds));
            const Duration now = clock.continuousNow();
            script->deliver(mic, fullDiskPatternBuffer(delivered_, 440, now));
            script->deliver(sys, fullDiskPatternBuffer(delivered_, 1000, now));
            ++delivered_;
            if (delivered_ % 20 == 0 || i + 1 == count)
                waitForWrites();
        }
    }

    void waitForWrites()
    {
        const bool done = waitUntil([&] {
            for (const auto& buffer : available(*live))
                ++(buffer.track == mic ? writtenMic_ : writtenSystem_);
            return writtenMic_ >= delivered_ && writtenSystem_ >= delivered_;
        });
        ASSERT_TRUE(done) << writtenMic_ << " and " << writtenSystem_ << " buffers written of " << delivered_;
    }

    QString disk_;
    bool mounted_ = false;
    int mountError_ = 0;
    TestClock clock;
    std::shared_ptr<Script> script;
    std::unique_ptr<DualTrackRecorder> recorder;
    std::optional<AsyncStream<capture::TrackedBuffer>> live;
    qint64 delivered_ = 0;
    qint64 writtenMic_ = 0;
    qint64 writtenSystem_ = 0;
};

// However long the outage, each file ends up as long as the recording, holds
// the pattern at its own time wherever it kept the audio (everything of an
// outage up to 30 s, the last 30 s of a longer one) and silence of the exact
// length of what it could not keep; and the recorder writes no silence of its
// own meanwhile, since no time was lost to it.
TEST_F(RecorderFullDisk, KeepsTheLast30SecondsOfAnOutageAndTheTimeOfTheRest)
{
    struct Case {
        double outage;
        double silenced; // the oldest part of the outage that only silence stands for
    };
    for (const Case& c : {Case{15, 0}, Case{50, 20}}) {
        SCOPED_TRACE(::testing::Message() << c.outage << " s outage");
        // A fresh disk and recorder for each case.
        release();
        if (!prepare(QStringLiteral("disk-%1").arg(c.outage)))
            GTEST_SKIP() << "a tmpfs cannot be mounted here (" << std::strerror(mountError_)
                         << "): the full disk is tried only where the tests may mount one, as root in CI";
        live.emplace(runToCompletion(recorder->start(kFullDiskMeeting)));
        auto health = runToCompletion(recorder->healthUpdates());

        constexpr double before = 5, after = 5;
        play(before);
        fillDisk();
        play(c.outage);
        freeDisk();
        play(after);
        const auto result = runToCompletion(recorder->stop());
        const double recorded = before + c.outage + after;
        EXPECT_NEAR(result.duration, recorded, 1e-6);

        std::vector<CaptureHealthEvent::Kind> kinds;
        for (const auto& update : available(health))
            kinds.push_back(update.event.kind);
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), CaptureHealthEvent::Kind::writeFailing), kinds.end())
            << "the disk did fill up";
        EXPECT_EQ(std::find(kinds.begin(), kinds.end(), CaptureHealthEvent::Kind::silenceInserted), kinds.end())
            << "no time was lost: the recorder has nothing to pad";

        // The outage's audio that fitted in the last page of each file went
        // straight to it: the silence starts within a second of the outage.
        const double silenceFrom = before;
        const double silenceTo = before + c.silenced;
        for (const auto& [file, frequency] :
             {std::pair{*result.microphoneURL, 440.0}, std::pair{*result.systemURL, 1000.0}}) {
            SCOPED_TRACE(file.toStdString());
            const auto summary = capture::readAdtsSummary(file);
            ASSERT_TRUE(summary.has_value());
            // The encoder's priming frame and its padded last frame aside.
            EXPECT_NEAR(summary->seconds, recorded, 0.05);
            const std::vector<float> samples = decoded(file);
            int checked = 0;
            for (qint64 slot = 0; double(slot + 1) * kFullDiskSlotSeconds <= recorded; ++slot) {
                const double from = double(slot) * kFullDiskSlotSeconds + 0.1;
                const double to = double(slot + 1) * kFullDiskSlotSeconds - 0.1;
                const bool silenced = c.silenced > 0 && to > silenceFrom && from < silenceTo;
                const bool nearEdge = c.silenced > 0
                    && ((to > silenceFrom && from < silenceFrom + 1.2)
                        || (to > silenceTo - 0.2 && from < silenceTo + 0.1));
                if (nearEdge)
                    continue;
                const bool sounds = !silenced && fullDiskSlotSounds(slot);
                const double heard = strength(samples, frequency, from, to);
                if (sounds)
                    EXPECT_GT(heard, 0.2) << "tone expected at " << from << " s";
                else
                    EXPECT_LT(heard, 0.02) << (silenced ? "silence" : "a pause") << " expected at " << from << " s";
                ++checked;
            }
            EXPECT_GT(checked, int(recorded / kFullDiskSlotSeconds) - 6);
        }
    }
}

} // namespace
} // namespace talvo::testing::recorder
