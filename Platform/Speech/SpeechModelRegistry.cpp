/*
 * Turns a locale into an ordered list of folders, looks into each through a cache of earlier
 * searches, and drops models whose failure the guard has on record. The questions about a locale's
 * model, problem, status and support all rest on that walk. mutex_ covers the chosen folders, the
 * offers and the running downloads; searchMutex_ covers the kept searches. Neither is held while a
 * folder is searched, so a slow disk does not block the setters. Both mutexes are non-recursive,
 * so a method that walks the folders must do it before taking mutex_ itself. Locales are compared
 * in their canonical form.
 */
#include "Platform/Speech/SpeechModelRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <array>

namespace talvo::platform {

using SteadyClock = std::chrono::steady_clock;

// One folder's search, with what says whether it still holds.
struct SpeechModelRegistry::Searched {
    SpeechModelSearch search;
    // Of a model found: its files' sizes and times; of none: the times of the folders listed.
    QList<std::array<qint64, 4>> stamps;
    // When the search ended; only the results bounded by searchLife look at it.
    SteadyClock::time_point at;
};

namespace {

// Size, times of change (to the nanosecond) and inode: a file replaced by a copy of itself is another.
using SearchStamp = std::array<qint64, 4>;

// One stamp for each path, in the order given, so two lists can be compared as wholes.
QList<SearchStamp> searchStamps(const QStringList& paths)
{
    QList<SearchStamp> stamps;
    for (const QString& path : paths) {
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
            // No real file has a negative size, so a path that cannot be read differs from any
            // file once seen there, yet equals itself while it stays unreadable.
            stamps.append({-1, 0, 0, 0});
            continue;
        }
        // Seconds and nanoseconds are joined into one number: 2 s and 5 ns give 2000000005. A
        // signed 64-bit value holds such times until the year 2262.
        stamps.append({qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
                       qint64(status.st_ctim.tv_sec) * 1'000'000'000 + status.st_ctim.tv_nsec, qint64(status.st_ino)});
    }
    return stamps;
}

QList<SearchStamp> searchStamps(const SpeechModelSearch& search)
{
    // With no model there are no files to watch, so the listed folders stand in: adding or
    // removing an entry changes its folder's modification time.
    if (!search.files)
        return searchStamps(search.listed);
    const SpeechModelFiles& files = *search.files;
    // The acoustic model is a folder, so its "mdef" is stamped for it. A better model added beside
    // these three files goes unnoticed until forgetSearches.
    return searchStamps({files.acousticModel + QStringLiteral("/mdef"), files.languageModel, files.dictionary});
}

} // namespace

// These three members are const, so they are read without a lock.
SpeechModelRegistry::SpeechModelRegistry(SpeechModelFolders configured, QString installedRoot,
                                         std::shared_ptr<SpeechModelGuard> guard)
    : configured_(std::move(configured)), installedRoot_(std::move(installedRoot)), guard_(std::move(guard))
{
}

SpeechModelSearch SpeechModelRegistry::search(const QString& folder) const
{
    if (folder.isEmpty())
        return SpeechModelSearch{std::nullopt, SpeechModelSearch::Problem::noFolder};
    // Shared ownership keeps this result alive while it is compared outside the lock, even if
    // another thread replaces or clears the entry meanwhile.
    std::shared_ptr<const Searched> kept;
    {
        std::lock_guard lock(searchMutex_);
        kept = searched_.value(folder);
    }
    if (kept) {
        using Problem = SpeechModelSearch::Problem;
        bool holds = false;
        if (kept->search.files)
            holds = searchStamps(kept->search) == kept->stamps;
        // A file that came within the same tick of the clock leaves its folder's time as it was: bounded too.
        else if (kept->search.problem == Problem::noModel)
            holds = searchStamps(kept->search) == kept->stamps && SteadyClock::now() - kept->at < searchLife;
        else if (kept->search.problem == Problem::noFolder)
            holds = !QFileInfo(folder).isDir();
        else
            holds = SteadyClock::now() - kept->at < searchLife;
        if (holds)
            return kept->search;
    }
    // Two threads may reach this point for the same folder; both search, and the later insert
    // replaces the earlier.
    auto searched = std::make_shared<Searched>();
    searched->search = findSpeechModel(folder);
    searched->stamps = searchStamps(searched->search);
    // Taken after the search, so a slow one does not use up its own searchLife.
    searched->at = SteadyClock::now();
    std::lock_guard lock(searchMutex_);
    searched_.insert(folder, searched);
    return searched->search;
}

void SpeechModelRegistry::forgetSearches()
{
    std::lock_guard lock(searchMutex_);
    searched_.clear();
}

std::optional<SpeechModelFiles> SpeechModelRegistry::usable(const QString& folder) const
{
    auto files = search(folder).files;
    // Only a failure already on record counts here; the model is not loaded to find out, which
    // keeps this question cheap enough to ask often.
    if (files && guard_ && guard_->knownFailure(*files))
        return std::nullopt;
    return files;
}

SpeechModelVerdict SpeechModelRegistry::prepareForLoading(const SpeechModelFiles& files) const
{
    // Without a guard the files are handed back as they are.
    if (!guard_)
        return SpeechModelVerdict{files, std::nullopt, {}, {}};
    return guard_->verify(files, true);
}

std::optional<SpeechModelError> SpeechModelRegistry::problem(const QString& locale) const
{
    using Problem = SpeechModelSearch::Problem;
    // An empty optional equals no folder, so without a choice the loop below passes over every
    // folder that holds no model.
    const std::optional<QString> chosen = chosenFolder(locale);
    for (const QString& folder : folders(locale)) {
        const SpeechModelSearch found = search(folder);
        const QString shown = QDir::toNativeSeparators(folder);
        // The first folder with files decides, even when its model is broken and a later folder
        // has a usable one. model() would go on to that later folder, so a locale can have both a
        // model and a problem.
        if (found.files) {
            if (guard_) {
                if (auto failure = guard_->knownFailure(*found.files))
                    return failure;
            }
            return std::nullopt;
        }
        // The chosen folder comes first in folders(), so its failure is told before any other
        // folder is looked at.
        if (folder != chosen)
            continue;
        switch (found.problem) {
        case Problem::tooDeep:
            return SpeechModelError(SpeechModelError::Kind::modelTooDeep,
                                    QStringList{shown, QString::number(SpeechModelSearch::maxDepth)});
        case Problem::tooManyEntries:
            return SpeechModelError(SpeechModelError::Kind::folderTooLarge,
                                    QStringList{shown, QString::number(SpeechModelSearch::maxEntries)});
        // The listing of these cases without a default lets the compiler point out a new Problem
        // value that is not handled.
        case Problem::none:
        case Problem::noFolder:
        case Problem::noModel:
            break;
        }
        return SpeechModelError(SpeechModelError::Kind::modelGone, shown);
    }
    return std::nullopt;
}

void SpeechModelRegistry::setChosenFolder(const QString& locale, const QString& folder)
{
    const QString key = canonicalLocale(locale);
    // A text that names no language is ignored, so no choice is stored under an empty key.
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
    // The canonical key names the folder, so "it_IT" and "it-IT" share one.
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
        // Configured keys keep their own spelling, so they are compared canonically and more than
        // one can match. A folder already in the list keeps its earlier, higher place.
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
        if (usable(folder))
            return folder;
    }
    return std::nullopt;
}

std::optional<SpeechModelFiles> SpeechModelRegistry::model(const QString& locale) const
{
    for (const QString& folder : folders(locale)) {
        if (auto files = usable(folder))
            return files;
    }
    return std::nullopt;
}

SpeechModelFolders SpeechModelRegistry::known() const
{
    // Only the keys of this map matter to its caller: an offer's locale overwrites its folder with
    // an empty string.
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
    // Only a locale with a region or script is added: "it-IT" gets its folder under the installed
    // root, while a bare "it" can match only what is already known.
    if (!installedRoot_.isEmpty() && wanted.contains(QLatin1Char('-')) && !matchingLocale(candidates, wanted))
        candidates.insert(wanted, installFolder(wanted));
    const std::optional<QString> locale = matchingLocale(candidates, requested);
    // A locale whose model is there but cannot be used has one all the same: what is wrong with it is told.
    if (!locale || (!model(*locale) && !offer(*locale) && !problem(*locale)))
        return std::nullopt;
    return locale;
}

SpeechAssetStatus SpeechModelRegistry::status(const QString& locale) const
{
    // Asked before the lock, since model() takes mutex_ through folders(). An installed model also
    // wins over a running download, as when a newer one is being fetched.
    if (model(locale))
        return SpeechAssetStatus::installed;
    std::lock_guard lock(mutex_);
    // The offer is asked for first, so a locale marked as downloading but no longer offered reads
    // as unsupported.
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
