// The guard between a speech model's files and the decoder in the app's own
// process: a model is checked in a process of its own when its files are new
// or changed, and only then; a model that breaks after its check (an "mdef"
// cut short, a dictionary or a language model replaced by noise) is refused
// before the recogniser loads it, with the reason naming the file, and the
// process that asked goes on; an ARPA text language model is read in the
// binary form made once; and whether the dictionary looks like the locale's
// language. Debian's English model laid out as CMU lays out its packs, as a
// folder and as a .tar.gz.

#include "BuildPaths.h"
#include "Platform/Speech/PocketSphinxSpeech.h"
#include "Platform/Speech/SpeechModelGuard.h"
#include "Platform/Speech/SpeechModelInstall.h"
#include "Platform/Speech/SpeechModelRegistry.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "TestSupport/Archives.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/SpeechModelTrees.h"
#include "TestSupport/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace talvo::testing {
namespace {

using platform::SpeechModelError;
using platform::SpeechModelFiles;
using platform::SpeechModelGuard;
using Kind = SpeechModelError::Kind;

const QString kCheckProgram = QString::fromUtf8(TALVO_SPEECH_MODEL_CHECK);

class SpeechModelGuardTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
    }

    QString records() const { return path(QStringLiteral("records")); }

    // A guard over the test's records, its check counted (and refusing while `refuse` is set).
    std::unique_ptr<SpeechModelGuard> countingGuard()
    {
        return std::make_unique<SpeechModelGuard>(records(), [this](const SpeechModelFiles&) {
            ++checks;
            if (refuse)
                throw SpeechModelError(Kind::modelFailed, QStringLiteral("refused"));
        });
    }

    // The recogniser's own check and conversion, in their program.
    std::shared_ptr<SpeechModelGuard> realGuard()
    {
        return std::make_shared<SpeechModelGuard>(
            records(),
            [this](const SpeechModelFiles& files) {
                ++checks;
                platform::PocketSphinxSpeech::checkModel(files, kCheckProgram);
            },
            [](const QString& text, const QString& binary) {
                platform::PocketSphinxSpeech::convertLanguageModel(text, binary, kCheckProgram);
            });
    }

    // The files a search finds for a model of the right shape whose contents mean nothing.
    SpeechModelFiles fakeModel(const QString& folder, const QByteArray& dictionary = "ciao C I A O\n")
    {
        writeFile(folder + QStringLiteral("/am/mdef"), "mdef");
        writeFile(folder + QStringLiteral("/am/means"), "means");
        writeFile(folder + QStringLiteral("/m.lm.bin"), "lm");
        writeFile(folder + QStringLiteral("/m.dic"), dictionary);
        return platform::resolveSpeechModel(path(folder)).value_or(SpeechModelFiles{});
    }

    std::optional<Kind> failureOf(SpeechModelGuard& guard, const SpeechModelFiles& files)
    {
        try {
            guard.verify(files);
        } catch (const SpeechModelError& error) {
            return error.kind();
        }
        return std::nullopt;
    }

    int checks = 0;
    bool refuse = false;
};

