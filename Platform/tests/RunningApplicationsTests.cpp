/*
 * Checks how conferencing clients are recognised among running processes, from a single decision
 * up to a polling monitor. A table feeds executables and argument lists straight to the
 * recogniser, with no process behind them. One fixture then writes a made-up proc folder and
 * compares the whole scan result, while another starts real processes from copied system programs
 * and scans for those. The monitor is tested apart from both, with a fake list of applications and
 * a clock moved by hand, so its timing needs no real waiting.
 */
#include "Platform/RunningApps/ProcRunningApplications.h"
#include "Platform/RunningApps/RunningApplicationsMonitor.h"
#include "Platform/Testing/FakeRunningApplications.h"

#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

using namespace talvo;
using namespace talvo::platform;
using namespace std::chrono_literals;
namespace tt = talvo::testing;

namespace {

// Ends in the same id that meetArgument carries after --app-id=, so the two constants must change
// together.
constexpr const char* meetApp = "com.google.Chrome.app.kjgfgldnnfoeklkmfkjfagphfepbbdan";
const QString meetArgument = QStringLiteral("--app-id=kjgfgldnnfoeklkmfkjfagphfepbbdan");

// An empty argument list leaves the decision to the executable alone.
struct RecogniseCase {
    const char* executable;
    QStringList arguments;
    const char* expected; // null: not a conferencing client
};

// A /proc of the test's own making: one folder per process with its
// executable link and its argument list.
class FakeProcTest : public tt::TempFolderTest {
protected:
    // The link may dangle: its target is read as text and need not exist on the test machine. An
    // empty executable writes no link at all, which stands for one that cannot be read. A failed
    // assertion here leaves this helper, not the calling test.
    void addProcess(qint64 pid, const QString& executable, const QStringList& arguments)
    {
        const QString folder = QStringLiteral("proc/%1").arg(pid);
        QDir().mkpath(path(folder));
        if (!executable.isEmpty()) {
            ASSERT_TRUE(QFile::link(executable, path(folder + QStringLiteral("/exe"))));
        }
        QByteArray cmdline;
        // Each argument ends with a NUL, the last one too, as the kernel writes it: teams and
        // --type=zygote become "teams\0--type=zygote\0". The NUL is added as a char because a "\0"
        // string literal would append nothing. No arguments give an empty file.
        for (const QString& argument : arguments)
            cmdline += argument.toLocal8Bit() + '\0';
        writeFile(folder + QStringLiteral("/cmdline"), cmdline);
    }
};

// A real process whose executable is a copy of a system program placed
// where a conferencing client lives.
class RunningProcessTest : public tt::TempFolderTest {
protected:
    // Waiting after the kill reaps each child before its QProcess is destroyed. A process the test
    // has already ended passes through here harmlessly, as both calls then do nothing.
    void TearDown() override
    {
        for (auto& process : processes) {
            process->kill();
            process->waitForFinished(5000);
        }
    }

    // Copies the program instead of linking to it, since the kernel resolves links and /proc would
    // then show the system path. The returned pointer belongs to the fixture and stays valid
    // through later launches, because the vector moves the owning pointers and not the QProcess
    // objects.
    QProcess* launch(const QString& copyOf, const QString& relative, const QStringList& arguments)
    {
        const QString program = path(relative);
        QDir().mkpath(QFileInfo(program).absolutePath());
        EXPECT_TRUE(QFile::copy(copyOf, program));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto& process = processes.emplace_back(std::make_unique<QProcess>());
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted(5000)) << process->errorString().toStdString();
        return process.get();
    }

    std::vector<std::unique_ptr<QProcess>> processes;
};

// Asks for process id and identifier together, so a client that happens to run on the test machine
// cannot satisfy a check meant for a launched one.
bool lists(const QList<RunningApplication>& applications, qint64 pid, const char* bundleIdentifier)
{
    return std::any_of(applications.begin(), applications.end(), [&](const RunningApplication& a) {
        return a.processId == pid && a.bundleIdentifier == QLatin1String(bundleIdentifier);
    });
}

} // namespace

