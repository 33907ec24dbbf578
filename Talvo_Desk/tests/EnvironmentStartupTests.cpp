// The environment's start-up: how it is built, launch recovery for each way
// the store can open, the store notices and the sign-in at launch.

#include "Talvo_Desk/tests/EnvironmentFixture.h"
#include "Talvo_Desk/tests/RecoveryFixtures.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingCapture/Detection/MeetingWatcher.h"
#include "MeetingLibrary/HeldRecordings.h"
#include "MeetingLibrary/MeetingSchema.h"
#include "MeetingLibrary/SalvageRecord.h"
#include "MeetingLibrary/tests/StorePages.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Library/LibraryEnvironment.h"
#include "TestSupport/Audio/SoundServers.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QScopeGuard>

#include <cerrno>
#include <csignal>

namespace talvo::desk::envtest {
namespace {

using library::LegacyStoreMigration;
using library::MeetingStoreOutcome;
using recoverytest::newMeetingID;

class EnvironmentStartup : public EnvironmentTest {
protected:
    // An orphaned recording: one track of old audio, no journal, no row.
    QString leaveOrphan()
    {
        const QString id = newMeetingID();
        const QString track = recordings + QLatin1Char('/') + id + QStringLiteral("-mic.aac");
        EXPECT_TRUE(recoverytest::writeTrack(track, 2));
        recoverytest::setModified(track, clock.now().addingSeconds(-7 * 3600));
        return id;
    }

