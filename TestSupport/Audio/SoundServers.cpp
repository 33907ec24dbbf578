/*
 * Runs real sound servers for the tests as child processes, each with its socket, settings and
 * logs in a temporary folder, apart from the user's session. A daemon's start() checks that the
 * programs are installed, launches the server and waits until it can be used; play() then adds
 * players, waitForPlayback() waits for them, and stop(), also run by the destructor, ends
 * everything. Children go through dieWithTest() before they start and get their surroundings from
 * environment(). Most problems are recorded as test failures where they are found, with state()
 * adding process states and log tails, so callers mainly pass a false on.
 */
#include "TestSupport/Audio/SoundServers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace talvo::testing {

// Every program a test starts dies with the test: a test that crashes or is
// killed at its time-out must not leave a daemon behind (one that still held
// the runner's output pipe would keep the whole run from ending). The signal
// follows the thread that started the child, so children are started from
// the test's own thread.
void dieWithTest(QProcess& process)
{
    // Taken before the fork, so that the child has the test's own pid to compare with: once the
    // test is gone the child is adopted and getppid() gives another one.
    const pid_t parent = ::getpid();
    // The modifier runs in the child between fork and exec, so it must be set before start(). The
    // death signal outlives the exec but is not inherited by processes the program forks itself.
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The test may have ended between fork and prctl.
        if (::getppid() != parent)
            ::_exit(127);
    });
}

bool programExists(const QString& program)
{
    if (!QStandardPaths::findExecutable(program).isEmpty())
        return true;
    // A missing program fails the test instead of skipping it, so a machine without the packages
    // cannot pass unnoticed. Callers need not report it again.
    ADD_FAILURE() << "programma mancante: " << program.toStdString()
                  << " (scripts/install-deps.sh installa i pacchetti dei test)";
    return false;
}

namespace {

// Polls `condition` for up to `timeoutMs`, letting the event loop run.
template <class Condition>
bool pollUntil(Condition condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tried before the deadline is looked at, so it runs at least once. It is
    // never interrupted: one that takes 2 s can carry the wait that far past the limit.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// The last lines of a daemon's log.
QString logTail(const QString& path, int count = 15)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(%1 assente)").arg(QFileInfo(path).fileName());
    const QList<QByteArray> all = file.readAll().trimmed().split('\n');
    // With 40 lines and a count of 15 the tail starts at index 25; with 6 lines the difference is
    // negative and max() makes it 0, which keeps them all.
    return QString::fromUtf8(all.mid(std::max<qsizetype>(0, all.size() - count)).join('\n'));
}

// A null pointer means not started yet or already reset by stop(). A failure message must
// therefore be built before stop() is called, or it loses the exit code.
QString processState(const std::unique_ptr<QProcess>& process)
{
    if (!process)
        return QStringLiteral("non avviato");
    if (process->state() == QProcess::Running)
        return QStringLiteral("in esecuzione");
    return QStringLiteral("terminato (codice %1)").arg(process->exitCode());
}

// What is left of a list of players.
QString playersState(const std::vector<std::unique_ptr<QProcess>>& players)
{
    int running = 0;
    for (const auto& player : players)
        running += player->state() == QProcess::Running ? 1 : 0;
    return QStringLiteral("%1 riproduzioni, %2 in corso").arg(players.size()).arg(running);
}

} // namespace

// Asks first with SIGTERM and kills after 3 s, so one stubborn process can hold the caller for
// about 6 s. A process that is not running is left alone, which lets the stop() methods call this
// without checking.
void endProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

ProgramResult runProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                         int timeoutMs)
{
    ProgramResult result;
    if (!programExists(program))
        return result;
    QProcess process;
    dieWithTest(process);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted(5000)) {
        ADD_FAILURE() << program.toStdString() << " non si avvia";
        return result;
    }
    // waitForFinished() also collects the output while it waits, so a program that prints a lot
    // does not block on a full pipe.
    if (!process.waitForFinished(timeoutMs)) {
        endProcess(process);
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(u' ').toStdString() << ": tempo scaduto";
        return result;
    }
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    result.errors = QString::fromUtf8(process.readAllStandardError());
    // A non-zero exit is not a test failure here: the caller decides from `ok` and can read
    // `errors`. Both checks are needed, because the exit code means nothing after a crash.
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return result;
}

// ---------------------------------------------------------------------------

PrivateBus::~PrivateBus() { stop(); }

