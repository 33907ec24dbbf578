// The recovery views: the notices' buttons (Done hides a notice, Show also
// opens the held recordings' sheet), the sheet's import of one or all held
// recordings (one failing shows its error until the next success), the
// recovered meeting's callout (what was recovered, the last save, the damaged
// audio) and its way to the audio files through a fake file manager on a
// private bus (the recordings folder once no file is left, the desktop's
// folder handler when no file manager answers), and the sheet, the notices,
// the callout and the capture-in-progress pane drawn offscreen in both
// languages and schemes (saved as screenshots).

#include "MeetingDocumentTestSupport.h"
#include "RecoveryDoubles.h"
#include "RecoveryFakeFileManager.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "MeetingLibrary/RecordingArchive.h"
#include "MeetingLibrary/RecoveryNote.h"
#include "Platform/Desktop/FileManager.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/MeetingDetail/RecoveryEnvironment.h"
#include "Talvo_Desk/MeetingDetail/RecoveryViewModels.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TestClock.h"
#include "TestSupport/ViewHarness.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace talvo::desk::recovery_views_tests {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;
using library::HeldRecordings::Item;
using testing::ScriptedRecoveryEnvironment;

// Runs the recovery view models against a scripted environment whose fields are both input and
// record: a test sets counts, held items and failing ids, acts on a model, then reads back the
// imports, refreshes and flags. The models consult that environment as they go, so a change made
// between two calls counts at once. The reveal tests replace the file access with real D-Bus
// traffic on a private bus, with the service and the client on separate connections. The last test
// puts the same models behind a QML page and repeats the steps by click and key.
const Date recoveryNow = Date::fromSecondsSince1970(1714557600.0);

// An empty date stands for a recording whose start is unknown; the sheet then shows its
// unknown-date text. The defaults give a dated recording of 12.5 million bytes that was not
// archived, so a call spells out only what its test is about.
Item heldItem(const char* id, std::optional<Date> at, qint64 bytes = 12'500'000, bool archived = false)
{
    return Item{QString::fromLatin1(id), at, bytes, archived};
}

TEST(RecoveryNoticesTest, DoneHidesANoticeAndShowAlsoOpensTheSheet)
{
    ScriptedRecoveryEnvironment environment;
    environment.recovered = 2;
    environment.heldNotice = 3;
    RecoveryNoticesModel notices(environment);
    EXPECT_TRUE(notices.showsRecovered());
    // The expected titles come from the same text catalogue with the same count, so the check
    // holds whatever the wording is and still catches a wrong key or number.
    EXPECT_EQ(notices.recoveredTitle(), text("mac.recovery.notice.title %lld", 2));
    EXPECT_TRUE(notices.showsHeld());
    EXPECT_EQ(notices.heldTitle(), text("mac.recovery.held.notice %lld", 3));

    notices.dismissHeld();
    EXPECT_FALSE(notices.showsHeld());
    EXPECT_FALSE(notices.showsHeldSheet()) << "Done does not open the sheet";

    // The notice was dismissed just above. It has to be up again here, or the next check would
    // pass even if openHeldRecordings() hid nothing.
    environment.heldNotice = 1;
    notices.openHeldRecordings();
    EXPECT_FALSE(notices.showsHeld());
    EXPECT_TRUE(notices.showsHeldSheet());

    notices.dismissRecovered();
    EXPECT_FALSE(notices.showsRecovered());
}

