// A speech model from the vendor's catalogue to its folder: the catalogue's
// rules, the registry that finds a locale's model, the archive's check
// against the catalogue, and the unpacking of archives made in the test,
// honest and hostile. In every failure: its own reason, nothing left beside
// the target, nothing written outside the models' folder.

#include "BuildPaths.h"
#include "Platform/Speech/PocketSphinxSpeech.h"
#include "Platform/Speech/SpeechModelInstall.h"
#include "Platform/Speech/SpeechModelRegistry.h"
#include "Support/Texts.h"
#include "TestSupport/Archives.h"
#include "TestSupport/SpeechModelTrees.h"
#include "TestSupport/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace talvo::testing {
namespace {

using platform::SpeechArchiveLimits;
using platform::SpeechAssetStatus;
using platform::SpeechModelCatalogue;
using platform::SpeechModelError;
using platform::SpeechModelFiles;
using platform::SpeechModelRegistry;
using Kind = SpeechModelError::Kind;
using Type = ArchiveEntry::Type;

const QString kSha = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");

// The files resolveSpeechModel looks for, under `prefix`; their contents mean nothing.
QList<ArchiveEntry> modelShape(const QString& prefix)
{
    return {{prefix + QStringLiteral("acoustic/mdef"), "mdef"},
            {prefix + QStringLiteral("acoustic/feat.params"), "-samprate 16000\n"},
            {prefix + QStringLiteral("it.lm.bin"), "lm"},
            {prefix + QStringLiteral("it.dict"), "ciao C I A O\n"}};
}

// Every file and folder under `root`, relative to it, in name order.
QStringList everythingUnder(const QString& root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(root).relativeFilePath(it.next()));
    found.sort();
    return found;
}

// ---------------------------------------------------------------------------
// The catalogue

TEST(SpeechModelCatalogueText, EachEntryIsUsableOrSetAsideWithItsReason)
{
    const QByteArray text = R"({"models": [
        {"locale": "it_IT", "url": "https://models.example.it/it.tar.gz", "size": 48000000,
         "sha256": "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08"},
        {"locale": "it-IT", "url": "https://other.example.it/second.tar.gz", "size": 1, "sha256": ")"
        + kSha.toLatin1() + R"("},
        {"locale": "de-DE", "url": "http://models.example.it/de.tar.gz", "size": 1, "sha256": ")"
        + kSha.toLatin1() + R"("},
        {"locale": "fr-FR", "url": "file:///etc/passwd", "size": 1, "sha256": ")"
        + kSha.toLatin1() + R"("},
        {"locale": "es-ES", "url": "https://models.example.it/es.tar.gz", "size": -5, "sha256": ")"
        + kSha.toLatin1() + R"("},
        {"locale": "pt-PT", "url": "https://models.example.it/pt.tar.gz", "size": 1, "sha256": "abc"},
        {"locale": "nl-NL", "url": "https://models.example.it/nl.tar.gz", "size": "big"},
        {"locale": "de-AT", "url": "https://mario:s3greto@models.example.it/de.tar.gz?token=t0ken", "size": 1,
         "sha256": ")"
        + kSha.toLatin1() + R"("},
        {"locale": "fr-CH", "url": "http://mario:s3greto@models.example.it/fr.tar.gz", "size": 1, "sha256": ")"
        + kSha.toLatin1() + R"("},
        {"url": "https://models.example.it/none.tar.gz"}
    ]})";
    const SpeechModelCatalogue catalogue = SpeechModelCatalogue::read(text);
    const auto italian = catalogue.offer(QStringLiteral("it-IT"));
    ASSERT_TRUE(italian);
    EXPECT_EQ(italian->url, QStringLiteral("https://models.example.it/it.tar.gz")) << "the first entry counts";
    EXPECT_EQ(italian->size, 48000000);
    EXPECT_EQ(italian->sha256, kSha) << "kept in lower case";
    EXPECT_EQ(catalogue.offer(QStringLiteral("it")), italian) << "a bare language finds its locale";
    struct Refused {
        const char* locale;
        std::optional<Kind> kind;
    };
    const Refused refused[] = {{"de-DE", Kind::insecureAddress},
                               {"fr-FR", Kind::insecureAddress},
                               {"es-ES", Kind::badOffer},
                               {"pt-PT", Kind::badOffer},
                               {"de-AT", Kind::addressWithSecret},
                               {"fr-CH", Kind::addressWithSecret},
                               {"nl-NL", std::nullopt},
                               {"en-US", std::nullopt}};
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.locale);
        EXPECT_FALSE(catalogue.offer(QString::fromLatin1(r.locale)));
        const auto refusal = catalogue.refusal(QString::fromLatin1(r.locale));
        EXPECT_EQ(refusal ? std::optional(refusal->kind()) : std::nullopt, r.kind);
        // A reason shows where the entry points, never what it carries for a login.
        if (refusal) {
            for (const QString& said : {refusal->description(), refusal->logText()}) {
                EXPECT_FALSE(said.contains(QStringLiteral("s3greto")) || said.contains(QStringLiteral("t0ken"))
                             || said.contains(QStringLiteral("mario")))
                    << said.toStdString();
                if (r.kind == Kind::addressWithSecret || QByteArray(r.locale) == "de-DE") {
                    EXPECT_TRUE(said.contains(QStringLiteral("models.example.it"))) << said.toStdString();
                }
            }
        }
    }
}