void setModified(const QString& path, qint64 secondsSince1970)
{
    const utimbuf times{secondsSince1970, secondsSince1970};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

TEST_F(SpeechModelGuardTest, AModelIsCheckedAgainOnlyWhenItsFilesChange)
{
    const SpeechModelFiles files = fakeModel(QStringLiteral("m"));
    ASSERT_FALSE(files.acousticModel.isEmpty());
    auto guard = countingGuard();
    EXPECT_FALSE(guard->isKnown(files));
    guard->verify(files);
    guard->verify(files, true);
    EXPECT_EQ(checks, 1) << "checked once, then loaded as it was";
    EXPECT_TRUE(guard->knownVerdict(files));

    // The next run of the app reads the record; the contents, read again, are the same.
    guard = countingGuard();
    EXPECT_TRUE(guard->isKnown(files));
    guard->verify(files);
    EXPECT_EQ(checks, 1);
    // Touched, or copied elsewhere: the same bytes, the same verdict.
    setModified(files.dictionary, 1'700'000'000);
    EXPECT_FALSE(guard->isKnown(files)) << "a time changed: not known until read again";
    guard->verify(files);
    ASSERT_TRUE(QFile::copy(files.dictionary, path(QStringLiteral("copy.dic"))));
    SpeechModelFiles copied = files;
    copied.dictionary = path(QStringLiteral("copy.dic"));
    guard->verify(copied);
    EXPECT_EQ(checks, 1);

    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a file cut short", [&] { QFile(files.languageModel).resize(1); }},
        {"a file rewritten", [&] { writeFile(QStringLiteral("m/am/means"), "MEANS"); }},
        // The same size and the same time: its inode tells it apart, then its contents.
        {"a file replaced by one of its size and time",
         [&] {
             writeFile(QStringLiteral("other"), "mdeF");
             setModified(path(QStringLiteral("other")),
                         QFileInfo(files.acousticModel + QStringLiteral("/mdef")).lastModified().toSecsSinceEpoch());
             setModified(files.acousticModel + QStringLiteral("/mdef"),
                         QFileInfo(path(QStringLiteral("other"))).lastModified().toSecsSinceEpoch());
             QFile::remove(files.acousticModel + QStringLiteral("/mdef"));
             QFile::rename(path(QStringLiteral("other")), files.acousticModel + QStringLiteral("/mdef"));
         }},
        {"a file added to the acoustic model",
         [&] { writeFile(QStringLiteral("m/am/feat.params"), "-samprate 8000"); }},
        // The same path, inode, size and time of modification: only the time of change tells.
        {"an acoustic file rewritten in place, its time put back",
         [&] { ASSERT_TRUE(rewriteInPlaceKeepingTimes(files.acousticModel + QStringLiteral("/means"))); }},
        {"the dictionary rewritten in place, its time put back",
         [&] { ASSERT_TRUE(rewriteInPlaceKeepingTimes(files.dictionary)); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const int before = checks;
        change.make();
        EXPECT_FALSE(guard->isKnown(files));
        guard->verify(files);
        EXPECT_EQ(checks, before + 1);
    }

    // A refusal is kept: the same files are refused without another check, in this run and the next.
    refuse = true;
    writeFile(QStringLiteral("m/m.dic"), "broken");
    EXPECT_EQ(failureOf(*guard, files), Kind::modelFailed);
    const int refusals = checks;
    EXPECT_EQ(failureOf(*guard, files), Kind::modelFailed);
    guard = countingGuard();
    ASSERT_TRUE(guard->knownFailure(files));
    EXPECT_EQ(failureOf(*guard, files), Kind::modelFailed);
    EXPECT_EQ(checks, refusals);

    // Records follow their model when its folder moves; forgotten, the model is new again.
    ASSERT_TRUE(QDir().rename(path(QStringLiteral("m")), path(QStringLiteral("n"))));
    guard->moved(path(QStringLiteral("m")), path(QStringLiteral("n")));
    const SpeechModelFiles moved = platform::resolveSpeechModel(path(QStringLiteral("n"))).value_or(SpeechModelFiles{});
    EXPECT_TRUE(guard->knownFailure(moved));
    guard->forget(path(QStringLiteral("n")));
    EXPECT_FALSE(guard->isKnown(moved));
}

TEST_F(SpeechModelGuardTest, TheDictionarySaysWhetherTheModelLooksLikeItsLanguage)
{
    QByteArray italian;
    for (const char* word : {"sono", "questo", "anche", "gli", "molto", "quando", "essere", "fatto", "sempre", "ancora",
                             "allora", "grazie", "preventivo", "cliente", "ciao"})
        italian += QByteArray(word) + " A\n";
    QFile english(QDir(QString::fromLatin1(debianEnglishModel)).filePath(QStringLiteral("cmudict-en-us.dict")));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly)) << "pocketsphinx-en-us is installed by scripts/install-deps.sh";
    struct Case {
        const char* name;
        QByteArray dictionary;
        bool looksItalian, looksEnglish;
    };
    const Case cases[] = {
        {"Italian words", italian, true, false},
        {"Debian's English dictionary", english.readAll(), false, true},
        {"noise", QByteArray(4096, '\x93'), false, false},
    };
    auto guard = countingGuard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto verdict = guard->verify(fakeModel(QString::fromLatin1(c.name), c.dictionary));
        EXPECT_EQ(verdict.looksUnlike(QStringLiteral("it-IT")), !c.looksItalian);
        EXPECT_EQ(verdict.looksUnlike(QStringLiteral("en_US.UTF-8")), !c.looksEnglish);
        EXPECT_FALSE(verdict.looksUnlike(QStringLiteral("de-DE"))) << "a language without its list is not judged";
    }
}

