// The built app as a user runs it: its tray menu, its tray window, a later
// start, and the termination signal while idle and while recording
// (AppProcessFixture.h), also while the interface thread does not answer.

#include "AppProcessFixture.h"
#include "BuildPaths.h"

#include "TestSupport/SpeechModelTrees.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>

namespace talvo::desk {
namespace {

using namespace std::chrono_literals;
using apptest::AppProcess;

// The two cases that wait out the app's own limits (a model checked twice in
// a process of its own, the quit backstop's 25 s) are suites of their own, so
// that a run starts them beside the rest instead of after it.
class AppProcessRewrittenModel : public AppProcess {};
class AppProcessCaughtInterface : public AppProcess {};

// The tray menu of a signed-out app built without a client id: the sign-in entry (disabled, naming what the
// build lacks, so the arrow keys pass over it), Start or Stop recording, Quit.
constexpr int recordEntry = 1;

TEST_F(AppProcess, SigtermWhileIdleEndsTheAppAtOnce)
{
    launch();
    app.terminate();
    EXPECT_EQ(waitForExit(), 0) << log.toStdString();
    EXPECT_TRUE(log.contains("SIGTERM ricevuto"));
    EXPECT_FALSE(log.contains("Uscita protetta avviata"));
}

// The FFmpeg libraries (and the codec libraries they bring) the process has mapped, by file name.
QStringList ffmpegMappings(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no maps for %1)").arg(pid)};
    static const QRegularExpression ffmpeg(QStringLiteral("/lib(avcodec|avformat|avutil|swresample)\\.so[^/]*$"));
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QRegularExpressionMatch match = ffmpeg.match(QString::fromUtf8(line));
        if (match.hasMatch() && !found.contains(match.captured(0)))
            found.append(match.captured(0));
    }
    return found;
}

// FFmpeg (and the codec libraries it brings) is opened only when a recording first needs it.
TEST_F(AppProcess, ARecordingStartedFromTheTrayMenuIsStored)
{
    launch();
    EXPECT_EQ(ffmpegMappings(app.processId()), QStringList()) << "at rest";
    chooseFromTrayMenu(recordEntry);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return trackGrows(); }, 30s)) << log.toStdString();
    const QStringList recording = ffmpegMappings(app.processId());
    for (const char* library : {"/libavcodec.so", "/libavformat.so", "/libavutil.so", "/libswresample.so"})
        EXPECT_TRUE(recording.filter(QLatin1String(library)).size() == 1)
            << library << " while recording: " << recording.join(u' ').toStdString();
    chooseFromTrayMenu(recordEntry);
    ASSERT_TRUE(talvo::testing::waitUntil(
        [&] {
            const auto meetings = storedMeetings();
            return meetings.size() == 1 && meetings[0].second == library::CaptureState::completed;
        },
        30s))
        << log.toStdString();
    app.terminate();
    EXPECT_EQ(waitForExit(), 0) << log.toStdString();
}

TEST_F(AppProcess, AClickOnTheTrayIconOpensTheTrayWindowUnderIt)
{
    launch();
    clickTrayIcon(1);
    QString geometry;
    ASSERT_TRUE(talvo::testing::waitUntil(
        [&] {
            const auto found = talvo::testing::runProgram(QStringLiteral("xdotool"),
                                                          {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                           QStringLiteral("--name"), QStringLiteral("^Talvo Desk$"),
                                                           QStringLiteral("getwindowgeometry")},
                                                          environment, 5000);
            geometry = found.output;
            return geometry.contains(QStringLiteral("Geometry: 360x"));
        },
        30s))
        << geometry.toStdString() << log.toStdString();
    // Below the tray host along the top edge, inside the screen.
    const QRegularExpressionMatch at = QRegularExpression(QStringLiteral("Position: (\\d+),(\\d+)")).match(geometry);
    ASSERT_TRUE(at.hasMatch()) << geometry.toStdString();
    EXPECT_GE(at.captured(2).toInt(), 32);
    EXPECT_LE(at.captured(1).toInt() + 360, 1280);
    // Qt 6.4 keeps the window's images in a cache it does not empty at exit,
    // which the sanitized build's leak checker would count: the app is
    // stopped by the fixture, and the quit paths are the other tests'.
}

