#include "DualTrackRecorderDoubles.h"
#include "MeetingCapture/tests/CaptureShorthands.h"

#include "MeetingCapture/Recorder/TrackInputQueue.h"
#include "Platform/Testing/FakePower.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/Streams.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>

#include <thread>

#include <gtest/gtest.h>

using namespace talvo::capture::shorthand;

namespace talvo::testing::recorder {
namespace {

using capture::CaptureHealthEvent;
using capture::CaptureHealthUpdate;
using capture::DualTrackRecorder;
using capture::RecorderError;
using capture::TrackedBuffer;
using platform::testing::ActivityAssertionProbe;
using platform::testing::ManualPowerEventSource;
using Kind = CaptureHealthEvent::Kind;

const QString kCategory = QStringLiteral("DualTrackRecorder");
// Track files are named after the meeting's UUID.
const QString kMeeting = QStringLiteral("6f1c2a4e-0b7d-4c3e-9a51-2d8e7f604b19");

DualTrackRecorder::Tuning quietWatchdog()
{
    auto tuning = DualTrackRecorder::Tuning::defaults();
    tuning.stallThresholdSeconds = 1e7; // gap tests look at the drain alone
    return tuning;
}

class DualTrackRecorderTest : public TempFolderTest {
protected:
    void make(DualTrackRecorder::Tuning tuning = DualTrackRecorder::Tuning::defaults(),
              QList<SystemAudioSource> sources = {SystemAudioSource::screenCapture}, bool authorized = true,
              qint64 freeBytes = qint64(1) << 40)
    {
        DualTrackRecorder::Dependencies deps;
        deps.microphoneAuthorized = [authorized] { return authorized; };
        deps.makeMicrophone = [script = script, clock = &clock] {
            return std::make_unique<ScriptedMicrophone>(script, *clock);
        };
        deps.makeSystemCapturer = [script = script, clock = &clock](SystemAudioSource source) {
            return std::make_unique<ScriptedSystemAudio>(script, source, *clock);
        };
        deps.systemSources = [sources] { return sources; };
        deps.makeWriter = [script = script](const QString& path, AudioFormat) {
            return std::make_unique<ScriptedWriter>(script, path);
        };
        deps.soundServerAnswers = soundServerAnswers;
        deps.powerEvents = power;
        deps.activity = activity;
        deps.clock = &clock;
        auto probe = std::make_shared<PlentyOfSpace>(freeBytes);
        probeHeld = probe;
        recorder =
            std::make_unique<DualTrackRecorder>(folder() + QStringLiteral("/recordings"),
                                                capture::RecordingBudget::defaults(), std::move(probe), deps, tuning);
    }

    AsyncStream<TrackedBuffer> start()
    {
        auto stream = runToCompletion(recorder->start(kMeeting));
        health.emplace(runToCompletion(recorder->healthUpdates()));
        return stream;
    }
    DualTrackRecorder::Result stop() { return runToCompletion(recorder->stop()); }

    QString file(const QString& suffix) const { return folder() + QStringLiteral("/recordings/") + kMeeting + suffix; }
    qint64 framesOf(const QString& suffix) const
    {
        auto w = script->writer(suffix);
        return w ? w->frames : -1;
    }
    // Waits until the recorder has written `frames` to the file.
    void waitForFrames(const QString& suffix, qint64 frames)
    {
        ASSERT_TRUE(waitUntil([&] { return framesOf(suffix) >= frames; }))
            << framesOf(suffix) << " invece di " << frames;
    }
    std::vector<CaptureHealthEvent> events(std::optional<Kind> only = std::nullopt)
    {
        for (auto& update : available(*health))
            updates.push_back(update);
        std::vector<CaptureHealthEvent> out;
        for (const auto& update : updates)
            if (!only || update.event.kind == *only)
                out.push_back(update.event);
        return out;
    }
    // The recorder's thread has handled everything posted so far, and the
    // questions it put to the global pool (does the sound server answer?)
    // have come back to it: a question still running when one round trip
    // ends would come back after the test's clock had moved on, and what it
    // holds (a watch of the server, which a watchdog round leaves alone)
    // would shift the next restart by as many steps.
    // The live stream's buffers from now on, until `count` have come: a
    // delivery of one track waits there a moment for the other track's.
    std::vector<TrackedBuffer> liveCount(AsyncStream<TrackedBuffer>& live, std::size_t count)
    {
        std::vector<TrackedBuffer> out;
        EXPECT_TRUE(waitUntil([&] {
            for (auto& buffer : available(live))
                out.push_back(std::move(buffer));
            return out.size() >= count;
        })) << out.size()
            << " of " << count << " buffers on the live stream";
        return out;
    }
    void settle()
    {
        auto* pool = QThreadPool::globalInstance();
        do {
            ASSERT_TRUE(waitUntil([pool] { return pool->activeThreadCount() == 0; }));
            (void)runToCompletion(recorder->isRecording());
        } while (pool->activeThreadCount() != 0);
    }
    // When the track's devices after the first were made, in seconds after `since`.
    std::vector<double> restartTimes(SpeakerTrack track, Duration since) const
    {
        const auto times = script->creationTimes(track);
        std::vector<double> restarts;
        for (std::size_t i = 1; i < times.size(); ++i)
            restarts.push_back(toSeconds(times[i] - since));
        return restarts;
    }

    // A fresh recording of the microphone alone, then the loss of its sound
    // server at `lostAt`: the device's starts fail until the test lets them,
    // and the track is interrupted. With `watched` the recorder can ask
    // whether the server answers: `serverUp`, each question counted.
    void recordUntilTheSoundServerIsLost(bool watched)
    {
        recorder.reset();
        script = std::make_shared<Script>();
        updates.clear();
        logs.clear();
        serverUp = true;
        serverAsked = 0;
        soundServerAnswers = nullptr;
        if (watched)
            soundServerAnswers = [this] {
                ++serverAsked;
                return serverUp.load();
            };
        make(DualTrackRecorder::Tuning::defaults(), {});
        liveStream.emplace(start());
        lostAt = clock.continuousNow();
        script->deliver(mic, audio(0.1));
        waitForFrames(QStringLiteral("-mic.aac"), 4800);
        serverUp = false;
        script->failMicrophoneStarts(1000);
        script->interrupt(mic, QStringLiteral("streamFailed"));
        ASSERT_TRUE(waitUntil([&] { return !events(Kind::trackInterrupted).empty(); }));
        ASSERT_TRUE(waitUntil([&] { return clock.pendingTimerCount() == 2; }));
    }

    TestClock clock;
    std::function<bool()> soundServerAnswers;
    std::atomic<bool> serverUp = true;
    std::atomic<int> serverAsked = 0;
    std::optional<AsyncStream<TrackedBuffer>> liveStream;
    Duration lostAt{};
    std::shared_ptr<Script> script = std::make_shared<Script>();
    std::shared_ptr<ManualPowerEventSource> power = std::make_shared<ManualPowerEventSource>();
    std::shared_ptr<ActivityAssertionProbe> activity = std::make_shared<ActivityAssertionProbe>();
    LogCapture logs;
    std::unique_ptr<DualTrackRecorder> recorder;
    // Lives exactly as long as what the recorder holds.
    std::weak_ptr<PlentyOfSpace> probeHeld;
    std::optional<AsyncStream<CaptureHealthUpdate>> health;
    std::vector<CaptureHealthUpdate> updates;

