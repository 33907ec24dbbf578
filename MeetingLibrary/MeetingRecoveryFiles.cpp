// The recordings folder read by file name, and the small file operations
// that recovery, the session and the trash share.

#include "MeetingLibrary/MeetingRecovery.h"

#include "MeetingLibrary/Store/StoreError.h"
#include "Support/Log.h"

#include <QDir>
#include <QFileInfo>

namespace talvo::library {

TALVO_LOG_CATEGORY(lcMeetingRecoveryFiles, "MeetingRecovery")

namespace {

bool isAudioExtension(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    return extension == QLatin1String("aac") || extension == QLatin1String("m4a");
}

// The done name of each live sidecar suffix, in the order they are archived.
struct SidecarForm {
    const char* live;
    const char* done;
};
constexpr SidecarForm kSidecarForms[] = {
    {MeetingRecovery::journalSuffix, ".journal.done"},
    {MeetingRecovery::rescueSuffix, ".rescue.done.json"},
    {MeetingRecovery::reducedRescueSuffix, ".rescue-reduced.done.json"},
};

// The entry of `folder` whose name is `wanted` in any letter case; an exact
// match is preferred.
std::optional<QString> entryIgnoringCase(const QStringList& names, const QString& wanted)
{
    if (names.contains(wanted))
        return wanted;
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return std::nullopt;
}

// The meeting identifier of a track file name: "<UUID>-mic.aac",
// "<UUID>-system-2.m4a" (a copy made unique by the trash or "Scarti").
std::optional<QString> trackFileMeetingID(const QString& name)
{
    if (!isAudioExtension(name))
        return std::nullopt;
    QString base = QFileInfo(name).completeBaseName();
    // A "-N" copy marker after the track suffix.
    const qsizetype dash = base.lastIndexOf(QLatin1Char('-'));
    if (dash > 0) {
        bool numeric = false;
        base.mid(dash + 1).toInt(&numeric);
        if (numeric)
            base.truncate(dash);
    }
    for (const QLatin1String suffix : {QLatin1String("-mic"), QLatin1String("-system")})
        if (base.endsWith(suffix))
            return MeetingRecovery::canonicalID(base.chopped(suffix.size()));
    return std::nullopt;
}

} // namespace

// Read by hand rather than through QUuid: the launch's recovery puts every stored meeting's id in this form, and a
// library of thousands paid a parse, a print and a Unicode case change for each (most of its work before the tray
// icon). An id already in the form, as the store writes them, comes back as the same shared text.
std::optional<QString> MeetingRecovery::canonicalID(const QString& text)
{
    constexpr qsizetype length = 36;
    if (text.size() != length)
        return std::nullopt;
    bool lower = false;
    bool zero = true;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text.at(i).unicode();
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return std::nullopt;
        } else if (c >= u'a' && c <= u'f') {
            lower = true;
            zero = false;
        } else if ((c >= u'A' && c <= u'F') || (c >= u'1' && c <= u'9')) {
            zero = false;
        } else if (c != u'0') {
            return std::nullopt;
        }
    }
    // The nil UUID names no meeting.
    if (zero)
        return std::nullopt;
    if (!lower)
        return text;
    // Only a to f can be in lower case here: QString::toUpper's full Unicode mapping costs many times this.
    QString upper = text;
    for (QChar& c : upper)
        if (c >= u'a' && c <= u'f')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return upper;
}

std::optional<QString> MeetingRecovery::archivedSidecarMeetingID(const QString& name)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    const std::optional<QString> id = canonicalID(name.left(dot));
    if (!id)
        return std::nullopt;
    const QStringView rest = QStringView(name).mid(dot);
    if ((rest.startsWith(u".journal") || rest.startsWith(u".rescue")) && rest.contains(u".done"))
        return id;
    return std::nullopt;
}

