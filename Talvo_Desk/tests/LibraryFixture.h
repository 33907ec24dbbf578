/*
 * Joins a real meeting store, a scripted environment and the library's view model into one fixture
 * for tests of the library window. A test fills the store through the add functions, sets the
 * environment's public fields or calls its setters, and makes the model last with makeModel. The
 * model asks the environment for the state of sign-in, recording and delivery; requests that
 * change stored meetings go on to LibraryStoreActions, while the others are only noted in lists
 * and counters. Store, environment and model refer to each other, so they are built in that order
 * and taken down in reverse.
 */
#pragma once

// The library window's tests: a real store in a temporary folder with twelve
// meetings of every kind (the signed-in account's across the calendar, one
// being recorded, one trashed; another account of the same person; another
// person's; meetings recorded while signed out), a TestClock on Thursday
// 6 March 2025, 14:05 in Rome, and an environment that moves meetings
// through the real trash and ownership rules and writes down everything else
// it is asked to do.

#include "MeetingDocumentTestSupport.h"

#include "MeetingLibrary/DeletionPolicy.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/MeetingTrash.h"
#include "MeetingLibrary/OwnershipPolicy.h"
#include "MeetingLibrary/Store/StoreError.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Library/LibraryDetailColumnModel.h"
#include "Talvo_Desk/Library/LibraryEnvironment.h"
#include "Talvo_Desk/Library/LibraryExtrasModel.h"
#include "Talvo_Desk/Library/LibraryListingModel.h"
#include "Talvo_Desk/Library/LibraryRecordingModel.h"
#include "Talvo_Desk/Library/LibraryRowMenuModel.h"
#include "Talvo_Desk/Library/LibrarySearchFieldModel.h"
#include "Talvo_Desk/Library/LibrarySheetsModel.h"
#include "Talvo_Desk/Library/LibraryStoreActions.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"
#include "Talvo_Desk/Recovery/CaptureRecoverySources.h"
#include "TestSupport/TestClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

#include <memory>

namespace talvo::desk::library_tests {

using library::MeetingBusyReason;
using library::StoredMeetingPtr;
using Phase = RecordingPhase;

// 2025-03-06T13:05:00Z: Thursday, 14:05 in Rome.
inline constexpr double libraryNowSeconds = 1741266300;
// Both the environment's default subject and the default owner in addMeeting, which is what makes
// a meeting the signed-in account's own.
inline const QString mySubject = QStringLiteral("kp_me");
inline const QString myEmail = QStringLiteral("me@example.com");

// Stands in for the app around the library. Its public fields are read at the moment of each call,
// so a test may change them at any time; the setters below also emit the matching signal.
class TestLibraryEnvironment final : public LibraryEnvironment {
public:
    // The callbacks given to actions_ capture this and read busy and claimed only when they are
    // called. The public fields are declared before actions_, so they exist before it and outlive
    // it.
    TestLibraryEnvironment(library::MeetingStore& store, const QString& recordings, const Clock& clock)
        : actions_(store, {recordings, library::StoreFileSystem::standard(), sources_}, clock,
                   [this](const library::StoredMeeting& meeting) -> std::optional<MeetingBusyReason> {
                       // A meeting counts as busy exactly when its id has an entry in the hash;
                       // without one the answer is nullopt.
                       const auto reason = busy.constFind(meeting.id());
                       return reason == busy.cend() ? std::nullopt : std::optional<MeetingBusyReason>(*reason);
                   },
                   {[this](const StoredMeetingPtr& meeting) { cancelAutoDelivery(meeting); },
                    [this] { return claimed; }, [this](const QSet<QString>& ids) { claimed = ids; }})
    {
    }

    // ---- what the test sets
    SignIn signIn = SignIn::signedIn;
    std::optional<QString> subject = mySubject;
    std::optional<QString> email = myEmail;
    Phase phase = Phase::idle;
    std::optional<QString> transcribing;
    bool speech = true;
    int held = 0;
    std::optional<ReadBack> readBack;
    // Set by the test and also rewritten by the store actions through their callback, so its value
    // after an action is part of the result.
    QSet<QString> claimed;
    QHash<QString, MeetingBusyReason> busy;

    // All three values change before the signal, so whoever reads them in answer to it sees the
    // new state as a whole. Assigning the fields directly changes the answers without telling
    // anyone.
    void setSignIn(SignIn state, std::optional<QString> who, std::optional<QString> address)
    {
        signIn = state;
        subject = std::move(who);
        email = std::move(address);
        emit signInChanged();
    }
    void setReadBack(std::optional<ReadBack> progress)
    {
        readBack = progress;
        emit libraryReadBackChanged();
    }
    void setPhase(Phase next)
    {
        phase = next;
        emit recordingPhaseChanged();
    }

