#pragma once

// The running conferencing clients, found by a scan of /proc: the processes
// of this user whose executable is one of the Linux clients of Zoom, Microsoft
// Teams or Webex, in process-id order. Helper processes of a client
// (Chromium's "--type=..." children) are not applications of their own.
//
// What /proc cannot show: a meeting in a browser tab or in a browser's
// installed web app (Google Meet) runs inside the browser's own processes;
// FaceTime and Webex's meeting manager have no Linux client.

#include "Platform/RunningApps/RunningApplications.h"

#include <sys/types.h>
#include <unistd.h>

namespace talvo::platform {

class ProcRunningApplications final : public RunningApplications {
public:
    // `procRoot` is the proc file system; `user` the owner whose processes count.
    explicit ProcRunningApplications(QString procRoot = QStringLiteral("/proc"), uid_t user = ::getuid());

    QList<RunningApplication> runningApplications() const override;

    // The application identifier and display name of a process, from its
    // executable's path and its arguments; nothing when it is not a known client.
    struct Recognised {
        QString bundleIdentifier;
        QString name;
    };
    static std::optional<Recognised> recognise(const QString& executable, const QStringList& arguments);

private:
    QString procRoot_;
    uid_t user_;
};

} // namespace talvo::platform