    void TearDown() override
    {
        script->release(); // never leave the recorder's thread held
        recorder.reset();
    }
};

TEST_F(DualTrackRecorderTest, RecordsBothTracksAndKeepsTheFilesThatHoldAudio)
{
    make();
    EXPECT_FALSE(runToCompletion(recorder->isRecording()));
    EXPECT_EQ(runToCompletion(recorder->liveDrops()), capture::DroppedAudio{});
    EXPECT_FALSE(runToCompletion(recorder->diskPreflight()).has_value());
    EXPECT_EQ(runToCompletion(recorder->health()), capture::CaptureHealth{});

    auto live = start();
    EXPECT_TRUE(runToCompletion(recorder->isRecording()));
    EXPECT_EQ(activity->reasons(), QStringList{QStringLiteral("Registrazione di una riunione")});
    const auto state = runToCompletion(recorder->systemAudioState());
    EXPECT_EQ(state.source, SystemAudioSource::screenCapture);
    EXPECT_FALSE(state.error.has_value());
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(updates.front().event.kind, Kind::started);
    EXPECT_TRUE(updates.front().health.microphone.isLive);

    script->deliver(mic, audio(0.5));
    script->deliver(sys, audio(0.25));
    waitForFrames(QStringLiteral("-mic.aac"), 24000);
    waitForFrames(QStringLiteral("-system.aac"), 12000);
    clock.advance(std::chrono::seconds(1));

    const auto result = stop();
    EXPECT_EQ(result.microphoneURL, file(QStringLiteral("-mic.aac")));
    EXPECT_EQ(result.systemURL, file(QStringLiteral("-system.aac")));
    EXPECT_DOUBLE_EQ(result.duration, 1.0);
    EXPECT_FALSE(result.systemAudioUnavailable);
    EXPECT_EQ(result.systemAudioSource, SystemAudioSource::screenCapture);
    EXPECT_FALSE(result.systemAudioError.has_value());
    EXPECT_EQ(result.droppedBuffers, 0);
    EXPECT_FALSE(activity->isHeld());
    EXPECT_FALSE(script->anyRunning(mic));
    EXPECT_FALSE(script->anyRunning(sys));
    EXPECT_FALSE(runToCompletion(recorder->isRecording()));
    EXPECT_EQ(events().back().kind, Kind::stopped);

    // The live stream carries both buffers, stamped at the start of their files, then ends.
    const auto written = available(live);
    ASSERT_EQ(written.size(), 2u);
    for (const auto& element : written)
        EXPECT_EQ(element.timelineStart, 0.0);

    try {
        stop();
        FAIL() << "un secondo stop deve fallire";
    } catch (const RecorderError& error) {
        EXPECT_EQ(error.kind(), RecorderError::Kind::notRecording);
    }
}

// The live stream's reader (the session, on the interface thread) wakes once
// for a delivery of each track: one track's delivery waits there for the
// other track's next, unless the other is not recorded, and never longer
// than the hold; a stop hands on what waits.
TEST_F(DualTrackRecorderTest, ATracksDeliveryGoesOnLiveWithTheOtherTracksNext)
{
    auto tuning = quietWatchdog();
    tuning.liveHoldSeconds = 1e5; // only the other track's delivery ends a wait
    make(tuning);
    auto live = start();
    const auto tracksOf = [](const std::vector<TrackedBuffer>& buffers) {
        std::vector<meeting::SpeakerTrack> tracks;
        for (const auto& buffer : buffers)
            tracks.push_back(buffer.track);
        return tracks;
    };

    // The microphone's delivery is written and waits on live for the
    // system audio's.
    script->deliver(mic, audio(0.1));
    waitForFrames(QStringLiteral("-mic.aac"), 4800);
    settle();
    EXPECT_TRUE(available(live).empty());
    // The system audio's, while the microphone flows, waits in its queue
    // for the microphone's next, whose drain writes it: both files have
    // each, and all three go on live together.
    script->deliver(sys, audio(0.1));
    settle();
    EXPECT_EQ(framesOf(QStringLiteral("-system.aac")), 0);
    EXPECT_TRUE(available(live).empty());
    script->deliver(mic, audio(0.1));
    EXPECT_EQ(tracksOf(liveCount(live, 3)), (std::vector{mic, mic, sys}));
    EXPECT_EQ(framesOf(QStringLiteral("-mic.aac")), 9600);
    EXPECT_EQ(framesOf(QStringLiteral("-system.aac")), 4800);

    // A stop hands on the delivery that waits, and writes what a queue holds.
    script->deliver(mic, audio(0.1));
    waitForFrames(QStringLiteral("-mic.aac"), 14400);
    settle();
    EXPECT_TRUE(available(live).empty());
    script->deliver(sys, audio(0.05));
    settle();
    (void)stop();
    EXPECT_EQ(tracksOf(available(live)), (std::vector{mic, sys}));
    EXPECT_EQ(framesOf(QStringLiteral("-system.aac")), 7200);
}

// The system audio's queue wakes the recorder's thread only past the live
// hold while the microphone flows, whose drain takes its buffers on the way;
// with the microphone silent, it wakes it at every delivery again.
TEST_F(DualTrackRecorderTest, TheSystemAudioWaitsForTheMicrophonesDrainOnlyWhileTheMicrophoneFlows)
{
    const QString system = QStringLiteral("-system.aac");
    const auto writtenAtOnce = [&](double seconds) {
        const qint64 before = framesOf(system);
        script->deliver(sys, audio(seconds));
        return waitUntil([&] { return framesOf(system) > before; }, std::chrono::seconds(2));
    };
    const auto waitsForTheMicrophone = [&](double seconds) {
        const qint64 before = framesOf(system);
        script->deliver(sys, audio(seconds));
        settle();
        if (framesOf(system) != before)
            return false;
        script->deliver(mic, audio(0.1));
        return waitUntil([&] { return framesOf(system) > before; });
    };

    {
        SCOPED_TRACE("a hold longer than the test: only the microphone's drain or its stall takes the system audio");
        auto tuning = DualTrackRecorder::Tuning::defaults(); // a track silent for 10 s stalled
        tuning.liveHoldSeconds = 1e5;
        make(tuning);
        auto live = start();
        EXPECT_TRUE(waitsForTheMicrophone(0.05));
        EXPECT_TRUE(waitsForTheMicrophone(0.1));

        // The microphone silent for 10 s while the system audio goes on: its
        // deliveries wait until the microphone is seen stalled (and with
        // them, under this hold, the system audio), then each is written as
        // it comes.
        for (int i = 0; i < 10; ++i) {
            clock.advance(seconds(1));
            script->deliver(sys, audio(1.0));
        }
        settle();
        const auto stalled = events(Kind::trackStalled);
        ASSERT_TRUE(std::ranges::any_of(stalled, [](const CaptureHealthEvent& e) { return e.track == mic; }));
        waitForFrames(system, 48000 * 10);
        EXPECT_TRUE(writtenAtOnce(0.05));
        EXPECT_TRUE(writtenAtOnce(0.05));

        // Back, it takes the system audio's again.
        script->deliver(mic, audio(0.1));
        ASSERT_TRUE(waitUntil([&] {
            return std::ranges::any_of(events(Kind::trackRecovered),
                                       [](const CaptureHealthEvent& e) { return e.track == mic; });
        }));
        settle();
        EXPECT_TRUE(waitsForTheMicrophone(0.05));
        (void)stop();
        recorder.reset();
    }
    {
        SCOPED_TRACE("a hold of 50 ms");
        script = std::make_shared<Script>();
        auto tuning = quietWatchdog();
        tuning.liveHoldSeconds = 0.05;
        make(tuning);
        auto live = start();
        EXPECT_TRUE(writtenAtOnce(0.1)); // past the hold
        // After the microphone's last delivery, within the hold in real time.
        script->deliver(mic, audio(0.1));
        waitForFrames(QStringLiteral("-mic.aac"), 4800);
        settle();
        EXPECT_TRUE(writtenAtOnce(0.01));
        (void)stop();
    }
}

TEST_F(DualTrackRecorderTest, ATracksDeliveryWaitsOnLiveNoLongerThanTheHoldNorForATrackNotRecorded)
{
    struct Case {
        const char* name;
        double hold;
        QList<SystemAudioSource> sources;
    } cases[] = {
        {"the system audio recorded, a short hold", 0.05, {SystemAudioSource::screenCapture}},
        {"no system audio, however long the hold", 1e5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tuning = quietWatchdog();
        tuning.liveHoldSeconds = c.hold;
        make(tuning, c.sources);
        auto live = start();
        script->deliver(mic, audio(0.1));
        EXPECT_EQ(liveCount(live, 1).size(), 1u);
        (void)stop();
        recorder.reset();
    }
}

TEST_F(DualTrackRecorderTest, RefusesAStartThatCannotOrMustNotRun)
{
    make(DualTrackRecorder::Tuning::defaults(), {SystemAudioSource::screenCapture}, false);
    try {
        (void)runToCompletion(recorder->start(kMeeting));
        FAIL();
    } catch (const RecorderError& error) {
        EXPECT_EQ(error.kind(), RecorderError::Kind::microphonePermissionDenied);
    }
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/recordings")));
    EXPECT_FALSE(runToCompletion(recorder->diskPreflight()).has_value());

    // A name that is not a UUID could reach outside the recordings folder
    // (the files are created and truncated): refused before anything opens.
    recorder.reset();
    make();
    const QString outside = folder() + QStringLiteral("/outside");
    QFile victim(outside + QStringLiteral("-mic.aac"));
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("kept");
    victim.close();
    for (const QString& bad : {QStringLiteral("../outside"), outside, QStringLiteral("abc"), QString(),
                               kMeeting + QStringLiteral("/../../outside"), QStringLiteral("../") + kMeeting}) {
        SCOPED_TRACE(bad.toStdString());
        try {
            (void)runToCompletion(recorder->start(bad));
            ADD_FAILURE() << "nome accettato";
        } catch (const RecorderError& error) {
            EXPECT_EQ(error.kind(), RecorderError::Kind::invalidIdentifier);
            EXPECT_FALSE(error.description().isEmpty());
        }
        EXPECT_FALSE(runToCompletion(recorder->isRecording()));
    }
    EXPECT_EQ(script->deviceCount(mic), 0u);
    EXPECT_FALSE(script->writer(QStringLiteral("-mic.aac")));
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), QByteArray("kept"));
    EXPECT_TRUE(logs.contains(kCategory, QtCriticalMsg, u"Nome dei file di traccia non valido"));

    recorder.reset();
    make(DualTrackRecorder::Tuning::defaults(), {}, true, qint64(1) << 20);
    try {
        (void)runToCompletion(recorder->start(kMeeting));
        FAIL();
    } catch (const RecorderError& error) {
        EXPECT_EQ(error.kind(), RecorderError::Kind::insufficientDiskSpace);
        EXPECT_EQ(error.message(),
                  capture::DiskPreflight(qint64(1) << 20, capture::RecordingBudget::defaults()).message);
        EXPECT_FALSE(error.message().isEmpty());
    }
    EXPECT_EQ(script->deviceCount(mic), 0u);

