// The audio work of delivering a 60-minute meeting: the two recorder tracks
// mixed into one ".m4a" (AudioMixdown) and the mix turned into the smaller
// mono 22,050 Hz copy for upload (AudioTranscoder), timed (wall and CPU) next
// to the ffmpeg command line doing the same mix and the same encode, with the
// same (default) AAC coder. Goals for the mixdown, beside `ffmpeg amix` with
// the same encoder: at most 1.0x its CPU time, and at most 0.5x its wall time
// on the cores the process may run on (sched_getaffinity: a run pinned with
// taskset has the cores it was given, whatever the machine has; the mixdown
// decodes and mixes in parallel, and with one core the verdict on the wall
// time is left out). The machine's load is printed beside it. The upload
// copy's figures are shown beside them. Ours and the command line run in
// turn, `rounds` times, which goes first alternating; the figures are the
// medians of the rounds'.
//
//     talvo_bench_delivery_transcode [minutes] [rounds]      (60 and 3 by default)
//
// The tracks are what the recorder writes: speech (Italian sentences spoken
// by espeak-ng, the two sides of a conversation taking turns, each track
// silent while the other speaks), encoded as the recorder encodes them
// (FFmpeg's AAC, "fast" coder, mono, 48 kHz, 32 kbit/s, LC, ADTS). They are
// made once with espeak-ng and the ffmpeg command; without them there is
// nothing to compare with, and the run says so and stops.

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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <sched.h>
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
        std::fprintf(stderr, "ffmpeg failed: %s\n", process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// The sentences of the two sides, spoken one side after the other.
const char* const microphoneSentences =
    "Buongiorno a tutti e grazie per il tempo che ci dedicate oggi. "
    "Vorrei partire da un breve riepilogo dei numeri del trimestre. "
    "Le vendite nella regione nord sono cresciute del dodici per cento, mentre il sud è rimasto stabile. "
    "Possiamo preparare le opzioni di prezzo e mandarle entro venerdì.";
const char* const systemSentences =
    "Grazie, per noi il punto principale resta l'integrazione con il gestionale. "
    "Il budget di quest'anno è già stato approvato dalla direzione. "
    "Vorremmo vedere una dimostrazione con il nostro responsabile tecnico la prossima settimana. "
    "Se le condizioni sono quelle dell'offerta, possiamo firmare entro fine mese.";

std::optional<double> durationSeconds(const QString& path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                 QStringLiteral("format=duration"), QStringLiteral("-of"),
                 QStringLiteral("default=noprint_wrappers=1:nokey=1"), path});
    if (!probe.waitForFinished(-1) || probe.exitCode() != 0)
        return std::nullopt;
    bool ok = false;
    const double seconds = probe.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? std::optional(seconds) : std::nullopt;
}

bool speak(const char* sentences, const char* voice, const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("espeak-ng"),
                  {QStringLiteral("-v"), QString::fromLatin1(voice), QStringLiteral("-s"), QStringLiteral("150"),
                   QStringLiteral("-w"), path, QString::fromUtf8(sentences)});
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "espeak-ng failed: %s\n", process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// The two tracks, `minutes` long: each side's sentences, then silence while
// the other side speaks, round and round; in the recorder's form.
bool makeTracks(const QTemporaryDir& folder, const QString& mic, const QString& system, int minutes)
{
    const QString micSpeech = folder.filePath(QStringLiteral("mic-speech.wav"));
    const QString systemSpeech = folder.filePath(QStringLiteral("system-speech.wav"));
    if (!speak(microphoneSentences, "it+m3", micSpeech) || !speak(systemSentences, "it+f2", systemSpeech))
        return false;
    const auto micSeconds = durationSeconds(micSpeech);
    const auto systemSeconds = durationSeconds(systemSpeech);
    if (!micSeconds || !systemSeconds) {
        std::fprintf(stderr, "the speech's duration not read (ffprobe)\n");
        return false;
    }
    const QString total = QString::number(*micSeconds + *systemSeconds, 'f', 3);
    const auto encode = [&](const QString& speech, double before, const QString& path) {
        // One turn of the conversation (the side's speech between the other's
        // silences), looped to the track's length, then coded as the recorder codes.
        const QString turn = folder.filePath(QFileInfo(path).completeBaseName() + QStringLiteral("-turn.wav"));
        return ffmpeg({QStringLiteral("-i"), speech, QStringLiteral("-af"),
                       QStringLiteral("aresample=48000,adelay=%1:all=1,apad=whole_dur=%2")
                           .arg(qRound(before * 1000))
                           .arg(total),
                       QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-c:a"), QStringLiteral("pcm_f32le"),
                       turn})
            && ffmpeg({QStringLiteral("-stream_loop"),
                       QStringLiteral("-1"),
                       QStringLiteral("-i"),
                       turn,
                       QStringLiteral("-t"),
                       QString::number(minutes * 60),
                       QStringLiteral("-ar"),
                       QStringLiteral("48000"),
                       QStringLiteral("-ac"),
                       QStringLiteral("1"),
                       QStringLiteral("-c:a"),
                       QStringLiteral("aac"),
                       QStringLiteral("-aac_coder"),
                       QStringLiteral("fast"),
                       QStringLiteral("-profile:a"),
                       QStringLiteral("aac_low"),
                       QStringLiteral("-b:a"),
                       QStringLiteral("32k"),
                       QStringLiteral("-f"),
                       QStringLiteral("adts"),
                       path});
    };
    return encode(micSpeech, 0, mic) && encode(systemSpeech, *micSeconds, system);
}

