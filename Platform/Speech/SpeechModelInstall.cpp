/*
 * Compares an archive with an expected size and SHA-256, unpacks it through libarchive within
 * limits on entries and bytes, finds the model in the result, has it checked, and renames the
 * folder into place. `installSpeechModel` works in a hidden sibling of the target, so the target
 * is touched only once the new model was found and passed its check. It does not call
 * `verifySpeechArchive`: a caller that knows the expected digest has to do so beforehand.
 * Cancellation is polled between blocks and between steps, and leaves as an exception like the
 * failures do. The leftover functions find abandoned folders by the name patterns that
 * `siblingName` produces.
 */
#include "Platform/Speech/SpeechModelInstall.h"

#include "Platform/Speech/ArchiveLibrary.h"
#include "Platform/Speech/SpeechRecognition.h"
#include "Support/Log.h"
#include "Support/Texts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcSpeechModelInstall, "SpeechModelInstall")

using Kind = SpeechModelError::Kind;

// Allows twenty times the archive's size, held between 16 MiB and 4 GiB: 100 KiB would give about
// 2 MiB and is raised to 16 MiB, 50 MiB gives 1000 MiB, 300 MiB would give 6000 MiB and is cut to
// 4 GiB. The limit on entries keeps its default.
SpeechArchiveLimits SpeechArchiveLimits::forArchive(qint64 archiveBytes)
{
    constexpr qint64 floor = qint64(16) << 20;
    constexpr qint64 ceiling = qint64(4) << 30;
    SpeechArchiveLimits limits;
    // Compared by division before multiplying, so that a huge size cannot overflow the product.
    const qint64 scaled = archiveBytes > ceiling / 20 ? ceiling : archiveBytes * 20;
    limits.maxUnpackedBytes = std::clamp(scaled, floor, ceiling);
    return limits;
}

