// The recorder with its real devices and writers, on a private PulseAudio
// daemon: a "microphone" (a null sink whose monitor is the default source)
// playing a 440 Hz tone and the default output playing 1 kHz.

#include "MeetingCapture/Recorder/DualTrackRecorder.h"
#include "MeetingCapture/Sources/SystemAudioSources.h"
#include "MeetingCapture/Tracks/AdtsFrames.h"
#include "Platform/Audio/PulseAudioSession.h"
#include "Platform/Testing/FakePower.h"
#include "Support/Log.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Audio/TestSignals.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"

#include <QElapsedTimer>
#include <QUuid>

#include <atomic>

#include <gtest/gtest.h>

namespace talvo::testing {
namespace {

using capture::DualTrackRecorder;
using meeting::SpeakerTrack;
using platform::testing::ActivityAssertionProbe;
using platform::testing::ManualPowerEventSource;

class PlentyOfDisk final : public capture::DiskSpaceProbing {
public:
    qint64 availableBytes(const QString&) const override { return qint64(1) << 40; }
};

// Lets the recording run for `ms` while the test's thread turns its event
// loop, handing each element the live stream delivered to `seen` and
// calling `between` at each turn. The stream is drained either way: one
// nobody reads would hold the whole recording in memory.
template <typename Seen, typename Between>
void listen(AsyncStream<capture::TrackedBuffer>& live, int ms, Seen&& seen, Between&& between)
{
    QElapsedTimer elapsed;
    elapsed.start();
    do {
        between();
        while (true) {
            auto next = live.next();
            if (!next.await_ready())
                break;
            auto element = next.await_resume();
            if (!element)
                break;
            seen(*element);
        }
        (void)waitUntil([] { return false; }, std::chrono::milliseconds(20));
    } while (elapsed.elapsed() < ms);
}

template <typename Seen>
void listen(AsyncStream<capture::TrackedBuffer>& live, int ms, Seen&& seen)
{
    listen(live, ms, std::forward<Seen>(seen), [] {});
}

void listen(AsyncStream<capture::TrackedBuffer>& live, int ms)
{
    listen(live, ms, [](const capture::TrackedBuffer&) {});
}

class DualTrackRecorderEndToEnd : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_TRUE(sound.start());
        ASSERT_GE(sound.loadNullSink(QStringLiteral("mic_in"), 44100, 1), 0);
        ASSERT_GE(sound.loadNullSink(QStringLiteral("speakers"), 48000, 2), 0);
        ASSERT_TRUE(sound.setDefaultSource(QStringLiteral("mic_in.monitor")));
        ASSERT_TRUE(sound.setDefaultSink(QStringLiteral("speakers")));
    }

    std::unique_ptr<DualTrackRecorder> makeRecorder()
    {
        capture::CaptureConnections connections;
        connections.pulseAudio.server = sound.server();
        auto deps = DualTrackRecorder::Dependencies::live(connections);
        // Sleep and wake are not this test's business; the machine's logind is left alone.
        deps.powerEvents = std::make_shared<ManualPowerEventSource>();
        deps.activity = std::make_shared<ActivityAssertionProbe>();
        return std::make_unique<DualTrackRecorder>(folder(), capture::RecordingBudget::defaults(),
                                                   std::make_shared<PlentyOfDisk>(), deps);
    }

    // A microphone that answers at once, as a real one does: a null source
    // made afresh, the default. (A sine source is none: it hands a new stream
    // two seconds at once, all it renders ahead, then nothing until the
    // time has caught up; from before the start, that is left out.)
    bool useQuietMicrophone()
    {
        return sound
                   .pactl({QStringLiteral("load-module"), QStringLiteral("module-null-source"),
                           QStringLiteral("source_name=quiet_mic")})
                   .ok
            && sound.setDefaultSource(QStringLiteral("quiet_mic"));
    }

    PulseAudioDaemon sound;
};