    bool trackExists(const QString& id) const
    {
        return QFile::exists(recordings + QLatin1Char('/') + id + QStringLiteral("-mic.aac"));
    }
};

TEST_F(EnvironmentStartup, ABrokenSignInConfigurationStillGivesAWorkingEnvironment)
{
    QFile::remove(path(QStringLiteral("share/kinde-auth.json")));
    startEnvironment();
    ASSERT_TRUE(env->signIn().configurationError().has_value());
    EXPECT_FALSE(env->signIn().configurationError()->isEmpty());
    EXPECT_TRUE(env->signIn().configuration().clientId.isEmpty());
    EXPECT_EQ(env->signIn().configuration().redirectUri, QStringLiteral("quenta-notes://kinde_callback"));

    // Signed out, but the library and the recorder work.
    startRecording({QStringLiteral("Chiamata senza accesso"), std::nullopt, std::nullopt});
    ASSERT_EQ(env->session().state(), MeetingSession::State::recording);
    stopRecording();
    ASSERT_TRUE(env->recording().lastFinishedMeetingID());
    EXPECT_EQ(env->library().captureState(*env->recording().lastFinishedMeetingID()), library::CaptureState::completed);
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.messages().join(u", ").toStdString();
}

TEST_F(EnvironmentStartup, LaunchRecoveryFollowsHowTheStoreOpened)
{
    struct Case {
        const char* name;
        MeetingStoreOutcome outcome;
        LegacyStoreMigration migration;
        bool replacedByChoice;
        bool recovered;
        bool held;
        std::optional<const char*> alert;
    };
    const QString setAsidePath = path(QStringLiteral("data/Library.store.corrupt-1"));
    const Case cases[] = {
        {"opened", MeetingStoreOutcome::opened(), LegacyStoreMigration::of(LegacyStoreMigration::Kind::notConfigured),
         false, true, false, std::nullopt},
        {"set aside", MeetingStoreOutcome::setAside(setAsidePath, QStringLiteral("illeggibile")),
         LegacyStoreMigration::of(LegacyStoreMigration::Kind::notConfigured), false, false, true,
         "mac.library.setAside.title"},
        {"replaced by the user's choice", MeetingStoreOutcome::opened(),
         LegacyStoreMigration::of(LegacyStoreMigration::Kind::notConfigured), true, false, true, std::nullopt},
        {"legacy changed but unreadable", MeetingStoreOutcome::opened(),
         LegacyStoreMigration::of(LegacyStoreMigration::Kind::legacyChangedButUnreadable), false, false, false,
         "mac.recovery.legacyUnreadable.title"},
        {"in memory", MeetingStoreOutcome::inMemory(QStringLiteral("disco pieno")),
         LegacyStoreMigration::of(LegacyStoreMigration::Kind::notConfigured), false, false, false,
         "mac.library.inMemory.title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.reset();
        alerts.shown.clear();
        QDir(path(QStringLiteral("data"))).removeRecursively();
        QDir().mkpath(recordings);
        settings->set(QStringLiteral("storeReplacedByUserChoice"), c.replacedByChoice);
        settings->remove(QStringLiteral("claimedMeetingsAwaitingExplicitSend"));
        const QString orphan = leaveOrphan();

        startEnvironment(storeWith(c.outcome, c.migration));

        EXPECT_EQ(env->launchRecovery().recoveredMeetingIDs().contains(orphan), c.recovered);
        EXPECT_EQ(env->settings().claimedMeetingsAwaitingExplicitSend().contains(orphan), c.recovered);
        EXPECT_EQ(env->library().captureState(orphan).has_value(), c.recovered);
        EXPECT_EQ(env->launchRecovery().heldNoticeCount(), c.held ? 1 : 0);
        ASSERT_EQ(env->launchRecovery().heldRecordingCount(), c.held ? 1 : 0);
        if (c.held) {
            EXPECT_EQ(env->launchRecovery().heldRecordings().first().id, orphan);
        }
        EXPECT_EQ(library::HeldRecordings::heldIDs(recordings, library::StoreFileSystem::standard()).contains(orphan),
                  c.held);
        // Whatever is not recovered stays where it was.
        EXPECT_TRUE(trackExists(orphan));
        EXPECT_FALSE(env->settings().storeReplacedByUserChoice());
        if (c.alert) {
            ASSERT_EQ(alerts.shown.size(), 1);
            EXPECT_EQ(alerts.shown[0].message, text(*c.alert));
            EXPECT_EQ(alerts.shown[0].buttons, QStringList{text("mac.common.done")});
        } else {
            EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.messages().join(u", ").toStdString();
        }
    }
    // The notices name the folders the user can look at.
    const Alert& inMemory = alerts.shown.last();
    EXPECT_EQ(inMemory.style, Alert::Style::critical);
    EXPECT_TRUE(inMemory.informativeText.contains(recordings));
}

TEST_F(EnvironmentStartup, ARecoveryChoiceHoldsOrphansForOneLaunchOnly)
{
    settings->set(QStringLiteral("storeReplacedByUserChoice"), true);
    const QString first = leaveOrphan();
    startEnvironment();
    EXPECT_EQ(env->launchRecovery().heldRecordingCount(), 1);
    EXPECT_TRUE(env->launchRecovery().recoveredMeetingIDs().isEmpty());
    EXPECT_FALSE(env->settings().storeReplacedByUserChoice());
    env.reset();

    // The next launch recovers new orphans again and keeps the held one held.
    const QString second = leaveOrphan();
    startEnvironment();
    EXPECT_EQ(env->launchRecovery().recoveredMeetingIDs(), QStringList{second});
    EXPECT_EQ(env->launchRecovery().heldNoticeCount(), 0);
    ASSERT_EQ(env->launchRecovery().heldRecordingCount(), 1);
    EXPECT_EQ(env->launchRecovery().heldRecordings().first().id, first);

    // Recovering it on request brings it in and keeps it from the automatic delivery.
    EXPECT_FALSE(env->launchRecovery().recoverHeldRecordings(env->launchRecovery().heldRecordings()));
    EXPECT_EQ(env->library().captureState(first), library::CaptureState::recovered);
    EXPECT_EQ(env->launchRecovery().heldRecordingCount(), 0);
    EXPECT_TRUE(env->settings().claimedMeetingsAwaitingExplicitSend().contains(first));
}

TEST_F(EnvironmentStartup, RecoveredMeetingsWaitForAnExplicitSend)
{
    const QString orphan = leaveOrphan();
    startEnvironment();
    ASSERT_EQ(env->launchRecovery().recoveredMeetingIDs(), QStringList{orphan});
    signIn();
    settleProbe();
    // The sign-in claimed the ownerless recovered meeting, and still it is not counted down.
    const auto meeting = env->library().mainContext().fetch(orphan);
    ASSERT_TRUE(meeting);
    EXPECT_EQ(meeting->ownerSubject(), QStringLiteral("kp_ada"));
    EXPECT_TRUE(env->launchRecovery().claimedMeetingIDs().isEmpty())
        << "recovered meetings are shown as recovered, not claimed";
    talvo::testing::runToCompletion(env->autoDelivery().consider(meeting));
    env->autoDelivery().audioDidFinalize(orphan);
    QCoreApplication::processEvents();
    EXPECT_FALSE(env->autoDelivery().countdown());
    EXPECT_FALSE(env->autoDelivery().meetingID());
}

TEST_F(EnvironmentStartup, OnlyAVerifiedAddressStampsOwnersAndJoinsAccounts)
{
    for (const bool verified : {false, true}) {
        SCOPED_TRACE(verified ? "verified" : "unverified");
        env.reset();
        QDir(path(QStringLiteral("data"))).removeRecursively();
        QDir().mkpath(recordings);
        auto store = openStore();
        // A finished meeting without owner, and one of an earlier account with the same address.
        auto unowned = library::StoredMeeting::make(newMeetingID(), QStringLiteral("Senza proprietario"), clock.now(),
                                                    QStringLiteral("it"), std::nullopt);
        unowned->setCaptureState(library::CaptureState::completed);
        store->mainContext().insert(unowned);
        auto earlier = library::StoredMeeting::make(newMeetingID(), QStringLiteral("Account precedente"), clock.now(),
                                                    QStringLiteral("it"), QStringLiteral("kp_old"));
        earlier->setOwnerEmail(QStringLiteral("ada@example.com"));
        earlier->setCaptureState(library::CaptureState::completed);
        store->mainContext().insert(earlier);
        store->save(QStringLiteral("test"));
        const QString unownedID = unowned->id();

        talvo::testing::FakeIdentityProvider::User ada;
        ada.emailVerified = verified;
        idp.setUser(ada);
        startEnvironment(std::move(store));
        signIn();
        settleProbe();

        const auto claimed = env->library().mainContext().fetch(unownedID);
        EXPECT_EQ(claimed->ownerSubject(), QStringLiteral("kp_ada"));
        EXPECT_EQ(claimed->ownerEmail(),
                  verified ? std::optional<QString>(QStringLiteral("ada@example.com")) : std::nullopt);
        EXPECT_EQ(env->launchRecovery().claimedMeetingIDs(), QStringList{unownedID});

        const auto groups = env->ownership().otherAccountGroups(env->library().mainContext().fetchAll());
        ASSERT_EQ(groups.size(), 1);
        EXPECT_EQ(groups[0].subject, QStringLiteral("kp_old"));
        EXPECT_EQ(groups[0].canTakeOver, verified);
        // Asked even when the group says no: the ownership rules refuse another person on their own.
        library::ForeignAccount account = groups[0];
        account.canTakeOver = true;
        const TrashActionResult result = env->libraryEnvironment().takeOverMeetings(account);
        EXPECT_EQ(result,
                  verified ? TrashActionResult::done()
                           : TrashActionResult::failed(text("mac.library.otherAccounts.takeOverRefused")));
        // Asked for the take-over, the earlier account's meetings wait for an explicit send either way.
        EXPECT_TRUE(env->settings().claimedMeetingsAwaitingExplicitSend().contains(earlier->id()));
    }
}

TEST_F(EnvironmentStartup, TheRecoveryChoiceOffersWhatExistsAndRelaunchesAfterIt)
{
    struct Case {
        const char* name;
        bool setAside;
        bool legacy;
        QStringList buttons;
        const char* text;
    };
    const QString setAsidePath = path(QStringLiteral("data/Library.store.corrupt-20240501T100000Z"));
    const Case cases[] = {
        {"legacy only",
         false,
         true,
         {text("mac.library.recovery.useLegacy"), text("mac.library.recovery.later")},
         "mac.library.recovery.legacyOnly"},
        {"set aside only",
         true,
         false,
         {text("mac.library.recovery.restore"), text("mac.library.recovery.later")},
         "mac.library.recovery.setAsideOnly %@"},
        {"both",
         true,
         true,
         {text("mac.library.recovery.restore"), text("mac.library.recovery.useLegacy"),
          text("mac.library.recovery.later")},
         "mac.library.recovery.setAsideOrLegacy %@"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.reset();
        alerts.shown.clear();
        alerts.answers = {int(c.buttons.size()) - 1}; // later
        const auto outcome = MeetingStoreOutcome::needsRecoveryChoice(
            c.setAside ? std::optional<QString>(setAsidePath) : std::nullopt,
            c.legacy ? std::optional<QString>(path(QStringLiteral("default.store"))) : std::nullopt);
        startEnvironment(storeWith(outcome, LegacyStoreMigration::of(LegacyStoreMigration::Kind::awaitingChoice)));
        ASSERT_EQ(alerts.shown.size(), 1);
        EXPECT_EQ(alerts.shown[0].style, Alert::Style::critical);
        EXPECT_EQ(alerts.shown[0].buttons, c.buttons);
        EXPECT_EQ(alerts.shown[0].informativeText, c.setAside ? text(c.text, setAsidePath) : text(c.text));
        // No recovery ran on a store that waits for the choice.
        EXPECT_EQ(env->launchRecovery().heldRecordingCount(), 0);
    }
    EXPECT_EQ(relaunches, 0);

    // Restoring the set-aside store puts it in place, remembers the choice and relaunches.
    env.reset();
    alerts.shown.clear();
    {
        auto damaged = library::MeetingStore::open({path(QStringLiteral("old")), std::nullopt}, clock.now());
        damaged->save(QStringLiteral("test"));
    }
    QDir().mkpath(path(QStringLiteral("data")));
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::rename(path(QStringLiteral("old/Library.store")) + QLatin1String(suffix),
                      setAsidePath + QLatin1String(suffix));
    alerts.answers = {0};
    startEnvironment(storeWith(MeetingStoreOutcome::needsRecoveryChoice(setAsidePath, std::nullopt),
                               LegacyStoreMigration::of(LegacyStoreMigration::Kind::awaitingChoice)));
    EXPECT_EQ(relaunches, 1);
    EXPECT_TRUE(env->settings().storeReplacedByUserChoice());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("data/Library.store"))));
}

TEST_F(EnvironmentStartup, ARecoveryChoiceThatCannotBeAppliedSaysWhyAndStaysPut)
{
    struct Case {
        const char* name;
        int answer;
        // What the error names, when it names a file.
        std::optional<QString> names;
    };
    const QString gone = path(QStringLiteral("data/Library.store.corrupt-20240501T100000Z"));
    const Case cases[] = {
        {"the set-aside store is gone", 0, gone},
        {"the old store is gone", 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.reset();
        alerts.shown.clear();
        alerts.answers = {c.answer, 0};
        startEnvironment(
            storeWith(MeetingStoreOutcome::needsRecoveryChoice(gone, path(QStringLiteral("default.store"))),
                      LegacyStoreMigration::of(LegacyStoreMigration::Kind::awaitingChoice)));
        ASSERT_EQ(alerts.shown.size(), 2) << alerts.messages().join(u", ").toStdString();
        const Alert& error = alerts.shown[1];
        EXPECT_EQ(error.style, Alert::Style::critical);
        EXPECT_EQ(error.message, text("mac.library.recovery.failed.title"));
        EXPECT_FALSE(error.informativeText.isEmpty());
        if (c.names) {
            EXPECT_TRUE(error.informativeText.contains(*c.names)) << error.informativeText.toStdString();
        }
        EXPECT_FALSE(error.activatesApp);
        EXPECT_EQ(error.buttons, QStringList{text("mac.common.done")});
        // Nothing was replaced: no relaunch, and the next launch recovers as usual.
        EXPECT_EQ(relaunches, 0);
        EXPECT_FALSE(env->settings().storeReplacedByUserChoice());
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("data/Library.store"))));
    }
}