namespace {

// Throwing lets the destructors close the open file and the archive on the way out, and the
// installation's catch remove the half-unpacked folder.
void throwIfCancelled(const CancellationToken& token)
{
    if (token.isCancelled())
        throw SpeechModelError(Kind::cancelled);
}

// The disk's commonest refusals in the app's own words: the C library's come in its locale's language.
const char* diskErrorKey(int error)
{
    switch (error) {
    case ENOSPC:
        return QT_TRID_NOOP("capture.error.speech.model.disk.full");
    case EDQUOT:
        return QT_TRID_NOOP("capture.error.speech.model.disk.quota");
    case EROFS:
        return QT_TRID_NOOP("capture.error.speech.model.disk.readOnly");
    case EACCES:
    case EPERM:
        return QT_TRID_NOOP("capture.error.speech.model.disk.denied");
    default:
        // No key: `writeFailure` then falls back to the C library's message.
        return nullptr;
    }
}

// A file descriptor closed when it goes out of scope.
class FileHandle {
public:
    // Takes ownership of the descriptor. A negative one is accepted, so the result of `open` can
    // be wrapped first and tested afterwards.
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle()
    {
        // A failure here goes unreported, since a destructor must not throw; a writer that needs
        // to know calls `close` first.
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int fd() const { return fd_; }
    // Closes now: a close that fails (a full disk may say so only here) is a write failure.
    void close()
    {
        // The member is cleared before closing, so that the destructor does not close the same
        // number again when this throws; by then it could belong to a file another thread opened.
        const int fd = std::exchange(fd_, -1);
        if (fd >= 0 && ::close(fd) != 0)
            throw writeFailure(errno);
    }

private:
    int fd_;
};

// Writes the whole range at an explicit offset, leaving the file's own position unused, which lets
// a sparse entry's blocks land beyond a hole. A short write goes on from where it stopped: 3000 of
// 4096 bytes written at offset 0 leaves 1096 to write at offset 3000.
void writeAll(int fd, const char* data, std::size_t length, qint64 offset)
{
    while (length > 0) {
        const ssize_t written = ::pwrite(fd, data, length, off_t(offset));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw writeFailure(errno);
        }
        // No progress without an error would loop forever, so it is reported as a full disk.
        if (written == 0)
            throw writeFailure(ENOSPC);
        data += written;
        length -= std::size_t(written);
        offset += written;
    }
}

// The entry's path split into its parts, "" and "." left out; throws
// unsafeArchive for a path that is absolute, climbs with "..", or is absurdly
// long or deep.
QStringList safeParts(const QString& name)
{
    if (name.startsWith(QLatin1Char('/')))
        throw SpeechModelError(Kind::unsafeArchive, name);
    // "./model//en/mdef" becomes "model", "en", "mdef". A name such as "./" gives an empty list,
    // which the caller accepts for a folder (the root itself) and refuses for a file.
    QStringList parts;
    for (const QString& part : name.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        // "a/../b" is refused as well, although it would stay inside the root. The 255 are counted
        // in UTF-8 bytes, not in characters, so accented names reach the limit sooner.
        if (part == QLatin1String("..") || part.toUtf8().size() > 255)
            throw SpeechModelError(Kind::unsafeArchive, name);
        parts.append(part);
    }
    // The depth counts only the parts that were kept, the length the name as the archive gives it.
    if (parts.size() > 32 || name.toUtf8().size() > 4096)
        throw SpeechModelError(Kind::unsafeArchive, name);
    return parts;
}

// Makes each folder of `parts` under `root`; a part that exists as anything
// but a folder made here is refused.
void makeFolders(const QString& root, const QStringList& parts, qsizetype count)
{
    // `root` has to exist already: only the parts below it are made. `count` lets the caller leave
    // out the last part, which for a file is its own name.
    QString path = root;
    for (qsizetype i = 0; i < count; ++i) {
        path += QLatin1Char('/') + parts[i];
        const QByteArray native = QFile::encodeName(path);
        if (::mkdir(native.constData(), 0755) == 0)
            continue;
        // Kept before `lstat`, which may overwrite errno.
        const int error = errno;
        struct stat status {};
        // A folder that is already there is normal, since many entries share their parents.
        // `lstat` does not follow links, so a symbolic link to a folder does not pass for one and
        // nothing is written through it.
        if (error == EEXIST && ::lstat(native.constData(), &status) == 0 && S_ISDIR(status.st_mode))
            continue;
        if (error == EEXIST)
            throw SpeechModelError(Kind::unsafeArchive, parts.mid(0, i + 1).join(QLatin1Char('/')));
        throw writeFailure(error);
    }
}

// Owns the libarchive handle and frees it on every way out, exceptions included. The handle may be
// null when `archive_read_new` failed, so `unpackSpeechArchive` tests it before any use.
struct ArchiveReader {
    explicit ArchiveReader(struct archive* a) : archive(a) {}
    ~ArchiveReader()
    {
        if (archive)
            archives::functions().archive_read_free(archive);
    }
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // Why libarchive cannot read the archive, in the app's own words; its
    // own (English) are kept for the log.
    SpeechModelError unreadable() const
    {
        const auto& f = archives::functions();
        const int error = f.archive_errno(archive);
        // libarchive names a format it does not know by EILSEQ, data that breaks off by a code of its own (-1),
        // a file that does not open by the system's code.
        const char* key = error == EILSEQ ? QT_TRID_NOOP("capture.error.speech.model.archive.format")
            : error > 0                   ? QT_TRID_NOOP("capture.error.speech.model.archive.unopened")
                                          : QT_TRID_NOOP("capture.error.speech.model.archive.damaged");
        // libarchive may have no message to give; the log then shows "?".
        const char* said = f.archive_error_string(archive);
        return SpeechModelError(Kind::unreadableArchive, text(key), textIn(QLocale::Italian, key))
            .withLogNote(
                QStringLiteral("libarchive: %1").arg(said ? QString::fromLocal8Bit(said) : QStringLiteral("?")));
    }

