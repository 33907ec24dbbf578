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
#include "Platform/Speech/SpeechModelGuard.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/SpeechModelOfferModel.h"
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
    // Hidden entries are included because the setup's own work folders begin with a dot: without
    // that flag neither ".downloads" nor a leftover ".it-IT.unpacking-..." would show, and the
    // checks for leftovers would pass over them. A root that does not exist gives an empty list.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(root).relativeFilePath(it.next()));
    // The iterator promises no order, and the lists are compared entry by entry. Sorted,
    // ".downloads" comes before "it-IT", since a dot sorts before letters, and a folder comes just
    // before what it holds: the expected lists must be written in that order.
    found.sort();
    return found;
}

// Each test builds its rigs over the same models folder, settings, clock and counter. A test that
// loops over cases therefore has to clear the models folder itself between them, while it makes a
// new site for each case.
class SpeechModelSetupTest : public document_tests::SettingsFolderTest {
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        // The tests compare whole messages with text(...) and some with English words written out,
        // so the language has to be fixed before a message is made.
        ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
        // A witness outside the models folder: expectNoModelLeft() wants this folder to hold this
        // one file, so anything unpacked beside it, or its removal, fails the test.
        writeFile(QStringLiteral("elsewhere/keep.txt"), "mine");
    }

    QString models() const { return path(QStringLiteral("speech-models")); }
    // The folder is named after the locale, which the rig fixes to it-IT. It must not exist until
    // a model has been unpacked and checked.
    QString target() const { return models() + QStringLiteral("/it-IT"); }

    // Each call makes a new file (made-1, made-2 and so on), so two archives of one test never
    // overwrite each other. The name ends in .tar.gz whatever the form, so a zip or a plain tar
    // made here can be told only by its content.
    QString archive(const QList<ArchiveEntry>& entries, ArchiveForm form = ArchiveForm::tarGzip)
    {
        const QString file = path(QStringLiteral("made-%1.tar.gz").arg(++made_));
        EXPECT_TRUE(talvo::testing::writeArchive(file, entries, form));
        return file;
    }

    // The check passed in only counts, in the fixture's own `checks`, and accepts whatever it is
    // given: the files of speechModelShape() have the right names but could not be loaded. The
    // rig's counter of the same name stays at zero here. An empty address makes a setup with no
    // catalogue.
    std::unique_ptr<SpeechModelRig> rig(const QUrl& catalogue)
    {
        return std::make_unique<SpeechModelRig>(models(), catalogue, appSettings.get(), &clock,
                                                [this](const platform::SpeechModelFiles&) { ++checks; });
    }

    // Nothing half-installed, nothing outside the models' folder.
    void expectNoModelLeft(const QStringList& downloads = {})
    {
        // Call this only once the setup has settled. `downloads` names the partial files that may
        // remain, in name order; anything else in the models folder, an abandoned unpacking folder
        // included, is a failure.
        EXPECT_FALSE(QFileInfo::exists(target()));
        QStringList expected;
        // The downloads folder itself may stay or may never have been made, depending on how far
        // the case got, so either is accepted. What lies in it is compared exactly.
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
        // The detail is set to a control character that no message uses, and the text is cut where
        // it appears: for a message "W: <detail>" this gives "W: ". A message that does not show
        // its detail comes back whole.
        return platform::SpeechModelError(kind, QStringLiteral("\x01")).description().section(QChar(1), 0, 0);
    }

    // "The speech model is not ready: <why>", the live transcriber's own words.
    static QString failureOf(const platform::SpeechModelError& why)
    {
        // Two messages are nested: the model's reason becomes the detail of the transcriber's
        // error. The setup's failure() must equal the result word for word.
        return capture::LiveTranscriberError(capture::LiveTranscriberError::Kind::modelDownloadFailed,
                                             why.description())
            .description();
    }

    // Time stands still unless a test advances it, so an inactivity timeout can be reached without
    // waiting for it. The rigs keep its address, and as locals of the tests they are gone before
    // it.
    talvo::testing::TestClock clock;
    SpeechModelSite site;
    // Counts over all rigs of a test. A test that loops must reset it, as the one for user
    // archives does, or expect a total.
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

    // The reading only begins here; the answer arrives through the event loop, so nothing about
    // the offer may be asserted before settle() returns.
    setup.readCatalogue();
    ASSERT_TRUE(r->settle());
    EXPECT_EQ(setup.status(), SpeechAssetStatus::supported);
    ASSERT_TRUE(setup.offer());
    EXPECT_EQ(setup.offer()->size, site.archive.size());
    EXPECT_FALSE(setup.catalogueProblem());
    EXPECT_EQ(site.archiveRequests.load(), 0) << "reading the catalogue downloads no model";

    QList<qint64> seen;
    // Connected only after the catalogue was read, and filtered by step, so the list holds just
    // the byte counts reported while the download ran.
    QObject::connect(&setup, &SpeechModelSetup::changed, [&] {
        if (setup.step() == Step::downloading)
            seen.append(setup.receivedBytes());
    });
    setup.install();
    // Asserted before the event loop has run again: the step changes within install() itself, so a
    // second click finds the setup already busy. The total is known before a byte arrives because
    // it comes from the catalogue entry.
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
    // Equal neighbours are allowed, since a change signal may come without new bytes; a count that
    // went back would make a progress bar jump.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GE(modelsChanged, 3) << "the catalogue, the download's start and the model's arrival";
    EXPECT_EQ(
        filesUnder(models()),
        (QStringList{QStringLiteral(".downloads"), QStringLiteral("it-IT"), QStringLiteral("it-IT/cmusphinx-it"),
                     QStringLiteral("it-IT/cmusphinx-it/acoustic"),
                     QStringLiteral("it-IT/cmusphinx-it/acoustic/feat.params"),
                     QStringLiteral("it-IT/cmusphinx-it/acoustic/mdef"), QStringLiteral("it-IT/cmusphinx-it/it.dict"),
                     QStringLiteral("it-IT/cmusphinx-it/it.lm.bin")}))
        << "the archive goes once the model is in, its tree as it came";
}