TEST(HeldRecordingsSheetTest, ImportAllWithOneFailingShowsTheErrorUntilTheNextSuccess)
{
    // Set before the model and before the expected strings, since both sides look up texts and
    // format sizes in the current language.
    const document_tests::DocumentLocale locale(QLocale::Italian);
    ScriptedRecoveryEnvironment environment;
    // Item b differs from the others in every respect a row shows: no date, 2,000,000,000 bytes
    // and archived. Being second, it also shows that the rows keep the order of the held list.
    environment.held = {heldItem("a", recoveryNow), heldItem("b", std::nullopt, 2'000'000'000, true),
                        heldItem("c", recoveryNow.addingSeconds(-86400))};
    // Ids listed here are refused by the scripted import and stay held; the others leave the list.
    environment.failing = {QStringLiteral("b")};
    HeldRecordingsSheetModel sheet(environment);
    EXPECT_TRUE(sheet.showsImportAll());
    EXPECT_EQ(sheet.importAllText(), text("mac.recovery.held.importAll %lld", 3));
    const QVariantMap unknown = sheet.rows().at(1).toMap();
    EXPECT_EQ(unknown.value(QStringLiteral("dateText")).toString(), text("mac.recovery.held.unknownDate"));
    EXPECT_EQ(unknown.value(QStringLiteral("sizeText")).toString(),
              library::RecordingArchive::byteCountText(2'000'000'000));
    EXPECT_TRUE(unknown.value(QStringLiteral("wasArchived")).toBool());

    // All three ids go out in a single import call, not one call each. Items a and c succeed and
    // leave, b fails and stays, so one row remains and the failure is shown although two of the
    // three went through.
    sheet.recoverAll();
    ASSERT_EQ(environment.imports.size(), 1);
    EXPECT_EQ(environment.imports[0], (QSet<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(sheet.failure(), text("mac.recovery.held.failed"));
    EXPECT_EQ(sheet.rows().size(), 1) << "the list shows what is still held";
    EXPECT_FALSE(sheet.showsImportAll()) << "one held recording: no import-all";

    // Item d is not among the failing ones, so its import succeeds while b is still held. The
    // error therefore goes with the next success, not with the recording that caused it.
    environment.held.append(heldItem("d", recoveryNow));
    sheet.recover(QStringLiteral("d"));
    EXPECT_EQ(environment.imports.last(), QSet<QString>{QStringLiteral("d")});
    EXPECT_TRUE(sheet.failure().isEmpty()) << "the next success clears the error";

    // Brings the failure back, so that appeared() has something to clear.
    sheet.recover(QStringLiteral("b"));
    EXPECT_FALSE(sheet.failure().isEmpty());
    // Exactly one refresh is counted afterwards: neither building the model nor the four import
    // attempts before this call scanned the folder.
    sheet.appeared();
    EXPECT_TRUE(sheet.failure().isEmpty()) << "a sheet that comes up again starts without a failure";
    EXPECT_EQ(environment.refreshes, 1) << "and scans the folder again";
    // Only b is still held by now, so letting it through empties the list.
    environment.failing.clear();
    sheet.recover(QStringLiteral("b"));
    EXPECT_TRUE(sheet.isEmpty());
    // Whether the sheet is up is kept in the environment, not in the sheet's model, so closing it
    // shows there.
    sheet.dismiss();
    EXPECT_FALSE(environment.sheetShown);
}

// Gives each test a recovered meeting with no audio, notes, checkpoint or recovery note yet, and a
// temporary recordings folder that the environment reports as its own. Tests add just the facts
// they are about, then build the callout.
class RecoveredCalloutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(recordings.isValid());
        environment.folder = recordings.path();
        meeting = library::StoredMeeting::make(QStringLiteral("m1"), QStringLiteral("Call con Bianchi"), recoveryNow,
                                               QStringLiteral("it-IT"), std::nullopt);
        meeting->setCaptureState(library::CaptureState::recovered);
    }

    // Writes 64 filler bytes, which is no playable audio: the tests care only that a file exists
    // at the path. The file is flushed and closed when the local QFile goes. The open is checked
    // with EXPECT because a fatal gtest assertion cannot be used in a function that returns a
    // value.
    QString writeTrack(const char* name)
    {
        const QString path = recordings.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64, 'x'));
        return path;
    }

    QTemporaryDir recordings;
    ScriptedRecoveryEnvironment environment;
    library::StoredMeetingPtr meeting;
};

TEST_F(RecoveredCalloutTest, SaysWhatWasRecoveredWhenItWasSavedAndWhetherTheAudioIsDamaged)
{
    const document_tests::DocumentLocale locale(QLocale::Italian);
    {
        // The bare meeting gets its own callout in its own block, before anything is added to it,
        // so the fallback to the details is seen with every other part absent.
        RecoveredMeetingCalloutModel callout(environment, meeting);
        EXPECT_EQ(callout.recoveredText(), text("mac.recovery.detail.recovered %@", text("mac.recovery.part.details")))
            << "nothing but the meeting's details";
        EXPECT_TRUE(callout.lastSaveText().isEmpty());
        EXPECT_FALSE(callout.showsDamaged());
    }
    meeting->setMicrophoneAudioPath(writeTrack("m1-mic.m4a"));
    QList<meeting::MeetingNote> notes;
    // Only the number of notes reaches the callout: three notes fill the count in the notes part.
    for (int i = 0; i < 3; ++i)
        notes.append({QUuid::createUuid(), QStringLiteral("nota %1").arg(i), double(i)});
    meeting->setNotes(notes);
    meeting->setLastCheckpointAt(recoveryNow.addingSeconds(-120));
    // The meeting stores the recovery note as text. Sources and the damage flag therefore pass
    // through the note's written form, and the callout has to read them back from it.
    library::RecoveryNote note;
    note.sources = {library::RecoveryNote::Source::audio};
    note.damagedAudio = true;
    meeting->setRecoveredFrom(note.text());
    RecoveredMeetingCalloutModel callout(environment, meeting);
    // The parts come audio first, then notes, joined the way the current language joins a list, so
    // the expected value uses the same QLocale call instead of a fixed separator.
    EXPECT_EQ(callout.recoveredText(),
              text("mac.recovery.detail.recovered %@",
                   QLocale().createSeparatedList(
                       {text("mac.recovery.part.audio"), text("mac.recovery.part.notes %lld", 3)})));
    EXPECT_FALSE(callout.lastSaveText().isEmpty());
    EXPECT_TRUE(callout.showsDamaged());
}

// The recovery writes its dates in the interface language's order, as the
// rest of the library does (the detail's own date over the callout, the
// sidebar's rows beside the held recordings' sheet): month first in English.
TEST_F(RecoveredCalloutTest, ItsDatesFollowTheLanguagesOrder)
{
    meeting->setLastCheckpointAt(recoveryNow);
    environment.held = {heldItem("a", recoveryNow)};
    // The time 1714557600 is 10:00 UTC on Wednesday 1 May 2024. The expected 12:00 is that moment
    // in a zone two hours ahead, as Italy is in May, so these strings depend on the local time
    // zone as well as on the language.
    struct Case {
        QLocale::Language language;
        const char* lastSave;
        const char* recorded;
    } cases[] = {
        {QLocale::English, "May 1, 2024, 12:00", "Wed, May 1, 2024, 12:00"},
        {QLocale::Italian, "1 mag 2024, 12:00", "mer 1 mag 2024, 12:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastSave);
        // Declared before both models, so they are built in this language and are gone again
        // before the locale object is destroyed at the end of the turn.
        const document_tests::DocumentLocale locale(c.language);
        RecoveredMeetingCalloutModel callout(environment, meeting);
        // The last save is a sentence with the date inside it, hence contains(); a held row begins
        // with its date, weekday included, and may go on after it, hence startsWith() below.
        EXPECT_TRUE(callout.lastSaveText().contains(QString::fromUtf8(c.lastSave)))
            << callout.lastSaveText().toStdString();
        HeldRecordingsSheetModel sheet(environment);
        const QString recorded = sheet.rows().at(0).toMap().value(QStringLiteral("dateText")).toString();
        EXPECT_TRUE(recorded.startsWith(QString::fromUtf8(c.recorded))) << recorded.toStdString();
    }
}

// Adds a private bus with two connections, one for the fake file manager and one for the code
// under test, so a reveal really crosses D-Bus. No file manager is registered during set-up: a
// test that wants one calls offerFileManager(), and without it the fallback is exercised.
class RecoveryRevealTest : public RecoveredCalloutTest {
protected:
    void SetUp() override
    {
        RecoveredCalloutTest::SetUp();
        ASSERT_TRUE(bus.start());
        // Qt keeps connections under these names for the whole process. TearDown() must disconnect
        // the very same names, or the next test would be handed the old connection to a stopped
        // bus.
        service = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("recovery-file-manager")));
        client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("recovery-client")));
        ASSERT_TRUE(service->isConnected() && client->isConnected());
        // Stands in for the desktop's folder handler: it records the address and reports success,
        // so no real window opens.
        environment.files.emplace(*client, [this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }
    void TearDown() override
    {
        // The file access was given the client connection, so it goes first, then the two
        // connections, and the bus they talk to stops last.
        environment.files.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("recovery-file-manager"));
        QDBusConnection::disconnectFromBus(QStringLiteral("recovery-client"));
        bus.stop();
    }

    // The object is registered before the service name is claimed, so whoever sees the name finds
    // the object ready. The path and the name are those of the freedesktop file manager interface.
    // If the object cannot be registered, the name is not claimed and the result is false.
    bool offerFileManager()
    {
        return service->registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                       QDBusConnection::ExportAllSlots)
            && service->registerService(QStringLiteral("org.freedesktop.FileManager1"));
    }

    // The reveal finishes later, once the D-Bus answer is in, so the result is read only when its
    // future is done.
    void reveal(RecoveredMeetingCalloutModel& callout)
    {
        callout.revealAudioFiles();
        ASSERT_TRUE(tt::waitUntil([&callout] { return callout.revealDone().isFinished(); }));
    }

    tt::PrivateBus bus;
    std::unique_ptr<QDBusConnection> service;
    std::unique_ptr<QDBusConnection> client;
    // Keeps one list of addresses per request received, so the size of the record tells how many
    // calls came in.
    RecoveryFakeFileManager fileManager;
    QList<QUrl> opened;
};