// A later start with nothing on screen hands its reopen to the running app,
// which brings up the library window, and ends at once.
TEST_F(AppProcess, ALaterStartBringsUpTheLibraryAndLeaves)
{
    launch();
    const auto libraryShown = [&] {
        return !talvo::testing::runProgram(QStringLiteral("xdotool"),
                                           {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--name"),
                                            QStringLiteral("^(Libreria|Library)( — Talvo Desk)?$")},
                                           environment, 5000)
                    .output.trimmed()
                    .isEmpty();
    };
    EXPECT_FALSE(libraryShown()) << "no window at the start of a user who went through the onboarding";
    const auto later = talvo::testing::runProgram(QStringLiteral(TALVO_DESK_BINARY), {}, environment, 30'000);
    EXPECT_TRUE(later.ok) << later.output.toStdString() << later.errors.toStdString();
    ASSERT_TRUE(talvo::testing::waitUntil(libraryShown, 30s)) << log.toStdString();
    EXPECT_EQ(app.state(), QProcess::Running);
    // The library's images stay in Qt's cache at exit (see above): the fixture stops the app.
}

TEST_F(AppProcess, SigtermWhileRecordingSavesTheMeetingAndAbsorbsTheSecondSignal)
{
    launch();
    chooseFromTrayMenu(recordEntry);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return trackGrows(); }, 30s)) << log.toStdString();
    // Two signals that are pending together merge into one: the second goes
    // as soon as the first has reached the app, which then saves for a while.
    app.terminate();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !sigtermPending(); }, 10s));
    app.terminate();
    EXPECT_EQ(waitForExit(), 0) << log.toStdString();
    EXPECT_TRUE(log.contains("Uscita protetta avviata (signal)"));
    EXPECT_TRUE(log.contains("SIGTERM durante il salvataggio: l'uscita è già in corso"));
    EXPECT_TRUE(log.contains("Uscita dopo il salvataggio"));
    const auto meetings = storedMeetings();
    ASSERT_EQ(meetings.size(), 1);
    EXPECT_EQ(meetings[0].second, library::CaptureState::completed);
}

// A speech model that passed its check and broke afterwards, in place: each
// damage is found by the check the app runs in a process of its own before a
// recording's decoder would load the model (which would take the app down by
// SIGSEGV on the cut "mdef"); the recording goes on without live words and
// is saved, the app keeps running, and the reason, naming the file, is said.
TEST_F(AppProcess, ABrokenSpeechModelInPlaceNeverTakesTheAppDownAndTheRecordingIsSaved)
{
    ASSERT_TRUE(talvo::testing::hasDebianEnglishModel())
        << "pocketsphinx-en-us is installed by scripts/install-deps.sh";
    const QString model = path(QStringLiteral("data/Quenta Notes/speech-models/it-IT"));
    ASSERT_TRUE(talvo::testing::writeCmuPack(model));
    const QString pack = model + QStringLiteral("/cmusphinx-en-us-5.2/");
    launch();
    // The start checks the model it has not seen, away from the interface, and keeps the outcome.
    ASSERT_TRUE(talvo::testing::waitUntil(
        [&] { return QFileInfo::exists(path(QStringLiteral("data/Quenta Notes/speech-models/.checks/checks.json"))); },
        60s))
        << log.toStdString();
    EXPECT_FALSE(log.contains("non superato il controllo")) << log.toStdString();

    struct Damage {
        const char* name;
        QString file;
        std::function<void(QFile&)> make;
        QByteArray reason; // in the log's Italian
    };
    const auto noise = [](qint64 bytes) {
        return [bytes](QFile& file) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QByteArray data(bytes, '\0');
            for (qint64 i = 0; i < bytes; ++i)
                data[i] = char((i * 7919 + 13) % 251);
            file.write(data);
        };
    };
    const Damage damages[] = {
        {"an mdef cut short", pack + QStringLiteral("model_parameters/en-us.cd_cont_2000/mdef"),
         [](QFile& file) { ASSERT_TRUE(file.resize(100000)); }, "ha mandato in crash il suo controllo"},
        {"a dictionary of noise", pack + QStringLiteral("etc/en-us.dic"), noise(200000), "usano fonemi"},
        {"a language model of noise", pack + QStringLiteral("etc/en-us.lm.bin"), noise(300000), "modello linguistico"},
    };
    qsizetype saved = 0;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const QString kept = path(QStringLiteral("kept"));
        QFile::remove(kept);
        ASSERT_TRUE(QFile::copy(damage.file, kept));
        QFile file(damage.file);
        damage.make(file);
        file.close();
        const qsizetype refusals = log.count("non superato il controllo");
        const qsizetype unstarted = log.count("Trascrizione live non avviata");

        chooseFromTrayMenu(recordEntry);
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return trackGrows(); }, 30s)) << log.toStdString();
        ASSERT_TRUE(talvo::testing::waitUntil(
            [&] { return log.count("Trascrizione live non avviata") > unstarted || app.state() != QProcess::Running; },
            60s))
            << log.toStdString();
        ASSERT_EQ(app.state(), QProcess::Running) << log.toStdString();
        EXPECT_EQ(log.count("non superato il controllo"), refusals + 1) << log.toStdString();
        const qsizetype reasonAt = log.lastIndexOf("non superato il controllo");
        EXPECT_TRUE(log.indexOf(damage.reason, reasonAt) > reasonAt) << log.mid(reasonAt, 600).toStdString();
        const QByteArray fileName = QFileInfo(damage.file).fileName().toUtf8();
        EXPECT_TRUE(log.indexOf(damage.file == damages[0].file ? QByteArray("en-us.cd_cont_2000") : fileName, reasonAt)
                    > reasonAt)
            << "named by the file the user has";
        chooseFromTrayMenu(recordEntry);
        ASSERT_TRUE(talvo::testing::waitUntil(
            [&] {
                const auto meetings = storedMeetings();
                return meetings.size() == saved + 1 && meetings.last().second == library::CaptureState::completed;
            },
            60s))
            << log.toStdString();
        ++saved;
        // Put back in one rename, as an editor saves: the app never sees the file missing.
        const QString back = QFileInfo(damage.file).dir().filePath(QStringLiteral(".back"));
        ASSERT_TRUE(QFile::copy(kept, back));
        ASSERT_EQ(std::rename(QFile::encodeName(back).constData(), QFile::encodeName(damage.file).constData()), 0);
    }
    EXPECT_EQ(app.state(), QProcess::Running);
    app.terminate();
    EXPECT_EQ(waitForExit(), 0) << log.toStdString();
}

