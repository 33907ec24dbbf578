// The capture devices' rules, on a scripted sound server: which source is
// offered, how server events become interruptions (once per run), what each
// failure turns into, and the snapshot texts.

#include "MeetingCapture/Sources/MicrophoneCapturer.h"
#include "MeetingCapture/Sources/ProcessTapSystemAudio.h"
#include "MeetingCapture/Sources/ScreenCaptureSystemAudio.h"
#include "MeetingCapture/Sources/SystemAudioSources.h"

#include "CaptureDeviceProbe.h"
#include "Platform/Testing/FakeAudioSession.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "TestSupport/Coroutines.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace talvo;
using namespace talvo::capture;
using platform::AudioFormat;
using platform::AudioServerError;
using platform::CaptureEvent;
namespace tt = talvo::testing;
using talvo::platform::testing::FakeAudioServer;
namespace Factory = talvo::capture::SystemAudioCapturerFactory;

namespace {

const QString configurationChange = QStringLiteral("configurationChange");

// The argument counts floats, not frames: 480 stereo frames need tone(960). A constant level is
// enough, because these tests count frames and do not look at the sound.
std::vector<float> tone(qint64 frames)
{
    std::vector<float> samples(std::size_t(frames), 0.25f);
    return samples;
}

} // namespace

// ---------------------------------------------------------------------------
// Source choice

TEST(SystemAudioSourceChoice, OffersTheMonitorFirstAndPipeWireOnlyWhereItRuns)
{
    struct Case {
        bool sandboxed;
        bool pipeWire;
        QList<SystemAudioSource> offered;
    };
    // All four combinations of the two flags. Inside a sandbox the PipeWire capture is offered
    // even where PipeWire is not running, so the list is never empty and first() below is valid.
    const Case cases[] = {
        {false, true, {SystemAudioSource::processTap, SystemAudioSource::screenCapture}},
        {false, false, {SystemAudioSource::processTap}},
        {true, true, {SystemAudioSource::screenCapture}},
        {true, false, {SystemAudioSource::screenCapture}},
    };
    for (const Case& c : cases) {
        const SystemAudioEnvironment environment{c.sandboxed, c.pipeWire};
        EXPECT_EQ(Factory::availableSources(environment), c.offered) << c.sandboxed << " " << c.pipeWire;
        // The order of the offered list is a rule too: its first entry is the preferred source.
        EXPECT_EQ(Factory::preferredSource(environment), c.offered.first());
    }
    // Falling back goes one way and then ends, so a caller that follows it cannot go round in a
    // circle.
    EXPECT_EQ(Factory::fallback(SystemAudioSource::processTap), SystemAudioSource::screenCapture);
    EXPECT_EQ(Factory::fallback(SystemAudioSource::screenCapture), std::nullopt);
}

TEST(SystemAudioSourceChoice, MakesTheCapturerOfTheSourceAsked)
{
    // A sandbox narrows what is offered, not what can be made.
    const auto tap = Factory::make(SystemAudioSource::processTap);
    const auto screen = Factory::make(SystemAudioSource::screenCapture);
    // dynamic_cast on a pointer gives null for another type, so the concrete class is checked
    // without starting a capture.
    EXPECT_NE(dynamic_cast<ProcessTapCapturer*>(tap.get()), nullptr);
    EXPECT_NE(dynamic_cast<ScreenCaptureAudioCapturer*>(screen.get()), nullptr);
    EXPECT_NE(dynamic_cast<EngineMicrophoneCapturer*>(makeMicrophoneCapturer().get()), nullptr);
}

TEST(SystemAudioSourceChoice, NamesEachSourceFromItsOneTable)
{
    // List equality also checks the order, which puts the monitor first.
    EXPECT_EQ(allSystemAudioSources(),
              (QList<SystemAudioSource>{SystemAudioSource::processTap, SystemAudioSource::screenCapture}));
    EXPECT_EQ(rawValue(SystemAudioSource::processTap), QStringLiteral("processTap"));
    EXPECT_EQ(rawValue(SystemAudioSource::screenCapture), QStringLiteral("screenCapture"));
    // title() follows the language loaded last, while rawValue() above is a fixed identifier and
    // needs no texts.
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    EXPECT_EQ(title(SystemAudioSource::processTap), QStringLiteral("Monitor dell'uscita di sistema"));
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
    EXPECT_EQ(title(SystemAudioSource::screenCapture), QStringLiteral("PipeWire output capture"));
}

