#include "Platform/Speech/SpeechModelGuard.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/Record.h"
#include "Support/Log.h"
#include "Support/SafeFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>

#include <algorithm>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcSpeechModelGuard, "SpeechModelGuard")

using Kind = SpeechModelError::Kind;

// The failures a check records against a model's files: those of the model
// itself, never those of the moment (a check that could not run, or ran out
// of time).
inline const EnumTable<Kind>& enumTable(Kind)
{
    static const auto table = EnumTable<Kind>::strict({
        {Kind::modelFailed, "modelFailed"},
        {Kind::languageModelFailed, "languageModelFailed"},
        {Kind::modelCrashed, "modelCrashed"},
        {Kind::damagedFile, "damagedFile"},
        {Kind::unknownPhones, "unknownPhones"},
    });
    return table;
}

// One file as a check saw it. The time of change moves with every write and
// every change of the other times, and no program can set it back: a file
// rewritten in place with its size and time of modification restored
// ("touch -r") is told apart by it. Records written before it was kept read
// it as 0, which no file has: their files are read again once.
struct SpeechModelFileStamp {
    QString path;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since 1970
    qint64 changed = 0;  // the same
    qint64 inode = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.path, "path");
        v(r.size, "size");
        v(r.modified, "modified");
        v(r.changed, "changed", Field::optional);
        v(r.inode, "inode");
    }
    friend bool operator==(const SpeechModelFileStamp&, const SpeechModelFileStamp&) = default;
};

// One check's outcome, as "checks.json" keeps it.
struct SpeechModelCheckRecord {
    QString acousticModel;
    QString languageModel;
    QString dictionary;
    QList<SpeechModelFileStamp> files;
    QString digest;
    // Of the language model alone: its binary form is made again only when it changes.
    QString languageModelDigest;
    bool usable = false;
    std::optional<Kind> failure;
    QStringList failureDetails;
    std::optional<QString> converted;
    // Of the binary form as it was written and checked.
    QString convertedDigest;
    // Of what a decoder loads, as it was checked: the acoustic model's files,
    // the dictionary and the language model, in its binary form when it has one.
    QString loadDigest;
    QStringList judged;
    QStringList looksLike;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.acousticModel, "acousticModel");
        v(r.languageModel, "languageModel");
        v(r.dictionary, "dictionary");
        v(r.files, "files");
        v(r.digest, "digest");
        v(r.languageModelDigest, "languageModelDigest", Field::optional);
        v(r.usable, "usable");
        v(r.failure, "failure");
        v(r.failureDetails, "failureDetails", Field::optional);
        v(r.converted, "converted");
        v(r.convertedDigest, "convertedDigest", Field::optional);
        v(r.loadDigest, "loadDigest", Field::optional);
        v(r.judged, "judged", Field::optional);
        v(r.looksLike, "looksLike", Field::optional);
    }
    friend bool operator==(const SpeechModelCheckRecord&, const SpeechModelCheckRecord&) = default;
};

struct SpeechModelCheckFile {
    QList<SpeechModelCheckRecord> records;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.records, "records", ListCoding::lossy);
    }
    friend bool operator==(const SpeechModelCheckFile&, const SpeechModelCheckFile&) = default;
};

} // namespace talvo::platform

TALVO_DECLARE_JSON_CODEC(talvo::platform::SpeechModelFileStamp)
TALVO_DECLARE_JSON_CODEC(talvo::platform::SpeechModelCheckRecord)
TALVO_DECLARE_JSON_CODEC(talvo::platform::SpeechModelCheckFile)
TALVO_DEFINE_JSON_CODEC(talvo::platform::SpeechModelFileStamp)
TALVO_DEFINE_JSON_CODEC(talvo::platform::SpeechModelCheckRecord)
TALVO_DEFINE_JSON_CODEC(talvo::platform::SpeechModelCheckFile)

