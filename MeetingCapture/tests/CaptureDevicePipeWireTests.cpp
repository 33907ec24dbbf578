// The PipeWire capture of the default output against a private PipeWire
// daemon (with WirePlumber on a private bus), and without any daemon.

#include "MeetingCapture/Sources/ScreenCaptureSystemAudio.h"
#include "MeetingCapture/Sources/SystemAudioSources.h"

#include "CaptureDeviceProbe.h"
#include "Support/Texts.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Audio/TestSignals.h"
#include "TestSupport/Coroutines.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::capture;
using platform::AudioFormat;
namespace tt = talvo::testing;
namespace Factory = talvo::capture::SystemAudioCapturerFactory;

// Two runs on one capturer: the first ends with our own stop(), the second when the daemon goes
// away. Only the second may leave a reason.
TEST(CaptureDevicePipeWire, RecordsWhatTheDefaultOutputPlaysAndReportsOnlyStopsItDidNotAskFor)
{
    tt::PipeWireDaemon sound;
    ASSERT_TRUE(sound.start());
    const QString music = tt::makeTone(sound.folder() + QStringLiteral("/music.wav"), 1000, 1, 48000, 2);
    ASSERT_FALSE(music.isEmpty());
    EXPECT_TRUE(Factory::currentEnvironment().pipeWireAvailable);

    // Both outlive the capturer, whose handlers point at them.
    tt::CaptureProbe probe;
    // One probe per run keeps the reasons apart, so the last check can show that the first run's
    // handler stayed silent to the end.
    tt::CaptureProbe second;
    auto capturer = Factory::make(SystemAudioSource::screenCapture);
    // prepare() fixes no format here, unlike the monitor capturer's. The format is known once
    // start() has completed, and is dropped again by stop().
    tt::runToCompletion(capturer->prepare());
    EXPECT_EQ(capturer->format(), std::nullopt);
    EXPECT_EQ(capturer->buffersPerSecond(), std::nullopt);
    tt::runToCompletion(capturer->start(probe.bufferHandler(), probe.interruptionHandler()));
    EXPECT_EQ(capturer->format(), (AudioFormat{48000, 2}));
    EXPECT_EQ(capturer->buffersPerSecond(), std::nullopt);

    sound.play(QStringLiteral("speakers"), music);
    ASSERT_TRUE(sound.waitForPlayback());
    // 48000 frames are one second at 48 kHz. The second lambda only supplies the text for a wait
    // that runs out.
    ASSERT_TRUE(tt::waitUntil([&] { return probe.frames() >= 48000; }, std::chrono::seconds(15),
                              [&] { return QStringLiteral("%1 frame; %2").arg(probe.frames()).arg(sound.state()); }));
    capturer->stop();
    EXPECT_EQ(capturer->format(), std::nullopt);
    const auto samples = probe.samples();
    EXPECT_GT(tt::toneAmplitude(samples, 48000, 1000), 0.05);
    // Nothing plays 440 Hz in this test, so this bounds what the measurement finds where there is
    // no tone.
    EXPECT_LT(tt::toneAmplitude(samples, 48000, 440), 0.005);
    EXPECT_EQ(probe.format(), (AudioFormat{48000, 2}));
    EXPECT_TRUE(probe.reasons().isEmpty()) << "uno stop chiesto da noi non è un'interruzione";

    // A new run on the same capturer; then the daemon goes away under it.
    tt::runToCompletion(capturer->start(second.bufferHandler(), second.interruptionHandler()));
    sound.stop();
    ASSERT_TRUE(tt::waitUntil([&] { return !second.reasons().isEmpty(); }, std::chrono::seconds(10),
                              [&] { return QStringLiteral("nessuna interruzione; %1").arg(sound.state()); }));
    // stop() must also work when the server is already gone. The reasons are read after it, so a
    // second report caused by stopping would show up here.
    capturer->stop();
    EXPECT_EQ(second.reasons(), QStringList{QStringLiteral("screenCaptureStopped")});
    EXPECT_TRUE(probe.reasons().isEmpty());
}

TEST(CaptureDevicePipeWire, WithoutADaemonThereIsNothingToCaptureFrom)
{
    // The descriptions compared below are in the interface language, so it has to be fixed first.
    loadInterfaceTexts(QLocale(QLocale::English));
    // An empty runtime folder: no daemon listens there.
    QTemporaryDir folder;
    CaptureConnections connections;
    connections.pipeWire.remote = folder.filePath(QStringLiteral("pipewire-0"));
    EXPECT_FALSE(Factory::currentEnvironment(connections).pipeWireAvailable);

    tt::CaptureProbe probe;
    auto capturer = Factory::make(SystemAudioSource::screenCapture, connections);
    try {
        tt::runToCompletion(capturer->start(probe.bufferHandler(), probe.interruptionHandler()));
        // ADD_FAILURE records the failure and goes on, so the checks after the catch still run.
        ADD_FAILURE() << "avviato senza PipeWire";
    } catch (const ScreenCaptureAudioCapturer::CaptureError& error) {
        EXPECT_EQ(error.kind(), ScreenCaptureAudioCapturer::CaptureError::Kind::noDisplay);
        EXPECT_EQ(error.description(), text("capture.error.screen.noDisplay"));
        // Rules out a missing text: if the lookup gave back the key itself, the comparison above
        // would hold on both sides.
        EXPECT_NE(error.description(), QStringLiteral("capture.error.screen.noDisplay"));
    }
    // A failed start leaves no format behind, and stop() after it is allowed and reports nothing.
    EXPECT_EQ(capturer->format(), std::nullopt);
    capturer->stop();
    EXPECT_TRUE(probe.reasons().isEmpty());

    // Built by hand, because nothing in this test makes a server refuse. It shows that the detail
    // is appended to the translated sentence.
    const ScreenCaptureAudioCapturer::CaptureError refused(
        ScreenCaptureAudioCapturer::CaptureError::Kind::permissionDenied, QStringLiteral("accesso negato"));
    EXPECT_EQ(refused.description(),
              QStringLiteral("PipeWire refused to let the app record the system audio: accesso negato"));
}