    recorder.reset();
    make();
    auto live = start();
    try {
        (void)runToCompletion(recorder->start(QStringLiteral("0a6c1f3e-52d4-4b8e-8f7a-3c9d2e1b5a60")));
        FAIL();
    } catch (const RecorderError& error) {
        EXPECT_EQ(error.kind(), RecorderError::Kind::alreadyRecording);
    }
    EXPECT_EQ(script->deviceCount(mic), 1u);
    EXPECT_TRUE(runToCompletion(recorder->isRecording()));
}

TEST_F(DualTrackRecorderTest, TriesTheSystemSourcesInOrderAndSizesTheSystemQueue)
{
    struct Case {
        const char* name;
        QList<SystemAudioSource> sources;
        Script::SourceScript tap;
        Script::SourceScript screen;
        std::optional<SystemAudioSource> active;
        bool failure;
        int sourceLogs;
        std::optional<int> capacity;
    };
    const Script::SourceScript works;
    Script::SourceScript prepareFails;
    prepareFails.prepareFails = true;
    Script::SourceScript startFails;
    startFails.startFails = true;
    Script::SourceScript noFormat;
    noFormat.noFormat = true;
    auto rate = [](std::optional<double> r) {
        Script::SourceScript s;
        s.buffersPerSecond = r;
        return s;
    };
    const auto tap = SystemAudioSource::processTap;
    const auto screen = SystemAudioSource::screenCapture;
    const Case cases[] = {
        {"no sources", {}, works, works, std::nullopt, false, 0, std::nullopt},
        {"tap fails to prepare", {tap, screen}, prepareFails, works, screen, false, 1, 15000},
        {"every source fails", {tap, screen}, startFails, startFails, std::nullopt, true, 2, 15000},
        {"a source without format", {tap, screen}, noFormat, works, screen, false, 0, 15000},
        {"no rate", {screen}, works, rate(std::nullopt), screen, false, 0, 15000},
        {"1000 a second", {screen}, works, rate(1000), screen, false, 0, 40000},
        {"2000 a second", {screen}, works, rate(2000), screen, false, 0, 60000},
        {"200 a second", {screen}, works, rate(200), screen, false, 0, 15000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.reset();
        script = std::make_shared<Script>();
        script->setSource(tap, c.tap);
        script->setSource(screen, c.screen);
        logs.clear();
        make(DualTrackRecorder::Tuning::defaults(), c.sources);
        auto live = start();
        const auto state = runToCompletion(recorder->systemAudioState());
        EXPECT_EQ(state.source, c.active);
        EXPECT_EQ(state.error.has_value(), c.failure);
        EXPECT_EQ(logs.count(kCategory, QtCriticalMsg), c.sourceLogs) << logs.dump().toStdString();
        if (c.sourceLogs > 0) {
            EXPECT_TRUE(logs.contains(kCategory, QtCriticalMsg, u"Sorgente processTap non disponibile"));
        }
        if (c.capacity)
            EXPECT_TRUE(logs.contains(
                kCategory, QtInfoMsg,
                QStringLiteral("Coda verso il file della traccia di sistema: %1 buffer").arg(*c.capacity)))
                << logs.dump().toStdString();
        else
            EXPECT_FALSE(logs.contains(kCategory, QtInfoMsg, u"traccia di sistema"));
        EXPECT_EQ(QFileInfo::exists(file(QStringLiteral("-system.aac"))), c.active.has_value());
        const auto result = stop();
        EXPECT_TRUE(result.systemAudioUnavailable);
        EXPECT_EQ(result.systemAudioError.has_value(), c.failure);
    }
}

TEST_F(DualTrackRecorderTest, RetriesTheMicrophoneWithGrowingWaits)
{
    struct Case {
        int failures;
        bool starts;
        std::vector<double> waits; // between the creations of the capturers
    };
    const Case cases[] = {{2, true, {0.5, 1.0}}, {5, false, {0.5, 1.0, 2.0, 4.0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures);
        recorder.reset();
        script = std::make_shared<Script>();
        script->failMicrophoneStarts(c.failures);
        logs.clear();
        make(DualTrackRecorder::Tuning::defaults(), {});
        auto started = launch(recorder->start(kMeeting));
        for (double wait : c.waits) {
            ASSERT_TRUE(waitUntil([&] { return clock.pendingTimerCount() == 1; }));
            clock.advance(seconds(wait));
        }
        ASSERT_TRUE(waitUntil([&] { return started.done(); }));
        const auto times = script->creationTimes(mic);
        ASSERT_EQ(times.size(), c.waits.size() + 1);
        for (std::size_t i = 0; i < c.waits.size(); ++i)
            EXPECT_DOUBLE_EQ(toSeconds(times[i + 1] - times[i]), c.waits[i]);
        EXPECT_EQ(logs.count(kCategory, QtInfoMsg) - (c.starts ? 0 : 0), qsizetype(c.waits.size()) + 0)
            << logs.dump().toStdString();
        for (std::size_t i = 0; i < c.waits.size(); ++i)
            EXPECT_TRUE(
                logs.contains(kCategory, QtInfoMsg,
                              QStringLiteral("Microfono non pronto (tentativo %1): microfono occupato").arg(i + 1)));
        EXPECT_EQ(started.outcome->error == nullptr, c.starts);
        EXPECT_EQ(runToCompletion(recorder->isRecording()), c.starts);
        EXPECT_EQ(QFileInfo::exists(file(QStringLiteral("-mic.aac"))), c.starts);
        if (!c.starts) {
            EXPECT_THROW(std::rethrow_exception(started.outcome->error), DeviceError);
            EXPECT_EQ(runToCompletion(recorder->health()), capture::CaptureHealth{});
        }
    }
}

TEST_F(DualTrackRecorderTest, FillsShortGapsInlineWithSilenceOnTheTimeline)
{
    struct Case {
        const char* name;
        double before; // seconds of audio written before the gap
        double at;     // when the buffer after the gap is delivered
        double length; // its length
        std::vector<qint64> silence;
    };
    const Case cases[] = {
        {"0.8 s: within tolerance", 30, 31.3, 0.5, {}},
        {"exactly 1 s: within tolerance", 30, 31.5, 0.5, {}},
        {"0.8 s before the first audio: padded, the file starts at the start", 0, 1.3, 0.5, {38400}},
        {"12.3 s after 30 s of audio", 30, 42.8, 0.5, {240000, 240000, 110400}},
        {"exactly 60 s: still inline",
         0,
         60.5,
         0.5,
         {240000, 240000, 240000, 240000, 240000, 240000, 240000, 240000, 240000, 240000, 240000, 240000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.reset();
        script = std::make_shared<Script>();
        logs.clear();
        updates.clear();
        make(quietWatchdog(), {});
        auto live = start();
        for (int i = 0; i < int(c.before); ++i) {
            clock.advance(seconds(1));
            script->deliver(mic, audio(1));
        }
        clock.advance(seconds(c.at - c.before));
        script->deliverBroken(mic, 0.1); // lost: the next buffer follows a gap
        script->deliver(mic, audio(c.length));
        double silence = 0;
        for (auto frames : c.silence)
            silence += double(frames) / 48000;
        waitForFrames(QStringLiteral("-mic.aac"),
                      qint64(std::llround((c.before + c.length) * 48000)) + qint64(std::llround(silence * 48000)));
        settle();
        EXPECT_EQ(script->writer(QStringLiteral("-mic.aac"))->silenceWrites, c.silence);
        const auto inserted = events(Kind::silenceInserted);
        if (c.silence.empty()) {
            EXPECT_TRUE(inserted.empty());
        } else {
            ASSERT_EQ(inserted.size(), 1u);
            EXPECT_NEAR(inserted[0].seconds, c.at - c.before - c.length, 1e-9);
        }
        const auto health = runToCompletion(recorder->health());
        EXPECT_NEAR(health.microphone.insertedSilence, silence, 1e-6);
        EXPECT_FALSE(logs.contains(kCategory, QtInfoMsg, u"riempio un buco"));
        const auto written = available(live);
        ASSERT_FALSE(written.empty());
        EXPECT_TRUE(written.back().followsGap);
        EXPECT_NEAR(*written.back().timelineStart, c.before + silence, 1e-4);
        stop();
    }
}

// The gap a restart leaves (the new stream's first buffer comes late) is
// filled from 0.1 s on, where any other gap has a 1 s tolerance: otherwise
// every device change could leave the track up to a second off the other
// for the rest of the meeting.
TEST_F(DualTrackRecorderTest, FillsTheGapOfARestartFromATenthOfASecond)
{
    struct Case {
        const char* name;
        bool restart;   // the gap follows a restart, or a lost buffer
        double gap;     // seconds the track fell behind
        qint64 silence; // frames of silence written before the next buffer
    };
    const Case cases[] = {
        {"restart, 0.05 s: within the jitter of delivery", true, 0.05, 0},
        {"restart, 0.22 s", true, 0.22, 10560},
        {"restart, 0.9 s", true, 0.9, 43200},
        {"restart, 1.06 s", true, 1.06, 50880},
        {"lost buffer, 0.5 s: the usual tolerance", false, 0.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.reset();
        script = std::make_shared<Script>();
        updates.clear();
        auto tuning = quietWatchdog();
        tuning.interruptionSettleDelaySeconds = 0;
        make(tuning, {});
        auto live = start();
        for (int i = 0; i < 5; ++i) {
            clock.advance(seconds(1));
            script->deliver(mic, audio(1));
        }
        waitForFrames(QStringLiteral("-mic.aac"), 5 * 48000);
        if (c.restart) {
            script->interrupt(mic, QStringLiteral("defaultInputChanged"));
            ASSERT_TRUE(waitUntil([&] { return script->deviceCount(mic) == 2u && script->anyRunning(mic); }));
            ASSERT_TRUE(waitUntil([&] { return !events(Kind::trackRestarted).empty(); }));
        } else {
            script->deliverBroken(mic, 0.1);
        }
        clock.advance(seconds(c.gap + 0.5));
        script->deliver(mic, audio(0.5));
        waitForFrames(QStringLiteral("-mic.aac"), 5 * 48000 + 24000 + c.silence);
        settle();
        const auto log = *script->writer(QStringLiteral("-mic.aac"));
        EXPECT_EQ(log.silenceWrites, c.silence ? std::vector<qint64>{c.silence} : std::vector<qint64>{});
        const auto written = available(live);
        ASSERT_FALSE(written.empty());
        EXPECT_NEAR(*written.back().timelineStart, 5.0 + double(c.silence) / 48000, 1e-9);
        stop();
    }
}

TEST_F(DualTrackRecorderTest, DefersALongGapAndHoldsUpTo120SecondsOfNewAudio)
{
    make(quietWatchdog(), {});
    auto live = start();
    script->deliver(mic, audio(0.1));
    waitForFrames(QStringLiteral("-mic.aac"), 4800);
    clock.advance(seconds(75.7));
    // The recorder's thread is held inside the write of a first buffer, so
    // everything below is queued before the drain looks at it.
    script->holdBufferWrite(1);
    script->deliver(mic, audio(0.1));
    ASSERT_TRUE(waitUntil([&] { return script->isHolding(); }));
    script->deliverBroken(mic, 0.1);
    script->deliver(mic, audio(0.1)); // follows a gap of 75.4 s
    for (int i = 0; i < 122; ++i)
        script->deliver(mic, audio(1));
    script->release();

    // 120 held seconds; the 121st and the 122nd find the hold full.
    const qint64 expected = 4800 + 4800 + 75.4 * 48000 + 4800 + 120 * 48000;
    waitForFrames(QStringLiteral("-mic.aac"), expected);
    settle();
    EXPECT_EQ(framesOf(QStringLiteral("-mic.aac")), expected);
    EXPECT_TRUE(logs.contains(kCategory, QtInfoMsg, u"Traccia microphone: riempio un buco di 75 s"))
        << logs.dump().toStdString();

    const auto written = available(live);
    ASSERT_EQ(written.size(), 123u);
    EXPECT_TRUE(written[2].followsGap);
    EXPECT_NEAR(*written[2].timelineStart, 75.6, 1e-6);
    for (std::size_t i = 3; i < 123; ++i)
        EXPECT_FALSE(written[i].followsGap) << i;

    // The dropped seconds are carried past the fill: the next buffer follows a gap.
    clock.advance(seconds(200));
    script->deliver(mic, audio(0.1));
    waitForFrames(QStringLiteral("-mic.aac"), qint64(std::llround(275.7 * 48000)));
    settle();
    const auto after = available(live);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_TRUE(after[0].followsGap);
    EXPECT_NEAR(*after[0].timelineStart, 275.6, 1e-6);

    const auto result = stop();
    EXPECT_EQ(result.droppedBuffers, 3); // the lost delivery and the two seconds past the hold
    EXPECT_NEAR(result.droppedAudio, 2.1, 1e-9);
}

TEST_F(DualTrackRecorderTest, AStopDuringALongFillLeavesTheRestUnwritten)
{
    make(quietWatchdog(), {});
    auto live = start();
    clock.advance(seconds(90.5));
    script->holdSilenceWrite(1); // the second slice of the fill
    script->deliverBroken(mic, 0.1);
    script->deliver(mic, audio(0.5)); // follows a gap of 90 s
    ASSERT_TRUE(waitUntil([&] { return script->isHolding(); }));
    auto stopped = launch(recorder->stop());
    script->release();
    ASSERT_TRUE(waitUntil([&] { return stopped.done(); }));
    ASSERT_FALSE(stopped.outcome->error);

    EXPECT_TRUE(logs.contains(kCategory, QtInfoMsg,
                              u"Traccia microphone: stop durante il riempimento, 80 s di silenzio non scritti"))
        << logs.dump().toStdString();
    const auto inserted = events(Kind::silenceInserted);
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_DOUBLE_EQ(inserted[0].seconds, 10.0);
    const auto log = *script->writer(QStringLiteral("-mic.aac"));
    EXPECT_EQ(log.silenceWrites, (std::vector<qint64>{240000, 240000}));
    EXPECT_EQ(log.bufferWrites, std::vector<qint64>{24000}); // the buffer right after the 10 s
    EXPECT_EQ(stopped.outcome->value->microphoneURL, file(QStringLiteral("-mic.aac")));
}

// The failures are counted and told in the interface's language (English
// here); the log says them in Italian.
TEST_F(DualTrackRecorderTest, CountsWriteFailuresOncePerRunAndPadsTheLostTime)
{
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
    const auto italianAgain = qScopeGuard([] { loadInterfaceTexts(QLocale(QLocale::Italian)); });
    auto tuning = quietWatchdog();
    tuning.liveHoldSeconds = 0; // the system audio written at each delivery, with no microphone's to wait for
    make(tuning);
    auto live = start();

    // Three failures on the system track: three errors, one event; a
    // success ends the run and the next failure publishes again.
    script->failBufferWrites(QStringLiteral("-system.aac"), 3);
    for (int i = 0; i < 3; ++i)
        script->deliver(sys, audio(0.01));
    script->deliver(sys, audio(0.01));
    // The written buffer itself, not the file's length: the time lost by the
    // first failures is written as silence before the next buffer, and can
    // make up the length while failures are still to come.
    ASSERT_TRUE(waitUntil([&] {
        const auto system = script->writer(QStringLiteral("-system.aac"));
        return system && system->bufferWrites.size() == 1;
    }));
    script->failBufferWrites(QStringLiteral("-system.aac"), 1, true);
    script->deliver(sys, audio(0.01));
    ASSERT_TRUE(waitUntil([&] { return runToCompletion(recorder->health()).system.conversionErrors == 1; }));
    auto health = runToCompletion(recorder->health());
    EXPECT_EQ(health.system.writeErrors, 3);
    EXPECT_EQ(health.system.conversionErrors, 1);
    EXPECT_EQ(health.system.lastError, textIn(QLocale::English, "capture.error.writer.conversionFailed"));
    EXPECT_EQ(events(Kind::writeFailing).size(), 2u);
    // One line for each run, and the end of the first says what it left out.
    EXPECT_EQ(logs.count(kCategory, QtCriticalMsg), 2);
    EXPECT_TRUE(logs.contains(kCategory, QtCriticalMsg,
                              QStringLiteral("Scrittura traccia system fallita: ")
                                  + textIn(QLocale::Italian, "capture.error.writer.conversionFailed")))
        << logs.dump().toStdString();
    EXPECT_TRUE(logs.contains(kCategory, QtInfoMsg, u"Scrittura traccia system di nuovo riuscita (altri 2 fallimenti"));

    // Two lost seconds on the microphone are written as silence before the
    // next buffer, so the track does not fall behind the other.
    clock.advance(seconds(1));
    script->deliver(mic, audio(1));
    waitForFrames(QStringLiteral("-mic.aac"), 48000);
    script->failBufferWrites(QStringLiteral("-mic.aac"), 2);
    for (int i = 0; i < 2; ++i) {
        clock.advance(seconds(1));
        script->deliver(mic, audio(1));
    }
    clock.advance(seconds(1));
    script->deliver(mic, audio(1));
    waitForFrames(QStringLiteral("-mic.aac"), 4 * 48000);
    settle();
    EXPECT_EQ(script->writer(QStringLiteral("-mic.aac"))->silenceWrites, std::vector<qint64>{96000});
    // The buffer reaches the live stream after its write; the system audio,
    // which delivers no more, keeps it waiting only a moment.
    std::vector<TrackedBuffer> written;
    ASSERT_TRUE(waitUntil([&] {
        for (auto& buffer : available(live))
            written.push_back(std::move(buffer));
        return !written.empty() && written.back().timelineStart >= 3.0 - 1e-9;
    }));
    EXPECT_TRUE(written.back().followsGap);
    EXPECT_NEAR(*written.back().timelineStart, 3.0, 1e-9);
}

// A full disk fails every buffer of a track: the log gets the first failure
// and then one line a minute with the count, not a line per buffer.
TEST_F(DualTrackRecorderTest, LogsAFailingTrackOnceAMinute)
{
    make(quietWatchdog(), {});
    auto live = start();
    script->failBufferWrites(QStringLiteral("-mic.aac"), 1000000);
    qint64 delivered = 0;
    const auto deliverFor = [&](int buffersEachSecond, int secondsLong) {
        for (int second = 0; second < secondsLong; ++second) {
            for (int i = 0; i < buffersEachSecond; ++i)
                script->deliver(mic, audio(1.0 / buffersEachSecond));
            delivered += buffersEachSecond;
            ASSERT_TRUE(
                waitUntil([&] { return runToCompletion(recorder->health()).microphone.writeErrors == delivered; }));
            clock.advance(seconds(1));
        }
    };
    deliverFor(50, 59);
    EXPECT_EQ(logs.count(kCategory, QtCriticalMsg), 1);
    deliverFor(50, 2);
    EXPECT_EQ(logs.count(kCategory, QtCriticalMsg), 2);
    EXPECT_TRUE(logs.contains(kCategory, QtCriticalMsg, u"(altri 2999 fallimenti dall'ultimo messaggio)"));

    script->failBufferWrites(QStringLiteral("-mic.aac"), 0);
    script->deliver(mic, audio(0.02));
    ASSERT_TRUE(
        waitUntil([&] { return logs.contains(kCategory, QtInfoMsg, u"di nuovo riuscita (altri 49 fallimenti"); }));
    EXPECT_EQ(logs.count(kCategory, QtCriticalMsg), 2);
}

TEST_F(DualTrackRecorderTest, RestartsASilentTrackWithAGrowingBackoff)
{
    make(DualTrackRecorder::Tuning::defaults(), {});
    auto live = start();
    const Duration t0 = clock.continuousNow();
    clock.advance(seconds(9.9));
    settle();
    EXPECT_TRUE(events(Kind::trackStalled).empty());
    clock.advance(seconds(950 - 9.9));
    settle();

    const std::vector<double> restarts = restartTimes(mic, t0);
    EXPECT_EQ(restarts, (std::vector<double>{10, 20, 40, 80, 160, 320, 620, 920}));
    const auto stalls = events(Kind::trackStalled);
    ASSERT_EQ(stalls.size(), 1u);
    EXPECT_DOUBLE_EQ(stalls[0].seconds, 10.0);
    EXPECT_TRUE(logs.contains(kCategory, QtCriticalMsg, u"Traccia microphone senza audio da 10 s"));
    EXPECT_EQ(events(Kind::trackRestarted).size(), 8u);
    EXPECT_EQ(runToCompletion(recorder->health()).microphone.restarts, 8);

    // Audio again: recovered once, and the backoff starts over.
    script->deliver(mic, audio(0.1));
    script->deliver(mic, audio(0.1));
    ASSERT_TRUE(waitUntil([&] { return events(Kind::trackRecovered).size() == 1; }));
    // The first buffer followed 949.9 s of silence: wait for that fill to end.
    waitForFrames(QStringLiteral("-mic.aac"), qint64(std::llround(950.1 * 48000)));
    settle();
    const auto before = script->deviceCount(mic);
    clock.advance(seconds(10));

    settle();
    EXPECT_EQ(script->deviceCount(mic), before + 1);
    EXPECT_EQ(events(Kind::trackRecovered).size(), 1u);
}

TEST_F(DualTrackRecorderTest, RestartsAnInterruptedTrackWithQuickRetries)
{
    struct Case {
        int failingRestarts;
        std::vector<double> attempts; // after the interruption
        bool restarted;
    };
    const Case cases[] = {
        {0, {0.5}, true},
        {2, {0.5, 1.0, 2.0}, true},
        {9, {0.5, 1.0, 2.0, 4.0, 8.0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failingRestarts);
        recorder.reset();
        script = std::make_shared<Script>();
        Script::SourceScript screen;
        screen.failingRestarts = c.failingRestarts;
        script->setSource(SystemAudioSource::screenCapture, screen);
        updates.clear();
        logs.clear();
        auto tuning = quietWatchdog();
        make(tuning);
        auto live = start();
        const Duration t0 = clock.continuousNow();
        script->interrupt(sys, QStringLiteral("defaultOutputChanged"));
        ASSERT_TRUE(waitUntil([&] { return !events(Kind::trackInterrupted).empty(); }));
        EXPECT_EQ(events(Kind::trackInterrupted)[0].text, QStringLiteral("defaultOutputChanged"));
        // The watchdog's timer and the settle delay: each retry's wait is
        // registered before the step that ends the previous one returns.
        ASSERT_TRUE(waitUntil([&] { return clock.pendingTimerCount() == 2; }));
        for (int step = 0; step < 40; ++step)
            clock.advance(seconds(0.5));
        settle();
        const std::vector<double> attempts = restartTimes(sys, t0);
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(events(Kind::trackRestarted).size(), c.restarted ? 1u : 0u);
        EXPECT_EQ(events(Kind::trackRestartFailed).size(), std::size_t(std::min(c.failingRestarts, 5)));
        EXPECT_EQ(script->anyRunning(sys), c.restarted);
        stop();
    }
}

// While the sound server is away every restart fails; the track is restarted
// as soon as the server answers again, not when a back-off of minutes ends,
// nor at the watchdog's next round: a restarted server is back within a
// second or two, and each second of waiting after that is audio lost.
TEST_F(DualTrackRecorderTest, RestartsATrackAsSoonAsTheSoundServerIsBack)
{
    struct Case {
        const char* name;
        bool watched;                    // the recorder can ask whether the server answers
        std::vector<double> attempts;    // microphone starts after the interruption, before the return
        double latestRestartAfterReturn; // seconds after the server's return (at 33 s)
    };
    const Case cases[] = {
        // Quick retries, then nothing while the server is away, then within
        // one poll of its return.
        {"server watched", true, {0.5, 1.0, 2.0, 4.0, 8.0}, 0.75},
        // Without it, the watchdog's back-off: 7 s of audio more lost.
        {"server not known", false, {0.5, 1.0, 2.0, 4.0, 8.0, 10.0, 20.0}, 7.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(recordUntilTheSoundServerIsLost(c.watched));
        const Duration t0 = lostAt;
        for (int step = 0; step < 66; ++step) { // to 33 s
            clock.advance(seconds(0.5));
            settle();
        }
        EXPECT_EQ(restartTimes(mic, t0), c.attempts);
        serverUp = true;
        script->failMicrophoneStarts(0);
        // The clock moves on in quarter seconds; each step gives the
        // recorder a moment to see the server back.
        std::optional<double> restartedAt;
        for (int step = 0; step < 40 && !restartedAt; ++step) {
            clock.advance(seconds(0.25));
            settle();
            if (waitUntil([&] { return restartTimes(mic, t0).size() > c.attempts.size(); },
                          std::chrono::milliseconds(c.watched ? 300 : 1)))
                restartedAt = restartTimes(mic, t0)[c.attempts.size()];
        }
        ASSERT_TRUE(restartedAt);
        EXPECT_GE(*restartedAt, 33.0);
        EXPECT_LE(*restartedAt, 33.0 + c.latestRestartAfterReturn);
        const int askedWhenBack = serverAsked.load();
        for (int step = 0; step < 28; ++step) { // a restarted device delivers
            clock.advance(seconds(0.5));
            script->deliver(mic, audio(0.5));
            settle();
        }
        EXPECT_EQ(restartTimes(mic, t0).size(), c.attempts.size() + 1);
        EXPECT_TRUE(script->anyRunning(mic));
        EXPECT_EQ(events(Kind::trackRestarted).size(), 1u);
        if (c.watched) {
            // Never asked for a track that runs.
            EXPECT_EQ(serverAsked.load(), askedWhenBack);
            EXPECT_TRUE(logs.contains(kCategory, QtInfoMsg, u"il server audio non risponde"));
            EXPECT_TRUE(logs.contains(kCategory, QtInfoMsg, u"il server audio è tornato"));
        }
        stop();
    }
}

// A track restarted after its sound server came back has a stall's time
// to deliver again, counted from the restart: the silence before it was the
// outage, already reported as an interruption. Reported as a stall at once
// (an outage of 8 to 10 s leaves the last buffer that old), the track read
// "no audio" while its audio was coming back.
TEST_F(DualTrackRecorderTest, ARestartedTrackIsNotStalledByTheOutageBeforeIt)
{
    for (const double outage : {8.5, 9.5}) {
        SCOPED_TRACE(outage);
        ASSERT_NO_FATAL_FAILURE(recordUntilTheSoundServerIsLost(true));
        const Duration t0 = lostAt;
        double at = 0;
        const auto step = [&](double length) {
            clock.advance(seconds(length));
            at += length;
            settle();
        };
        while (at < outage)
            step(0.25);
        serverUp = true;
        script->failMicrophoneStarts(0);
        const auto restarted = [&] { return script->anyRunning(mic) && script->deviceCount(mic) > 1; };
        for (int tries = 0; tries < 40 && !restarted(); ++tries) {
            step(0.25);
            (void)waitUntil(restarted, std::chrono::milliseconds(300));
        }
        ASSERT_TRUE(restarted());
        const double restartedAt = restartTimes(mic, t0).back();
        // The new capturer takes a while to deliver its first buffer.
        while (at < restartedAt + 2.5)
            step(0.25);
        EXPECT_TRUE(events(Kind::trackStalled).empty())
            << "the restart was " << restartedAt - outage << " s after the server's return";
        script->deliver(mic, audio(0.5));
        for (int turn = 0; turn < 8; ++turn) {
            step(0.5);
            script->deliver(mic, audio(0.5));
        }
        EXPECT_TRUE(events(Kind::trackStalled).empty());
        // A restarted track that stays silent is a stall all the same.
        while (at < restartedAt + 20)
            step(1);
        EXPECT_EQ(events(Kind::trackStalled).size(), 1u);
        stop();
    }
}

// A sound server can answer again before its devices are there
// (pipewire-pulse does, before the session manager has added them): the
// track is tried again every poll while its device is missing, and audio
// flows within a poll of the device's return, however long the server was
// away. The attempts that only find the device still missing are reported
// once; a device that never comes is given up on after a while, and the
// quick retries and the back-off take the track over.
TEST_F(DualTrackRecorderTest, RestartsATrackWithinAPollOfItsDevicesReturn)
{
    constexpr double never = 1e9;
    struct Case {
        const char* name;
        double serverBackAt;  // seconds after the interruption
        double devicesBackAt; // the same
    };
    const Case cases[] = {
        {"back before the first restart, devices 2.5 s on", 0.25, 2.75},
        {"a 4 s outage, devices 0.5 s on", 4, 4.5},
        {"a 5 s outage, devices 0.5 s on", 5, 5.5},
        {"a 33 s outage, devices 2.5 s on", 33, 35.5},
        {"a 2 s outage, devices never", 2, never},
    };
    const double wait = DualTrackRecorder::Tuning::defaults().deviceReturnWaitSeconds;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(recordUntilTheSoundServerIsLost(true));
        const Duration t0 = lostAt;

        // While the server is away and while the device is awaited, in
        // quarter seconds, each step letting the recorder ask the server (on
        // a worker thread) and act on the answer before the next; then in
        // the watchdog's rounds.
        std::optional<std::size_t> failuresAtReturn;
        std::optional<std::size_t> failuresAfterWait;
        const double end = c.devicesBackAt == never ? c.serverBackAt + wait + 60 : c.devicesBackAt + 3;
        // The first device runs until the first restart stops it.
        const auto restarted = [&] { return script->deviceCount(mic) > 1 && script->anyRunning(mic); };
        for (double at = 0; at < end && !restarted();) {
            if (at >= c.serverBackAt && !serverUp) {
                serverUp = true;
                failuresAtReturn = events(Kind::trackRestartFailed).size();
            }
            if (at >= c.devicesBackAt)
                script->failMicrophoneStarts(0);
            const bool polled = at < c.serverBackAt + wait + 0.25;
            if (!polled && !failuresAfterWait)
                failuresAfterWait = events(Kind::trackRestartFailed).size();
            const double step = polled ? 0.25 : 2;
            const int timers = clock.pendingTimerCount();
            const int askedBefore = serverAsked.load();
            clock.advance(seconds(step));
            at += step;
            if (polled) {
                (void)waitUntil([&] { return serverAsked.load() > askedBefore; }, std::chrono::milliseconds(50));
                (void)waitUntil([&] { return clock.pendingTimerCount() >= timers; }, std::chrono::milliseconds(50));
            }
            settle();
        }
        ASSERT_TRUE(failuresAtReturn);
        const std::vector<double> attempts = restartTimes(mic, t0);
        if (c.devicesBackAt == never) {
            EXPECT_FALSE(restarted());
            // One attempt a poll while waiting for the device, then a few.
            const auto afterWait = std::count_if(attempts.begin(), attempts.end(),
                                                 [&](double t) { return t > c.serverBackAt + wait + 0.5; });
            EXPECT_LE(attempts.size(), std::size_t(4 + wait / 0.25 + 1 + 12)) << attempts.size();
            EXPECT_LE(afterWait, 12) << afterWait;
            ASSERT_TRUE(failuresAfterWait);
            EXPECT_LE(*failuresAfterWait, *failuresAtReturn + 1);
            EXPECT_TRUE(logs.contains(kCategory, QtCriticalMsg, u"nessun dispositivo"));
        } else {
            ASSERT_TRUE(restarted());
            EXPECT_GE(attempts.back(), c.devicesBackAt);
            EXPECT_LE(attempts.back(), c.devicesBackAt + 0.5) << "the device came back at " << c.devicesBackAt;
            EXPECT_LE(events(Kind::trackRestartFailed).size(), *failuresAtReturn + 1);
            EXPECT_EQ(events(Kind::trackRestarted).size(), 1u);
        }
        stop();
    }
}

// A track whose sound server is gone has no source, yet the recording runs
// on: its file grows with silence meanwhile, never more than a watchdog round
// and the tolerance behind the recording, and at the stop it is as long as
// the recording. A source that does come back follows that silence in its
// place on the timeline, as closely as any restart.
TEST_F(DualTrackRecorderTest, ATrackWithoutASourceKeepsTheRecordingsLength)
{
    constexpr double never = 1e9;
    struct Case {
        const char* name;
        double serverBackAt; // seconds after the loss
        double stopAt;
    };
    const Case cases[] = {
        {"the server never returns", never, 90},
        {"the server returns after 40 s", 40, 50},
    };
    const auto tuning = DualTrackRecorder::Tuning::defaults();
    const double mostBehind = tuning.watchdogIntervalSeconds + tuning.alignmentToleranceSeconds + 0.5;
    const auto writtenSeconds = [&] { return double(framesOf(QStringLiteral("-mic.aac"))) / 48000; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(recordUntilTheSoundServerIsLost(true));
        const Duration t0 = lostAt;   // also the recording's start
        (void)available(*liveStream); // the audio before the loss
        std::optional<TrackedBuffer> firstBack;
        double mostLag = 0;
        for (double at = 0; at < c.stopAt;) {
            if (at >= c.serverBackAt && !serverUp) {
                serverUp = true;
                script->failMicrophoneStarts(0);
            }
            clock.advance(seconds(0.5));
            at += 0.5;
            settle();
            const auto restarted = [&] { return script->deviceCount(mic) > 1 && script->anyRunning(mic); };
            if (serverUp && !restarted()) // asked on a worker thread
                (void)waitUntil(restarted, std::chrono::milliseconds(300));
            // A device delivers what it captured since its start, never before.
            if (restarted() && toSeconds(clock.continuousNow() - script->creationTimes(mic).back()) >= 0.5) {
                script->deliver(mic, audio(0.5));
                (void)waitUntil(
                    [&] {
                        for (auto& element : available(*liveStream))
                            if (!firstBack)
                                firstBack = element;
                        return firstBack.has_value();
                    },
                    std::chrono::milliseconds(300));
            }
            settle();
            (void)events(); // the health stream keeps only its newest updates
            if (at > 3) {
                // A fill of its own may take a few turns of the recorder's loop.
                (void)waitUntil([&] { return writtenSeconds() >= at - mostBehind; }, std::chrono::milliseconds(200));
                mostLag = std::max(mostLag, at - writtenSeconds());
            }
        }
        EXPECT_LE(mostLag, mostBehind);
        const auto result = stop();
        EXPECT_NEAR(result.duration, c.stopAt, 1e-6);
        ASSERT_TRUE(result.microphoneURL);
        const double written = writtenSeconds();
        EXPECT_LE(written, result.duration + 1e-3);
        EXPECT_GE(written, result.duration - tuning.alignmentToleranceSeconds);
        const auto health = runToCompletion(recorder->health());
        double reported = 0;
        for (const auto& inserted : events(Kind::silenceInserted))
            reported += inserted.seconds;
        EXPECT_NEAR(reported, health.microphone.insertedSilence, 1e-6);
        const auto log = *script->writer(QStringLiteral("-mic.aac"));
        qint64 audioFrames = 0;
        for (auto frames : log.bufferWrites)
            audioFrames += frames;
        EXPECT_NEAR(health.microphone.insertedSilence, written - double(audioFrames) / 48000, 1e-3);
        const auto entries = logs.entries(kCategory);
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [](const auto& entry) { return entry.message.contains(u"senza sorgente"); }),
                  1);
        if (c.serverBackAt == never) {
            EXPECT_EQ(log.bufferWrites.size(), 1u); // the audio before the loss
            EXPECT_EQ(health.microphone.restarts, 0);
        } else {
            // The first buffer of the returned device sits where it was captured.
            ASSERT_TRUE(firstBack);
            EXPECT_TRUE(firstBack->followsGap);
            ASSERT_TRUE(firstBack->timelineStart && firstBack->capturedAt);
            const double capturedFrom = toSeconds(*firstBack->capturedAt - t0) - firstBack->duration();
            EXPECT_NEAR(*firstBack->timelineStart, capturedFrom, tuning.restartAlignmentToleranceSeconds + 1e-3);
            EXPECT_GE(health.microphone.restarts, 1);
        }
    }
}

// A server that froze lets a restart run into its time-out and answers again
// by the time the restart gives up, so no watchdog round ever sees it gone:
// the track is started again at once rather than when the back-off ends. A
// device that keeps failing while the server answers gets that one extra
// attempt a stall, and the back-off still grows.
TEST_F(DualTrackRecorderTest, RestartsAtOnceWhenTheServerAnswersAfterARestartFailed)
{
    struct Case {
        const char* name;
        int failingStarts;
        std::vector<double> attempts; // microphone starts after the last buffer
        bool running;
    };
    const Case cases[] = {
        {"the server answers again as the restart fails", 1, {10, 10}, true},
        {"the device keeps failing", 1000, {10, 10, 20, 40, 80}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.reset();
        script = std::make_shared<Script>();
        updates.clear();
        // Away until the first restart has been tried, then back.
        soundServerAnswers = [script = script] { return script->deviceCount(mic) >= 2; };
        make(DualTrackRecorder::Tuning::defaults(), {});
        auto live = start();
        const Duration t0 = clock.continuousNow();
        script->failMicrophoneStarts(c.failingStarts);
        for (int step = 0; step < 50; ++step) { // to 100 s
            clock.advance(seconds(2));
            if (script->anyRunning(mic) && script->deviceCount(mic) > 1)
                script->deliver(mic, audio(0.1)); // a restarted device delivers
            settle();
        }
        const std::vector<double> attempts = restartTimes(mic, t0);
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(script->anyRunning(mic), c.running);
        stop();
    }
}

TEST_F(DualTrackRecorderTest, AStopDuringARestartLeavesNothingRunningOrPublished)
{
    Script::SourceScript screen;
    screen.gateStarts = true;
    script->setSource(SystemAudioSource::screenCapture, screen);
    make(quietWatchdog());
    auto live = start();
    // Two interruptions in a row: the second restart begins while the first
    // awaits its new capturer's start, and is folded into it.
    script->interrupt(sys, QStringLiteral("screenCaptureStopped"));
    script->interrupt(sys, QStringLiteral("outputDeviceDied"));
    ASSERT_TRUE(waitUntil([&] { return clock.pendingTimerCount() == 3; })); // the watchdog and two settle delays
    clock.advance(seconds(0.5));
    ASSERT_TRUE(waitUntil([&] { return script->waitingStarts() == 1; }));
    settle();
    EXPECT_EQ(script->deviceCount(sys), 2u);

    const auto result = stop();
    EXPECT_EQ(events().back().kind, Kind::stopped);
    script->openGate();
    settle();
    ASSERT_TRUE(waitUntil([&] { return !script->anyRunning(sys); }));
    settle();
    EXPECT_EQ(script->deviceCount(sys), 2u); // no second round after the stop
    EXPECT_FALSE(logs.contains(kCategory, QtInfoMsg, u"Traccia system riavviata"));
    EXPECT_FALSE(logs.contains(kCategory, QtCriticalMsg, u"Riavvio traccia system"));

    // The recorder starts again at once.
    script->setSource(SystemAudioSource::screenCapture, {});
    auto again = runToCompletion(recorder->start(QStringLiteral("9E3B7C21-4D5A-4F6B-8C9D-0A1B2C3D4E5F")));
    EXPECT_TRUE(runToCompletion(recorder->isRecording()));
    (void)result;
}

TEST_F(DualTrackRecorderTest, ChecksTheFilesBeforeSleepAndRestartsTheTracksAfterWake)
{
    make(quietWatchdog());
    auto live = start();
    script->deliver(mic, audio(0.1));
    script->deliver(sys, audio(0.1));
    waitForFrames(QStringLiteral("-system.aac"), 4800);
    // A sleep waits for the checkpoint: the delay is let go only once both
    // files are on disk.
    EXPECT_TRUE(activity->isDelayingSleep());
    std::vector<int> flushesWhenReady;
    activity->setOnReadyToSleep([&] {
        for (const auto& w : script->writers())
            flushesWhenReady.push_back(w.flushes);
    });

    power->post(platform::PowerEvent::willSleep);
    ASSERT_TRUE(waitUntil([&] { return events(Kind::systemWillSleep).size() == 1; }));
    for (const auto& w : script->writers())
        EXPECT_EQ(w.flushes, 1) << w.path.toStdString();
    EXPECT_EQ(flushesWhenReady, (std::vector<int>{1, 1}));
    EXPECT_FALSE(activity->isDelayingSleep());
    EXPECT_TRUE(activity->isHeld()) << "idle sleep stays blocked";
    EXPECT_EQ(logs.count(kCategory, QtCriticalMsg), 0);

    ASSERT_TRUE(QFile::remove(file(QStringLiteral("-mic.aac"))));
    power->post(platform::PowerEvent::willSleep);
    ASSERT_TRUE(waitUntil([&] { return events(Kind::systemWillSleep).size() == 2; }));
    EXPECT_TRUE(logs.contains(kCategory, QtCriticalMsg, u"Checkpoint traccia microphone fallito"));
    EXPECT_FALSE(logs.contains(kCategory, QtCriticalMsg, u"Checkpoint traccia system"));

    EXPECT_EQ(activity->readies(), 2);
    activity->setOnReadyToSleep({});

    clock.suspendSystem(seconds(600));
    power->post(platform::PowerEvent::didWake);
    ASSERT_TRUE(waitUntil([&] { return clock.pendingTimerCount() == 2; }));
    EXPECT_EQ(events(Kind::systemDidWake).size(), 1u);
    EXPECT_TRUE(activity->isDelayingSleep()) << "the next sleep waits for its checkpoint again";
    clock.advance(seconds(1.9));
    settle();
    EXPECT_EQ(script->deviceCount(mic), 1u);
    clock.advance(seconds(0.1));
    settle();
    EXPECT_EQ(script->deviceCount(mic), 2u);
    EXPECT_EQ(script->deviceCount(sys), 2u);
    EXPECT_LT(script->creationTimes(mic)[1], script->creationTimes(sys)[1] + seconds(1e-9));

    // The time asleep becomes silence before the next buffer of each track.
    clock.advance(seconds(0.1));
    script->deliver(mic, audio(0.1));
    waitForFrames(QStringLiteral("-mic.aac"), 6021 * 4800);
    settle();
    EXPECT_EQ(framesOf(QStringLiteral("-mic.aac")), 6021 * 4800);
}

TEST_F(DualTrackRecorderTest, RemovesAnEmptyTrackAndReportsWhatWasDropped)
{
    make(quietWatchdog());
    auto live = start();
    // The drain is held while the device delivers: 480 buffers fit in the
    // microphone's queue, the 25 after them are dropped.
    script->holdBufferWrite(0);
    const auto piece = platform::PcmBuffer::fromSamples(kFormat, std::vector<float>(4723, 0.1f));
    script->deliver(mic, piece);
    ASSERT_TRUE(waitUntil([&] { return script->isHolding(); }));
    for (int i = 0; i < 480 + 25; ++i)
        script->deliver(mic, piece);
    script->deliver(mic, audio(0.1)); // nothing more fits
    script->release();
    ASSERT_TRUE(waitUntil([&] { return script->writer(QStringLiteral("-mic.aac"))->bufferWrites.size() == 481; }));
    script->deliver(mic, audio(0.1));
    ASSERT_TRUE(waitUntil([&] { return script->writer(QStringLiteral("-mic.aac"))->bufferWrites.size() == 482; }));
    const auto written = liveCount(live, 482);
    ASSERT_EQ(written.size(), 482u);
    EXPECT_TRUE(written.back().followsGap);

    const auto result = stop();
    EXPECT_EQ(result.droppedBuffers, 26);
    EXPECT_TRUE(result.systemAudioUnavailable);
    EXPECT_FALSE(result.systemURL.has_value());
    EXPECT_FALSE(result.systemAudioSource.has_value());
    EXPECT_FALSE(result.systemAudioError.has_value());
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("-system.aac"))));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("-mic.aac"))));
    EXPECT_TRUE(logs.contains(kCategory, QtCriticalMsg, u"Coda verso il file piena: scartati 26 buffer"))
        << logs.dump().toStdString();
}