namespace talvo::platform {

struct SpeechModelGuard::Record {
    SpeechModelCheckRecord stored;
    // Its digest was read from the files, as they are stamped, by this process.
    bool readHere = false;
};

namespace {

using Stamps = QList<SpeechModelFileStamp>;

// The acoustic model's folder holds a handful of files; more is no model of PocketSphinx's.
constexpr qsizetype maxAcousticFiles = 64;
// What a digest reads at most: a model of several gigabytes is no model for a laptop.
constexpr qint64 maxDigestBytes = qint64(4) << 30;
constexpr qint64 maxDictionaryRead = qint64(64) << 20;

std::optional<SpeechModelFileStamp> stampOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return SpeechModelFileStamp{
        path, qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1'000'000'000 + qint64(status.st_mtim.tv_nsec),
        qint64(status.st_ctim.tv_sec) * 1'000'000'000 + qint64(status.st_ctim.tv_nsec), qint64(status.st_ino)};
}

// The files a model is: the acoustic model's folder's, by name, then the language model and the dictionary.
std::optional<Stamps> stampsOf(const SpeechModelFiles& files)
{
    Stamps stamps;
    const QStringList names =
        QDir(files.acousticModel).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    if (names.isEmpty())
        return std::nullopt;
    for (const QString& name : names.mid(0, maxAcousticFiles)) {
        if (auto stamp = stampOf(QDir(files.acousticModel).filePath(name)))
            stamps.append(*stamp);
    }
    for (const QString& path : {files.languageModel, files.dictionary}) {
        auto stamp = stampOf(path);
        if (!stamp)
            return std::nullopt;
        stamps.append(*stamp);
    }
    return stamps;
}

bool sameFiles(const SpeechModelCheckRecord& record, const SpeechModelFiles& files)
{
    return record.acousticModel == files.acousticModel && record.languageModel == files.languageModel
        && record.dictionary == files.dictionary;
}

// Reads one file into the hashes; `total` counts against what a digest reads at most.
void hashFile(const QString& path, std::initializer_list<QCryptographicHash*> hashes, QByteArray& buffer, qint64& total,
              const CancellationToken& token)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SpeechModelError(Kind::modelGone, QDir::toNativeSeparators(path));
    for (;;) {
        if (token.isCancelled())
            throw SpeechModelError(Kind::cancelled);
        const qint64 got = file.read(buffer.data(), buffer.size());
        if (got < 0)
            throw SpeechModelError(Kind::modelGone, QDir::toNativeSeparators(path));
        if (got == 0)
            break;
        total += got;
        if (total > maxDigestBytes)
            throw SpeechModelError(Kind::tooLarge, QStringLiteral("%1 MiB").arg(maxDigestBytes >> 20));
        for (QCryptographicHash* hash : hashes)
            hash->addData(QByteArrayView(buffer.constData(), got));
    }
}

struct Digests {
    QString model;         // every file, named by its part in the model
    QString languageModel; // the language model's contents alone
};

// A file's part in the model, as a digest names it: a model moved elsewhere keeps its digests.
QString partOf(const QString& path, const SpeechModelFiles& files)
{
    return path == files.languageModel ? QStringLiteral("lm")
        : path == files.dictionary     ? QStringLiteral("dict")
                                       : QStringLiteral("am/") + QFileInfo(path).fileName();
}

// The digest of what the files hold, and of the language model alone.
Digests digestOf(const Stamps& stamps, const SpeechModelFiles& files, const CancellationToken& token)
{
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    QCryptographicHash languageModel(QCryptographicHash::Blake2b_256);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (const SpeechModelFileStamp& stamp : stamps) {
        hash.addData(
            (partOf(stamp.path, files) + QLatin1Char('\0') + QString::number(stamp.size) + QLatin1Char('\0')).toUtf8());
        if (stamp.path == files.languageModel)
            hashFile(stamp.path, {&hash, &languageModel}, buffer, total, token);
        else
            hashFile(stamp.path, {&hash}, buffer, total, token);
    }
    return {QString::fromLatin1(hash.result().toHex()), QString::fromLatin1(languageModel.result().toHex())};
}

// The digest of what a decoder reads: the files of `stamps`, the language
// model's being `loadedLanguageModel` (its binary form, when it has one).
QString loadDigestOf(const Stamps& stamps, const SpeechModelFiles& files, const QString& loadedLanguageModel,
                     const CancellationToken& token)
{
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    for (const SpeechModelFileStamp& stamp : stamps) {
        hash.addData((partOf(stamp.path, files) + QLatin1Char('\0')).toUtf8());
        hashFile(stamp.path == files.languageModel ? loadedLanguageModel : stamp.path, {&hash}, buffer, total, token);
    }
    return QString::fromLatin1(hash.result().toHex());
}

// The digest of one file's contents; empty when it cannot be read.
QString fileDigest(const QString& path, const CancellationToken& token)
{
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 total = 0;
    try {
        hashFile(path, {&hash}, buffer, total, token);
    } catch (const SpeechModelError& error) {
        if (error.kind() == Kind::cancelled)
            throw;
        return {};
    }
    return QString::fromLatin1(hash.result().toHex());
}

// The commonest words of a language that the other language's dictionary lacks
// (Debian's English dictionary holds "di", "che" and "non", but no "sono").
struct LanguageWords {
    const char* language;
    std::initializer_list<const char*> words;
};

const LanguageWords languageWords[] = {
    {"it", {"sono",   "questo", "anche", "gli", "molto", "quando", "essere", "fatto",  "sempre", "ancora",
            "allora", "grazie", "noi",   "voi", "hanno", "adesso", "oggi",   "domani", "prezzo", "cliente"}},
    {"en", {"the",   "and",   "you",   "that",  "with", "have", "this", "what", "they", "would",
            "there", "their", "about", "which", "when", "your", "said", "will", "were", "been"}},
};

// The languages whose list the dictionary holds half of, at least.
QStringList languagesOf(const QString& dictionary)
{
    QSet<QByteArray> wanted;
    for (const LanguageWords& language : languageWords)
        for (const char* word : language.words)
            wanted.insert(QByteArray(word));
    QSet<QByteArray> found;
    QFile file(dictionary);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.read(maxDictionaryRead);
    for (qsizetype at = 0; at < text.size() && found.size() < wanted.size();) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        QByteArrayView word = QByteArrayView(text).sliced(at, end - at).trimmed();
        at = end + 1;
        for (qsizetype i = 0; i < word.size(); ++i) {
            // The word ends at its pronunciation, or at an alternative's number: "word(2)".
            if (word[i] == ' ' || word[i] == '\t' || word[i] == '(') {
                word.truncate(i);
                break;
            }
        }
        const QByteArray lower = word.toByteArray().toLower();
        if (wanted.contains(lower))
            found.insert(lower);
    }
    QStringList looks;
    for (const LanguageWords& language : languageWords) {
        qsizetype held = 0;
        for (const char* word : language.words)
            held += found.contains(QByteArray(word)) ? 1 : 0;
        if (held * 2 >= qsizetype(language.words.size()))
            looks.append(QString::fromLatin1(language.language));
    }
    return looks;
}