void report(const char* what, const Timing& timing)
{
    std::printf("%-28s wall %8.2f s   cpu %8.2f s\n", what, timing.wall, timing.cpu);
}

struct Round {
    Timing oursMix, oursCopy, cliMix, cliCopy;
};

// Runs `work`, timing its wall clock and the CPU of `who` (this process or its children); its result.
template <class Work>
bool timed(int who, Timing& timing, Work&& work)
{
    QElapsedTimer wall;
    const double cpuBefore = cpuSeconds(who);
    wall.start();
    const bool done = work();
    timing = {static_cast<double>(wall.nsecsElapsed()) / 1e9, cpuSeconds(who) - cpuBefore};
    return done;
}

// Ours: the mixdown, then the upload copy.
bool runOurs(const QTemporaryDir& folder, const QString& mic, const QString& system, Round& round)
{
    const QString mix = folder.filePath(QStringLiteral("ours-mix.m4a"));
    const QString copy = folder.filePath(QStringLiteral("ours-copy.m4a"));
    timed(RUSAGE_SELF, round.oursMix, [&] {
        capture::AudioMixdown::mixNow({mic, system}, mix);
        return true;
    });
    const bool converted =
        timed(RUSAGE_SELF, round.oursCopy, [&] { return QCoro::waitFor(net::AudioTranscoder::transcode(mix, copy)); });
    if (!converted)
        std::fprintf(stderr, "conversion failed\n");
    return converted;
}

// The command line: the same mix (overlaid from time zero, as long as the
// longest track), then the same encode.
bool runCommandLine(const QTemporaryDir& folder, const QString& mic, const QString& system, Round& round)
{
    const QString cliMix = folder.filePath(QStringLiteral("cli-mix.m4a"));
    const QString cliCopy = folder.filePath(QStringLiteral("cli-copy.m4a"));
    return timed(RUSAGE_CHILDREN, round.cliMix,
                 [&] {
                     return ffmpeg(
                         {QStringLiteral("-i"), mic, QStringLiteral("-i"), system, QStringLiteral("-filter_complex"),
                          QStringLiteral("amix=inputs=2:duration=longest:normalize=0"), QStringLiteral("-c:a"),
                          QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("64k"), cliMix});
                 })
        && timed(RUSAGE_CHILDREN, round.cliCopy, [&] {
               return ffmpeg({QStringLiteral("-i"), cliMix, QStringLiteral("-map"), QStringLiteral("0:a:0"),
                              QStringLiteral("-ac"), QStringLiteral("1"), QStringLiteral("-ar"),
                              QStringLiteral("22050"), QStringLiteral("-c:a"), QStringLiteral("aac"),
                              QStringLiteral("-b:a"), QStringLiteral("64k"), cliCopy});
           });
}

} // namespace

