/*
 * Turns text from an InfoList into names, switches, folders and addresses. The paths build on one
 * another: the application support folder, then the data folder's checked name, then the
 * subfolders inside it. These functions only compose path text and create no folder. The list and
 * the support folder are parameters, so a caller can read another configuration; backendPair is
 * the exception, as it reads the main list and keeps the result.
 */
#include "Talvo_Desk/Common/AppConfig.h"

#include "Support/AppIdentity.h"
#include "Support/TextRules.h"
#include "Talvo_Desk/Common/RecordingShortcutDefaults.h"

#include <QDir>

namespace talvo::desk {

namespace {

// How a value begins when its "$(NAME)" placeholder was never replaced by the build.
const QString kUnexpanded = QStringLiteral("$(");

QString supportOr(const QString& applicationSupport)
{
    return applicationSupport.isEmpty() ? talvo::applicationSupportDirectory() : applicationSupport;
}

} // namespace

const routing::BackendPair& AppConfig::backendPair()
{
    // A function-local static is initialised once, even with several threads calling, and the
    // returned reference stays valid. Later changes to the list are not seen.
    static const routing::BackendPair pair =
        routing::BackendPair::fromConfiguration(InfoList::main().string(QStringLiteral("API_BASE_URL_NEW")),
                                                InfoList::main().string(QStringLiteral("API_BASE_URL")));
    return pair;
}

QString AppConfig::kindeConfigName(const InfoList& info)
{
    const auto value = info.string(QStringLiteral("KINDE_CONFIG_NAME"));
    if (!value || value->startsWith(kUnexpanded))
        return QString::fromLatin1(defaultKindeConfigName);
    return *value;
}

QString AppConfig::appDataFolderName(const InfoList& info)
{
    const QString fallback = QString::fromLatin1(defaultDataFolderName);
    const auto value = info.string(QStringLiteral("APP_DATA_FOLDER_NAME"));
    if (!value)
        return fallback;
    // Trimmed before the checks, so " .. " is refused just like "..".
    const QString name = trimmedOfSpacesAndTabs(*value);
    // "." and ".." would name the parent folders, a leading ":" makes QDir read
    // the path as a Qt resource (the library would land relative to the working
    // folder) and a line break names no sane folder; all are refused like a slash.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(kUnexpanded)
        || name.startsWith(QLatin1Char(':')) || name == QStringLiteral(".") || name == QStringLiteral("..")
        || name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')) || name.contains(QChar(0)))
        return fallback;
    return name;
}

QString AppConfig::keychainService(const InfoList& info)
{
    const QString fallback = QString::fromLatin1(talvo::bundleIdentifier);
    const auto value = info.string(QStringLiteral("KEYCHAIN_SERVICE"));
    if (!value)
        return fallback;
    const QString name = trimmedOfSpacesAndTabs(*value);
    if (name.isEmpty() || name.startsWith(kUnexpanded))
        return fallback;
    return name;
}

bool AppConfig::globalHotKeysDefault(const InfoList& info)
{
    return RecordingShortcutDefaults::parse(info.string(QString::fromLatin1(RecordingShortcutDefaults::key)));
}

bool AppConfig::migratesLegacyStore(const InfoList& info)
{
    // Only "NO", in any letter case, turns this off. An absent key or another word such as "false"
    // leaves it on.
    const auto value = info.string(QStringLiteral("LIBRARY_MIGRATE_LEGACY_STORE"));
    return !value || value->toUpper() != QStringLiteral("NO");
}

QString AppConfig::appDataDirectory(const InfoList& info, const QString& applicationSupport)
{
    // QDir::filePath returns an absolute argument unchanged, so the checks in appDataFolderName
    // are what keep the result under the support folder. With "/home/u/.local/share" and the
    // default name this gives "/home/u/.local/share/Quenta Notes".
    return QDir(supportOr(applicationSupport)).filePath(appDataFolderName(info));
}

QString AppConfig::recordingsDirectory(const InfoList& info, const QString& applicationSupport)
{
    return QDir(appDataDirectory(info, applicationSupport)).filePath(QStringLiteral("Recordings"));
}

library::MeetingStoreLocation AppConfig::meetingStoreLocation(const InfoList& info, const QString& applicationSupport)
{
    // Resolved once, so that the new store and the legacy one are looked up under the same base.
    const QString support = supportOr(applicationSupport);
    library::MeetingStoreLocation location;
    location.directory = appDataDirectory(info, support);
    if (migratesLegacyStore(info))
        location.legacyStoreURL = library::MeetingStoreLocation::defaultLegacyStoreURL(support);
    return location;
}

QString AppConfig::speechModelsDirectory(const InfoList& info, const QString& applicationSupport)
{
    // The default it-IT entry of defaultSpeechModelFolders points into this folder by name; the
    // two have to change together.
    return QDir(appDataDirectory(info, applicationSupport)).filePath(QStringLiteral("speech-models"));
}

QUrl AppConfig::speechModelCatalogue(const InfoList& info)
{
    const auto value = info.string(QStringLiteral("SPEECH_MODEL_CATALOGUE_URL"));
    const QString text = value && !value->startsWith(kUnexpanded) ? trimmedOfSpacesAndTabs(*value)
                                                                  : QString::fromLatin1(defaultSpeechModelCatalogue);
    const QUrl url(text, QUrl::StrictMode);
    // What it lists is unpacked and loaded: only over a connection that proves who sent it.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return {};
    return url;
}

platform::SpeechModelFolders AppConfig::speechModelFolders(const InfoList& info, const QString& applicationSupport)
{
    const auto value = info.string(QStringLiteral("SPEECH_MODEL_FOLDERS"));
    const QString text =
        value && !value->startsWith(kUnexpanded) ? *value : QString::fromLatin1(defaultSpeechModelFolders);
    const QDir data(appDataDirectory(info, applicationSupport));
    platform::SpeechModelFolders folders;
    // Skipping empty parts lets a trailing or doubled ";" pass without effect.
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        // -1 means there is no "=", 0 that no locale stands before it. Only the first "=" splits,
        // so a folder may contain others.
        if (equals <= 0)
            continue;
        const QString locale = entry.left(equals).trimmed();
        const QString folder = entry.mid(equals + 1).trimmed();
        if (locale.isEmpty() || folder.isEmpty() || folder.startsWith(kUnexpanded))
            continue;
        // An absolute folder may lie anywhere, as the default en-US one does; only relative ones
        // are held inside the data folder.
        if (QDir::isAbsolutePath(folder)) {
            folders.insert(locale, QDir::cleanPath(folder));
            continue;
        }
        // Cleaning resolves ".." in the text before the prefix test: "a/../b" becomes "b" in the
        // data folder and is kept, while "../x" becomes a sibling of it and is left out.
        const QString inside = QDir::cleanPath(data.filePath(folder));
        // The added slash stops a sibling such as "Quenta Notes2" from matching "Quenta Notes". It
        // also leaves out the data folder itself.
        if (inside.startsWith(data.absolutePath() + QLatin1Char('/')))
            folders.insert(locale, inside);
    }
    return folders;
}

} // namespace talvo::desk