// A file of a model that a recording already loaded, rewritten in place
// with its size and time of modification put back (only its time of change
// and its contents say so): PocketSphinx ends the process that loads it
// ("Missing *end_comment* marker"). Each of them: the next recording's start
// reads the model, checks it in a process of its own, and records without
// live words; so does the one after, without checking it again; both are
// saved with their audio, the app keeps running, and the refusal, naming the
// file, is said once.
TEST_F(AppProcessRewrittenModel, AModelFileRewrittenInPlaceWithItsTimesPutBackNeverTakesTheAppDown)
{
    ASSERT_TRUE(talvo::testing::hasDebianEnglishModel())
        << "pocketsphinx-en-us is installed by scripts/install-deps.sh";
    const QString model = path(QStringLiteral("data/Quenta Notes/speech-models/it-IT"));
    ASSERT_TRUE(talvo::testing::writeCmuPack(model));
    const QString acoustic = model + QStringLiteral("/cmusphinx-en-us-5.2/model_parameters/en-us.cd_cont_2000/");
    launch();
    // The recordings whose two tracks both hold audio, by their files on disk.
    const auto heardRecordings = [&] {
        qsizetype heard[2] = {0, 0};
        QDirIterator it(recordings(), {QStringLiteral("*-mic.aac"), QStringLiteral("*-system.aac")}, QDir::Files);
        while (it.hasNext()) {
            const QFileInfo track(it.next());
            if (track.size() > 4096)
                ++heard[track.fileName().endsWith(QLatin1String("-mic.aac")) ? 0 : 1];
        }
        return std::min(heard[0], heard[1]);
    };
    const auto record = [&](const char* what) {
        SCOPED_TRACE(what);
        const qsizetype saved = meetingsSavedWithAudio();
        const qsizetype heard = heardRecordings();
        const qsizetype started = log.count("Modello linguistico letto") + log.count("Trascrizione live non avviata");
        chooseFromTrayMenu(recordEntry);
        ASSERT_TRUE(talvo::testing::waitUntil(
            [&] {
                return log.count("Modello linguistico letto") + log.count("Trascrizione live non avviata") > started
                    || app.state() != QProcess::Running;
            },
            60s))
            << log.toStdString();
        ASSERT_TRUE(talvo::testing::waitUntil(
            [&] { return heardRecordings() > heard || app.state() != QProcess::Running; }, 30s))
            << log.toStdString();
        ASSERT_EQ(app.state(), QProcess::Running) << log.toStdString();
        chooseFromTrayMenu(recordEntry);
        ASSERT_TRUE(talvo::testing::waitUntil(
            [&] { return meetingsSavedWithAudio() == saved + 1 || app.state() != QProcess::Running; }, 60s))
            << log.toStdString();
    };
    // The first recording loads the model, read and known good from then on.
    record("the model as it came");
    ASSERT_FALSE(log.contains("Trascrizione live non avviata")) << log.toStdString();

    for (const char* name : {"means", "mdef", "variances"}) {
        SCOPED_TRACE(name);
        const QString file = acoustic + QLatin1String(name);
        const QString kept = path(QStringLiteral("kept"));
        QFile::remove(kept);
        ASSERT_TRUE(QFile::copy(file, kept));
        ASSERT_TRUE(talvo::testing::rewriteInPlaceKeepingTimes(file));
        const qsizetype refusals = log.count("non superato il controllo");
        const qsizetype unstarted = log.count("Trascrizione live non avviata");
        record("the first recording after the damage");
        record("the second");
        ASSERT_EQ(app.state(), QProcess::Running) << log.toStdString();
        EXPECT_EQ(log.count("Trascrizione live non avviata"), unstarted + 2) << log.toStdString();
        EXPECT_EQ(log.count("non superato il controllo"), refusals + 1) << log.toStdString();
        const qsizetype reasonAt = log.lastIndexOf("non superato il controllo");
        const QByteArray damaged =
            QByteArray("il file ") + QFile::encodeName(file) + " del modello vocale è danneggiato";
        EXPECT_GT(log.indexOf(damaged, reasonAt), reasonAt) << log.mid(reasonAt, 600).toStdString();
        // The second recording says why as the first did: the model is there, and damaged.
        const qsizetype secondAt = log.lastIndexOf("Trascrizione live non avviata");
        EXPECT_EQ(log.mid(secondAt, log.indexOf('\n', secondAt) - secondAt).count(damaged), 1)
            << log.mid(secondAt, 600).toStdString();
        // Put back as the user had it.
        const QString back = QFileInfo(file).dir().filePath(QStringLiteral(".back"));
        ASSERT_TRUE(QFile::copy(kept, back));
        ASSERT_EQ(std::rename(QFile::encodeName(back).constData(), QFile::encodeName(file).constData()), 0);
    }
    EXPECT_EQ(app.state(), QProcess::Running);
    app.terminate();
    EXPECT_EQ(waitForExit(), 0) << log.toStdString();
}

