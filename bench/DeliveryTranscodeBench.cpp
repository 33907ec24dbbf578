// The audio work of delivering a 60-minute meeting: the two recorder tracks
// mixed into one ".m4a" (AudioMixdown) and the mix turned into the smaller
// mono 22,050 Hz copy for upload (AudioTranscoder), timed (wall and CPU) next
// to the ffmpeg command line doing the same mix and the same encode, with the
// same (default) AAC coder. Goals for the mixdown, beside `ffmpeg amix` with
// the same encoder: at most 1.0x its CPU time, and at most 0.5x its wall time
// on four idle cores (the mixdown decodes and mixes in parallel; on a loaded
// machine the wall time says little). The upload copy's figures are shown
// beside them.
//
//     talvo_bench_delivery_transcode [minutes]      (60 by default)
//
// The tracks are made once with the ffmpeg command (two tones in the
// recorder's ADTS form). Without the command there is nothing to compare
// with, and the run says so and stops.

#include "BenchArguments.h"
#include "MeetingCapture/Mixdown/AudioMixdown.h"
#include "Networking/AudioTranscoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>
#include <unistd.h>

using namespace talvo;

namespace {

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Timing {
    double wall = 0;
    double cpu = 0;
};

bool ffmpeg(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"),
                  QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg non riuscito: %s\n", process.readAllStandardError().constData());
        return false;
    }
    return true;
}

bool makeTrack(const QString& path, int frequency, int minutes)
{
    return ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(frequency).arg(minutes * 60),
                   QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("64k"),
                   QStringLiteral("-f"), QStringLiteral("adts"), path});
}

void report(const char* what, const Timing& timing)
{
    std::printf("%-28s wall %8.2f s   cpu %8.2f s\n", what, timing.wall, timing.cpu);
}

} // namespace

int main(int argc, char** argv)
{
    const auto minutesGiven = argc == 2 ? talvo::bench::numberArgument(argv[1], 1, 24 * 60) : std::nullopt;
    if (argc > 2 || (argc == 2 && !minutesGiven) || talvo::bench::asksForHelp(argc, argv))
        return talvo::bench::usage("uso: %s [minuti di registrazione, 60 se mancano]\n", argv[0],
                                   talvo::bench::asksForHelp(argc, argv));
    QCoreApplication app(argc, argv);
    const int minutes = minutesGiven ? static_cast<int>(*minutesGiven) : 60;
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        std::printf("Il comando ffmpeg manca: niente tracce né confronto. Installare il pacchetto ffmpeg.\n");
        return 0;
    }
    QTemporaryDir folder;
    const QString mic = folder.filePath(QStringLiteral("mic.aac"));
    const QString system = folder.filePath(QStringLiteral("system.aac"));
    if (!makeTrack(mic, 440, minutes) || !makeTrack(system, 660, minutes))
        return 1;
    std::printf("Due tracce di %d minuti (%lld + %lld byte)\n", minutes, static_cast<long long>(QFileInfo(mic).size()),
                static_cast<long long>(QFileInfo(system).size()));

    // Ours: the mixdown, then the upload copy.
    const QString mix = folder.filePath(QStringLiteral("ours-mix.m4a"));
    const QString copy = folder.filePath(QStringLiteral("ours-copy.m4a"));
    QElapsedTimer wall;
    double cpuBefore = cpuSeconds(RUSAGE_SELF);
    wall.start();
    capture::AudioMixdown::mixNow({mic, system}, mix);
    const Timing oursMix{static_cast<double>(wall.nsecsElapsed()) / 1e9, cpuSeconds(RUSAGE_SELF) - cpuBefore};
    const bool converted = QCoro::waitFor(net::AudioTranscoder::transcode(mix, copy));
    const Timing ours{static_cast<double>(wall.nsecsElapsed()) / 1e9, cpuSeconds(RUSAGE_SELF) - cpuBefore};
    if (!converted) {
        std::fprintf(stderr, "conversione non riuscita\n");
        return 1;
    }

    // The command line: the same mix (overlaid from time zero, as long as the
    // longest track), then the same encode.
    const QString cliMix = folder.filePath(QStringLiteral("cli-mix.m4a"));
    const QString cliCopy = folder.filePath(QStringLiteral("cli-copy.m4a"));
    cpuBefore = cpuSeconds(RUSAGE_CHILDREN);
    wall.restart();
    const bool cliMixed =
        ffmpeg({QStringLiteral("-i"), mic, QStringLiteral("-i"), system, QStringLiteral("-filter_complex"),
                QStringLiteral("amix=inputs=2:duration=longest:normalize=0"), QStringLiteral("-c:a"),
                QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("64k"), cliMix});
    const Timing cliMixing{static_cast<double>(wall.nsecsElapsed()) / 1e9, cpuSeconds(RUSAGE_CHILDREN) - cpuBefore};
    const bool cliDone = cliMixed
        && ffmpeg({QStringLiteral("-i"), cliMix, QStringLiteral("-map"), QStringLiteral("0:a:0"), QStringLiteral("-ac"),
                   QStringLiteral("1"), QStringLiteral("-ar"), QStringLiteral("22050"), QStringLiteral("-c:a"),
                   QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("64k"), cliCopy});
    const Timing cli{static_cast<double>(wall.nsecsElapsed()) / 1e9, cpuSeconds(RUSAGE_CHILDREN) - cpuBefore};
    if (!cliDone)
        return 1;

    report("missaggio (app)", oursMix);
    report("copia (app)", Timing{ours.wall - oursMix.wall, ours.cpu - oursMix.cpu});
    report("missaggio (ffmpeg)", cliMixing);
    report("copia (ffmpeg)", Timing{cli.wall - cliMixing.wall, cli.cpu - cliMixing.cpu});
    report("missaggio + copia (app)", ours);
    report("missaggio + copia (ffmpeg)", cli);
    std::printf("missaggio: app %lld byte, ffmpeg %lld byte\n", static_cast<long long>(QFileInfo(mix).size()),
                static_cast<long long>(QFileInfo(cliMix).size()));
    std::printf("copia: app %lld byte, ffmpeg %lld byte\n", static_cast<long long>(QFileInfo(copy).size()),
                static_cast<long long>(QFileInfo(cliCopy).size()));
    double load[3] = {};
    getloadavg(load, 3);
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    std::printf("carico %.2f %.2f %.2f su %ld core\n", load[0], load[1], load[2], cores);
    const double mixCpuRatio = oursMix.cpu / cliMixing.cpu;
    const double mixWallRatio = oursMix.wall / cliMixing.wall;
    std::printf("missaggio app / ffmpeg amix: CPU %.2fx (obiettivo ≤ 1,0: %s), tempo %.2fx (obiettivo ≤ 0,5 su quattro "
                "core liberi: %s)\n",
                mixCpuRatio, mixCpuRatio <= 1.0 ? "raggiunto" : "mancato", mixWallRatio,
                mixWallRatio <= 0.5 ? "raggiunto" : "mancato");
    std::printf("missaggio + copia app / ffmpeg: CPU %.2fx, tempo %.2fx\n", ours.cpu / cli.cpu, ours.wall / cli.wall);
    return 0;
}