TEST(ProcRunningApplications, RecognisesTheLinuxClientsByTheirExecutable)
{
    // The kernel adds " (deleted)" to the link of a running program whose file was removed or
    // replaced, and such a client must still be found. A --type= argument marks a helper and wins
    // even when the app id follows it. The app id has to match to its end: one extra x gives
    // nothing.
    const std::vector<RecogniseCase> cases{
        {"/opt/zoom/zoom", {QStringLiteral("/opt/zoom/zoom")}, "us.zoom.xos"},
        {"/app/extra/zoom/zoom", {}, "us.zoom.xos"},
        {"/opt/zoom/zoom (deleted)", {}, "us.zoom.xos"},
        {"/usr/bin/zoom", {}, nullptr}, // another program of that name
        {"/opt/zoom/ZoomWebviewHost", {}, nullptr},
        {"/usr/share/teams/teams", {}, "com.microsoft.teams"},
        {"/usr/share/teams/teams", {QStringLiteral("teams"), QStringLiteral("--type=renderer")}, nullptr},
        {"/opt/teams-for-linux/teams-for-linux", {}, "com.microsoft.teams2"},
        {"/opt/teams-for-linux/teams-for-linux",
         {QStringLiteral("teams-for-linux"), QStringLiteral("--type=gpu-process")},
         nullptr},
        {"/opt/Webex/bin/CiscoCollabHost", {}, "com.cisco.webexmeetingsapp"},
        {"/opt/Webex/bin/CiscoCollabHostCef", {}, nullptr},
        // The installed Meet app: a browser process of its own, started with the app's id.
        {"/opt/google/chrome/chrome",
         {QStringLiteral("/opt/google/chrome/google-chrome"), QStringLiteral("--profile-directory=Default"),
          QStringLiteral("--app-id=kjgfgldnnfoeklkmfkjfagphfepbbdan")},
         meetApp},
        {"/usr/lib/chromium/chromium", {QStringLiteral("chromium"), meetArgument}, meetApp},
        {"/snap/chromium/2890/usr/lib/chromium-browser/chrome", {QStringLiteral("chrome"), meetArgument}, meetApp},
        {"/usr/lib64/chromium-browser/chromium-browser", {QStringLiteral("chromium-browser"), meetArgument}, meetApp},
        {"/opt/google/chrome/chrome (deleted)", {QStringLiteral("chrome"), meetArgument}, meetApp},
        // The browser itself, another web app, a helper, another program.
        {"/opt/google/chrome/chrome", {QStringLiteral("chrome")}, nullptr},
        {"/opt/google/chrome/chrome",
         {QStringLiteral("chrome"), QStringLiteral("--app-id=kjgfgldnnfoeklkmfkjfagphfepbbdanx")},
         nullptr},
        {"/opt/google/chrome/chrome",
         {QStringLiteral("chrome"), QStringLiteral("--app-id=fmgjjmmmlfnkbppncabfkddbjimcfncm")},
         nullptr},
        {"/opt/google/chrome/chrome",
         {QStringLiteral("chrome"), QStringLiteral("--type=renderer"), meetArgument},
         nullptr},
        {"/usr/lib/firefox-esr/firefox-esr", {QStringLiteral("firefox-esr"), meetArgument}, nullptr},
    };
    for (const RecogniseCase& c : cases) {
        SCOPED_TRACE(c.executable);
        const auto recognised = ProcRunningApplications::recognise(QString::fromUtf8(c.executable), c.arguments);
        // Stops the test on a mismatch, since the lines below read the optional and must not do so
        // when it is empty.
        ASSERT_EQ(recognised.has_value(), c.expected != nullptr);
        if (c.expected) {
            EXPECT_EQ(recognised->bundleIdentifier, QLatin1String(c.expected));
            if (QLatin1String(c.expected) == QLatin1String(meetApp)) {
                EXPECT_EQ(recognised->name, QStringLiteral("Google Meet"));
            }
        }
    }
}