// Without the guard each of these would take down the process that loads it:
// PocketSphinx dies by SIGSEGV on the cut "mdef".
TEST_F(SpeechModelGuardTest, ABrokenModelInPlaceIsRefusedBeforeTheRecogniserLoadsIt)
{
    ASSERT_TRUE(hasDebianEnglishModel()) << "pocketsphinx-en-us is installed by scripts/install-deps.sh";
    ASSERT_TRUE(writeCmuPack(path(QStringLiteral("models"))));
    auto guard = realGuard();
    auto registry = std::make_shared<platform::SpeechModelRegistry>(
        platform::SpeechModelFolders{{QStringLiteral("en-US"), path(QStringLiteral("models"))}}, QString(), guard);
    platform::PocketSphinxSpeech speech(registry);
    const auto files = registry->model(QStringLiteral("en-US"));
    ASSERT_TRUE(files);
    EXPECT_EQ(files->acousticModel,
              path(QStringLiteral("models/cmusphinx-en-us-5.2/model_parameters/en-us.cd_cont_2000")));
    const auto started = [&]() -> std::optional<QString> {
        auto run = speech.makeStreamRun(QStringLiteral("en-US"), false, 8);
        try {
            runToCompletion(run->start(), std::chrono::milliseconds(180'000));
        } catch (const platform::SpeechError& error) {
            return error.description();
        }
        runToCompletion(run->finalize(), std::chrono::milliseconds(60'000));
        return std::nullopt;
    };
    EXPECT_EQ(started(), std::nullopt);
    EXPECT_EQ(checks, 1);

    struct Damage {
        const char* name;
        QString file;
        std::function<void(const QString&)> make;
        Kind kind;
    };
    const auto noise = [](qint64 bytes) {
        return [bytes](const QString& path) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            QByteArray data(bytes, '\0');
            for (qint64 i = 0; i < bytes; ++i)
                data[i] = char((i * 7919 + 13) % 251);
            file.write(data);
        };
    };
    const Damage damages[] = {
        {"an mdef cut short", files->acousticModel + QStringLiteral("/mdef"),
         [](const QString& path) { ASSERT_TRUE(QFile(path).resize(100000)); }, Kind::modelCrashed},
        {"a dictionary of noise", files->dictionary, noise(200000), Kind::unknownPhones},
        {"a language model of noise", files->languageModel, noise(300000), Kind::languageModelFailed},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const QString kept = path(QStringLiteral("kept"));
        QFile::remove(kept);
        ASSERT_TRUE(QFile::copy(damage.file, kept));
        damage.make(damage.file);
        EXPECT_EQ(registry->status(QStringLiteral("en-US")), platform::SpeechAssetStatus::installed)
            << "changed files are not known broken until checked";

        const std::optional<QString> refused = started();
        ASSERT_TRUE(refused) << "the run started on a broken model";
        const SpeechModelError expected(damage.kind, QStringList{QDir::toNativeSeparators(damage.file)});
        EXPECT_TRUE(refused->contains(expected.description().section(damage.file, 0, 0).left(20)))
            << refused->toStdString();
        EXPECT_TRUE(refused->contains(damage.kind == Kind::modelCrashed ? files->acousticModel : damage.file))
            << "named by the file the user has: " << refused->toStdString();
        // Known broken now: no recording tries it again until its files change.
        EXPECT_EQ(registry->status(QStringLiteral("en-US")), platform::SpeechAssetStatus::unsupported);
        const auto problem = registry->problem(QStringLiteral("en-US"));
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->kind(), damage.kind);
        // The recogniser has the locale's model, damaged: a transcriber asking for it is told so, not that
        // there is none.
        EXPECT_EQ(speech.supportedLocale(QStringLiteral("en_US.UTF-8")), QStringLiteral("en-US"));
        EXPECT_EQ(speech.assetStatus(QStringLiteral("en-US")), platform::SpeechAssetStatus::supported);
        try {
            runToCompletion(speech.installAssets(QStringLiteral("en-US")));
            ADD_FAILURE() << "installed";
        } catch (const SpeechModelError& error) {
            EXPECT_EQ(error.kind(), damage.kind);
        }

        ASSERT_TRUE(QFile::remove(damage.file));
        ASSERT_TRUE(QFile::copy(kept, damage.file));
        EXPECT_EQ(registry->status(QStringLiteral("en-US")), platform::SpeechAssetStatus::installed);
    }
    const int before = checks;
    EXPECT_EQ(started(), std::nullopt) << "the model as it was, known good by its contents";
    EXPECT_EQ(checks, before);
}

// What the user reads of a damaged model is the file, in the interface's
// words; PocketSphinx's own line (English, quoting the broken bytes) is for
// the log. Each file of the acoustic model, rewritten in place by noise of its
// size: PocketSphinx reads one file at a time, and the check names the one it
// had open when it gave up. A "feat.params" of noise reads as no settings at
// all, which the acoustic model's own files then contradict: no one file is
// to blame, and the folder is named.
TEST_F(SpeechModelGuardTest, AFileOfTheModelDamagedInPlaceIsNamedInTheInterfacesWords)
{
    ASSERT_TRUE(hasDebianEnglishModel()) << "pocketsphinx-en-us is installed by scripts/install-deps.sh";
    ASSERT_TRUE(writeCmuPack(path(QStringLiteral("model"))));
    const auto files = platform::resolveSpeechModel(path(QStringLiteral("model")));
    ASSERT_TRUE(files);
    const QString folder = QDir::toNativeSeparators(files->acousticModel);
    struct Damage {
        const char* name;
        Kind kind;
        QString named; // empty: the file itself
        QString told;  // with the file for %1
    };
    const QString damaged = QStringLiteral("the speech model's file %1 is damaged or is not a PocketSphinx file");
    const Damage damages[] = {
        {"mdef", Kind::damagedFile, {}, damaged},
        {"means", Kind::damagedFile, {}, damaged},
        {"variances", Kind::damagedFile, {}, damaged},
        {"transition_matrices", Kind::damagedFile, {}, damaged},
        {"sendump", Kind::damagedFile, {}, damaged},
        {"feat.params", Kind::modelFailed, folder, QStringLiteral("the recogniser cannot load the model (%1)")},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const QString file = QDir(files->acousticModel).filePath(QString::fromLatin1(damage.name));
        const QString named = damage.named.isEmpty() ? QDir::toNativeSeparators(file) : damage.named;
        const QString kept = path(QStringLiteral("kept"));
        QFile::remove(kept);
        ASSERT_TRUE(QFile::copy(file, kept));
        ASSERT_TRUE(rewriteInPlaceKeepingTimes(file));
        try {
            platform::PocketSphinxSpeech::checkModel(*files, kCheckProgram);
            ADD_FAILURE() << "the check passed";
        } catch (const SpeechModelError& error) {
            EXPECT_EQ(error.kind(), damage.kind) << error.logText().toStdString();
            EXPECT_EQ(error.details(), QStringList{named});
            EXPECT_EQ(error.description(), damage.told.arg(named));
            EXPECT_TRUE(error.logText().contains(QStringLiteral("PocketSphinx: "))) << error.logText().toStdString();
            for (const QChar c : error.logText())
                ASSERT_TRUE(c.isPrint()) << "the log takes no bytes of the file: " << error.logText().toStdString();
        }
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QFile::copy(kept, file));
    }
}

// A dictionary of noise is refused by the check; were it loaded all the same,
// PocketSphinx writes an error for each of its lines (tens of thousands, for
// a dictionary of a real model's size): the log takes a few of them.
TEST_F(SpeechModelGuardTest, PocketSphinxsErrorsOverADictionaryOfNoiseTakeAFewLinesOfTheLog)
{
    ASSERT_TRUE(hasDebianEnglishModel()) << "pocketsphinx-en-us is installed by scripts/install-deps.sh";
    ASSERT_TRUE(writeCmuPack(path(QStringLiteral("model"))));
    const auto files = platform::resolveSpeechModel(path(QStringLiteral("model")));
    ASSERT_TRUE(files);
    ASSERT_TRUE(rewriteInPlaceKeepingTimes(files->dictionary));
    EXPECT_THROW(platform::PocketSphinxSpeech::checkModel(*files, kCheckProgram), SpeechModelError);
    LogCapture log;
    platform::PocketSphinxSpeech::loadModel(*files);
    const qsizetype lines = log.count(QStringLiteral("SpeechRecognizer"), QtWarningMsg);
    EXPECT_GT(lines, 2);
    EXPECT_LE(lines, 21) << log.dump().left(2000).toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SpeechRecognizer"), QtWarningMsg, QStringLiteral("altre")));
}

TEST_F(SpeechModelGuardTest, CmusPackAsItComesInstallsFromItsArchiveWithItsTextLanguageModelReadInBinary)
{
    ASSERT_TRUE(hasDebianEnglishModel()) << "pocketsphinx-en-us is installed by scripts/install-deps.sh";
    CmuPack pack;
    pack.textLanguageModel = true;
    const QString archive = path(QStringLiteral("cmusphinx-en-us-5.2.tar.gz"));
    ASSERT_TRUE(writeArchive(archive, cmuPackEntries(QString(), pack), ArchiveForm::tarGzip));
    auto guard = realGuard();
    const QString target = path(QStringLiteral("speech-models/it-IT"));
    platform::SpeechModelInstallHooks hooks;
    hooks.moved = [&](const QString& from, const QString& to) { guard->moved(from, to); };
    const SpeechModelFiles installed = platform::installSpeechModel(
        archive, target, platform::SpeechArchiveLimits::forArchive(QFileInfo(archive).size()),
        [&](const SpeechModelFiles& files) { guard->verify(files); }, {}, hooks);
    EXPECT_EQ(installed.languageModel, target + QStringLiteral("/cmusphinx-en-us-5.2/etc/en-us.lm"));
    EXPECT_EQ(installed.dictionary, target + QStringLiteral("/cmusphinx-en-us-5.2/etc/en-us.dic"));
    EXPECT_EQ(checks, 1);

    // Known at once where it now lies: the first recording loads it unchecked, from its binary form.
    const auto verdict = guard->knownVerdict(installed);
    ASSERT_TRUE(verdict);
    EXPECT_EQ(verdict->convertedFrom, installed.languageModel);
    EXPECT_TRUE(verdict->files.languageModel.startsWith(records() + QStringLiteral("/converted/")));
    EXPECT_TRUE(verdict->files.languageModel.endsWith(QStringLiteral(".lm.bin")));
    EXPECT_TRUE(verdict->looksUnlike(QStringLiteral("it-IT"))) << "an English model installed as Italian";
    const auto loaded = guard->verify(installed, true);
    EXPECT_EQ(loaded.files, verdict->files);
    EXPECT_EQ(checks, 1);
    platform::PocketSphinxSpeech::loadModel(loaded.files);

    // A language model that does not read is named as the archive has it, never by a temporary folder.
    QList<ArchiveEntry> broken = cmuPackEntries(QString(), pack);
    for (ArchiveEntry& entry : broken) {
        if (entry.name.endsWith(QLatin1String(".lm")))
            entry.data = "\\data\\\nngram 1=zz\n";
    }
    const QString brokenArchive = path(QStringLiteral("broken-pack.tar.gz"));
    ASSERT_TRUE(writeArchive(brokenArchive, broken, ArchiveForm::tarGzip));
    try {
        platform::installSpeechModel(brokenArchive, path(QStringLiteral("speech-models/en-US")),
                                     platform::SpeechArchiveLimits::forArchive(QFileInfo(brokenArchive).size()),
                                     [&](const SpeechModelFiles& files) { guard->verify(files); });
        ADD_FAILURE() << "installed";
    } catch (const SpeechModelError& error) {
        EXPECT_EQ(error.kind(), Kind::languageModelFailed) << error.logText().toStdString();
        EXPECT_EQ(error.detail(), QStringLiteral("broken-pack.tar.gz: cmusphinx-en-us-5.2/etc/en-us.lm"));
        EXPECT_FALSE(error.description().contains(QStringLiteral("unpacking"))) << error.description().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("speech-models/en-US"))));
}

