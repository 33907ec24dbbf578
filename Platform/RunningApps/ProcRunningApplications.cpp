#include "Platform/RunningApps/ProcRunningApplications.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <vector>

#include <unistd.h>

namespace talvo::platform {

namespace {

// A client is known by its executable's file name and, where that name alone
// is too common, by the name of the folder that holds it.
struct KnownClient {
    const char* executable;
    const char* folder; // null: any folder
    const char* bundleIdentifier;
    const char* name;
};

constexpr std::array knownClients{
    // /opt/zoom/zoom; Flatpak: /app/extra/zoom/zoom.
    KnownClient{"zoom", "zoom", "us.zoom.xos", "Zoom"},
    // Microsoft's own Linux client: /usr/share/teams/teams.
    KnownClient{"teams", "teams", "com.microsoft.teams", "Microsoft Teams"},
    // The client of the new Teams most Linux desktops use.
    KnownClient{"teams-for-linux", nullptr, "com.microsoft.teams2", "Microsoft Teams"},
    // /opt/Webex/bin/CiscoCollabHost.
    KnownClient{"CiscoCollabHost", nullptr, "com.cisco.webexmeetingsapp", "Webex"},
};

// A web app installed from a Chromium-based browser runs as a browser
// process of its own, started with the app's id; its windows are the
// browser's. Known by the browser's executable and that argument.
struct KnownWebApp {
    const char* appId;
    const char* bundleIdentifier;
    const char* name;
};

constexpr std::array knownWebApps{
    KnownWebApp{"kjgfgldnnfoeklkmfkjfagphfepbbdan", "com.google.Chrome.app.kjgfgldnnfoeklkmfkjfagphfepbbdan",
                "Google Meet"},
};

// Google Chrome (/opt/google/chrome/chrome, Flatpak's /app/extra/chrome),
// Chromium (Debian's /usr/lib/chromium/chromium, the Snap's .../chrome,
// Fedora's /usr/lib64/chromium-browser/chromium-browser).
constexpr std::array browserExecutables{"chrome", "chromium", "chromium-browser"};

// The kernel marks the link of an executable replaced on disk while it runs
// (an update) with this suffix.
constexpr QLatin1String deletedSuffix(" (deleted)");

bool isBrowser(const QString& fileName)
{
    return std::any_of(browserExecutables.begin(), browserExecutables.end(),
                       [&](const char* executable) { return fileName == QLatin1String(executable); });
}

QString linkTarget(const QString& path)
{
    char buffer[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    if (length <= 0 || length == ssize_t(sizeof buffer))
        return {};
    return QFile::decodeName(QByteArray(buffer, length));
}

QStringList argumentsOf(const QString& processFolder)
{
    QFile file(processFolder + QLatin1String("/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    QStringList arguments;
    if (bytes.isEmpty())
        return arguments;
    const QList<QByteArray> parts = bytes.split('\0');
    for (const QByteArray& part : parts)
        arguments.append(QString::fromLocal8Bit(part));
    return arguments;
}

} // namespace

ProcRunningApplications::ProcRunningApplications(QString procRoot, uid_t user)
    : procRoot_(std::move(procRoot)), user_(user)
{
}

std::optional<ProcRunningApplications::Recognised> ProcRunningApplications::recognise(const QString& executable,
                                                                                      const QStringList& arguments)
{
    QString path = executable;
    if (path.endsWith(deletedSuffix))
        path.chop(deletedSuffix.size());
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    const QString folderName = QFileInfo(info.path()).fileName();
    const bool helper = std::any_of(arguments.begin(), arguments.end(),
                                    [](const QString& a) { return a.startsWith(QLatin1String("--type=")); });
    for (const KnownClient& client : knownClients) {
        if (fileName != QLatin1String(client.executable))
            continue;
        if (client.folder && folderName != QLatin1String(client.folder))
            continue;
        if (helper)
            return std::nullopt;
        return Recognised{QString::fromLatin1(client.bundleIdentifier), QString::fromLatin1(client.name)};
    }
    if (helper || !isBrowser(fileName))
        return std::nullopt;
    for (const KnownWebApp& app : knownWebApps) {
        const QString argument = QLatin1String("--app-id=") + QLatin1String(app.appId);
        if (arguments.contains(argument))
            return Recognised{QString::fromLatin1(app.bundleIdentifier), QString::fromLatin1(app.name)};
    }
    return std::nullopt;
}

QList<RunningApplication> ProcRunningApplications::runningApplications() const
{
    const QDir root(procRoot_);
    std::vector<qint64> processIds;
    const QStringList entries = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (isNumber && pid > 0)
            processIds.push_back(pid);
    }
    std::sort(processIds.begin(), processIds.end());

    QList<RunningApplication> found;
    for (const qint64 pid : processIds) {
        const QString folder = root.filePath(QString::number(pid));
        const QFileInfo folderInfo(folder);
        // Another user's client is not this user's meeting.
        if (!folderInfo.exists() || folderInfo.ownerId() != user_)
            continue;
        // The executable link is the truth; a process whose link cannot be
        // read is known by the program name it was started with.
        QString executable = linkTarget(folder + QLatin1String("/exe"));
        QStringList arguments;
        if (executable.isEmpty()) {
            arguments = argumentsOf(folder);
            if (arguments.isEmpty())
                continue;
            executable = arguments.first();
        }
        // Only a candidate's arguments are read.
        QString fileName = QFileInfo(executable).fileName();
        if (fileName.endsWith(deletedSuffix))
            fileName.chop(deletedSuffix.size());
        const bool candidate = isBrowser(fileName)
            || std::any_of(knownClients.begin(), knownClients.end(),
                           [&](const KnownClient& c) { return fileName == QLatin1String(c.executable); });
        if (!candidate)
            continue;
        if (arguments.isEmpty())
            arguments = argumentsOf(folder);
        if (const auto recognised = recognise(executable, arguments))
            found.append({pid, recognised->bundleIdentifier, recognised->name});
    }
    return found;
}

} // namespace talvo::platform