TEST_F(EnvironmentStartup, TheLegacyMergeIsOfferedOnlyForNewerMeetings)
{
    startEnvironment(storeWith(MeetingStoreOutcome::opened(), LegacyStoreMigration::legacyHasNewerMeetings({})));
    EXPECT_TRUE(alerts.shown.isEmpty());
    env.reset();

    alerts.answers = {1}; // later
    startEnvironment(storeWith(MeetingStoreOutcome::opened(),
                               LegacyStoreMigration::legacyHasNewerMeetings({newMeetingID(), newMeetingID()})));
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown[0].informativeText, countedText("mac.library.legacyMerge.message %lld", 2));
    EXPECT_EQ(alerts.shown[0].buttons,
              (QStringList{text("mac.library.legacyMerge.merge"), text("mac.library.legacyMerge.later")}));
}

// The delegate, handed the environment's services, answers the notices:
// opening one brings the library up, and the suggestion's own action starts
// one recording of its meeting, once.
TEST_F(EnvironmentStartup, TheNoticesAnswersReachTheDelegateAndTheSuggestionStartsItsRecording)
{
    startEnvironment();
    AppDelegate& created = makeDelegate();
    ASSERT_TRUE(created.isAttached());
    int reopened = 0;
    QObject::connect(&created, &AppDelegate::reopenLibraryRequested, [&] { ++reopened; });
    notifications.respond(QStringLiteral("meeting-suggestion-1"), QStringLiteral("default"));
    EXPECT_EQ(reopened, 1);
    EXPECT_EQ(activations, 1);

    platform::CalendarEvent underWay;
    underWay.identifier = QStringLiteral("ev-suggerita");
    underWay.title = QStringLiteral("Rinnovo Ferretti");
    underWay.startDate = clock.now().addingSeconds(-120);
    underWay.endDate = clock.now().addingSeconds(1800);
    underWay.url = QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij"));
    calendar->allEvents = {underWay};
    env->watcher().poll();
    ASSERT_TRUE(env->watcher().pending().has_value());
    const capture::DetectedMeeting offered = *env->watcher().pending();
    notifications.respond(offered.id, capture::MeetingWatcher::startRecordingAction);
    awaitRecordingStarted();
    ASSERT_TRUE(env->session().sourceMeeting().has_value());
    EXPECT_EQ(env->session().sourceMeeting()->id, offered.id);
    EXPECT_EQ(env->session().title(), underWay.title.value());
    EXPECT_FALSE(env->watcher().pending().has_value());

    // A second answer to the same notice starts nothing, and no action opens the library.
    const QString sessionID = env->session().sessionID();
    notifications.respond(offered.id, capture::MeetingWatcher::startRecordingAction);
    QCoreApplication::processEvents();
    EXPECT_EQ(env->session().sessionID(), sessionID);
    EXPECT_EQ(reopened, 1);
    stopRecording();
}

