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
// - the folder must hold a model the recogniser can use (resolveSpeechModel),
//   and the recogniser loads it once;
// - the model folder is then moved to the target with one rename (an earlier
//   folder there is set aside first and removed after).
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

// Loads a model once and throws (a SpeechError or a SpeechModelError) when it
// cannot be used; PocketSphinxSpeech::checkModel in the app.
using SpeechModelCheck = std::function<void(const SpeechModelFiles&)>;

// Reads the archive once: its size must be `size` (sizeMismatch) and its
// SHA-256 the hexadecimal `sha256` (checksumMismatch).
void verifySpeechArchive(const QString& archivePath, qint64 size, const QString& sha256,
                         const CancellationToken& token = {});

// Unpacks a tar (compressed or not) or zip archive into `folder`, which must
// exist and be empty. Throws unreadableArchive, unsafeArchive, tooLarge,
// writeFailed or cancelled; what it wrote stays for the caller to remove.
void unpackSpeechArchive(const QString& archivePath, const QString& folder, const SpeechArchiveLimits& limits,
                         const CancellationToken& token = {});

// The folder that holds a model: `folder` itself, or the one folder inside it
// when it holds nothing else; nothing when neither does.
std::optional<QString> speechModelRoot(const QString& folder);

// The model `folder` holds (as speechModelRoot finds it), loaded once by
// `check`. Throws notAModel or modelFailed.
SpeechModelFiles checkSpeechModelFolder(const QString& folder, const SpeechModelCheck& check);

// Unpacks, checks and moves the model into `target` (a folder that may not
// exist yet; its parent is created); an archive without a model fails with
// noModelInArchive. On any failure the target is as it was
// and the temporary folder is gone.
void installSpeechModel(const QString& archivePath, const QString& target, const SpeechArchiveLimits& limits,
                        const SpeechModelCheck& check, const CancellationToken& token = {});

// Removes the temporary and set-aside folders an installation into `target`
// left when a crash or a quit cut it off.
void removeInstallLeftovers(const QString& target);

} // namespace talvo::platform
