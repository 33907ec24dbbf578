/*
 * Reads one flat JSON object into a hash of texts and answers lookups from it. The process-wide
 * list goes through path, file and parser on first use and is then kept, so a later change to the
 * file or the environment variable goes unseen. A file that cannot be opened or decoded costs a
 * log line, not an exception.
 */
#include "Talvo_Desk/Common/InfoList.h"

#include "Support/Coding/Json.h"
#include "Support/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace talvo::desk {

namespace {

// The configuration is read as the app starts: its lines go with the start's.
TALVO_LOG_CATEGORY(lcConfiguration, "AppLifecycle")

} // namespace

InfoList InfoList::fromJson(const QByteArray& text)
{
    InfoList list;
    try {
        const json::value root = parseJson(text);
        if (!root.is_object()) {
            qCWarning(lcConfiguration, "Configurazione non valida: non è un oggetto JSON");
            return list;
        }
        for (const auto& entry : root.get_object()) {
            // Skipped without a log line: {"A": "x", "B": 3} gives a list that holds A alone.
            if (!entry.value().is_string())
                continue;
            const auto& key = entry.key();
            const auto& value = entry.value().get_string();
            list.strings_.insert(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                                 QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
        }
    } catch (const DecodeError& error) {
        qCWarning(lcConfiguration, "Configurazione non leggibile: %s", error.what());
    }
    return list;
}

InfoList InfoList::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcConfiguration, "Configurazione non trovata in %s", qUtf8Printable(path));
        return {};
    }
    return fromJson(file.readAll());
}

QString InfoList::mainPath()
{
    // A variable set to an empty text counts as unset.
    const QByteArray overridePath = qgetenv("TALVO_CONFIG_FILE");
    if (!overridePath.isEmpty())
        return QString::fromLocal8Bit(overridePath);
    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // From /usr/bin this gives /usr/bin/../share/talvo-desk/configuration.json, with the ".." left
    // in.
    return QDir(appDir).absoluteFilePath(QStringLiteral("../share/talvo-desk/configuration.json"));
}

const InfoList& InfoList::main()
{
    // Built at the first call, which should come after the application object exists: before that,
    // the default path starts from the working folder and stays so.
    static const InfoList list = load(mainPath());
    return list;
}

std::optional<QString> InfoList::string(const QString& key) const
{
    const auto it = strings_.constFind(key);
    if (it == strings_.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace talvo::desk