TEST_F(SpeechModelSetupTest, ACatalogueThatCannotServeLeavesTheLocaleAsItWas)
{
    const QString good = archive(speechModelShape(QString()));
    struct Case {
        // `serve` sets what the server answers. `problemHolds` is the part of the message that
        // makes it useful to the reader: the refused address, the locale looked for or the status
        // code.
        const char* name;
        std::function<void(SpeechModelSite&)> serve;
        QString problemHolds;
    };
    const QList<Case> cases{
        {"not JSON", [](SpeechModelSite& s) { s.serveCatalogue("<html>Pagina non trovata</html>"); },
         QStringLiteral("the list of speech models cannot be read")},
        {"an http address",
         [](SpeechModelSite& s) {
             // Size and checksum are well formed, 64 hexadecimal digits being the length of a
             // SHA-256, so the address is the one thing the entry can be refused for.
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
        // A new site for each case has its own server and its request count at zero, so neither a
        // route nor a count from the case before can reach this one.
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
        // With no offer, install() must return without starting anything. That is why isBusy() is
        // read at once, with no wait that could hide a job that started and quickly failed.
        setup.install();
        EXPECT_FALSE(setup.isBusy()) << "nothing offered, nothing installed";
        EXPECT_EQ(here.archiveRequests.load(), 0);
        expectNoModelLeft();

        // A model already in its folder still serves, whatever the catalogue says.
        for (const ArchiveEntry& file : speechModelShape(QStringLiteral("speech-models/it-IT/")))
            writeFile(file.name, file.data);
        // The files were put there behind the setup's back, with no signal and no new reading of
        // the catalogue: status() looks at the disk when it is asked, and a model found there
        // outranks the catalogue's failure.
        EXPECT_EQ(setup.status(), SpeechAssetStatus::installed);
        // The folder is shared by all cases. Left in place, this model would make the next case
        // read as installed when it expects unsupported.
        ASSERT_TRUE(QDir(target()).removeRecursively());
    }
}

TEST_F(SpeechModelSetupTest, AWrongDownloadSaysWhyAndLeavesNoHalfModel)
{
    using Kind = platform::SpeechModelError::Kind;
    const QString good = archive(speechModelShape(QStringLiteral("m/")));
    // The true size is the base for the two entries that lie about it by ten bytes in either
    // direction.
    const qint64 size = QFileInfo(good).size();
    // The added entry is given 64 << 20 = 67108864 as its size, while the packed file stays small.
    // The catalogue lists that file with its true size and checksum, so the download passes and
    // the refusal has to come afterwards, from what the archive would unpack to.
    QList<ArchiveEntry> bomb = speechModelShape(QStringLiteral("m/"));
    bomb.append({QStringLiteral("m/zeros"), {}, ArchiveEntry::Type::file, {}, false, qint64(64) << 20});
    const QString bombFile = archive(bomb, ArchiveForm::zip);
    QList<ArchiveEntry> escaping = speechModelShape(QStringLiteral("m/"));
    // Two levels up from a folder that lies directly in the models folder is the test's own root,
    // so this entry aims at the folder holding keep.txt. If it were written, expectNoModelLeft()
    // would find a second file there.
    escaping.append({QStringLiteral("../../elsewhere/planted.txt"), "x"});
    const QString escapingFile = archive(escaping);
    // An empty listedSize or listedSha means the file's true value, so each case departs from a
    // good offer in one respect. `alter` is for the cases where the server, not the catalogue
    // entry, misbehaves.
    struct Case {
        const char* name;
        QString file;
        std::optional<qint64> listedSize;
        std::optional<QString> listedSha;
        std::function<void(SpeechModelSite&)> alter;
        std::optional<Kind> kind;   // the failure's reason; none: a transfer's own words
        bool keepsDownload = false; // continued next time
    };
    // The two wrong sizes fail differently. Listed ten bytes too small, the transfer brings more
    // than was announced and fails as a download. Listed ten too large, it ends normally ten bytes
    // short, and the comparison afterwards reports the size mismatch.
    const QList<Case> cases{
        {"a checksum that does not match",
         good,
         std::nullopt,
         QString(64, QLatin1Char('0')),
         {},
         Kind::checksumMismatch},
        {"a size that lies (the file is longer)", good, size - 10, std::nullopt, {}, std::nullopt},
        {"a size that lies (the file is shorter)", good, size + 10, std::nullopt, {}, Kind::sizeMismatch},
        // Nothing came: nothing to continue, no empty file left.
        {"a server error", good, std::nullopt, std::nullopt,
         [](SpeechModelSite& s) {
             // The answer has a body of four bytes, "boom", yet these are not part of the archive:
             // they must not be kept as the start of a download to be continued.
             s.server.route("GET", QString::fromLatin1(SpeechModelSite::archivePath))
                 .reply(FakeReply::text(500, "boom"));
         },
         std::nullopt, false},
        {"a download cut short", good, std::nullopt, std::nullopt,
         [](SpeechModelSite& s) {
             // Half of the true archive arrives before the connection goes, so here the partial
             // file is worth keeping. It uses s.archive, which offer() fills.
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
        // This must follow offer(), which reads the archive and sets the ordinary route that the
        // alteration replaces. Most cases have no alteration, and calling an empty std::function
        // would throw.
        if (c.alter)
            c.alter(here);
        auto r = rig(here.catalogue());
        SpeechModelSetup& setup = *r->setup;
        setup.readCatalogue();
        ASSERT_TRUE(r->settle());
        setup.install();
        ASSERT_TRUE(r->settle());
        ASSERT_TRUE(setup.failure()) << "installed";
        // The message made with an empty detail leaves its opening words alone; trimming drops the
        // space that stood before the detail.
        const QString prefix = text("capture.error.speech.downloadFailed %@", QString()).trimmed();
        EXPECT_TRUE(setup.failure()->startsWith(prefix)) << setup.failure()->toStdString();
        // A failed transfer has no kind listed in its case: its message begins with the words of
        // Kind::download, followed by whatever the transfer reported.
        EXPECT_TRUE(setup.failure()->contains(reasonWords(c.kind.value_or(Kind::download))))
            << setup.failure()->toStdString();
        EXPECT_EQ(setup.status(), SpeechAssetStatus::supported) << "still offered, to try again";
        // None of these cases may reach the check that loads a model. The counter is not reset in
        // the loop, so a single call in one case fails the later ones too.
        EXPECT_EQ(checks, 0);
        // A partial file is named after the checksum the catalogue lists, which ties it to one
        // particular archive: bytes of a different archive would be kept under a different name.
        const QString kept = setup.offer()->sha256 + QStringLiteral(".part");
        expectNoModelLeft(c.keepsDownload ? QStringList{kept} : QStringList{});
        // The half kept by the download cut short would otherwise be found by the next case, which
        // expects no partial file, and a later download of the same archive would try to continue
        // it.
        QDir(models()).removeRecursively();
    }
}

TEST_F(SpeechModelSetupTest, AStalledServerFailsOnTheClock)
{
    site.offer(archive(speechModelShape(QString())));
    talvo::testing::ReplyGate gate;
    // Set after offer() so that it replaces that route and can use the archive's bytes. The gate
    // holds the reply back: the request is accepted and nothing follows.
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
    // One second past the 60-second timer. Moved before the timer is set, the clock would not make
    // it fire, and the test would hang until settle() gives up.
    clock.advance(std::chrono::seconds(61));
    ASSERT_TRUE(r->settle());
    ASSERT_TRUE(r->setup->failure());
    EXPECT_TRUE(r->setup->failure()->contains(text("capture.error.speech.model.download %@", QString()).trimmed()))
        << r->setup->failure()->toStdString();
    // The held reply is let go while the gate still exists: the gate is a local of this test and
    // is destroyed before the site, which belongs to the fixture.
    gate.release();
    // Nothing came before the stall: no empty file is kept to be continued.
    expectNoModelLeft();
}

TEST_F(SpeechModelSetupTest, ADownloadAQuitCutOffIsContinuedNextTimeAndACancelRemovesIt)
{
    QList<ArchiveEntry> entries = speechModelShape(QStringLiteral("m/"));
    // 400000 more bytes, packed as a plain tar because gzip would shrink a run of one letter to
    // almost nothing. The archive is then over 440000 bytes and its first quarter over 110000,
    // enough to be interrupted with something on disk.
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
        // Both branches need bytes to have arrived: before that a quit would have nothing to keep
        // and a cancel nothing to remove.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return r->setup->receivedBytes() > 0; }));
        // Worked out now, because the offer that holds the checksum goes away with the rig in the
        // quit branch.
        const QString part =
            models() + QStringLiteral("/.downloads/") + r->setup->offer()->sha256 + QStringLiteral(".part");
        if (quit) {
            // Destroying the rig in mid-download plays the part of the quit. The file is examined
            // on the very next line with no event loop between, so the destructor must have
            // stopped the transfer and left its bytes on disk by the time it returns.
            r.reset();
            EXPECT_GT(QFileInfo(part).size(), 0) << "what came is kept";
            EXPECT_FALSE(QFileInfo::exists(target()));

            // The next run of the app continues where it broke off.
            SpeechModelSite next;
            // The same archive from a second server while the first still runs, so at another
            // address: what makes the download continue is the checksum, not the address.
            next.offer(file);
            auto again = rig(next.catalogue());
            again->setup->readCatalogue();
            ASSERT_TRUE(again->settle());
            // Measured after the new setup started but before install(): the cleaning at start has
            // to leave a partial file with bytes in it, and its length is what the request must
            // ask from.
            const qint64 kept = QFileInfo(part).size();
            again->setup->install();
            ASSERT_TRUE(again->settle());
            EXPECT_FALSE(again->setup->failure()) << again->setup->failure().value_or(QString()).toStdString();
            EXPECT_EQ(again->setup->status(), SpeechAssetStatus::installed);
            const auto requests = next.server.requests();
            ASSERT_FALSE(requests.isEmpty());
            // The archive's request is the last one, after the catalogue's. With 1000 bytes kept
            // it would read "bytes=1000-", and the server answers 206 with the rest. The model
            // counts as installed only if both parts together match the listed checksum.
            EXPECT_EQ(requests.last().header("Range"), "bytes=" + QByteArray::number(kept) + '-');
            // The second pass expects no model in place, so the one installed here has to go
            // first.
            ASSERT_TRUE(QDir(target()).removeRecursively());
        } else {
            // Unlike a quit, a cancel is the user's decision to drop the download: the partial
            // file goes too, so expectNoModelLeft() is given no exception.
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
        // This rig lives only in the inner block. The one built after it shares nothing with it
        // but the settings and the disk, as two runs of the app would.
        auto r = rig(QUrl());
        SpeechModelSetup& setup = *r->setup;
        setup.useFolder(path(QStringLiteral("empty")));
        ASSERT_TRUE(r->settle());
        ASSERT_TRUE(setup.failure());
        EXPECT_EQ(*setup.failure(),
                  failureOf(platform::SpeechModelError(platform::SpeechModelError::Kind::notAModel,
                                                       path(QStringLiteral("empty")))));
        // A folder is written to the settings only after it has passed; a refused one must not
        // replace what was remembered.
        EXPECT_FALSE(appSettings->speechModelFolder(QStringLiteral("it-IT")));

        setup.useFolder(mine);
        ASSERT_TRUE(r->settle());
        EXPECT_FALSE(setup.failure());
        EXPECT_EQ(setup.status(), SpeechAssetStatus::installed);
        // One check for two folders: the empty one was refused by its contents, before anything
        // was loaded.
        EXPECT_EQ(checks, 1);
        // The folder the user chose is the one remembered: the model is found in it as it lies.
        EXPECT_EQ(appSettings->speechModelFolder(QStringLiteral("it-IT")), mine);
        // The model lies one folder below the chosen one. The search goes down to it, while the
        // remembered path stays the user's choice.
        EXPECT_EQ(setup.modelFiles()->acousticModel, mine + QStringLiteral("/cmusphinx-it/acoustic"));
    }
    // The next run of the app reads it from the settings.
    auto r = rig(QUrl());
    // Read straight after construction, with no wait: a folder from the settings serves at once.
    EXPECT_EQ(r->setup->status(), SpeechAssetStatus::installed);
    EXPECT_EQ(r->setup->modelFolder(), mine);
    // A folder that goes away reads as no model.
    ASSERT_TRUE(QDir(mine).removeRecursively());
    // Again no signal and no new rig, only the folder gone from the disk. It reads as unsupported
    // rather than supported because this rig has no catalogue to offer a replacement.
    EXPECT_EQ(r->setup->status(), SpeechAssetStatus::unsupported);
    EXPECT_FALSE(r->setup->modelFolder());
}

TEST_F(SpeechModelSetupTest, AnArchiveTheUserDownloadedIsInstalledAsTheAppsOwnWithItsProgress)
{
    using Kind = platform::SpeechModelError::Kind;
    // CMU's pack as it comes: the model three folders down, in the pack's own folder.
    const QString acoustic = QStringLiteral("cmusphinx-it-5.2/model_parameters/voxforge_it_sphinx.cd_cont_2000/");
    // The names differ from those of speechModelShape(): the language model ends in .lm, the
    // dictionary in .dic, and both lie in a branch of the tree apart from the acoustic model. The
    // search has to find the three wherever they are in the pack.
    const QList<ArchiveEntry> pack{
        {acoustic + QStringLiteral("mdef"), "mdef"},
        {acoustic + QStringLiteral("feat.params"), "-samprate 16000\n"},
        {QStringLiteral("cmusphinx-it-5.2/etc/voxforge_it_sphinx.lm"), QByteArray(40000, 'l')},
        {QStringLiteral("cmusphinx-it-5.2/etc/voxforge_it_sphinx.dic"), "ciao C I A O\n"},
        {QStringLiteral("cmusphinx-it-5.2/LICENSE"), "BSD\n"}};
    for (const ArchiveForm form : {ArchiveForm::tarGzip, ArchiveForm::tarBzip2, ArchiveForm::zip}) {
        SCOPED_TRACE(int(form));
        // A folder chosen before, gone since: the installed model takes its place.
        appSettings->setSpeechModelFolder(QStringLiteral("it-IT"), path(QStringLiteral("gone")));
        auto r = rig(QUrl());
        SpeechModelSetup& setup = *r->setup;
        // The two callbacks take the place of the folder and file dialogs, and an empty answer
        // means that nothing was picked. This test hands the file to the setup directly and uses
        // the model for what the interface would show.
        SpeechModelOfferModel offer(
            setup, [] { return std::nullopt; }, [] { return std::nullopt; });
        ASSERT_TRUE(offer.canInstallFromFile());
        QList<double> fractions;
        QObject::connect(&setup, &SpeechModelSetup::changed, [&] {
            // A negative progress is left out: it is no fraction, and would spoil the test that
            // the fractions only grow.
            if (setup.step() == Step::unpacking && offer.progress() >= 0)
                fractions.append(offer.progress());
        });
        const QString file = archive(pack, form);
        checks = 0;
        setup.installFromFile(file);
        EXPECT_EQ(setup.step(), Step::unpacking);
        EXPECT_TRUE(offer.canCancel());
        EXPECT_FALSE(offer.canInstallFromFile()) << "one at a time";
        ASSERT_TRUE(r->settle());
        EXPECT_FALSE(setup.failure()) << setup.failure().value_or(QString()).toStdString();
        EXPECT_EQ(checks, 1);
        EXPECT_EQ(setup.status(), SpeechAssetStatus::installed);
        EXPECT_EQ(setup.source(), SpeechModelSetup::Source::installed);
        // The tree is kept as it was packed, below the locale's folder; chopped(1) takes off the
        // final slash that the entry names need and the reported path does not have.
        EXPECT_EQ(setup.modelFiles()->acousticModel, target() + QLatin1Char('/') + acoustic.chopped(1));
        EXPECT_FALSE(appSettings->speechModelFolder(QStringLiteral("it-IT")));
        EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
        EXPECT_TRUE(QFileInfo::exists(file)) << "the user's archive stays theirs";
        EXPECT_TRUE(offer.filesText().contains(QStringLiteral("voxforge_it_sphinx.dic")))
            << offer.filesText().toStdString();
        ASSERT_TRUE(QDir(target()).removeRecursively());
    }

    // Stopped before it got far, or an archive that is none: nothing left, and why.
    auto r = rig(QUrl());
    // Cancelled before the event loop runs again, so the job may not have begun or may already be
    // unpacking. Either way the result must be the same: no failure and nothing left.
    r->setup->installFromFile(archive(pack));
    r->setup->cancel();
    ASSERT_TRUE(r->settle());
    EXPECT_FALSE(r->setup->failure()) << "a cancel is no failure";
    expectNoModelLeft();
    // The name promises an archive but the bytes are one value repeated, so the refusal must come
    // from reading the content.
    writeFile(QStringLiteral("noise.tar.gz"), QByteArray(4096, '\x7f'));
    r->setup->installFromFile(path(QStringLiteral("noise.tar.gz")));
    ASSERT_TRUE(r->settle());
    ASSERT_TRUE(r->setup->failure());
    EXPECT_TRUE(r->setup->failure()->contains(reasonWords(Kind::unreadableArchive)))
        << r->setup->failure()->toStdString();
    expectNoModelLeft();
}

TEST_F(SpeechModelSetupTest, AFolderOrAFileNeedsNoCatalogueAndTheWaitForOneCanBeCancelled)
{
    talvo::testing::ReplyGate gate;
    site.server.route("GET", QString::fromLatin1(SpeechModelSite::cataloguePath))
        .reply(FakeReply::json(200, "{\"models\": []}").heldBy(gate));
    for (const ArchiveEntry& file : speechModelShape(QStringLiteral("mine/")))
        writeFile(file.name, file.data);
    auto r = rig(site.catalogue());
    SpeechModelSetup& setup = *r->setup;
    SpeechModelOfferModel offer(
        setup, [this] { return std::optional(path(QStringLiteral("mine"))); }, [] { return std::nullopt; });
    offer.appeared();
    // Once the gate reports a waiting request, the catalogue is certain to be under way and
    // unanswered, which the assertions that follow depend on.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    // The catalogue does not answer: its wait shows, with a cancel, and holds up neither the folder nor the file.
    EXPECT_TRUE(offer.busy());
    EXPECT_EQ(offer.progressText(), text("mac.speechModel.progress.catalogue"));
    EXPECT_TRUE(offer.canCancel());
    EXPECT_TRUE(offer.canChooseFolder());
    EXPECT_TRUE(offer.canInstallFromFile());
    offer.chooseFolder();
    // settle() cannot be used here: it also waits for the catalogue, which the gate holds, and
    // would return false after its ceiling. The setup's isBusy() leaves the catalogue out, while
    // the offer's busy() counts it.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !setup.isBusy(); }));
    EXPECT_EQ(setup.status(), SpeechAssetStatus::installed) << setup.failure().value_or(QString()).toStdString();
    EXPECT_TRUE(setup.readingCatalogue()) << "the catalogue is still being waited for";

    // No installation is running at this point, so what this cancels is the wait for the
    // catalogue; the folder just put in use is not touched.
    offer.cancel();
    ASSERT_TRUE(r->settle());
    EXPECT_FALSE(setup.catalogueProblem()) << "a cancel is no problem of the catalogue's";
    EXPECT_FALSE(offer.busy());
    // Opened only after the cancel has been settled, so the late answer cannot be what ended the
    // wait. The next reading needs the gate open to get its reply.
    gate.release();
    // Read again when a place that offers the model shows next.
    setup.readCatalogue();
    EXPECT_TRUE(setup.readingCatalogue());
    ASSERT_TRUE(r->settle());
}

TEST_F(SpeechModelSetupTest, AChosenFolderCanBeChangedOrForgottenAndTheAppsOwnModelRemoved)
{
    for (const ArchiveEntry& file : speechModelShape(QStringLiteral("first/")))
        writeFile(file.name, file.data);
    for (const ArchiveEntry& file : speechModelShape(QStringLiteral("second/")))
        writeFile(file.name, file.data);
    auto r = rig(QUrl());
    SpeechModelSetup& setup = *r->setup;
    QString picked = path(QStringLiteral("first"));
    QString pack = QStringLiteral("pack/");
    // Both callbacks read their variables when they are called, so changing `picked` or `pack`
    // changes the next choice. Each pick of a file also makes a new archive, with its top folder
    // named by `pack`.
    SpeechModelOfferModel offer(
        setup, [&] { return std::optional(picked); }, [&] { return std::optional(archive(speechModelShape(pack))); });
    EXPECT_FALSE(offer.canForget()) << "nothing to forget";
    EXPECT_EQ(offer.installFromFileText(), text("mac.speechModel.installFromFile"));
    offer.chooseFolder();
    ASSERT_TRUE(r->settle());
    EXPECT_TRUE(offer.installed());
    EXPECT_TRUE(offer.canChangeFolder());
    EXPECT_TRUE(offer.canForget());
    EXPECT_EQ(offer.forgetText(), text("mac.speechModel.forgetFolder"));
    EXPECT_TRUE(offer.canInstallFromFile()) << "a model in place can be replaced";
    EXPECT_EQ(offer.installFromFileText(), text("mac.speechModel.replaceFromFile"));

    picked = path(QStringLiteral("second"));
    offer.chooseFolder();
    ASSERT_TRUE(r->settle());
    EXPECT_EQ(setup.modelFolder(), path(QStringLiteral("second")));
    EXPECT_EQ(appSettings->speechModelFolder(QStringLiteral("it-IT")), path(QStringLiteral("second")));

    // A chosen folder is forgotten at once: nothing of the user's goes.
    offer.forget();
    // No question is asked, since forgetting a chosen folder only clears a setting.
    EXPECT_FALSE(offer.confirmingForget());
    ASSERT_TRUE(r->settle());
    EXPECT_EQ(setup.status(), SpeechAssetStatus::unsupported);
    EXPECT_FALSE(appSettings->speechModelFolder(QStringLiteral("it-IT")));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("second/it.lm.bin")))) << "the user's folder stays as it is";

    // The app's own copy, installed from a file, and replaced from another.
    offer.installFromFile();
    ASSERT_TRUE(r->settle());
    ASSERT_EQ(setup.source(), SpeechModelSetup::Source::installed) << offer.failureText().toStdString();
    EXPECT_EQ(offer.installFromFileText(), text("mac.speechModel.replaceFromFile"));
    pack = QStringLiteral("newer/");
    offer.installFromFile();
    ASSERT_TRUE(r->settle());
    ASSERT_TRUE(setup.modelFiles());
    EXPECT_EQ(setup.modelFiles()->acousticModel, target() + QStringLiteral("/newer/acoustic"));
    // The new tree begins with "newer", so a path containing "pack" could only come from the
    // earlier model. A replacement swaps the whole folder; it does not unpack over the old files,
    // which would leave two models side by side.
    EXPECT_EQ(filesUnder(target()).filter(QStringLiteral("pack")), QStringList()) << "the one it replaced is gone";

    // Removed only once the user confirms it: its files go from the disk.
    EXPECT_EQ(offer.forgetText(), text("mac.speechModel.remove"));
    // For the app's own copy this only asks: no job starts and the files stay until
    // confirmForget(). After cancelForget() the question has to be asked anew, hence the second
    // forget() below.
    offer.forget();
    EXPECT_TRUE(offer.confirmingForget());
    EXPECT_FALSE(offer.busy());
    offer.cancelForget();
    EXPECT_FALSE(offer.confirmingForget());
    EXPECT_TRUE(offer.installed()) << "kept";
    offer.forget();
    offer.confirmForget();
    EXPECT_FALSE(offer.confirmingForget());
    ASSERT_TRUE(r->settle());
    EXPECT_EQ(setup.status(), SpeechAssetStatus::unsupported);
    expectNoModelLeft();
}

TEST_F(SpeechModelSetupTest, TheStartCleansWhatAKillLeftAndSaysOnceWhatBecameOfTheModel)
{
    // A kill while a model unpacked, an error answer before a byte, a download broken off.
    writeFile(QStringLiteral("speech-models/.it-IT.unpacking-00ff1122/cmusphinx-it-5.2/etc/it.lm"),
              QByteArray(300000, 'l'));
    // Named as a real partial download, after a 64-digit checksum, but empty: there is nothing to
    // continue, so the start removes it. The one named with b's has bytes and must survive.
    const QString empty = QStringLiteral(".downloads/") + QString(64, QLatin1Char('a')) + QStringLiteral(".part");
    writeFile(QStringLiteral("speech-models/") + empty, {});
    const QString broken = QStringLiteral(".downloads/") + QString(64, QLatin1Char('b')) + QStringLiteral(".part");
    writeFile(QStringLiteral("speech-models/") + broken, "half an archive");
    // The folder chosen last time is gone.
    appSettings->setSpeechModelFolder(QStringLiteral("it-IT"), path(QStringLiteral("gone")));

    // Construction alone sets off the cleaning and the look at the remembered folder. The signal
    // is connected afterwards, so the notice has to come later, through the event loop, or a
    // listener could never hear it.
    auto r = rig(QUrl());
    QStringList notices;
    QObject::connect(r->setup.get(), &SpeechModelSetup::startNotice,
                     [&](const QString& text) { notices.append(text); });
    SpeechModelOfferModel offer(*r->setup, [] { return std::nullopt; });
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !notices.isEmpty(); }));
    // The cleaning is a job of the files' thread, which the setup's busy state
    // does not count: what it removes is waited for, each thing it removes.
    ASSERT_TRUE(talvo::testing::waitUntil([&] {
        return !QFileInfo::exists(models() + QStringLiteral("/.it-IT.unpacking-00ff1122"))
            && !QFileInfo::exists(models() + u'/' + empty);
    })) << filesUnder(models()).join(u' ').toStdString();
    ASSERT_TRUE(r->settle());
    EXPECT_EQ(filesUnder(models()), (QStringList{QStringLiteral(".downloads"), broken}))
        << "what can be continued stays";
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().contains(path(QStringLiteral("gone")))) << notices.first().toStdString();
    EXPECT_EQ(offer.statusText(), text("mac.speechModel.status.broken"));
    EXPECT_EQ(offer.failureText(), notices.first()) << "the settings say it too";
    // The way out.
    EXPECT_TRUE(offer.canChooseFolder());
    ASSERT_TRUE(offer.canForget());
    // The remembered folder no longer exists, so forgetting it clears the setting and with it the
    // problem: the status goes from broken to plainly missing.
    offer.forget();
    ASSERT_TRUE(r->settle());
    EXPECT_FALSE(r->setup->problem());
    EXPECT_EQ(offer.statusText(), text("mac.speechModel.status.missing"));
    r->setup->checkAtStart();
    EXPECT_EQ(notices.size(), 1) << "said once";
}

