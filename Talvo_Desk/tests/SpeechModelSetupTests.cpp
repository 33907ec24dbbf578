// How the live locale's speech model comes to this machine, against a
// loopback HTTPS stand-in of the vendor's site and a models folder of the
// test's own: the catalogue read, the model installed on request with its
// progress, and every way the catalogue or the download can go wrong; the
// download cut off by a quit and continued next time, a cancel, and a model
// folder the user already has. In every failure: its reason in the
// interface's language, nothing half-installed, nothing outside the models'
// folder, and the setup usable again.

#include "SpeechModelFixture.h"

#include "MeetingDocumentTestSupport.h"

#include "MeetingCapture/Transcription/LiveTranscriber.h"
#include "Support/Texts.h"
#include "TestSupport/TestClock.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

namespace talvo::desk::testing {
namespace {

using platform::SpeechAssetStatus;
using talvo::testing::ArchiveEntry;
using talvo::testing::ArchiveForm;
using talvo::testing::FakeReply;
using Step = SpeechModelSetup::Step;

// Every file and folder under `root`, relative to it, in name order.
QStringList filesUnder(const QString& root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(root).relativeFilePath(it.next()));
    found.sort();
    return found;
}

class SpeechModelSetupTest : public document_tests::SettingsFolderTest {
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
        writeFile(QStringLiteral("elsewhere/keep.txt"), "mine");
    }

    QString models() const { return path(QStringLiteral("speech-models")); }
    QString target() const { return models() + QStringLiteral("/it-IT"); }

    QString archive(const QList<ArchiveEntry>& entries, ArchiveForm form = ArchiveForm::tarGzip)
    {
        const QString file = path(QStringLiteral("made-%1.tar.gz").arg(++made_));
        EXPECT_TRUE(talvo::testing::writeArchive(file, entries, form));
        return file;
    }

    std::unique_ptr<SpeechModelRig> rig(const QUrl& catalogue)
    {
        return std::make_unique<SpeechModelRig>(models(), catalogue, appSettings.get(), &clock,
                                                [this](const platform::SpeechModelFiles&) { ++checks; });
    }

    // Nothing half-installed, nothing outside the models' folder.
    void expectNoModelLeft(const QStringList& downloads = {})
    {
        EXPECT_FALSE(QFileInfo::exists(target()));
        QStringList expected;
        if (QFileInfo::exists(models() + QStringLiteral("/.downloads")))
            expected.append(QStringLiteral(".downloads"));
        for (const QString& name : downloads)
            expected.append(QStringLiteral(".downloads/") + name);
        EXPECT_EQ(filesUnder(models()), expected);
        EXPECT_EQ(filesUnder(path(QStringLiteral("elsewhere"))), QStringList{QStringLiteral("keep.txt")});
    }

    // The words of a reason before its detail.
    static QString reasonWords(platform::SpeechModelError::Kind kind)
    {
        return platform::SpeechModelError(kind, QStringLiteral("\x01")).description().section(QChar(1), 0, 0);
    }

    // "The speech model is not ready: <why>", the live transcriber's own words.
    static QString failureOf(const platform::SpeechModelError& why)
    {
        return capture::LiveTranscriberError(capture::LiveTranscriberError::Kind::modelDownloadFailed,
                                             why.description())
            .description();
    }

    talvo::testing::TestClock clock;
    SpeechModelSite site;
    int checks = 0;

private:
    int made_ = 0;
};