    // ---- what it was asked
    QStringList delivered;
    QStringList transcribed;
    // Filled from two sides: by direct requests and by the store actions, whose callback ends in
    // the same cancelAutoDelivery.
    QStringList countdownsCancelled;
    int recordingsStarted = 0;
    int toggles = 0;
    int settingsOpened = 0;
    int heldShown = 0;
    // One call of resumeInterruptedDeliveries: the ids in the order given, and the excluded set as
    // it was passed.
    struct Resume {
        QStringList ids;
        QSet<QString> excluding;
    };
    QList<Resume> resumes;

    SignIn signInState() const override { return signIn; }
    std::optional<QString> currentOwnerSubject() const override
    {
        // An account counts only while signed in and with a subject that is not empty. After
        // setSignIn to another state the subject field may still hold kp_me, yet the answer is
        // nullopt.
        return signIn == SignIn::signedIn && subject && !subject->isEmpty() ? subject : std::nullopt;
    }
    std::optional<QString> verifiedEmail() const override { return signIn == SignIn::signedIn ? email : std::nullopt; }
    RecordingPhase recordingPhase() const override { return phase; }
    std::optional<QString> locallyTranscribingMeetingID() const override { return transcribing; }
    bool canTranscribeLocally() const override { return speech; }
    int heldRecordingCount() const override { return held; }
    std::optional<ReadBack> libraryReadBack() const override { return readBack; }
    QString recordShortcutLabel() const override { return QStringLiteral("Ctrl+Alt+R"); }
    QSet<QString> claimedMeetingsAwaitingExplicitSend() const override { return claimed; }

    QList<library::DeletionCandidate> deletionCandidates(const QList<StoredMeetingPtr>& meetings) const override
    {
        return actions_.deletionCandidates(meetings);
    }
    // Passed on to the real rules, so a test sees their effect in the store and gets their result,
    // refusals included.
    TrashActionResult moveToTrash(const QList<StoredMeetingPtr>& meetings) override
    {
        return actions_.moveToTrash(meetings);
    }
    TrashActionResult restoreFromTrash(const QList<StoredMeetingPtr>& meetings) override
    {
        return actions_.restoreFromTrash(meetings);
    }
    TrashActionResult purgeFromTrash(const QList<StoredMeetingPtr>& meetings) override
    {
        // The block is looked up before the purge, while the meetings are still as the caller
        // passed them. A blocked request is passed on all the same, so that its result reaches the
        // caller, but it is not counted.
        if (!deletionBlocked(meetings))
            ++purges;
        return actions_.purgeFromTrash(meetings);
    }
    TrashActionResult takeOverMeetings(const library::ForeignAccount& account) override
    {
        // The new owner comes from the sign-in at the time of the call; when signed out, both
        // subject and address are nullopt.
        return actions_.takeOverMeetings(account, currentOwnerSubject(), verifiedEmail());
    }
    void cancelAutoDelivery(const StoredMeetingPtr& meeting) override { countdownsCancelled.append(meeting->id()); }
    void startRecording() override { ++recordingsStarted; }
    void toggleRecording() override { ++toggles; }
    void deliver(const StoredMeetingPtr& meeting) override { delivered.append(meeting->id()); }
    void resumeInterruptedDeliveries(const QList<StoredMeetingPtr>& meetings, const QSet<QString>& excluding) override
    {
        Resume resume;
        for (const StoredMeetingPtr& meeting : meetings)
            resume.ids.append(meeting->id());
        resume.excluding = excluding;
        resumes.append(resume);
    }
    void transcribeLocally(const StoredMeetingPtr& meeting) override { transcribed.append(meeting->id()); }
    void showHeldRecordings() override { ++heldShown; }
    void openSettings() override { ++settingsOpened; }

    // Counts requests that nothing blocked, not meetings: a purge of three meetings adds one.
    int purges = 0;

private:
    bool deletionBlocked(const QList<StoredMeetingPtr>& meetings) const
    {
        // Asks the same deletion rules the actions offer, so one blocked meeting is enough to
        // block the whole list.
        return library::DeletionSummary::of(actions_.deletionCandidates(meetings)).blocked.has_value();
    }