TEST_F(AppProcess, AQuitWhileRecordingWithTheTrayWindowOpenLogsTheStopAndTheSaveAndNoViewError)
{
    // The tray window's images stay in Qt's cache at exit (see above).
    allowOnboardingAtExit();
    launch();
    chooseFromTrayMenu(recordEntry);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return trackGrows(); }, 30s)) << log.toStdString();
    const auto shown = [&](const QString& title) {
        return !talvo::testing::runProgram(
                    QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title},
                    environment, 5000)
                    .output.trimmed()
                    .isEmpty();
    };
    // The tracks run before the session has brought up its notes panel; on a
    // loaded machine the panel can come seconds later, and a window that comes
    // up takes the focus from the tray window, which closes as it loses it.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return shown(QStringLiteral("^(Note|Notes)$")); }, 30s))
        << log.toStdString();
    // The tray window with the recording card and its capture health, besides the notes panel.
    // Whether a click opens it is another test's business; this one needs it open. The app says
    // what each click did: a window that came up and lost the focus at once (on a loaded machine
    // the notes panel can take it late) is clicked for again, and only then, as a click while
    // the window is still coming up would close it.
    constexpr QByteArrayView clickAnswer = "Clic sull'icona nel vassoio";
    constexpr QByteArrayView opening = "Clic sull'icona nel vassoio: finestra dell'area di notifica aperta";
    constexpr QByteArrayView lostFocus = "Finestra dell'area di notifica chiusa: il fuoco";
    bool open = false;
    for (int click = 0; click < 3 && !open; ++click) {
        const qsizetype answers = log.count(clickAnswer);
        const qsizetype openings = log.count(opening);
        const qsizetype focusLosses = log.count(lostFocus);
        ASSERT_NO_FATAL_FAILURE(clickTrayIcon(1));
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return log.count(clickAnswer) > answers; }, 30s))
            << "the click on the tray icon did not reach the app; " << windowsOnScreen().toStdString()
            << log.toStdString();
        if (log.count(opening) == openings)
            continue;
        open = talvo::testing::waitUntil([&] { return trayWindowShown() || log.count(lostFocus) > focusLosses; }, 30s)
            && trayWindowShown();
        ASSERT_TRUE(open || log.count(lostFocus) > focusLosses)
            << "the tray window did not come up; " << windowsOnScreen().toStdString() << log.toStdString();
    }
    ASSERT_TRUE(open) << windowsOnScreen().toStdString() << log.toStdString();
    QThread::msleep(500);
    app.terminate();
    EXPECT_EQ(waitForExit(), 0) << log.toStdString();
    EXPECT_TRUE(log.contains("Uscita dopo il salvataggio")) << log.toStdString();
    // The views went before the models they show: no script error on the way out.
    EXPECT_FALSE(log.contains("TypeError")) << log.toStdString();
    EXPECT_FALSE(QString::fromUtf8(log).contains(QRegularExpression(QStringLiteral("\\.qml:\\d+"))))
        << log.toStdString();
    EXPECT_EQ(log.count("Registrazione fermata"), 1) << log.toStdString();
    EXPECT_EQ(log.count("salvata nella libreria"), 1) << log.toStdString();
}