TEST(SpeechModelCatalogueText, AnUnreadableCatalogueFailsWithItsOwnError)
{
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
    const QByteArray cases[] = {
        "<html>not found</html>",
        R"({"models": )",
        R"({"other": []})",
        R"([{"locale": "it-IT"}])",
        QByteArray(SpeechModelCatalogue::maxCatalogueBytes + 1, ' '),
    };
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.left(40).toStdString());
        try {
            SpeechModelCatalogue::read(text);
            ADD_FAILURE() << "read";
        } catch (const SpeechModelError& error) {
            EXPECT_EQ(error.kind(), Kind::catalogueUnreadable);
            EXPECT_FALSE(error.description().startsWith(QStringLiteral("capture."))) << "text missing";
        }
    }
}

// ---------------------------------------------------------------------------
// The registry

class SpeechModelRegistryTest : public TempFolderTest {
protected:
    void model(const QString& relative)
    {
        for (const ArchiveEntry& file : modelShape(relative + QLatin1Char('/')))
            writeFile(file.name, file.data);
    }
};

TEST_F(SpeechModelRegistryTest, TheChosenFolderThenTheConfiguredOneThenTheInstalledOne)
{
    SpeechModelRegistry registry({{QStringLiteral("it-IT"), path(QStringLiteral("configured"))}},
                                 path(QStringLiteral("installed")));
    const QString it = QStringLiteral("it-IT");
    EXPECT_EQ(registry.folders(it),
              (QStringList{path(QStringLiteral("configured")), path(QStringLiteral("installed/it-IT"))}));
    EXPECT_EQ(registry.status(it), SpeechAssetStatus::unsupported);
    EXPECT_FALSE(registry.supportedLocale(it));

    model(QStringLiteral("installed/it-IT"));
    EXPECT_EQ(registry.modelFolder(it), path(QStringLiteral("installed/it-IT")));
    EXPECT_EQ(registry.supportedLocale(QStringLiteral("it_IT.UTF-8")), it);
    model(QStringLiteral("configured"));
    EXPECT_EQ(registry.modelFolder(it), path(QStringLiteral("configured")));
    model(QStringLiteral("mine"));
    registry.setChosenFolder(it, path(QStringLiteral("mine")));
    EXPECT_EQ(registry.modelFolder(it), path(QStringLiteral("mine")));
    EXPECT_EQ(registry.status(it), SpeechAssetStatus::installed);

    // Folders that go away read as no model, never as an error.
    for (const char* gone : {"mine", "configured", "installed"})
        ASSERT_TRUE(QDir(path(QString::fromLatin1(gone))).removeRecursively());
    EXPECT_FALSE(registry.model(it));
    EXPECT_EQ(registry.status(it), SpeechAssetStatus::unsupported);
}

