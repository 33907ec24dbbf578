// The whole road under kill -9, as a user's crash would hit it: a child
// process records a meeting through the real session on a private PulseAudio
// daemon (both tracks) and is killed at a random moment from the first second
// of the recording on; a launch-time recovery follows every kill. Every
// meeting must come back exactly once, both tracks must decode and be short
// by at most 1.5 s of what was recorded (counted from when the session's
// start returned: the files hold the recording's time from its start), the
// store must pass its check and no lock may be left.
//
// TALVO_KILL_LOOP_ITERATIONS sets the number of kills (a few by default, so
// that CI stays quick; hundreds for a long run by hand).

#include "Talvo_Desk/Recovery/CaptureRecoverySources.h"
#include "Talvo_Desk/Session/MeetingSession.h"

#include "MeetingCapture/Journal/RecordingLock.h"
#include "MeetingCapture/Mixdown/AudioFileCheck.h"
#include "MeetingCapture/Sources/SystemAudioSources.h"
#include "MeetingLibrary/MeetingRecovery.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Platform/Audio/PulseAudioSession.h"
#include "Platform/Testing/FakePower.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <atomic>
#include <csignal>
#include <ctime>
#include <random>

#include <gtest/gtest.h>

namespace talvo::desk {
namespace {

const char* const kChildFolder = "TALVO_KILL_CHILD_FOLDER";
const char* const kChildPulse = "TALVO_KILL_CHILD_PULSE";

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// "name:size" of every file of the meeting in the recordings folder and in "Scarti".
QString filesOfMeeting(const QString& recordings, const QString& id)
{
    QStringList found;
    for (const QString& folder : {recordings, recordings + QStringLiteral("/Scarti")})
        for (const QFileInfo& info : QDir(folder).entryInfoList({id + QLatin1Char('*')}, QDir::Files))
            found.append(QStringLiteral("%1:%2").arg(info.filePath()).arg(info.size()));
    return found.join(QLatin1Char(' '));
}

class DiskWithRoom final : public capture::DiskSpaceProbing {
public:
    qint64 availableBytes(const QString&) const override { return qint64(1) << 40; }
};

// The child's side: records until it is killed. Runs only when started by
// the loop below.
TEST(RecoveryKillChild, RecordsUntilKilled)
{
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "started only by the kill loop";
    const QString recordings = folder + QStringLiteral("/recordings");
    auto store =
        library::MeetingStore::open({folder + QStringLiteral("/library"), std::nullopt}, Clock::system().now());

    capture::CaptureConnections connections;
    connections.pulseAudio.server = qEnvironmentVariable(kChildPulse);
    auto deps = capture::DualTrackRecorder::Dependencies::live(connections);
    deps.powerEvents = std::make_shared<platform::testing::ManualPowerEventSource>();
    deps.activity = std::make_shared<platform::testing::ActivityAssertionProbe>();
    MeetingSession::Dependencies sessionDeps;
    sessionDeps.recorder = std::make_shared<DualTrackSessionRecorder>(std::make_unique<capture::DualTrackRecorder>(
        recordings, capture::RecordingBudget::defaults(), std::make_shared<DiskWithRoom>(), deps));
    sessionDeps.recordingsDirectory = recordings;
    MeetingSession session(sessionDeps);

    MeetingSession::StartOptions options;
    options.requestedTitle = QStringLiteral("Chiamata interrotta");
    options.store = store.get();
    options.ownerSubject = QStringLiteral("kp_seller");
    talvo::testing::runToCompletion(session.start(options));
    // What was recorded counts from here: each track's file holds the
    // recording's time from its start, a track that delivers late padded.
    const double startReturned = monotonicSeconds();
    ASSERT_EQ(session.state(), MeetingSession::State::recording);

    QFile started(folder + QStringLiteral("/started.tmp"));
    ASSERT_TRUE(started.open(QIODevice::WriteOnly));
    started.write(QStringLiteral("%1 %2").arg(session.sessionID()).arg(startReturned, 0, 'f', 6).toUtf8());
    started.close();
    ASSERT_TRUE(QFile::rename(started.fileName(), folder + QStringLiteral("/started")));
    // Record until the loop kills this process.
    (void)talvo::testing::waitUntil([] { return false; }, std::chrono::minutes(10));
}

class RecoveryKillLoop : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_TRUE(sound.start());
        ASSERT_GE(sound.loadNullSink(QStringLiteral("mic_in"), 48000, 1), 0);
        ASSERT_GE(sound.loadNullSink(QStringLiteral("speakers"), 48000, 2), 0);
        ASSERT_TRUE(sound.setDefaultSource(QStringLiteral("mic_in.monitor")));
        ASSERT_TRUE(sound.setDefaultSink(QStringLiteral("speakers")));
        // Noise, like a call's: a pure tone encodes into so few bytes that a short
        // track falls under the size that counts as audio.
        tone = sound.folder() + QStringLiteral("/noise.wav");
        ASSERT_TRUE(talvo::testing::runProgram(
                        QStringLiteral("sox"),
                        {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("48000"), QStringLiteral("-c"),
                         QStringLiteral("1"), tone, QStringLiteral("synth"), QStringLiteral("60"),
                         QStringLiteral("pinknoise"), QStringLiteral("vol"), QStringLiteral("0.3")})
                        .ok);
    }

