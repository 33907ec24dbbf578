#include "Platform/Audio/PulseAudioSession.h"

#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Audio/TestSignals.h"
#include "TestSupport/Coroutines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

using namespace talvo;
using namespace talvo::platform;
namespace tt = talvo::testing;

namespace {

// What a capture delivered, gathered from the session's thread.
struct Recording {
    mutable std::mutex mutex;
    std::vector<float> channelZero;
    std::vector<qint64> deliveries;
    std::vector<Duration> capturedAt;
    std::vector<std::chrono::steady_clock::time_point> calledAt;
    std::vector<CaptureEvent::Kind> events;
    AudioFormat format;

    CaptureHandlers handlers()
    {
        return CaptureHandlers{[this](const PcmView& view) {
                                   std::lock_guard lock(mutex);
                                   format = view.format;
                                   deliveries.push_back(view.frameLength);
                                   capturedAt.push_back(view.capturedAt);
                                   calledAt.push_back(std::chrono::steady_clock::now());
                                   for (qint64 frame = 0; frame < view.frameLength; ++frame)
                                       channelZero.push_back(view.samples[frame * view.format.channelCount]);
                               },
                               [this](const CaptureEvent& event) {
                                   std::lock_guard lock(mutex);
                                   events.push_back(event.kind);
                               }};
    }
    std::vector<float> samples() const
    {
        std::lock_guard lock(mutex);
        return channelZero;
    }
    qint64 frames() const
    {
        std::lock_guard lock(mutex);
        return qint64(channelZero.size());
    }
    bool saw(CaptureEvent::Kind kind) const
    {
        std::lock_guard lock(mutex);
        return std::find(events.begin(), events.end(), kind) != events.end();
    }
    void clearSamples()
    {
        std::lock_guard lock(mutex);
        channelZero.clear();
    }
    // The frames and the events so far (by their number in CaptureEvent::Kind).
    QString seen() const
    {
        std::lock_guard lock(mutex);
        QStringList kinds;
        for (const CaptureEvent::Kind kind : events)
            kinds.append(QString::number(int(kind)));
        return QStringLiteral("%1 frame, eventi [%2]").arg(channelZero.size()).arg(kinds.join(u','));
    }
};

// A private daemon with a "microphone" (a null sink whose monitor is the
// default source, 44.1 kHz mono) and a default output (48 kHz stereo).
class PulseAudioSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sound.start());
        micModule = sound.loadNullSink(QStringLiteral("mic_in"), 44100, 1);
        speakersModule = sound.loadNullSink(QStringLiteral("speakers"), 48000, 2);
        ASSERT_GE(micModule, 0);
        ASSERT_GE(speakersModule, 0);
        ASSERT_TRUE(sound.setDefaultSource(QStringLiteral("mic_in.monitor")));
        ASSERT_TRUE(sound.setDefaultSink(QStringLiteral("speakers")));
        voice = tt::makeTone(sound.folder() + QStringLiteral("/voice.wav"), 440, 2, 44100, 1);
        music = tt::makeTone(sound.folder() + QStringLiteral("/music.wav"), 1000, 2, 48000, 2);
        ASSERT_FALSE(voice.isEmpty());
        ASSERT_FALSE(music.isEmpty());
    }

    std::unique_ptr<PulseAudioSession> connect()
    {
        PulseAudioSession::Options options;
        options.server = sound.server();
        return PulseAudioSession::connect(options);
    }

    ::testing::AssertionResult waitForFrames(const Recording& recording, qint64 frames)
    {
        return tt::waitUntil([&] { return recording.frames() >= frames; }, std::chrono::seconds(15),
                             [&] { return seen(recording); });
    }

    // What a wait on the daemon saw last: the capture and the daemon.
    QString seen(const Recording& recording) const { return recording.seen() + QStringLiteral("; ") + sound.state(); }

    tt::PulseAudioDaemon sound;
    int micModule = -1;
    int speakersModule = -1;
    QString voice;
    QString music;
};

} // namespace