TEST_F(SpeechModelRegistryTest, AnOfferIsSupportedUntilItsModelIsIn)
{
    SpeechModelRegistry registry({}, path(QStringLiteral("installed")));
    const QString it = QStringLiteral("it-IT");
    registry.setOffers(SpeechModelCatalogue::read(R"({"models": [{"locale": "it-IT", "url": "https://m.example/it",
                                                   "size": 10, "sha256": ")"
                                                  + kSha.toLatin1() + R"("}]})"));
    EXPECT_EQ(registry.supportedLocale(QStringLiteral("it")), it);
    EXPECT_EQ(registry.status(it), SpeechAssetStatus::supported);
    registry.setDownloading(it, true);
    EXPECT_EQ(registry.status(it), SpeechAssetStatus::downloading);
    model(QStringLiteral("installed/it-IT"));
    EXPECT_EQ(registry.status(it), SpeechAssetStatus::installed);
    EXPECT_EQ(registry.status(QStringLiteral("de-DE")), SpeechAssetStatus::unsupported);
}

// ---------------------------------------------------------------------------
// The archive against the catalogue

class SpeechModelInstallTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("models"))));
        writeFile(QStringLiteral("outside/keep.txt"), "mine");
    }

    QString archive(const QList<ArchiveEntry>& entries, ArchiveForm form = ArchiveForm::tarGzip)
    {
        const QString file = path(QStringLiteral("archive-%1").arg(++made_));
        EXPECT_TRUE(writeArchive(file, entries, form));
        return file;
    }

    QString target() const { return path(QStringLiteral("models/it-IT")); }

    // Nothing beside the target, nothing new outside the models' folder.
    void expectNothingLeft(const QStringList& modelsBefore)
    {
        EXPECT_EQ(everythingUnder(path(QStringLiteral("models"))), modelsBefore);
        EXPECT_EQ(everythingUnder(path(QStringLiteral("outside"))), QStringList{QStringLiteral("keep.txt")});
        EXPECT_EQ(QDir(folder())
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                      .filter(QStringLiteral("escape")),
                  QStringList{});
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/talvo-escape")));
    }

    int checks = 0;
    platform::SpeechModelCheck countingCheck = [this](const SpeechModelFiles&) { ++checks; };

private:
    int made_ = 0;
};

