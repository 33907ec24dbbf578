#pragma once

// Running applications for tests: the list a test sets, answered as it stands.

#include "Platform/RunningApps/RunningApplications.h"

namespace talvo::platform::testing {

class FakeRunningApplications final : public RunningApplications {
public:
    QList<RunningApplication> applications;
    mutable int listings = 0;

    QList<RunningApplication> runningApplications() const override
    {
        listings += 1;
        return applications;
    }

    // An application with that identifier and name, given the next process id.
    void launch(const QString& bundleIdentifier, const std::optional<QString>& name = std::nullopt)
    {
        applications.append({nextProcessId++, bundleIdentifier, name});
    }
    void quit(const QString& bundleIdentifier)
    {
        applications.removeIf([&](const RunningApplication& a) { return a.bundleIdentifier == bundleIdentifier; });
    }

private:
    qint64 nextProcessId = 1000;
};

} // namespace talvo::platform::testing
