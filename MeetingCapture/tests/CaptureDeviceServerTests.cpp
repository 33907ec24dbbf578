// The microphone and the monitor of the default output against a private
// PulseAudio daemon: real streams, real tones, real device changes.

#include "MeetingCapture/Sources/MicrophoneCapturer.h"
#include "MeetingCapture/Sources/ProcessTapSystemAudio.h"
#include "MeetingCapture/Sources/SystemAudioSources.h"

#include "CaptureDeviceProbe.h"
#include "Platform/Audio/PulseAudioSession.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Audio/TestSignals.h"
#include "TestSupport/Coroutines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

using namespace talvo;
using namespace talvo::capture;
using platform::AudioFormat;
using platform::CaptureEvent;
namespace tt = talvo::testing;
namespace Factory = talvo::capture::SystemAudioCapturerFactory;

namespace {

// Server events seen by a session of its own: once it has seen an event,
// the server has sent that event to every subscriber.
class Witness {
public:
    // Records from the spare output, which the tests leave alone, so the witness keeps its stream
    // while the other devices change. The audio is thrown away; only the events count.
    explicit Witness(const QString& server)
    {
        platform::PulseAudioSession::Options options;
        options.server = server;
        session_ = platform::PulseAudioSession::connect(options);
        session_->startCapture({QStringLiteral("spare.monitor"), true, 0, QStringLiteral("testimone")},
                               {[](const platform::PcmView&) {},
                                [this](const CaptureEvent& event) {
                                    // Events come in on the session's side while the test reads,
                                    // so every access to kinds_ takes the lock.
                                    std::lock_guard lock(mutex_);
                                    kinds_.push_back(event.kind);
                                }});
    }
    ~Witness() { session_->stopCapture(); }

    // Take this number before making a change and pass it to waitFor(), so that an older event of
    // the same kind is not mistaken for the new one.
    std::size_t seen()
    {
        std::lock_guard lock(mutex_);
        return kinds_.size();
    }
    // Waits for an event of this kind after the first `from` ones.
    ::testing::AssertionResult waitFor(CaptureEvent::Kind kind, std::size_t from, const tt::PulseAudioDaemon& sound)
    {
        return tt::waitUntil(
            [&] {
                std::lock_guard lock(mutex_);
                // With from = 3 and five events seen, the search covers the fourth and the fifth.
                // The size is compared first, so the iterator never starts beyond the end.
                return from < kinds_.size()
                    && std::find(kinds_.begin() + std::ptrdiff_t(from), kinds_.end(), kind) != kinds_.end();
            },
            tt::kEventLoopCeiling,
            [&] {
                // This lambda takes the lock again to describe a failed wait. That works because
                // the condition above releases it when it returns; the mutex is not recursive.
                std::lock_guard lock(mutex_);
                QStringList kinds;
                for (const CaptureEvent::Kind seen : kinds_)
                    kinds.append(QString::number(int(seen)));
                return QStringLiteral("eventi del testimone [%1] (dal %2); %3")
                    .arg(kinds.join(u','))
                    .arg(from)
                    .arg(sound.state());
            });
    }

private:
    std::mutex mutex_;
    std::vector<CaptureEvent::Kind> kinds_;
    // Declared last and so destroyed first, while the mutex and the list its handler uses still
    // exist.
    std::unique_ptr<platform::PulseAudioSession> session_;
};

// A private daemon with a "microphone" (a null sink, 44.1 kHz mono, whose
// monitor is the default source), the default output "speakers" (48 kHz
// stereo) and a spare output nobody uses.
class CaptureDeviceServer : public ::testing::Test {
protected:
    // The order matters: a default can be set only to a device that exists, and mic_in.monitor
    // appears when its null sink is loaded. A failed ASSERT here also keeps googletest from
    // running the test body.
    void SetUp() override
    {
        ASSERT_TRUE(sound.start());
        // The module numbers are kept because unloading a module is how a test unplugs that
        // device. A negative number means the load failed.
        micModule = sound.loadNullSink(QStringLiteral("mic_in"), 44100, 1);
        speakersModule = sound.loadNullSink(QStringLiteral("speakers"), 48000, 2);
        ASSERT_GE(micModule, 0);
        ASSERT_GE(speakersModule, 0);
        // Belongs to the Witness, which records from its monitor.
        ASSERT_GE(sound.loadNullSink(QStringLiteral("spare"), 48000, 2), 0);
        ASSERT_TRUE(sound.setDefaultSource(QStringLiteral("mic_in.monitor")));
        ASSERT_TRUE(sound.setDefaultSink(QStringLiteral("speakers")));
        // Points the capturers at the private daemon, so the devices of the machine running the
        // tests play no part.
        connections.pulseAudio.server = sound.server();
    }