    struct archive* archive;
};

// A file of ours that does not open or read, in the app's words; Qt's for the log.
SpeechModelError unreadableFile(const QFile& file)
{
    const char* key = QT_TRID_NOOP("capture.error.speech.model.archive.unopened");
    return SpeechModelError(Kind::unreadableArchive, text(key), textIn(QLocale::Italian, key))
        .withLogNote(file.errorString());
}

// Prefers the UTF-8 form of the name and falls back to the raw one, read in the locale's encoding.
// An entry with neither gives an empty string, which the caller refuses.
QString entryName(struct archive_entry* entry)
{
    const auto& f = archives::functions();
    if (const char* utf8 = f.archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char* name = f.archive_entry_pathname(entry))
        return QString::fromLocal8Bit(name);
    return {};
}

// Writes one regular entry's data, counting it against the budget.
void writeEntry(ArchiveReader& reader, const QString& path, const QString& name, qint64& unpacked,
                const SpeechArchiveLimits& limits, const CancellationToken& token, const std::function<void()>& tick)
{
    const auto& f = archives::functions();
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL makes the open fail when anything has that name already, so an entry cannot overwrite
    // an earlier one, and O_NOFOLLOW refuses a link in the last part of the path.
    FileHandle file(::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.fd() < 0) {
        const int error = errno;
        // The same name twice, or a name a folder already has.
        if (error == EEXIST || error == EISDIR || error == ELOOP)
            throw SpeechModelError(Kind::unsafeArchive, name);
        throw writeFailure(error);
    }
    // The furthest byte the entry has reached. A block of 4096 bytes at offset 0 and another at 1
    // MiB bring it to 1052672, and `unpacked` grows by as much, hole included; a block that lies
    // wholly before `end` adds nothing.
    qint64 end = 0;
    for (;;) {
        throwIfCancelled(token);
        const void* block = nullptr;
        std::size_t length = 0;
        la_int64_t offset = 0;
        const int status = f.archive_read_data_block(reader.archive, &block, &length, &offset);
        if (status == ARCHIVE_EOF)
            break;
        // Warnings are let through; only statuses worse than ARCHIVE_WARN end the unpacking.
        if (status < ARCHIVE_WARN)
            throw reader.unreadable();
        if (offset < 0)
            throw SpeechModelError(Kind::unreadableArchive, text("capture.error.speech.model.archive.damaged"),
                                   textIn(QLocale::Italian, "capture.error.speech.model.archive.damaged"));
        // A sparse entry jumps ahead: the hole counts as much as written data.
        const qint64 blockEnd = qint64(offset) + qint64(length);
        if (blockEnd > end) {
            unpacked += blockEnd - end;
            end = blockEnd;
        }
        // Tested before the block is written, because an entry need not announce its size, or may
        // hold more than it announced. `unpacked` runs over all the entries, so the budget belongs
        // to the archive and not to one file.
        if (unpacked > limits.maxUnpackedBytes)
            throw SpeechModelError(Kind::tooLarge, QStringLiteral("%1 MiB").arg(limits.maxUnpackedBytes >> 20));
        if (length > 0)
            writeAll(file.fd(), static_cast<const char*>(block), length, qint64(offset));
        tick();
    }
    // An entry can end in a hole, for which no data is written; this stretches the file to its
    // full length.
    if (::ftruncate(file.fd(), off_t(end)) != 0)
        throw writeFailure(errno);
    // Closed here rather than by the destructor, so that a write error reported only at closing
    // fails the installation.
    file.close();
}

// For the target "/models/it" and the role "unpacking" this gives "/models/.it.unpacking-" and 16
// hexadecimal digits. Staying in the target's own parent folder lets a plain rename move the
// result into place. The leftover functions match this form, so the pattern has to change in both
// places.
QString siblingName(const QString& target, const char* role)
{
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".%1.%2-%3")
                                   .arg(info.fileName(), QLatin1String(role))
                                   .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
}

// A failure is only logged, so that cleaning up neither undoes a finished installation nor hides
// the error being thrown. A path that does not exist is passed over, which callers rely on.
void removeTree(const QString& path)
{
    if (!path.isEmpty() && QFileInfo(path).isDir() && !QDir(path).removeRecursively())
        qCWarning(lcSpeechModelInstall, "Cartella temporanea non rimossa: %s", qUtf8Printable(path));
}

} // namespace

void verifySpeechArchive(const QString& archivePath, qint64 size, const QString& sha256, const CancellationToken& token)
{
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadableFile(file);
    // The cheap comparison comes first: a file of the wrong length is refused without reading it.
    if (file.size() != size)
        throw SpeechModelError(Kind::sizeMismatch, QStringLiteral("%1 ≠ %2 B").arg(file.size()).arg(size));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 read = 0;
    while (read < size) {
        throwIfCancelled(token);
        const qint64 got = file.read(buffer.data(), buffer.size());
        if (got < 0)
            throw unreadableFile(file);
        // The file became shorter while it was read; the comparison after the loop reports it.
        if (got == 0)
            break;
        hash.addData(QByteArrayView(buffer.constData(), got));
        read += got;
    }
    if (read != size)
        throw SpeechModelError(Kind::sizeMismatch, QStringLiteral("%1 ≠ %2 B").arg(read).arg(size));
    // `toHex` gives lower case, so the expected digest is lowered too and may be written either
    // way.
    if (hash.result().toHex() != sha256.toLatin1().toLower())
        throw SpeechModelError(Kind::checksumMismatch);
}