TEST_F(SpeechModelSetupTest, TheNoteGoesOnceARecordingLoadedTheModelAndAFailureIsToldWhereTheUserActed)
{
    for (const ArchiveEntry& file : speechModelShape(QStringLiteral("mine/")))
        writeFile(file.name, file.data);
    writeFile(QStringLiteral("empty/README"), "nothing");
    // With a guard, the check belongs to it and is counted in the fixture's `checks`. The rig is
    // given none, so its default would try to load these files for real; that the folder is
    // accepted shows that the guard alone was asked.
    auto guard = std::make_shared<platform::SpeechModelGuard>(path(QStringLiteral("checks")),
                                                              [this](const platform::SpeechModelFiles&) { ++checks; });
    SpeechModelRig r(models(), QUrl(), appSettings.get(), &clock, {}, guard);
    QString picked = path(QStringLiteral("empty"));
    SpeechModelOfferModel here(*r.setup, [&] { return std::optional(picked); });
    // A second view of the same setup, as when two places of the interface show the model. Both
    // see the same state, but only the one through which the user acted may emit failed().
    SpeechModelOfferModel elsewhere(*r.setup, [] { return std::nullopt; });
    QStringList toldHere, toldElsewhere;
    QObject::connect(&here, &SpeechModelOfferModel::failed, [&](const QString& text) { toldHere.append(text); });
    QObject::connect(&elsewhere, &SpeechModelOfferModel::failed,
                     [&](const QString& text) { toldElsewhere.append(text); });
    here.chooseFolder();
    ASSERT_TRUE(r.settle());
    ASSERT_EQ(toldHere.size(), 1);
    EXPECT_EQ(toldHere.first(), here.failureText());
    EXPECT_TRUE(toldElsewhere.isEmpty());

    picked = path(QStringLiteral("mine"));
    here.chooseFolder();
    ASSERT_TRUE(r.settle());
    EXPECT_EQ(checks, 1) << "checked once, by the guard";
    EXPECT_EQ(here.noteText(), text("mac.speechModel.note.installed"));
    // A recording's decoder takes it: no second check, and the note has served.
    const auto files = r.setup->modelFiles();
    ASSERT_TRUE(files);
    // Called as a decoder would before loading. The files are unchanged since the guard passed
    // them, so its earlier verdict holds and the count stays at one.
    r.models->prepareForLoading(*files);
    EXPECT_EQ(checks, 1);
    // The note is cleared in answer to the load, through the event loop, so it is waited for and
    // not read at once.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return here.noteText().isEmpty(); }));
    EXPECT_EQ(toldHere.size(), 1) << "a success is not told";
}