TEST_F(SpeechModelInstallTest, TheArchiveMustBeTheCataloguesBeforeAnythingIsUnpacked)
{
    const QString file = archive(modelShape(QString()));
    const qint64 size = QFileInfo(file).size();
    const QString sha = sha256Of(file);
    struct Case {
        const char* name;
        qint64 size;
        QString sha;
        std::optional<Kind> failure;
    };
    QString wrongSha = sha;
    wrongSha[0] = wrongSha[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    const Case cases[] = {
        {"as listed", size, sha, std::nullopt},
        {"the checksum in capitals", size, sha.toUpper(), std::nullopt},
        {"a size that lies, larger", size + 1, sha, Kind::sizeMismatch},
        {"a size that lies, smaller", size - 1, sha, Kind::sizeMismatch},
        {"another archive's checksum", size, wrongSha, Kind::checksumMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Kind> failure;
        try {
            platform::verifySpeechArchive(file, c.size, c.sha);
        } catch (const SpeechModelError& error) {
            failure = error.kind();
        }
        EXPECT_EQ(failure, c.failure);
    }
    // A download cut short is shorter than the catalogue says.
    QFile cut(file);
    ASSERT_TRUE(cut.resize(size / 2));
    EXPECT_THROW(platform::verifySpeechArchive(file, size, sha), SpeechModelError);
}

TEST_F(SpeechModelInstallTest, AModelArrivesInItsFolderWithOneRenameAndIsLoadedOnce)
{
    for (const ArchiveForm form : {ArchiveForm::tarGzip, ArchiveForm::tarBzip2, ArchiveForm::tar, ArchiveForm::zip}) {
        SCOPED_TRACE(int(form));
        // Wrapped in a folder of its own, as archives usually are; an earlier, broken folder is replaced.
        writeFile(QStringLiteral("models/it-IT/old.txt"), "broken");
        checks = 0;
        const std::optional<SpeechModelFiles> installed =
            platform::installSpeechModel(archive(modelShape(QStringLiteral("cmusphinx-it/")), form), target(),
                                         SpeechArchiveLimits::forArchive(1000), countingCheck);
        EXPECT_EQ(checks, 1);
        // The archive's tree as it comes: the model is found in it where it lies.
        EXPECT_EQ(everythingUnder(path(QStringLiteral("models"))),
                  (QStringList{QStringLiteral("it-IT"), QStringLiteral("it-IT/cmusphinx-it"),
                               QStringLiteral("it-IT/cmusphinx-it/acoustic"),
                               QStringLiteral("it-IT/cmusphinx-it/acoustic/feat.params"),
                               QStringLiteral("it-IT/cmusphinx-it/acoustic/mdef"),
                               QStringLiteral("it-IT/cmusphinx-it/it.dict"),
                               QStringLiteral("it-IT/cmusphinx-it/it.lm.bin")}));
        EXPECT_EQ(installed, platform::resolveSpeechModel(target()));
        ASSERT_TRUE(installed);
        EXPECT_EQ(installed->acousticModel, target() + QStringLiteral("/cmusphinx-it/acoustic"));
    }
    // A model at the archive's top level needs no folder of its own.
    ASSERT_TRUE(QDir(target()).removeRecursively());
    platform::installSpeechModel(archive(modelShape(QStringLiteral("./"))), target(),
                                 SpeechArchiveLimits::forArchive(1000), countingCheck);
    EXPECT_TRUE(platform::resolveSpeechModel(target()));
}

TEST_F(SpeechModelInstallTest, AHostileOrBrokenArchiveIsRefusedAndLeavesNothing)
{
    QList<ArchiveEntry> model = modelShape(QStringLiteral("m/"));
    const auto with = [&](QList<ArchiveEntry> extra) {
        QList<ArchiveEntry> entries = model;
        entries.append(extra);
        return entries;
    };
    struct Case {
        const char* name;
        QList<ArchiveEntry> entries;
        ArchiveForm form;
        Kind kind;
    };
    const QList<Case> cases{
        {"a path that climbs out", with({{QStringLiteral("../escape.txt"), "x"}}), ArchiveForm::tarGzip,
         Kind::unsafeArchive},
        {"a path that climbs out from inside", with({{QStringLiteral("m/../../escape.txt"), "x"}}),
         ArchiveForm::tarGzip, Kind::unsafeArchive},
        {"an absolute path", with({{QStringLiteral("/tmp/talvo-escape"), "x"}}), ArchiveForm::tarGzip,
         Kind::unsafeArchive},
        {"a symbolic link out", with({{QStringLiteral("m/escape"), {}, Type::symlink, QStringLiteral("/etc")}}),
         ArchiveForm::tarGzip, Kind::unsafeArchive},
        {"a file written through a link",
         {{QStringLiteral("escape"), {}, Type::symlink, QStringLiteral("..")},
          {QStringLiteral("escape/escape.txt"), "x"}},
         ArchiveForm::tar,
         Kind::unsafeArchive},
        {"a hard link", with({{QStringLiteral("m/escape"), {}, Type::hardlink, QStringLiteral("/etc/passwd")}}),
         ArchiveForm::tarGzip, Kind::unsafeArchive},
        {"a device node", with({{QStringLiteral("m/null"), {}, Type::characterDevice}}), ArchiveForm::tarGzip,
         Kind::unsafeArchive},
        {"a named pipe", with({{QStringLiteral("m/pipe"), {}, Type::fifo}}), ArchiveForm::tar, Kind::unsafeArchive},
        {"the same file twice", with({{QStringLiteral("m/it.dict"), "again"}}), ArchiveForm::tarGzip,
         Kind::unsafeArchive},
        // A tiny archive that announces 32 MiB: refused before a byte is written.
        {"a bomb that says its size", with({{QStringLiteral("m/zeros"), {}, Type::file, {}, true, 32 << 20}}),
         ArchiveForm::tarGzip, Kind::tooLarge},
        // The same as a zip that keeps its sizes to the end: refused as the bytes pile up.
        {"a bomb that hides its size", with({{QStringLiteral("m/zeros"), {}, Type::file, {}, false, 32 << 20}}),
         ArchiveForm::zip, Kind::tooLarge},
        {"no model inside", {{QStringLiteral("README"), "read me"}}, ArchiveForm::tarGzip, Kind::noModelInArchive},
        {"a model deeper than the search goes", modelShape(QStringLiteral("1/2/3/4/5/")), ArchiveForm::tarGzip,
         Kind::modelTooDeep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = archive(c.entries, c.form);
        // The limits of the archive's real size: a bomb is small.
        const SpeechArchiveLimits limits = SpeechArchiveLimits::forArchive(QFileInfo(file).size());
        checks = 0;
        try {
            platform::installSpeechModel(file, target(), limits, countingCheck);
            ADD_FAILURE() << "installed";
        } catch (const SpeechModelError& error) {
            EXPECT_EQ(error.kind(), c.kind) << error.logText().toStdString();
            EXPECT_FALSE(error.description().startsWith(QStringLiteral("capture."))) << "text missing";
        }
        EXPECT_EQ(checks, 0) << "nothing is loaded from a refused archive";
        expectNothingLeft({});
    }
}

// Said in the interface's words, libarchive's own (English) kept for the log.
TEST_F(SpeechModelInstallTest, ABrokenFileOrATruncatedArchiveIsUnreadable)
{
    writeFile(QStringLiteral("noise"), QByteArray(4096, '\x7f'));
    QList<ArchiveEntry> big = modelShape(QStringLiteral("m/"));
    big.append({QStringLiteral("m/it.lm.DMP"), noiseBytes(200000)});
    const auto cutShort = [&](ArchiveForm form) {
        const QString whole = archive(big, form);
        QFile cut(whole);
        EXPECT_TRUE(cut.resize(QFileInfo(whole).size() / 2));
        return whole;
    };
    struct Case {
        const char* name;
        QString file;
        QString told;
        const char* libarchive;
    };
    const Case cases[] = {
        {"not an archive", path(QStringLiteral("noise")), QStringLiteral("it is not a tar or zip archive"),
         "Unrecognized archive format"},
        {"a tar cut short", cutShort(ArchiveForm::tar), QStringLiteral("it is damaged or cut short"),
         "Truncated tar archive"},
        {"a .tar.gz cut short", cutShort(ArchiveForm::tarGzip), QStringLiteral("it is damaged or cut short"),
         "truncated gzip input"},
        {"a file that is not there", path(QStringLiteral("gone.tar.gz")), QStringLiteral("the file does not open"),
         "Failed to open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            platform::installSpeechModel(c.file, target(), SpeechArchiveLimits::forArchive(1000), countingCheck);
            ADD_FAILURE() << "installed";
        } catch (const SpeechModelError& error) {
            EXPECT_EQ(error.kind(), Kind::unreadableArchive) << error.logText().toStdString();
            EXPECT_EQ(error.description(), QStringLiteral("the model's archive cannot be read (%1)").arg(c.told));
            EXPECT_TRUE(error.logText().startsWith(QStringLiteral("il pacchetto del modello non si legge (")))
                << error.logText().toStdString();
            EXPECT_TRUE(error.logText().contains(QLatin1String(c.libarchive))) << error.logText().toStdString();
        }
        expectNothingLeft({});
    }
}

TEST_F(SpeechModelInstallTest, TooManyEntriesAreRefused)
{
    QList<ArchiveEntry> entries = modelShape(QStringLiteral("m/"));
    for (int i = 0; i < 8; ++i)
        entries.append({QStringLiteral("m/extra-%1").arg(i), "x"});
    SpeechArchiveLimits limits;
    limits.maxEntries = 10;
    try {
        platform::installSpeechModel(archive(entries), target(), limits, countingCheck);
        ADD_FAILURE() << "installed";
    } catch (const SpeechModelError& error) {
        EXPECT_EQ(error.kind(), Kind::tooManyEntries);
    }
    expectNothingLeft({});
}

TEST(SpeechModelWriteFailure, TheDisksRefusalsAreSaidInTheInterfacesLanguage)
{
    struct Case {
        int error;
        const char* english;
        const char* italian;
    };
    const Case cases[] = {
        {ENOSPC, "the disk is full", "il disco è pieno"},
        {EROFS, "the disk is read-only", "il disco è di sola lettura"},
        {EACCES, "you may not write here", "non hai il permesso di scrivere qui"},
        {EDQUOT, "your space on this disk is used up", "lo spazio concesso su questo disco è esaurito"},
    };
    for (const QLocale::Language language : {QLocale::English, QLocale::Italian}) {
        ASSERT_TRUE(loadInterfaceTexts(QLocale(language)));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.error);
            const SpeechModelError error = platform::writeFailure(c.error, QStringLiteral("/models/it-IT"));
            EXPECT_EQ(error.kind(), Kind::writeFailed);
            EXPECT_TRUE(
                error.description().contains(QString::fromUtf8(language == QLocale::English ? c.english : c.italian)))
                << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(QStringLiteral("/models/it-IT")));
            EXPECT_TRUE(error.logText().contains(QString::fromUtf8(c.italian))) << "the log is Italian";
        }
    }
    // What the app has no words of its own for keeps the system's.
    EXPECT_TRUE(platform::writeFailure(EIO).description().contains(QString::fromLocal8Bit(std::strerror(EIO))));
}