TEST(PulseAudioSessionWithoutServer, FailsToConnectAsNoServer)
{
    PulseAudioSession::Options options;
    options.server = QStringLiteral("unix:/nonexistent/talvo/native");
    try {
        PulseAudioSession::connect(options);
        FAIL() << "connessione riuscita senza server";
    } catch (const AudioServerError& error) {
        EXPECT_EQ(error.kind(), AudioServerError::Kind::noServer);
    }
}

TEST_F(PulseAudioSessionTest, ReportsTheDefaultsAndTheDevices)
{
    auto session = connect();
    const ServerDefaults defaults = session->defaults();
    EXPECT_EQ(defaults.sourceName, QStringLiteral("mic_in.monitor"));
    EXPECT_EQ(defaults.sinkName, QStringLiteral("speakers"));

    const auto speakers = session->sink(QStringLiteral("speakers"));
    ASSERT_TRUE(speakers);
    EXPECT_EQ(speakers->format, (AudioFormat{48000, 2}));
    EXPECT_EQ(speakers->monitorSourceName, QStringLiteral("speakers.monitor"));
    const auto monitor = session->source(QStringLiteral("speakers.monitor"));
    ASSERT_TRUE(monitor);
    EXPECT_EQ(monitor->monitorOfSink, speakers->index);
    EXPECT_FALSE(session->source(QStringLiteral("nowhere")));
    EXPECT_FALSE(session->sink(QStringLiteral("nowhere")));
}

TEST_F(PulseAudioSessionTest, RecordsTheDefaultSourceInItsOwnFormatAndNothingElse)
{
    Recording recording; // outlives the session, whose handlers point at it
    auto session = connect();
    const CaptureStart start = session->startCapture({{}, false, 4096, QStringLiteral("prova")}, recording.handlers());
    EXPECT_EQ(start.format, (AudioFormat{44100, 1}));
    EXPECT_EQ(start.sourceName, QStringLiteral("mic_in.monitor"));
    ASSERT_TRUE(start.formats.source);
    EXPECT_EQ(*start.formats.source, (AudioFormat{44100, 1}));
    EXPECT_EQ(start.formats.sinkRate, 44100.0);

    sound.play(QStringLiteral("mic_in"), voice);
    sound.play(QStringLiteral("speakers"), music);
    ASSERT_TRUE(sound.waitForPlayback());
    ASSERT_TRUE(waitForFrames(recording, 44100));
    session->stopCapture();

    const auto samples = recording.samples();
    const double voiceLevel = tt::toneAmplitude(samples, 44100, 440);
    const double musicLevel = tt::toneAmplitude(samples, 44100, 1000);
    EXPECT_GT(voiceLevel, 0.05);
    EXPECT_LT(musicLevel, voiceLevel / 20) << "l'uscita è finita nella registrazione del microfono";
    EXPECT_EQ(recording.format, (AudioFormat{44100, 1}));

    // Nothing arrives after the stop.
    const qint64 frames = recording.frames();
    sound.play(QStringLiteral("mic_in"), voice);
    ASSERT_TRUE(sound.waitForPlayback());
    EXPECT_EQ(recording.frames(), frames);
}

TEST_F(PulseAudioSessionTest, APinnedMonitorDeliversTheRequestedBufferSizeAndStaysPut)
{
    Recording recording; // outlives the session, whose handlers point at it
    auto session = connect();
    const CaptureStart start = session->startCapture(
        {QStringLiteral("speakers.monitor"), true, 480, QStringLiteral("prova")}, recording.handlers());
    EXPECT_EQ(start.format, (AudioFormat{48000, 2}));
    EXPECT_EQ(start.formats.sinkRate, 48000.0);

    // The defaults change before anything plays: a player sent to the default
    // sink would follow it to the new one.
    ASSERT_TRUE(sound.setDefaultSink(QStringLiteral("mic_in")));
    ASSERT_TRUE(tt::waitUntil([&] { return recording.saw(CaptureEvent::Kind::defaultSinkChanged); },
                              tt::kEventLoopCeiling, [&] { return seen(recording); }));
    recording.clearSamples();
    sound.play(QStringLiteral("speakers"), music);
    sound.play(QStringLiteral("mic_in"), voice);
    ASSERT_TRUE(sound.waitForPlayback());
    ASSERT_TRUE(waitForFrames(recording, 48000));
    session->stopCapture();

    std::vector<qint64> sizes;
    {
        std::lock_guard lock(recording.mutex);
        sizes = recording.deliveries;
    }
    ASSERT_FALSE(sizes.empty());
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes[sizes.size() / 2], 480) << "circa 100 buffer al secondo";
    EXPECT_FALSE(recording.saw(CaptureEvent::Kind::moved));
    const auto samples = recording.samples();
    EXPECT_GT(tt::toneAmplitude(samples, 48000, 1000), 0.05);
    EXPECT_LT(tt::toneAmplitude(samples, 48000, 440), 0.005) << "la sorgente fissata ha seguito l'uscita predefinita";
}

