#pragma once

// Sleep and wake of the machine, and keeping it awake while a meeting is
// recorded. The Linux backends talk to systemd-logind (LogindPower.h); tests
// use the doubles in Platform/Testing/FakePower.h or a fake logind on a
// private bus.

#include "Support/Async/AsyncStream.h"

#include <QString>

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
    // Keeps the system from going to sleep by itself (idle) until end(); the
    // user can still put it to sleep, but a sleep waits (a few seconds at
    // most) until readyToSleep(). A second begin takes again what
    // readyToSleep() let go and does nothing else.
    virtual void begin(const QString& reason) = 0;
    // What must be done before the machine sleeps is done: it may sleep now.
    virtual void readyToSleep() = 0;
    // Lets the system sleep again; nothing when none is held.
    virtual void end() = 0;
};

} // namespace talvo::platform