// ---------------------------------------------------------------------------
// Snapshot texts and the gate

TEST(OutputFormatSnapshot, DescribesOnlyWhatChangedBetweenKnownValues)
{
    using S = OutputFormatSnapshot;
    struct Case {
        S old;
        S now;
        QString text;
    };
    // The monitor's sample rate, its channel count and the output's own rate, in that order. Each
    // case below changes one or more of them against this start.
    const S start{48000.0, 2u, 48000.0};
    const Case cases[] = {
        {start, start, QString()},
        {start, S{44100.0, 2u, 48000.0}, QStringLiteral("tap 48000.0 \u2192 44100.0 Hz")},
        {start, S{48000.0, 1u, 48000.0}, QStringLiteral("tap 2 \u2192 1 canali")},
        {start, S{48000.0, 2u, 96000.0}, QStringLiteral("uscita 48000.0 \u2192 96000.0 Hz")},
        {start, S{44100.5, 6u, 44100.0},
         QStringLiteral("tap 48000.0 \u2192 44100.5 Hz, tap 2 \u2192 6 canali, uscita 48000.0 \u2192 44100.0 Hz")},
        // A value that cannot be read on either side says nothing.
        {start, S{std::nullopt, std::nullopt, 44100.0}, QStringLiteral("uscita 48000.0 \u2192 44100.0 Hz")},
        {S{std::nullopt, 2u, std::nullopt}, S{44100.0, 2u, 44100.0}, QString()},
    };
    // An empty text means no difference worth reporting, which is what ListenerGate::fire() relies
    // on to stay silent.
    for (const Case& c : cases)
        EXPECT_EQ(OutputFormatSnapshot::describeDifference(c.old, c.now), c.text) << c.text.toStdString();

    // A whole rate keeps one decimal, and other values are written with all the digits they need:
    // 0.1 + 0.2 is not rounded to 0.3.
    EXPECT_EQ(formatSampleRate(48000), QStringLiteral("48000.0"));
    EXPECT_EQ(formatSampleRate(22050.25), QStringLiteral("22050.25"));
    EXPECT_EQ(formatSampleRate(0.1 + 0.2), QStringLiteral("0.30000000000000004"));

    const auto fromServer = OutputFormatSnapshot::from({AudioFormat{44100, 1}, 48000.0});
    EXPECT_EQ(fromServer, (S{44100.0, 1u, 48000.0}));
    // A missing monitor format and an output rate of 0.0 both become unknown values. A later
    // comparison then says nothing about them, instead of reporting a change from zero.
    EXPECT_EQ(OutputFormatSnapshot::from({std::nullopt, 0.0}), S{});
}

// fire() comes in two forms. One first asks a function for the difference and gives up if it is
// empty; the other takes the reason directly. Both share the same single report, and the result
// tells whether this call made it.
TEST(ListenerGate, ReportsTheFirstRealChangeOnlyAndNothingOnceClosed)
{
    QStringList reasons;
    const InterruptionHandler handler = [&](const QString& reason) { reasons.append(reason); };
    ListenerGate gate;
    QStringList logged;
    auto log = [&](const QString& text) { logged.append(text); };

    // A notification without a change neither logs nor uses up the run's report.
    EXPECT_FALSE(gate.fire([] { return QString(); }, log, QStringLiteral("outputFormatChanged"), handler));
    // Still unsignalled: had the empty difference used up the report, the real change below would
    // be lost.
    EXPECT_FALSE(gate.isSignalled());
    EXPECT_TRUE(gate.fire([] { return QStringLiteral("tap 2 \u2192 1 canali"); }, log,
                          QStringLiteral("outputFormatChanged"), handler));
    // A different reason does not reopen the gate. The first report wins, and the call returns
    // false without reaching the handler.
    EXPECT_FALSE(gate.fire(QStringLiteral("outputDeviceDied"), handler));
    EXPECT_EQ(reasons, QStringList{QStringLiteral("outputFormatChanged")});
    EXPECT_EQ(logged, QStringList{QStringLiteral("tap 2 \u2192 1 canali")});

    ListenerGate closed;
    // Closed before anything was fired, so the refusal below comes from close() and not from an
    // earlier report.
    closed.close();
    EXPECT_FALSE(closed.fire(QStringLiteral("defaultOutputChanged"), handler));
    // The one reason is the first gate's; the closed gate added none.
    EXPECT_EQ(reasons.size(), 1);
}