TEST_F(PulseAudioSessionTest, GatheredDeliveriesAreHandedOnInBuffersDatedAsIfTheyCameAlone)
{
    Recording recording; // outlives the session, whose handlers point at it
    auto session = connect();
    CaptureRequest request{QStringLiteral("speakers.monitor"), true, 480, QStringLiteral("prova")};
    request.buffersPerWakeup = 4;
    session->startCapture(request, recording.handlers());
    sound.play(QStringLiteral("speakers"), music);
    ASSERT_TRUE(sound.waitForPlayback());
    ASSERT_TRUE(waitForFrames(recording, 48000));
    session->stopCapture();

    std::lock_guard lock(recording.mutex);
    const auto& sizes = recording.deliveries;
    ASSERT_GT(sizes.size(), 20u);
    EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()), 480);
    std::vector<qint64> sorted = sizes;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted[sorted.size() / 2], 480);

    // Calls made back to back came from one wake-up of the session's thread;
    // within one, each buffer is dated by its own length after the one before.
    // (A late delivery followed at once by the next one also looks back to
    // back, and is dated by its own arrival: hence "most".)
    std::size_t wakeups = 1;
    std::size_t backToBack = 0;
    std::size_t spacedByLength = 0;
    for (std::size_t i = 1; i < sizes.size(); ++i) {
        if (recording.calledAt[i] - recording.calledAt[i - 1] > std::chrono::milliseconds(2)) {
            ++wakeups;
            continue;
        }
        ++backToBack;
        const double dated = toSeconds(recording.capturedAt[i] - recording.capturedAt[i - 1]);
        if (std::abs(dated - double(sizes[i]) / 48000.0) < 1e-5)
            ++spacedByLength;
    }
    EXPECT_GE(spacedByLength * 4, backToBack * 3) << spacedByLength << " di " << backToBack;
    EXPECT_LE(wakeups * 2, sizes.size()) << "il server non ha raccolto i buffer: " << wakeups << " risvegli per "
                                         << sizes.size() << " buffer";
}

// A delivery is split into views of the requested size, each dated as if it
// had come alone; a hole (the server has no data for a stretch) is handed on
// with its length and no samples, never skipped: the recorder marks it as a
// gap and pads it, so the track keeps the time it lost.
TEST(PulseAudioDelivery, HandsOnDataAndHolesInViewsOfTheRequestedSize)
{
    struct Case {
        const char* name;
        bool hole;
        qint64 frames;
        qint64 framesPerView;
        qint64 pending;                    // queued when it arrived, this delivery included
        std::vector<qint64> lengths;       // of the views handed on
        std::vector<double> secondsBefore; // each view's date before the arrival
    };
    const Case cases[] = {
        {"data, whole", false, 960, 0, 960, {960}, {0}},
        {"data, split, more behind it", false, 1000, 480, 1480, {480, 480, 40}, {0.0208333333, 0.0108333333, 0.01}},
        {"hole, whole", true, 960, 0, 960, {960}, {0}},
        {"hole, split", true, 1000, 480, 1000, {480, 480, 40}, {0.0108333333, 0.0008333333, 0}},
        {"nothing", true, 0, 480, 0, {}, {}},
    };
    const AudioFormat format{48000, 2};
    std::vector<float> data(2 * 1000, 0.5f);
    const Duration arrived = seconds(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<qint64> lengths;
        std::vector<double> before;
        std::vector<const float*> starts;
        handOnDelivery(
            [&](const PcmView& view) {
                lengths.push_back(view.frameLength);
                before.push_back(toSeconds(arrived - view.capturedAt));
                starts.push_back(view.samples);
                EXPECT_EQ(view.format, format);
            },
            c.hole ? nullptr : data.data(), c.frames, format, c.framesPerView, arrived, c.pending);
        EXPECT_EQ(lengths, c.lengths);
        ASSERT_EQ(before.size(), c.secondsBefore.size());
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_NEAR(before[i], c.secondsBefore[i], 1e-6) << i;
        qint64 offset = 0;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            EXPECT_EQ(starts[i], c.hole ? nullptr : data.data() + offset * 2) << i;
            offset += lengths[i];
        }
    }
}