TEST_F(RecoveryRevealTest, TheFilesLeftOrTheRecordingsFolder)
{
    ASSERT_TRUE(offerFileManager());
    const QString microphone = writeTrack("m1-mic.m4a");
    const QString system = writeTrack("m1-sys.m4a");
    meeting->setMicrophoneAudioPath(microphone);
    meeting->setSystemAudioPath(system);
    RecoveredMeetingCalloutModel callout(environment, meeting);
    // Both tracks exist, so they go out in one request, microphone first.
    reveal(callout);
    ASSERT_EQ(fileManager.shown.size(), 1);
    EXPECT_EQ(fileManager.shown[0],
              (QStringList{QUrl::fromLocalFile(microphone).toString(), QUrl::fromLocalFile(system).toString()}));

    // The meeting still names the deleted file and the callout is the same object. Leaving the
    // file out therefore means the disk is looked at on every reveal, not once when the callout is
    // built.
    QFile::remove(microphone);
    reveal(callout);
    ASSERT_EQ(fileManager.shown.size(), 2);
    EXPECT_EQ(fileManager.shown[1], QStringList{QUrl::fromLocalFile(system).toString()}) << "only what exists";

    // With neither track left, the folder itself is handed to the file manager. The desktop's
    // folder handler stays unused, as the empty list of opened addresses confirms.
    QFile::remove(system);
    reveal(callout);
    ASSERT_EQ(fileManager.shown.size(), 3);
    EXPECT_EQ(fileManager.shown[2], QStringList{QUrl::fromLocalFile(recordings.path()).toString()})
        << "no file left: the recordings folder";
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(RecoveryRevealTest, WithoutAFileManagerTheFolderOpens)
{
    meeting->setMicrophoneAudioPath(writeTrack("m1-mic.m4a"));
    RecoveredMeetingCalloutModel callout(environment, meeting);
    // The track is on disk, yet what opens is the folder that holds it, not the audio file.
    reveal(callout);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(recordings.path()));
}