    // Must stay declared before actions_, whose constructor is given it; members are built in the
    // order of declaration.
    CaptureRecoverySources sources_;
    LibraryStoreActions actions_;
};

// Days and hours from the fixture's now, as a meeting's start.
inline Date libraryDaysAgo(double days, double hours = 0)
{
    // Counted from the fixed time and not from the TestClock, so a test that moves its clock does
    // not shift the meetings. For example, libraryDaysAgo(1, 2) is 86400 + 7200 = 93600 seconds
    // back: Wednesday 5 March, 12:05 in Rome.
    return Date::fromSecondsSince1970(libraryNowSeconds - days * 86400 - hours * 3600);
}

// The library window on a page of the window's colour, as its tests load
// it: in a focus scope of its own that has the keys, as the window's loader
// holds it.
inline const QByteArray libraryWindowPage = R"(import QtQuick
import DesignKit
import TalvoDesk

Rectangle {
    id: page

    required property LibraryViewModel viewModel

    width: 1080
    height: 680
    color: ViewAppearance.palette.color(AppPalette.windowBackground)

    FocusScope {
        objectName: "page.content"
        anchors.fill: parent
        focus: true

        LibraryView {
            anchors.fill: parent
            viewModel: page.viewModel
        }
    }
}
)";

// Base of the library window's tests. It starts with an empty store and no model, so a test first
// adds the meetings it wants and then calls makeModel.
class LibraryTest : public ::talvo::desk::document_tests::SettingsFolderTest {
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        locale = std::make_unique<::talvo::desk::document_tests::DocumentLocale>(QLocale::Italian);
        recordings = path(QStringLiteral("recordings"));
        QDir().mkpath(recordings);
        // Opened at the test clock's time, so whatever the store does with dates on opening
        // follows the fixture's day and not the real one.
        store = library::MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, clock.now());
        // Keeps references to the store and the clock, so both have to exist first.
        environment = std::make_unique<TestLibraryEnvironment>(*store, recordings, clock);
    }
    void TearDown() override
    {
        // The model uses the environment and the store, and the environment uses the store, so
        // each goes before what it refers to. A test that made no model resets an empty pointer,
        // which does nothing. The base class comes last, since the store lies in its folder.
        model.reset();
        environment.reset();
        store.reset();
        locale.reset();
        SettingsFolderTest::TearDown();
    }

    // Adds one completed-looking meeting of half an hour and saves it at once. Changes a caller
    // makes to the returned meeting afterwards need a save of their own. For a meeting without an
    // owner, nullopt has to be passed, since the default is mySubject.
    StoredMeetingPtr addMeeting(const QString& id, const QString& title, Date startedAt,
                                std::optional<QString> owner = mySubject)
    {
        auto meeting = library::StoredMeeting::make(id, title, startedAt, QStringLiteral("it-IT"), owner);
        meeting->setDurationSeconds(1800);
        meeting->setRawText(QString());
        store->mainContext().insert(meeting);
        store->save(QStringLiteral("test"));
        return meeting;
    }

    // A track file of the meeting in the recordings folder.
    QString addTrack(const StoredMeetingPtr& meeting, const char* kind = "mic")
    {
        // For the meeting mine-monday and the default kind this gives mine-monday-mic.aac in the
        // recordings folder.
        const QString file = recordings + u'/' + meeting->id() + u'-' + QLatin1String(kind) + QStringLiteral(".aac");
        QFile out(file);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns
        // the file's path.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // Filler of 4096 bytes, not sound: enough for a file that exists and has a size, but not
        // for playing.
        out.write(QByteArray(4096, 'a'));
        // Any kind other than mic is stored as the system audio, whatever its name.
        if (QLatin1String(kind) == QLatin1String("mic"))
            meeting->setMicrophoneAudioPath(file);
        else
            meeting->setSystemAudioPath(file);
        store->save(QStringLiteral("test"));
        return file;
    }

    // Sixty meetings of mine, 20 to 79 days old, stored as they were recorded
    // (the oldest first): more than a window's first rows are made from.
    void addSixtyOlderMeetings()
    {
        // Counts down, so the first one inserted is 20 + 59 = 79 days old and the last one 20.
        // They skip addMeeting, so they have no duration set and are stored by one save instead of
        // sixty.
        for (int i = 59; i >= 0; --i)
            store->mainContext().insert(library::StoredMeeting::make(
                QStringLiteral("mine-older-%1").arg(i), QStringLiteral("Riunione %1").arg(i), libraryDaysAgo(20 + i),
                QStringLiteral("it-IT"), mySubject));
        store->save(QStringLiteral("test"));
    }

    // The twelve meetings; their ids are their roles.
    void addTwelveMeetings()
    {
        auto cafe =
            addMeeting(QStringLiteral("mine-today-cafe"), QStringLiteral("Café con Rossi"), libraryDaysAgo(0, 4));
        // The searchable texts are spread over different fields: "Prezzo" is only in this summary,
        // "gestionale" only in the next meeting's raw text, "Buongiorno" only in a segment and
        // "segreto" only in a note. A search that finds a meeting by one of them shows which field
        // was read.
        cafe->setAiSummary(QStringLiteral("Prezzo concordato, firma entro venerdì."));
        cafe->setDeliveryState(library::DeliveryState::delivered);
        auto demo =
            addMeeting(QStringLiteral("mine-today-demo"), QStringLiteral("Demo prodotto"), libraryDaysAgo(0, 5));
        demo->setRawText(QStringLiteral("Io: parliamo dell'integrazione con il gestionale."));
        auto review =
            addMeeting(QStringLiteral("mine-yesterday"), QStringLiteral("Revisione offerta"), libraryDaysAgo(1));
        // One meeting carries three marks at once: a failed delivery, a recovered capture and a
        // missing system track.
        review->setDeliveryState(library::DeliveryState::failed);
        review->setCaptureState(library::CaptureState::recovered);
        review->setSystemAudioMissing(true);
        // Three days before Thursday the 6th is Monday the 3rd, still in the same week; the next
        // meeting, 14 days back, falls on 20 February.
        auto monday = addMeeting(QStringLiteral("mine-monday"), QStringLiteral("Chiamata Bianchi"), libraryDaysAgo(3));
        monday->setSegments({{0, 4, QStringLiteral("Io"), QStringLiteral("Buongiorno, parliamo dei tempi.")}});
        monday->setNotes({{QUuid::createUuid(), QStringLiteral("Promemoria segreto"), 3}});
        addMeeting(QStringLiteral("mine-february"), QStringLiteral("Kickoff"), libraryDaysAgo(14));
        // A tenth of an hour is 360 seconds, so this one started at 13:59.
        auto recording =
            addMeeting(QStringLiteral("mine-recording"), QStringLiteral("In registrazione"), libraryDaysAgo(0, 0.1));
        recording->setCaptureState(library::CaptureState::recording);
        auto trashed = addMeeting(QStringLiteral("mine-trashed"), QStringLiteral("Cestinata"), libraryDaysAgo(2));
        // Deleted a day after it was recorded, so the date in the Trash differs from the meeting's
        // own.
        trashed->setDeletedAt(libraryDaysAgo(1));
        auto old = addMeeting(QStringLiteral("old-account"), QStringLiteral("Del vecchio account"), libraryDaysAgo(5),
                              QStringLiteral("kp_old"));
        // Another subject, but the same address as myEmail once spaces and upper case are set
        // aside. The meeting after it differs in both, so the two tell an old account of the same
        // person from a stranger's.
        old->setOwnerEmail(QStringLiteral(" ME@Example.com "));
        auto other = addMeeting(QStringLiteral("other-person"), QStringLiteral("Di un'altra persona"),
                                libraryDaysAgo(6), QStringLiteral("kp_other_person_account"));
        other->setOwnerEmail(QStringLiteral("other@example.com"));
        addMeeting(QStringLiteral("unowned-completed"), QStringLiteral("Senza accesso"), libraryDaysAgo(1, 2),
                   std::nullopt);
        auto unownedRecording = addMeeting(QStringLiteral("unowned-recording"), QStringLiteral("Senza accesso, ora"),
                                           libraryDaysAgo(0, 0.2), std::nullopt);
        // Finishing and not recording, so the two unfinished captures among the twelve cover both
        // states.
        unownedRecording->setCaptureState(library::CaptureState::finishing);
        auto unownedTrashed = addMeeting(QStringLiteral("unowned-trashed"), QStringLiteral("Senza accesso, cestinata"),
                                         libraryDaysAgo(4), std::nullopt);
        unownedTrashed->setDeletedAt(libraryDaysAgo(2));
        // The setters above ran after addMeeting had saved each meeting, so their changes are
        // stored here.
        store->save(QStringLiteral("test"));
    }

    // Call it after the meetings are added and the environment is set. A second call builds the
    // new model before the old one is destroyed, and references to the old one end there;
    // navigation, store and environment are kept.
    LibraryViewModel& makeModel()
    {
        model = std::make_unique<LibraryViewModel>(*store, navigation, *environment, clock);
        return *model;
    }

    // What a turn of the event loop brings: the list read again after saves.
    static void settle() { QCoreApplication::processEvents(); }

    ::talvo::testing::TestClock clock{Date::fromSecondsSince1970(libraryNowSeconds)};
    std::unique_ptr<::talvo::desk::document_tests::DocumentLocale> locale;
    QString recordings;
    std::unique_ptr<library::MeetingStore> store;
    // Belongs to the fixture and not to the model, so a test can steer the window from outside,
    // and what it holds outlasts a new makeModel.
    LibraryNavigation navigation;
    std::unique_ptr<TestLibraryEnvironment> environment;
    std::unique_ptr<LibraryViewModel> model;
};

// Keeps the order and any duplicates, so a comparison checks how the list is sorted as well as
// what is in it.
inline QStringList idsOf(const QList<library::ListedMeeting>& meetings)
{
    QStringList ids;
    for (const auto& meeting : meetings)
        ids.append(meeting.id);
    return ids;
}

} // namespace talvo::desk::library_tests
