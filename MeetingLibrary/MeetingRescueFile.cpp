/*
 * Saves one meeting's snapshot as JSON and loads it back, giving up the transcript segments when
 * the complete form cannot be written. A write settles both file names from the identifier, tries
 * the complete snapshot, and on failure strips a copy of its segments and looks at what is already
 * on disk to choose the name that copy takes. Bytes go out through the injected writer, while
 * reading and removing an old reduced copy use the file system directly. Naming and reading throw;
 * a write turns those errors into its outcome.
 */
#include "MeetingLibrary/MeetingRescueFile.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/SortedJson.h"
#include "Support/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace talvo::library {

using meeting::MeetingNote;
using meeting::TranscriptSegment;

TALVO_LOG_CATEGORY(lcMeetingRescueFile, "MeetingRescueFile")

MeetingRescueFileError::MeetingRescueFileError(Kind kind, QString path, QString detail)
    : std::runtime_error("errore del file di recupero"), kind_(kind), path_(std::move(path)), detail_(std::move(detail))
{
}

QString MeetingRescueFileError::description() const
{
    // For invalidIdentifier, path_ holds the refused identifier rather than a path, and detail_ is
    // empty.
    switch (kind_) {
    case Kind::invalidIdentifier:
        return QStringLiteral("Identificativo della riunione non valido per il file di recupero: «%1»").arg(path_);
    case Kind::read:
        return QStringLiteral("Impossibile leggere il file di recupero «%1»: %2").arg(path_, detail_);
    case Kind::decode:
        return QStringLiteral("File di recupero non valido «%1»: %2").arg(path_, detail_);
    }
    return {};
}

// version and segmentsOmitted keep their member defaults, 1 and absent; write() sets the flag only
// on its stripped copy.
MeetingRescueFile::MeetingRescueFile(QString id, QString title, Date startedAt, Date writtenAt,
                                     std::optional<double> durationSeconds, QList<TranscriptSegment> segments,
                                     QList<MeetingNote> notes, std::optional<QString> microphoneAudioPath,
                                     std::optional<QString> systemAudioPath, std::optional<QString> ownerSubject,
                                     std::optional<QString> templateKey)
    : id(std::move(id))
    , title(std::move(title))
    , startedAt(startedAt)
    , writtenAt(writtenAt)
    , durationSeconds(durationSeconds)
    , segments(std::move(segments))
    , notes(std::move(notes))
    , microphoneAudioPath(std::move(microphoneAudioPath))
    , systemAudioPath(std::move(systemAudioPath))
    , ownerSubject(std::move(ownerSubject))
    , templateKey(std::move(templateKey))
{
}

namespace {

QString namedFile(const QString& folder, const QString& id, const char* suffix)
{
    // The identifier becomes part of a file name, so it is checked before it is joined to the
    // folder: text such as "../x" would otherwise name a file outside it.
    if (!isValidIdentifier(id)) {
        const MeetingRescueFileError error(MeetingRescueFileError::Kind::invalidIdentifier, id, {});
        qCCritical(lcMeetingRescueFile).noquote() << error.description();
        throw error;
    }
    return QDir(folder).filePath(id + QLatin1String(suffix));
}

// The writer's verdict as a description; a writer that throws counts as failed.
std::optional<QString> attempt(const MeetingRescueFile::Writer& writer, const QString& path, const QByteArray& bytes)
{
    try {
        const FileStatus status = writer(path, bytes);
        if (status.ok())
            return std::nullopt;
        return status.error().description();
    } catch (const std::exception& error) {
        // An empty Writer ends here too, because calling it throws std::bad_function_call.
        return QString::fromUtf8(error.what());
    }
}

} // namespace

QString MeetingRescueFile::filePath(const QString& folder, const QString& id)
{
    return namedFile(folder, id, fileSuffix);
}

QString MeetingRescueFile::reducedFilePath(const QString& folder, const QString& id)
{
    return namedFile(folder, id, reducedFileSuffix);
}

