#pragma once

// The time and the fresh ids that decoding hands out where an answer leaves
// them out (a share without a date is dated "now", a link without an id gets a
// new one). Records read them here rather than from the system directly, so a
// test can install fixed ones and compare what it decodes.

#include <QUuid>

#include <functional>

namespace talvo {

class Clock;
struct Date;

namespace coding {

// The current time of the decode-time clock: the system clock unless a scope
// below installs another one.
Date decodeNow();
// A fresh random id, or the next one of an installed source.
QUuid freshUuid();

// Installs a clock and an id source for its lifetime, process-wide, and puts
// back what was there before. Scopes nest; they are meant for tests, which
// install one before they decode. The clock must outlive the scope.
class DecodeSourcesScope {
public:
    DecodeSourcesScope(const Clock& clock, std::function<QUuid()> uuids);
    ~DecodeSourcesScope();
    DecodeSourcesScope(const DecodeSourcesScope&) = delete;
    DecodeSourcesScope& operator=(const DecodeSourcesScope&) = delete;

    struct Sources;

private:
    const Sources* previous_;
    const Sources* installed_;
};

} // namespace coding
} // namespace talvo