TEST_F(SpeechModelSetupTest, TheAppsOwnCopyBrokenAfterItsCheckOffersTheWaysOut)
{
    // Switches the guard's check from passing to refusing. It is declared before the guard because
    // the check refers to it.
    bool refuse = false;
    auto guard = std::make_shared<platform::SpeechModelGuard>(
        path(QStringLiteral("checks")), [&](const platform::SpeechModelFiles& files) {
            ++checks;
            if (refuse)
                throw platform::SpeechModelError(platform::SpeechModelError::Kind::languageModelFailed,
                                                 files.languageModel);
        });
    SpeechModelRig r(models(), QUrl(), appSettings.get(), &clock, {}, guard);
    const QString pack = archive(speechModelShape(QStringLiteral("pack/")));
    SpeechModelOfferModel offer(
        *r.setup, [] { return std::nullopt; }, [&] { return std::optional(pack); });
    offer.installFromFile();
    ASSERT_TRUE(r.settle());
    ASSERT_TRUE(offer.installed()) << offer.failureText().toStdString();

    // Its language model replaced since: refused when a recording would load it, and known so.
    writeFile(QStringLiteral("speech-models/it-IT/pack/it.lm.bin"), "garbage");
    // Both steps are needed: the rewritten file, 7 bytes where there were 40000, makes the guard
    // look again instead of trusting its earlier verdict, and this makes that second look fail.
    refuse = true;
    // Fetched before the refusal, while the model still counts as installed; afterwards the setup
    // no longer presents it as usable.
    const auto files = r.setup->modelFiles();
    ASSERT_TRUE(files);
    EXPECT_THROW(r.models->prepareForLoading(*files), platform::SpeechModelError);
    // The exception reaches the caller at once, but the setup learns of the refusal through the
    // event loop.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !offer.installed(); }));
    // Damaged, not missing: which file, and how to mend it.
    EXPECT_TRUE(offer.damaged());
    EXPECT_TRUE(r.setup->damaged());
    EXPECT_EQ(offer.statusText(), text("mac.speechModel.status.damaged"));
    // The file name travels from the exception's detail to the text shown, so the user knows which
    // file is at fault; the advice on mending it closes the message.
    EXPECT_TRUE(offer.failureText().contains(QStringLiteral("it.lm.bin"))) << offer.failureText().toStdString();
    EXPECT_TRUE(offer.failureText().endsWith(QStringLiteral(". ") + text("mac.speechModel.mend.installed")))
        << offer.failureText().toStdString();
    // The ways out: another archive, a folder, or away with it.
    EXPECT_TRUE(offer.canInstallFromFile());
    EXPECT_TRUE(offer.canChooseFolder());
    ASSERT_TRUE(offer.canForget());
    EXPECT_EQ(offer.forgetText(), text("mac.speechModel.remove"));
    // A damaged copy is still the app's own, so its removal goes through the same question and
    // confirmation as that of a working one.
    offer.forget();
    offer.confirmForget();
    ASSERT_TRUE(r.settle());
    EXPECT_FALSE(offer.canForget());
    EXPECT_FALSE(r.setup->problem());
    expectNoModelLeft();
}

} // namespace
} // namespace talvo::desk::testing
