#pragma once

// The power interfaces (PowerEvents.h) backed by systemd-logind over D-Bus.
// Kept apart from the interfaces so that whoever only reacts to sleep and
// wake does not pull in QtDBus.

#include "Platform/Power/PowerEvents.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>

#include <mutex>

namespace talvo::platform {

// logind's PrepareForSleep signal: true before the machine sleeps, false
// after it woke. Events reach the stream through the event loop of the thread
// that called events().
class WorkspacePowerEventSource final : public PowerEventSource {
public:
    explicit WorkspacePowerEventSource(QDBusConnection bus = QDBusConnection::systemBus());
    AsyncStream<PowerEvent> events() override;

private:
    QDBusConnection bus_;
};

// Two logind inhibitor locks, each held as the file descriptor logind hands
// out and released by closing it: "idle" in mode "block" keeps the machine
// from sleeping by itself, and "sleep" in mode "delay" makes a sleep the
// user asks for wait until readyToSleep() (logind waits a few seconds at
// most). When logind cannot be reached the recording goes on without them
// (logged).
class ProcessActivityAssertion final : public RecordingActivityAsserting {
public:
    explicit ProcessActivityAssertion(QDBusConnection bus = QDBusConnection::systemBus());
    ~ProcessActivityAssertion() override;

    void begin(const QString& reason) override;
    void readyToSleep() override;
    void end() override;
    // The idle lock is held.
    bool isHeld() const;
    // The sleep delay is held.
    bool isDelayingSleep() const;

private:
    QDBusUnixFileDescriptor inhibit(const QString& what, const QString& reason, const QString& mode);

    QDBusConnection bus_;
    mutable std::mutex mutex_;
    QDBusUnixFileDescriptor idleLock_;
    QDBusUnixFileDescriptor sleepDelay_;
};

} // namespace talvo::platform