TEST_F(PulseAudioSessionTest, AStreamOnTheDefaultSourceFollowsItWhenItChanges)
{
    Recording recording; // outlives the session, whose handlers point at it
    auto session = connect();
    session->startCapture({{}, false, 4096, QStringLiteral("prova")}, recording.handlers());
    // A stream still connecting when the default changes is made on the new
    // default and has nothing to follow: the change comes once it records.
    ASSERT_TRUE(
        tt::waitUntil([&] { return recording.frames() > 0; }, tt::kEventLoopCeiling, [&] { return seen(recording); }));
    ASSERT_TRUE(sound.setDefaultSource(QStringLiteral("speakers.monitor")));
    ASSERT_TRUE(tt::waitUntil(
        [&] {
            return recording.saw(CaptureEvent::Kind::moved) && recording.saw(CaptureEvent::Kind::defaultSourceChanged);
        },
        tt::kEventLoopCeiling, [&] { return seen(recording); }));
    EXPECT_FALSE(recording.saw(CaptureEvent::Kind::defaultSinkChanged));
}

TEST_F(PulseAudioSessionTest, ReportsTheSuspensionOfWhatItRecords)
{
    Recording recording; // outlives the session, whose handlers point at it
    auto session = connect();
    session->startCapture({QStringLiteral("speakers.monitor"), true, 480, {}}, recording.handlers());
    ASSERT_TRUE(sound.pactl({QStringLiteral("suspend-sink"), QStringLiteral("speakers"), QStringLiteral("1")}).ok);
    EXPECT_TRUE(tt::waitUntil([&] { return recording.saw(CaptureEvent::Kind::suspended); }, tt::kEventLoopCeiling,
                              [&] { return seen(recording); }));
}

TEST_F(PulseAudioSessionTest, ReportsTheRemovalOfWhatItRecords)
{
    Recording recording; // outlives the session, whose handlers point at it
    auto session = connect();
    session->startCapture({QStringLiteral("speakers.monitor"), true, 480, {}}, recording.handlers());
    ASSERT_TRUE(sound.unloadModule(speakersModule));
    EXPECT_TRUE(tt::waitUntil(
        [&] {
            return recording.saw(CaptureEvent::Kind::deviceRemoved) || recording.saw(CaptureEvent::Kind::streamFailed);
        },
        tt::kEventLoopCeiling, [&] { return seen(recording); }));
    EXPECT_FALSE(recording.saw(CaptureEvent::Kind::moved)) << "una sorgente fissata non si sposta";
}

TEST_F(PulseAudioSessionTest, RefusesAnUnknownSourceAsNoDevice)
{
    Recording recording; // outlives the session, whose handlers point at it
    auto session = connect();
    try {
        session->startCapture({QStringLiteral("nowhere.monitor"), true, 480, {}}, recording.handlers());
        FAIL() << "registrazione avviata su una sorgente inesistente";
    } catch (const AudioServerError& error) {
        EXPECT_EQ(error.kind(), AudioServerError::Kind::noDevice);
    }
    // The session stays usable.
    EXPECT_NO_THROW(session->startCapture({{}, false, 0, {}}, recording.handlers()));
}

TEST_F(PulseAudioSessionTest, ReportsAServerThatGoesAway)
{
    Recording recording; // outlives the session, whose handlers point at it
    auto session = connect();
    session->startCapture({{}, false, 4096, {}}, recording.handlers());
    sound.stop();
    EXPECT_TRUE(tt::waitUntil([&] { return recording.saw(CaptureEvent::Kind::streamFailed); }, tt::kEventLoopCeiling,
                              [&] { return seen(recording); }));
}