TEST_F(EnvironmentStartup, TheGlobalHotKeysFollowTheSetting)
{
    startEnvironment();
    ASSERT_TRUE(hotKeyBackend.grabbed.contains(1));
    EXPECT_EQ(hotKeyBackend.grabbed[1], (std::pair<quint32, quint32>{15, 0x1900}));

    // The R shortcut toggles the recording.
    hotKeyBackend.press(1);
    awaitRecordingStarted();
    hotKeyBackend.press(1);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->recording().lastFinishedMeetingID().has_value(); }));

    // Whoever changes the setting, the shortcuts follow at once.
    settings->set(QStringLiteral("globalHotKeysEnabled"), false);
    EXPECT_TRUE(hotKeyBackend.grabbed.isEmpty());
    EXPECT_FALSE(hotKeys.isRegistered(0));
    env->settings().setGlobalHotKeysEnabled(true);
    EXPECT_TRUE(hotKeyBackend.grabbed.contains(1));
}

TEST_F(EnvironmentStartup, RecoveredMeetingsGetTitlesInTheUsersLanguage)
{
    const Date date = Date::fromSecondsSince1970(1714572000); // 1 May 2024, 14:00 UTC
    const QLocale before;
    struct Case {
        QLocale locale;
        QString expected;
    };
    const QDateTime local = date.toQDateTime().toLocalTime();
    const Case cases[] = {
        {QLocale(QLocale::Italian, QLocale::Italy),
         QStringLiteral("Riunione recuperata del 1 maggio alle ore %1").arg(local.toString(QStringLiteral("HH:mm")))},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         QStringLiteral("Recovered meeting of May 1 at %1")
             .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(local.time(), QStringLiteral("h:mm AP")))},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        loadInterfaceTexts(c.locale);
        const QString title = LaunchRecovery::recoveredMeetingDefaultTitle(date);
        // ICU may put a narrow space before AM/PM: compare with plain spaces.
        QString plain = title;
        plain.replace(QChar(0x202F), QLatin1Char(' '));
        EXPECT_EQ(plain, c.expected) << c.locale.name().toStdString();
    }
    QLocale::setDefault(before);
    loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy));
}