    // Keeps the noise playing into both sinks, at a low latency: a null sink
    // renders in blocks as long as its players allow, and a stream that
    // starts recording its monitor hears nothing until the next block, where
    // a real device answers at once.
    void keepPlaying()
    {
        bool started = false;
        for (auto& [sink, player] : players)
            if (!player || player->state() == QProcess::NotRunning) {
                player = sound.play(sink, tone, 20);
                started = true;
            }
        if (started)
            waitForPromptMonitors();
    }

    // A sink takes up a new player's latency at its next render, up to two
    // seconds after the player started: until a recording of each monitor
    // hears its first audio within a tenth of a second, try again.
    void waitForPromptMonitors()
    {
        platform::PulseAudioOptions options;
        options.server = sound.server();
        for (const auto& [sink, player] : players) {
            bool prompt = false;
            for (int attempt = 0; attempt < 20 && !prompt; ++attempt) {
                auto session = platform::PulseAudioSession::connect(options);
                auto heard = std::make_shared<std::atomic<bool>>(false);
                platform::CaptureRequest request;
                request.sourceName = sink + QStringLiteral(".monitor");
                request.pinned = true;
                request.framesPerBuffer = 480;
                QElapsedTimer waited;
                waited.start();
                session->startCapture(request, {[heard](const platform::PcmView&) { heard->store(true); }, {}});
                (void)talvo::testing::waitUntil([&] { return heard->load(); }, std::chrono::seconds(5));
                prompt = heard->load() && waited.elapsed() < 100;
                session->stopCapture();
            }
            ASSERT_TRUE(prompt) << sink.toStdString() << ": the monitor never answered at once";
        }
    }

    talvo::testing::PulseAudioDaemon sound;
    QString tone;
    std::map<QString, QProcess*> players{{QStringLiteral("mic_in"), nullptr}, {QStringLiteral("speakers"), nullptr}};
};

