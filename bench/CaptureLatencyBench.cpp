// How soon audio flows: from the recorder's start to the first buffer of each
// track, and from a sound server's return after a crash to the next buffer of
// each track. Starts its own PulseAudio daemon in a private folder, with a
// "microphone" null sink (its monitor is the default source) and a default
// "speakers" sink, each playing a tone, then for each round: starts a
// recording, kills the daemon a second in, starts it again after a pause,
// and stops the recording once both tracks flow again. The microphone is a
// null source, which answers a new stream at once as a real one does (a sine
// source hands it two seconds, all it renders ahead, then nothing until the
// time has caught up, which the recorder leaves out as audio from before its
// start); the default output is a null sink a player plays a tone into. Goals: audio within
// 0.3 s of the start and within 1 s of the server's return, no silence
// filled in at a healthy start.
//
// The player asks for 20 ms of latency: a null sink otherwise renders in
// blocks of about two seconds, and a monitor stream that joins mid-block
// gets its first audio only when the block ends, where a real device (and
// PipeWire's graph) answers within tens of milliseconds. `--slow-sinks`
// leaves it at paplay's default, to see what such a sink costs. A null sink
// made afresh (the daemon's first start, each return) renders its first
// block of two seconds before the player's latency counts: the system
// track's figures there are the sink's, the microphone's the recorder's.
//
//   talvo_bench_capture_latency [--slow-sinks] <rounds> <folder>

#include "BenchArguments.h"
#include "MeetingCapture/Recorder/DualTrackRecorder.h"
#include "MeetingCapture/Sources/SystemAudioSources.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using namespace talvo;
using namespace talvo::capture;
using meeting::SpeakerTrack;