TEST_F(SpeechModelSetupTest, TheOfferedModelIsInstalledOnRequestWithItsProgress)
{
    site.offer(archive(speechModelShape(QStringLiteral("cmusphinx-it/"))));
    auto r = rig(site.catalogue());
    SpeechModelSetup& setup = *r->setup;
    int modelsChanged = 0;
    QObject::connect(&setup, &SpeechModelSetup::modelsChanged, [&] { ++modelsChanged; });
    EXPECT_EQ(setup.status(), SpeechAssetStatus::unsupported) << "nothing is known before the catalogue";

    setup.readCatalogue();
    ASSERT_TRUE(r->settle());
    EXPECT_EQ(setup.status(), SpeechAssetStatus::supported);
    ASSERT_TRUE(setup.offer());
    EXPECT_EQ(setup.offer()->size, site.archive.size());
    EXPECT_FALSE(setup.catalogueProblem());
    EXPECT_EQ(site.archiveRequests.load(), 0) << "reading the catalogue downloads no model";

    QList<qint64> seen;
    QObject::connect(&setup, &SpeechModelSetup::changed, [&] {
        if (setup.step() == Step::downloading)
            seen.append(setup.receivedBytes());
    });
    setup.install();
    EXPECT_EQ(setup.step(), Step::downloading);
    EXPECT_EQ(setup.status(), SpeechAssetStatus::downloading);
    EXPECT_EQ(setup.totalBytes(), site.archive.size());
    ASSERT_TRUE(r->settle());
    EXPECT_FALSE(setup.failure()) << setup.failure().value_or(QString()).toStdString();
    EXPECT_EQ(setup.status(), SpeechAssetStatus::installed);
    EXPECT_EQ(setup.modelFolder(), target());
    EXPECT_TRUE(setup.installedHere());
    EXPECT_EQ(checks, 1) << "loaded once before it is put in place";
    EXPECT_EQ(setup.receivedBytes(), site.archive.size());
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(modelsChanged, 3) << "the catalogue, the download's start and the model's arrival";
    EXPECT_EQ(filesUnder(models()),
              (QStringList{QStringLiteral(".downloads"), QStringLiteral("it-IT"), QStringLiteral("it-IT/acoustic"),
                           QStringLiteral("it-IT/acoustic/feat.params"), QStringLiteral("it-IT/acoustic/mdef"),
                           QStringLiteral("it-IT/it.dict"), QStringLiteral("it-IT/it.lm.bin")}))
        << "the archive goes once the model is in";
}

TEST_F(SpeechModelSetupTest, ACatalogueThatCannotServeLeavesTheLocaleAsItWas)
{
    const QString good = archive(speechModelShape(QString()));
    struct Case {
        const char* name;
        std::function<void(SpeechModelSite&)> serve;
        QString problemHolds;
    };
    const QList<Case> cases{
        {"not JSON", [](SpeechModelSite& s) { s.serveCatalogue("<html>Pagina non trovata</html>"); },
         QStringLiteral("the list of speech models cannot be read")},
        {"an http address",
         [](SpeechModelSite& s) {
             s.serveCatalogue(R"({"models": [{"locale": "it-IT", "url": "http://models.example.it/it.tar.gz",)"
                              R"( "size": 100, "sha256": ")"
                              + QByteArray(64, 'a') + R"("}]})");
         },
         QStringLiteral("http://models.example.it/it.tar.gz")},
        {"a file address",
         [](SpeechModelSite& s) {
             s.serveCatalogue(R"({"models": [{"locale": "it-IT", "url": "file:///etc/passwd", "size": 100,)"
                              R"( "sha256": ")"
                              + QByteArray(64, 'a') + R"("}]})");
         },
         QStringLiteral("file:///etc/passwd")},
        {"another locale only", [&](SpeechModelSite& s) { s.offer(good, QStringLiteral("en-US")); },
         QStringLiteral("it-IT")},
        {"a server error",
         [](SpeechModelSite& s) {
             s.server.route("GET", QString::fromLatin1(SpeechModelSite::cataloguePath))
                 .reply(FakeReply::text(500, "boom"));
         },
         QStringLiteral("500")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpeechModelSite here;
        c.serve(here);
        auto r = rig(here.catalogue());
        SpeechModelSetup& setup = *r->setup;
        setup.readCatalogue();
        ASSERT_TRUE(r->settle());
        ASSERT_TRUE(setup.catalogueProblem());
        EXPECT_TRUE(setup.catalogueProblem()->contains(c.problemHolds)) << setup.catalogueProblem()->toStdString();
        EXPECT_FALSE(setup.catalogueProblem()->startsWith(QStringLiteral("capture."))) << "text missing";
        EXPECT_EQ(setup.status(), SpeechAssetStatus::unsupported);
        setup.install();
        EXPECT_FALSE(setup.isBusy()) << "nothing offered, nothing installed";
        EXPECT_EQ(here.archiveRequests.load(), 0);
        expectNoModelLeft();

        // A model already in its folder still serves, whatever the catalogue says.
        for (const ArchiveEntry& file : speechModelShape(QStringLiteral("speech-models/it-IT/")))
            writeFile(file.name, file.data);
        EXPECT_EQ(setup.status(), SpeechAssetStatus::installed);
        ASSERT_TRUE(QDir(target()).removeRecursively());
    }
}

