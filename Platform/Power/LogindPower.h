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