TEST_F(DualTrackRecorderTest, HealthAndGuardStreamsEndWhenNoRecordingRuns)
{
    make();
    auto early = runToCompletion(recorder->healthUpdates());
    EXPECT_TRUE(available(early).empty());
    auto guard = runToCompletion(recorder->guardStatusUpdates());
    EXPECT_TRUE(available(guard).empty());

    auto live = start();
    auto second = runToCompletion(recorder->healthUpdates());
    // The first subscriber's stream ended when the second asked.
    const auto first = available(*health);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].event.kind, Kind::started);
    auto next = health->next();
    EXPECT_TRUE(next.await_ready());
    EXPECT_FALSE(next.await_resume().has_value());
    const auto current = available(second);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current[0].event.kind, Kind::started);
}

TEST_F(DualTrackRecorderTest, PadsATrackWhoseFirstBufferComesLate)
{
    make(quietWatchdog());
    auto live = start();
    clock.advance(seconds(3));
    script->deliver(sys, audio(0.5)); // what was played before it never arrived
    script->deliver(mic, audio(0.5)); // so for the microphone
    waitForFrames(QStringLiteral("-system.aac"), 3 * 48000);
    waitForFrames(QStringLiteral("-mic.aac"), 3 * 48000);
    EXPECT_EQ(script->writer(QStringLiteral("-system.aac"))->silenceWrites, std::vector<qint64>{120000});
    EXPECT_EQ(script->writer(QStringLiteral("-mic.aac"))->silenceWrites, std::vector<qint64>{120000});
    // Later buffers on time get nothing.
    clock.advance(seconds(0.5));
    script->deliver(sys, audio(0.5));
    waitForFrames(QStringLiteral("-system.aac"), qint64(3.5 * 48000));
    EXPECT_EQ(script->writer(QStringLiteral("-system.aac"))->silenceWrites.size(), 1u);
}

