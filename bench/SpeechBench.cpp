// Live transcription of both tracks with the real recogniser: the two track
// files are read as 48 kHz mono samples and handed to a live transcription
// session in 20 ms buffers at the pace of a recording (or faster with a
// speed-up), then the process's CPU time per second of audio is printed.
// bench/speech-rtf.sh runs it next to the pocketsphinx command-line tool.
//
//   talvo_bench_speech <model folder> <microphone .f32> <system .f32> [speed-up] [no-partials]

#include "MeetingCapture/Transcription/LiveTranscriptionSession.h"
#include "Platform/Speech/PocketSphinxSpeech.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

using namespace talvo;
using namespace talvo::capture;
using talvo::meeting::CapturedSegment;
using talvo::meeting::SpeakerTrack;

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::vector<float> readSamples(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "file non leggibile: %s\n", path);
        std::exit(2);
    }
    const QByteArray bytes = file.readAll();
    std::vector<float> samples(std::size_t(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

template <class T>
T wait(QCoro::Task<T> task)
{
    std::optional<T> value;
    QEventLoop loop;
    auto run = [&]() -> QCoro::Task<> {
        value.emplace(co_await task);
        loop.quit();
    };
    auto running = run();
    if (!value)
        loop.exec();
    return std::move(*value);
}

void wait(QCoro::Task<> task)
{
    bool done = false;
    QEventLoop loop;
    auto run = [&]() -> QCoro::Task<> {
        co_await task;
        done = true;
        loop.quit();
    };
    auto running = run();
    if (!done)
        loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "uso: %s <cartella del modello> <microfono.f32> <sistema.f32> [velocità]\n", argv[0]);
        return 2;
    }
    const double speedUp = argc > 4 ? std::atof(argv[4]) : 1.0;
    const bool partials = !(argc > 5 && std::strcmp(argv[5], "no-partials") == 0);
    const std::vector<float> tracks[2] = {readSamples(argv[2]), readSamples(argv[3])};
    constexpr platform::AudioFormat format{48000, 1};
    const double audioSeconds = double(tracks[0].size() + tracks[1].size()) / format.sampleRate;
    const double recordingSeconds = double(std::max(tracks[0].size(), tracks[1].size())) / format.sampleRate;

    const double cpuBefore = cpuSeconds();
    auto speech = std::make_shared<platform::PocketSphinxSpeech>(
        platform::SpeechModelFolders{{QStringLiteral("it-IT"), QString::fromLocal8Bit(argv[1])}});
    std::size_t finals = 0;
    {
        LiveTranscriptionSession session(speech);
        // Partial results are asked for only where a handler takes them.
        VolatileSegmentHandler ignore;
        if (partials)
            ignore = [](const CapturedSegment&) {};
        auto merged = wait(session.start(QStringLiteral("it-IT"), ignore, ignore, {}));
        const double startupCpu = cpuSeconds() - cpuBefore;

        const std::size_t frames = 960; // 20 ms
        const auto began = std::chrono::steady_clock::now();
        const std::size_t longest = std::max(tracks[0].size(), tracks[1].size());
        for (std::size_t at = 0, step = 0; at < longest; at += frames, ++step) {
            for (int t = 0; t < 2; ++t) {
                if (at >= tracks[t].size())
                    continue;
                const std::size_t length = std::min(frames, tracks[t].size() - at);
                TrackedBuffer buffer;
                buffer.track = t == 0 ? SpeakerTrack::microphone : SpeakerTrack::system;
                buffer.buffer = platform::PcmBuffer::fromSamples(
                    format,
                    std::vector<float>(tracks[t].begin() + qsizetype(at), tracks[t].begin() + qsizetype(at + length)));
                buffer.timelineStart = double(at) / format.sampleRate;
                wait(session.feed(std::move(buffer)));
            }
            std::this_thread::sleep_until(began + std::chrono::duration<double>(0.02 * double(step + 1) / speedUp));
        }
        wait(session.finish());
        while (true) {
            auto next = merged.next();
            if (!next.await_ready())
                break;
            if (!next.await_resume())
                break;
            ++finals;
        }
        const double lost = wait(session.transcriberInputLossSeconds());
        const double cpu = cpuSeconds() - cpuBefore;
        std::printf("audio: %.1f s in two tracks (%.1f s of recording), %zu final segments, %.2f s lost\n",
                    audioSeconds, recordingSeconds, finals, lost);
        std::printf("cpu: %.2f s (model loading %.2f s)\n", cpu, startupCpu);
        std::printf("real-time factor: %.3f CPU s per second of track audio, %.3f per second of recording\n",
                    cpu / audioSeconds, cpu / recordingSeconds);
    }
    return 0;
}
