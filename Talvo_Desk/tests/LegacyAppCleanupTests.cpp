// Earlier copies of the app in a home folder of its own: which folders count,
// the running copy asked to end, the move to the Trash and the snooze.

#include "Talvo_Desk/Shell/LegacyAppCleanup.h"

#include "Platform/LoginItem/AutostartEntry.h"
#include "Talvo_Desk/tests/EnvironmentFixture.h"

#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "TestSupport/Audio/SoundServers.h"

#include <QProcess>

#include <unistd.h>

namespace talvo::desk::envtest {
namespace {

namespace Cleanup = LegacyAppCleanup;

// Fixture that builds a small home of its own in a temporary folder: the copies, the settings, the
// Trash and the running installation all lie inside it. A test places copies with makeCopy,
// scripts the answers to the alerts, calls runCleanup and then looks at the files, the alerts
// shown and the settings.
class LegacyCopies : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy));
        settings = std::make_unique<SettingsStore>(path(QStringLiteral("config/settings.json")));
        appSettings = std::make_unique<AppSettings>(*settings, false);
        // Both variables are read before they are overwritten, so that TearDown can give the next
        // test the values this one found.
        savedHome = qgetenv("HOME");
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", folder().toUtf8());
        QDir().mkpath(path(QStringLiteral("home-data")));
        // On Linux QFile::moveToTrash uses the Trash folder under XDG_DATA_HOME for files on the
        // same file system, which is why trashed() looks in home-data/Trash/files.
        qputenv("XDG_DATA_HOME", path(QStringLiteral("home-data")).toUtf8());
        environment.installation = path(QStringLiteral("programs/talvo-desk"));
        environment.home = folder();
        environment.systemFolder = path(QStringLiteral("opt"));
        environment.user = ::getuid();
        // The environment holds plain pointers to the fixture's members, so it may only be used
        // while the fixture lives.
        environment.settings = appSettings.get();
        environment.alerts = &alerts;
        environment.clock = &clock;
        // The real Trash by default; the last test swaps in a function that refuses.
        environment.moveToTrash = [](const QString& target) { return QFile::moveToTrash(target); };
        // The installation under test is a complete copy as well, but its folder name is not one
        // of the old names, so it is never among the candidates.
        makeCopy(environment.installation, QStringLiteral("talvo-desk.desktop"));
    }

    void TearDown() override
    {
        // Reached with a live process only when a test stopped early or the cleanup did not end
        // it; it is gone before its QProcess is destroyed.
        if (runningCopy.state() != QProcess::NotRunning) {
            runningCopy.kill();
            runningCopy.waitForFinished();
        }
        qputenv("HOME", savedHome);
        // qgetenv gives an empty value for an unset variable, so empty is put back as unset.
        if (savedDataHome.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedDataHome);
    }

    // An installation: the program (a real one, so that it can run) and a desktop entry.
    void makeCopy(const QString& root, const QString& entry)
    {
        QDir().mkpath(root + QStringLiteral("/bin"));
        QDir().mkpath(root + QStringLiteral("/share/applications"));
        // QFile::copy carries the permissions over, so the copy can be executed. It does not
        // overwrite an existing file.
        QFile::copy(QStringLiteral("/bin/sleep"), root + QStringLiteral("/bin/talvo-desk"));
        // The desktop entry's content is the same for every copy made here; only its file name
        // sets this app apart from another product.
        QFile desktop(root + QStringLiteral("/share/applications/") + entry);
        ASSERT_TRUE(desktop.open(QIODevice::WriteOnly));
        desktop.write("[Desktop Entry]\nType=Application\nName=Quenta Notes\nExec=talvo-desk\n");
    }

    // Starts the cleanup and drives it to its end by handling events and moving the test clock.
    // The loop adds at most 100 steps of 100 ms, so up to 10 seconds pass on the test clock during
    // a run.
    void runCleanup()
    {
        auto running = talvo::testing::launch(Cleanup::run(environment));
        for (int step = 0; step < 100 && !running.done(); ++step) {
            QCoreApplication::processEvents();
            clock.advance(100ms);
        }
        // Work that depends on real time, such as a process ending, may outlast the loop and is
        // waited for here. A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return running.done(); }));
    }

    QString trashed(const QString& name) const { return path(QStringLiteral("home-data/Trash/files/")) + name; }

    talvo::testing::TestClock clock;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<AppSettings> appSettings;
    // Answer 0 agrees to the move and 1 declines it. The shown list grows over all runs of a test,
    // so later checks count the earlier alerts too.
    ScriptedAlerts alerts;
    Cleanup::Environment environment;
    QProcess runningCopy;
    QByteArray savedHome;
    QByteArray savedDataHome;
};

