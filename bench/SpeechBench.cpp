// Live transcription of both tracks with the real recogniser: the two track
// files are read as 48 kHz mono samples and handed to a live transcription
// session in 20 ms buffers at the pace of a recording (or faster with a
// speed-up), looped as many times as asked. Prints the process's CPU time per
// second of audio, the word error rate of the final segments of each track
// against the texts spoken, and the lag: how far, in seconds of audio, the
// recogniser's running results are behind the audio handed to it, at every
// interval and first / last / most. bench/speech-rtf.sh runs it next to the
// pocketsphinx command-line tool.
//
//   talvo_bench_speech <model folder> <microphone .f32> <system .f32> [speed-up] [options]
//     --loops N            the tracks N times over (the texts too)
//     --texts MIC SYSTEM   the texts spoken on each track, for the word error rate
//     --every SECONDS      the lag's interval in seconds of recording (default 10)
//     --no-partials        no partial results (and no lag)
//   talvo_bench_speech wer <text spoken> <text recognised>
//   talvo_bench_speech pace <16-bit .wav> [speed-up]
//
// `pace` writes the samples of a WAV file with a plain 44-byte header to
// standard output in 20 ms pieces at the pace of a recording, for the
// command line to decode live from a pipe as it would from a microphone.

#include "BenchArguments.h"
#include "MeetingCapture/Transcription/LiveTranscriptionSession.h"
#include "Platform/Speech/PocketSphinxSpeech.h"
#include "Support/HeapMemory.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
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

QByteArray readWhole(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "file not readable: %s\n", path);
        std::exit(2);
    }
    return file.readAll();
}