// The binary form of an ARPA text language model is the app's own file, and
// what a decoder loads: it is made again only when the text changes, and a
// decoder never loads it other than as it was made and checked.
TEST_F(SpeechModelGuardTest, TheBinaryFormOfATextLanguageModelIsMadePerTextAndLoadedOnlyAsItWasMade)
{
    ASSERT_TRUE(hasDebianEnglishModel()) << "pocketsphinx-en-us is installed by scripts/install-deps.sh";
    CmuPack pack;
    pack.textLanguageModel = true;
    ASSERT_TRUE(writeCmuPack(path(QStringLiteral("model")), pack));
    const auto files = platform::resolveSpeechModel(path(QStringLiteral("model")));
    ASSERT_TRUE(files);
    int conversions = 0;
    SpeechModelGuard guard(
        records(),
        [this](const SpeechModelFiles& loaded) {
            ++checks;
            platform::PocketSphinxSpeech::checkModel(loaded, kCheckProgram);
        },
        [&](const QString& text, const QString& binary) {
            ++conversions;
            platform::PocketSphinxSpeech::convertLanguageModel(text, binary, kCheckProgram);
        });
    const QString converted = guard.verify(*files).files.languageModel;
    EXPECT_EQ(conversions, 1);

    // An acoustic file and the dictionary changed: checked again, with the binary form the text has.
    QFile dictionary(files->dictionary);
    ASSERT_TRUE(dictionary.open(QIODevice::Append));
    dictionary.write("zzyzx Z IH Z IY K S\n");
    dictionary.close();
    EXPECT_EQ(guard.verify(*files).files.languageModel, converted);
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(conversions, 1);
    // The text changed: made again.
    QFile text(files->languageModel);
    ASSERT_TRUE(text.open(QIODevice::Append));
    text.write("\n");
    text.close();
    const QString remade = guard.verify(*files).files.languageModel;
    EXPECT_EQ(conversions, 2);
    EXPECT_EQ(checks, 3);
    EXPECT_NE(remade, converted);

    // The binary form damaged in place, its times put back: the recogniser
    // would load it next, and PocketSphinx ends the process that does.
    ASSERT_TRUE(rewriteInPlaceKeepingTimes(remade));
    EXPECT_TRUE(guard.knownVerdict(*files)) << "the user's files are as they were";
    const auto loading = guard.verify(*files, true);
    EXPECT_EQ(conversions, 3) << "made again before it is loaded";
    EXPECT_NO_THROW(platform::PocketSphinxSpeech::checkModel(loading.files, kCheckProgram));

    // Forgotten, the model's binary forms go with its records.
    guard.forget(path(QStringLiteral("model")));
    EXPECT_EQ(QDir(records() + QStringLiteral("/converted")).entryList({QStringLiteral("*.lm.bin")}, QDir::Files),
              QStringList());
}

} // namespace
} // namespace talvo::testing