// A library of finished meetings, each with its transcript, notes and both
// tracks in the recordings folder, written to "data/Library.store" with its
// journal folded in: what a user's library is like when a disk damages it.
class DamagedLibrary : public EnvironmentStartup {
protected:
    QString storeFile() const { return path(QStringLiteral("data/Library.store")); }
    QString recordFile() const
    {
        return path(QStringLiteral("data/")) + QLatin1String(library::SalvageRecord::fileName);
    }

    void fill(int meetings, int turns)
    {
        auto store = openStore();
        const QString sample = recordings + QStringLiteral("/sample.aac");
        ASSERT_TRUE(recoverytest::writeTrack(sample, 1));
        for (int i = 0; i < meetings; ++i) {
            const QString id = newMeetingID();
            auto meeting = library::StoredMeeting::make(id, QStringLiteral("Chiamata %1").arg(i),
                                                        clock.now().addingSeconds(-86400.0 * (i + 2)),
                                                        QStringLiteral("it"), QStringLiteral("kp_ada"));
            meeting->setCaptureState(library::CaptureState::completed);
            meeting->setDeliveryState(library::DeliveryState::delivered);
            meeting->setDurationSeconds(160);
            QList<meeting::TranscriptSegment> segments;
            for (int turn = 0; turn < turns; ++turn)
                segments.append({turn * 4.0, turn * 4.0 + 3.5,
                                 turn % 2 ? std::optional<QString>() : QStringLiteral("Io"),
                                 QStringLiteral("Turno %1 della chiamata %2 sul preventivo").arg(turn).arg(i)});
            meeting->setSegments(segments);
            meeting->setNotes({{QUuid::createUuid(), QStringLiteral("Richiamare il %1").arg(i), 12}});
            for (const char* track : {"-mic.aac", "-system.aac"}) {
                const QString audio = recordings + QLatin1Char('/') + id + QLatin1String(track);
                ASSERT_TRUE(QFile::copy(sample, audio));
                recoverytest::setModified(audio, clock.now().addingSeconds(-7 * 3600));
            }
            meeting->setMicrophoneAudioPath(recordings + QLatin1Char('/') + id + QStringLiteral("-mic.aac"));
            meeting->setSystemAudioPath(recordings + QLatin1Char('/') + id + QStringLiteral("-system.aac"));
            store->mainContext().insert(meeting);
            if (i % 25 == 24 || i == meetings - 1)
                store->save(QStringLiteral("test"));
            ids.append(id);
        }
        rows = store->mainContext().storedRows(ids);
        QFile::remove(sample);
        store.reset();
        QFile file(storeFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        pristine = file.readAll();
        const QString copy = path(QStringLiteral("pristine/Library.store"));
        QDir().mkpath(QFileInfo(copy).path());
        ASSERT_TRUE(QFile::copy(storeFile(), copy));
        original = library::MeetingContainer::open(copy);
    }

    // The library as fill() left it, these pages then overwritten (leaves of
    // the table, then any others); the meetings whose rows lay on them.
    QStringList damage(const QList<int>& tableLeaves, const QList<int>& otherPages = {})
    {
        for (const QString& name : QDir(path(QStringLiteral("data"))).entryList(QDir::Files))
            QFile::remove(path(QStringLiteral("data/")) + name);
        QFile::remove(recordings + QStringLiteral("/.recovery-held.json"));
        QFile file(storeFile());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pristine);
        file.close();
        QStringList lost;
        for (const int page : tableLeaves)
            for (const qint64 row : library::testing::rowsOnLeafPage(storeFile(), page))
                lost.append(rows.key(row));
        for (const int page : tableLeaves + otherPages)
            library::testing::overwritePage(storeFile(), page);
        lost.sort();
        return lost;
    }

