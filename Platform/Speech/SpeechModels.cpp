/*
 * Normalises locale names, matches them against a folder map, and finds a model's files in a
 * folder tree. The search goes down level by level and gathers every candidate acoustic folder,
 * language model and dictionary. Only then does it pick the acoustic model, and the two other
 * files by their distance from it. Choosing after the whole walk, by keys that end in the path,
 * makes the result independent of listing order. The functions keep no state between calls except
 * compiled patterns.
 */
#include "Platform/Speech/SpeechModels.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <tuple>
#include <vector>

namespace talvo::platform {

// Applying it to its own result changes nothing, so callers may pass a key that is already
// canonical.
QString canonicalLocale(const QString& identifier)
{
    // Asked each time the coach's availability is read, which the interface
    // does often while recording: the patterns are compiled once.
    static const QRegularExpression suffix(QStringLiteral("[.@]"));
    static const QRegularExpression separators(QStringLiteral("[-_]"));
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]+$"));
    QString text = identifier.trimmed();
    // POSIX forms carry an encoding and a modifier: "it_IT.UTF-8@euro".
    const qsizetype cut = text.indexOf(suffix);
    // "it_IT.UTF-8@euro" is cut at the dot, the first of the two marks, and leaves "it_IT".
    if (cut >= 0)
        text.truncate(cut);
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    // The language must be plain letters: "12-IT" gives an empty result, which callers take as no
    // locale.
    if (!letters.match(parts.first()).hasMatch())
        return {};
    QStringList out{parts.first().toLower()};
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& part = parts[i];
        // Four letters make a script, so "hant" becomes "Hant"; "tw" becomes "TW", and digits such
        // as "419" or "1996" stay as they are.
        if (part.size() == 4 && letters.match(part).hasMatch())
            out.append(part.left(1).toUpper() + part.mid(1).toLower()); // script
        else
            out.append(part.toUpper()); // region, or a variant
    }
    return out.join(QLatin1Char('-'));
}

std::optional<QString> matchingLocale(const SpeechModelFolders& folders, const QString& requested)
{
    const QString wanted = canonicalLocale(requested);
    if (wanted.isEmpty())
        return std::nullopt;
    // Returns the key as the map spells it, not its canonical form, so it can be looked up in the
    // same map.
    for (auto it = folders.constBegin(); it != folders.constEnd(); ++it) {
        if (canonicalLocale(it.key()) == wanted)
            return it.key();
    }
    // A named region is not swapped for another: "it-CH" is not served by "it-IT".
    if (wanted.contains(QLatin1Char('-')))
        return std::nullopt;
    // The map is sorted by key, so "it" takes "it-CH" before "it-IT". A key that is just "it" has
    // already won in the first pass.
    for (auto it = folders.constBegin(); it != folders.constEnd(); ++it) {
        if (canonicalLocale(it.key()).section(QLatin1Char('-'), 0, 0) == wanted)
            return it.key();
    }
    return std::nullopt;
}