// A delivery that carries audio queued at the sound server for a while (the
// first one of a stream often does) is handed on in views, each dated by
// when its own last frame came in. The file is laid out by those times, not
// by when the recorder copied the views: a first delivery of 0.3 s handed
// over at 0.36 s leaves 0.06 s of silence in front, not 0.26 s.
TEST_F(DualTrackRecorderTest, DatesEachBufferByItsFramesNotByItsCopy)
{
    make(quietWatchdog(), {});
    auto live = start();
    const Duration startedAt = clock.continuousNow();
    clock.advance(seconds(0.36));
    const std::vector<float> queued(size_t(0.3 * 48000), 0.25f);
    const std::vector<Duration> dated{startedAt + seconds(0.16), startedAt + seconds(0.26), startedAt + seconds(0.36)};
    for (std::size_t i = 0; i < dated.size(); ++i) {
        const std::vector<float> part(queued.begin() + qsizetype(i * 4800), queued.begin() + qsizetype((i + 1) * 4800));
        script->deliver(mic, platform::PcmBuffer::fromSamples(kFormat, part, dated[i]));
    }
    waitForFrames(QStringLiteral("-mic.aac"), 3 * 4800 + 2880);
    settle();
    EXPECT_EQ(script->writer(QStringLiteral("-mic.aac"))->silenceWrites, std::vector<qint64>{2880});
    const auto written = available(live);
    ASSERT_EQ(written.size(), 3u);
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i].capturedAt, dated[i]);
        EXPECT_NEAR(*written[i].timelineStart, 0.06 + 0.1 * double(i), 1e-9);
    }
}