TEST_F(LegacyCopies, OnlyCopiesOfThisAppUnderTheOldNamesCount)
{
    const QString applications = path(QStringLiteral("Applications"));
    makeCopy(path(QStringLiteral("opt/Talvo Notes")), QStringLiteral("talvo-desk.desktop"));
    makeCopy(applications + QStringLiteral("/Quenta Notes"), QStringLiteral("talvo-desk.desktop"));
    // Beside this installation: another product under one of the names, and a folder without a program.
    makeCopy(path(QStringLiteral("programs/Quenta Notes")), QStringLiteral("altro-prodotto.desktop"));
    QDir().mkpath(path(QStringLiteral("programs/Talvo Notes/share/applications")));

    // Three parent folders (the system folder, Applications in the home, the folder beside the
    // installation) times two old names give six places. They are listed whether or not they
    // exist: nothing was made at opt/Quenta Notes.
    EXPECT_EQ(
        Cleanup::candidateLocations(environment),
        (QStringList{path(QStringLiteral("opt/Quenta Notes")), path(QStringLiteral("opt/Talvo Notes")),
                     applications + QStringLiteral("/Quenta Notes"), applications + QStringLiteral("/Talvo Notes"),
                     path(QStringLiteral("programs/Quenta Notes")), path(QStringLiteral("programs/Talvo Notes"))}));
    // Of the six, two remain: the others do not exist, have another product's desktop entry or
    // have no program.
    EXPECT_EQ(Cleanup::legacyCopies(environment),
              (QStringList{path(QStringLiteral("opt/Talvo Notes")), applications + QStringLiteral("/Quenta Notes")}));

    // A copy under an old name that runs itself finds nothing to do.
    auto old = environment;
    // The copy in opt still exists at this point, so the empty result comes from the running
    // copy's own name and not from a lack of copies.
    old.installation = applications + QStringLiteral("/Quenta Notes");
    EXPECT_TRUE(Cleanup::legacyCopies(old).isEmpty());
    // The same folder named twice is looked at once.
    auto inApplications = environment;
    // The folder beside this installation is now Applications itself, so three parents become two,
    // and two times two names make four.
    inApplications.installation = applications + QStringLiteral("/talvo-desk");
    EXPECT_EQ(Cleanup::candidateLocations(inApplications).size(), 4);
}

TEST_F(LegacyCopies, TheRunningCopyEndsAndBothCopiesReachTheTrash)
{
    const QString running = path(QStringLiteral("Applications/Quenta Notes"));
    const QString idle = path(QStringLiteral("Applications/Talvo Notes"));
    const QString otherProduct = path(QStringLiteral("programs/Talvo Notes"));
    makeCopy(running, QStringLiteral("talvo-desk.desktop"));
    makeCopy(idle, QStringLiteral("talvo-desk.desktop"));
    makeCopy(otherProduct, QStringLiteral("altro.desktop"));
    // Set up before the start, since it has to be in place when the child process is created.
    talvo::testing::dieWithTest(runningCopy);
    // The program is a copy of sleep, so its argument keeps it running for 60 seconds unless the
    // cleanup ends it sooner.
    runningCopy.start(running + QStringLiteral("/bin/talvo-desk"), {QStringLiteral("60")});
    ASSERT_TRUE(runningCopy.waitForStarted());
    ASSERT_TRUE(talvo::testing::waitUntil([&] {
        return Cleanup::runningCopies({running}, environment) == QList<pid_t>{pid_t(runningCopy.processId())};
    }));
    // The idle copy holds the same program under another path, so a process is matched by where
    // its program lies, not by what it contains.
    EXPECT_TRUE(Cleanup::runningCopies({idle}, environment).isEmpty());

    LogCapture log;
    alerts.answers = {0};
    runCleanup();
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown[0].message, text("mac.legacyCleanup.title"));
    // The process may be gone before its QProcess has noticed, so the state is waited for rather
    // than read once.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return runningCopy.state() == QProcess::NotRunning; }));
    // QProcess reports an end by a signal as CrashExit; a sleep that ran out its 60 seconds would
    // give NormalExit.
    EXPECT_EQ(runningCopy.exitStatus(), QProcess::CrashExit) << "ended by SIGTERM";
    EXPECT_FALSE(QFile::exists(running));
    EXPECT_FALSE(QFile::exists(idle));
    EXPECT_TRUE(QFile::exists(trashed(QStringLiteral("Quenta Notes")) + QStringLiteral("/bin/talvo-desk")));
    EXPECT_TRUE(QFile::exists(trashed(QStringLiteral("Talvo Notes")) + QStringLiteral("/bin/talvo-desk")));
    EXPECT_TRUE(QFile::exists(otherProduct + QStringLiteral("/bin/talvo-desk")));
    EXPECT_TRUE(log.contains(u"LegacyAppCleanup", QtInfoMsg, u"Vecchia copia spostata nel Cestino: 2"));
    EXPECT_FALSE(settings->contains(QStringLiteral("legacyAppCleanup.snoozedUntil")));
}