TEST_F(DualTrackRecorderEndToEnd, TwelveSecondsGiveTwoAlignedFilesEachWithItsOwnSound)
{
    const QString voice = makeTone(sound.folder() + QStringLiteral("/voice.wav"), 440, 14, 44100, 1);
    const QString music = makeTone(sound.folder() + QStringLiteral("/music.wav"), 1000, 14, 48000, 2);
    sound.play(QStringLiteral("mic_in"), voice);
    sound.play(QStringLiteral("speakers"), music);

    auto recorder = makeRecorder();
    auto live = runToCompletion(recorder->start(QStringLiteral("3d2f5b8a-7c41-4e96-b0a2-5f8e1d6c9b47")));
    EXPECT_EQ(runToCompletion(recorder->systemAudioState()).source, capture::SystemAudioSource::processTap);

    // Gather what the live stream carries while the recording runs.
    std::vector<float> heard[2];
    double rates[2] = {0, 0};
    listen(live, 12'000, [&](const capture::TrackedBuffer& element) {
        const auto index = element.track == SpeakerTrack::microphone ? 0 : 1;
        const auto view = element.buffer.view();
        rates[index] = view.format.sampleRate;
        for (qint64 f = 0; f < view.frameLength; ++f)
            heard[index].push_back(view.samples[f * view.format.channelCount]);
    });
    const auto result = runToCompletion(recorder->stop());

    ASSERT_TRUE(result.microphoneURL.has_value());
    ASSERT_TRUE(result.systemURL.has_value());
    EXPECT_NEAR(result.duration, 12.0, 0.3);
    const auto micFile = capture::readAdtsSummary(*result.microphoneURL);
    const auto systemFile = capture::readAdtsSummary(*result.systemURL);
    ASSERT_TRUE(micFile && systemFile);
    // Each file holds the recording's time from its start (a late first
    // delivery is padded); only the buffers in flight at the stop are missing.
    for (const auto* track : {&*micFile, &*systemFile})
        EXPECT_NEAR(track->seconds, 12.0, 0.3);
    EXPECT_NEAR(micFile->seconds, systemFile->seconds, 1.0);
    EXPECT_EQ(result.droppedBuffers, 0);

    // The microphone heard the voice and not the music, the system track the reverse.
    ASSERT_FALSE(heard[0].empty());
    ASSERT_FALSE(heard[1].empty());
    EXPECT_GT(toneAmplitude(heard[0], rates[0], 440), 0.2);
    EXPECT_LT(toneAmplitude(heard[0], rates[0], 1000), 0.05);
    EXPECT_GT(toneAmplitude(heard[1], rates[1], 1000), 0.2);
    EXPECT_LT(toneAmplitude(heard[1], rates[1], 440), 0.05);
}