namespace {

double nowSeconds() { return toSeconds(Clock::system().continuousNow()); }

// A PulseAudio daemon of the benchmark's own, in `folder`.
class SoundServer {
public:
    SoundServer(QString folder, bool slowSinks) : folder_(std::move(folder)), slowSinks_(slowSinks)
    {
        QDir().mkpath(folder_);
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("HOME"), folder_);
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder_);
        environment_.insert(QStringLiteral("PULSE_RUNTIME_PATH"), folder_ + QStringLiteral("/pulse"));
        environment_.insert(QStringLiteral("PULSE_SERVER"), server());
        environment_.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    }
    ~SoundServer() { kill(); }

    QString server() const { return QStringLiteral("unix:") + folder_ + QStringLiteral("/native"); }

    // Starts the daemon, its devices loaded before it takes connections as
    // a real one's are, then the player; the moment it answers, on the
    // continuous clock, or a negative number.
    double start()
    {
        QFile script(folder_ + QStringLiteral("/devices.pa"));
        if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return -1;
        script.write(QStringLiteral("load-module module-null-source source_name=microphone rate=48000\n"
                                    "load-module module-null-sink sink_name=speakers rate=48000 channels=2\n"
                                    "set-default-source microphone\n"
                                    "set-default-sink speakers\n"
                                    "load-module module-native-protocol-unix socket=%1/native auth-anonymous=1\n")
                         .arg(folder_)
                         .toUtf8());
        script.close();
        daemon_ = std::make_unique<QProcess>();
        daemon_->setProcessEnvironment(environment_);
        daemon_->setStandardOutputFile(folder_ + QStringLiteral("/pulseaudio.log"), QIODevice::Append);
        daemon_->setStandardErrorFile(folder_ + QStringLiteral("/pulseaudio.log"), QIODevice::Append);
        daemon_->start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("--system=no"),
                        QStringLiteral("--log-level=error"), QStringLiteral("--log-target=stderr"),
                        QStringLiteral("-F"), script.fileName()});
        if (!daemon_->waitForStarted(5000))
            return -1;
        QDeadlineTimer deadline(10'000);
        while (!pactl({QStringLiteral("info")})) {
            if (deadline.hasExpired())
                return -1;
            QThread::msleep(5);
        }
        const double answered = nowSeconds();
        // The microphone is a null source; what the output plays comes from a player.
        player_ = std::make_unique<QProcess>();
        player_->setProcessEnvironment(environment_);
        QStringList arguments{QStringLiteral("--device=speakers")};
        if (!slowSinks_)
            arguments.append(QStringLiteral("--latency-msec=20"));
        arguments.append(folder_ + QStringLiteral("/music.wav"));
        player_->start(QStringLiteral("paplay"), arguments);
        if (!player_->waitForStarted(5000))
            return -1;
        return answered;
    }

    // Ends the daemon as a crash does.
    void kill()
    {
        if (player_) {
            player_->kill();
            player_->waitForFinished(2000);
        }
        player_.reset();
        if (daemon_) {
            daemon_->kill();
            daemon_->waitForFinished(5000);
        }
        daemon_.reset();
    }

    bool makeTones(double seconds)
    {
        const auto tone = [&](const char* name, int frequency, int channels) {
            QProcess sox;
            sox.start(QStringLiteral("sox"),
                      {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("48000"), QStringLiteral("-c"),
                       QString::number(channels), folder_ + QLatin1Char('/') + QLatin1String(name),
                       QStringLiteral("synth"), QString::number(seconds), QStringLiteral("sine"),
                       QString::number(frequency), QStringLiteral("vol"), QStringLiteral("0.5")});
            return sox.waitForFinished(30'000) && sox.exitCode() == 0;
        };
        return tone("music.wav", 1000, 2);
    }

private:
    bool pactl(const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(environment_);
        process.start(QStringLiteral("pactl"), QStringList{QStringLiteral("--server=") + server()} + arguments);
        return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QString folder_;
    bool slowSinks_;
    QProcessEnvironment environment_;
    std::unique_ptr<QProcess> daemon_;
    std::unique_ptr<QProcess> player_;
};

class PlentyOfDisk final : public DiskSpaceProbing {
public:
    qint64 availableBytes(const QString&) const override { return qint64(1) << 40; }
};

// Reads the live stream until each track has delivered a buffer that came
// in after `since`; the seconds from `since` to each, or -1 after `limit`.
QCoro::Task<std::pair<double, double>> firstAudioAfter(AsyncStream<TrackedBuffer>& live, double since, double limit)
{
    double first[2] = {-1, -1};
    while (first[0] < 0 || first[1] < 0) {
        if (nowSeconds() - since > limit)
            break;
        auto next = live.next();
        if (!next.await_ready()) {
            (void)co_await Clock::system().sleep(std::chrono::milliseconds(5));
            continue;
        }
        auto element = next.await_resume();
        if (!element)
            break;
        const double arrived = element->capturedAt ? toSeconds(*element->capturedAt) : nowSeconds();
        const int index = element->track == SpeakerTrack::microphone ? 0 : 1;
        if (arrived > since && first[index] < 0)
            first[index] = arrived - since;
    }
    co_return std::pair{first[0], first[1]};
}

// Reads and drops what the live stream holds, for `seconds`.
QCoro::Task<> drain(AsyncStream<TrackedBuffer>& live, double seconds)
{
    const double until = nowSeconds() + seconds;
    while (nowSeconds() < until) {
        auto next = live.next();
        if (next.await_ready()) {
            if (!next.await_resume())
                co_return;
            continue;
        }
        (void)co_await Clock::system().sleep(std::chrono::milliseconds(5));
    }
}

struct Round {
    double startMicrophone = -1;
    double startSystem = -1;
    double startSilenceMicrophone = 0;
    double startSilenceSystem = 0;
    double returnMicrophone = -1;
    double returnSystem = -1;
};

QCoro::Task<int> measure(int rounds, QString folder, bool slowSinks)
{
    SoundServer sound(folder + QStringLiteral("/sound"), slowSinks);
    if (!sound.makeTones(rounds * 20.0 + 60) || sound.start() < 0) {
        std::fprintf(stderr, "the test PulseAudio daemon does not start (pulseaudio, pactl, paplay, sox)\n");
        co_return 1;
    }
    (void)co_await Clock::system().sleep(std::chrono::seconds(1));

    CaptureConnections connections;
    connections.pulseAudio.server = sound.server();
    auto deps = DualTrackRecorder::Dependencies::live(connections);
    DualTrackRecorder recorder(folder + QStringLiteral("/recordings"), RecordingBudget(2, 3600, 0, 0, 0),
                               std::make_shared<PlentyOfDisk>(), deps);
    std::vector<Round> results;
    for (int i = 0; i < rounds; ++i) {
        Round round;
        const double called = nowSeconds();
        auto live = co_await recorder.start(QUuid::createUuid().toString(QUuid::WithoutBraces));
        const std::pair<double, double> started = co_await firstAudioAfter(live, called, 10);
        round.startMicrophone = started.first;
        round.startSystem = started.second;
        co_await drain(live, 1.5);
        const CaptureHealth atStart = co_await recorder.health();
        round.startSilenceMicrophone = atStart.microphone.insertedSilence;
        round.startSilenceSystem = atStart.system.insertedSilence;

        sound.kill();
        co_await drain(live, 1.5);
        const double back = sound.start();
        if (back < 0) {
            std::fprintf(stderr, "the daemon did not start again\n");
            co_return 1;
        }
        const std::pair<double, double> returned = co_await firstAudioAfter(live, back, 20);
        round.returnMicrophone = returned.first;
        round.returnSystem = returned.second;
        co_await drain(live, 0.5);
        (void)co_await recorder.stop();
        std::printf("round %d: start → audio: microphone %.3f s, system %.3f s (silence filled %.3f s, %.3f s); "
                    "server back → audio: microphone %.3f s, system %.3f s\n",
                    i + 1, round.startMicrophone, round.startSystem, round.startSilenceMicrophone,
                    round.startSilenceSystem, round.returnMicrophone, round.returnSystem);
        std::fflush(stdout);
        results.push_back(round);
        (void)co_await Clock::system().sleep(std::chrono::milliseconds(500));
    }

    // A missing figure (-1) counts as the worst.
    const auto worst = [&](auto field) {
        double value = 0;
        for (const auto& round : results)
            value = (round.*field < 0 || value < 0) ? -1 : std::max(value, round.*field);
        return value;
    };
    const double start = std::min(worst(&Round::startMicrophone), worst(&Round::startSystem)) < 0
        ? -1
        : std::max(worst(&Round::startMicrophone), worst(&Round::startSystem));
    const double silence = std::max(worst(&Round::startSilenceMicrophone), worst(&Round::startSilenceSystem));
    const double back = std::min(worst(&Round::returnMicrophone), worst(&Round::returnSystem)) < 0
        ? -1
        : std::max(worst(&Round::returnMicrophone), worst(&Round::returnSystem));
    const auto verdict = [](double value, double goal) { return value >= 0 && value <= goal ? "met" : "not met"; };
    std::printf("worst start → audio %.3f s (goal 0.3 s: %s)\n", start, verdict(start, 0.3));
    std::printf("worst silence filled at the start %.3f s (no warning below 1 s: %s)\n", silence,
                verdict(silence, 0.999));
    std::printf("worst server back → audio %.3f s (goal 1 s: %s)\n", back, verdict(back, 1.0));
    co_return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool help = talvo::bench::asksForHelp(argc, argv);
    const bool slowSinks = argc > 1 && std::strcmp(argv[1], "--slow-sinks") == 0;
    const int first = slowSinks ? 2 : 1;
    const auto rounds = argc == first + 2 ? talvo::bench::numberArgument(argv[first], 1, 100) : std::nullopt;
    if (help || !rounds)
        return talvo::bench::usage("usage: %s [--slow-sinks] <rounds> <folder>\n", argv[0], help);
    QCoreApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[first + 1]);
    int exitCode = 1;
    QTimer::singleShot(0, &app, [&] {
        [](int n, QString f, bool slow, int* code) -> QCoro::Task<> {
            try {
                *code = co_await measure(n, f, slow);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "measurement failed: %s\n", error.what());
                *code = 1;
            }
            QCoreApplication::exit(*code);
        }(int(*rounds), folder, slowSinks, &exitCode);
    });
    return app.exec();
}