std::vector<float> readSamples(const char* path)
{
    const QByteArray bytes = readWhole(path);
    std::vector<float> samples(std::size_t(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

// Words as the comparison sees them: lower case, punctuation dropped (an
// apostrophe inside a word stays, as in the recogniser's dictionary).
QStringList foldedWords(const QString& text)
{
    static const QRegularExpression notWord(QStringLiteral("[^a-z0-9']+"));
    QStringList words = text.toLower().split(notWord, Qt::SkipEmptyParts);
    for (QString& word : words) {
        while (word.startsWith(QLatin1Char('\'')))
            word.remove(0, 1);
        while (word.endsWith(QLatin1Char('\'')))
            word.chop(1);
    }
    words.removeAll(QString());
    return words;
}

// Word-level edit distance (substitutions, insertions, deletions).
qsizetype wordErrors(const QStringList& spoken, const QStringList& heard)
{
    std::vector<qsizetype> row(std::size_t(heard.size()) + 1);
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = qsizetype(j);
    for (qsizetype i = 1; i <= spoken.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= heard.size(); ++j) {
            const qsizetype above = row[std::size_t(j)];
            const qsizetype substitution = diagonal + (spoken[i - 1] == heard[j - 1] ? 0 : 1);
            row[std::size_t(j)] = std::min({above + 1, row[std::size_t(j - 1)] + 1, substitution});
            diagonal = above;
        }
    }
    return row.back();
}

struct WordErrorRate {
    qsizetype errors = 0;
    qsizetype words = 0;
    double rate() const { return words > 0 ? double(errors) / double(words) : 0.0; }
};

WordErrorRate wordErrorRate(const QString& spoken, const QString& heard)
{
    const QStringList reference = foldedWords(spoken);
    return {wordErrors(reference, foldedWords(heard)), reference.size()};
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

// The lag of each track, from the running results: the audio handed over so
// far minus where the recogniser's latest running result ends. Kept as the
// largest lag of each interval of recording.
class LagWatch {
public:
    explicit LagWatch(double every) : every_(every) {}

    void handed(int track, double seconds)
    {
        std::lock_guard lock(mutex_);
        handed_[track] = seconds;
    }

    void heard(const CapturedSegment& segment)
    {
        const int track = segment.track == SpeakerTrack::system ? 1 : 0;
        std::lock_guard lock(mutex_);
        const double lag = std::max(0.0, handed_[track] - segment.end);
        double& most = intervals_[qint64(handed_[track] / every_)][track];
        most = std::max(most, lag);
    }

    // Prints every interval and returns first, last, most (over both tracks).
    std::array<double, 3> print() const
    {
        std::lock_guard lock(mutex_);
        std::array<double, 3> summary{-1, 0, 0};
        for (const auto& [interval, lags] : intervals_) {
            const double both = std::max(lags[0], lags[1]);
            std::printf("lag at %6.0f s: microphone %.2f s, system %.2f s\n", double(interval + 1) * every_, lags[0],
                        lags[1]);
            if (summary[0] < 0)
                summary[0] = both;
            summary[1] = both;
            summary[2] = std::max(summary[2], both);
        }
        return summary;
    }

private:
    double every_;
    mutable std::mutex mutex_;
    double handed_[2] = {0, 0};
    std::map<qint64, std::array<double, 2>> intervals_;
};

int compareTexts(const char* spokenPath, const char* heardPath)
{
    const auto rate = wordErrorRate(QString::fromUtf8(readWhole(spokenPath)), QString::fromUtf8(readWhole(heardPath)));
    std::printf("wer: %lld / %lld words = %.3f\n", qlonglong(rate.errors), qlonglong(rate.words), rate.rate());
    return 0;
}

// The samples after the header, 20 ms at a time, each piece when a recording
// would have made it; the process ends when the reader stops reading.
int paceSamples(const char* path, double speedUp)
{
    constexpr qsizetype header = 44;
    const QByteArray bytes = readWhole(path);
    if (bytes.size() < header) {
        std::fprintf(stderr, "not a WAV file: %s\n", path);
        return 2;
    }
    // The header's rate and bytes a frame (all channels of one sample).
    const std::uint32_t rate = qFromLittleEndian<std::uint32_t>(bytes.constData() + 24);
    const std::uint16_t frameBytes = qFromLittleEndian<std::uint16_t>(bytes.constData() + 32);
    if (rate < 50 || frameBytes == 0) {
        std::fprintf(stderr, "WAV header not valid: %s\n", path);
        return 2;
    }
    const qsizetype piece = qsizetype(rate / 50) * qsizetype(frameBytes);
    const auto began = std::chrono::steady_clock::now();
    for (qsizetype at = header, step = 1; at < bytes.size(); at += piece, ++step) {
        for (qsizetype written = 0, length = std::min(piece, bytes.size() - at); written < length;) {
            const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + at + written, std::size_t(length - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return 1;
            written += n;
        }
        std::this_thread::sleep_until(began + std::chrono::duration<double>(0.02 * double(step) / speedUp));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    talvo::keepFreedHeapForReuse(); // as the app's main does: the decoder's tables then lie in its heap
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "wer") == 0)
        return compareTexts(argv[2], argv[3]);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "pace") == 0) {
        const auto speedUp = argc == 4 ? talvo::bench::numberArgument(argv[3], 0.01, 1e6) : std::optional(1.0);
        if (!speedUp) {
            std::fprintf(stderr, "speed-up not valid: %s\n", argv[3]);
            return 2;
        }
        return paceSamples(argv[2], *speedUp);
    }
    const auto usage = [&](bool asked) {
        std::fprintf(asked ? stdout : stderr,
                     "usage: %s <model folder> <microphone.f32> <system.f32> [speed-up] [--loops N] "
                     "[--texts microphone.txt system.txt] [--every seconds] [--no-partials]\n"
                     "       %s wer <text spoken> <text recognised>\n"
                     "       %s pace <16-bit .wav file> [speed-up]\n",
                     argv[0], argv[0], argv[0]);
        return asked ? 0 : 2;
    };
    if (talvo::bench::asksForHelp(argc, argv))
        return usage(true);
    if (argc < 4)
        return usage(false);
    double speedUp = 1.0;
    int loops = 1;
    double every = 10;
    bool partials = true;
    const char* texts[2] = {nullptr, nullptr};
    for (int i = 4; i < argc; ++i) {
        const bool more = i + 1 < argc;
        std::optional<double> number;
        if (std::strcmp(argv[i], "--loops") == 0 && more
            && (number = talvo::bench::numberArgument(argv[i + 1], 1, 1e6))) {
            loops = static_cast<int>(*number);
            ++i;
        } else if (std::strcmp(argv[i], "--every") == 0 && more
                   && (number = talvo::bench::numberArgument(argv[i + 1], 0.1, 1e6))) {
            every = *number;
            ++i;
        } else if (std::strcmp(argv[i], "--texts") == 0 && i + 2 < argc) {
            texts[0] = argv[++i];
            texts[1] = argv[++i];
        } else if (std::strcmp(argv[i], "--no-partials") == 0 || std::strcmp(argv[i], "no-partials") == 0) {
            partials = false;
        } else if ((number = talvo::bench::numberArgument(argv[i], 0.01, 1e6))) {
            speedUp = *number;
        } else {
            std::fprintf(stderr, "argument not understood: %s\n", argv[i]);
            return usage(false);
        }
    }
    // Each track is handed over `loops` times in a row, without a gap.
    const std::vector<float> tracks[2] = {readSamples(argv[2]), readSamples(argv[3])};
    if (tracks[0].empty() || tracks[1].empty()) {
        std::fprintf(stderr, "a track is empty\n");
        return 2;
    }
    const std::size_t lengths[2] = {tracks[0].size() * std::size_t(loops), tracks[1].size() * std::size_t(loops)};
    constexpr platform::AudioFormat format{48000, 1};
    const double audioSeconds = double(lengths[0] + lengths[1]) / format.sampleRate;
    const double recordingSeconds = double(std::max(lengths[0], lengths[1])) / format.sampleRate;

    const double cpuBefore = cpuSeconds();
    auto speech = std::make_shared<platform::PocketSphinxSpeech>(
        platform::SpeechModelFolders{{QStringLiteral("it-IT"), QString::fromLocal8Bit(argv[1])}});
    LagWatch lag(every);
    std::vector<CapturedSegment> finals;
    {
        LiveTranscriptionSession session(speech);
        // Partial results are asked for only where a handler takes them.
        VolatileSegmentHandler partial;
        if (partials)
            partial = [&lag](const CapturedSegment& segment) { lag.heard(segment); };
        auto merged = wait(session.start(QStringLiteral("it-IT"), {}, partial, {}));
        const double startupCpu = cpuSeconds() - cpuBefore;

        // Buffers come from a pool, as the recorder's copies of the captured audio do.
        platform::PcmBufferPool pool;
        const std::size_t frames = 960; // 20 ms
        const auto began = std::chrono::steady_clock::now();
        std::size_t handed[2] = {0, 0};
        for (std::size_t step = 0; handed[0] < lengths[0] || handed[1] < lengths[1]; ++step) {
            for (int t = 0; t < 2; ++t) {
                if (handed[t] >= lengths[t])
                    continue;
                // A buffer never spans the end of one loop and the start of the next.
                const std::size_t within = handed[t] % tracks[t].size();
                const std::size_t length = std::min(frames, tracks[t].size() - within);
                auto copy = pool.copy(platform::PcmView{tracks[t].data() + within, qint64(length), format, {}});
                if (!copy)
                    continue;
                TrackedBuffer buffer;
                buffer.track = t == 0 ? SpeakerTrack::microphone : SpeakerTrack::system;
                buffer.buffer = std::move(*copy);
                buffer.timelineStart = double(handed[t]) / format.sampleRate;
                wait(session.feed(std::move(buffer)));
                handed[t] += length;
                lag.handed(t, double(handed[t]) / format.sampleRate);
            }
            std::this_thread::sleep_until(began + std::chrono::duration<double>(0.02 * double(step + 1) / speedUp));
        }
        wait(session.finish());
        while (true) {
            auto next = merged.next();
            if (!next.await_ready())
                break;
            auto segment = next.await_resume();
            if (!segment)
                break;
            finals.push_back(std::move(*segment));
        }
        const double lost = wait(session.transcriberInputLossSeconds());
        const double cpu = cpuSeconds() - cpuBefore;
        std::printf("audio: %.1f s in two tracks (%.1f s of recording, speed-up %.2f), %zu final segments, %.2f s "
                    "lost\n",
                    audioSeconds, recordingSeconds, speedUp, finals.size(), lost);
        std::printf("cpu: %.2f s (model loading %.2f s)\n", cpu, startupCpu);
        std::printf("real-time factor: %.3f CPU s per second of track audio, %.3f per second of recording\n",
                    cpu / audioSeconds, cpu / recordingSeconds);
    }

    if (partials) {
        const auto [first, last, most] = lag.print();
        std::printf("lag: first %.2f s, last %.2f s, most %.2f s\n", std::max(first, 0.0), last, most);
    }
    if (texts[0] && texts[1]) {
        std::stable_sort(finals.begin(), finals.end(),
                         [](const CapturedSegment& a, const CapturedSegment& b) { return a.start < b.start; });
        WordErrorRate both;
        for (int t = 0; t < 2; ++t) {
            const SpeakerTrack track = t == 0 ? SpeakerTrack::microphone : SpeakerTrack::system;
            QStringList heard;
            for (const auto& segment : finals) {
                if (segment.track == track)
                    heard.append(segment.text);
            }
            const QString once = QString::fromUtf8(readWhole(texts[t]));
            QString spoken;
            for (int i = 0; i < loops; ++i)
                spoken += once + QLatin1Char('\n');
            const auto rate = wordErrorRate(spoken, heard.join(QLatin1Char(' ')));
            std::printf("wer %s: %lld / %lld words = %.3f\n", t == 0 ? "microphone" : "system", qlonglong(rate.errors),
                        qlonglong(rate.words), rate.rate());
            both.errors += rate.errors;
            both.words += rate.words;
        }
        std::printf("wer: %lld / %lld words = %.3f\n", qlonglong(both.errors), qlonglong(both.words), both.rate());
    }
    return 0;
}