// A source may hand over audio from before the recording's start: an idle
// source's first delivery can carry all it made since its last round, seconds
// of it, in views that come in together. A buffer holds nothing from after
// its last frame came in, so what would put the track ahead of the time since
// the start is from before it: left out, oldest first, the file starts with
// the start and its later audio is where it was said.
TEST_F(DualTrackRecorderTest, LeavesOutWhatAFirstDeliveryHoldsFromBeforeTheStart)
{
    struct Case {
        const char* name;
        int views;        // of 0.1 s each, every one dated at `arrivedAt`
        double arrivedAt; // after the start
        double nextAt;    // the next buffer of 0.1 s, in step
        qint64 kept;      // frames written of the views
        qint64 silence;   // frames of silence in front
    };
    const Case cases[] = {
        {"a buffer begun before the start", 1, 0.06, 0.16, 2880, 0},
        {"seconds handed over at once", 18, 0.05, 0.15, 2400, 0},
        {"a delivery all from before the start, then audio later", 3, -0.02, 0.5, 0, 19200},
        {"a buffer after the start, padded in front as before", 1, 0.25, 0.35, 4800, 7200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script = std::make_shared<Script>();
        make(quietWatchdog(), {});
        auto live = start();
        const Duration startedAt = clock.continuousNow();
        clock.advance(seconds(std::max(c.arrivedAt, 0.0)));
        // Each frame's place in the delivery, to tell which were kept.
        const qint64 total = qint64(c.views) * 4800;
        for (int v = 0; v < c.views; ++v) {
            std::vector<float> part(4800);
            for (std::size_t f = 0; f < part.size(); ++f)
                part[f] = float(v * 4800 + qint64(f)) / float(total);
            script->deliver(mic, platform::PcmBuffer::fromSamples(kFormat, part, startedAt + seconds(c.arrivedAt)));
        }
        clock.advance(seconds(c.nextAt - std::max(c.arrivedAt, 0.0)));
        script->deliver(
            mic,
            platform::PcmBuffer::fromSamples(kFormat, std::vector<float>(4800, 0.25f), startedAt + seconds(c.nextAt)));
        waitForFrames(QStringLiteral("-mic.aac"), c.silence + c.kept + 4800);
        settle();
        EXPECT_EQ(framesOf(QStringLiteral("-mic.aac")), c.silence + c.kept + 4800);
        const auto silence = script->writer(QStringLiteral("-mic.aac"))->silenceWrites;
        EXPECT_EQ(silence, c.silence > 0 ? std::vector<qint64>{c.silence} : std::vector<qint64>{});
        const auto written = available(live);
        ASSERT_EQ(written.size(), c.kept > 0 ? 2u : 1u);
        if (c.kept > 0) {
            // Each view is placed by its own time: the newest part of the
            // first ends where it came in, and the views after it, of the
            // same time, lie before the start.
            EXPECT_EQ(written.front().buffer.frameLength(), std::min<qint64>(c.kept, 4800));
            EXPECT_FLOAT_EQ(written.front().buffer.samples()[0],
                            float(4800 - std::min<qint64>(c.kept, 4800)) / float(total));
        }
        EXPECT_NEAR(*written.back().timelineStart, c.nextAt - 0.1, 1e-9);
        (void)stop();
        recorder.reset();
    }
}

// What a source is ahead by once in its stride is its clock's drift, not audio
// from before the start: a second after its first audio kept, nothing more is
// left out, however fast its clock runs.
TEST_F(DualTrackRecorderTest, LeavesOutNothingOnceASourceIsInItsStride)
{
    make(quietWatchdog(), {});
    auto live = start();
    const Duration startedAt = clock.continuousNow();
    const auto dated = [&](double at) {
        return platform::PcmBuffer::fromSamples(kFormat, std::vector<float>(4800, 0.25f), startedAt + seconds(at));
    };
    // Begun before the start: 0.06 s of it kept.
    clock.advance(seconds(0.06));
    script->deliver(mic, dated(0.06));
    // Then 0.1 s every 0.099 s: each ahead by 1 ms, left out only during the
    // first second (ten of them).
    for (int k = 1; k <= 30; ++k) {
        clock.advance(seconds(0.099));
        script->deliver(mic, dated(0.06 + 0.099 * k));
    }
    const qint64 expected = 2880 + 30 * 4800 - 10 * 48;
    waitForFrames(QStringLiteral("-mic.aac"), expected);
    settle();
    EXPECT_EQ(framesOf(QStringLiteral("-mic.aac")), expected);
}

// The microphone starts first and delivers while the system audio starts:
// that audio ended before the recording's start, and the microphone's file
// would begin that much before the system audio's.
TEST_F(DualTrackRecorderTest, LeavesOutTheMicrophonesAudioFromWhileTheSystemAudioStarted)
{
    Script::SourceScript screen;
    screen.gateFirstStart = true;
    script->setSource(SystemAudioSource::screenCapture, screen);
    make(quietWatchdog());
    auto starting = recorder->start(kMeeting);
    ASSERT_TRUE(waitUntil([&] { return script->waitingStarts() == 1; }));
    clock.advance(seconds(0.2));
    script->deliver(mic, audio(0.2));
    script->openGate();
    auto live = runToCompletion(std::move(starting));
    clock.advance(seconds(0.1));
    script->deliver(mic, audio(0.1));
    script->deliver(sys, audio(0.1));
    waitForFrames(QStringLiteral("-mic.aac"), 4800);
    waitForFrames(QStringLiteral("-system.aac"), 4800);
    settle();
    EXPECT_EQ(framesOf(QStringLiteral("-mic.aac")), 4800);
    EXPECT_EQ(framesOf(QStringLiteral("-system.aac")), 4800);
    EXPECT_TRUE(script->writer(QStringLiteral("-mic.aac"))->silenceWrites.empty());
}

TEST_F(DualTrackRecorderTest, NamesItsFilesAndTunesItselfAsDocumented)
{
    const auto files = DualTrackRecorder::trackURLs(QStringLiteral("/data/rec"), QStringLiteral("abc"));
    EXPECT_EQ(files.microphone, QStringLiteral("/data/rec/abc-mic.aac"));
    EXPECT_EQ(files.system, QStringLiteral("/data/rec/abc-system.aac"));
    EXPECT_EQ(DualTrackRecorder::Tuning::defaults().restartRetryDelaysSeconds, (QList<double>{0.5, 1, 2, 4}));
}

TEST_F(DualTrackRecorderTest, CountsWhatTheLiveStreamHadNoRoomFor)
{
    make(quietWatchdog(), {});
    auto live = start(); // never read during the recording
    int delivered = 0;
    while (delivered < 1125) {
        const int batch = std::min(400, 1125 - delivered);
        for (int i = 0; i < batch; ++i)
            script->deliver(mic, audio(0.01));
        delivered += batch;
        waitForFrames(QStringLiteral("-mic.aac"), qint64(delivered) * 480);
    }
    settle();
    const auto lost = runToCompletion(recorder->liveDrops());
    EXPECT_EQ(lost.buffers, 5);
    EXPECT_NEAR(lost.seconds, 0.05, 1e-9);
    const auto result = stop();
    EXPECT_EQ(result.droppedLive, lost);
    EXPECT_EQ(result.droppedBuffers, 0); // the files got everything
    EXPECT_EQ(framesOf(QStringLiteral("-mic.aac")), 1125 * 480);
    EXPECT_TRUE(logs.contains(kCategory, QtCriticalMsg, u"Flusso live pieno: scartati 5 buffer"));
    EXPECT_EQ(available(live).size(), 1120u);
}

TEST_F(DualTrackRecorderTest, EndsARunningRecordingWhenItIsDestroyed)
{
    make();
    auto live = start();
    script->deliver(mic, audio(0.2));
    waitForFrames(QStringLiteral("-mic.aac"), 9600);
    recorder.reset();
    EXPECT_FALSE(script->anyRunning(mic));
    EXPECT_FALSE(script->anyRunning(sys));
    EXPECT_FALSE(activity->isHeld());
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("-mic.aac"))));
    // The live stream ends with the recorder.
    EXPECT_EQ(available(live).size(), 1u);
    auto next = live.next();
    EXPECT_TRUE(next.await_ready());
}