TEST_F(LegacyCopies, AStartAtLoginMovesToThisCopy)
{
    const QString old = path(QStringLiteral("Applications/Quenta Notes"));
    makeCopy(old, QStringLiteral("talvo-desk.desktop"));
    // The old copy started at login; this one is the installation under test.
    const QString thisProgram = environment.installation + QStringLiteral("/bin/talvo-desk");
    // Both entries share the folder and the app id and differ only in the program they start. The
    // first one registers the old copy, and the second then finds an entry that is not its own.
    platform::AutostartEntry autostart({path(QStringLiteral("config/autostart")),
                                        QStringLiteral("it.ostrelsrl.quenta.notes"),
                                        old + QStringLiteral("/bin/talvo-desk"), QStringLiteral("Talvo Desk")});
    platform::LoginItem previous(autostart);
    ASSERT_TRUE(previous.setEnabled(true));
    platform::AutostartEntry current(
        {autostart.location().folder, autostart.location().appId, thisProgram, QStringLiteral("Talvo Desk")});
    platform::LoginItem loginItem(current);
    EXPECT_FALSE(current.startsThisCopy());
    // Only this test hands the cleanup a login item.
    environment.loginItem = &loginItem;

    alerts.answers = {0};
    runCleanup();
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(current.startsThisCopy());
    EXPECT_EQ(loginItem.status(), platform::LoginItemStatus::enabled);

    // Without a start at login, none is made.
    ASSERT_TRUE(loginItem.setEnabled(false));
    // The first run moved the old copy away, so it is made again; otherwise the second run would
    // find nothing to ask about.
    makeCopy(old, QStringLiteral("talvo-desk.desktop"));
    alerts.answers = {0};
    runCleanup();
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_EQ(loginItem.status(), platform::LoginItemStatus::notRegistered);
}

TEST_F(LegacyCopies, ADeclinedPromptComesBackADayLater)
{
    makeCopy(path(QStringLiteral("Applications/Quenta Notes")), QStringLiteral("talvo-desk.desktop"));
    alerts.answers = {1};
    runCleanup();
    ASSERT_EQ(alerts.shown.size(), 1);
    const auto snoozed = settings->dateValue(QStringLiteral("legacyAppCleanup.snoozedUntil"));
    ASSERT_TRUE(snoozed);
    // The test clock moves on by up to 10 seconds during the run, so a snooze set at its beginning
    // may be only 86390 seconds ahead by now; the tolerance of 15 covers that.
    EXPECT_NEAR(snoozed->secondsSince(clock.now()), 86400, 15);
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Applications/Quenta Notes"))));

    runCleanup();
    EXPECT_EQ(alerts.shown.size(), 1) << "still snoozed";
    // A full day from now, which is later than the moment the snooze was set, so its end has been
    // reached.
    clock.setNow(clock.now().addingSeconds(86400));
    alerts.answers = {1};
    runCleanup();
    EXPECT_EQ(alerts.shown.size(), 2);

    // A Trash that refuses leaves the copies and the snooze as they were and says so.
    settings->remove(QStringLiteral("legacyAppCleanup.snoozedUntil"));
    environment.moveToTrash = [](const QString&) { return false; };
    alerts.answers = {0};
    runCleanup();
    // Two prompts from before, then this run's prompt and its notice of the failure, which is
    // therefore at index 3.
    ASSERT_EQ(alerts.shown.size(), 4);
    EXPECT_EQ(alerts.shown[3].message, text("mac.legacyCleanup.failedTitle"));
    EXPECT_FALSE(settings->contains(QStringLiteral("legacyAppCleanup.snoozedUntil")));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Applications/Quenta Notes"))));
}

} // namespace
} // namespace talvo::desk::envtest