// PocketSphinx ends the process that loads such a model: the check runs in one of its own.
TEST_F(SpeechModelInstallTest, AModelTheRecogniserCannotLoadIsRefused)
{
    // The shape of a model with nothing PocketSphinx can read in it.
    try {
        platform::installSpeechModel(archive(modelShape(QStringLiteral("m/"))), target(),
                                     SpeechArchiveLimits::forArchive(1000), [](const SpeechModelFiles& files) {
                                         platform::PocketSphinxSpeech::checkModel(
                                             files, QString::fromUtf8(TALVO_SPEECH_MODEL_CHECK));
                                     });
        ADD_FAILURE() << "installed";
    } catch (const SpeechModelError& error) {
        EXPECT_EQ(error.kind(), Kind::damagedFile) << error.logText().toStdString();
        EXPECT_TRUE(error.detail().endsWith(QStringLiteral(": m/acoustic/mdef"))) << error.detail().toStdString();
    }
    expectNothingLeft({});
}

TEST_F(SpeechModelInstallTest, AWriteThatFailsMidwayLeavesNoHalfModel)
{
    // The disk filling, as the writer sees it: a write refused past a size.
    QList<ArchiveEntry> entries = modelShape(QStringLiteral("m/"));
    entries.append({QStringLiteral("m/it.lm.DMP"), {}, Type::file, {}, true, 4 << 20});
    const QString file = archive(entries);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 1 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::optional<Kind> failure;
    try {
        platform::installSpeechModel(file, target(), SpeechArchiveLimits::forArchive(QFileInfo(file).size()),
                                     countingCheck);
    } catch (const SpeechModelError& error) {
        failure = error.kind();
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(failure, Kind::writeFailed);
    expectNothingLeft({});
}

TEST_F(SpeechModelInstallTest, ACancelledInstallationAndLeftoversOfACrashLeaveNothing)
{
    CancellationSource cancel;
    cancel.cancel();
    EXPECT_THROW(platform::installSpeechModel(archive(modelShape(QStringLiteral("m/"))), target(),
                                              SpeechArchiveLimits::forArchive(1000), countingCheck, cancel.token()),
                 SpeechModelError);
    expectNothingLeft({});
    // What a crash in the middle of an installation left.
    writeFile(QStringLiteral("models/.it-IT.unpacking-00ff/m/it.dict"), "half");
    writeFile(QStringLiteral("models/.it-IT.previous-00ee/it.dict"), "old");
    platform::removeInstallLeftovers(target());
    expectNothingLeft({});
}

} // namespace
} // namespace talvo::testing