int main(int argc, char** argv)
{
    const auto minutesGiven = argc >= 2 ? talvo::bench::numberArgument(argv[1], 1, 24 * 60) : std::nullopt;
    const auto roundsGiven = argc == 3 ? talvo::bench::numberArgument(argv[2], 1, 99) : std::nullopt;
    if (argc > 3 || (argc >= 2 && !minutesGiven) || (argc == 3 && !roundsGiven)
        || talvo::bench::asksForHelp(argc, argv))
        return talvo::bench::usage("usage: %s [minutes of recording, 60 if left out] [rounds, 3 if left out]\n",
                                   argv[0], talvo::bench::asksForHelp(argc, argv));
    QCoreApplication app(argc, argv);
    const int minutes = minutesGiven ? static_cast<int>(*minutesGiven) : 60;
    const int roundCount = roundsGiven ? static_cast<int>(*roundsGiven) : 3;
    for (const char* command : {"ffmpeg", "ffprobe", "espeak-ng"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(command)).isEmpty()) {
            std::printf("The command %s is missing: no tracks and no comparison. Install the packages ffmpeg and "
                        "espeak-ng.\n",
                        command);
            return 0;
        }
    }
    QTemporaryDir folder;
    const QString mic = folder.filePath(QStringLiteral("mic.aac"));
    const QString system = folder.filePath(QStringLiteral("system.aac"));
    if (!makeTracks(folder, mic, system, minutes))
        return 1;
    std::printf("Two tracks of %d minutes (%lld + %lld bytes)\n", minutes,
                static_cast<long long>(QFileInfo(mic).size()), static_cast<long long>(QFileInfo(system).size()));

    // Each round times ours and the command line once, which goes first alternating, so that both see
    // the machine as it is then; every figure is the median of the rounds'.
    std::vector<Round> rounds;
    double mostLoad = 0;
    for (int round = 0; round < roundCount; ++round) {
        double load[3] = {};
        getloadavg(load, 3);
        mostLoad = std::max(mostLoad, load[0]);
        Round taken;
        for (int turn = 0; turn < 2; ++turn) {
            const bool oursNow = (turn == 0) == (round % 2 == 0);
            const auto done =
                oursNow ? runOurs(folder, mic, system, taken) : runCommandLine(folder, mic, system, taken);
            if (!done)
                return 1;
        }
        std::printf("round %d: app mixdown CPU %.2f s, wall %.2f s; ffmpeg amix CPU %.2f s, wall %.2f s "
                    "(load %.2f)\n",
                    round + 1, taken.oursMix.cpu, taken.oursMix.wall, taken.cliMix.cpu, taken.cliMix.wall, load[0]);
        std::fflush(stdout);
        rounds.push_back(taken);
    }
    double load[3] = {};
    getloadavg(load, 3);
    mostLoad = std::max(mostLoad, load[0]);

    const auto median = [&](auto figure) {
        std::vector<double> values;
        for (const Round& r : rounds)
            values.push_back(figure(r));
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    };
    const auto timing = [&](Timing Round::*which) {
        return Timing{median([&](const Round& r) { return (r.*which).wall; }),
                      median([&](const Round& r) { return (r.*which).cpu; })};
    };
    std::printf("\nmedians of %d rounds\n", roundCount);
    report("mixdown (app)", timing(&Round::oursMix));
    report("copy (app)", timing(&Round::oursCopy));
    report("mixdown (ffmpeg)", timing(&Round::cliMix));
    report("copy (ffmpeg)", timing(&Round::cliCopy));
    std::printf("mixdown: app %lld bytes, ffmpeg %lld bytes\n",
                static_cast<long long>(QFileInfo(folder.filePath(QStringLiteral("ours-mix.m4a"))).size()),
                static_cast<long long>(QFileInfo(folder.filePath(QStringLiteral("cli-mix.m4a"))).size()));
    std::printf("copy: app %lld bytes, ffmpeg %lld bytes\n",
                static_cast<long long>(QFileInfo(folder.filePath(QStringLiteral("ours-copy.m4a"))).size()),
                static_cast<long long>(QFileInfo(folder.filePath(QStringLiteral("cli-copy.m4a"))).size()));
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    // The cores this process may run on: all of the machine's, or those a
    // taskset gave it.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int given = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : int(cores);
    std::printf("%d cores for the process, %ld on the machine; the machine's load %.2f %.2f %.2f (at "
                "most %.2f during the rounds)\n",
                given, cores, load[0], load[1], load[2], mostLoad);
    const double mixCpuRatio = median([](const Round& r) { return r.oursMix.cpu / r.cliMix.cpu; });
    const double mixWallRatio = median([](const Round& r) { return r.oursMix.wall / r.cliMix.wall; });
    const char* wallVerdict = given < 2 ? "not judged: a single core" : mixWallRatio <= 0.5 ? "met" : "NOT met";
    std::printf("app mixdown / ffmpeg amix, median of the rounds' ratios: CPU %.2fx (goal at most 1.0x: %s), wall "
                "%.2fx (goal at most 0.5x on the %d cores it has: %s)\n",
                mixCpuRatio, mixCpuRatio <= 1.0 ? "met" : "NOT met", mixWallRatio, given, wallVerdict);
    std::printf("app copy / ffmpeg: CPU %.2fx, wall %.2fx\n",
                median([](const Round& r) { return r.oursCopy.cpu / r.cliCopy.cpu; }),
                median([](const Round& r) { return r.oursCopy.wall / r.cliCopy.wall; }));
    return 0;
}
