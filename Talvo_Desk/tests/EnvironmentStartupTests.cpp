// The environment's start-up: how it is built, launch recovery for each way
// the store can open, the store notices and the sign-in at launch.

#include "Talvo_Desk/tests/EnvironmentFixture.h"
#include "Talvo_Desk/tests/RecoveryFixtures.h"

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingCapture/Detection/MeetingWatcher.h"
#include "MeetingLibrary/HeldRecordings.h"
#include "MeetingLibrary/tests/StorePages.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Library/LibraryEnvironment.h"

#include <QCryptographicHash>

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

// One page of the library overwritten (a failing disk, a torn write): the
// launch sets the store aside and brings back every meeting whose row lies on
// another page, with its transcript, notes and audio, and says how many came
// back and how many could not. The set-aside file stays as it was; the
// recordings of the meetings that could not be read are held for the user.
TEST_F(EnvironmentStartup, ADamagedPageCostsOnlyTheMeetingsOnIt)
{
    constexpr int meetings = 30;
    const QString storeFile = path(QStringLiteral("data/Library.store"));
    QStringList ids;
    QHash<QString, qint64> rows;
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
            QList<meeting::TranscriptSegment> segments;
            for (int turn = 0; turn < 8; ++turn)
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
            store->save(QStringLiteral("test"));
            ids.append(id);
        }
        rows = store->mainContext().storedRows(ids);
        QFile::remove(sample);
    }
    const QList<int> leaves = library::testing::pagesOf(storeFile, "StoredMeeting", "leaf");
    ASSERT_GE(leaves.size(), 3);
    struct Case {
        const char* name;
        int page;
    };
    const Case cases[] = {
        {"the table's first page", leaves.first()},
        {"a page of the listing index", library::testing::pagesOf(storeFile, "StoredMeetingListing", "leaf").first()},
    };
    const QByteArray pristine = [&] {
        QFile file(storeFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.reset();
        alerts.shown.clear();
        for (const QString& name : QDir(path(QStringLiteral("data"))).entryList(QDir::Files))
            QFile::remove(path(QStringLiteral("data/")) + name);
        QFile::remove(recordings + QStringLiteral("/.recovery-held.json"));
        {
            QFile file(storeFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(pristine);
        }
        QStringList lost;
        if (c.page == leaves.first())
            for (const qint64 row : library::testing::rowsOnLeafPage(storeFile, c.page))
                lost.append(rows.key(row));
        ASSERT_NO_FATAL_FAILURE(library::testing::overwritePage(storeFile, c.page));
        const QByteArray damaged = [&] {
            QFile file(storeFile);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        startEnvironment(openStore());

        const auto& outcome = env->library().outcome();
        ASSERT_EQ(outcome.kind, MeetingStoreOutcome::Kind::setAside);
        for (const QString& id : ids) {
            const auto meeting = env->library().mainContext().fetch(id);
            EXPECT_EQ(meeting != nullptr, !lost.contains(id)) << id.toStdString();
            if (!meeting)
                continue;
            EXPECT_EQ(meeting->segments().size(), 8);
            EXPECT_EQ(meeting->notes().size(), 1);
            EXPECT_EQ(meeting->audioFilePaths().size(), 2);
            EXPECT_EQ(meeting->deliveryState(), library::DeliveryState::delivered);
        }
        ASSERT_EQ(alerts.shown.size(), 1);
        EXPECT_EQ(alerts.shown[0].message, text("mac.library.setAside.title"));
        const QString& said = alerts.shown[0].informativeText;
        EXPECT_TRUE(said.contains(countedText("mac.library.setAside.broughtBack %lld", meetings - lost.size())))
            << said.toStdString();
        EXPECT_EQ(said.contains(countedText("mac.library.setAside.notBroughtBack %lld", lost.size())), !lost.isEmpty())
            << said.toStdString();
        // Nothing of it is lost: the file stays as it was, the recordings of
        // what could not be read are offered back.
        QFile setAside(outcome.movedTo);
        ASSERT_TRUE(setAside.open(QIODevice::ReadOnly));
        EXPECT_TRUE(setAside.readAll() == damaged) << "the set-aside file is byte for byte the damaged one";
        QStringList held;
        for (const auto& item : env->launchRecovery().heldRecordings())
            held.append(item.id);
        held.sort();
        lost.sort();
        EXPECT_EQ(held, lost);
    }
}

} // namespace
} // namespace talvo::desk::envtest