bool PrivateBus::start()
{
    if (!programExists(QStringLiteral("dbus-daemon")))
        return false;
    daemon_ = std::make_unique<QProcess>();
    dieWithTest(*daemon_);
    daemon_->setStandardErrorFile(QProcess::nullDevice());
    // Without forking, the daemon stays the very process started here, the one that stop() and the
    // death signal act on. It prints its address on descriptor 1, so standard output must remain a
    // pipe for the loop below to read.
    daemon_->start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!daemon_->waitForStarted(5000)) {
        ADD_FAILURE() << "dbus-daemon non si avvia";
        return false;
    }
    QDeadlineTimer deadline(10'000);
    // Data can arrive in pieces, so the loop goes on until a whole line is there. The 10 s cover
    // all the waits together, and max() keeps the last one at 1 ms when the time runs out between
    // the check and the call.
    while (!daemon_->canReadLine()) {
        if (deadline.hasExpired() || !daemon_->waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)))) {
            // A failed wait does not rule out that the line is complete by now, so it is looked
            // for once more before giving up.
            if (daemon_->canReadLine())
                break;
            ADD_FAILURE() << "dbus-daemon non ha indicato il suo indirizzo: "
                          << daemon_->readAllStandardError().toStdString();
            return false;
        }
    }
    // readLine() keeps the newline, which would otherwise become part of the address given to the
    // clients.
    address_ = QString::fromUtf8(daemon_->readLine()).trimmed();
    return !address_.isEmpty();
}

void PrivateBus::stop()
{
    if (daemon_)
        endProcess(*daemon_);
    daemon_.reset();
    address_.clear();
}

// ---------------------------------------------------------------------------

PulseAudioDaemon::~PulseAudioDaemon() { stop(); }

// Starts from the system's environment, for PATH and the like, and redirects what would lead to
// the user's own server, settings or session bus. The daemon and its clients share it, so both
// sides look in the same folder.
QProcessEnvironment PulseAudioDaemon::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = folder_.path();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), home + QStringLiteral("/pulse"));
    environment.insert(QStringLiteral("PULSE_SERVER"), server());
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return environment;
}

// The socket name must stay the same as the one start() gives to the protocol module, or no client
// finds the server.
QString PulseAudioDaemon::server() const
{
    return QStringLiteral("unix:") + folder_.filePath(QStringLiteral("native"));
}

bool PulseAudioDaemon::start()
{
    if (!folder_.isValid()) {
        ADD_FAILURE() << "cartella temporanea non creata";
        return false;
    }
    if (!programExists(QStringLiteral("pulseaudio")) || !programExists(QStringLiteral("pactl")))
        return false;
    daemon_ = std::make_unique<QProcess>();
    dieWithTest(*daemon_);
    daemon_->setProcessEnvironment(environment());
    daemon_->setStandardOutputFile(folder_.filePath(QStringLiteral("pulseaudio.log")));
    // Both streams share one log. Appending keeps the opening for standard error from emptying
    // what the other has written.
    daemon_->setStandardErrorFile(folder_.filePath(QStringLiteral("pulseaudio.log")), QIODevice::Append);
    const QString socket = folder_.filePath(QStringLiteral("native"));
    // The options keep the daemon in the foreground as a direct child, and alive while no client
    // is connected. With -n the default script is not read, so no sound hardware is opened: the
    // socket module is the only one asked for, and tests add their sinks with loadNullSink().
    // Anonymous access spares the clients a cookie.
    daemon_->start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--use-pid-file=no"), QStringLiteral("--system=no"),
                    QStringLiteral("--log-level=error"), QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
                    QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)});
    if (!daemon_->waitForStarted(5000)) {
        ADD_FAILURE() << "pulseaudio non si avvia";
        return false;
    }
    // The socket's presence alone proves little: it can appear before the server answers, or be
    // left over from a daemon ended by kill(). Only a successful "pactl info" counts as ready.
    const bool answering = pollUntil(
        [&] {
            if (daemon_->state() == QProcess::NotRunning || !QFile::exists(socket))
                return false;
            QProcess probe;
            dieWithTest(probe);
            probe.setProcessEnvironment(environment());
            probe.start(QStringLiteral("pactl"), {QStringLiteral("--server=") + server(), QStringLiteral("info")});
            return probe.waitForFinished(2000) && probe.exitCode() == 0;
        },
        10'000);
    if (!answering) {
        // state() comes before stop(), which drops the daemon and the players it describes.
        ADD_FAILURE() << "il demone PulseAudio di prova non risponde: " << state().toStdString();
        stop();
        return false;
    }
    return true;
}