    ::testing::AssertionResult waitForReason(const tt::CaptureProbe& probe)
    {
        // Returns at the first reason. The exact list is compared separately, so an unexpected
        // second one is still noticed.
        return tt::waitUntil([&] { return !probe.reasons().isEmpty(); }, std::chrono::seconds(10),
                             [&] { return QStringLiteral("nessuna interruzione; %1").arg(sound.state()); });
    }

    // What a wait on the daemon saw last: the frames of the captures and the daemon.
    QString seen(std::initializer_list<const tt::CaptureProbe*> probes) const
    {
        QStringList frames;
        for (const tt::CaptureProbe* probe : probes)
            frames.append(QString::number(probe->frames()));
        return QStringLiteral("frame [%1]; %2").arg(frames.join(u','), sound.state());
    }

    tt::PulseAudioDaemon sound;
    int micModule = -1;
    int speakersModule = -1;
    CaptureConnections connections;
};

} // namespace

// Two tones at once, 440 Hz into the microphone and 1000 Hz to the output. Each recording must
// contain its own tone and hardly any of the other.
TEST_F(CaptureDeviceServer, EachTrackCarriesItsOwnSound)
{
    const QString voice = tt::makeTone(sound.folder() + QStringLiteral("/voice.wav"), 440, 1.5, 44100, 1);
    const QString music = tt::makeTone(sound.folder() + QStringLiteral("/music.wav"), 1000, 1.5, 48000, 2);
    ASSERT_FALSE(voice.isEmpty());
    ASSERT_FALSE(music.isEmpty());

    // Declared before the capturers and so destroyed after them, since their handlers point at the
    // probes.
    tt::CaptureProbe mic;
    tt::CaptureProbe system;
    auto microphone = makeMicrophoneCapturer(connections);
    auto output = Factory::make(SystemAudioSource::processTap, connections);
    EXPECT_EQ(microphone->start(mic.bufferHandler(), mic.interruptionHandler()), (AudioFormat{44100, 1}));
    tt::runToCompletion(output->prepare());
    EXPECT_EQ(output->format(), (AudioFormat{48000, 2}));
    EXPECT_EQ(output->buffersPerSecond(), 100.0);
    tt::runToCompletion(output->start(system.bufferHandler(), system.interruptionHandler()));

    sound.play(QStringLiteral("mic_in"), voice);
    sound.play(QStringLiteral("speakers"), music);
    ASSERT_TRUE(sound.waitForPlayback());
    // One second on each track, counted at its own rate: 44100 frames for the microphone and 48000
    // for the output. The tones last longer than that.
    ASSERT_TRUE(tt::waitUntil([&] { return mic.frames() >= 44100 && system.frames() >= 48000; }, tt::kEventLoopCeiling,
                              [&] {
                                  return seen({&mic, &system});
                              }));
    // Stopped before the samples are read, so both recordings are complete and no longer grow.
    microphone->stop();
    output->stop();

    const auto micSamples = mic.samples();
    const auto systemSamples = system.samples();
    const double micVoice = tt::toneAmplitude(micSamples, 44100, 440);
    const double micMusic = tt::toneAmplitude(micSamples, 44100, 1000);
    const double systemVoice = tt::toneAmplitude(systemSamples, 48000, 440);
    const double systemMusic = tt::toneAmplitude(systemSamples, 48000, 1000);
    EXPECT_GT(micVoice, 0.05) << "il microfono non ha registrato la voce";
    // The limit is relative to the track's own tone: with a voice of 0.2, up to 0.01 of the music
    // is accepted.
    EXPECT_LT(micMusic, micVoice / 20) << "l'uscita è finita nella traccia del microfono";
    EXPECT_GT(systemMusic, 0.05) << "l'uscita non è stata registrata";
    EXPECT_LT(systemVoice, systemMusic / 20) << "il microfono è finito nella traccia di sistema";
    EXPECT_EQ(mic.format(), (AudioFormat{44100, 1}));
    EXPECT_EQ(system.format(), (AudioFormat{48000, 2}));

    auto sizes = system.deliveries();
    std::sort(sizes.begin(), sizes.end());
    // The median is used, so a few deliveries of another size do not matter. 480 frames at 48 kHz
    // are 10 ms.
    EXPECT_EQ(sizes[sizes.size() / 2], 480) << "circa 100 buffer al secondo";
    EXPECT_TRUE(mic.reasons().isEmpty());
    EXPECT_TRUE(system.reasons().isEmpty());

    // Nothing reaches the handlers after stop.
    const qint64 micFrames = mic.frames();
    const qint64 systemFrames = system.frames();
    sound.play(QStringLiteral("mic_in"), voice);
    sound.play(QStringLiteral("speakers"), music);
    ASSERT_TRUE(sound.waitForPlayback());
    EXPECT_EQ(mic.frames(), micFrames);
    EXPECT_EQ(system.frames(), systemFrames);
}