// The appearance and the clock live in the fixture and so outlast the views built inside the
// tests, which are given references to both.
class RecoveryViewsTest : public ::testing::Test {
protected:
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
    tt::TestClock clock;
};

// All five properties are required, so loading fails unless the test passes each of them. The page
// is 680 by 1000, the size the harness is created with. The badge gets an object name here so that
// the test can look it up, and the sheet sits outside the column so that it takes no room among
// the notices.
const QByteArray recoveryPage = R"(import QtQuick
import DesignKit
import TalvoDesk

Rectangle {
    id: page

    required property bool dark
    required property RecoveryNoticesModel notices
    required property HeldRecordingsSheetModel sheet
    required property RecoveredMeetingCalloutModel callout
    required property LibraryNavigation navigation

    width: 680
    height: 1000
    color: ViewAppearance.palette.color(AppPalette.windowBackground)
    ViewAppearance.scheme: page.dark ? Appearance.Dark : Appearance.Light

    Column {
        x: 16
        y: 16
        width: 420
        spacing: 12

        RecoveredMeetingsNotice {
            width: parent.width
            model: page.notices
        }
        HeldRecordingsNotice {
            width: parent.width
            model: page.notices
        }
        RecoveredMeetingCallout {
            width: parent.width
            model: page.callout
        }
        Row {
            spacing: 8
            RecoveredBadge {
                objectName: "badge"
            }
        }
        CaptureInProgressDetail {
            width: parent.width + 48
            height: 260
            navigation: page.navigation
            title: "Rinnovo contratto con Bianchi Costruzioni"
        }
    }

    HeldRecordingsSheet {
        objectName: "held"
        notices: page.notices
        model: page.sheet
    }
}
)";