QString PulseAudioDaemon::state() const
{
    QString devices;
    // Devices are asked for only while the daemon runs; with no server each pactl call could only
    // fail or use up its 2 s.
    if (isRunning()) {
        for (const char* kind : {"sinks", "sources"}) {
            QProcess list;
            dieWithTest(list);
            list.setProcessEnvironment(environment());
            list.start(QStringLiteral("pactl"),
                       {QStringLiteral("--server=") + server(), QStringLiteral("list"), QStringLiteral("short"),
                        QString::fromLatin1(kind)});
            devices += QStringLiteral("\n--- %1\n").arg(QLatin1String(kind))
                + (list.waitForFinished(2000) ? QString::fromUtf8(list.readAllStandardOutput()).trimmed()
                                              : QStringLiteral("(pactl non risponde)"));
        }
    }
    // Given together, the values are put in with one pass, so a "%1" inside the log text is not
    // taken for a marker.
    return QStringLiteral("pulseaudio %1, %2%3\n--- pulseaudio.log\n%4")
        .arg(processState(daemon_), playersState(players_), devices,
             logTail(folder_.filePath(QStringLiteral("pulseaudio.log"))));
}

// Players end before the daemon, so they do not lose their server while playing. The log stays in
// the folder, and a second call finds nothing to do.
void PulseAudioDaemon::stop()
{
    for (auto& player : players_)
        endProcess(*player);
    players_.clear();
    if (daemon_)
        endProcess(*daemon_);
    daemon_.reset();
}

// The reverse order of stop(): the daemon gets SIGKILL while the players are still connected, so
// its clients see the server vanish without a goodbye. Only then are the players cleared away.
void PulseAudioDaemon::kill()
{
    if (daemon_) {
        daemon_->kill();
        daemon_->waitForFinished(3000);
    }
    daemon_.reset();
    for (auto& player : players_)
        endProcess(*player);
    players_.clear();
}

bool PulseAudioDaemon::isRunning() const { return daemon_ && daemon_->state() == QProcess::Running; }

ProgramResult PulseAudioDaemon::pactl(const QStringList& arguments, bool mustSucceed)
{
    ProgramResult result = runProgram(QStringLiteral("pactl"),
                                      QStringList{QStringLiteral("--server=") + server()} + arguments, environment());
    // With `mustSucceed` false a refusal is left to the caller, who finds it in the result; a
    // missing pactl or a time-out still fails the test in runProgram().
    if (mustSucceed && !result.ok)
        ADD_FAILURE() << "pactl " << arguments.join(u' ').toStdString() << ": " << result.errors.toStdString();
    return result;
}

int PulseAudioDaemon::loadNullSink(const QString& name, int rate, int channels)
{
    const ProgramResult result =
        pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=") + name,
               QStringLiteral("rate=%1").arg(rate), QStringLiteral("channels=%1").arg(channels)});
    bool ok = false;
    // pactl prints the new module's index, so "23\n" gives 23, the number unloadModule() takes. A
    // failed command or any other text gives -1.
    const int index = result.output.trimmed().toInt(&ok);
    return result.ok && ok ? index : -1;
}

bool PulseAudioDaemon::unloadModule(int index)
{
    return pactl({QStringLiteral("unload-module"), QString::number(index)}).ok;
}

// To record what a null sink plays, name its monitor: "prova.monitor" for a sink called "prova".
bool PulseAudioDaemon::setDefaultSource(const QString& name)
{
    return pactl({QStringLiteral("set-default-source"), name}).ok;
}

bool PulseAudioDaemon::setDefaultSink(const QString& name)
{
    return pactl({QStringLiteral("set-default-sink"), name}).ok;
}

QProcess* PulseAudioDaemon::play(const QString& sink, const QString& file, int latencyMs)
{
    if (!programExists(QStringLiteral("paplay")))
        return nullptr;
    auto player = std::make_unique<QProcess>();
    dieWithTest(*player);
    player->setProcessEnvironment(environment());
    QStringList arguments{QStringLiteral("--server=") + server(), QStringLiteral("--device=") + sink};
    // Zero or a negative value leaves the latency to paplay.
    if (latencyMs > 0)
        arguments.append(QStringLiteral("--latency-msec=%1").arg(latencyMs));
    arguments.append(file);
    player->start(QStringLiteral("paplay"), arguments);
    if (!player->waitForStarted(5000)) {
        ADD_FAILURE() << "paplay non si avvia";
        return nullptr;
    }
    players_.push_back(std::move(player));
    // The list owns the player; the pointer lasts until stop() or kill(). Later calls do not
    // disturb it, since a growing vector moves the unique_ptr and not the QProcess. A return means
    // that the program has started, not that sound is already flowing.
    return players_.back().get();
}