TEST_F(DualTrackRecorderTest, AnAnswerOnItsWayBackHoldsNothingOfTheDestroyedRecorder)
{
    // The question reaches the recorder's thread before its end; the answer
    // then waits for this thread's event loop, which a quitting app never
    // runs again.
    make();
    auto asking = recorder->preflight();
    recorder.reset();
    EXPECT_TRUE(probeHeld.expired());
    EXPECT_EQ(runToCompletion(std::move(asking)).kind, capture::DiskPreflight::Kind::ok);
}

TEST(TrackInputQueueTest, KeepsTheOldestAndSaysWhatHappenedToEachOffer)
{
    auto queue = capture::TrackInputQueue::create(2);
    auto element = [](double s) { return TrackedBuffer{mic, audio(s), std::nullopt, false, std::nullopt}; };
    auto a = element(0.1), b = element(0.2), c = element(0.3);
    EXPECT_EQ(queue->offer(a), capture::QueueOffer::queued);
    EXPECT_EQ(queue->offer(b), capture::QueueOffer::queued);
    EXPECT_EQ(queue->offer(c), capture::QueueOffer::refused);
    EXPECT_DOUBLE_EQ(c.duration(), 0.3); // handed back to be counted
    queue->close();
    auto d = element(0.4);
    EXPECT_EQ(queue->offer(d), capture::QueueOffer::closed);

    auto drained = runToCompletion([](std::shared_ptr<capture::TrackInputQueue> q) -> QCoro::Task<std::vector<double>> {
        capture::TrackInputQueue::Reader reader(q);
        std::vector<double> seen;
        while (auto next = co_await reader.next())
            seen.push_back(next->duration());
        co_return seen;
    }(queue));
    EXPECT_EQ(drained, (std::vector<double>{0.1, 0.2}));
}