QStringList judgedLanguages()
{
    QStringList languages;
    for (const LanguageWords& language : languageWords)
        languages.append(QString::fromLatin1(language.language));
    return languages;
}

SpeechModelVerdict verdictOf(const SpeechModelCheckRecord& record, const SpeechModelFiles& files)
{
    SpeechModelVerdict verdict;
    verdict.files = files;
    if (record.converted) {
        verdict.files.languageModel = *record.converted;
        verdict.convertedFrom = files.languageModel;
    }
    verdict.judged = record.judged;
    verdict.looksLike = record.looksLike;
    return verdict;
}

// A failure's details name the model's files; kept with placeholders, so that
// the same files found elsewhere (the same archive unpacked again) are named
// where they are now.
const std::pair<QLatin1String, QString SpeechModelCheckRecord::*> placeholders[] = {
    {QLatin1String("{languageModel}"), &SpeechModelCheckRecord::languageModel},
    {QLatin1String("{dictionary}"), &SpeechModelCheckRecord::dictionary},
    {QLatin1String("{acousticModel}"), &SpeechModelCheckRecord::acousticModel},
};

QStringList withPlaceholders(QStringList details, const SpeechModelCheckRecord& record)
{
    for (QString& detail : details) {
        for (const auto& [placeholder, member] : placeholders)
            detail.replace(QDir::toNativeSeparators(record.*member), placeholder);
    }
    return details;
}

SpeechModelError failureOf(const SpeechModelCheckRecord& record)
{
    QStringList details = record.failureDetails;
    for (QString& detail : details) {
        for (const auto& [placeholder, member] : placeholders)
            detail.replace(placeholder, QDir::toNativeSeparators(record.*member));
    }
    return SpeechModelError(record.failure.value_or(Kind::modelFailed), details);
}

bool isRecorded(Kind kind) { return enumTable(kind).wire(kind) != nullptr; }

bool isUnder(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

QString rebased(const QString& path, const QString& from, const QString& to)
{
    return isUnder(path, from) ? to + path.mid(from.size()) : path;
}

} // namespace

bool SpeechModelVerdict::looksUnlike(const QString& locale) const
{
    const QString language = canonicalLocale(locale).section(QLatin1Char('-'), 0, 0);
    return judged.contains(language) && !looksLike.contains(language);
}

