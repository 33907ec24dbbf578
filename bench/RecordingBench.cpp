// Records both tracks from the user's sound server (PULSE_SERVER picks
// another one) for a given time with the real devices and track writers,
// then prints the process's CPU time and peak memory per recorded minute.
// The recorder's live stream is read as the meeting session reads it, every
// buffer taken on the main thread as it comes: a stream nobody read filled up
// and had the recorder drop its oldest buffer at each new one, which a
// recording never does. bench/recording-cpu.sh runs it on a private daemon
// next to ffmpeg.
//
//   talvo_bench_recording <seconds> <folder>

#include "BenchArguments.h"
#include "MeetingCapture/Recorder/DualTrackRecorder.h"
#include "Support/HeapMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QUuid>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace talvo;
using namespace talvo::capture;

namespace {

struct Usage {
    double cpuSeconds = 0;
    double peakMiB = 0;
};

Usage usageNow()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), double(usage.ru_maxrss) / 1024.0};
}

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const auto fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Takes the live stream's buffers as they come, until it ends.
QCoro::Task<> drain(AsyncStream<TrackedBuffer> live, std::shared_ptr<qint64> taken)
{
    while (true) {
        auto next = live.next();
        const auto buffer = co_await next;
        if (!buffer)
            break;
        ++*taken;
    }
}

QCoro::Task<int> record(double duration, QString folder)
{
    QDir().mkpath(folder);
    // The benchmark measures recording, not the disk guard: no reserve, no minimum.
    DualTrackRecorder recorder(folder, RecordingBudget(2, std::max(duration * 2, 60.0), 0, 0, 0),
                               std::make_shared<VolumeDiskSpaceProbe>());
    const Usage before = usageNow();
    const auto taken = std::make_shared<qint64>(0);
    drain(co_await recorder.start(QUuid::createUuid().toString(QUuid::WithoutBraces)), taken);
    // Resident memory once a minute: it must level off, not grow with the recording.
    for (double done = 0; done < duration;) {
        const double step = std::min(60.0, duration - done);
        const bool elapsed = co_await Clock::system().sleep(seconds(step));
        Q_UNUSED(elapsed);
        done += step;
        std::printf("%4.0f s: resident %.1f MiB\n", done, residentMiB());
        std::fflush(stdout);
    }
    const auto result = co_await recorder.stop();
    const Usage after = usageNow();
    const double minutes = result.duration / 60.0;
    std::printf("recorded %.1f s (microphone %s, system %s)\n", result.duration, result.microphoneURL ? "yes" : "no",
                result.systemURL ? "yes" : "no");
    std::printf("dropped buffers %lld, live buffers taken %lld, live drops %lld\n",
                static_cast<long long>(result.droppedBuffers), static_cast<long long>(*taken),
                static_cast<long long>(result.droppedLive.buffers));
    std::printf("cpu %.3f s, %.3f s per recorded minute\n", after.cpuSeconds - before.cpuSeconds,
                minutes > 0 ? (after.cpuSeconds - before.cpuSeconds) / minutes : 0.0);
    std::printf("peak memory %.1f MiB\n", after.peakMiB);
    co_return result.microphoneURL ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const auto durationGiven = argc == 3 ? talvo::bench::numberArgument(argv[1], 1, 24 * 3600) : std::nullopt;
    if (!durationGiven || talvo::bench::asksForHelp(argc, argv))
        return talvo::bench::usage("usage: %s <seconds> <folder>\n", argv[0], talvo::bench::asksForHelp(argc, argv));
    keepFreedHeapForReuse(); // as the app's main does
    QCoreApplication app(argc, argv);
    const double duration = *durationGiven;
    const QString folder = QString::fromLocal8Bit(argv[2]);
    int exitCode = 1;
    QTimer::singleShot(0, &app, [&] {
        [](double d, QString f, int* code) -> QCoro::Task<> {
            try {
                *code = co_await record(d, f);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "recording failed: %s\n", error.what());
                *code = 1;
            }
            QCoreApplication::exit(*code);
        }(duration, folder, &exitCode);
    });
    return app.exec();
}
