// CPU time of encoding one minute of a meeting's two tracks with the track
// writer, next to the ffmpeg command line encoding the same audio to mono AAC
// at 32 kbit/s with the same coder (and with FFmpeg's default "twoloop"
// coder, which the writer deliberately does not use).
//
//     talvo_bench_capture_encoding --benchmark_counters_tabular=true

#include "BenchmarkFlags.h"
#include "MeetingCapture/Tracks/TrackWriter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <sys/resource.h>

namespace {

// Both sides encode the same generated samples, which are built once and shared through tracks():
// trackWriters feeds them to the writer from memory in device-sized buffers, while ffmpegCommand
// writes them to raw files before its clock runs and starts one process per track. The writer
// works inside this process and ffmpeg in children, so CPU time is gathered in two ways. Compare
// the writer's CPU column with ffmpeg's Time column, which holds the manual time. The case names
// spell out 2x60s by hand and must follow this length.
constexpr double seconds = 60;

// Speech-like test audio: noise shaped by a syllable-rate envelope over a few
// formant-like tones, interleaved, at the given rate and channel count.
std::vector<float> speechLike(double rate, int channels, quint32 seed)
{
    const auto frames = size_t(seconds * rate);
    std::vector<float> samples(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i) {
        // Unsigned arithmetic wraps at 32 bits, so a given seed yields the same noise on every
        // run.
        seed = seed * 1664525u + 1013904223u;
        const double t = double(i) / rate;
        const double envelope = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * 4 * t);
        const double voice = 0.3 * std::sin(2 * std::numbers::pi * 180 * t)
            + 0.15 * std::sin(2 * std::numbers::pi * 720 * t) + 0.05 * std::sin(2 * std::numbers::pi * 2400 * t);
        // The top 24 bits give a value in [0, 1), so the noise lies in [-0.05, 0.05). The tones
        // add up to at most 0.5, which keeps the sum within 0.55 of zero, short of full scale.
        const double noise = (double(seed >> 8) / double(1 << 24) - 0.5) * 0.1;
        const auto value = float(envelope * (voice + noise));
        for (int c = 0; c < channels; ++c)
            samples[i * size_t(channels) + size_t(c)] = value;
    }
    return samples;
}

struct Track {
    talvo::platform::AudioFormat format;
    qint64 bufferFrames;
    std::vector<float> samples;
};

// The microphone as a sound server delivers it (48 kHz mono, 4096-frame
// buffers) and the system output's monitor (48 kHz stereo, 100 buffers a second).
const std::vector<Track>& tracks()
{
    // Built on the first call and kept until the program ends, so the views and references taken
    // from it stay valid.
    static const std::vector<Track> all{
        {{48000, 1}, 4096, speechLike(48000, 1, 1)},
        {{48000, 2}, 480, speechLike(48000, 2, 2)},
    };
    return all;
}

void trackWriters(benchmark::State& state)
{
    QTemporaryDir folder;
    (void)tracks(); // the test audio is made before the clock runs
    for (auto _ : state) {
        int index = 0;
        for (const Track& track : tracks()) {
            // The writer is made and destroyed inside the timed loop, so opening and finishing a
            // file count too. Each iteration uses the same two file names again.
            talvo::capture::TrackWriter writer(folder.filePath(QStringLiteral("track-%1.aac").arg(index++)),
                                               track.format);
            const auto channels = qint64(track.format.channelCount);
            const auto frames = qint64(track.samples.size()) / channels;
            // Steps count frames, not samples, hence the multiplication by channels below. The
            // last buffer may be short: 2,880,000 microphone frames make 703 buffers of 4096 and
            // one of 512, while the system track divides into exactly 6000.
            for (qint64 done = 0; done < frames; done += track.bufferFrames) {
                talvo::platform::PcmView view;
                view.samples = track.samples.data() + done * channels;
                view.frameLength = std::min(track.bufferFrames, frames - done);
                view.format = track.format;
                writer.write(view);
            }
        }
    }
    state.counters["audio_s"] = 2 * seconds;
}

double childrenCpuSeconds()
{
    // RUSAGE_CHILDREN covers only children that have ended and been waited for, so a difference is
    // meaningful only once waitForFinished has returned.
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void ffmpegCommand(benchmark::State& state, const char* coder)
{
    QTemporaryDir folder;
    QStringList inputs;
    int index = 0;
    for (const Track& track : tracks()) {
        const QString raw = folder.filePath(QStringLiteral("input-%1.f32").arg(index++));
        QFile file(raw);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("temporary file");
            return;
        }
        file.write(reinterpret_cast<const char*>(track.samples.data()), qint64(track.samples.size() * sizeof(float)));
        inputs << raw;
    }
    for (auto _ : state) {
        const double before = childrenCpuSeconds();
        for (int i = 0; i < inputs.size(); ++i) {
            const Track& track = tracks()[size_t(i)];
            QProcess ffmpeg;
            // The first -ac describes the headerless input, the second mixes the output down to
            // mono. -y lets later iterations overwrite the earlier output.
            ffmpeg.start(QStringLiteral("ffmpeg"),
                         {"-nostdin",
                          "-loglevel",
                          "error",
                          "-y",
                          "-f",
                          "f32le",
                          "-ar",
                          QString::number(track.format.sampleRate),
                          "-ac",
                          QString::number(track.format.channelCount),
                          "-i",
                          inputs[i],
                          "-ac",
                          "1",
                          "-c:a",
                          "aac",
                          "-aac_coder",
                          coder,
                          "-b:a",
                          "32k",
                          "-f",
                          "adts",
                          folder.filePath(QStringLiteral("out-%1.aac").arg(i))});
            // An ffmpeg that cannot be started ends up here as well, since waitForFinished then
            // returns false. The limit is ten minutes per track.
            if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0) {
                state.SkipWithError("ffmpeg failed");
                return;
            }
        }
        // One reading spans both tracks, encoded one after the other.
        state.SetIterationTime(childrenCpuSeconds() - before);
    }
    state.counters["audio_s"] = 2 * seconds;
}

} // namespace

// Process CPU time includes any threads the writer runs, not just the calling one.
BENCHMARK(trackWriters)
    ->Name("TrackWriter/fast/2x60s")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// Manual time is needed because the CPU time the library measures itself leaves out child
// processes.
BENCHMARK_CAPTURE(ffmpegCommand, fast, "fast")
    ->Name("ffmpeg/fast/2x60s")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(ffmpegCommand, twoloop, "twoloop")
    ->Name("ffmpeg/twoloop/2x60s")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

int main(int argc, char** argv)
{
    // The test is whether a status is held, not its value: the 0 after --help ends the program
    // too. The check parses a copy, so argv is still whole for Initialize.
    if (const auto status = talvo::bench::checkBenchmarkFlags(argc, argv))
        return *status;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