namespace {

// The rank of a language model's form, binary first; -1: not a language model.
int languageModelForm(const QString& name)
{
    if (name.contains(QStringLiteral("-phone.")))
        return -1;
    static const QLatin1String forms[] = {QLatin1String(".lm.bin"), QLatin1String(".lm.DMP"), QLatin1String(".lm")};
    for (int i = 0; i < int(std::size(forms)); ++i) {
        // The suffix must follow a name: "en.lm.bin" has rank 0 and "en.lm" rank 2, while a file
        // called just ".lm" is none. Case counts here.
        if (name.endsWith(forms[i]) && name.size() > forms[i].size())
            return i;
    }
    return -1;
}

bool isDictionary(const QString& name)
{
    if (name.contains(QStringLiteral("-phone.")))
        return false;
    for (const QLatin1String suffix : {QLatin1String(".dict"), QLatin1String(".dic")}) {
        if (name.endsWith(suffix) && name.size() > suffix.size())
            return true;
    }
    return false;
}

// A missing file, a missing setting or a rate outside 8000 to 48000 all give 16000, so the caller
// always gets a rate within that range.
double sampleRate(const QString& acousticModel)
{
    QFile params(QDir(acousticModel).filePath(QStringLiteral("feat.params")));
    if (!params.open(QIODevice::ReadOnly | QIODevice::Text))
        return 16000;
    static const QRegularExpression setting(QStringLiteral(R"(^\s*-samprate\s+([0-9.]+)\s*$)"),
                                            QRegularExpression::MultilineOption);
    // Reading stops at 64 KiB, so an oversized file costs little. Only the first matching line
    // counts.
    const auto match = setting.match(QString::fromUtf8(params.read(64 * 1024)));
    if (match.hasMatch()) {
        bool ok = false;
        const double rate = match.captured(1).toDouble(&ok);
        if (ok && rate >= 8000 && rate <= 48000)
            return rate;
    }
    return 16000;
}

// A folder of the tree: its path and its parts below the top.
struct TreeFolder {
    QString path;
    QStringList parts;
};

struct TreeFile {
    QString path;
    QStringList folder; // the parts of the folder it lies in
    int rank = 0;       // of a language model, its form; of an acoustic model, nothing
    qint64 means = 0;   // of an acoustic model, its "means" file's size
};

// Folders between two folders of the tree: up to where they part, then down.
qsizetype foldersBetween(const QStringList& a, const QStringList& b)
{
    // From "etc" to "model_parameters/x" nothing is shared: one step up and two down make 3. Files
    // in the same folder are 0 apart.
    qsizetype common = 0;
    while (common < a.size() && common < b.size() && a[common] == b[common])
        ++common;
    return (a.size() - common) + (b.size() - common);
}

QString joinedParts(const QStringList& parts) { return parts.join(QLatin1Char('/')); }

// The file nearest to `acoustic`, then of the lowest rank, then first in path order.
const TreeFile* nearestFile(const std::vector<TreeFile>& files, const QStringList& acoustic)
{
    const auto key = [&](const TreeFile& f) {
        // Distance outweighs form: an ".lm" beside the acoustic model beats an ".lm.bin" one
        // folder away. At equal distance the binary wins, rank 0 against 2. Dictionaries all have
        // rank 0, so the path settles their ties.
        return std::make_tuple(foldersBetween(f.folder, acoustic), f.rank, f.path);
    };
    // Stays null for an empty list. The result points into the vector, which must not change while
    // it is used.
    const TreeFile* best = nullptr;
    for (const TreeFile& file : files) {
        if (!best || key(file) < key(*best))
            best = &file;
    }
    return best;
}

} // namespace