// Holds one thread of another process (the app's interface thread) still,
// as a loop that never returns to the event loop would, while its other
// threads run on: a child of the test traces that thread alone and keeps it
// in a ptrace stop until the holder or the process ends. The tracer is a
// child of its own so that the test's waits for the app see none of the
// tracing.
class ThreadHold {
public:
    explicit ThreadHold(qint64 tid)
    {
        // Made before the fork: the tracer may not allocate.
        const QByteArray syscallFile = QStringLiteral("/proc/%1/syscall").arg(tid).toLocal8Bit();
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        tracer_ = ::fork();
        if (tracer_ == 0) {
            // Only calls a forked child of a threaded process may make.
            ::close(ready[0]);
            const char held = ::ptrace(PTRACE_SEIZE, pid_t(tid), nullptr, nullptr) == 0
                    && stopWhileWaiting(pid_t(tid), syscallFile.constData())
                ? 1
                : 0;
            [[maybe_unused]] const ssize_t written = ::write(ready[1], &held, 1);
            // The thread stays in its stop, whatever it reports, until its
            // process ends; its end is taken here, so that the app's parent
            // (the test) then sees it as usual.
            for (;;) {
                int status = 0;
                const pid_t reported = ::waitpid(pid_t(tid), &status, __WALL);
                if (reported < 0 && errno != EINTR)
                    ::_exit(0);
                if (reported == pid_t(tid) && (WIFEXITED(status) || WIFSIGNALED(status)))
                    ::_exit(0);
            }
        }
        ::close(ready[1]);
        char held = 0;
        if (tracer_ > 0 && ::read(ready[0], &held, 1) == 1 && held == 1)
            held_ = talvo::testing::waitUntil([&] { return state(tid) == 't'; }, 10s);
        ::close(ready[0]);
    }
    ~ThreadHold()
    {
        if (tracer_ <= 0)
            return;
        // The traced thread goes on (or, ended with its process, goes) when its tracer ends.
        ::kill(tracer_, SIGKILL);
        ::waitpid(tracer_, nullptr, 0);
    }
    ThreadHold(const ThreadHold&) = delete;
    ThreadHold& operator=(const ThreadHold&) = delete;

    bool isHeld() const { return held_; }

