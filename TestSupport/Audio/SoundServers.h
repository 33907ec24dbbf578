#pragma once

// Private sound servers for tests: a PulseAudio daemon, a PipeWire daemon with
// its session manager, and the D-Bus session bus they (and fake system
// services) need. Each runs in its own temporary folder with its own socket,
// never touches the machine's own servers, and is stopped with its fixture.
// A server that cannot start records a test failure naming what is missing.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace talvo::testing {

// Every program a test starts dies with the test (a crashed or timed-out test
// leaves no daemon behind). Call it before start(), from the test's thread.
void dieWithTest(QProcess& process);
// False, with a failure naming the missing program, when it is not installed.
bool programExists(const QString& program);
// Asks the program to end, then kills it.
void endProcess(QProcess& process);

// Runs a program to its end; the failure is recorded (and false returned)
// when it cannot start, exits with an error or outlasts `timeoutMs`.
struct ProgramResult {
    bool ok = false;
    QString output;
    QString errors;
};
ProgramResult runProgram(const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                         int timeoutMs = 20'000);

// A dbus-daemon of its own (session configuration), for PipeWire's session
// manager and for fake system services.
class PrivateBus {
public:
    PrivateBus() = default;
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool start();
    void stop();
    QString address() const { return address_; }

private:
    std::unique_ptr<QProcess> daemon_;
    QString address_;
};

class PulseAudioDaemon {
public:
    PulseAudioDaemon() = default;
    ~PulseAudioDaemon();
    PulseAudioDaemon(const PulseAudioDaemon&) = delete;
    PulseAudioDaemon& operator=(const PulseAudioDaemon&) = delete;

    // Starts the daemon with no device at all; false (and a test failure)
    // when it does not answer within a few seconds.
    bool start();
    void stop();
    // Ends the daemon as a crash would (SIGKILL): it says goodbye to no
    // client, and its players die with their connection.
    void kill();
    bool isRunning() const;

    // The address clients pass to connect: "unix:<folder>/native".
    QString server() const;
    QString folder() const { return folder_.path(); }

    // pactl against this daemon; the failure is recorded when it fails and
    // `mustSucceed` is set.
    ProgramResult pactl(const QStringList& arguments, bool mustSucceed = true);
    // A null sink; returns the module index (-1 on failure).
    int loadNullSink(const QString& name, int rate, int channels);
    bool unloadModule(int index);
    bool setDefaultSource(const QString& name);
    bool setDefaultSink(const QString& name);

    // Plays a sound file into the sink with paplay; the process runs in the
    // background and is stopped with the daemon at the latest. With a
    // latency (ms), the player asks for it: a null sink otherwise renders in
    // blocks of about two seconds, so a stream that starts recording its
    // monitor gets its first audio up to two seconds late, where a real
    // device answers within a few tens of milliseconds.
    QProcess* play(const QString& sink, const QString& file, int latencyMs = 0);
    // Waits for every playback started so far to end.
    bool waitForPlayback(int timeoutMs = 30'000);
    // What a test that gives up waiting on it says it saw: the daemon, the
    // players, the devices and the end of the daemon's log.
    QString state() const;

private:
    QProcessEnvironment environment() const;

    QTemporaryDir folder_;
    std::unique_ptr<QProcess> daemon_;
    std::vector<std::unique_ptr<QProcess>> players_;
};

// A PipeWire daemon with WirePlumber on a private bus, and one null sink
// ("speakers") as the default output. While it runs, this process's
// PIPEWIRE_RUNTIME_DIR points at it, so PipeWire clients created by the code
// under test connect to it.
class PipeWireDaemon {
public:
    PipeWireDaemon() = default;
    ~PipeWireDaemon();
    PipeWireDaemon(const PipeWireDaemon&) = delete;
    PipeWireDaemon& operator=(const PipeWireDaemon&) = delete;

    bool start(const QString& sinkName = QStringLiteral("speakers"), int rate = 48000);
    void stop();
    QString folder() const { return folder_.path(); }

    // Plays a sound file into the sink with pw-play, in the background.
    QProcess* play(const QString& sink, const QString& file);
    bool waitForPlayback(int timeoutMs = 30'000);
    // The daemons, the players and the end of their logs, as PulseAudioDaemon::state() gives them.
    QString state() const;

private:
    QProcessEnvironment environment() const;
    bool waitForDefaultSink(const QString& sinkName);

    QTemporaryDir folder_;
    PrivateBus bus_;
    std::unique_ptr<QProcess> pipewire_;
    std::unique_ptr<QProcess> wireplumber_;
    std::vector<std::unique_ptr<QProcess>> players_;
    QByteArray previousRuntimeDir_;
    bool hadRuntimeDir_ = false;
    bool environmentSet_ = false;
};

} // namespace talvo::testing