SpeechModelSearch findSpeechModel(const QString& folder)
{
    using Problem = SpeechModelSearch::Problem;
    SpeechModelSearch result;
    const QFileInfo top(folder);
    if (folder.isEmpty() || !top.isDir()) {
        result.problem = Problem::noFolder;
        return result;
    }
    // Resolved first, so that link targets, resolved too, can be compared with it as text.
    const QString root = top.canonicalFilePath();
    // The slash matters: without it, a target in "/m/it-old" would pass as lying inside "/m/it".
    const QString inside = root + QLatin1Char('/');
    std::vector<TreeFile> acoustics;
    std::vector<TreeFile> languageModels;
    std::vector<TreeFile> dictionaries;
    // Counts over the whole tree, not for each folder.
    int entries = 0;
    bool deeper = false;
    std::vector<TreeFolder> level{{root, {}}};
    // The top is depth 0 and the bounds are inclusive, so with maxDepth 4 five levels are listed.
    for (int depth = 0; depth <= SpeechModelSearch::maxDepth && !level.empty(); ++depth) {
        std::vector<TreeFolder> next;
        for (const TreeFolder& here : level) {
            // At most 50 folders are kept, 5000 / 100, which bounds the stat calls made each time
            // a kept search is checked.
            if (result.listed.size() < SpeechModelSearch::maxEntries / 100)
                result.listed.append(here.path);
            // Read no further than the budget allows: a folder of a million files costs no more than the cap.
            QStringList names;
            QDirIterator it(here.path, QDir::AllEntries | QDir::NoDotAndDotDot);
            while (it.hasNext()) {
                it.next();
                // The entry past the cap ends the search without a model, even if a complete one
                // was already gathered: a choice from half a tree would depend on listing order.
                if (++entries > SpeechModelSearch::maxEntries) {
                    result.problem = Problem::tooManyEntries;
                    return result;
                }
                names.append(it.fileName());
            }
            // Sorted so that the folders of the next level, and with them the first ones kept in
            // `listed`, come in a fixed order.
            std::sort(names.begin(), names.end());
            bool holdsMdef = false;
            for (const QString& name : std::as_const(names)) {
                const QString path = here.path + QLatin1Char('/') + name;
                const QFileInfo info(path);
                // Asked before isDir, which follows links: descending into a linked folder could
                // loop or leave the tree. An empty target is a dangling link.
                if (info.isSymLink()) {
                    const QString target = info.canonicalFilePath();
                    if (target.isEmpty() || !target.startsWith(inside) || QFileInfo(target).isDir())
                        continue;
                }
                if (info.isDir()) {
                    if (depth < SpeechModelSearch::maxDepth)
                        next.push_back({path, here.parts + QStringList{name}});
                    else
                        deeper = true;
                    continue;
                }
                if (!info.isFile() || !info.isReadable())
                    continue;
                if (name == QLatin1String("mdef"))
                    holdsMdef = true;
                else if (const int form = languageModelForm(name); form >= 0)
                    languageModels.push_back({path, here.parts, form});
                else if (isDictionary(name))
                    dictionaries.push_back({path, here.parts});
            }
            // A folder without "means" has size 0 there and so loses to any folder that has a
            // filled one.
            if (holdsMdef)
                acoustics.push_back({here.path, here.parts, 0, QFileInfo(here.path + QStringLiteral("/means")).size()});
        }
        level = std::move(next);
    }

    const TreeFile* acoustic = nullptr;
    for (const TreeFile& candidate : acoustics) {
        const auto key = [](const TreeFile& f) {
            // The size is negated so that the largest sorts first: 800 bytes against 200 compares
            // as -800 before -200.
            return std::make_tuple(-f.means, f.folder.size(), joinedParts(f.folder));
        };
        if (!acoustic || key(candidate) < key(*acoustic))
            acoustic = &candidate;
    }
    // Both are measured from the chosen acoustic model, so in a tree with several models the files
    // nearest to it are taken.
    const TreeFile* languageModel = acoustic ? nearestFile(languageModels, acoustic->folder) : nullptr;
    const TreeFile* dictionary = acoustic ? nearestFile(dictionaries, acoustic->folder) : nullptr;
    if (!acoustic || !languageModel || !dictionary) {
        // Depth is blamed only when the set is incomplete; a tree that goes deeper but holds a
        // whole model higher up succeeds.
        result.problem = deeper ? Problem::tooDeep : Problem::noModel;
        return result;
    }
    // The paths as the folder was named, not as its links resolve: the user's own names.
    const QString shown = QDir::cleanPath(top.absoluteFilePath());
    // Swaps the resolved root for the given one: with root "/data/m" named as "/home/m",
    // "/data/m/en.dic" becomes "/home/m/en.dic".
    const auto asShown = [&](const QString& path) { return shown + path.mid(root.size()); };
    SpeechModelFiles files;
    files.acousticModel = asShown(acoustic->path);
    files.languageModel = asShown(languageModel->path);
    files.dictionary = asShown(dictionary->path);
    files.sampleRate = sampleRate(acoustic->path);
    result.files = files;
    return result;
}

// Drops the reason for a failure; callers that must explain one use findSpeechModel.
std::optional<SpeechModelFiles> resolveSpeechModel(const QString& folder) { return findSpeechModel(folder).files; }

bool isTextLanguageModel(const QString& path)
{
    // An ".lm.bin" or ".lm.DMP" does not end in ".lm", so it is not text. Unlike the search, this
    // ignores case and also knows ".arpa".
    return path.endsWith(QLatin1String(".lm"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".arpa"), Qt::CaseInsensitive);
}

} // namespace talvo::platform