void unpackSpeechArchive(const QString& archivePath, const QString& folder, const SpeechArchiveLimits& limits,
                         const CancellationToken& token, const SpeechArchiveProgress& progress)
{
    const qint64 archiveSize = QFileInfo(archivePath).size();
    QString why;
    // The library's functions may be used only after this succeeds; otherwise `why` becomes the
    // error's detail.
    if (!archives::load(&why))
        throw SpeechModelError(Kind::unreadableArchive, why);
    const auto& f = archives::functions();
    ArchiveReader reader(f.archive_read_new());
    if (!reader.archive)
        throw SpeechModelError(Kind::unreadableArchive, QStringLiteral("libarchive"));
    // Every compression filter libarchive offers is accepted, but only tar and zip as containers.
    f.archive_read_support_filter_all(reader.archive);
    f.archive_read_support_format_tar(reader.archive);
    f.archive_read_support_format_zip(reader.archive);
    const QByteArray native = QFile::encodeName(archivePath);
    if (f.archive_read_open_filename(reader.archive, native.constData(), 64 * 1024) != ARCHIVE_OK)
        throw reader.unreadable();

    const QString root = QDir(folder).absolutePath();
    qint64 entries = 0;
    qint64 unpacked = 0;
    // Progress follows the bytes consumed from the archive file, not those unpacked, since only
    // the archive's size is known beforehand. The minimum keeps it from passing the total.
    const std::function<void()> tick = [&] {
        if (progress)
            progress(std::min(qint64(f.archive_filter_bytes(reader.archive, -1)), archiveSize), archiveSize);
    };
    for (;;) {
        throwIfCancelled(token);
        tick();
        struct archive_entry* entry = nullptr;
        const int status = f.archive_read_next_header(reader.archive, &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status < ARCHIVE_WARN)
            throw reader.unreadable();
        // Folders count as well as files, so an archive of nothing but empty folders also meets
        // the limit.
        if (++entries > limits.maxEntries)
            throw SpeechModelError(Kind::tooManyEntries, QString::number(limits.maxEntries));
        const QString name = entryName(entry);
        if (name.isEmpty())
            throw SpeechModelError(Kind::unsafeArchive, QStringLiteral("(%1)").arg(entries));
        const QStringList parts = safeParts(name);
        const auto type = f.archive_entry_filetype(entry);
        // Links of both kinds are refused whatever they point to: a later entry could otherwise be
        // written through one, outside the root.
        if (f.archive_entry_hardlink(entry) || f.archive_entry_symlink(entry) || type == AE_IFLNK)
            throw SpeechModelError(Kind::unsafeArchive, name);
        if (f.archive_entry_is_encrypted(entry))
            throw SpeechModelError(Kind::unreadableArchive,
                                   text("capture.error.speech.model.archive.encrypted %@", name),
                                   textFor(QLocale::Italian, "capture.error.speech.model.archive.encrypted %@", name));
        if (type == AE_IFDIR) {
            makeFolders(root, parts, parts.size());
            continue;
        }
        // Refuses devices, pipes and the like, and a file whose name comes down to nothing, such
        // as "./".
        if (type != AE_IFREG || parts.isEmpty())
            throw SpeechModelError(Kind::unsafeArchive, name);
        // A size the entry announces beyond what is left fails before a byte is written.
        if (f.archive_entry_size_is_set(entry) && f.archive_entry_size(entry) > limits.maxUnpackedBytes - unpacked)
            throw SpeechModelError(Kind::tooLarge, QStringLiteral("%1 MiB").arg(limits.maxUnpackedBytes >> 20));
        // An archive need not list a file's folders before the file, or at all.
        makeFolders(root, parts, parts.size() - 1);
        writeEntry(reader, root + QLatin1Char('/') + parts.join(QLatin1Char('/')), name, unpacked, limits, token, tick);
    }
    // The last header can be read before the whole archive file is consumed, so the end is
    // reported explicitly.
    if (progress)
        progress(archiveSize, archiveSize);
}

