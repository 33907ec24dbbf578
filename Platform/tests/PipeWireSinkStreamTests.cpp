#include "Platform/Audio/PipeWireSinkStream.h"

#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Audio/TestSignals.h"
#include "TestSupport/Coroutines.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace talvo;
using namespace talvo::platform;
namespace tt = talvo::testing;

namespace {

struct Collected {
    std::mutex mutex;
    std::vector<float> channelZero;
    AudioFormat format;
    std::atomic<int> stops{0};

    PipeWireSinkStream::Handlers handlers()
    {
        return {[this](const PcmView& view) {
                    std::lock_guard lock(mutex);
                    format = view.format;
                    for (qint64 frame = 0; frame < view.frameLength; ++frame)
                        channelZero.push_back(view.samples[frame * view.format.channelCount]);
                },
                [this] { stops.fetch_add(1); }};
    }
    std::vector<float> samples()
    {
        std::lock_guard lock(mutex);
        return channelZero;
    }
};

// Points this process at an empty runtime folder, where no daemon listens.
class NoPipeWire {
public:
    NoPipeWire() : previous_(qgetenv("PIPEWIRE_RUNTIME_DIR")), had_(qEnvironmentVariableIsSet("PIPEWIRE_RUNTIME_DIR"))
    {
        qputenv("PIPEWIRE_RUNTIME_DIR", folder_.path().toUtf8());
    }
    ~NoPipeWire()
    {
        if (had_)
            qputenv("PIPEWIRE_RUNTIME_DIR", previous_);
        else
            qunsetenv("PIPEWIRE_RUNTIME_DIR");
    }

private:
    QTemporaryDir folder_;
    QByteArray previous_;
    bool had_;
};

} // namespace

TEST(PipeWireSinkStreamWithoutDaemon, IsUnavailableAndDoesNotStart)
{
    NoPipeWire none;
    EXPECT_FALSE(PipeWireSinkStream::daemonAvailable());
    Collected collected; // outlives the stream, whose handlers point at it
    PipeWireSinkStream stream;
    try {
        stream.start(collected.handlers());
        FAIL() << "avviato senza demone";
    } catch (const PipeWireError& error) {
        EXPECT_EQ(error.kind(), PipeWireError::Kind::noDaemon);
    }
    EXPECT_EQ(collected.stops.load(), 0);
}

TEST(PipeWireSinkStream, RecordsWhatTheDefaultOutputPlaysUntilStopped)
{
    tt::PipeWireDaemon sound;
    ASSERT_TRUE(sound.start());
    EXPECT_TRUE(PipeWireSinkStream::daemonAvailable());
    const QString tone = tt::makeTone(sound.folder() + QStringLiteral("/tone.wav"), 1000, 2, 48000, 2);
    ASSERT_FALSE(tone.isEmpty());

    Collected collected; // outlives the stream, whose handlers point at it
    PipeWireSinkStream stream;
    const AudioFormat format = stream.start(collected.handlers());
    EXPECT_EQ(format, (AudioFormat{48000, 2}));
    sound.play(QStringLiteral("speakers"), tone);
    ASSERT_TRUE(sound.waitForPlayback());
    ASSERT_TRUE(tt::waitUntil(
        [&] { return collected.samples().size() >= 48000; }, std::chrono::seconds(15),
        [&] { return QStringLiteral("%1 campioni; %2").arg(collected.samples().size()).arg(sound.state()); }));
    stream.stop();

    const auto samples = collected.samples();
    EXPECT_GT(tt::toneAmplitude(samples, 48000, 1000), 0.05);
    EXPECT_LT(tt::toneAmplitude(samples, 48000, 440), 0.005);
    EXPECT_EQ(collected.stops.load(), 0) << "uno stop chiesto da noi non è un'interruzione";

    const std::size_t frames = samples.size();
    sound.play(QStringLiteral("speakers"), tone);
    ASSERT_TRUE(sound.waitForPlayback());
    EXPECT_EQ(collected.samples().size(), frames);
}

TEST(PipeWireSinkStream, ReportsOnceThatTheDaemonWentAway)
{
    tt::PipeWireDaemon sound;
    ASSERT_TRUE(sound.start());
    Collected collected; // outlives the stream, whose handlers point at it
    PipeWireSinkStream stream;
    stream.start(collected.handlers());
    sound.stop();
    EXPECT_TRUE(tt::waitUntil([&] { return collected.stops.load() > 0; }, std::chrono::seconds(10),
                              [&] { return QStringLiteral("nessuna interruzione; %1").arg(sound.state()); }));
    stream.stop();
    EXPECT_EQ(collected.stops.load(), 1);
}