TEST_F(SpeechModelSetupTest, AWrongDownloadSaysWhyAndLeavesNoHalfModel)
{
    using Kind = platform::SpeechModelError::Kind;
    const QString good = archive(speechModelShape(QStringLiteral("m/")));
    const qint64 size = QFileInfo(good).size();
    QList<ArchiveEntry> bomb = speechModelShape(QStringLiteral("m/"));
    bomb.append({QStringLiteral("m/zeros"), {}, ArchiveEntry::Type::file, {}, false, qint64(64) << 20});
    const QString bombFile = archive(bomb, ArchiveForm::zip);
    QList<ArchiveEntry> escaping = speechModelShape(QStringLiteral("m/"));
    escaping.append({QStringLiteral("../../elsewhere/planted.txt"), "x"});
    const QString escapingFile = archive(escaping);
    struct Case {
        const char* name;
        QString file;
        std::optional<qint64> listedSize;
        std::optional<QString> listedSha;
        std::function<void(SpeechModelSite&)> alter;
        std::optional<Kind> kind;   // the failure's reason; none: a transfer's own words
        bool keepsDownload = false; // continued next time
    };
    const QList<Case> cases{
        {"a checksum that does not match",
         good,
         std::nullopt,
         QString(64, QLatin1Char('0')),
         {},
         Kind::checksumMismatch},
        {"a size that lies (the file is longer)", good, size - 10, std::nullopt, {}, std::nullopt},
        {"a size that lies (the file is shorter)", good, size + 10, std::nullopt, {}, Kind::sizeMismatch},
        {"a server error", good, std::nullopt, std::nullopt,
         [](SpeechModelSite& s) {
             s.server.route("GET", QString::fromLatin1(SpeechModelSite::archivePath))
                 .reply(FakeReply::text(500, "boom"));
         },
         std::nullopt, true},
        {"a download cut short", good, std::nullopt, std::nullopt,
         [](SpeechModelSite& s) {
             s.server.route("GET", QString::fromLatin1(SpeechModelSite::archivePath))
                 .reply(FakeReply::bytes(200, s.archive.left(s.archive.size() / 2), "application/gzip")
                            .cutAfterSendingBody());
         },
         std::nullopt, true},
        {"an archive without a model",
         archive({{QStringLiteral("README"), "no model"}}),
         std::nullopt,
         std::nullopt,
         {},
         Kind::noModelInArchive},
        {"a zip bomb", bombFile, std::nullopt, std::nullopt, {}, Kind::tooLarge},
        {"a path out of the folder", escapingFile, std::nullopt, std::nullopt, {}, Kind::unsafeArchive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpeechModelSite here;
        here.offer(c.file, QStringLiteral("it-IT"), c.listedSize, c.listedSha);
        if (c.alter)
            c.alter(here);
        auto r = rig(here.catalogue());
        SpeechModelSetup& setup = *r->setup;
        setup.readCatalogue();
        ASSERT_TRUE(r->settle());
        setup.install();
        ASSERT_TRUE(r->settle());
        ASSERT_TRUE(setup.failure()) << "installed";
        const QString prefix = text("capture.error.speech.downloadFailed %@", QString()).trimmed();
        EXPECT_TRUE(setup.failure()->startsWith(prefix)) << setup.failure()->toStdString();
        EXPECT_TRUE(setup.failure()->contains(reasonWords(c.kind.value_or(Kind::download))))
            << setup.failure()->toStdString();
        EXPECT_EQ(setup.status(), SpeechAssetStatus::supported) << "still offered, to try again";
        EXPECT_EQ(checks, 0);
        const QString kept = setup.offer()->sha256 + QStringLiteral(".part");
        expectNoModelLeft(c.keepsDownload ? QStringList{kept} : QStringList{});
        QDir(models()).removeRecursively();
    }
}

TEST_F(SpeechModelSetupTest, AStalledServerFailsOnTheClock)
{
    site.offer(archive(speechModelShape(QString())));
    talvo::testing::ReplyGate gate;
    site.server.route("GET", QString::fromLatin1(SpeechModelSite::archivePath))
        .reply(FakeReply::bytes(200, site.archive, "application/gzip").heldBy(gate));
    auto r = rig(site.catalogue());
    r->setup->readCatalogue();
    ASSERT_TRUE(r->settle());
    r->setup->install();
    // The download's inactivity timer is set on the installer's thread, after
    // the request went out: the clock moves once it is set.
    ASSERT_TRUE(talvo::testing::waitUntil(
        [&] { return gate.waitingCount() == 1 && clock.hasTimerDueIn(std::chrono::seconds(60)); }));
    clock.advance(std::chrono::seconds(61));
    ASSERT_TRUE(r->settle());
    ASSERT_TRUE(r->setup->failure());
    EXPECT_TRUE(r->setup->failure()->contains(text("capture.error.speech.model.download %@", QString()).trimmed()))
        << r->setup->failure()->toStdString();
    gate.release();
    expectNoModelLeft({r->setup->offer()->sha256 + QStringLiteral(".part")});
}

TEST_F(SpeechModelSetupTest, ADownloadAQuitCutOffIsContinuedNextTimeAndACancelRemovesIt)
{
    QList<ArchiveEntry> entries = speechModelShape(QStringLiteral("m/"));
    entries.append({QStringLiteral("m/it.lm.DMP"), QByteArray(400000, 'd')});
    const QString file = archive(entries, ArchiveForm::tar);
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "a quit" : "a cancel");
        SpeechModelSite here;
        here.offer(file);
        // The first part at once, then a pause longer than the test.
        here.server.route("GET", QString::fromLatin1(SpeechModelSite::archivePath))
            .reply(FakeReply::bytes(200, here.archive, "application/gzip")
                       .sentInChunks(here.archive.size() / 4, std::chrono::seconds(120)));
        auto r = rig(here.catalogue());
        r->setup->readCatalogue();
        ASSERT_TRUE(r->settle());
        r->setup->install();
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return r->setup->receivedBytes() > 0; }));
        const QString part =
            models() + QStringLiteral("/.downloads/") + r->setup->offer()->sha256 + QStringLiteral(".part");
        if (quit) {
            r.reset();
            EXPECT_GT(QFileInfo(part).size(), 0) << "what came is kept";
            EXPECT_FALSE(QFileInfo::exists(target()));

            // The next run of the app continues where it broke off.
            SpeechModelSite next;
            next.offer(file);
            auto again = rig(next.catalogue());
            again->setup->readCatalogue();
            ASSERT_TRUE(again->settle());
            const qint64 kept = QFileInfo(part).size();
            again->setup->install();
            ASSERT_TRUE(again->settle());
            EXPECT_FALSE(again->setup->failure()) << again->setup->failure().value_or(QString()).toStdString();
            EXPECT_EQ(again->setup->status(), SpeechAssetStatus::installed);
            const auto requests = next.server.requests();
            ASSERT_FALSE(requests.isEmpty());
            EXPECT_EQ(requests.last().header("Range"), "bytes=" + QByteArray::number(kept) + '-');
            ASSERT_TRUE(QDir(target()).removeRecursively());
        } else {
            r->setup->cancel();
            ASSERT_TRUE(r->settle());
            EXPECT_FALSE(r->setup->failure()) << "a cancel is no failure";
            EXPECT_EQ(r->setup->status(), SpeechAssetStatus::supported);
            expectNoModelLeft();
        }
    }
}