TEST_F(RecoveryKillLoop, EveryKilledRecordingComesBackOnceWithBothTracks)
{
    const int iterations = qEnvironmentVariableIsSet("TALVO_KILL_LOOP_ITERATIONS")
        ? qEnvironmentVariableIntValue("TALVO_KILL_LOOP_ITERATIONS")
        : 3;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // Kill moments after the start returned: from the first second on, where
    // a track that starts late or a file still short shows.
    std::uniform_real_distribution<double> delay(1.0, 4.0);
    RecordProperty("seed", int(seed));

    const QString root = folder();
    const QString recordings = root + QStringLiteral("/recordings");
    QSet<QString> recovered;
    double worstLoss = 0;
    const CaptureRecoverySources sources;

    int kills = 0;
    for (int iteration = 0; iteration < iterations; ++iteration) {
        SCOPED_TRACE(QStringLiteral("kill %1, seed %2").arg(iteration).arg(seed).toStdString());
        keepPlaying();
        QFile::remove(root + QStringLiteral("/started"));

        QProcess child;
        talvo::testing::dieWithTest(child);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildFolder), root);
        environment.insert(QString::fromLatin1(kChildPulse), sound.server());
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=RecoveryKillChild.RecordsUntilKilled")});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(talvo::testing::waitUntil(
            [&] { return QFile::exists(root + QStringLiteral("/started")) || child.state() == QProcess::NotRunning; },
            std::chrono::seconds(60)));
        QFile started(root + QStringLiteral("/started"));
        ASSERT_TRUE(started.open(QIODevice::ReadOnly)) << "the child did not start recording";
        const QStringList fields = QString::fromUtf8(started.readAll()).split(QLatin1Char(' '));
        ASSERT_EQ(fields.size(), 2);
        const QString id = fields[0];
        const double recordingSince = fields[1].toDouble();

        // A random moment of the recording, on the clock both processes read:
        // the child keeps running meanwhile.
        const double killAt = recordingSince + delay(random);
        (void)talvo::testing::waitUntil([&] { return monotonicSeconds() >= killAt; }, std::chrono::seconds(10));
        ::kill(pid_t(child.processId()), SIGKILL);
        const double killedAt = monotonicSeconds();
        ASSERT_TRUE(child.waitForFinished(10'000));
        ++kills;

        // The next launch.
        auto store =
            library::MeetingStore::open({root + QStringLiteral("/library"), std::nullopt}, Clock::system().now());
        ASSERT_TRUE(store->isPersistent());
        library::MeetingRecovery::RunInput input;
        input.recordingsDirectory = recordings;
        input.defaultTitle = [](Date) { return QStringLiteral("Riunione recuperata"); };
        input.now = Clock::system().now();
        const auto report = library::MeetingRecovery::run(input, *store, sources, library::StoreFileSystem::standard());

        EXPECT_EQ(report.recoveredIDs, QStringList{id});
        EXPECT_FALSE(recovered.contains(id));
        recovered.insert(id);
        EXPECT_FALSE(report.saveFailed);
        EXPECT_TRUE(capture::RecordingLock::locks(recordings).isEmpty());
        EXPECT_EQ(library::MeetingStore::quickCheck(store->container().path()).verdict,
                  library::QuickCheckResult::Verdict::ok);

        const auto row = store->mainContext().fetch(id);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->captureState(), library::CaptureState::recovered);
        EXPECT_EQ(row->ownerSubject(), QStringLiteral("kp_seller"));
        const double recorded = killedAt - recordingSince;
        double held[2] = {0, 0};
        int track = 0;
        for (const auto& trackPath : {row->microphoneAudioPath(), row->systemAudioPath()}) {
            // A track of a kill in the first moments may hold too little to
            // keep (it goes to "Scarti"); that is then the whole loss.
            double duration = 0;
            if (trackPath) {
                const auto probe = capture::AudioFileCheck::probe(*trackPath);
                EXPECT_EQ(probe.kind, capture::AudioFileCheck::Probe::Kind::readable) << trackPath->toStdString();
                duration = probe.duration;
            }
            held[track++] = duration;
            const double loss = recorded - duration;
            worstLoss = std::max(worstLoss, loss);
            EXPECT_LE(loss, 1.5) << "recorded " << recorded << " s, track holds " << duration
                                 << " s; files: " << filesOfMeeting(recordings, id).toStdString();
        }

        // The stored duration is what the tracks hold, not the wall clock up to the kill.
        if (held[0] > 0 || held[1] > 0) {
            EXPECT_DOUBLE_EQ(row->durationSeconds(), std::max(held[0], held[1]));
        }

        std::printf("[kill %d] recorded %.3f s, microphone %.3f s, system %.3f s, worst loss so far %.3f s\n", kills,
                    recorded, held[0], held[1], worstLoss);
        std::fflush(stdout);

        // Every meeting so far is in the store once, none of them still in progress.
        QSet<QString> stored;
        for (const auto& meeting : store->mainContext().fetchAll()) {
            EXPECT_FALSE(stored.contains(meeting->id()));
            stored.insert(meeting->id());
            EXPECT_EQ(meeting->captureState(), library::CaptureState::recovered);
        }
        EXPECT_EQ(stored, recovered);
        if (HasFailure())
            break;
    }
    std::printf("[kill loop] %d kills, worst loss %.3f s (seed %u)\n", kills, worstLoss, seed);
    RecordProperty("worstLossMilliseconds", int(worstLoss * 1000));
}

} // namespace
} // namespace talvo::desk
