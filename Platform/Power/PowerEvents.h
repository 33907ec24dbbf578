#pragma once

// Sleep and wake of the machine, and keeping it awake while a meeting is
// recorded. The Linux backends talk to systemd-logind over D-Bus; tests use
// the doubles in TestSupport/Audio/FakePower.h or a fake logind on a private bus.

#include "Support/Async/AsyncStream.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QString>

#include <mutex>

namespace talvo::platform {

enum class PowerEvent { willSleep, didWake };

class PowerEventSource {
public:
    virtual ~PowerEventSource() = default;
    // A new, independent stream of every sleep and wake from now on; nothing
    // is dropped. Ending the stream (dropping the consumer) stops listening.
    virtual AsyncStream<PowerEvent> events() = 0;
};

class RecordingActivityAsserting {
public:
    virtual ~RecordingActivityAsserting() = default;
    // Keeps the system from going to sleep by itself until end(). A second
    // begin while one is held does nothing.
    virtual void begin(const QString& reason) = 0;
    // Lets the system sleep again; nothing when none is held.
    virtual void end() = 0;
};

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

// A logind inhibitor lock on sleep and idle ("sleep:idle", mode "block"),
// held as the file descriptor logind hands out and released by closing it.
// When logind cannot be reached the recording goes on without it (logged).
class ProcessActivityAssertion final : public RecordingActivityAsserting {
public:
    explicit ProcessActivityAssertion(QDBusConnection bus = QDBusConnection::systemBus());
    ~ProcessActivityAssertion() override;

    void begin(const QString& reason) override;
    void end() override;
    bool isHeld() const;

private:
    QDBusConnection bus_;
    mutable std::mutex mutex_;
    QDBusUnixFileDescriptor lock_;
};

} // namespace talvo::platform