// Builds one folder with clients, helpers and unrelated programs, then compares the complete list,
// so an extra entry fails as surely as a missing one.
TEST_F(FakeProcTest, ListsTheUsersClientsInProcessOrder)
{
    // Added before 9 on purpose of the order check: sorted as numbers the result is 9, 10, 13,
    // 200, while sorted as folder names 10 would come before 9.
    addProcess(10, QStringLiteral("/usr/share/teams/teams"), {QStringLiteral("teams")});
    addProcess(9, QStringLiteral("/opt/zoom/zoom"), {QStringLiteral("/opt/zoom/zoom")});
    addProcess(11, QStringLiteral("/usr/share/teams/teams"),
               {QStringLiteral("teams"), QStringLiteral("--type=zygote")});
    addProcess(12, QStringLiteral("/usr/bin/bash"), {QStringLiteral("bash")});
    // The executable link cannot be read (another user's process, a kernel
    // thread): the program name it was started with is used.
    addProcess(13, QString(), {QStringLiteral("/opt/Webex/bin/CiscoCollabHost"), QStringLiteral("--foreground")});
    // With neither a link nor arguments there is nothing to recognise, and the process is passed
    // over.
    addProcess(14, QString(), {});
    // A second process of a client already listed gets its own entry; results are not merged by
    // identifier.
    addProcess(200, QStringLiteral("/opt/zoom/zoom"), {QStringLiteral("/opt/zoom/zoom")});
    // Chrome running the Meet app beside the user's browser: the app's own
    // browser process with its zygote and renderers, and the browser with its own.
    addProcess(300, QStringLiteral("/opt/google/chrome/chrome"), {QStringLiteral("/usr/bin/google-chrome")});
    addProcess(301, QStringLiteral("/opt/google/chrome/chrome"),
               {QStringLiteral("/opt/google/chrome/chrome"), QStringLiteral("--type=renderer")});
    addProcess(310, QStringLiteral("/opt/google/chrome/chrome"),
               {QStringLiteral("/opt/google/chrome/google-chrome"), QStringLiteral("--profile-directory=Default"),
                meetArgument});
    addProcess(311, QStringLiteral("/opt/google/chrome/chrome"),
               {QStringLiteral("/opt/google/chrome/chrome"), QStringLiteral("--type=zygote")});
    addProcess(312, QStringLiteral("/opt/google/chrome/chrome"),
               {QStringLiteral("/opt/google/chrome/chrome"), QStringLiteral("--type=renderer"),
                QStringLiteral("--renderer-client-id=7")});
    // Carries the app id and no --type=, so the program name alone has to keep it out.
    addProcess(313, QStringLiteral("/opt/google/chrome/chrome_crashpad_handler"),
               {QStringLiteral("/opt/google/chrome/chrome_crashpad_handler"), meetArgument});
    // A folder whose name is not a number is no process and must be skipped.
    QDir().mkpath(path(QStringLiteral("proc/self")));

    const ProcRunningApplications scan(path(QStringLiteral("proc")));
    const QList<RunningApplication> expected{
        {9, QStringLiteral("us.zoom.xos"), QStringLiteral("Zoom")},
        {10, QStringLiteral("com.microsoft.teams"), QStringLiteral("Microsoft Teams")},
        {13, QStringLiteral("com.cisco.webexmeetingsapp"), QStringLiteral("Webex")},
        {200, QStringLiteral("us.zoom.xos"), QStringLiteral("Zoom")},
        {310, QString::fromLatin1(meetApp), QStringLiteral("Google Meet")},
    };
    // Of the Chrome processes just 310 appears: 300 lacks the app id, 301, 311 and 312 have a
    // --type= argument, and 313 is another program.
    EXPECT_EQ(scan.runningApplications(), expected);

    // Processes of another user are not this user's meetings.
    EXPECT_TRUE(ProcRunningApplications(path(QStringLiteral("proc")), ::getuid() + 1).runningApplications().isEmpty());
}

