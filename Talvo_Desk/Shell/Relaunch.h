#pragma once

// Starting the app again once this process has ended, after the library was
// replaced on disk: a shell waits, polling every 0.2 s, until the old
// process is gone and then runs the program. The program's path travels as
// the shell's $0, a separate argument, so a path with spaces (or any other
// character) reaches it intact; the process id is a number written by us.

#include <QString>
#include <QStringList>

namespace talvo::desk {

struct RelaunchCommand {
    QString program;
    QStringList arguments;

    // The shell that waits for `pid` to end and then runs `executable`.
    static RelaunchCommand waitingFor(qint64 pid, const QString& executable);
    // Starts it detached; false when it could not be started.
    bool startDetached() const;
};

// Waits for this process and starts this program again.
bool startRelaunchOfThisApp();

} // namespace talvo::desk