TEST_F(CaptureDeviceServer, TheMonitorStaysOnTheOutputChosenAtPrepare)
{
    const QString music = tt::makeTone(sound.folder() + QStringLiteral("/music.wav"), 1000, 1, 48000, 2);
    const QString voice = tt::makeTone(sound.folder() + QStringLiteral("/voice.wav"), 440, 1, 44100, 1);
    tt::CaptureProbe system;
    // Built directly instead of through the factory, so that monitorName() can be asked of the
    // concrete class.
    ProcessTapCapturer output(platform::PulseAudioSession::factory(connections.pulseAudio));
    tt::runToCompletion(output.prepare());
    EXPECT_EQ(output.monitorName(), QStringLiteral("speakers.monitor"));
    tt::runToCompletion(output.start(system.bufferHandler(), system.interruptionHandler()));

    // The new default is the sink that plays the 440 Hz voice below, so a stream that had followed
    // the default would be caught by its tone.
    ASSERT_TRUE(sound.setDefaultSink(QStringLiteral("mic_in")));
    ASSERT_TRUE(waitForReason(system));
    EXPECT_EQ(system.reasons(), QStringList{QStringLiteral("defaultOutputChanged")});
    // Still the old output, and nothing of the new default.
    system.clearSamples();
    // The old output plays 1000 Hz and the new default 440 Hz at the same time; the checks at the
    // end tell which of them was recorded.
    sound.play(QStringLiteral("speakers"), music);
    sound.play(QStringLiteral("mic_in"), voice);
    ASSERT_TRUE(sound.waitForPlayback());
    // Enough frames still arrive after the interruption, which shows that reporting it did not end
    // the capture.
    ASSERT_TRUE(tt::waitUntil([&] { return system.frames() >= 48000; }, tt::kEventLoopCeiling,
                              [&] { return seen({&system}); }));
    output.stop();
    const auto samples = system.samples();
    EXPECT_GT(tt::toneAmplitude(samples, 48000, 1000), 0.05);
    EXPECT_LT(tt::toneAmplitude(samples, 48000, 440), 0.005);
}

// ---------------------------------------------------------------------------
// Interruptions: one device change, its exact reason, once per run.

namespace {

// One row of the table below. An empty reason is also a claim: that track must not react to the
// change.
struct DeviceChange {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // What happens to the devices while both tracks record.
    std::function<bool(tt::PulseAudioDaemon&, int micModule, int speakersModule)> act;
    QString microphoneReason; // empty: the microphone hears nothing of it
    QString systemReason;     // empty: the system track hears nothing of it
};

// googletest finds this by argument-dependent lookup and prints the name in its messages instead
// of the bytes of the struct.
void PrintTo(const DeviceChange& change, std::ostream* out) { *out << change.name; }

class CaptureDeviceChange : public CaptureDeviceServer, public ::testing::WithParamInterface<DeviceChange> {};

} // namespace

// Runs both tracks through one change, checks the reason, then makes a second change that concerns
// both. The final lists show that a track that had reported stayed silent, and that an unaffected
// one was still listening.
TEST_P(CaptureDeviceChange, IsReportedWithItsReasonOncePerRun)
{
    const DeviceChange& change = GetParam();
    tt::CaptureProbe mic;
    tt::CaptureProbe system;
    auto microphone = makeMicrophoneCapturer(connections);
    auto output = Factory::make(SystemAudioSource::processTap, connections);
    microphone->start(mic.bufferHandler(), mic.interruptionHandler());
    tt::runToCompletion(output->start(system.bufferHandler(), system.interruptionHandler()));
    // Connected before the first change, so the events of both changes can reach it.
    Witness witness(sound.server());

    ASSERT_TRUE(change.act(sound, micModule, speakersModule));
    // Only a track that should react is waited for. That the other stayed silent is checked at the
    // end, where an unexpected reason would stand in place of the one from the second change.
    if (!change.microphoneReason.isEmpty()) {
        ASSERT_TRUE(waitForReason(mic));
        EXPECT_EQ(mic.reasons(), QStringList{change.microphoneReason});
    }
    if (!change.systemReason.isEmpty()) {
        ASSERT_TRUE(waitForReason(system));
        EXPECT_EQ(system.reasons(), QStringList{change.systemReason});
    }

    // More changes in the same run: both defaults move to a new device. The server tells each
    // connection on its own schedule, so the witness having heard of them says nothing about
    // the capturers: wait until each track has its reason.
    const std::size_t before = witness.seen();
    // A new device, so both moves are real changes whatever the first change did to the old ones.
    ASSERT_GE(sound.loadNullSink(QStringLiteral("later"), 48000, 2), 0);
    ASSERT_TRUE(sound.setDefaultSink(QStringLiteral("later")));
    ASSERT_TRUE(sound.setDefaultSource(QStringLiteral("later.monitor")));
    ASSERT_TRUE(witness.waitFor(CaptureEvent::Kind::defaultSinkChanged, before, sound));
    ASSERT_TRUE(witness.waitFor(CaptureEvent::Kind::defaultSourceChanged, before, sound));
    // Returns at once for a track that already has its reason; the other gets it from the move to
    // the new device.
    ASSERT_TRUE(waitForReason(mic));
    ASSERT_TRUE(waitForReason(system));
    microphone->stop();
    output->stop();
    // One entry in either case. After MicrophoneSuspended the microphone keeps its single
    // configurationChange, and the system track, untouched until then, has defaultOutputChanged
    // from the second change.
    EXPECT_EQ(mic.reasons(),
              change.microphoneReason.isEmpty() ? QStringList{QStringLiteral("configurationChange")}
                                                : QStringList{change.microphoneReason});
    EXPECT_EQ(system.reasons(),
              change.systemReason.isEmpty() ? QStringList{QStringLiteral("defaultOutputChanged")}
                                            : QStringList{change.systemReason});
}