// Holds a report open half-way with two flags: the listener sets inside once it is within fire(),
// then spins until release. In between, a second thread calls close().
TEST(ListenerGate, CloseWaitsForAReportUnderWayAndStopsTheOnesAfter)
{
    ListenerGate gate;
    std::atomic<int> reports{0};
    std::atomic<bool> inside{false};
    std::atomic<bool> release{false};
    std::atomic<bool> closed{false};
    std::thread listener([&] {
        gate.fire(
            [&] {
                // Set from within the difference function, which fire() runs while it holds the
                // gate. When the test sees it, the report is certainly under way.
                inside = true;
                while (!release)
                    std::this_thread::yield();
                return QStringLiteral("uscita 48000.0 \u2192 44100.0 Hz");
            },
            {}, QStringLiteral("outputFormatChanged"), [&](const QString&) { ++reports; });
    });
    // Without this wait, close() could come before fire(), and the report would be refused instead
    // of being waited for.
    while (!inside)
        std::this_thread::yield();
    // close() gets a thread of its own because it blocks until the report is done. Called from the
    // test's thread, it would wait for a listener that nobody could release.
    std::thread stopper([&] {
        gate.close();
        closed = true;
    });
    // The report under way holds the gate: close() cannot have returned.
    EXPECT_FALSE(closed.load());
    // Has to come before the joins: the listener spins until it is set, and the stopper waits for
    // the listener.
    release = true;
    listener.join();
    stopper.join();
    // The report that had begun still reaches the handler; close() waits for it and does not
    // cancel it.
    EXPECT_EQ(reports.load(), 1);
    // This gate has both reported and closed, so a further call changes nothing.
    EXPECT_FALSE(gate.fire(QStringLiteral("outputDeviceDied"), [&](const QString&) { ++reports; }));
    EXPECT_EQ(reports.load(), 1);
}

// ---------------------------------------------------------------------------
// Microphone on a scripted server

namespace {

// A server with two microphones and one output. The default source is the 16 kHz mono headset,
// whose format differs from the other devices' formats, so recording from the wrong device would
// show in the format.
class MicrophoneRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        server->addSink(QStringLiteral("speakers"), {48000, 2});
        server->addSource(QStringLiteral("headset_mic"), {16000, 1});
        server->addSource(QStringLiteral("webcam_mic"), {44100, 2});
        // The source name comes first, then the sink name.
        server->defaults = {QStringLiteral("headset_mic"), QStringLiteral("speakers")};
    }

    // googletest builds a new fixture for each test, so requests and counters start from zero. The
    // capturers are locals of the test body and are destroyed before the server and the probe.
    std::shared_ptr<FakeAudioServer> server = FakeAudioServer::create();
    tt::CaptureProbe probe;
};

} // namespace