    // Every meeting but the lost ones in the library once, each as it was,
    // column by column; the recordings of the lost ones held.
    void expectEveryReadableMeetingBackOnce(const QStringList& lost)
    {
        const QList<library::ListedMeeting> listed = env->library().mainContext().fetchListing();
        EXPECT_EQ(listed.size(), ids.size() - lost.size());
        QSet<QString> seen;
        for (const library::ListedMeeting& meeting : listed) {
            EXPECT_FALSE(seen.contains(meeting.id)) << "twice: " << meeting.id.toStdString();
            seen.insert(meeting.id);
        }
        for (const QString& id : ids) {
            const auto back = env->library().mainContext().fetch(id);
            EXPECT_EQ(back != nullptr, !lost.contains(id)) << id.toStdString();
            if (!back)
                continue;
            const auto was = original->mainContext().fetch(id);
            ASSERT_TRUE(was);
            for (const library::schema::Column& column : library::schema::columns())
                EXPECT_EQ(back->value(column.property), was->value(column.property))
                    << id.toStdString() << " " << column.name;
            EXPECT_EQ(back->segments(), was->segments());
            EXPECT_EQ(back->notes().size(), 1);
            EXPECT_EQ(back->durationSeconds(), 160);
        }
        QStringList held;
        for (const auto& item : env->launchRecovery().heldRecordings())
            held.append(item.id);
        held.sort();
        EXPECT_EQ(held, lost);
        EXPECT_TRUE(env->launchRecovery().recoveredMeetingIDs().isEmpty())
            << "no meeting comes back from its audio alone";
    }

    // The one alert that tells what came back, with these counts.
    void expectToldOnce(int back, int notBack)
    {
        ASSERT_EQ(alerts.shown.size(), 1) << alerts.messages().join(u", ").toStdString();
        EXPECT_EQ(alerts.shown[0].message, text("mac.library.setAside.title"));
        const QString& said = alerts.shown[0].informativeText;
        EXPECT_TRUE(said.contains(countedText("mac.library.setAside.broughtBack %lld", back))) << said.toStdString();
        EXPECT_EQ(said.contains(countedText("mac.library.setAside.notBroughtBack %lld", notBack)), notBack > 0)
            << said.toStdString();
        EXPECT_FALSE(QFile::exists(recordFile())) << "told: the reading's record goes";
    }

    QStringList ids;
    QHash<QString, qint64> rows;
    QByteArray pristine;
    library::MeetingContainerPtr original;
};

