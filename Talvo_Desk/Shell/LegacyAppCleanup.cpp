/*
 * Finds earlier copies of the app on disk, asks the user about them, ends the processes running
 * from them and moves their folders to the Trash. The coroutine run drives the rest in a fixed
 * order: candidate folders are listed and filtered, the snooze time is checked, the user answers,
 * the processes are signalled and waited for, and only then are folders moved. Folders, user,
 * clock, settings, alerts and Trash all come through Environment, which live fills for the real
 * process. The snooze time in the settings carries a refusal over to later runs.
 */
#include "Talvo_Desk/Shell/LegacyAppCleanup.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Shell/AlertPresenter.h"
#include "Talvo_Desk/Shell/ShellLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace talvo::desk::LegacyAppCleanup {

namespace {

// Works on the text of the path and resolves no symbolic links, so it also serves folders that do
// not exist. "/opt/" and "/opt/x/.." both become "/opt", which lets paths be compared as strings.
QString standardized(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The added slash keeps neighbours out: "/opt/Talvo Notes 2/bin/x" is not inside "/opt/Talvo
// Notes". The folder itself does not count as inside.
bool isInside(const QString& path, const QString& folder) { return path.startsWith(folder + QLatin1Char('/')); }

// Ended, or a zombie waiting to be reaped: it runs no more.
bool hasEnded(pid_t pid, const QString& processFolder)
{
    QFile stat(processFolder + QLatin1Char('/') + QString::number(pid) + QStringLiteral("/stat"));
    // A process that is gone has no stat file, so a failed open counts as ended.
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The program name stands in parentheses and may hold spaces or parentheses itself, so the
    // last one is sought. In "812 (a) b) Z 1" the state letter is two characters after it, here Z.
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) == "Z";
}

} // namespace

Environment Environment::live(AlertPresenter& alerts, platform::LoginItem* loginItem, AppSettings& settings)
{
    Environment environment;
    // The program's folder is the bin folder, and absolutePath drops that last part:
    // "/opt/App/bin" gives "/opt/App".
    environment.installation = QFileInfo(QCoreApplication::applicationDirPath()).absolutePath();
    environment.home = QDir::homePath();
    environment.user = ::getuid();
    environment.settings = &settings;
    environment.alerts = &alerts;
    environment.moveToTrash = [](const QString& path) { return QFile::moveToTrash(path); };
    environment.loginItem = loginItem;
    return environment;
}

QStringList candidateLocations(const Environment& environment)
{
    QStringList folders;
    for (const QString& folder : {environment.systemFolder, environment.home + QStringLiteral("/Applications"),
                                  QFileInfo(environment.installation).absolutePath()}) {
        // Cleaned before the comparison, so an installation at "/opt/App" adds no second "/opt":
        // two folders with two names each then give four candidates.
        const QString clean = standardized(folder);
        if (!folders.contains(clean))
            folders.append(clean);
    }
    QStringList candidates;
    for (const QString& folder : folders)
        for (const QString& name : legacyAppNames)
            candidates.append(folder + QLatin1Char('/') + name);
    return candidates;
}

QStringList legacyCopies(const Environment& environment)
{
    const QString running = standardized(environment.installation);
    // An old copy that runs does not clean up.
    if (legacyAppNames.contains(QFileInfo(running).fileName()))
        return {};
    QStringList copies;
    for (const QString& candidate : candidateLocations(environment)) {
        if (standardized(candidate) == running)
            continue;
        const QFileInfo program(candidate + QLatin1Char('/') + QLatin1String(programPath));
        if (program.isFile() && program.isExecutable()
            && QFileInfo(candidate + QLatin1Char('/') + QLatin1String(desktopEntryPath)).isFile())
            copies.append(candidate);
    }
    return copies;
}

