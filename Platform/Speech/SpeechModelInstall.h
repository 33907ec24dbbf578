#pragma once

// Putting a downloaded speech model in place, step by step, each step bounded
// and each failure a SpeechModelError that leaves nothing half-installed:
// - the archive is checked against the catalogue's size and SHA-256 before
//   anything is unpacked;
// - it is unpacked into a new temporary folder beside the target, every
//   entry kept inside it: no absolute path, no "..", no link of any kind (a
//   model needs none, and a link is how an archive writes outside its
//   folder), no device or other special file, at most `maxEntries` entries
//   and `maxUnpackedBytes` bytes;
// - the tree must hold a model the recogniser can use (findSpeechModel), and
//   the recogniser loads it once;
// - the tree is then moved to the target with one rename (an earlier folder
//   there is set aside first and removed after).
// Blocking file work: run it on a worker thread, never the interface's. A
// cancelled token stops it between two blocks of data.

#include "Platform/Speech/SpeechModelError.h"
#include "Platform/Speech/SpeechModels.h"
#include "Support/Async/CancellationToken.h"

#include <QString>

#include <functional>
#include <optional>

namespace talvo::platform {

struct SpeechArchiveLimits {
    qint64 maxUnpackedBytes = qint64(4) << 30;
    qint64 maxEntries = 10000;

    // For an archive of this size: it may unpack to twenty times its size
    // (speech models compress to a half or a third), at least 16 MiB and at
    // most 4 GiB. A small archive that claims far more is a bomb.
    static SpeechArchiveLimits forArchive(qint64 archiveBytes);
};

// Reads the archive once: its size must be `size` (sizeMismatch) and its
// SHA-256 the hexadecimal `sha256` (checksumMismatch).
void verifySpeechArchive(const QString& archivePath, qint64 size, const QString& sha256,
                         const CancellationToken& token = {});

// The archive's bytes read so far, of its size, while it unpacks.
using SpeechArchiveProgress = std::function<void(qint64 read, qint64 total)>;

// Unpacks a tar (compressed or not) or zip archive into `folder`, which must
// exist and be empty. Throws unreadableArchive, unsafeArchive, tooLarge,
// writeFailed or cancelled; what it wrote stays for the caller to remove.
void unpackSpeechArchive(const QString& archivePath, const QString& folder, const SpeechArchiveLimits& limits,
                         const CancellationToken& token = {}, const SpeechArchiveProgress& progress = {});

// The model `folder` holds (as findSpeechModel finds it in its tree), loaded
// once by `check`. Throws notAModel (partOfModel for a part of the model a
// folder above holds, such as a pack's "etc/"), modelTooDeep, folderTooLarge
// or the check's failure (a SpeechError becomes modelFailed).
SpeechModelFiles checkSpeechModelFolder(const QString& folder, const SpeechModelCheck& check);

// What an installation tells as it goes.
struct SpeechModelInstallHooks {
    SpeechArchiveProgress progress;
    // The checked tree was renamed from `from` to `to`: what refers to its files follows them.
    std::function<void(const QString& from, const QString& to)> moved;
    // How a failure names the archive whose files it is about; empty: the archive's file name.
    QString archiveName;
};

// Unpacks, checks and moves the archive's whole tree into `target` (a
// folder that may not exist yet; its parent is created), where
// findSpeechModel finds the model as in the archive. An archive without a
// model fails with noModelInArchive (or modelTooDeep, folderTooLarge); a
// failure about one of its files names it by its path in the archive. On any
// failure the target is as it was and the temporary folder is gone. Returns
// the model's files in the target.
SpeechModelFiles installSpeechModel(const QString& archivePath, const QString& target,
                                    const SpeechArchiveLimits& limits, const SpeechModelCheck& check,
                                    const CancellationToken& token = {}, const SpeechModelInstallHooks& hooks = {});

// Removes the temporary and set-aside folders an installation into `target`
// left when a crash or a quit cut it off.
void removeInstallLeftovers(const QString& target);
// The same for every installation into `root`'s folders; true when there was something to remove.
bool removeAllInstallLeftovers(const QString& root);
// Whether `root` holds what removeAllInstallLeftovers removes: one listing of the folder.
bool hasInstallLeftovers(const QString& root);

// Why a write failed, in the interface's language and in Italian for the log:
// a full disk, a read-only one, no right to write, else the system's words.
SpeechModelError writeFailure(int error, const QString& path = {});

} // namespace talvo::platform
