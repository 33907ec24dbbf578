#pragma once

// The user's running applications as far as meeting detection needs them:
// the conferencing clients, each with the application identifier the rest of
// the app knows it by. The Linux backend scans /proc (ProcRunningApplications.h);
// tests use Platform/Testing/FakeRunningApplications.h.

#include <QList>
#include <QString>

#include <optional>

namespace talvo::platform {

struct RunningApplication {
    qint64 processId = 0;
    // "us.zoom.xos", ...; absent for an application that has none.
    std::optional<QString> bundleIdentifier;
    std::optional<QString> localizedName;

    friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

class RunningApplications {
public:
    virtual ~RunningApplications() = default;
    // In the order the system lists them; an application that runs twice is
    // listed twice. Any thread.
    virtual QList<RunningApplication> runningApplications() const = 0;
};

} // namespace talvo::platform