// One page of the library overwritten (a failing disk, a torn write): the
// launch sets the store aside and brings back every meeting whose row lies on
// another page, with its transcript, notes and audio, and says how many came
// back and how many could not. Damage the opening reads (the table's ends,
// the indexes) is found at launch; damage inside the table, by the check of
// the whole file once the app is up, which marks the store for the next
// launch and says so. The set-aside file stays as it was; the recordings of
// the meetings that could not be read are held for the user.
TEST_F(DamagedLibrary, ADamagedPageCostsOnlyTheMeetingsOnIt)
{
    ASSERT_NO_FATAL_FAILURE(fill(30, 8));
    const QList<int> leaves = library::testing::pagesOf(storeFile(), "StoredMeeting", "leaf");
    ASSERT_GE(leaves.size(), 6);
    struct Case {
        const char* name;
        QList<int> tableLeaves;
        QList<int> otherPages;
        // Where the opening reads: found at launch.
        bool foundAtOpening;
    };
    const Case cases[] = {
        {"the table's first page", {leaves.first()}, {}, true},
        // The listing index names every row: damage there costs no meeting.
        {"a page of the listing index",
         {},
         {library::testing::pagesOf(storeFile(), "StoredMeetingListing", "leaf").first()},
         true},
        {"a page in the middle of the table", {leaves.at(leaves.size() / 2)}, {}, false},
        {"two pages of the table far apart", {leaves.at(1), leaves.at(leaves.size() - 2)}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.reset();
        alerts.shown.clear();
        const QStringList lost = damage(c.tableLeaves, c.otherPages);
        const QByteArray damaged = [&] {
            QFile file(storeFile());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        if (!c.foundAtOpening) {
            // The window comes up on the library as it is; the whole check finds it.
            alerts.answers = {0};
            startEnvironment(openStore());
            ASSERT_EQ(env->library().outcome().kind, MeetingStoreOutcome::Kind::opened);
            EXPECT_EQ(env->library().mainContext().fetchListing().size(), ids.size());
            // As the app does once its tray icon shows.
            env->library().checkWholeFile();
            env->library().waitForWholeFileCheck();
            ASSERT_TRUE(talvo::testing::waitUntil([&] { return !alerts.shown.isEmpty(); }));
            ASSERT_EQ(alerts.shown.size(), 1);
            EXPECT_EQ(alerts.shown[0].message, text("mac.library.damaged.title"));
            for (const QString& id : lost)
                EXPECT_TRUE(env->library().mainContext().fetch(id)->isUnreadable()) << id.toStdString();
            EXPECT_EQ(relaunches, 0) << "later: nothing restarts";
            EXPECT_TRUE(
                QFile::exists(path(QStringLiteral("data/")) + QLatin1String(library::MeetingStore::damageMarkName)));
            env.reset();
            alerts.shown.clear();
        }

        startEnvironment(openStore());

        const auto& outcome = env->library().outcome();
        ASSERT_EQ(outcome.kind, MeetingStoreOutcome::Kind::setAside);
        expectEveryReadableMeetingBackOnce(lost);
        expectToldOnce(static_cast<int>(ids.size() - lost.size()), static_cast<int>(lost.size()));
        // Nothing of it is lost: the file stays as the last run left it.
        QFile setAside(outcome.movedTo);
        ASSERT_TRUE(setAside.open(QIODevice::ReadOnly));
        if (c.foundAtOpening) {
            EXPECT_TRUE(setAside.readAll() == damaged) << "the set-aside file is byte for byte the damaged one";
        }

        // The next launch brings nothing back twice and tells nothing.
        env.reset();
        alerts.shown.clear();
        startEnvironment(openStore());
        EXPECT_EQ(env->library().outcome().kind, MeetingStoreOutcome::Kind::opened);
        expectEveryReadableMeetingBackOnce(lost);
        EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.messages().join(u", ").toStdString();
    }
}

// The app ends while it reads a set-aside store back (a quit, the
// termination signal): the next launch goes on where the reading stopped,
// before it looks for recordings the library lacks, and every readable
// meeting comes back once, whole. Meanwhile the window knows whose meetings
// to list and says the library is being read back, with how far it came.
TEST_F(DamagedLibrary, AReadingCutShortGoesOnAtTheNextLaunch)
{
    ASSERT_NO_FATAL_FAILURE(fill(200, 12));
    const QStringList lost = damage({library::testing::pagesOf(storeFile(), "StoredMeeting", "leaf").first()});

    makeEnvironment(openStore());
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->launchRecovery().readBack().done >= 50; }));
    const auto reading = env->libraryEnvironment().libraryReadBack();
    ASSERT_TRUE(reading);
    EXPECT_GE(reading->total, reading->done);
    EXPECT_NE(env->libraryEnvironment().signInState(), SignIn::unknown)
        << "the sign-in is not kept waiting for the library";
    EXPECT_GE(env->library().mainContext().fetchListing().size(), 50) << "the meetings back are listed";
    env.reset();
    EXPECT_TRUE(alerts.shown.isEmpty());
    ASSERT_TRUE(QFile::exists(recordFile()));

    startEnvironment(openStore());
    EXPECT_EQ(env->library().outcome().kind, MeetingStoreOutcome::Kind::opened);
    EXPECT_FALSE(env->launchRecovery().isReadingBack());
    EXPECT_FALSE(env->libraryEnvironment().libraryReadBack());
    expectEveryReadableMeetingBackOnce(lost);
    expectToldOnce(static_cast<int>(ids.size() - lost.size()), static_cast<int>(lost.size()));
}

// A disk that takes every record of the reading but the one that says it
// ended, and keeps the record once the user was told.
class UnfinishedRecordFiles final : public library::StoreFileSystem {
public:
    int refused = 0;

    void writeAtomically(const QString& path, const QByteArray& bytes) override
    {
        if (library::lastComponent(path) == QLatin1String(library::SalvageRecord::fileName)
            && decodeJson<library::SalvageRecord>(bytes).isFinished()) {
            ++refused;
            throw library::StoreError::posix(ENOSPC, QStringLiteral("scrivere"), path);
        }
        StoreFileSystem::writeAtomically(path, bytes);
    }
    void remove(const QString& path) override
    {
        if (library::lastComponent(path) == QLatin1String(library::SalvageRecord::fileName))
            throw library::StoreError::posix(EIO, QStringLiteral("rimuovere"), path);
        StoreFileSystem::remove(path);
    }
};