bool PulseAudioDaemon::waitForPlayback(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (auto& player : players_) {
        // One deadline serves all the players: of 5000 ms, a first player that takes 3000 leaves
        // 2000 to the second. The state is checked first because waitForFinished() returns false
        // for a process that has already ended.
        if (player->state() != QProcess::NotRunning
            && !player->waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1))))
            return false;
        if (player->exitCode() != 0) {
            ADD_FAILURE() << "paplay: " << player->readAllStandardError().toStdString();
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------

PipeWireDaemon::~PipeWireDaemon() { stop(); }

// Needs the private bus running, since its address goes in here; start() therefore starts the bus
// before the other processes. PIPEWIRE_REMOTE is removed because it could name another server, and
// the state folder keeps WirePlumber's saved choices away from the user's.
QProcessEnvironment PipeWireDaemon::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = folder_.path();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    environment.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/state"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_.address());
    environment.remove(QStringLiteral("PIPEWIRE_REMOTE"));
    return environment;
}

namespace {

void writeWirePlumberConfig(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        ADD_FAILURE() << "configurazione di prova non scritta: " << path.toStdString();
}

} // namespace

bool PipeWireDaemon::start(const QString& sinkName, int rate)
{
    if (!folder_.isValid()) {
        ADD_FAILURE() << "cartella temporanea non creata";
        return false;
    }
    for (const char* program : {"pipewire", "wireplumber", "pw-cli", "wpctl"})
        if (!programExists(QString::fromLatin1(program)))
            return false;
    if (!bus_.start())
        return false;

    pipewire_ = std::make_unique<QProcess>();
    dieWithTest(*pipewire_);
    pipewire_->setProcessEnvironment(environment());
    pipewire_->setStandardOutputFile(QProcess::nullDevice());
    pipewire_->setStandardErrorFile(folder_.filePath(QStringLiteral("pipewire.log")));
    pipewire_->start(QStringLiteral("pipewire"), {});
    const QString socket = folder_.filePath(QStringLiteral("pipewire-0"));
    // The poll also accepts a daemon that has ended, so its success does not prove that the socket
    // exists; hence the second check.
    if (!pipewire_->waitForStarted(5000)
        || !pollUntil([&] { return QFile::exists(socket) || pipewire_->state() == QProcess::NotRunning; }, 10'000)
        || !QFile::exists(socket)) {
        ADD_FAILURE() << "il demone PipeWire di prova non parte: " << state().toStdString();
        stop();
        return false;
    }
    // A session manager of the test's own: no device monitors (ALSA, V4L2,
    // libcamera, Bluetooth). The system's configuration loads the logind
    // module with Bluetooth, and that module ends WirePlumber where logind's
    // seat folder is missing (containers, CI machines).
    const QString config = folder_.filePath(QStringLiteral("config/wireplumber"));
    QDir().mkpath(config + QStringLiteral("/main.lua.d"));
    QDir().mkpath(config + QStringLiteral("/bluetooth.lua.d"));
    // Written before WirePlumber starts, because it reads its configuration then. The scripts run
    // in name order, so 51 comes after the stock files numbered 50, which set up the tables
    // changed here.
    writeWirePlumberConfig(
        config + QStringLiteral("/main.lua.d/51-talvo-tests.lua"),
        "alsa_monitor.enabled = false\nv4l2_monitor.enabled = false\nlibcamera_monitor.enabled = false\n");
    writeWirePlumberConfig(config + QStringLiteral("/bluetooth.lua.d/51-talvo-tests.lua"),
                           "bluez_monitor.enabled = false\nbluez_monitor.properties[\"with-logind\"] = false\n");
    wireplumber_ = std::make_unique<QProcess>();
    dieWithTest(*wireplumber_);
    wireplumber_->setProcessEnvironment(environment());
    wireplumber_->setStandardErrorFile(folder_.filePath(QStringLiteral("wireplumber.log")));
    wireplumber_->setStandardOutputFile(QProcess::nullDevice());
    wireplumber_->start(QStringLiteral("wireplumber"), {});
    if (!wireplumber_->waitForStarted(5000)) {
        ADD_FAILURE() << "wireplumber non parte: " << state().toStdString();
        stop();
        return false;
    }
    // object.linger keeps the node after pw-cli exits; without it the sink would go away with the
    // client that made it.
    const ProgramResult created =
        runProgram(QStringLiteral("pw-cli"),
                   {QStringLiteral("create-node"), QStringLiteral("adapter"),
                    QStringLiteral("{ factory.name=support.null-audio-sink node.name=%1 media.class=Audio/Sink "
                                   "object.linger=true audio.position=[ FL FR ] audio.rate=%2 }")
                        .arg(sinkName)
                        .arg(rate)},
                   environment());
    if (!created.ok || !waitForDefaultSink(sinkName)) {
        ADD_FAILURE() << "uscita PipeWire di prova non creata: " << created.errors.toStdString() << "; "
                      << state().toStdString();
        stop();
        return false;
    }
    // The test's own environment changes only here, after everything has worked, so a failed start
    // leaves it as it was. The flag is needed besides the value because qgetenv() gives an empty
    // array both for an unset variable and for an empty one.
    hadRuntimeDir_ = qEnvironmentVariableIsSet("PIPEWIRE_RUNTIME_DIR");
    previousRuntimeDir_ = qgetenv("PIPEWIRE_RUNTIME_DIR");
    qputenv("PIPEWIRE_RUNTIME_DIR", folder_.path().toUtf8());
    environmentSet_ = true;
    return true;
}

QString PipeWireDaemon::state() const
{
    return QStringLiteral("pipewire %1, wireplumber %2, %3\n--- pipewire.log\n%4\n--- wireplumber.log\n%5")
        .arg(processState(pipewire_), processState(wireplumber_), playersState(players_),
             logTail(folder_.filePath(QStringLiteral("pipewire.log"))),
             logTail(folder_.filePath(QStringLiteral("wireplumber.log"))));
}

bool PipeWireDaemon::waitForDefaultSink(const QString& sinkName)
{
    // WirePlumber marks the default output with a star once it has chosen it.
    return pollUntil(
        [&] {
            QProcess status;
            dieWithTest(status);
            status.setProcessEnvironment(environment());
            status.start(QStringLiteral("wpctl"), {QStringLiteral("status")});
            // A wpctl that hangs or fails is no error yet: the next try asks again until the 15 s
            // are over.
            if (!status.waitForFinished(3000))
                return false;
            const QString text = QString::fromUtf8(status.readAllStandardOutput());
            for (const QString& line : text.split(u'\n'))
                if (line.contains(u'*') && line.contains(sinkName))
                    return true;
            return false;
        },
        15'000);
}

void PipeWireDaemon::stop()
{
    // Restored once and only after a start() that completed, so the destructor's second stop()
    // does not overwrite what the test has set since.
    if (environmentSet_) {
        if (hadRuntimeDir_)
            qputenv("PIPEWIRE_RUNTIME_DIR", previousRuntimeDir_);
        else
            qunsetenv("PIPEWIRE_RUNTIME_DIR");
        environmentSet_ = false;
    }
    for (auto& player : players_)
        endProcess(*player);
    players_.clear();
    // The session manager goes before the server and the bus last, so each process ends while what
    // it is connected to is still there.
    if (wireplumber_)
        endProcess(*wireplumber_);
    wireplumber_.reset();
    if (pipewire_)
        endProcess(*pipewire_);
    pipewire_.reset();
    bus_.stop();
}

QProcess* PipeWireDaemon::play(const QString& sink, const QString& file)
{
    if (!programExists(QStringLiteral("pw-play")))
        return nullptr;
    auto player = std::make_unique<QProcess>();
    dieWithTest(*player);
    player->setProcessEnvironment(environment());
    player->start(QStringLiteral("pw-play"), {QStringLiteral("--target"), sink, file});
    if (!player->waitForStarted(5000)) {
        ADD_FAILURE() << "pw-play non si avvia";
        return nullptr;
    }
    players_.push_back(std::move(player));
    // Owned by the list, as in PulseAudioDaemon::play(): the pointer is valid until stop().
    return players_.back().get();
}

// True means that the players have ended within the shared time, or that there were none; unlike
// the PulseAudio one, it does not read their exit codes.
bool PipeWireDaemon::waitForPlayback(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (auto& player : players_) {
        if (player->state() != QProcess::NotRunning
            && !player->waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 1))))
            return false;
    }
    return true;
}

} // namespace talvo::testing