// Exercises the scan against the system's own process list, where links and argument lists come
// from the kernel.
TEST_F(RunningProcessTest, FindsARunningClientAndForgetsItWhenItExits)
{
    QProcess* zoom = launch(QStringLiteral("/bin/sleep"), QStringLiteral("opt/zoom/zoom"), {QStringLiteral("60")});
    // A client and one of its helper processes.
    QProcess* teams = launch(QStringLiteral("/bin/sh"), QStringLiteral("opt/teams-for-linux/teams-for-linux"),
                             {QStringLiteral("-c"), QStringLiteral("sleep 60; :")});
    // The shell takes the word after the script as its own name and the rest as script parameters,
    // so --type=renderer has no effect yet shows in the argument list. The trailing ":" keeps the
    // shell from replacing itself with sleep, which would change the executable. The copy needs a
    // folder of its own because QFile::copy does not overwrite the client's file.
    QProcess* helper = launch(QStringLiteral("/bin/sh"), QStringLiteral("helper/teams-for-linux"),
                              {QStringLiteral("-c"), QStringLiteral("sleep 60; :"), QStringLiteral("teams-for-linux"),
                               QStringLiteral("--type=renderer")});
    // The Meet app, known by its arguments.
    QProcess* meet = launch(QStringLiteral("/bin/sh"), QStringLiteral("opt/google/chrome/chrome"),
                            {QStringLiteral("-c"), QStringLiteral("sleep 60; :"), QStringLiteral("chrome"),
                             QStringLiteral("--profile-directory=Default"), meetArgument});

    const ProcRunningApplications scan;
    QList<RunningApplication> running = scan.runningApplications();
    EXPECT_TRUE(lists(running, zoom->processId(), "us.zoom.xos"));
    EXPECT_TRUE(lists(running, teams->processId(), "com.microsoft.teams2"));
    EXPECT_TRUE(lists(running, meet->processId(), meetApp));
    // Compares the process id alone, so the helper may not appear under any identifier.
    EXPECT_FALSE(std::any_of(running.begin(), running.end(),
                             [&](const RunningApplication& a) { return a.processId == helper->processId(); }));

    // Read before the kill, because QProcess reports 0 once its process has ended.
    const qint64 zoomId = zoom->processId();
    zoom->kill();
    // Waiting also reaps the child; until then a killed process keeps its entry in /proc as a
    // zombie.
    ASSERT_TRUE(zoom->waitForFinished(5000));
    // The same object is asked again, so a result kept from the first call would fail here.
    running = scan.runningApplications();
    EXPECT_FALSE(lists(running, zoomId, "us.zoom.xos"));
    EXPECT_TRUE(lists(running, teams->processId(), "com.microsoft.teams2"));
}

// The clock moves by hand through 5-second looks, and each look is compared with the one before.
TEST(RunningApplicationsMonitor, ReportsLaunchesAndExitsAtEachLook)
{
    tt::TestClock clock;
    talvo::platform::testing::FakeRunningApplications applications;
    applications.launch(QStringLiteral("us.zoom.xos"), QStringLiteral("Zoom"));
    RunningApplicationsMonitor monitor(applications, clock, 5s);
    QStringList events;
    // Connected before the start, so a signal wrongly sent for the applications already running
    // would be recorded.
    QObject::connect(&monitor, &RunningApplicationsMonitor::launched,
                     [&](const RunningApplication& a) { events.append(QStringLiteral("+") + *a.bundleIdentifier); });
    QObject::connect(&monitor, &RunningApplicationsMonitor::terminated,
                     [&](const RunningApplication& a) { events.append(QStringLiteral("-") + *a.bundleIdentifier); });

    monitor.start();
    // A second start must neither report anything nor take another listing, which the count at the
    // end confirms.
    monitor.start();
    EXPECT_TRUE(events.isEmpty()) << "what runs at the start was not launched";
    EXPECT_EQ(monitor.current().size(), 1);

    applications.launch(QStringLiteral("com.microsoft.teams2"));
    // At 4 of 5 seconds no look is due, so the launch stays unseen until the next second completes
    // the interval.
    clock.advance(4s);
    EXPECT_TRUE(events.isEmpty());
    clock.advance(1s);
    EXPECT_EQ(events, QStringList{QStringLiteral("+com.microsoft.teams2")});

    // Both changes fall between two looks. Compared by identifier nothing would seem to have
    // changed; compared by process there is one exit and one launch, with the exit reported first.
    applications.quit(QStringLiteral("us.zoom.xos"));
    applications.launch(QStringLiteral("us.zoom.xos")); // a new process of the same app
    clock.advance(5s);
    EXPECT_EQ(events,
              (QStringList{QStringLiteral("+com.microsoft.teams2"), QStringLiteral("-us.zoom.xos"),
                           QStringLiteral("+us.zoom.xos")}));

    monitor.stop();
    applications.quit(QStringLiteral("com.microsoft.teams2"));
    clock.advance(20s);
    EXPECT_EQ(events.size(), 3);
    // One listing at the start, one at 5 seconds and one at 10. Had the monitor kept looking after
    // the stop, the 20 seconds would have added four more.
    EXPECT_EQ(applications.listings, 3);
}
