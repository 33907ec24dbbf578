#pragma once

// Earlier copies of the app installed under its older names. A copy is a
// folder named "Quenta Notes" or "Talvo Notes" in /opt, in ~/Applications or
// beside this installation, holding the program (bin/talvo-desk) and the
// app's own desktop entry (share/applications/talvo-desk.desktop): a folder
// of that name with another entry belongs to another product and is left
// alone. A few seconds after launch the user is asked whether to move the
// copies to the Trash; this user's processes running from inside a copy are
// asked to end first (SIGTERM), and are waited for at most about 3 s. A user
// who declines is asked again a day later at the earliest. An old copy that
// is itself running never cleans up. Main thread only.

#include "Platform/LoginItem/LoginItem.h"
#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

namespace talvo::desk {

class AlertPresenter;
class AppSettings;

namespace LegacyAppCleanup {

inline const QStringList legacyAppNames{QStringLiteral("Quenta Notes"), QStringLiteral("Talvo Notes")};
inline constexpr const char* programPath = "bin/talvo-desk";
inline constexpr const char* desktopEntryPath = "share/applications/talvo-desk.desktop";
inline constexpr int terminationChecks = 30;
inline constexpr Duration terminationCheckInterval = std::chrono::milliseconds(100);

struct Environment {
    // The folder this installation lives in (the one holding bin/talvo-desk).
    QString installation;
    QString home;
    QString systemFolder = QStringLiteral("/opt");
    QString processFolder = QStringLiteral("/proc");
    uid_t user = 0;
    // Until when the user asked not to be asked again.
    AppSettings* settings = nullptr;
    AlertPresenter* alerts = nullptr;
    const Clock* clock = &Clock::system();
    // Moves a folder to the desktop's Trash; false when it could not.
    std::function<bool(const QString& path)> moveToTrash;
    // The app's start at login, registered again for this copy when it was on; none: left alone.
    platform::LoginItem* loginItem = nullptr;

    // This process's installation, home and user, the freedesktop Trash and the user's settings.
    static Environment live(AlertPresenter& alerts, platform::LoginItem* loginItem, AppSettings& settings);
};

// The places an old copy may be, each folder once, in order: /opt, then
// ~/Applications, then the folder that holds this installation.
QStringList candidateLocations(const Environment& environment);
// The candidates that are old copies of this app.
QStringList legacyCopies(const Environment& environment);
// This user's processes whose program lies inside one of the copies.
QList<pid_t> runningCopies(const QStringList& copies, const Environment& environment);
// Asks them to end and waits for them, 30 checks 0.1 s apart at most.
QCoro::Task<> terminateRunningCopies(QStringList copies, Environment environment);
// The whole clean-up: ask, end, move, or snooze for a day. Never throws.
QCoro::Task<> run(Environment environment);

} // namespace LegacyAppCleanup

} // namespace talvo::desk