TEST_F(SpeechModelSetupTest, AFolderTheUserHasIsCheckedRememberedAndMayGoAway)
{
    for (const ArchiveEntry& file : speechModelShape(QStringLiteral("mine/cmusphinx-it/")))
        writeFile(file.name, file.data);
    writeFile(QStringLiteral("empty/README"), "nothing");
    const QString mine = path(QStringLiteral("mine"));
    {
        auto r = rig(QUrl());
        SpeechModelSetup& setup = *r->setup;
        setup.useFolder(path(QStringLiteral("empty")));
        ASSERT_TRUE(r->settle());
        ASSERT_TRUE(setup.failure());
        EXPECT_EQ(*setup.failure(),
                  failureOf(platform::SpeechModelError(platform::SpeechModelError::Kind::notAModel,
                                                       QStringLiteral("empty"))));
        EXPECT_FALSE(appSettings->speechModelFolder(QStringLiteral("it-IT")));

        setup.useFolder(mine);
        ASSERT_TRUE(r->settle());
        EXPECT_FALSE(setup.failure());
        EXPECT_EQ(setup.status(), SpeechAssetStatus::installed);
        EXPECT_EQ(checks, 1);
        // The folder that holds the model is the one remembered.
        EXPECT_EQ(appSettings->speechModelFolder(QStringLiteral("it-IT")), mine + QStringLiteral("/cmusphinx-it"));
    }
    // The next run of the app reads it from the settings.
    auto r = rig(QUrl());
    EXPECT_EQ(r->setup->status(), SpeechAssetStatus::installed);
    EXPECT_EQ(r->setup->modelFolder(), mine + QStringLiteral("/cmusphinx-it"));
    // A folder that goes away reads as no model.
    ASSERT_TRUE(QDir(mine).removeRecursively());
    EXPECT_EQ(r->setup->status(), SpeechAssetStatus::unsupported);
    EXPECT_FALSE(r->setup->modelFolder());
}

} // namespace
} // namespace talvo::desk::testing