// A queue that defers its wake-ups wakes its reader when nudged, once it
// holds the audio it was given, when told to wake at every offer again, or
// closed; the audio it holds counts from zero again once it is drained.
TEST(TrackInputQueueTest, DeferredWakeUpsComeOnANudgeOrOnceTheQueueHoldsTheirAudio)
{
    auto queue = capture::TrackInputQueue::create(16);
    auto seen = std::make_shared<std::vector<double>>();
    auto reading = launch(
        [](std::shared_ptr<capture::TrackInputQueue> q, std::shared_ptr<std::vector<double>> out) -> QCoro::Task<int> {
            capture::TrackInputQueue::Reader reader(std::move(q));
            while (auto next = co_await reader.next())
                out->push_back(next->duration());
            co_return 0;
        }(queue, seen));
    const auto offer = [&](double s) {
        TrackedBuffer element{sys, audio(s), std::nullopt, false, std::nullopt};
        ASSERT_EQ(queue->offer(element), capture::QueueOffer::queued);
    };
    const auto read = [&] {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return std::exchange(*seen, {});
    };
    queue->deferWakeups(0.25);

    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<double> read;
    } steps[] = {
        {"under what it defers to", [&] { offer(0.1), offer(0.1); }, {}},
        {"a nudge", [&] { queue->nudge(); }, {0.1, 0.1}},
        {"a nudge with nothing queued", [&] { queue->nudge(); }, {}},
        {"drained, it counts from zero", [&] { offer(0.2); }, {}},
        {"up to what it defers to", [&] { offer(0.05); }, {0.2, 0.05}},
        {"one buffer past it", [&] { offer(0.3); }, {0.3}},
        {"told to wake at every offer", [&] { offer(0.1), queue->deferWakeups(0); }, {0.1}},
        {"waking at every offer", [&] { offer(0.01); }, {0.01}},
        {"deferring again, closed", [&] { queue->deferWakeups(0.25), offer(0.1), queue->close(); }, {0.1}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(read(), step.read);
    }
    talvo::testing::detail::runUntilDone(*reading.outcome, kEventLoopCeiling);
    EXPECT_TRUE(reading.done());
}

TEST(TrackInputQueueTest, WakesAReaderOnAnotherThread)
{
    auto queue = capture::TrackInputQueue::create(8);
    std::thread producer([queue] {
        for (int i = 0; i < 50; ++i) {
            TrackedBuffer element{mic, audio(0.01), std::nullopt, false, std::nullopt};
            while (queue->offer(element) == capture::QueueOffer::refused)
                std::this_thread::yield();
        }
        queue->close();
    });
    auto count = runToCompletion([](std::shared_ptr<capture::TrackInputQueue> q) -> QCoro::Task<int> {
        capture::TrackInputQueue::Reader reader(q);
        int n = 0;
        while (co_await reader.next())
            ++n;
        co_return n;
    }(queue));
    producer.join();
    EXPECT_EQ(count, 50);
}

// The reader is resumed from inside its wake-up; when the queue was closed
// meanwhile the drain ends right there, and the reader with it, while the
// wake-up is still under way (under AddressSanitizer a notifier deleted inside
// its own signal is a use after free). The reader may hold the queue's last
// reference.
TEST(TrackInputQueueTest, AReaderMayEndInsideTheWakeUpThatResumedIt)
{
    for (const int waiting : {0, 1, 3}) {
        SCOPED_TRACE(waiting);
        auto queue = capture::TrackInputQueue::create(4);
        auto launched = launch([](std::shared_ptr<capture::TrackInputQueue> q) -> QCoro::Task<int> {
            capture::TrackInputQueue::Reader reader(std::move(q));
            int n = 0;
            while (co_await reader.next())
                ++n;
            co_return n;
        }(queue));
        ASSERT_FALSE(launched.done()); // the queue is empty: the reader waits
        for (int i = 0; i < waiting; ++i) {
            TrackedBuffer element{mic, audio(0.01), std::nullopt, false, std::nullopt};
            ASSERT_EQ(queue->offer(element), capture::QueueOffer::queued);
        }
        queue->close();
        queue.reset();
        talvo::testing::detail::runUntilDone(*launched.outcome, kEventLoopCeiling);
        ASSERT_TRUE(launched.outcome->value.has_value());
        EXPECT_EQ(*launched.outcome->value, waiting);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace talvo::testing::recorder