QHash<QString, MeetingRecovery::SessionFiles> MeetingRecovery::filesByMeeting(const QString& folder,
                                                                              const StoreFileSystem& files)
{
    QHash<QString, SessionFiles> groups;
    const auto sidecar = [&](const QString& name, const char* suffix) -> std::optional<QString> {
        const QLatin1String tail(suffix);
        if (!name.endsWith(tail))
            return std::nullopt;
        return canonicalID(name.chopped(tail.size()));
    };
    for (const QString& name : files.list(folder)) {
        const QString path = folder + QLatin1Char('/') + name;
        if (const auto id = archivedSidecarMeetingID(name)) {
            groups[*id].hasArchivedSidecar = true;
        } else if (name.endsWith(QLatin1String(reducedRescueSuffix))) {
            if (const auto id = sidecar(name, reducedRescueSuffix))
                groups[*id].reducedRescue = path;
        } else if (name.endsWith(QLatin1String(journalSuffix))) {
            if (const auto id = sidecar(name, journalSuffix))
                groups[*id].journal = path;
        } else if (name.endsWith(QLatin1String(rescueSuffix))) {
            if (const auto id = sidecar(name, rescueSuffix))
                groups[*id].rescue = path;
        } else if (isAudioExtension(name)) {
            const QString base = QFileInfo(name).completeBaseName();
            if (base.endsWith(QLatin1String("-mic"))) {
                if (const auto id = canonicalID(base.chopped(4)))
                    groups[*id].microphone.append(path);
            } else if (base.endsWith(QLatin1String("-system"))) {
                if (const auto id = canonicalID(base.chopped(7)))
                    groups[*id].system.append(path);
            }
        }
    }
    return groups;
}

bool MeetingRecovery::isAppAudioFile(const QString& path, const QStringList& folders)
{
    const QFileInfo info(path);
    if (!info.isAbsolute() || !trackFileMeetingID(info.fileName()))
        return false;
    const QString resolved = resolvedPath(path);
    for (const QString& folder : folders) {
        const QString root = resolvedPath(folder);
        if (resolved.startsWith(root + QLatin1Char('/')))
            return true;
    }
    return false;
}

QString MeetingRecovery::resolvedPath(const QString& path)
{
    // Symbolic links are followed as far as the path exists; the rest is
    // taken as written, without "." and "..".
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList rest;
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/")) {
        rest.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).path();
    }
    QString resolved = QFileInfo(existing).canonicalFilePath();
    if (resolved.isEmpty())
        resolved = existing;
    for (const QString& component : rest)
        resolved += (resolved.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + component;
    return resolved;
}

QString MeetingRecovery::uniqueDestination(const QString& path, const StoreFileSystem& files)
{
    if (!files.exists(path))
        return path;
    const QString folder = parentFolder(path);
    const QString name = lastComponent(path);
    // The extension is what follows the last "." of the name (not a leading one).
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const bool hasExtension = dot > 0;
    const QString stem = hasExtension ? name.left(dot) : name;
    const QString extension = hasExtension ? name.mid(dot) : QString();
    for (int n = 2;; ++n) {
        const QString candidate = folder + QLatin1Char('/') + stem + QLatin1Char('-') + QString::number(n) + extension;
        if (!files.exists(candidate))
            return candidate;
    }
}

bool MeetingRecovery::archiveSidecarFiles(const QString& meetingID, const QString& folder, StoreFileSystem& files)
{
    const QStringList names = files.list(folder);
    bool allMoved = true;
    for (const SidecarForm& form : kSidecarForms) {
        const auto name = entryIgnoringCase(names, meetingID + QLatin1String(form.live));
        if (!name)
            continue;
        const QString source = folder + QLatin1Char('/') + *name;
        // The done name keeps the identifier as the file had it.
        const QString stem = name->chopped(qsizetype(qstrlen(form.live)));
        try {
            files.move(source, uniqueDestination(folder + QLatin1Char('/') + stem + QLatin1String(form.done), files));
        } catch (const StoreError& error) {
            qCCritical(lcMeetingRecoveryFiles).noquote()
                << QStringLiteral("File di contorno non archiviato: %1 %2").arg(error.domain()).arg(error.code());
            allMoved = false;
        }
    }
    return allMoved;
}

void MeetingRecovery::removeSidecarFiles(const QString& meetingID, const QString& folder,
                                         const RecoverySources& sources, StoreFileSystem& files)
{
    const std::optional<QString> id = canonicalID(meetingID);
    if (!id)
        return;
    for (const QString& name : files.list(folder)) {
        const std::optional<QString> owner = canonicalID(name.left(36));
        if (!owner || *owner != *id)
            continue;
        const QStringView rest = QStringView(name).mid(36);
        if (rest.startsWith(u".journal") || rest.startsWith(u".rescue")) {
            try {
                files.remove(folder + QLatin1Char('/') + name);
            } catch (const StoreError&) {
                // Left for the next removal; nothing depends on it.
            }
        }
    }
    for (const RecoveryLock& lock : sources.locks(folder)) {
        if (!lock.readable || canonicalID(lock.sessionID) != id || sources.isOwnerAlive(lock))
            continue;
        try {
            files.remove(lock.path);
        } catch (const StoreError&) {
        }
    }
}

} // namespace talvo::library