// The reading's end was never kept: the next launch goes on from the last
// record kept, brings nothing back twice and counts nothing twice.
TEST_F(DamagedLibrary, AReadingWhoseEndWasNotKeptIsCountedOnce)
{
    ASSERT_NO_FATAL_FAILURE(fill(200, 12));
    const QStringList lost = damage({library::testing::pagesOf(storeFile(), "StoredMeeting", "leaf").first()});
    const int back = static_cast<int>(ids.size() - lost.size());
    UnfinishedRecordFiles disk;
    files = &disk;
    // A failed assertion leaves the environment to the fixture, after the disk is gone.
    const auto environmentGoesFirst = qScopeGuard([&] {
        if (files == &disk) {
            env.reset();
            files = nullptr;
        }
    });
    startEnvironment(openStore());
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !alerts.shown.isEmpty(); }));
    EXPECT_TRUE(alerts.shown[0].informativeText.contains(countedText("mac.library.setAside.broughtBack %lld", back)))
        << alerts.shown[0].informativeText.toStdString();
    EXPECT_GE(disk.refused, 1);
    ASSERT_TRUE(QFile::exists(recordFile()));
    env.reset();
    files = nullptr;
    alerts.shown.clear();

    startEnvironment(openStore());
    expectEveryReadableMeetingBackOnce(lost);
    expectToldOnce(back, static_cast<int>(lost.size()));
}

constexpr auto kSalvageChildData = "TALVO_SALVAGE_CHILD_DATA";

// The child's side of the next test: the app's start over the given library
// folder, its notices never answered, until it is killed.
TEST_F(EnvironmentStartup, SalvageChildStartsUntilKilled)
{
    const QString data = qEnvironmentVariable(kSalvageChildData);
    if (data.isEmpty())
        GTEST_SKIP() << "started only by the kill test";
    ASSERT_TRUE(QDir(path(QStringLiteral("data"))).removeRecursively());
    ASSERT_TRUE(QFile::link(data, path(QStringLiteral("data"))));
    alerts.whileShown = [](const Alert&) { (void)talvo::testing::waitUntil([] { return false; }, 10min); };
    makeEnvironment(openStore());
    (void)talvo::testing::waitUntil([] { return false; }, 10min);
}

// The same under kill -9, at several points of the reading: before its first
// batch, in the middle, near its end, once it ended but before the user was
// told. After the next launch every readable meeting is there once, whole.
TEST_F(DamagedLibrary, AReadingKilledAnywhereGoesOnAtTheNextLaunch)
{
    ASSERT_NO_FATAL_FAILURE(fill(200, 12));
    const QStringList lost = damage({library::testing::pagesOf(storeFile(), "StoredMeeting", "leaf").first()});
    const auto recorded = [&]() -> std::optional<library::SalvageRecord> {
        return library::SalvageRecord::read(path(QStringLiteral("data")), library::StoreFileSystem::standard());
    };
    struct Point {
        const char* name;
        std::function<bool(const library::SalvageRecord&)> reached;
    };
    const Point points[] = {
        {"as soon as the reading is named", [](const library::SalvageRecord&) { return true; }},
        {"a quarter in", [](const library::SalvageRecord& r) { return r.report({}).broughtBack >= 50; }},
        {"near the end", [](const library::SalvageRecord& r) { return r.report({}).broughtBack >= 150; }},
        {"read to its end, not yet told", [](const library::SalvageRecord& r) { return r.isFinished(); }},
    };
    int before = -1;
    QStringList children;
    for (const Point& point : points) {
        SCOPED_TRACE(point.name);
        QProcess child;
        talvo::testing::dieWithTest(child);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kSalvageChildData), path(QStringLiteral("data")));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=EnvironmentStartup.SalvageChildStartsUntilKilled")});
        ASSERT_TRUE(child.waitForStarted());
        std::optional<library::SalvageRecord> seen;
        const bool reached = talvo::testing::waitUntil(
            [&] {
                seen = recorded();
                return (seen && seen->sources.size() == 1 && point.reached(*seen))
                    || child.state() == QProcess::NotRunning;
            },
            120s);
        ASSERT_EQ(child.state(), QProcess::Running) << "the child ended by itself";
        children.append(QString::number(child.processId()));
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(10'000));
        ASSERT_TRUE(reached) << "last record: " << (seen ? encodeJson(*seen).toStdString() : "none");
        const std::optional<library::SalvageRecord> left = recorded();
        ASSERT_TRUE(left);
        EXPECT_GE(left->report({}).broughtBack, before) << "what came back stays back";
        before = left->report({}).broughtBack;
    }

    startEnvironment(openStore());
    expectEveryReadableMeetingBackOnce(lost);
    expectToldOnce(static_cast<int>(ids.size() - lost.size()), static_cast<int>(lost.size()));
    // The copies the killed readings were reading, each as large as the library, are gone.
    for (const QString& name : QDir(library::StoreFileSystem::standard().temporaryDirectory()).entryList())
        for (const QString& pid : children)
            EXPECT_FALSE(name.startsWith(QStringLiteral("QuentaNotes-salvage-") + pid + QLatin1Char('-')))
                << name.toStdString();
}

} // namespace
} // namespace talvo::desk::envtest