namespace {

// The folder above `folder` (two at most: CMU's packs hold the acoustic model in "model_parameters/<name>/") whose
// model has a file in `folder`: the one the user meant, having chosen a part of it ("etc/", the acoustic model).
std::optional<QString> modelAbove(const QString& folder)
{
    // Cleaned of any trailing slash, because the comparison below adds one of its own.
    const QString chosen = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString above = chosen;
    for (int up = 0; up < 2; ++up) {
        const QString parent = QFileInfo(above).absolutePath();
        // The root folder is its own parent: there is nothing further up.
        if (parent == above)
            break;
        above = parent;
        const auto files = findSpeechModel(above).files;
        if (!files)
            continue;
        // The slash keeps a chosen "/m/etc" from matching "/m/etc2/it.dic". The acoustic model is
        // a folder, so it is given a slash too and matches when it is itself the one chosen.
        const auto inChosen = [&](const QString& path) { return path.startsWith(chosen + QLatin1Char('/')); };
        if (inChosen(files->acousticModel + QLatin1Char('/')) || inChosen(files->languageModel)
            || inChosen(files->dictionary))
            return above;
    }
    return std::nullopt;
}

// The model of the tree under `folder`, or the error that says why there is none.
SpeechModelFiles modelIn(const QString& folder, Kind noModel)
{
    using Problem = SpeechModelSearch::Problem;
    const SpeechModelSearch search = findSpeechModel(folder);
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    switch (search.problem) {
    case Problem::none:
        return *search.files;
    case Problem::tooDeep:
        throw SpeechModelError(Kind::modelTooDeep, QStringList{shown, QString::number(SpeechModelSearch::maxDepth)});
    case Problem::tooManyEntries:
        throw SpeechModelError(Kind::folderTooLarge,
                               QStringList{shown, QString::number(SpeechModelSearch::maxEntries)});
    case Problem::noFolder:
    case Problem::noModel:
        break;
    }
    // Only for a folder the user chose. For an unpacked archive, the search above would look at
    // the folders around the installation, which have nothing to do with the archive.
    if (noModel == Kind::notAModel) {
        if (const auto whole = modelAbove(folder))
            throw SpeechModelError(Kind::partOfModel, QStringList{shown, QDir::toNativeSeparators(*whole)});
    }
    throw SpeechModelError(noModel, noModel == Kind::notAModel ? shown : QString());
}

void runCheck(const SpeechModelCheck& check, const SpeechModelFiles& files)
{
    if (!check)
        return;
    try {
        check(files);
    } catch (const SpeechModelError&) {
        // Passed on unchanged, so that its own kind and details survive; the other exceptions
        // caught here become `modelFailed`.
        throw;
    } catch (const SpeechError& error) {
        throw SpeechModelError(Kind::modelFailed, error.detail());
    } catch (const std::exception& error) {
        throw SpeechModelError(Kind::modelFailed, QString::fromUtf8(error.what()));
    }
}

// The failure with the temporary folder's paths named as the archive has them.
SpeechModelError namedInArchive(const SpeechModelError& error, const QString& unpacking, const QString& archive)
{
    // With the archive "it.zip", a detail that reads "<unpacking>/etc/it.dic" becomes "it.zip:
    // etc/it.dic". The temporary folder is removed on failure, so its path would mean nothing to
    // the user.
    const QString temporary = QDir::toNativeSeparators(unpacking);
    QStringList details = error.details();
    bool renamed = false;
    for (QString& detail : details) {
        if (!detail.contains(temporary))
            continue;
        // The form with the separator has to go first: replacing the bare path before it would
        // leave "it.zip/etc/it.dic".
        detail.replace(temporary + QDir::separator(), archive + QStringLiteral(": "));
        detail.replace(temporary, archive);
        renamed = true;
    }
    // An error that names no temporary path is returned whole; a rebuilt one is given only the
    // kind and the details.
    return renamed ? SpeechModelError(error.kind(), details) : error;
}

} // namespace

// The folder is used where it stands: nothing is copied, and the paths returned point into it.
SpeechModelFiles checkSpeechModelFolder(const QString& folder, const SpeechModelCheck& check)
{
    const SpeechModelFiles files = modelIn(folder, Kind::notAModel);
    runCheck(check, files);
    return files;
}