// A healthy start on devices that answer at once, as a real microphone and
// output do (a null source; a null sink whose player asks for a low latency,
// once its monitor answers promptly): no warning of silence filled in, and
// each file's first audio within 0.3 s of the recording's start. How long
// the start and a server's return take is measured by
// talvo_bench_capture_latency.
TEST_F(DualTrackRecorderEndToEnd, AHealthyStartFillsInNoSilence)
{
    ASSERT_TRUE(useQuietMicrophone());
    const QString music = makeTone(sound.folder() + QStringLiteral("/music.wav"), 1000, 60, 48000, 2);
    ASSERT_NE(sound.play(QStringLiteral("speakers"), music, 20), nullptr);
    // A null sink takes up a new player's latency at its next render, up to
    // two seconds on.
    bool prompt = false;
    for (int attempt = 0; attempt < 20 && !prompt; ++attempt) {
        platform::PulseAudioOptions options;
        options.server = sound.server();
        auto session = platform::PulseAudioSession::connect(options);
        auto heard = std::make_shared<std::atomic<bool>>(false);
        platform::CaptureRequest request;
        request.sourceName = QStringLiteral("speakers.monitor");
        request.framesPerBuffer = 480;
        QElapsedTimer waited;
        waited.start();
        session->startCapture(request, {[heard](const platform::PcmView&) { heard->store(true); }, {}});
        (void)waitUntil([&] { return heard->load(); }, std::chrono::seconds(5));
        prompt = heard->load() && waited.elapsed() < 100;
        session->stopCapture();
    }
    ASSERT_TRUE(prompt) << "the output's monitor never answered at once";

    auto recorder = makeRecorder();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto live = runToCompletion(recorder->start(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        ASSERT_EQ(runToCompletion(recorder->systemAudioState()).source, capture::SystemAudioSource::processTap);
        listen(live, 2000);
        const capture::CaptureHealth health = runToCompletion(recorder->health());
        EXPECT_TRUE(health.isHealthy());
        EXPECT_LE(health.microphone.insertedSilence, 0.3);
        EXPECT_LE(health.system.insertedSilence, 0.3);
        EXPECT_EQ(health.microphone.restarts + health.system.restarts, 0);
        (void)runToCompletion(recorder->stop());
    }
}

// A null source makes its audio in rounds, and while nobody records it a
// round's length grows to seconds: the first delivery to a new stream holds
// all it made since its last one, from before the recording began. Written,
// that would make the microphone's file that much longer than the recording
// and every word in it late against the system audio.
TEST_F(DualTrackRecorderEndToEnd, AMicrophoneThatHandsOverAudioFromBeforeTheStartKeepsTheRecordingsLength)
{
    ASSERT_TRUE(useQuietMicrophone());
    // Unrecorded for a while: its next round carries that long.
    (void)waitUntil([] { return false; }, std::chrono::milliseconds(1500));

    LogCapture logs;
    auto recorder = makeRecorder();
    auto live = runToCompletion(recorder->start(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    listen(live, 2500);
    const auto result = runToCompletion(recorder->stop());

    EXPECT_TRUE(logs.contains(QStringLiteral("DualTrackRecorder"), QtInfoMsg, u"Traccia microphone: scartati"))
        << "the source handed over nothing from before the start; " << sound.state().toStdString();
    ASSERT_TRUE(result.microphoneURL && result.systemURL);
    const auto micFile = capture::readAdtsSummary(*result.microphoneURL);
    const auto systemFile = capture::readAdtsSummary(*result.systemURL);
    ASSERT_TRUE(micFile && systemFile);
    EXPECT_NEAR(micFile->seconds, result.duration, 0.25);
    EXPECT_NEAR(systemFile->seconds, result.duration, 0.25);
}

// What the watchdog asks while a track waits for the sound server: the real
// server's absence and its return, each seen at once.
TEST_F(DualTrackRecorderEndToEnd, SeesTheSoundServerGoAndComeBack)
{
    capture::CaptureConnections connections;
    connections.pulseAudio.server = sound.server();
    const auto answers = DualTrackRecorder::Dependencies::live(connections).soundServerAnswers;
    ASSERT_TRUE(answers);
    EXPECT_TRUE(answers());
    sound.stop();
    EXPECT_FALSE(answers());
    ASSERT_TRUE(sound.start());
    EXPECT_TRUE(answers());
}

// A sound server that is away for a second and answers again before its
// devices are there, as pipewire-pulse does before the session manager has
// added them: here the microphone comes 1.4 s after the daemon, when the
// quick retries' next attempt would still be a second and a half away. Its
// audio flows again within a second of its return.
TEST_F(DualTrackRecorderEndToEnd, TheMicrophoneFlowsWithinASecondOfItsReturnAfterTheServer)
{
    ASSERT_TRUE(useQuietMicrophone());
    auto recorder = makeRecorder();
    auto live = runToCompletion(recorder->start(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    bool heard = false;
    std::optional<Duration> returned;  // the microphone's return, on the continuous clock
    std::optional<Duration> heardBack; // when its first audio after that came in
    const auto microphone = [&](const capture::TrackedBuffer& element) {
        if (element.track != SpeakerTrack::microphone || !element.capturedAt)
            return;
        heard = true;
        if (returned && !heardBack && *element.capturedAt > *returned)
            heardBack = element.capturedAt;
    };
    listen(live, 1000, microphone);
    ASSERT_TRUE(heard) << "no microphone audio before the outage";

    sound.stop();
    listen(live, 1000, microphone);
    ASSERT_TRUE(sound.start()); // with no device at all
    listen(live, 1400, microphone);
    ASSERT_TRUE(useQuietMicrophone());
    returned = Clock::system().continuousNow();
    listen(live, 1500, microphone);
    (void)runToCompletion(recorder->stop());

    ASSERT_TRUE(heardBack) << "no microphone audio since its return";
    EXPECT_LE(toSeconds(*heardBack - *returned), 1.0);
    EXPECT_GE(runToCompletion(recorder->health()).microphone.restarts, 1);
}

// The sound server dies (killed, as a crash ends it) and never comes back
// while the recording runs on: both tracks lose their source at once, yet
// both files are as long as the recording, the time without a source written
// as silence.
TEST_F(DualTrackRecorderEndToEnd, BothTracksLastAsLongAsTheRecordingWhenTheServerNeverReturns)
{
    ASSERT_TRUE(useQuietMicrophone());
    const QString music = makeTone(sound.folder() + QStringLiteral("/music.wav"), 1000, 30, 48000, 2);
    ASSERT_NE(sound.play(QStringLiteral("speakers"), music, 20), nullptr);

    auto recorder = makeRecorder();
    auto live = runToCompletion(recorder->start(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    ASSERT_EQ(runToCompletion(recorder->systemAudioState()).source, capture::SystemAudioSource::processTap);
    bool heard[2] = {false, false};
    const auto either = [&](const capture::TrackedBuffer& element) {
        heard[element.track == SpeakerTrack::microphone ? 0 : 1] = true;
    };
    listen(live, 2500, either);
    ASSERT_TRUE(heard[0] && heard[1]) << "both tracks should deliver before the loss";

    sound.kill();
    listen(live, 4500, either);
    const capture::CaptureHealth health = runToCompletion(recorder->health());
    const auto result = runToCompletion(recorder->stop());

    ASSERT_TRUE(result.microphoneURL.has_value());
    ASSERT_TRUE(result.systemURL.has_value());
    EXPECT_GE(result.duration, 6.5);
    const auto micFile = capture::readAdtsSummary(*result.microphoneURL);
    const auto systemFile = capture::readAdtsSummary(*result.systemURL);
    ASSERT_TRUE(micFile && systemFile);
    const double tolerance = DualTrackRecorder::Tuning::defaults().alignmentToleranceSeconds;
    for (const auto* track : {&*micFile, &*systemFile}) {
        EXPECT_GE(track->seconds, result.duration - tolerance - 0.05);
        EXPECT_LE(track->seconds, result.duration + 0.1);
    }
    // Silence stood in while the recording ran, not only at its stop (on a
    // loaded machine the loss is seen a moment later: some of the time
    // without a source is still to be written when the health is read).
    EXPECT_GE(health.microphone.insertedSilence, 1.0);
    EXPECT_GE(health.system.insertedSilence, 1.0);
    EXPECT_GE(health.microphone.restartFailures, 1);
    EXPECT_GE(health.system.restartFailures, 1);
}

TEST_F(DualTrackRecorderEndToEnd, AMicrophoneSilencedFor15SecondsIsRestartedAndPaddedWithSilence)
{
    const QString music = makeTone(sound.folder() + QStringLiteral("/music.wav"), 1000, 26, 48000, 2);
    sound.play(QStringLiteral("speakers"), music);

    auto recorder = makeRecorder();
    auto live = runToCompletion(recorder->start(QStringLiteral("3d2f5b8a-7c41-4e96-b0a2-5f8e1d6c9b47")));
    auto health = runToCompletion(recorder->healthUpdates());
    std::vector<capture::CaptureHealthEvent::Kind> kinds;
    auto collect = [&] {
        for (;;) {
            auto next = health.next();
            if (!next.await_ready())
                return;
            auto update = next.await_resume();
            if (!update)
                return;
            kinds.push_back(update->event.kind);
        }
    };
    auto wait = [&](int ms) {
        listen(
            live, ms, [](const capture::TrackedBuffer&) {}, collect);
    };
    wait(3000);
    sound.pactl({QStringLiteral("suspend-sink"), QStringLiteral("mic_in"), QStringLiteral("1")});
    wait(15000);
    sound.pactl({QStringLiteral("suspend-sink"), QStringLiteral("mic_in"), QStringLiteral("0")});
    wait(5000);
    collect();
    const auto result = runToCompletion(recorder->stop());

    using K = capture::CaptureHealthEvent::Kind;
    auto has = [&](K k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); };
    EXPECT_TRUE(has(K::trackStalled) || has(K::trackInterrupted));
    EXPECT_TRUE(has(K::trackRestarted));
    EXPECT_TRUE(has(K::trackRecovered));
    EXPECT_TRUE(has(K::silenceInserted));
    ASSERT_TRUE(result.microphoneURL && result.systemURL);
    const auto micFile = capture::readAdtsSummary(*result.microphoneURL);
    const auto systemFile = capture::readAdtsSummary(*result.systemURL);
    ASSERT_TRUE(micFile && systemFile);
    EXPECT_NEAR(micFile->seconds, systemFile->seconds, 1.0);
    EXPECT_NEAR(micFile->seconds, result.duration, 1.3);
}

} // namespace
} // namespace talvo::testing