TEST_F(MicrophoneRules, RecordsThePinnedDefaultSourceInItsOwnFormatUntilStopped)
{
    EngineMicrophoneCapturer capturer(server->factory());
    const AudioFormat format = capturer.start(probe.bufferHandler(), probe.interruptionHandler());
    EXPECT_EQ(format, (AudioFormat{16000, 1}));
    ASSERT_EQ(server->requests.size(), 1);
    EXPECT_EQ(server->requests[0].sourceName, QStringLiteral("headset_mic"));
    EXPECT_TRUE(server->requests[0].pinned);
    // The microphone asks for a fixed 4096 frames, about a quarter of a second at 16 kHz. The
    // monitor capturer instead derives its size from the rate.
    EXPECT_EQ(server->requests[0].framesPerBuffer, 4096);

    const auto samples = tone(4096);
    ASSERT_TRUE(server->deliver({samples.data(), 4096, {16000, 1}, {}}));
    EXPECT_EQ(probe.frames(), 4096);

    capturer.stop();
    // capturing() and stops are the server's own view, so the stream has really been ended there.
    EXPECT_FALSE(server->capturing());
    EXPECT_EQ(server->stops, 1);
    capturer.stop(); // a second stop does nothing
    EXPECT_EQ(server->stops, 1);
    EXPECT_TRUE(probe.reasons().isEmpty());
}

