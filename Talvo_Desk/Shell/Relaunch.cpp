/*
 * Starts a detached shell that runs this program again; the caller still has to end the process,
 * or the shell goes on waiting.
 */
#include "Talvo_Desk/Shell/Relaunch.h"

#include "Talvo_Desk/Shell/ShellLog.h"

#include <QCoreApplication>
#include <QProcess>

namespace talvo::desk {

RelaunchCommand RelaunchCommand::waitingFor(qint64 pid, const QString& executable)
{
    // Signal 0 delivers nothing and only tests whether the process exists. exec then turns the
    // shell into the program.
    const QString script = QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 0.2; done; exec \"$0\"").arg(pid);
    return {QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, executable}};
}

bool RelaunchCommand::startDetached() const { return QProcess::startDetached(program, arguments); }

bool startRelaunchOfThisApp()
{
    const bool started =
        RelaunchCommand::waitingFor(QCoreApplication::applicationPid(), QCoreApplication::applicationFilePath())
            .startDetached();
    if (!started)
        qCCritical(lcAppLifecycle) << "Riavvio dell'app non avviato";
    return started;
}

} // namespace talvo::desk
