// The speech layer: locale and model-folder rules, the timeline of what the
// recogniser heard, and PocketSphinx itself on English speech made with
// espeak-ng, streamed in 20 ms chunks and analysed whole.

#include "Platform/Speech/PocketSphinxSpeech.h"
#include "Platform/Speech/SpeechModelInstall.h"
#include "Platform/Speech/SpeechTimeline.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cmath>

namespace talvo::testing {
namespace {

using platform::AudioFormat;
using platform::PcmBuffer;
using platform::SpeechChunk;
using platform::SpeechError;
using platform::SpeechEvent;
using platform::SpeechResult;

const QString kDebianEnglish = QStringLiteral("/usr/share/pocketsphinx/model/en-us");
constexpr AudioFormat kFormat{16000, 1};
// Recognising the fixture takes a few seconds; a loaded machine may need many more.
constexpr std::chrono::milliseconds kRecognitionCeiling{180'000};

// ---------------------------------------------------------------------------
// Locales and model folders

TEST(SpeechModels, LocaleIdentifiersAreCompared)
{
    struct Case {
        QString in, out;
    };
    const std::vector<Case> cases{
        {QStringLiteral("it-IT"), QStringLiteral("it-IT")},
        {QStringLiteral("it_IT.UTF-8"), QStringLiteral("it-IT")},
        {QStringLiteral("IT-it"), QStringLiteral("it-IT")},
        {QStringLiteral("en_US@euro"), QStringLiteral("en-US")},
        {QStringLiteral("zh-hant-tw"), QStringLiteral("zh-Hant-TW")},
        {QStringLiteral("it"), QStringLiteral("it")},
        {QStringLiteral(" "), QString()},
        {QStringLiteral("../x"), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::canonicalLocale(c.in), c.out) << c.in.toStdString();

    const platform::SpeechModelFolders folders{{QStringLiteral("en-US"), QStringLiteral("/a")},
                                               {QStringLiteral("it-CH"), QStringLiteral("/b")},
                                               {QStringLiteral("it-IT"), QStringLiteral("/c")}};
    EXPECT_EQ(platform::matchingLocale(folders, QStringLiteral("it_IT.UTF-8")), QStringLiteral("it-IT"));
    EXPECT_EQ(platform::matchingLocale(folders, QStringLiteral("it")), QStringLiteral("it-CH"));
    EXPECT_EQ(platform::matchingLocale(folders, QStringLiteral("de-DE")), std::nullopt);
    EXPECT_EQ(platform::matchingLocale(folders, QStringLiteral("en-GB")), std::nullopt);
}

class SpeechModelFolderTest : public TempFolderTest {};

TEST_F(SpeechModelFolderTest, AFolderIsAModelWhenItHoldsAllThreeParts)
{
    writeFile(QStringLiteral("m/acoustic/mdef"), "x");
    writeFile(QStringLiteral("m/acoustic/feat.params"), "-lowerf 130\n-samprate 8000\n");
    writeFile(QStringLiteral("m/it-phone.lm.bin"), "x");
    writeFile(QStringLiteral("m/it.lm.bin"), "x");
    writeFile(QStringLiteral("m/it.dic"), "x");
    const auto files = platform::resolveSpeechModel(path(QStringLiteral("m")));
    ASSERT_TRUE(files);
    EXPECT_EQ(files->acousticModel, path(QStringLiteral("m/acoustic")));
    EXPECT_EQ(files->languageModel, path(QStringLiteral("m/it.lm.bin"))) << "the phonetic model is left out";
    EXPECT_EQ(files->dictionary, path(QStringLiteral("m/it.dic")));
    EXPECT_EQ(files->sampleRate, 8000);

    // The acoustic model may be the folder itself; without feat.params the rate is 16 kHz.
    writeFile(QStringLiteral("flat/mdef"), "x");
    writeFile(QStringLiteral("flat/a.lm"), "x");
    writeFile(QStringLiteral("flat/a.dict"), "x");
    const auto flat = platform::resolveSpeechModel(path(QStringLiteral("flat")));
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->acousticModel, path(QStringLiteral("flat")));
    EXPECT_EQ(flat->sampleRate, 16000);

    // A missing part, or no folder at all.
    writeFile(QStringLiteral("nodict/mdef"), "x");
    writeFile(QStringLiteral("nodict/a.lm"), "x");
    EXPECT_FALSE(platform::resolveSpeechModel(path(QStringLiteral("nodict"))));
    writeFile(QStringLiteral("nomdef/a.lm"), "x");
    writeFile(QStringLiteral("nomdef/a.dict"), "x");
    EXPECT_FALSE(platform::resolveSpeechModel(path(QStringLiteral("nomdef"))));
    EXPECT_FALSE(platform::resolveSpeechModel(path(QStringLiteral("absent"))));
    EXPECT_FALSE(platform::resolveSpeechModel(QString()));
}

// A model's tree as a maker publishes it: its files relative to the chosen
// folder, what the search picks, and why it picks nothing.
struct TreeCase {
    const char* name;
    QList<std::pair<QString, QByteArray>> files;
    QString acoustic, languageModel, dictionary; // relative; empty: no model
    platform::SpeechModelSearch::Problem problem = platform::SpeechModelSearch::Problem::none;
};

QList<std::pair<QString, QByteArray>> acousticAt(const QString& folder, int meansBytes = 8)
{
    return {{folder + QStringLiteral("/mdef"), "x"}, {folder + QStringLiteral("/means"), QByteArray(meansBytes, 'm')}};
}

TEST_F(SpeechModelFolderTest, ATreeIsSearchedAsItsMakerPublishesIt)
{
    using Problem = platform::SpeechModelSearch::Problem;
    const QString cd = QStringLiteral("cmusphinx-it-5.2/model_parameters/voxforge_it_sphinx.cd_cont_2000");
    const auto cmu = [&](const QString& above) {
        auto files = acousticAt(above + cd);
        files.append({above + QStringLiteral("cmusphinx-it-5.2/etc/voxforge_it_sphinx.dic"), "x"});
        files.append({above + QStringLiteral("cmusphinx-it-5.2/etc/voxforge_it_sphinx.lm"), "x"});
        files.append({above + QStringLiteral("cmusphinx-it-5.2/etc/voxforge_it_sphinx.filler"), "x"});
        return files;
    };
    const auto with = [](QList<std::pair<QString, QByteArray>> files, QList<std::pair<QString, QByteArray>> more) {
        files.append(more);
        return files;
    };
    const QString etc = QStringLiteral("cmusphinx-it-5.2/etc/voxforge_it_sphinx");
    const QString trained = QStringLiteral("model_parameters/it.");
    const QList<TreeCase> cases{
        {"CMU's pack, its folder above chosen", cmu(QString()), cd, etc + QStringLiteral(".lm"),
         etc + QStringLiteral(".dic")},
        {"CMU's pack with the binary form beside the text",
         with(cmu(QString()), {{etc + QStringLiteral(".lm.bin"), "x"}}), cd, etc + QStringLiteral(".lm.bin"),
         etc + QStringLiteral(".dic")},
        {"Debian's: the acoustic folder beside its language model and dictionary",
         with(acousticAt(QStringLiteral("en-us")),
              {{QStringLiteral("en-us.lm.bin"), "x"},
               {QStringLiteral("en-us-phone.lm.bin"), "x"},
               {QStringLiteral("cmudict-en-us.dict"), "x"}}),
         QStringLiteral("en-us"), QStringLiteral("en-us.lm.bin"), QStringLiteral("cmudict-en-us.dict")},
        // A trained tree keeps its context-independent and intermediate models beside the final one.
        {"a trained tree: the model with the most densities",
         with(with(with(acousticAt(trained + QStringLiteral("ci_cont"), 100),
                        acousticAt(trained + QStringLiteral("cd_cont_2000"), 4000)),
                   acousticAt(trained + QStringLiteral("cd_cont_2000_4"), 2000)),
              {{QStringLiteral("etc/it.dic"), "x"}, {QStringLiteral("etc/it.lm.DMP"), "x"}}),
         trained + QStringLiteral("cd_cont_2000"), QStringLiteral("etc/it.lm.DMP"), QStringLiteral("etc/it.dic")},
        // Two packs side by side: each file from the pack of the acoustic model chosen.
        {"two packs: the files nearest the acoustic model",
         with(
             with(acousticAt(QStringLiteral("a-pack/model/am"), 10), acousticAt(QStringLiteral("b-pack/model/am"), 20)),
             {{QStringLiteral("a-pack/a.lm.bin"), "x"},
              {QStringLiteral("a-pack/a.dic"), "x"},
              {QStringLiteral("b-pack/etc/b.lm"), "x"},
              {QStringLiteral("b-pack/etc/b.dic"), "x"}}),
         QStringLiteral("b-pack/model/am"), QStringLiteral("b-pack/etc/b.lm"), QStringLiteral("b-pack/etc/b.dic")},
        {"equal models: the nearest the top, then the first by path",
         with(with(with(acousticAt(QStringLiteral("z")), acousticAt(QStringLiteral("b/deep"))),
                   acousticAt(QStringLiteral("y"))),
              {{QStringLiteral("m.lm"), "x"}, {QStringLiteral("m.dict"), "x"}}),
         QStringLiteral("y"), QStringLiteral("m.lm"), QStringLiteral("m.dict")},
        {"hidden folders are not searched",
         with(acousticAt(QStringLiteral(".cache/am")),
              {{QStringLiteral("m.lm"), "x"}, {QStringLiteral("m.dict"), "x"}}),
         {},
         {},
         {},
         Problem::noModel},
        {"no dictionary anywhere",
         with(acousticAt(QStringLiteral("am")), {{QStringLiteral("m.lm"), "x"}}),
         {},
         {},
         {},
         Problem::noModel},
        {"deeper than the search goes",
         with(acousticAt(QStringLiteral("1/2/3/4/5")),
              {{QStringLiteral("1/2/3/4/5/m.lm"), "x"}, {QStringLiteral("m.dict"), "x"}}),
         {},
         {},
         {},
         Problem::tooDeep},
    };
    for (int i = 0; i < cases.size(); ++i) {
        const TreeCase& c = cases[i];
        SCOPED_TRACE(c.name);
        const QString top = path(QStringLiteral("case-%1").arg(i));
        for (const auto& [name, data] : c.files)
            writeFile(QStringLiteral("case-%1/").arg(i) + name, data);
        const platform::SpeechModelSearch found = platform::findSpeechModel(top);
        EXPECT_EQ(found.problem, c.problem);
        if (c.acoustic.isEmpty()) {
            EXPECT_FALSE(found.files);
            continue;
        }
        ASSERT_TRUE(found.files);
        EXPECT_EQ(found.files->acousticModel, top + QLatin1Char('/') + c.acoustic);
        EXPECT_EQ(found.files->languageModel, top + QLatin1Char('/') + c.languageModel);
        EXPECT_EQ(found.files->dictionary, top + QLatin1Char('/') + c.dictionary);
    }
    // The pack chosen one folder above it, as it lies in the downloads folder.
    writeFile(QStringLiteral("Downloads/notes.txt"), "x");
    for (const auto& [name, data] : cmu(QString()))
        writeFile(QStringLiteral("Downloads/") + name, data);
    const auto above = platform::resolveSpeechModel(path(QStringLiteral("Downloads")));
    ASSERT_TRUE(above);
    EXPECT_EQ(above->acousticModel, path(QStringLiteral("Downloads/") + cd));

    // A part of the pack chosen (its "etc/", its acoustic model): the sentence names the folder to choose.
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
    const QString pack = path(QStringLiteral("Downloads/cmusphinx-it-5.2"));
    for (const QString& part : {pack + QStringLiteral("/etc"), path(QStringLiteral("Downloads/") + cd)}) {
        SCOPED_TRACE(part.toStdString());
        try {
            platform::checkSpeechModelFolder(part, {});
            ADD_FAILURE() << "taken";
        } catch (const platform::SpeechModelError& error) {
            EXPECT_EQ(error.kind(), platform::SpeechModelError::Kind::partOfModel);
            EXPECT_EQ(error.description(),
                      QStringLiteral("%1 is a part of a PocketSphinx model: choose the folder that holds it, %2")
                          .arg(part, pack));
        }
    }
    writeFile(QStringLiteral("Downloads/other/notes.txt"), "x");
    try {
        platform::checkSpeechModelFolder(path(QStringLiteral("Downloads/other")), {});
        ADD_FAILURE() << "taken";
    } catch (const platform::SpeechModelError& error) {
        EXPECT_EQ(error.kind(), platform::SpeechModelError::Kind::notAModel) << "no part of the model beside it";
    }
}

TEST_F(SpeechModelFolderTest, TheSearchIsBoundedAndStaysInsideTheTree)
{
    using Problem = platform::SpeechModelSearch::Problem;
    // A folder of more entries than the search reads: refused, not searched to its end.
    for (int i = 0; i <= platform::SpeechModelSearch::maxEntries; ++i)
        writeFile(QStringLiteral("large/%1").arg(i), {});
    for (const auto& [name, data] : acousticAt(QStringLiteral("large/zz")))
        writeFile(name, data);
    EXPECT_EQ(platform::findSpeechModel(path(QStringLiteral("large"))).problem, Problem::tooManyEntries);
    // Refused with a sentence that says what to choose instead.
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
    try {
        platform::checkSpeechModelFolder(path(QStringLiteral("large")), {});
        ADD_FAILURE() << "searched";
    } catch (const platform::SpeechModelError& error) {
        EXPECT_EQ(error.kind(), platform::SpeechModelError::Kind::folderTooLarge);
        EXPECT_EQ(error.description(),
                  QStringLiteral("%1 holds more than 5000 files and folders to search for a "
                                 "model: choose the model's own folder")
                      .arg(path(QStringLiteral("large"))));
    }
    for (const auto& [name, data] : acousticAt(QStringLiteral("deep/1/2/3/4/am")))
        writeFile(name, data);
    writeFile(QStringLiteral("deep/m.lm"), "x");
    writeFile(QStringLiteral("deep/m.dict"), "x");
    try {
        platform::checkSpeechModelFolder(path(QStringLiteral("deep")), {});
        ADD_FAILURE() << "found";
    } catch (const platform::SpeechModelError& error) {
        EXPECT_EQ(error.kind(), platform::SpeechModelError::Kind::modelTooDeep);
        EXPECT_EQ(error.description(),
                  QStringLiteral("no PocketSphinx model within 4 folders of %1: choose the folder that holds the model")
                      .arg(path(QStringLiteral("deep"))));
    }

    // A model outside the tree, reached by links: not taken.
    for (const auto& [name, data] : acousticAt(QStringLiteral("outside/am")))
        writeFile(name, data);
    writeFile(QStringLiteral("outside/m.lm"), "x");
    writeFile(QStringLiteral("outside/m.dict"), "x");
    QDir().mkpath(path(QStringLiteral("linked")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside/am")), path(QStringLiteral("linked/am"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("outside/m.lm")), path(QStringLiteral("linked/m.lm"))));
    writeFile(QStringLiteral("linked/m.dict"), "x");
    EXPECT_EQ(platform::findSpeechModel(path(QStringLiteral("linked"))).problem, Problem::noModel);
    // A link to a file inside the tree is taken for that file; one to a folder inside leads nowhere twice.
    for (const auto& [name, data] : acousticAt(QStringLiteral("linked/real")))
        writeFile(name, data);
    writeFile(QStringLiteral("linked/etc/m.lm"), "x");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("linked/etc/m.lm")), path(QStringLiteral("linked/n.lm"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("linked")), path(QStringLiteral("linked/real/loop"))));
    const auto found = platform::findSpeechModel(path(QStringLiteral("linked")));
    ASSERT_TRUE(found.files);
    EXPECT_EQ(found.files->acousticModel, path(QStringLiteral("linked/real")));
    EXPECT_EQ(found.files->languageModel, path(QStringLiteral("linked/n.lm")));
    EXPECT_EQ(platform::findSpeechModel(path(QStringLiteral("absent"))).problem, Problem::noFolder);
}

TEST(SpeechModels, DebiansEnglishModelIsFound)
{
    const auto files = platform::resolveSpeechModel(kDebianEnglish);
    ASSERT_TRUE(files) << "pocketsphinx-en-us is installed by scripts/install-deps.sh";
    EXPECT_EQ(files->acousticModel, kDebianEnglish + QStringLiteral("/en-us"));
    EXPECT_EQ(files->languageModel, kDebianEnglish + QStringLiteral("/en-us.lm.bin"));
    EXPECT_EQ(files->dictionary, kDebianEnglish + QStringLiteral("/cmudict-en-us.dict"));
    EXPECT_EQ(files->sampleRate, 16000);
}

// ---------------------------------------------------------------------------
// Timeline

TEST(SpeechTimeline, HeardSamplesMapToTheCallersTimeAcrossGaps)
{
    platform::SpeechTimeline timeline(100);
    timeline.append(100, 10.0); // samples 0..99  → 10.0 s ..
    timeline.append(50, 11.0);  // samples 100..149 → 11.0 s .. (continuous)
    timeline.append(50, 20.0);  // samples 150..199 → 20.0 s .. (a jump: audio dropped before it)
    struct Case {
        qint64 sample;
        double time;
    };
    for (const auto& c : {Case{0, 10.0}, Case{99, 10.99}, Case{100, 11.0}, Case{149, 11.49}, Case{150, 20.0},
                          Case{199, 20.49}, Case{250, 21.0}}) {
        EXPECT_NEAR(timeline.timeOf(c.sample), c.time, 1e-9) << c.sample;
    }
    timeline.forgetBefore(150);
    EXPECT_EQ(timeline.spanCount(), 1u);
    EXPECT_NEAR(timeline.timeOf(160), 20.1, 1e-9);
    EXPECT_NEAR(timeline.timeOf(100), 19.5, 1e-9) << "before the first kept span it runs back from it";
    EXPECT_EQ(timeline.heard(), 200);
}

// ---------------------------------------------------------------------------
// PocketSphinx on real speech

// Two English sentences with silence around them, as 16 kHz mono samples.
struct SpokenFixture {
    std::vector<float> samples;
    // Where each sentence lies, in seconds from the first sample.
    std::vector<std::pair<double, double>> sentences;

    double duration() const { return double(samples.size()) / kFormat.sampleRate; }
};

std::vector<float> speak(const QString& folder, const QString& name, const QString& text)
{
    const QString wav = QDir(folder).filePath(name + QStringLiteral(".wav"));
    const QString raw = QDir(folder).filePath(name + QStringLiteral(".f32"));
    // This voice and rate are the ones PocketSphinx's English model follows best.
    const auto spoken = runProgram(QStringLiteral("espeak-ng"),
                                   {QStringLiteral("-v"), QStringLiteral("en-us+f5"), QStringLiteral("-s"),
                                    QStringLiteral("150"), QStringLiteral("-w"), wav, text});
    EXPECT_TRUE(spoken.ok) << spoken.errors.toStdString();
    const auto converted = runProgram(QStringLiteral("sox"),
                                      {wav, QStringLiteral("-r"), QStringLiteral("16000"), QStringLiteral("-c"),
                                       QStringLiteral("1"), QStringLiteral("-t"), QStringLiteral("f32"), raw});
    EXPECT_TRUE(converted.ok) << converted.errors.toStdString();
    QFile file(raw);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<float> samples(std::size_t(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

SpokenFixture spokenFixture(const QString& folder)
{
    SpokenFixture fixture;
    const auto silence = [&](double seconds) {
        fixture.samples.resize(fixture.samples.size() + std::size_t(seconds * 16000));
    };
    const auto sentence = [&](const QString& name, const QString& text) {
        const auto spoken = speak(folder, name, text);
        const double start = fixture.duration();
        fixture.samples.insert(fixture.samples.end(), spoken.begin(), spoken.end());
        fixture.sentences.emplace_back(start, fixture.duration());
    };
    silence(1.0);
    sentence(QStringLiteral("a"), QStringLiteral("Good morning everyone, and thank you for joining the call today."));
    silence(2.0);
    sentence(QStringLiteral("b"),
             QStringLiteral("The warehouse team told me that the next shipment will arrive on "
                            "Tuesday."));
    silence(1.0);
    return fixture;
}

QCoro::Task<std::vector<SpeechEvent>> collect(AsyncStream<SpeechEvent>& stream)
{
    std::vector<SpeechEvent> out;
    while (auto event = co_await stream.next())
        out.push_back(std::move(*event));
    co_return out;
}

std::vector<SpeechResult> results(const std::vector<SpeechEvent>& events, bool final)
{
    std::vector<SpeechResult> out;
    for (const auto& event : events) {
        if (const auto* result = std::get_if<SpeechResult>(&event); result && result->isFinal == final)
            out.push_back(*result);
    }
    return out;
}

// The sentence a result lies in, with some slack for the recogniser's own
// idea of where words begin and end; -1 when none.
int sentenceOf(const SpeechResult& result, const std::vector<std::pair<double, double>>& sentences, double shift = 0)
{
    constexpr double slack = 0.35;
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        const auto [from, to] = sentences[i];
        if (result.start >= from + shift - slack && result.end <= to + shift + slack && result.start < result.end)
            return int(i);
    }
    return -1;
}

class PocketSphinxTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        fixture = spokenFixture(folder());
        ASSERT_EQ(fixture.sentences.size(), 2u);
        ASSERT_GT(fixture.duration(), 6.0);
    }

    // Streams the fixture in 20 ms chunks; `positionOf` gives each chunk's
    // place on the caller's timeline from its place in the fixture, or
    // nothing to leave the chunk out.
    std::vector<SpeechEvent> stream(bool partials, const std::function<std::optional<double>(double)>& positionOf)
    {
        auto run = speech.makeStreamRun(QStringLiteral("en-US"), partials, 100000);
        auto events = run->takeResults();
        runToCompletion(run->start());
        const std::size_t chunk = 320;
        for (std::size_t at = 0; at < fixture.samples.size(); at += chunk) {
            const std::size_t length = std::min(chunk, fixture.samples.size() - at);
            const auto position = positionOf(double(at) / kFormat.sampleRate);
            if (!position)
                continue;
            std::vector<float> piece(fixture.samples.begin() + qsizetype(at),
                                     fixture.samples.begin() + qsizetype(at + length));
            const auto outcome = run->append(SpeechChunk{PcmBuffer::fromSamples(kFormat, piece), *position});
            EXPECT_EQ(outcome.kind, platform::SpeechInputOutcome::Kind::enqueued);
        }
        runToCompletion(run->finalize(), kRecognitionCeiling);
        return runToCompletion(collect(events));
    }

    SpokenFixture fixture;
    platform::PocketSphinxSpeech speech{{{QStringLiteral("en-US"), kDebianEnglish}}};
};

TEST_F(PocketSphinxTest, StreamedSpeechGivesPartialsThenFinalsInsideTheSpeech)
{
    constexpr double offset = 100; // the run's timeline need not start at zero
    const auto events = stream(true, [](double at) { return offset + at; });
    const auto partials = results(events, false);
    const auto finals = results(events, true);
    ASSERT_FALSE(finals.empty());
    ASSERT_FALSE(partials.empty());
    EXPECT_LT(std::find_if(events.begin(), events.end(),
                           [](const SpeechEvent& e) { return !std::get<SpeechResult>(e).isFinal; })
                  - events.begin(),
              std::find_if(events.begin(), events.end(),
                           [](const SpeechEvent& e) { return std::get<SpeechResult>(e).isFinal; })
                  - events.begin())
        << "a partial comes before the first final";
    std::set<int> heard;
    QStringList words;
    for (const auto& result : finals) {
        const int sentence = sentenceOf(result, fixture.sentences, offset);
        EXPECT_GE(sentence, 0) << result.text.toStdString() << " at " << result.start << "–" << result.end;
        heard.insert(sentence);
        EXPECT_FALSE(result.text.trimmed().isEmpty());
        words += result.text.split(QLatin1Char(' '));
    }
    EXPECT_EQ(heard, (std::set<int>{0, 1})) << "both sentences are recognised";
    // Words of both sentences that the decoder, at these settings and fed as
    // the pocketsphinx command line feeds it, gets right here (it hears
    // "good morning" as "god learning", as the command line does).
    EXPECT_TRUE(words.contains(QStringLiteral("morning")) || words.contains(QStringLiteral("tuesday"))
                || words.contains(QStringLiteral("joining")) || words.contains(QStringLiteral("warehouse")))
        << words.join(QLatin1Char(' ')).toStdString();
    for (const auto& result : partials)
        EXPECT_GE(sentenceOf(result, fixture.sentences, offset), 0) << result.start << "–" << result.end;
}

// Nothing waits for the end of the input: while the track is still being
// recorded, the first sentence's partials and then its final come out once
// the silence after it has been handed over, also when no more audio follows
// for a while (a capture that pauses).
TEST_F(PocketSphinxTest, ResultsComeWhileTheInputIsStillOpen)
{
    // The audio handed over starts inside the leading silence, where the
    // first sentence then ends just past a whole number of the run's
    // batches, and stops 0.8 s after it: what ends the utterance lies in
    // audio that never fills a batch.
    const double batch = platform::PocketSphinxSpeech::decodingBatch;
    const double sentenceEnd = fixture.sentences[0].second;
    const double skipped = std::fmod(sentenceEnd - 0.05, batch);
    ASSERT_LT(skipped, fixture.sentences[0].first);
    auto run = speech.makeStreamRun(QStringLiteral("en-US"), true, 100000);
    auto events = run->takeResults();
    runToCompletion(run->start());
    const std::size_t chunk = 320;
    for (auto at = std::size_t(skipped * kFormat.sampleRate);
         at < fixture.samples.size() && double(at) / kFormat.sampleRate < sentenceEnd + 0.8; at += chunk) {
        const std::size_t length = std::min(chunk, fixture.samples.size() - at);
        std::vector<float> piece(fixture.samples.begin() + qsizetype(at),
                                 fixture.samples.begin() + qsizetype(at + length));
        run->append(SpeechChunk{PcmBuffer::fromSamples(kFormat, piece), double(at) / kFormat.sampleRate});
    }
    // Up to the final that reaches the sentence's last words (the pause at
    // its comma may end an utterance of its own before).
    auto untilTheSentenceEnds = [&]() -> QCoro::Task<std::vector<SpeechResult>> {
        std::vector<SpeechResult> seen;
        while (auto event = co_await events.next()) {
            const auto* result = std::get_if<SpeechResult>(&*event);
            if (!result)
                break;
            seen.push_back(*result);
            if (result->isFinal && result->end > sentenceEnd - 0.6)
                break;
        }
        co_return seen;
    };
    const auto seen = runToCompletion(untilTheSentenceEnds(), kRecognitionCeiling);
    ASSERT_GE(seen.size(), 2u) << "partials, then a final, before the input ends";
    EXPECT_TRUE(seen.back().isFinal) << "the results ended before the sentence's final";
    EXPECT_FALSE(seen.front().isFinal);
    EXPECT_EQ(sentenceOf(seen.back(), fixture.sentences), 0) << seen.back().start << "–" << seen.back().end;
    runToCompletion(run->finalize(), kRecognitionCeiling);
}

// Less audio than the run decodes at once, and then none for a while (a
// capture that pauses): it is decoded all the same, and the words spoken so
// far come out as a partial result before the input ends.
TEST_F(PocketSphinxTest, AudioShorterThanABatchIsDecodedWithoutMoreInput)
{
    const double from = fixture.sentences[0].first - 0.1;
    const double until = from + std::min(0.95, platform::PocketSphinxSpeech::decodingBatch - 0.05);
    auto run = speech.makeStreamRun(QStringLiteral("en-US"), true, 100000);
    auto events = run->takeResults();
    runToCompletion(run->start());
    const std::size_t chunk = 320;
    for (auto at = std::size_t(from * kFormat.sampleRate); double(at) / kFormat.sampleRate < until; at += chunk) {
        std::vector<float> piece(fixture.samples.begin() + qsizetype(at),
                                 fixture.samples.begin() + qsizetype(at + chunk));
        run->append(SpeechChunk{PcmBuffer::fromSamples(kFormat, piece), double(at) / kFormat.sampleRate});
    }
    auto firstResult = [&]() -> QCoro::Task<std::optional<SpeechEvent>> { co_return co_await events.next(); };
    const auto first = runToCompletion(firstResult(), kRecognitionCeiling);
    ASSERT_TRUE(first.has_value());
    const auto* partial = std::get_if<SpeechResult>(&*first);
    ASSERT_NE(partial, nullptr);
    EXPECT_FALSE(partial->isFinal);
    EXPECT_FALSE(partial->text.isEmpty());
    EXPECT_LE(partial->end, until + 0.05);
    runToCompletion(run->finalize(), kRecognitionCeiling);
}

TEST_F(PocketSphinxTest, ChunksKeepTheirPlaceWhenAudioBetweenThemWasNeverHeard)
{
    // The silence between the sentences never reaches the recogniser, and the
    // caller's timeline jumps 10 s there: the second sentence must still be
    // placed where the caller says it is.
    const double gapStart = fixture.sentences[0].second + 0.5;
    const double gapEnd = fixture.sentences[1].first - 0.5;
    constexpr double jump = 10;
    const auto events = stream(false, [&](double at) -> std::optional<double> {
        if (at >= gapStart && at < gapEnd)
            return std::nullopt;
        return at < gapStart ? at : at + jump;
    });
    EXPECT_TRUE(results(events, false).empty()) << "no partials were asked for";
    bool second = false;
    for (const auto& result : results(events, true)) {
        if (result.start >= gapStart) {
            second = true;
            EXPECT_GE(result.start, fixture.sentences[1].first + jump - 0.35);
            EXPECT_LE(result.end, fixture.sentences[1].second + jump + 0.35);
        } else {
            EXPECT_EQ(sentenceOf(result, fixture.sentences), 0) << result.start << "–" << result.end;
        }
    }
    EXPECT_TRUE(second);
}

TEST_F(PocketSphinxTest, AWholeSourceIsAnalysedIntoFinalResults)
{
    struct Source final : platform::SpeechAudioSource {
        const std::vector<float>* samples = nullptr;
        std::size_t at = 0;
        std::optional<PcmBuffer> read() override
        {
            if (at >= samples->size())
                return std::nullopt;
            const std::size_t length = std::min<std::size_t>(4096, samples->size() - at);
            std::vector<float> piece(samples->begin() + qsizetype(at), samples->begin() + qsizetype(at + length));
            at += length;
            return PcmBuffer::fromSamples(kFormat, piece);
        }
    };
    auto source = std::make_unique<Source>();
    source->samples = &fixture.samples;
    const auto finals =
        runToCompletion(speech.analyze(QStringLiteral("en-US"), std::move(source)), kRecognitionCeiling);
    ASSERT_GE(finals.size(), 2);
    std::set<int> heard;
    for (const auto& result : finals) {
        EXPECT_TRUE(result.isFinal);
        heard.insert(sentenceOf(result, fixture.sentences));
    }
    EXPECT_EQ(heard, (std::set<int>{0, 1}));
}

// A source that hands over its samples `chunk` at a time.
struct ChunkedSource final : platform::SpeechAudioSource {
    ChunkedSource(std::vector<float> samples, std::size_t chunk) : samples(std::move(samples)), chunk(chunk) {}
    std::optional<PcmBuffer> read() override
    {
        if (at >= samples.size())
            return std::nullopt;
        const std::size_t length = std::min(chunk, samples.size() - at);
        std::vector<float> piece(samples.begin() + qsizetype(at), samples.begin() + qsizetype(at + length));
        at += length;
        return PcmBuffer::fromSamples(kFormat, piece);
    }
    std::vector<float> samples;
    std::size_t chunk;
    std::size_t at = 0;
};

// The fixture cut off inside the second sentence's last word, at a length
// that is not a whole number of the decoder's calls: the words still being
// spoken at the last sample are in the last, short call.
std::vector<float> cutInsideTheLastWord(const SpokenFixture& fixture)
{
    constexpr std::size_t call = 2048;
    const auto inside = std::size_t((fixture.sentences[1].second - 0.45) * kFormat.sampleRate);
    const std::size_t length = inside / call * call + call - 48;
    return {fixture.samples.begin(), fixture.samples.begin() + qsizetype(length)};
}

std::string describe(const std::vector<SpeechResult>& results)
{
    std::string out;
    for (const auto& result : results)
        out += QStringLiteral("[%1 %2–%3] ").arg(result.text).arg(result.start).arg(result.end).toStdString();
    return out;
}

// However the caller cuts the audio, the decoder hears the same samples in
// the same calls: the same words at the same times, the last of them, cut
// off by the end of the track, reaching its last sample.
TEST_F(PocketSphinxTest, TheWordsDoNotDependOnHowTheAudioIsCut)
{
    const auto track = cutInsideTheLastWord(fixture);
    const double end = double(track.size()) / kFormat.sampleRate;
    std::optional<QList<SpeechResult>> first;
    for (const std::size_t chunk : {std::size_t(320), std::size_t(1000), std::size_t(2048), std::size_t(4099),
                                    std::size_t(2048 * 3 + 1), track.size()}) {
        SCOPED_TRACE(chunk);
        const auto finals =
            runToCompletion(speech.analyze(QStringLiteral("en-US"), std::make_unique<ChunkedSource>(track, chunk)),
                            kRecognitionCeiling);
        ASSERT_FALSE(finals.empty());
        EXPECT_GE(finals.back().end, end - 0.05) << describe({finals.begin(), finals.end()});
        EXPECT_LE(finals.back().end, end + 0.001);
        if (!first) {
            first = finals;
            continue;
        }
        ASSERT_EQ(finals.size(), first->size()) << describe({finals.begin(), finals.end()}) << "\nagainst\n"
                                                << describe({first->begin(), first->end()});
        for (qsizetype i = 0; i < finals.size(); ++i) {
            EXPECT_EQ(finals[i].text, (*first)[i].text);
            // The chunks' starts, each its own sum, differ in the last bits.
            EXPECT_NEAR(finals[i].start, (*first)[i].start, 1e-6);
            EXPECT_NEAR(finals[i].end, (*first)[i].end, 1e-6);
        }
    }
}

// A streamed track that ends inside a word: the end of the input decodes
// what waits for a whole call, and its final reaches the last sample.
TEST_F(PocketSphinxTest, TheEndOfTheInputDecodesTheLastShortCall)
{
    const auto track = cutInsideTheLastWord(fixture);
    const double end = double(track.size()) / kFormat.sampleRate;
    for (const bool partials : {false, true}) {
        SCOPED_TRACE(partials);
        auto run = speech.makeStreamRun(QStringLiteral("en-US"), partials, 100000);
        auto events = run->takeResults();
        runToCompletion(run->start());
        for (std::size_t at = 0; at < track.size(); at += 320) {
            const std::size_t length = std::min<std::size_t>(320, track.size() - at);
            std::vector<float> piece(track.begin() + qsizetype(at), track.begin() + qsizetype(at + length));
            run->append(SpeechChunk{PcmBuffer::fromSamples(kFormat, piece), double(at) / kFormat.sampleRate});
        }
        runToCompletion(run->finalize(), kRecognitionCeiling);
        const auto finals = results(runToCompletion(collect(events)), true);
        ASSERT_FALSE(finals.empty());
        EXPECT_GE(finals.back().end, end - 0.05) << describe(finals);
        EXPECT_LE(finals.back().end, end + 0.001);
        EXPECT_EQ(sentenceOf(finals.back(), fixture.sentences), 1) << describe(finals);
    }
}

// The streaming runs of one recogniser are decoded in turn on one thread: a
// run whose audio has piled up does not hold up another, which hears exactly
// what it hears alone; destroying the first while its audio still waits ends
// its results.
TEST_F(PocketSphinxTest, RunsOfOneRecogniserAreDecodedInTurn)
{
    const auto identity = [](double at) -> std::optional<double> { return at; };
    const auto alone = results(stream(true, identity), true);
    ASSERT_FALSE(alone.empty());

    constexpr int loops = 8;
    const double length = fixture.duration();
    auto piled = speech.makeStreamRun(QStringLiteral("en-US"), false, 100000);
    auto piledEvents = piled->takeResults();
    runToCompletion(piled->start());
    for (int loop = 0; loop < loops; ++loop) {
        for (std::size_t at = 0; at < fixture.samples.size(); at += 320) {
            const std::size_t chunk = std::min<std::size_t>(320, fixture.samples.size() - at);
            std::vector<float> piece(fixture.samples.begin() + qsizetype(at),
                                     fixture.samples.begin() + qsizetype(at + chunk));
            piled->append(SpeechChunk{PcmBuffer::fromSamples(kFormat, piece),
                                      double(loop) * length + double(at) / kFormat.sampleRate});
        }
    }

    const auto beside = results(stream(true, identity), true);
    ASSERT_EQ(beside.size(), alone.size()) << describe(beside) << "\nalone:\n" << describe(alone);
    for (std::size_t i = 0; i < beside.size(); ++i) {
        EXPECT_EQ(beside[i].text, alone[i].text);
        EXPECT_NEAR(beside[i].start, alone[i].start, 1e-6);
        EXPECT_NEAR(beside[i].end, alone[i].end, 1e-6);
    }

    piled.reset();
    const auto piledFinals = results(runToCompletion(collect(piledEvents), kRecognitionCeiling), true);
    ASSERT_FALSE(piledFinals.empty()) << "the first run was decoded meanwhile";
    EXPECT_EQ(piledFinals.front().text, alone.front().text);
    EXPECT_NEAR(piledFinals.front().start, alone.front().start, 1e-6);
    EXPECT_LT(piledFinals.back().end, double(loops - 2) * length)
        << "the second run waited for most of the first one's audio: " << describe(piledFinals);
}

// Language models read from disk while `log` listened.
qsizetype languageModelsRead(const LogCapture& log)
{
    qsizetype read = 0;
    for (const auto& entry : log.entries(u"SpeechRecognizer"))
        read += entry.level == QtInfoMsg && entry.message.contains(u"Modello linguistico letto");
    return read;
}

void expectSameFinals(const std::vector<SpeechResult>& got, const std::vector<SpeechResult>& expected, double shift = 0)
{
    ASSERT_EQ(got.size(), expected.size()) << describe(got) << "\nexpected:\n" << describe(expected);
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, expected[i].text);
        EXPECT_NEAR(got[i].start, expected[i].start + shift, 1e-6);
        EXPECT_NEAR(got[i].end, expected[i].end + shift, 1e-6);
    }
}

// The streaming runs that live at the same time (a recording's two tracks)
// share one language model, read once; their words and times are those of a
// decoder with a model of its own, however their decoding interleaves and
// after the run that read the model is gone. An analysis, decoded on a thread
// of its own meanwhile, reads its own model.
TEST_F(PocketSphinxTest, RunsLivingTogetherShareOneLanguageModel)
{
    const QString english = QStringLiteral("en-US");
    LogCapture log;
    const auto own = runToCompletion(speech.analyze(english, std::make_unique<ChunkedSource>(fixture.samples, 4096)),
                                     kRecognitionCeiling);
    const std::vector<SpeechResult> lone(own.begin(), own.end());
    ASSERT_FALSE(lone.empty());
    ASSERT_EQ(languageModelsRead(log), 1) << log.dump().toStdString();
    expectSameFinals(results(stream(true, [](double at) -> std::optional<double> { return at; }), true), lone);
    ASSERT_EQ(languageModelsRead(log), 2) << "a lone run reads the model for itself";

    // The second run hears the fixture twice and outlives the first.
    const double length = fixture.duration();
    auto first = speech.makeStreamRun(english, true, 100000);
    auto second = speech.makeStreamRun(english, true, 100000);
    auto firstEvents = first->takeResults();
    auto secondEvents = second->takeResults();
    runToCompletion(first->start());
    runToCompletion(second->start());
    EXPECT_EQ(languageModelsRead(log), 3) << "one model for both runs";
    auto analysis = speech.analyze(english, std::make_unique<ChunkedSource>(fixture.samples, 4096));
    const auto hand = [&](platform::SpeechStreamRun& run, std::size_t at, double shift) {
        const std::size_t chunk = std::min<std::size_t>(320, fixture.samples.size() - at);
        std::vector<float> piece(fixture.samples.begin() + qsizetype(at),
                                 fixture.samples.begin() + qsizetype(at + chunk));
        const auto outcome =
            run.append(SpeechChunk{PcmBuffer::fromSamples(kFormat, piece), shift + double(at) / kFormat.sampleRate});
        EXPECT_EQ(outcome.kind, platform::SpeechInputOutcome::Kind::enqueued);
    };
    for (std::size_t at = 0; at < fixture.samples.size(); at += 320) {
        hand(*first, at, 0);
        hand(*second, at, 0);
    }
    runToCompletion(first->finalize(), kRecognitionCeiling);
    first.reset();
    for (std::size_t at = 0; at < fixture.samples.size(); at += 320)
        hand(*second, at, length);
    runToCompletion(second->finalize(), kRecognitionCeiling);
    const auto analysed = runToCompletion(std::move(analysis), kRecognitionCeiling);
    EXPECT_EQ(languageModelsRead(log), 4) << "the analysis reads its own: " << log.dump().toStdString();

    expectSameFinals(results(runToCompletion(collect(firstEvents)), true), lone);
    expectSameFinals({analysed.begin(), analysed.end()}, lone);
    const auto secondFinals = results(runToCompletion(collect(secondEvents)), true);
    ASSERT_GT(secondFinals.size(), lone.size()) << describe(secondFinals);
    expectSameFinals({secondFinals.begin(), secondFinals.begin() + qsizetype(lone.size())}, lone);
    // Past the first loop the decoder's running estimates of the voice carry
    // over, so the words may differ from a fresh decoder's; they still come,
    // in the sentences.
    std::set<int> heard;
    for (auto result = secondFinals.begin() + qsizetype(lone.size()); result != secondFinals.end(); ++result)
        heard.insert(sentenceOf(*result, fixture.sentences, length));
    EXPECT_EQ(heard, (std::set<int>{0, 1})) << describe(secondFinals);
}

TEST(PocketSphinx, ALocaleWithoutAModelIsUnsupported)
{
    platform::PocketSphinxSpeech speech(
        {{QStringLiteral("en-US"), kDebianEnglish}, {QStringLiteral("it-IT"), QStringLiteral("/nonexistent/it-IT")}});
    EXPECT_EQ(speech.authorizationStatus(), platform::SpeechAuthorization::authorized);
    EXPECT_TRUE(speech.isAvailable());
    EXPECT_EQ(speech.supportedLocale(QStringLiteral("en_US.UTF-8")), QStringLiteral("en-US"));
    EXPECT_EQ(speech.supportedLocale(QStringLiteral("en")), QStringLiteral("en-US"));
    EXPECT_EQ(speech.supportedLocale(QStringLiteral("it-IT")), std::nullopt) << "mapped, but no model there";
    EXPECT_EQ(speech.assetStatus(QStringLiteral("en-US")), platform::SpeechAssetStatus::installed);
    EXPECT_EQ(speech.assetStatus(QStringLiteral("it-IT")), platform::SpeechAssetStatus::unsupported);
    EXPECT_EQ(speech.preferredFormat(QStringLiteral("en-US")), kFormat);
    EXPECT_EQ(speech.preferredFormat(QStringLiteral("it-IT")), std::nullopt);

    auto run = speech.makeStreamRun(QStringLiteral("it-IT"), false, 10);
    auto events = run->takeResults();
    try {
        runToCompletion(run->start());
        ADD_FAILURE() << "start did not fail";
    } catch (const SpeechError& error) {
        EXPECT_EQ(error.kind(), SpeechError::Kind::noModel);
    }
    runToCompletion(run->finalize());
    EXPECT_TRUE(runToCompletion(collect(events)).empty());
    EXPECT_THROW(runToCompletion(speech.analyze(QStringLiteral("it-IT"), nullptr)), SpeechError);
}

// The failure says itself in the interface's language for the user, and in
// Italian for the log, whatever that language.
TEST(PocketSphinx, AudioInAnotherFormatEndsTheRunWithAFailure)
{
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
    auto italianAgain = qScopeGuard([] { loadInterfaceTexts(QLocale(QLocale::Italian)); });
    platform::PocketSphinxSpeech speech({{QStringLiteral("en-US"), kDebianEnglish}});
    auto run = speech.makeStreamRun(QStringLiteral("en-US"), true, 10);
    auto events = run->takeResults();
    runToCompletion(run->start());
    run->append(SpeechChunk{PcmBuffer::fromSamples({48000, 2}, std::vector<float>(1920, 0.0f)), 0});
    runToCompletion(run->finalize());
    const auto got = runToCompletion(collect(events));
    ASSERT_EQ(got.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<platform::SpeechFailure>(got[0]));
    const auto& failure = std::get<platform::SpeechFailure>(got[0]);
    const auto lead = [](QLocale::Language language) {
        return textIn(language, "capture.error.speech.recognizerFailed %@").section(QStringLiteral("%1"), 0, 0);
    };
    ASSERT_TRUE(failure.description.startsWith(lead(QLocale::English))) << failure.description.toStdString();
    ASSERT_TRUE(failure.logText.startsWith(lead(QLocale::Italian))) << failure.logText.toStdString();
    EXPECT_EQ(failure.description.mid(lead(QLocale::English).size()),
              failure.logText.mid(lead(QLocale::Italian).size()))
        << "the same failure";
    EXPECT_EQ(run->append(SpeechChunk{PcmBuffer::fromSamples(kFormat, std::vector<float>(320)), 0}).kind,
              platform::SpeechInputOutcome::Kind::closed);
}

} // namespace
} // namespace talvo::testing
