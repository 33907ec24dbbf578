// What a recording's start costs for its speech model, with the app's own
// code: the decoder made over Debian's English acoustic model and dictionary
// with an ARPA text language model of a published model's size (CMU's packs
// ship their language model as text), with the binary form the app writes
// once from it, and with Debian's own binary one; the conversion itself; and
// the guard a start goes through (SpeechModelGuard): its fingerprint of a
// model it has not seen, the later starts' reading of what the decoder loads
// (whole, every time), and the check in its program of its own that a model
// new or changed costs. Medians of the rounds, in seconds.
//
//     talvo_bench_speech_model [words bigrams trigrams] [rounds]
//
// The text model is made for the run from the dictionary's first `words`
// words (30,000), with `bigrams` (400,000) and `trigrams` (800,000) drawn
// with a fixed seed: 41 MB, about the size of CMU's larger packs' models.
// Needs the pocketsphinx-en-us package.

#include "BenchArguments.h"
#include "Platform/Speech/PocketSphinxSpeech.h"
#include "Platform/Speech/SpeechModelGuard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <set>
#include <tuple>
#include <vector>

using namespace talvo;
using platform::PocketSphinxSpeech;
using platform::SpeechModelFiles;

namespace {

const QString debian = QStringLiteral("/usr/share/pocketsphinx/model/en-us");

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The median seconds of `rounds` runs of `work`.
double timed(int rounds, const std::function<void()>& work)
{
    std::vector<double> seconds;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        work();
        seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    return median(seconds);
}

// An ARPA trigram model over the dictionary's first words, every n-gram's history present.
bool writeArpa(const QString& path, int wordCount, int bigramCount, int trigramCount)
{
    QFile dictionary(debian + QStringLiteral("/cmudict-en-us.dict"));
    if (!dictionary.open(QIODevice::ReadOnly))
        return false;
    std::vector<QByteArray> words{"<s>", "</s>"};
    while (int(words.size()) < wordCount + 2 && !dictionary.atEnd()) {
        const QByteArray word = dictionary.readLine().split(' ').first().trimmed();
        if (!word.isEmpty() && !word.contains('('))
            words.push_back(word);
    }
    std::mt19937 random(20261231);
    const auto anyWord = [&] { return std::uniform_int_distribution<std::size_t>(2, words.size() - 1)(random); };
    const auto anyStart = [&] { return std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random); };
    std::set<std::pair<std::size_t, std::size_t>> bigrams;
    while (int(bigrams.size()) < bigramCount) {
        std::size_t first = anyStart();
        if (first == 1)
            first = 0;
        bigrams.insert({first, anyWord()});
    }
    const std::vector<std::pair<std::size_t, std::size_t>> histories(bigrams.begin(), bigrams.end());
    std::set<std::tuple<std::size_t, std::size_t, std::size_t>> trigrams;
    while (int(trigrams.size()) < trigramCount) {
        const auto& [first, second] =
            histories[std::uniform_int_distribution<std::size_t>(0, histories.size() - 1)(random)];
        trigrams.insert({first, second, anyWord()});
    }
    const auto probability = [&](double least, double most) {
        return QByteArray::number(-std::uniform_real_distribution<double>(least, most)(random), 'f', 4);
    };
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write("\\data\\\nngram 1=" + QByteArray::number(qulonglong(words.size()))
              + "\nngram 2=" + QByteArray::number(qulonglong(bigrams.size()))
              + "\nngram 3=" + QByteArray::number(qulonglong(trigrams.size())) + "\n\n\\1-grams:\n");
    for (const QByteArray& word : words)
        out.write(probability(2, 6) + ' ' + word + ' ' + probability(0, 1) + '\n');
    out.write("\n\\2-grams:\n");
    for (const auto& [first, second] : bigrams)
        out.write(probability(1, 4) + ' ' + words[first] + ' ' + words[second] + ' ' + probability(0, 1) + '\n');
    out.write("\n\\3-grams:\n");
    for (const auto& [first, second, third] : trigrams)
        out.write(probability(0.5, 3) + ' ' + words[first] + ' ' + words[second] + ' ' + words[third] + '\n');
    out.write("\n\\end\\\n");
    return out.error() == QFileDevice::NoError;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr const char* line = "[words bigrams trigrams] [rounds]";
    if (bench::asksForHelp(argc, argv))
        return bench::usage(line, argv[0], true);
    if (argc != 1 && argc != 4 && argc != 5)
        return bench::usage(line, argv[0], false);
    const auto count = [&](int index, double fallback, double most) {
        return argc > index ? bench::numberArgument(argv[index], 1, most) : std::optional<double>(fallback);
    };
    const auto words = count(1, 30'000, 130'000);
    const auto bigrams = count(2, 400'000, 20'000'000);
    const auto trigrams = count(3, 800'000, 40'000'000);
    const auto rounds = count(4, 3, 50);
    if (!words || !bigrams || !trigrams || !rounds)
        return bench::usage(line, argv[0], false);
    if (!QFileInfo(debian + QStringLiteral("/en-us/mdef")).isFile()) {
        std::fprintf(stderr, "pocketsphinx-en-us is not installed\n");
        return 1;
    }
    QTemporaryDir scratch;
    const QString text = scratch.filePath(QStringLiteral("made.lm"));
    const QString binary = scratch.filePath(QStringLiteral("made.lm.bin"));
    if (!writeArpa(text, int(*words), int(*bigrams), int(*trigrams))) {
        std::fprintf(stderr, "the language model was not written\n");
        return 1;
    }
    std::printf("ARPA text language model: %d words, %d bigrams, %d trigrams, %.1f MB\n", int(*words), int(*bigrams),
                int(*trigrams), double(QFileInfo(text).size()) / 1e6);

    QString why;
    QElapsedTimer conversion;
    conversion.start();
    if (PocketSphinxSpeech::convertLanguageModelHere(text, binary, &why) != PocketSphinxSpeech::Conversion::done) {
        std::fprintf(stderr, "conversion: %s\n", why.toLocal8Bit().constData());
        return 1;
    }
    std::printf("conversion to the binary form, once at installation: %.3f s (%.1f MB)\n",
                double(conversion.nsecsElapsed()) / 1e9, double(QFileInfo(binary).size()) / 1e6);

    SpeechModelFiles files;
    files.acousticModel = debian + QStringLiteral("/en-us");
    files.dictionary = debian + QStringLiteral("/cmudict-en-us.dict");
    const int n = int(*rounds);
    for (const auto& [name, languageModel] : {std::pair{"the text", text}, std::pair{"its binary form", binary},
                                              std::pair{"Debian's binary", debian + QStringLiteral("/en-us.lm.bin")}}) {
        files.languageModel = languageModel;
        const double seconds = timed(n, [&] { PocketSphinxSpeech::loadModel(files); });
        std::printf("decoder made with %s language model: %.3f s\n", name, seconds);
    }

    // The guard over Debian's model: its first check reads every file for its
    // digests; every later start reads whole what the decoder is to load.
    files.languageModel = debian + QStringLiteral("/en-us.lm.bin");
    std::vector<double> first;
    std::vector<double> later;
    for (int round = 0; round < n; ++round) {
        QTemporaryDir records;
        platform::SpeechModelGuard guard(records.path(), [](const SpeechModelFiles&) {});
        QElapsedTimer timer;
        timer.start();
        guard.verify(files, true);
        first.push_back(double(timer.nsecsElapsed()) / 1e9);
        timer.restart();
        guard.verify(files, true);
        later.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    qint64 bytes = QFileInfo(files.languageModel).size() + QFileInfo(files.dictionary).size();
    for (const QFileInfo& file : QDir(files.acousticModel).entryInfoList(QDir::Files))
        bytes += file.size();
    std::printf("guard, a model's first start (its digests, %.1f MB read twice): %.3f s; "
                "later starts (what the decoder loads, %.1f MB): %.3f s\n",
                double(bytes) / 1e6, median(first), double(bytes) / 1e6, median(later));
    const QString program = QString::fromUtf8(TALVO_SPEECH_MODEL_CHECK);
    const double check = timed(n, [&] { PocketSphinxSpeech::checkModel(files, program); });
    std::printf("check in its own process, for a model new or changed: %.3f s\n", check);
    return 0;
}
