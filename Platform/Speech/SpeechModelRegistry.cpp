#include "Platform/Speech/SpeechModelRegistry.h"

#include <QDir>

namespace talvo::platform {

SpeechModelRegistry::SpeechModelRegistry(SpeechModelFolders configured, QString installedRoot)
    : configured_(std::move(configured)), installedRoot_(std::move(installedRoot))
{
}

void SpeechModelRegistry::setChosenFolder(const QString& locale, const QString& folder)
{
    const QString key = canonicalLocale(locale);
    if (key.isEmpty())
        return;
    std::lock_guard lock(mutex_);
    if (folder.isEmpty())
        chosen_.remove(key);
    else
        chosen_.insert(key, QDir::cleanPath(folder));
}

std::optional<QString> SpeechModelRegistry::chosenFolder(const QString& locale) const
{
    std::lock_guard lock(mutex_);
    const auto it = chosen_.constFind(canonicalLocale(locale));
    if (it == chosen_.constEnd())
        return std::nullopt;
    return *it;
}

void SpeechModelRegistry::setOffers(const SpeechModelCatalogue& catalogue)
{
    std::lock_guard lock(mutex_);
    catalogue_ = catalogue;
}

void SpeechModelRegistry::setDownloading(const QString& locale, bool downloading)
{
    std::lock_guard lock(mutex_);
    if (downloading)
        downloading_.insert(canonicalLocale(locale));
    else
        downloading_.remove(canonicalLocale(locale));
}

QString SpeechModelRegistry::installFolder(const QString& locale) const
{
    const QString key = canonicalLocale(locale);
    if (installedRoot_.isEmpty() || key.isEmpty())
        return {};
    return QDir(installedRoot_).filePath(key);
}

QStringList SpeechModelRegistry::folders(const QString& locale) const
{
    const QString key = canonicalLocale(locale);
    QStringList folders;
    if (key.isEmpty())
        return folders;
    {
        std::lock_guard lock(mutex_);
        if (const auto it = chosen_.constFind(key); it != chosen_.constEnd())
            folders.append(*it);
    }
    for (auto it = configured_.constBegin(); it != configured_.constEnd(); ++it) {
        if (canonicalLocale(it.key()) == key && !folders.contains(*it))
            folders.append(*it);
    }
    const QString installed = installFolder(key);
    if (!installed.isEmpty() && !folders.contains(installed))
        folders.append(installed);
    return folders;
}

std::optional<QString> SpeechModelRegistry::modelFolder(const QString& locale) const
{
    for (const QString& folder : folders(locale)) {
        if (resolveSpeechModel(folder))
            return folder;
    }
    return std::nullopt;
}

std::optional<SpeechModelFiles> SpeechModelRegistry::model(const QString& locale) const
{
    for (const QString& folder : folders(locale)) {
        if (auto files = resolveSpeechModel(folder))
            return files;
    }
    return std::nullopt;
}

SpeechModelFolders SpeechModelRegistry::known() const
{
    SpeechModelFolders known = configured_;
    std::lock_guard lock(mutex_);
    for (auto it = chosen_.constBegin(); it != chosen_.constEnd(); ++it)
        known.insert(it.key(), *it);
    for (const QString& locale : catalogue_.offers().keys())
        known.insert(locale, QString());
    return known;
}

std::optional<QString> SpeechModelRegistry::supportedLocale(const QString& requested) const
{
    SpeechModelFolders candidates = known();
    // A model installed for exactly the locale asked for is found without being configured.
    const QString wanted = canonicalLocale(requested);
    if (!installedRoot_.isEmpty() && wanted.contains(QLatin1Char('-')) && !matchingLocale(candidates, wanted))
        candidates.insert(wanted, installFolder(wanted));
    const std::optional<QString> locale = matchingLocale(candidates, requested);
    if (!locale || (!model(*locale) && !offer(*locale)))
        return std::nullopt;
    return locale;
}

SpeechAssetStatus SpeechModelRegistry::status(const QString& locale) const
{
    if (model(locale))
        return SpeechAssetStatus::installed;
    std::lock_guard lock(mutex_);
    if (!catalogue_.offer(locale))
        return SpeechAssetStatus::unsupported;
    return downloading_.contains(canonicalLocale(locale)) ? SpeechAssetStatus::downloading
                                                          : SpeechAssetStatus::supported;
}

std::optional<SpeechModelOffer> SpeechModelRegistry::offer(const QString& locale) const
{
    std::lock_guard lock(mutex_);
    return catalogue_.offer(locale);
}

} // namespace talvo::platform