// Whatever happens to the recorded microphone is reported under one reason. The two unreported
// cases are a format event that repeats 16000 Hz mono, and a change of the default output, which
// does not concern this track.
TEST_F(MicrophoneRules, EveryChangeOfTheRecordedMicrophoneIsOneConfigurationChange)
{
    struct Case {
        const char* name;
        CaptureEvent event;
        bool reported;
    };
    const Case cases[] = {
        {"default source changed", {CaptureEvent::Kind::defaultSourceChanged, {}}, true},
        {"moved", {CaptureEvent::Kind::moved, {}}, true},
        {"suspended", {CaptureEvent::Kind::suspended, {}}, true},
        {"removed", {CaptureEvent::Kind::deviceRemoved, {}}, true},
        {"stream failed", {CaptureEvent::Kind::streamFailed, {}}, true},
        {"new rate", {CaptureEvent::Kind::formatsChanged, {AudioFormat{48000, 1}, std::nullopt}}, true},
        {"volume only", {CaptureEvent::Kind::formatsChanged, {AudioFormat{16000, 1}, std::nullopt}}, false},
        {"default sink changed", {CaptureEvent::Kind::defaultSinkChanged, {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's probe, so each case starts without reasons from the one before.
        tt::CaptureProbe probe;
        EngineMicrophoneCapturer capturer(server->factory());
        capturer.start(probe.bufferHandler(), probe.interruptionHandler());
        // The event has to reach a running capture; otherwise the unreported cases would pass
        // without testing anything.
        ASSERT_TRUE(server->emitEvent(c.event));
        EXPECT_EQ(probe.reasons(), c.reported ? QStringList{configurationChange} : QStringList{});
        // One device change reaches us as several server events: the run
        // reports the first only.
        server->emitEvent(CaptureEvent::Kind::deviceRemoved);
        server->emitEvent(CaptureEvent::Kind::streamFailed);
        // Holds for every case. Where the first event was reported, these two add nothing. Where
        // it was not, the removal is the first report and the stream failure is swallowed.
        EXPECT_EQ(probe.reasons(), QStringList{configurationChange});
        EXPECT_TRUE(server->capturing()) << "the capturer does not stop by itself";
        capturer.stop();
    }
}

// The first event repeats the headset's 16000 Hz mono and must not use up the run's only report,
// or the real change after it would go unheard.
TEST_F(MicrophoneRules, AFormatEventWithoutANewFormatLeavesTheRunOpenForARealChange)
{
    EngineMicrophoneCapturer capturer(server->factory());
    capturer.start(probe.bufferHandler(), probe.interruptionHandler());
    server->emitEvent(CaptureEvent{CaptureEvent::Kind::formatsChanged, {AudioFormat{16000, 1}, std::nullopt}});
    EXPECT_TRUE(probe.reasons().isEmpty());
    server->emitEvent(CaptureEvent::Kind::defaultSourceChanged);
    EXPECT_EQ(probe.reasons(), QStringList{configurationChange});

    // A new start is a new run, which reports again.
    capturer.stop();
    capturer.start(probe.bufferHandler(), probe.interruptionHandler());
    server->emitEvent(CaptureEvent::Kind::suspended);
    // The same probe served both runs, so it holds one reason from each.
    EXPECT_EQ(probe.reasons(), (QStringList{configurationChange, configurationChange}));
}

// Each case breaks one thing on a server that would otherwise work. The caller gets the same error
// kind for all of them; what differs is whether a critical line is logged.
TEST_F(MicrophoneRules, NoServerNoSourceOrAnUnusableOneMeansNoMicrophone)
{
    struct Case {
        const char* name;
        std::function<void(FakeAudioServer&)> arrange;
        // True only for a stream the server refused. A server or device that is simply not there
        // is not logged as a refusal.
        bool logged;
    };
    const Case cases[] = {
        {"no server",
         [](FakeAudioServer& s) { s.connectError = AudioServerError(AudioServerError::Kind::noServer, "giù"); }, false},
        {"no default source", [](FakeAudioServer& s) { s.defaults.sourceName.clear(); }, false},
        {"default source missing", [](FakeAudioServer& s) { s.defaults.sourceName = QStringLiteral("gone"); }, false},
        {"no channels",
         [](FakeAudioServer& s) {
             // The source exists and is the default, but with zero channels there is nothing to
             // record. The comma operator only joins the two steps in one statement.
             s.addSource(QStringLiteral("mute"), {48000, 0}), s.defaults.sourceName = QStringLiteral("mute");
         },
         false},
        {"stream refused",
         [](FakeAudioServer& s) {
             s.startError =
                 AudioServerError(AudioServerError::Kind::refused, QStringLiteral("Formato non supportato"), 7);
         },
         true},
        {"gone before the stream",
         [](FakeAudioServer& s) { s.startError = AudioServerError(AudioServerError::Kind::noDevice, "via"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case, because arrange leaves lasting changes such as connectError.
        // It hides the fixture's server.
        auto server = FakeAudioServer::create();
        server->addSource(QStringLiteral("headset_mic"), {16000, 1});
        server->defaults.sourceName = QStringLiteral("headset_mic");
        // Runs after the working setup, since it overrides parts of it.
        c.arrange(*server);
        // In place before start(), so that a line logged during the failed start is caught.
        LogCapture log;
        EngineMicrophoneCapturer capturer(server->factory());
        try {
            capturer.start(probe.bufferHandler(), probe.interruptionHandler());
            ADD_FAILURE() << "avviato";
        } catch (const RecorderError& error) {
            EXPECT_EQ(error.kind(), RecorderError::Kind::microphoneUnavailable);
        }
        // Compared with the expected flag, this checks both directions: the line must appear for
        // the refusal and must be absent for the others.
        EXPECT_EQ(
            log.contains(u"MicrophoneCapture", QtCriticalMsg, u"Tap del microfono rifiutato: Formato non supportato"),
            c.logged)
            << log.dump().toStdString();
        EXPECT_FALSE(server->capturing());
        capturer.stop();
        // No capture was ever running, so stop() must not pass a stop on to the server.
        EXPECT_EQ(server->stops, 0);
    }
}

// A timeout says nothing about whether a microphone exists, so it is the one failure here that is
// not turned into microphoneUnavailable. The caller can tell the two apart by type.
TEST_F(MicrophoneRules, AServerThatDoesNotAnswerInTimeIsPassedOnUnchanged)
{
    server->startError = AudioServerError(AudioServerError::Kind::timedOut, QStringLiteral("in ritardo"));
    EngineMicrophoneCapturer capturer(server->factory());
    EXPECT_THROW(capturer.start(probe.bufferHandler(), probe.interruptionHandler()), AudioServerError);
}

// ---------------------------------------------------------------------------
// Monitor of the default output on a scripted server

namespace {

// Two outputs with different rates, so a test can tell from the request which one was chosen.
// Adding a sink also gives the server a source named after it with the suffix .monitor, which is
// what the capturer records from.
class MonitorRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The failure test compares descriptions in the interface language, so it is fixed to
        // English here.
        loadInterfaceTexts(QLocale(QLocale::English));
        server->addSink(QStringLiteral("speakers"), {48000, 2});
        server->addSink(QStringLiteral("hdmi"), {44100, 2});
        server->addSource(QStringLiteral("headset_mic"), {16000, 1});
        server->defaults = {QStringLiteral("headset_mic"), QStringLiteral("speakers")};
        // The monitor's format and the output's rate as the server reports them. An event that
        // repeats these values is no change.
        server->formats = {AudioFormat{48000, 2}, 48000.0};
    }

    // Runs the coroutine to its end, so when this returns the capture is running and the probe is
    // connected.
    void start(ProcessTapCapturer& capturer)
    {
        tt::runToCompletion(capturer.start(probe.bufferHandler(), probe.interruptionHandler()));
    }

    std::shared_ptr<FakeAudioServer> server = FakeAudioServer::create();
    tt::CaptureProbe probe;
};

} // namespace

TEST_F(MonitorRules, PrepareFixesTheDefaultSinksMonitorOnceAndStartPinsIt)
{
    ProcessTapCapturer capturer(server->factory());
    tt::runToCompletion(capturer.prepare());
    EXPECT_EQ(capturer.format(), (AudioFormat{48000, 2}));
    // 48000 Hz divided by the 480 frames asked for in each buffer.
    EXPECT_EQ(capturer.buffersPerSecond(), 100.0);
    EXPECT_EQ(capturer.monitorName(), QStringLiteral("speakers.monitor"));

    // Prepared: nothing is built again, not even after the default moved on.
    server->defaults.sinkName = QStringLiteral("hdmi");
    tt::runToCompletion(capturer.prepare());
    EXPECT_EQ(capturer.buffersPerSecond(), 100.0);
    EXPECT_EQ(capturer.outputName(), QStringLiteral("speakers"));
    // Put back before start(), because a default that differs from the prepared output would be
    // reported as defaultOutputChanged and the last check would fail.
    server->defaults.sinkName = QStringLiteral("speakers");
    start(capturer);
    // Two calls of prepare() and one of start() share a single connection.
    EXPECT_EQ(server->connections, 1);
    ASSERT_EQ(server->requests.size(), 1);
    EXPECT_EQ(server->requests[0].sourceName, QStringLiteral("speakers.monitor"));
    EXPECT_TRUE(server->requests[0].pinned);
    EXPECT_EQ(server->requests[0].framesPerBuffer, 480);

    // 480 stereo frames are 960 floats.
    const auto samples = tone(960);
    ASSERT_TRUE(server->deliver({samples.data(), 480, {48000, 2}, {}}));
    EXPECT_EQ(probe.frames(), 480);

    capturer.stop();
    EXPECT_FALSE(server->capturing());
    // stop() also drops what prepare() had fixed, so the next run chooses its output anew.
    EXPECT_EQ(capturer.format(), std::nullopt);
    EXPECT_EQ(capturer.buffersPerSecond(), std::nullopt);
    EXPECT_TRUE(probe.reasons().isEmpty());
}

TEST_F(MonitorRules, AsksForAboutTenMillisecondsADelivery)
{
    // Set before start(), which prepares by itself when prepare() was not called and reads the
    // default at that point.
    server->defaults.sinkName = QStringLiteral("hdmi");
    ProcessTapCapturer capturer(server->factory());
    start(capturer);
    ASSERT_EQ(server->requests.size(), 1);
    EXPECT_EQ(server->requests[0].sourceName, QStringLiteral("hdmi.monitor"));
    // A hundredth of a second at the output's own rate: 44100 / 100 = 441 frames, where 48000 Hz
    // gives 480. The buffer rate stays at 100 in both cases.
    EXPECT_EQ(server->requests[0].framesPerBuffer, 441);
    EXPECT_EQ(capturer.buffersPerSecond(), 100.0);
}

// Unlike the microphone, this capturer has several reasons. Removal, failure and suspension all
// count as the output having died, while a moved stream and a new default source are ignored.
TEST_F(MonitorRules, ServerEventsBecomeTheirReasonOncePerRun)
{
    struct Case {
        const char* name;
        CaptureEvent event;
        // Decides both checks below: what the event itself reports, and which reason remains after
        // the removal that follows.
        QString reason; // empty: no report
    };
    const Case cases[] = {
        {"default output changed",
         {CaptureEvent::Kind::defaultSinkChanged, {}},
         QStringLiteral("defaultOutputChanged")},
        {"output removed", {CaptureEvent::Kind::deviceRemoved, {}}, QStringLiteral("outputDeviceDied")},
        {"stream failed", {CaptureEvent::Kind::streamFailed, {}}, QStringLiteral("outputDeviceDied")},
        {"output suspended", {CaptureEvent::Kind::suspended, {}}, QStringLiteral("outputDeviceDied")},
        {"output rate",
         {CaptureEvent::Kind::formatsChanged, {AudioFormat{48000, 2}, 44100.0}},
         QStringLiteral("outputFormatChanged")},
        {"monitor channels",
         {CaptureEvent::Kind::formatsChanged, {AudioFormat{48000, 1}, 48000.0}},
         QStringLiteral("outputFormatChanged")},
        {"default source changed", {CaptureEvent::Kind::defaultSourceChanged, {}}, QString()},
        {"moved", {CaptureEvent::Kind::moved, {}}, QString()},
        {"no real change", {CaptureEvent::Kind::formatsChanged, {AudioFormat{48000, 2}, 48000.0}}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tt::CaptureProbe probe;
        ProcessTapCapturer capturer(server->factory());
        tt::runToCompletion(capturer.start(probe.bufferHandler(), probe.interruptionHandler()));
        ASSERT_TRUE(server->emitEvent(c.event));
        EXPECT_EQ(probe.reasons(), c.reason.isEmpty() ? QStringList{} : QStringList{c.reason});
        // The old output disappearing after that is the same change.
        server->emitEvent(CaptureEvent::Kind::deviceRemoved);
        // One reason in every case. An ignored event leaves the run open, so the removal is
        // reported as outputDeviceDied; otherwise the first reason stands.
        EXPECT_EQ(probe.reasons().size(), 1);
        EXPECT_EQ(probe.reasons().first(), c.reason.isEmpty() ? QStringLiteral("outputDeviceDied") : c.reason);
        EXPECT_TRUE(server->capturing()) << "the capturer does not stop by itself";
        capturer.stop();
    }
}

TEST_F(MonitorRules, LogsTheFormatChangeItReports)
{
    ProcessTapCapturer capturer(server->factory());
    start(capturer);
    // Created after start(), so what the start itself may log does not count.
    LogCapture log;
    server->emitEvent(CaptureEvent{CaptureEvent::Kind::formatsChanged, {AudioFormat{48000, 2}, 48000.0}});
    EXPECT_EQ(log.count(u"SystemAudioTap", QtInfoMsg), 0) << "nothing changed, nothing logged";
    // Only the monitor's rate differs from the fixture's formats, from 48000 to 44100, so the
    // logged text must name that and nothing else.
    server->emitEvent(CaptureEvent{CaptureEvent::Kind::formatsChanged, {AudioFormat{44100, 2}, 48000.0}});
    EXPECT_TRUE(
        log.contains(u"SystemAudioTap", QtInfoMsg, u"Formato dell'uscita cambiato: tap 48000.0 \u2192 44100.0 Hz"))
        << log.dump().toStdString();
    // The output's rate is still 48000, and an unchanged value is left out of the text.
    EXPECT_FALSE(log.contains(u"SystemAudioTap", QtInfoMsg, u"uscita 48000.0"));
    EXPECT_EQ(probe.reasons(), QStringList{QStringLiteral("outputFormatChanged")});
}

// No event is emitted here: the capturer finds the change itself while starting. It still records
// the output it prepared, and leaves the decision to the caller through the interruption.
TEST_F(MonitorRules, ADefaultThatMovedOnBetweenPrepareAndStartIsReported)
{
    ProcessTapCapturer capturer(server->factory());
    tt::runToCompletion(capturer.prepare());
    server->defaults.sinkName = QStringLiteral("hdmi");
    start(capturer);
    EXPECT_EQ(server->requests.at(0).sourceName, QStringLiteral("speakers.monitor"));
    EXPECT_EQ(probe.reasons(), QStringList{QStringLiteral("defaultOutputChanged")});
}

TEST_F(MonitorRules, NothingIsReportedAfterStop)
{
    ProcessTapCapturer capturer(server->factory());
    start(capturer);
    capturer.stop();
    // False means that no running capture took the event, so the handler cannot have been reached.
    EXPECT_FALSE(server->emitEvent(CaptureEvent::Kind::defaultSinkChanged));
    EXPECT_TRUE(probe.reasons().isEmpty());
}

// The failures fall at different stages: reaching a default output, opening its monitor, and
// starting the stream. Each stage has its own kind, and a failure at any of them leaves nothing
// prepared.
TEST_F(MonitorRules, FailuresAreTheTapsOwnErrors)
{
    using Kind = ProcessTapCapturer::TapError::Kind;
    struct Case {
        const char* name;
        std::function<void(FakeAudioServer&)> arrange;
        Kind kind;
        // The server's own code is carried through for a refused stream, 7 here, and it also
        // appears in the text. The other cases have 0.
        qint32 code;
        QString description; // in the interface's language, English here
        QString logged;      // what(), in Italian whatever that language
    };
    const QString noOutput = QStringLiteral("No audio output is available to record the system audio from.");
    const QString noOutputLogged = QStringLiteral("Nessuna uscita audio da cui registrare l'audio di sistema.");
    const Case cases[] = {
        {"no server",
         [](FakeAudioServer& s) { s.connectError = AudioServerError(AudioServerError::Kind::noServer, "giù"); },
         Kind::noOutputDevice, 0, noOutput, noOutputLogged},
        {"no default output", [](FakeAudioServer& s) { s.defaults.sinkName.clear(); }, Kind::noOutputDevice, 0,
         noOutput, noOutputLogged},
        {"monitor missing",
         [](FakeAudioServer& s) {
             // Removes the monitor but leaves the sink, so the default output is found and the
             // failure comes one step later than in the cases above.
             s.sources.removeIf(
                 [](const platform::AudioDevice& d) { return d.name == QStringLiteral("speakers.monitor"); });
         },
         Kind::tapCreationFailed, 0, QStringLiteral("The monitor of the audio output could not be opened (error 0)."),
         QStringLiteral("Impossibile aprire il monitor dell'uscita audio (errore 0).")},
        {"stream refused",
         [](FakeAudioServer& s) { s.startError = AudioServerError(AudioServerError::Kind::refused, "no", 7); },
         Kind::ioProcFailed, 7, QStringLiteral("Recording of the system audio could not start (error 7)."),
         QStringLiteral("Impossibile avviare la registrazione dell'audio di sistema (errore 7).")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's server, so one case's damage does not reach the next.
        auto server = FakeAudioServer::create();
        server->addSink(QStringLiteral("speakers"), {48000, 2});
        server->defaults.sinkName = QStringLiteral("speakers");
        c.arrange(*server);
        ProcessTapCapturer capturer(server->factory());
        try {
            tt::runToCompletion(capturer.start(probe.bufferHandler(), probe.interruptionHandler()));
            ADD_FAILURE() << "avviato";
        } catch (const ProcessTapCapturer::TapError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(error.description(), c.description);
            // what() stays Italian although English is loaded, so the logs read the same for every
            // user. Asking description() for Italian gives the same words.
            EXPECT_EQ(QString::fromUtf8(error.what()), c.logged);
            EXPECT_EQ(error.description(QLocale::Italian), c.logged);
        }
        // Torn down: nothing prepared is kept.
        EXPECT_EQ(capturer.format(), std::nullopt);
        EXPECT_EQ(capturer.buffersPerSecond(), std::nullopt);
        EXPECT_FALSE(server->capturing());
    }
}