SpeechModelGuard::SpeechModelGuard(QString folder, SpeechModelCheck check, SpeechLanguageModelConversion convert)
    : folder_(std::move(folder)), check_(std::move(check)), convert_(std::move(convert))
{
}

SpeechModelGuard::~SpeechModelGuard() = default;

void SpeechModelGuard::load() const
{
    if (loaded_)
        return;
    loaded_ = true;
    if (folder_.isEmpty())
        return;
    QFile file(QDir(folder_).filePath(QStringLiteral("checks.json")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    try {
        const auto stored = decodeJson<SpeechModelCheckFile>(file.read(256 * 1024));
        for (const SpeechModelCheckRecord& record : stored.records.mid(0, maxRecords))
            records_.push_back(Record{record});
    } catch (const std::exception& error) {
        // Only the checks are lost: each model is checked again before it is loaded.
        qCWarning(lcSpeechModelGuard, "Registro dei controlli dei modelli vocali illeggibile, ignorato: %s",
                  error.what());
    }
}

void SpeechModelGuard::save() const
{
    if (folder_.isEmpty())
        return;
    SpeechModelCheckFile stored;
    for (const Record& record : records_)
        stored.records.append(record.stored);
    const FileStatus written = ensureDirectory(folder_)
        ? atomicWrite(QDir(folder_).filePath(QStringLiteral("checks.json")), encodeJson(stored))
        : FileStatus(FileError{FileError::Step::createFolder, folder_, errno});
    if (!written)
        qCWarning(lcSpeechModelGuard, "Registro dei controlli dei modelli vocali non salvato: %s",
                  qUtf8Printable(written.error().description()));
}

void SpeechModelGuard::notify(Event event)
{
    std::lock_guard lock(observerMutex_);
    if (observer_)
        observer_(event);
}

void SpeechModelGuard::setObserver(std::function<void(Event)> observer)
{
    std::lock_guard lock(observerMutex_);
    observer_ = std::move(observer);
}

SpeechModelVerdict SpeechModelGuard::verify(const SpeechModelFiles& files, bool forLoading,
                                            const CancellationToken& token)
{
    if (!check_) {
        if (forLoading)
            notify(Event::loaded);
        return SpeechModelVerdict{files, std::nullopt, {}, {}};
    }
    std::lock_guard verifying(verifying_);
    const std::optional<Stamps> stamps = stampsOf(files);
    if (!stamps)
        throw SpeechModelError(Kind::modelGone, QDir::toNativeSeparators(files.acousticModel));
    const auto settled = [&](const SpeechModelCheckRecord& record) {
        if (!record.usable)
            throw failureOf(record);
        if (forLoading)
            notify(Event::loaded);
        return verdictOf(record, files);
    };
    std::optional<SpeechModelCheckRecord> known;
    {
        std::lock_guard lock(mutex_);
        load();
        for (const Record& record : records_) {
            if ((record.readHere || forLoading) && sameFiles(record.stored, files) && record.stored.files == *stamps)
                known = record.stored;
        }
    }
    if (known && (!forLoading || !known->usable))
        return settled(*known);
    if (known) {
        // What a decoder is about to load is read whole every time: PocketSphinx
        // ends the process that loads a broken file, and damage that no program
        // wrote (the disk's own) leaves every time of a file as it was.
        const QString loads = verdictOf(*known, files).files.languageModel;
        const auto asChecked = [&] {
            try {
                return loadDigestOf(*stamps, files, loads, token) == known->loadDigest;
            } catch (const SpeechModelError& error) {
                // A file gone meanwhile (its binary form too) is found so below.
                if (error.kind() == Kind::cancelled)
                    throw;
                return false;
            }
        };
        if (!known->loadDigest.isEmpty() && asChecked())
            return settled(*known);
        if (!known->loadDigest.isEmpty())
            qCWarning(lcSpeechModelGuard,
                      "Il modello vocale in %s non è più quello controllato, benché le date dei suoi file non lo "
                      "dicano: lo controllo di nuovo",
                      qUtf8Printable(files.acousticModel));
    }
    const Digests digests = digestOf(*stamps, files, token);
    std::optional<Record> same;
    {
        std::lock_guard lock(mutex_);
        load();
        const auto found = std::find_if(records_.begin(), records_.end(),
                                        [&](const Record& record) { return record.stored.digest == digests.model; });
        if (found != records_.end())
            same = *found;
    }
    if (same && same->stored.usable && same->stored.converted
        && !intactConversion(*same->stored.converted, same->stored.convertedDigest, token)) {
        qCWarning(lcSpeechModelGuard, "Forma binaria del modello linguistico %s cambiata o illeggibile: la rifaccio",
                  qUtf8Printable(*same->stored.converted));
        QFile::remove(*same->stored.converted);
        same.reset();
    }
    if (same) {
        // The same contents, here or elsewhere (a model moved, touched, copied): the same verdict.
        Record record = *same;
        bool changed = !sameFiles(record.stored, files) || record.stored.files != *stamps;
        if (record.stored.usable && record.stored.loadDigest.isEmpty()) {
            // A record from before what a decoder loads had a digest of its own.
            record.stored.loadDigest =
                loadDigestOf(*stamps, files, verdictOf(record.stored, files).files.languageModel, token);
            changed = true;
        }
        std::lock_guard lock(mutex_);
        record.stored.acousticModel = files.acousticModel;
        record.stored.languageModel = files.languageModel;
        record.stored.dictionary = files.dictionary;
        record.stored.files = *stamps;
        record.readHere = true;
        std::erase_if(records_, [&](const Record& other) { return other.stored.digest == digests.model; });
        records_.insert(records_.begin(), record);
        if (changed)
            save();
        return settled(record.stored);
    }

    qCInfo(lcSpeechModelGuard, "Controllo del modello vocale in %s: i suoi file sono nuovi o cambiati",
           qUtf8Printable(files.acousticModel));
    Record record;
    record.readHere = true;
    record.stored.acousticModel = files.acousticModel;
    record.stored.languageModel = files.languageModel;
    record.stored.dictionary = files.dictionary;
    record.stored.files = *stamps;
    record.stored.digest = digests.model;
    record.stored.languageModelDigest = digests.languageModel;
    SpeechModelFiles loaded = files;
    const auto remember = [&] {
        std::lock_guard lock(mutex_);
        // One record per contents: the same files as they were before stay known (a damage undone is good again).
        std::erase_if(records_, [&](const Record& other) { return other.stored.digest == digests.model; });
        records_.insert(records_.begin(), record);
        while (qsizetype(records_.size()) > maxRecords)
            records_.pop_back();
        save();
        removeUnusedConversions();
    };
    try {
        if (isTextLanguageModel(files.languageModel) && convert_ && !folder_.isEmpty()) {
            // Only a change of the language model's own text makes its binary form again.
            if (const auto kept = conversionOf(digests.languageModel, token)) {
                record.stored.converted = kept->first;
                record.stored.convertedDigest = kept->second;
            } else {
                const QString converted =
                    QDir(folder_).filePath(QStringLiteral("converted/%1.lm.bin").arg(digests.languageModel.left(32)));
                const QString writing = converted + QStringLiteral(".part");
                if (!QDir().mkpath(QFileInfo(converted).absolutePath()))
                    throw SpeechModelError(Kind::writeFailed,
                                           QDir::toNativeSeparators(QFileInfo(converted).absolutePath()));
                QFile::remove(writing);
                convert_(files.languageModel, writing);
                QFile::remove(converted);
                if (!QFile::rename(writing, converted)) {
                    QFile::remove(writing);
                    throw SpeechModelError(Kind::writeFailed, QDir::toNativeSeparators(converted));
                }
                record.stored.converted = converted;
                record.stored.convertedDigest = fileDigest(converted, token);
                qCInfo(lcSpeechModelGuard, "Modello linguistico %s convertito nella forma binaria: %s",
                       qUtf8Printable(files.languageModel), qUtf8Printable(converted));
            }
            loaded.languageModel = *record.stored.converted;
        }
        if (token.isCancelled())
            throw SpeechModelError(Kind::cancelled);
        check_(loaded);
    } catch (const SpeechModelError& error) {
        QStringList details = error.details();
        if (record.stored.converted) {
            // The binary form is the app's own: the user has the text.
            for (QString& detail : details)
                detail.replace(QDir::toNativeSeparators(*record.stored.converted),
                               QDir::toNativeSeparators(files.languageModel));
        }
        if (isRecorded(error.kind())) {
            record.stored.converted.reset();
            record.stored.convertedDigest.clear();
            record.stored.failure = error.kind();
            record.stored.failureDetails = withPlaceholders(details, record.stored);
            remember();
            qCWarning(lcSpeechModelGuard, "Modello vocale in %s non superato il controllo: %s",
                      qUtf8Printable(files.acousticModel), qUtf8Printable(error.logText()));
            notify(Event::recorded);
            throw failureOf(record.stored);
        }
        {
            std::lock_guard lock(mutex_);
            removeUnusedConversions();
        }
        throw;
    }
    record.stored.usable = true;
    record.stored.loadDigest = loadDigestOf(*stamps, files, loaded.languageModel, token);
    record.stored.judged = judgedLanguages();
    record.stored.looksLike = languagesOf(files.dictionary);
    remember();
    notify(Event::recorded);
    if (forLoading)
        notify(Event::loaded);
    return verdictOf(record.stored, files);
}

bool SpeechModelGuard::intactConversion(const QString& converted, const QString& digest,
                                        const CancellationToken& token) const
{
    // A record from before the binary form's digest was kept cannot tell: made again.
    return !digest.isEmpty() && fileDigest(converted, token) == digest;
}

std::optional<std::pair<QString, QString>> SpeechModelGuard::conversionOf(const QString& languageModelDigest,
                                                                          const CancellationToken& token) const
{
    std::optional<std::pair<QString, QString>> candidate;
    {
        std::lock_guard lock(mutex_);
        for (const Record& record : records_) {
            const SpeechModelCheckRecord& stored = record.stored;
            if (stored.usable && stored.converted && stored.languageModelDigest == languageModelDigest) {
                candidate.emplace(*stored.converted, stored.convertedDigest);
                break;
            }
        }
    }
    if (candidate && intactConversion(candidate->first, candidate->second, token))
        return candidate;
    return std::nullopt;
}

void SpeechModelGuard::removeUnusedConversions() const
{
    if (folder_.isEmpty())
        return;
    QSet<QString> used;
    for (const Record& record : records_) {
        if (record.stored.converted)
            used.insert(*record.stored.converted);
    }
    const QDir converted(QDir(folder_).filePath(QStringLiteral("converted")));
    for (const QString& name : converted.entryList({QStringLiteral("*.lm.bin")}, QDir::Files)) {
        if (!used.contains(converted.filePath(name)))
            QFile::remove(converted.filePath(name));
    }
}

namespace {

// The record of these files as they are now, if any.
const SpeechModelCheckRecord* findRecord(const std::vector<SpeechModelGuard::Record>& records,
                                         const SpeechModelFiles& files)
{
    std::optional<Stamps> stamps;
    for (const SpeechModelGuard::Record& record : records) {
        if (!sameFiles(record.stored, files))
            continue;
        if (!stamps)
            stamps = stampsOf(files);
        if (stamps && record.stored.files == *stamps)
            return &record.stored;
    }
    return nullptr;
}

} // namespace

std::optional<SpeechModelError> SpeechModelGuard::knownFailure(const SpeechModelFiles& files) const
{
    if (!check_)
        return std::nullopt;
    std::lock_guard lock(mutex_);
    load();
    const SpeechModelCheckRecord* record = findRecord(records_, files);
    if (!record || record->usable)
        return std::nullopt;
    return failureOf(*record);
}

std::optional<SpeechModelVerdict> SpeechModelGuard::knownVerdict(const SpeechModelFiles& files) const
{
    std::lock_guard lock(mutex_);
    load();
    const SpeechModelCheckRecord* record = findRecord(records_, files);
    if (!record || !record->usable)
        return std::nullopt;
    return verdictOf(*record, files);
}

bool SpeechModelGuard::isKnown(const SpeechModelFiles& files) const
{
    return knownVerdict(files).has_value() || knownFailure(files).has_value();
}

void SpeechModelGuard::moved(const QString& from, const QString& to)
{
    std::lock_guard lock(mutex_);
    load();
    bool changed = false;
    for (Record& record : records_) {
        SpeechModelCheckRecord& stored = record.stored;
        if (!isUnder(stored.acousticModel, from))
            continue;
        stored.acousticModel = rebased(stored.acousticModel, from, to);
        stored.languageModel = rebased(stored.languageModel, from, to);
        stored.dictionary = rebased(stored.dictionary, from, to);
        for (SpeechModelFileStamp& stamp : stored.files)
            stamp.path = rebased(stamp.path, from, to);
        changed = true;
    }
    if (changed)
        save();
}

void SpeechModelGuard::forget(const QString& folder)
{
    std::lock_guard lock(mutex_);
    load();
    const auto before = records_.size();
    std::erase_if(records_, [&](const Record& record) { return isUnder(record.stored.acousticModel, folder); });
    if (records_.size() != before) {
        save();
        removeUnusedConversions();
    }
}

} // namespace talvo::platform
