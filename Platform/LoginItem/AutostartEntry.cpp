/*
 * Manages the one desktop file that makes the session start this program at login. Apart from the
 * location, the file on disk is the only state: status() and startsThisCopy() parse it afresh at
 * every call, so a change made elsewhere shows at the next read. registerApp() writes the program
 * through execLine(), and both readers take it back with programOf(), so a change to the escaping
 * in one needs the matching change in the other. A failed write or removal leaves as
 * LoginItemError.
 */
#include "Platform/LoginItem/AutostartEntry.h"

#include "Support/AppIdentity.h"
#include "Support/SafeFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace talvo::platform {

namespace {

// The keys of the entry's main group, values unescaped as strings; nothing when unreadable.
std::optional<QHash<QString, QString>> readAutostartGroup(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A repeated key keeps its last value, since insert() overwrites. Values stay as written in
    // the file, escapes included; programOf() undoes them for Exec.
    QHash<QString, QString> keys;
    bool inMainGroup = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // The header of any other group switches this off again, so an Exec further down in
            // another group does not replace the main one.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        // Splitting at the first '=' lets a value hold more of them: "Exec=app --a=b" gives "app
        // --a=b". A line with no '=' or no key is skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (!inMainGroup || equals <= 0)
            continue;
        keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

// The string type's escapes: \s, \n, \t, \r and \\.
QString unescapeAutostartString(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            out += u' ';
            break;
        case 'n':
            out += u'\n';
            break;
        case 't':
            out += u'\t';
            break;
        case 'r':
            out += u'\r';
            break;
        // Covers the doubled backslash; an unknown escape loses its backslash and keeps the
        // character.
        default:
            out += next;
            break;
        }
    }
    return out;
}

bool isAutostartTrue(const QString& value) { return value == QLatin1String("true"); }

} // namespace

AutostartEntry::AutostartEntry(Location location) : location_(std::move(location)) {}

AutostartEntry::Location AutostartEntry::thisApp()
{
    Location location;
    location.folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                          .filePath(QStringLiteral("autostart"));
    location.appId = QString::fromLatin1(bundleIdentifier);
    location.executablePath = QCoreApplication::applicationFilePath();
    location.name = QString::fromLatin1(applicationName);
    return location;
}

QString AutostartEntry::entryPath() const
{
    return QDir(location_.folder).filePath(location_.appId + QStringLiteral(".desktop"));
}

QString AutostartEntry::execLine(const QString& program)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    quoted.replace(u'%', QStringLiteral("%%"));
    // The string type's escaping is a second pass over the quoted text, backslashes of the first
    // pass included: for /opt/a$b, "/opt/a\$b" becomes "/opt/a\\$b" in the file.
    QString line;
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case '\\':
            line += QStringLiteral("\\\\");
            break;
        case '\n':
            line += QStringLiteral("\\n");
            break;
        case '\t':
            line += QStringLiteral("\\t");
            break;
        case '\r':
            line += QStringLiteral("\\r");
            break;
        default:
            line += c;
            break;
        }
    }
    return line;
}

QString AutostartEntry::programOf(const QString& exec)
{
    // Undoes execLine() in reverse order: string escapes, then quotes with their backslashes, then
    // doubled percent signs. "/opt/a\\$b" becomes "/opt/a\$b", then /opt/a$b.
    const QString value = unescapeAutostartString(exec).trimmed();
    QString program;
    if (value.startsWith(u'"')) {
        qsizetype i = 1;
        for (; i < value.size() && value.at(i) != u'"'; ++i) {
            if (value.at(i) == u'\\' && i + 1 < value.size())
                ++i;
            program += value.at(i);
        }
        // The closing quote is missing; status() turns the empty result into notFound.
        if (i == value.size())
            return {};
    } else {
        program = value.section(u' ', 0, 0);
    }
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

LoginItemStatus AutostartEntry::status() const
{
    const std::optional<QHash<QString, QString>> keys = readAutostartGroup(entryPath());
    if (!keys)
        return LoginItemStatus::notRegistered;
    if (isAutostartTrue(keys->value(QStringLiteral("Hidden")))
        || keys->value(QStringLiteral("X-GNOME-Autostart-enabled")) == QLatin1String("false"))
        return LoginItemStatus::notRegistered;
    // A missing Exec leaves the program empty and ends as notFound. A bare name is searched for in
    // PATH, and a failed search also leaves it empty.
    QString program = programOf(keys->value(QStringLiteral("Exec")));
    if (!program.isEmpty() && !program.contains(u'/'))
        program = QStandardPaths::findExecutable(program);
    const QFileInfo target(program);
    if (program.isEmpty() || !target.isFile() || !target.isExecutable())
        return LoginItemStatus::notFound;
    return LoginItemStatus::enabled;
}

bool AutostartEntry::startsThisCopy() const
{
    const std::optional<QHash<QString, QString>> keys = readAutostartGroup(entryPath());
    if (!keys)
        return false;
    // canonicalFilePath() resolves symbolic links and is empty for a missing file, so without the
    // isEmpty() test two missing files would count as the same one.
    const QString left = QFileInfo(programOf(keys->value(QStringLiteral("Exec")))).canonicalFilePath();
    return !left.isEmpty() && left == QFileInfo(location_.executablePath).canonicalFilePath();
}

void AutostartEntry::registerApp()
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the name stays as it
    // is; chained calls would replace it.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Exec=%2\n"
                                         "Icon=talvo-desk\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(location_.name, execLine(location_.executablePath));
    // The write is tried only once the folder is there, so `written` carries the error of the
    // first step that failed.
    FileStatus written = ensureDirectory(location_.folder);
    if (written)
        written = atomicWrite(entryPath(), entry.toUtf8());
    if (!written)
        throw LoginItemError(written.error().description());
}

void AutostartEntry::unregisterApp()
{
    const QString path = entryPath();
    // An entry that is already gone is the wanted outcome, so removing twice succeeds.
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return;
    throw LoginItemError(
        QStringLiteral("Impossibile rimuovere «%1»: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace talvo::platform
