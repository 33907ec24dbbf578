#pragma once

// The running conferencing clients, found by a scan of /proc: the processes
// of this user whose executable is one of the Linux clients of Zoom, Microsoft
// Teams or Webex, or Google Chrome or Chromium started as the installed Google
// Meet app ("--app-id=" with the app's id), in process-id order. Helper
// processes of a client (Chromium's "--type=..." children) are not
// applications of their own.
//
// What /proc cannot show: a meeting in a browser tab runs inside the
// browser's own processes, and so does the Meet app opened while its browser
// already ran (the browser's first process takes it over and the new one
// ends); FaceTime and Webex's meeting manager have no Linux client.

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
    // executable's path and its arguments; nothing when it is not a known
    // client or web app.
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