SpeechModelFiles installSpeechModel(const QString& archivePath, const QString& target,
                                    const SpeechArchiveLimits& limits, const SpeechModelCheck& check,
                                    const CancellationToken& token, const SpeechModelInstallHooks& hooks)
{
    const QString parent = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(parent))
        throw SpeechModelError(Kind::writeFailed, parent);
    // This removes every unpacking folder of the same target, so two installations of one target
    // must not overlap: the second would delete what the first is writing.
    removeInstallLeftovers(target);
    const QString unpacking = siblingName(target, "unpacking");
    if (!QDir().mkdir(unpacking))
        throw SpeechModelError(Kind::writeFailed, unpacking);
    // Only a name so far; the folder comes to exist when the old model is renamed to it.
    const QString aside = siblingName(target, "previous");
    const QString archive = hooks.archiveName.isEmpty() ? QFileInfo(archivePath).fileName() : hooks.archiveName;
    try {
        unpackSpeechArchive(archivePath, unpacking, limits, token, hooks.progress);
        throwIfCancelled(token);
        SpeechModelFiles files;
        // Only errors from finding and checking the model are renamed; those of unpacking already
        // use the archive's own names.
        try {
            files = modelIn(unpacking, Kind::noModelInArchive);
            runCheck(check, files);
        } catch (const SpeechModelError& error) {
            throw namedInArchive(error, unpacking, archive);
        }
        // The last point at which cancelling has an effect: once the swap begins it runs to its
        // end, so the target is not left half replaced on request.
        throwIfCancelled(token);
        const bool hadTarget = QFileInfo::exists(target);
        // A folder cannot be renamed onto one that holds files, so the old model steps aside
        // first. It is kept until the new one is in place.
        if (hadTarget && !QDir().rename(target, aside))
            throw SpeechModelError(Kind::writeFailed, target);
        if (!QDir().rename(unpacking, target)) {
            // Puts the old model back, so that a failed swap leaves the target as it was.
            if (hadTarget)
                QDir().rename(aside, target);
            throw SpeechModelError(Kind::writeFailed, target);
        }
        // Called once the new folder has its final name, with the old path and the new one, so
        // that whatever was noted under the temporary path during the check can follow it.
        if (hooks.moved)
            hooks.moved(unpacking, target);
        removeTree(aside);
        // The files were found under the temporary folder: the part of the path after it is kept
        // and put behind the target. This holds only while each path begins with `unpacking`
        // exactly as written here.
        const auto moved = [&](const QString& path) { return target + path.mid(unpacking.size()); };
        files.acousticModel = moved(files.acousticModel);
        files.languageModel = moved(files.languageModel);
        files.dictionary = moved(files.dictionary);
        return files;
    } catch (...) {
        // After a completed rename `unpacking` no longer exists and this does nothing, so a
        // failure past that point leaves the new model in place.
        removeTree(unpacking);
        throw;
    }
}

void removeInstallLeftovers(const QString& target)
{
    const QFileInfo info(target);
    const QDir parent = info.dir();
    // The names begin with a dot, so without QDir::Hidden none would be listed.
    const QStringList leftovers = parent.entryList(
        {QStringLiteral(".%1.unpacking-*").arg(info.fileName()), QStringLiteral(".%1.previous-*").arg(info.fileName())},
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : leftovers)
        removeTree(parent.filePath(name));
}

namespace {

// Matches the leftovers of any target directly in `root`, without looking into subfolders.
QStringList allLeftovers(const QString& root)
{
    return QDir(root).entryList({QStringLiteral(".*.unpacking-*"), QStringLiteral(".*.previous-*")},
                                QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

bool hasInstallLeftovers(const QString& root) { return !allLeftovers(root).isEmpty(); }

// Unlike `removeInstallLeftovers` this is not tied to one target, so it must not run while any
// installation under `root` is under way: its unpacking folder matches too. It returns whether
// leftovers were found.
bool removeAllInstallLeftovers(const QString& root)
{
    const QStringList leftovers = allLeftovers(root);
    for (const QString& name : leftovers) {
        qCInfo(lcSpeechModelInstall, "Resti di un'installazione interrotta rimossi: %s", qUtf8Printable(name));
        removeTree(QDir(root).filePath(name));
    }
    return !leftovers.isEmpty();
}

// Builds two texts, one in the app's current language to show and one in Italian for the log; an
// error without a key uses the system's message for both. The code comes as an argument because
// errno may change before this runs. A path, when given, is put in front: "/models/it: " and then
// the message.
SpeechModelError writeFailure(int error, const QString& path)
{
    const char* key = diskErrorKey(error);
    const QString system = QString::fromLocal8Bit(std::strerror(error));
    QString shown = key ? text(key) : system;
    QString logged = key ? textIn(QLocale::Italian, key) : system;
    if (!path.isEmpty()) {
        shown = QDir::toNativeSeparators(path) + QStringLiteral(": ") + shown;
        logged = QDir::toNativeSeparators(path) + QStringLiteral(": ") + logged;
    }
    return SpeechModelError(Kind::writeFailed, shown, logged);
}

} // namespace talvo::platform