    // The scheduler's letter for the thread ('t': held by its tracer), or 0 when it is gone.
    static char state(qint64 tid)
    {
        QFile stat(QStringLiteral("/proc/%1/task/%1/stat").arg(tid));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray line = stat.readAll();
        const qsizetype end = line.lastIndexOf(')');
        return end >= 0 && end + 2 < line.size() ? line.at(end + 2) : 0;
    }

private:
    // Stops the thread where it waits for events, in poll, where it holds no
    // lock of the process. Stopped anywhere, it could stop inside the
    // allocator, between the lock of a size class and its unlock around an
    // mmap (the stop comes at a system call's return), and every other thread
    // that allocates would then wait for it: the backstop among them, which a
    // loop that runs on does not hold up. So the thread is stopped, and let go
    // again until a stop finds it waiting. On the tracer's side of the fork:
    // system calls and code that takes no lock only.
    static bool stopWhileWaiting(pid_t tid, const char* syscallFile)
    {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            if (::ptrace(PTRACE_INTERRUPT, tid, nullptr, nullptr) != 0)
                return false;
            for (;;) {
                int status = 0;
                if (::waitpid(tid, &status, __WALL) != tid || !WIFSTOPPED(status))
                    return false;
                if ((status >> 16) == PTRACE_EVENT_STOP)
                    break;
                // A signal on its way to the thread: it goes on to it.
                if (::ptrace(PTRACE_CONT, tid, nullptr, reinterpret_cast<void*>(long(WSTOPSIG(status)))) != 0)
                    return false;
            }
            if (isWaitingForEvents(syscallFile))
                return true;
            if (::ptrace(PTRACE_CONT, tid, nullptr, nullptr) != 0)
                return false;
            const timespec pause{0, 5'000'000};
            ::nanosleep(&pause, nullptr);
        }
        return false;
    }

    // Whether the stopped thread is in one of the calls an event loop waits in
    // (its "/proc/<tid>/syscall" starts with the call's number).
    static bool isWaitingForEvents(const char* syscallFile)
    {
        const int fd = ::open(syscallFile, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        char text[32] = {};
        const ssize_t read = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        if (read <= 0)
            return false;
        char* end = nullptr;
        const long call = std::strtol(text, &end, 10);
        if (end == text)
            return false; // "running"
        // The event loop's waits: glib's poll, and the calls other loops wait in.
        static constexpr long waits[] = {
            SYS_ppoll,
            SYS_epoll_pwait,
#ifdef SYS_poll
            SYS_poll,
#endif
#ifdef SYS_epoll_wait
            SYS_epoll_wait,
#endif
        };
        for (const long waiting : waits)
            if (call == waiting)
                return true;
        return false;
    }

    pid_t tracer_ = -1;
    bool held_ = false;
};

// The interface thread caught while recording (as in a loop of its own):
// SIGTERM reaches the quit backstop, which makes the tracks and the journal
// durable and ends the process at its limit; the next launch brings the
// meeting back into the library from them.
TEST_F(AppProcessCaughtInterface, SigtermWhileTheInterfaceThreadIsCaughtEndsTheAppAndTheNextLaunchRecoversTheMeeting)
{
    launch();
    chooseFromTrayMenu(recordEntry);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return trackGrows(); }, 30s)) << log.toStdString();
    {
        // The main thread's id is the process's.
        ThreadHold interfaceThread(app.processId());
        ASSERT_TRUE(interfaceThread.isHeld());
        app.terminate();
        // The backstop's limit (25 s) and the sync: nothing of the interface thread's runs meanwhile.
        EXPECT_TRUE(talvo::testing::waitUntil([&] { return app.state() == QProcess::NotRunning; }, 60s))
            << log.toStdString();
    }
    log += app.readAll();
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << log.toStdString();
    EXPECT_TRUE(log.contains("Interfaccia bloccata: l'uscita (SIGTERM senza risposta)")) << log.toStdString();
    EXPECT_FALSE(log.contains("SIGTERM ricevuto")) << "the interface thread heard nothing";
    EXPECT_TRUE(storedMeetings().isEmpty() || storedMeetings()[0].second == library::CaptureState::recording)
        << "not saved by the interface thread";

    QObject::disconnect(&app, &QProcess::readyRead, nullptr, nullptr);
    log.clear();
    launch();
    ASSERT_TRUE(waitForLog("Recuperate 1 registrazioni interrotte")) << log.toStdString();
    app.terminate();
    EXPECT_EQ(waitForExit(), 0) << log.toStdString();
    const auto meetings = storedMeetings();
    ASSERT_EQ(meetings.size(), 1) << log.toStdString();
    EXPECT_EQ(meetings[0].second, library::CaptureState::recovered);
}

} // namespace
} // namespace talvo::desk