QByteArray MeetingRescueFile::encoded() const
{
    QByteArray bytes = writeSortedPrettyJson(encodeJsonValue(*this));
    bytes += '\n';
    return bytes;
}

MeetingRescueFile::WriteOutcome MeetingRescueFile::write(const QString& folder, const Writer& writer) const
{
    QString completePath;
    QString reducedPath;
    // Both names are settled before the disk is touched, so a refused identifier ends as a failed
    // outcome without the folder being created.
    try {
        completePath = filePath(folder, id);
        reducedPath = reducedFilePath(folder, id);
    } catch (const MeetingRescueFileError& error) {
        return WriteOutcome::failed(error.description());
    }

    // The complete snapshot first. Its failure is not reported: only the
    // reduced attempt's failure is, when that one fails too.
    bool folderReady = true;
    // Without the folder the complete attempt is skipped, but the reduced one below still runs, so
    // that the outcome carries the writer's own error.
    if (const FileStatus status = ensureDirectory(folder); !status) {
        folderReady = false;
        qCWarning(lcMeetingRescueFile).noquote() << status.error().description();
    }
    if (folderReady) {
        std::optional<QString> failure;
        QByteArray bytes;
        try {
            bytes = encoded();
        } catch (const EncodeError& error) {
            failure = QStringLiteral("Snapshot non codificabile in %1: %2")
                          .arg(error.path(), QString::fromUtf8(error.what()));
        }
        // After an encoding error the bytes are empty, and writing them would put an empty file
        // under the complete name.
        if (!failure)
            failure = attempt(writer, completePath, bytes);
        if (!failure) {
            QFile::remove(reducedPath); // a stale reduced copy must not outlive the complete one
            return WriteOutcome::full(completePath);
        }
        qCWarning(lcMeetingRescueFile).noquote()
            << QStringLiteral("File di recupero intero non scritto per la riunione %1: %2").arg(id, *failure);
    }

    // The copy keeps the notes and all other fields. The flag is what later tells a reduced
    // snapshot from a complete one whose meeting simply had no segments.
    MeetingRescueFile reduced = *this;
    reduced.segments.clear();
    reduced.segmentsOmitted = true;

    // An earlier complete snapshot on disk is worth more than this reduced one.
    bool completeOnDisk = false;
    try {
        // An absent flag differs from true, so a file without it counts as complete and the
        // reduced copy goes beside it. A file flagged true is overwritten in place. A missing file
        // makes read() throw, which leaves completeOnDisk false and selects the complete name.
        completeOnDisk = read(completePath).segmentsOmitted != true;
    } catch (const MeetingRescueFileError&) {
    }
    const QString target = completeOnDisk ? reducedPath : completePath;

    QByteArray bytes;
    try {
        bytes = reduced.encoded();
    } catch (const EncodeError& error) {
        return WriteOutcome::failed(QStringLiteral("Snapshot ridotto non codificabile in %1: %2")
                                        .arg(error.path(), QString::fromUtf8(error.what())));
    }
    if (const auto failure = attempt(writer, target, bytes))
        return WriteOutcome::failed(*failure);
    return completeOnDisk ? WriteOutcome::reducedBesideFull(completePath, reducedPath)
                          : WriteOutcome::reduced(completePath);
}

MeetingRescueFile MeetingRescueFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw MeetingRescueFileError(MeetingRescueFileError::Kind::read, path, file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got without signalling a fault, so the error state is checked
    // afterwards; a partial read would otherwise be reported as a decoding error.
    if (file.error() != QFileDevice::NoError)
        throw MeetingRescueFileError(MeetingRescueFileError::Kind::read, path, file.errorString());
    try {
        return decodeJson<MeetingRescueFile>(bytes);
    } catch (const DecodeError& error) {
        throw MeetingRescueFileError(MeetingRescueFileError::Kind::decode, path,
                                     error.path().isEmpty() ? error.message()
                                                            : error.path() + QStringLiteral(": ") + error.message());
    }
}

} // namespace talvo::library

TALVO_DEFINE_JSON_CODEC(talvo::library::MeetingRescueFile)