TEST_F(RecoveryViewsTest, NoticesCalloutAndSheetInEveryLanguageAndScheme)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const view_pages::ViewVariant& variant : view_pages::viewVariants) {
        SCOPED_TRACE(variant.name("recovery").toStdString());
        const document_tests::DocumentLocale locale(variant.language);
        // Environment and models are new for each variant, because the clicks below use them up:
        // they empty the held list, zero the counts and clear the selection.
        ScriptedRecoveryEnvironment environment;
        environment.folder = folder.path();
        environment.recovered = 2;
        environment.heldNotice = 3;
        environment.held = {heldItem("a", recoveryNow), heldItem("b", std::nullopt, 2'000'000'000, true),
                            heldItem("c", recoveryNow.addingSeconds(-86400))};
        environment.failing = {QStringLiteral("b")};
        RecoveryNoticesModel notices(environment);
        HeldRecordingsSheetModel sheet(environment);
        auto meeting = library::StoredMeeting::make(QStringLiteral("m1"), QStringLiteral("Call"), recoveryNow,
                                                    QStringLiteral("it-IT"), std::nullopt);
        meeting->setLastCheckpointAt(recoveryNow);
        library::RecoveryNote note;
        note.damagedAudio = true;
        meeting->setRecoveredFrom(note.text());
        RecoveredMeetingCalloutModel callout(environment, meeting);
        LibraryNavigation navigation;
        // A meeting has to be selected first, or the back button would have nothing to clear.
        navigation.setSelectedMeetingID(QStringLiteral("m1"));

        // The page holds plain pointers to the models on this stack, so the harness must go before
        // they do. Its explicit reset at the end of the turn makes that order visible.
        auto owned = std::make_unique<tt::ViewHarness>(QSize(680, 1000));
        tt::ViewHarness& view = *owned;
        installDeskViews(view.engine(), appearance);
        view.attachClock(clock);
        ASSERT_TRUE(view.loadData(recoveryPage,
                                  {{QStringLiteral("dark"), variant.dark},
                                   {QStringLiteral("notices"), QVariant::fromValue(&notices)},
                                   {QStringLiteral("sheet"), QVariant::fromValue(&sheet)},
                                   {QStringLiteral("callout"), QVariant::fromValue(&callout)},
                                   {QStringLiteral("navigation"), QVariant::fromValue(&navigation)}}));
        view.advance(200ms);
        for (const char* name : {"recovery.recovered", "recovery.held", "recovery.callout.lastSave",
                                 "recovery.callout.damaged", "recovery.callout.reveal", "badge", "capture.title"})
            EXPECT_TRUE(view.require(QString::fromLatin1(name))->isVisible()) << name;
        EXPECT_EQ(view_pages::buttonSymbol(view, QStringLiteral("recovery.callout.reveal")), QStringLiteral("folder"));
        EXPECT_EQ(view_pages::buttonSymbol(view, QStringLiteral("capture.back")), QStringLiteral("chevron.left"));
        EXPECT_EQ(view.textOf(QStringLiteral("capture.back")), text("mac.nav.backToMeetings"));
        EXPECT_FALSE(view.saveScreenshot(variant.name("recovery-notices")).isEmpty());

        view.click(view.require(QStringLiteral("capture.back")));
        EXPECT_FALSE(navigation.selectedMeetingID().has_value()) << "back to the list";

        // Loading the page with the sheet closed must not scan the folder: the environment is new,
        // so the single refresh counted below comes from the sheet opening.
        view.click(view.require(QStringLiteral("recovery.held.open")));
        view.advance(300ms);
        EXPECT_FALSE(view.require(QStringLiteral("recovery.held"))->isVisible());
        EXPECT_EQ(environment.refreshes, 1) << "the sheet scans the folder as it comes up";
        EXPECT_TRUE(view.require(QStringLiteral("held.importAll"))->isVisible());
        // Items a and c are imported and b fails, so b moves up to row 0. That is why the archived
        // mark is looked for there, though b began as the second item.
        view.click(view.require(QStringLiteral("held.importAll")));
        view.advance(200ms);
        EXPECT_TRUE(view.require(QStringLiteral("held.failure"))->isVisible());
        EXPECT_TRUE(view.require(QStringLiteral("held.row.0.archived"))->isVisible());
        EXPECT_FALSE(view.saveScreenshot(variant.name("held-recordings")).isEmpty());

        // Row 0 is b, the last one held. Once it is allowed through, the error goes and the empty
        // state takes the place of the list.
        environment.failing.clear();
        view.click(view.require(QStringLiteral("held.row.0.import")));
        view.advance(200ms);
        EXPECT_FALSE(view.require(QStringLiteral("held.failure"))->isVisible());
        EXPECT_TRUE(view.require(QStringLiteral("held.empty"))->isVisible());
        view.pressKey(Qt::Key_Escape);
        view.advance(300ms);
        EXPECT_FALSE(environment.sheetShown) << "Escape closes the sheet";
        // Done resets the environment's own count from 2 to 0; it does not merely hide the notice
        // in the view.
        view.click(view.require(QStringLiteral("recovery.recovered.done")));
        EXPECT_EQ(environment.recovered, 0);
        view.checkNoWarnings();
        owned.reset();
    }
}

} // namespace
} // namespace talvo::desk::recovery_views_tests
