/*
 * Checks a PipeWireSinkStream with no daemon, with a private one the test starts itself, and with
 * one that stops under it. The tests without a daemon steer the probe through environment
 * variables, which belong to the whole process and so are put back at the end. The recording tests
 * give the stream the handlers of one collector, which fills while the test's thread polls it.
 * Sound is played only after start() has returned, and the samples are judged after stop().
 */
#include "Platform/Audio/PipeWireSinkStream.h"

#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Audio/TestSignals.h"
#include "TestSupport/Coroutines.h"

#include <QLocalServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>

using namespace talvo;
using namespace talvo::platform;
namespace tt = talvo::testing;

namespace {

// The mutex covers channelZero and format, which the handlers write while a test may be reading;
// stops is atomic, so it can be polled without the lock.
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
                    // Samples are interleaved, so the first of each frame is taken: in stereo,
                    // frames 0, 1 and 2 give samples 0, 2 and 4. The vector's size is therefore a
                    // count of frames.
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
        // qgetenv() gives an empty array both for an unset variable and for an empty one; had_
        // tells them apart, so an unset one is removed again rather than left empty.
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
    // A failed start is told by the exception alone, not by the stop handler as well.
    EXPECT_EQ(collected.stops.load(), 0);
}

// The probe looks for the daemon's socket where libpipewire does: the remote
// named by the option or $PIPEWIRE_REMOTE (a path, or a name in the runtime
// folder), else "pipewire-0", in $PIPEWIRE_RUNTIME_DIR, else $XDG_RUNTIME_DIR;
// a socket file nobody listens on is no daemon.
TEST(PipeWireSinkStreamWithoutDaemon, TheProbeFindsTheSocketWhereTheLibraryLooks)
{
    const char* variables[] = {"PIPEWIRE_REMOTE", "PIPEWIRE_RUNTIME_DIR", "XDG_RUNTIME_DIR", "USERPROFILE"};
    std::vector<std::optional<QByteArray>> saved;
    for (const char* variable : variables)
        saved.push_back(qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable)) : std::nullopt);
    // Made before the folders and servers, and run when a failed ASSERT leaves the test too, so
    // later tests find the environment as it was.
    const auto restore = qScopeGuard([&] {
        for (std::size_t i = 0; i < std::size(variables); ++i) {
            if (saved[i])
                qputenv(variables[i], *saved[i]);
            else
                qunsetenv(variables[i]);
        }
    });
    QTemporaryDir runtime, other;
    QLocalServer daemon, elsewhere;
    ASSERT_TRUE(daemon.listen(runtime.filePath(QStringLiteral("pipewire-0"))));
    ASSERT_TRUE(elsewhere.listen(other.filePath(QStringLiteral("custom"))));
    {
        // Bound and closed: the file stays behind as a daemon that died leaves it.
        const QByteArray stale = QFile::encodeName(other.filePath(QStringLiteral("stale")));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Strictly less: one byte stays for the closing zero, which the zeroed address already
        // holds.
        ASSERT_LT(std::size_t(stale.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, stale.constData(), std::size_t(stale.size()));
        // Never put in the listening state, so a connection to its path is refused although the
        // file exists.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }

    // An empty remoteOption leaves the choice to the environment, which holds just the listed
    // variables. Where precedence is tested with a false result, a live socket sits at the place
    // that must lose: pipewire-0 listens in runtime and not in other, so false shows that
    // $XDG_RUNTIME_DIR is not tried after $PIPEWIRE_RUNTIME_DIR.
    struct Case {
        const char* name;
        QString remoteOption;
        std::vector<std::pair<const char*, QString>> environment;
        bool available;
    } cases[] = {
        {"the default name in $PIPEWIRE_RUNTIME_DIR", {}, {{"PIPEWIRE_RUNTIME_DIR", runtime.path()}}, true},
        {"$XDG_RUNTIME_DIR when the other is not set", {}, {{"XDG_RUNTIME_DIR", runtime.path()}}, true},
        {"$PIPEWIRE_RUNTIME_DIR before $XDG_RUNTIME_DIR",
         {},
         {{"PIPEWIRE_RUNTIME_DIR", other.path()}, {"XDG_RUNTIME_DIR", runtime.path()}},
         false},
        {"a name from $PIPEWIRE_REMOTE",
         {},
         {{"PIPEWIRE_REMOTE", QStringLiteral("custom")}, {"XDG_RUNTIME_DIR", other.path()}},
         true},
        {"a path from the option", other.filePath(QStringLiteral("custom")), {}, true},
        {"the option before $PIPEWIRE_REMOTE",
         QStringLiteral("missing"),
         {{"PIPEWIRE_REMOTE", QStringLiteral("custom")}, {"XDG_RUNTIME_DIR", other.path()}},
         false},
        {"a socket nobody listens on", other.filePath(QStringLiteral("stale")), {}, false},
        {"no runtime folder at all", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that neither the machine's own settings nor the previous
        // case's can answer for it.
        for (const char* variable : variables)
            qunsetenv(variable);
        for (const auto& [variable, value] : c.environment)
            qputenv(variable, QFile::encodeName(value));
        PipeWireOptions options;
        options.remote = c.remoteOption;
        EXPECT_EQ(PipeWireSinkStream::daemonAvailable(options), c.available);
    }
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
    // 48000 values are one second of sound at the 48 kHz expected above.
    ASSERT_TRUE(tt::waitUntil(
        [&] { return collected.samples().size() >= 48000; }, std::chrono::seconds(15),
        [&] { return QStringLiteral("%1 campioni; %2").arg(collected.samples().size()).arg(sound.state()); }));
    stream.stop();

    const auto samples = collected.samples();
    // The tone played is at 1000 Hz. Nothing plays at 440 Hz, whose level must stay more than ten
    // times lower.
    EXPECT_GT(tt::toneAmplitude(samples, 48000, 1000), 0.05);
    EXPECT_LT(tt::toneAmplitude(samples, 48000, 440), 0.005);
    EXPECT_EQ(collected.stops.load(), 0) << "uno stop chiesto da noi non è un'interruzione";

    // Playback is waited for again before comparing: with no sound going out, an unchanged count
    // would prove nothing about the stop.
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
    // Stopping after the loss must not count as a second interruption.
    stream.stop();
    EXPECT_EQ(collected.stops.load(), 1);
}