// Three changes concern the microphone and three the output, and each expects silence from the
// other track. The function at the end turns the row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Changes, CaptureDeviceChange,
    ::testing::Values(
        DeviceChange{
            "AnotherDefaultMicrophone",
            [](tt::PulseAudioDaemon& s, int, int) { return s.setDefaultSource(QStringLiteral("speakers.monitor")); },
            QStringLiteral("configurationChange"), QString()},
        DeviceChange{"MicrophoneUnplugged", [](tt::PulseAudioDaemon& s, int mic, int) { return s.unloadModule(mic); },
                     QStringLiteral("configurationChange"), QString()},
        DeviceChange{
            "MicrophoneSuspended",
            [](tt::PulseAudioDaemon& s, int, int) {
                // The microphone is the monitor of mic_in, so suspending that sink suspends the
                // source being recorded.
                return s.pactl({QStringLiteral("suspend-sink"), QStringLiteral("mic_in"), QStringLiteral("1")}).ok;
            },
            QStringLiteral("configurationChange"), QString()},
        DeviceChange{"AnotherDefaultOutput",
                     [](tt::PulseAudioDaemon& s, int, int) { return s.setDefaultSink(QStringLiteral("mic_in")); },
                     QString(), QStringLiteral("defaultOutputChanged")},
        DeviceChange{
            "OutputSuspended",
            [](tt::PulseAudioDaemon& s, int, int) {
                // The same command on the recorded output. For the system track a suspended output
                // counts as a dead one.
                return s.pactl({QStringLiteral("suspend-sink"), QStringLiteral("speakers"), QStringLiteral("1")}).ok;
            },
            QString(), QStringLiteral("outputDeviceDied")},
        DeviceChange{"OutputUnplugged",
                     [](tt::PulseAudioDaemon& s, int, int speakers) { return s.unloadModule(speakers); }, QString(),
                     QStringLiteral("outputDeviceDied")}),
    [](const ::testing::TestParamInfo<DeviceChange>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Nothing to record from

TEST(CaptureDeviceWithoutDevices, NoServerOrNoDeviceIsTheDevicesOwnUnavailableError)
{
    // A daemon that runs but has no devices loaded, unlike the fixture's.
    tt::PulseAudioDaemon empty;
    ASSERT_TRUE(empty.start());
    // One server that answers without a device, and one address where no socket exists. The
    // capturers must give the same error for both.
    for (const QString& server : {empty.server(), QStringLiteral("unix:/nonexistent/talvo/native")}) {
        SCOPED_TRACE(server.toStdString());
        CaptureConnections connections;
        connections.pulseAudio.server = server;
        tt::CaptureProbe probe;
        try {
            // The microphone's start() is a plain call and throws directly, while the system
            // track's goes through runToCompletion().
            makeMicrophoneCapturer(connections)->start(probe.bufferHandler(), probe.interruptionHandler());
            ADD_FAILURE() << "microfono avviato senza sorgente";
        } catch (const RecorderError& error) {
            EXPECT_EQ(error.kind(), RecorderError::Kind::microphoneUnavailable);
        }
        try {
            // The interruption handler is optional here. The temporary capturer lives until the
            // end of the full expression, so it outlasts the coroutine that runs on it.
            tt::runToCompletion(
                Factory::make(SystemAudioSource::processTap, connections)->start(probe.bufferHandler()));
            ADD_FAILURE() << "audio di sistema avviato senza uscita";
        } catch (const ProcessTapCapturer::TapError& error) {
            EXPECT_EQ(error.kind(), ProcessTapCapturer::TapError::Kind::noOutputDevice);
        }
    }
}