QList<pid_t> runningCopies(const QStringList& copies, const Environment& environment)
{
    // The exe links read below name resolved paths, so the copies are resolved too; one reached
    // through a symbolic link would not match otherwise.
    QStringList folders;
    for (const QString& copy : copies)
        folders.append(QFileInfo(copy).canonicalFilePath());
    QList<pid_t> found;
    const QDir processes(environment.processFolder);
    for (const QString& entry : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const pid_t pid = static_cast<pid_t>(entry.toLongLong(&numeric));
        // Skips entries that are not processes, such as "self", and this process, which must not
        // signal itself.
        if (!numeric || pid == ::getpid())
            continue;
        const QString folder = processes.filePath(entry);
        struct stat info {};
        // The process folder belongs to the user the process runs as. A failed stat means the
        // entry cannot be examined, for instance because the process ended after the listing.
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || info.st_uid != environment.user)
            continue;
        const QString program = QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget();
        if (program.isEmpty())
            continue;
        // A copy that no longer resolves gives an empty path, and with the slash added that would
        // match every absolute program path.
        for (const QString& copy : folders)
            if (!copy.isEmpty() && isInside(program, copy)) {
                found.append(pid);
                break;
            }
    }
    return found;
}

// Both parameters are taken by value because the coroutine uses them again after it suspends.
QCoro::Task<> terminateRunningCopies(QStringList copies, Environment environment)
{
    const QList<pid_t> running = runningCopies(copies, environment);
    for (const pid_t pid : running)
        ::kill(pid, SIGTERM);
    // The first check comes before any sleep, so nothing running means no wait. After the last one
    // it returns even if a process is still there, without forcing it or telling the caller.
    for (int check = 0; check < terminationChecks; ++check) {
        bool allEnded = true;
        for (const pid_t pid : running)
            allEnded = allEnded && hasEnded(pid, environment.processFolder);
        if (allEnded)
            co_return;
        co_await environment.clock->sleep(terminationCheckInterval);
    }
}

QCoro::Task<> run(Environment environment)
{
    const QStringList copies = legacyCopies(environment);
    if (copies.isEmpty())
        co_return;
    AppSettings& settings = *environment.settings;
    // A snooze time equal to now has already run out.
    if (const auto snoozed = settings.legacyCleanupSnoozedUntil(); snoozed && *snoozed > environment.clock->now())
        co_return;

    Alert prompt;
    prompt.message = text("mac.legacyCleanup.title");
    prompt.informativeText = text("mac.legacyCleanup.body");
    prompt.buttons = {text("mac.legacyCleanup.moveToTrash"), text("mac.legacyCleanup.later")};
    // Button 0 is the move to the Trash; every other result counts as later.
    if (environment.alerts->run(prompt) != 0) {
        settings.setLegacyCleanupSnoozedUntil(environment.clock->now().addingSeconds(86400));
        co_return;
    }

    // Read before the processes end and the folders move, so that the choice restored below is the
    // one in force beforehand.
    const bool startedAtLogin =
        environment.loginItem && environment.loginItem->status() == platform::LoginItemStatus::enabled;
    auto ending = terminateRunningCopies(copies, environment);
    co_await ending;
    // One refusal does not stop the others from being tried. After a failure the expired or absent
    // snooze stays as it is, so the next run asks again about what is left.
    QStringList failed;
    for (const QString& copy : copies)
        if (!environment.moveToTrash(copy))
            failed.append(copy);
    if (failed.isEmpty()) {
        qCInfo(lcLegacyAppCleanup, "Vecchia copia spostata nel Cestino: %lld", static_cast<long long>(copies.size()));
        settings.setLegacyCleanupSnoozedUntil(std::nullopt);
        // The entry may start a copy that is now in the Trash: it starts this one from now on.
        if (startedAtLogin) {
            (void)environment.loginItem->setEnabled(false);
            (void)environment.loginItem->setEnabled(true);
        }
        co_return;
    }
    qCCritical(lcLegacyAppCleanup, "Vecchia copia non spostata: il Cestino non accetta %s",
               qUtf8Printable(failed.join(QStringLiteral(", "))));
    Alert failure;
    failure.message = text("mac.legacyCleanup.failedTitle");
    failure.informativeText = text("mac.legacyCleanup.failedBody");
    environment.alerts->run(failure);
}

} // namespace talvo::desk::LegacyAppCleanup
