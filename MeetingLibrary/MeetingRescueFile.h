#pragma once

// A self-contained JSON snapshot of one meeting that could not be put into
// the meeting store, written beside its audio so that the next launch can
// rebuild it. When the complete snapshot cannot be written, a reduced one
// without the transcript segments is written instead; a complete snapshot
// already on disk is never replaced by a reduced one.

#include "Models/Meeting/TranscriptRecords.h"
#include "Support/Coding/Record.h"
#include "Support/SafeFiles.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace talvo::library {

// Why a rescue file could not be named or read.
class MeetingRescueFileError : public std::runtime_error {
public:
    enum class Kind {
        invalidIdentifier, // the meeting identifier is not a UUID
        read,              // the file could not be read
        decode,            // the file is not a rescue snapshot
    };

    MeetingRescueFileError(Kind kind, QString path, QString detail);

    Kind kind() const { return kind_; }
    const QString& path() const { return path_; }
    // An Italian sentence for the log.
    QString description() const;

private:
    Kind kind_;
    QString path_;
    QString detail_;
};

struct MeetingRescueFile {
    static constexpr const char* fileSuffix = ".rescue.json";
    static constexpr const char* reducedFileSuffix = ".rescue-reduced.json";

    qint64 version = 1; // not checked when reading
    QString id;         // the meeting's identifier; names the files
    QString title;
    Date startedAt;
    Date writtenAt;
    std::optional<double> durationSeconds;
    QList<meeting::TranscriptSegment> segments; // empty in a reduced snapshot
    QList<meeting::MeetingNote> notes;
    std::optional<QString> microphoneAudioPath;
    std::optional<QString> systemAudioPath;
    std::optional<QString> ownerSubject;
    std::optional<QString> templateKey;
    std::optional<bool> segmentsOmitted; // true in a reduced snapshot, absent in a complete one

    MeetingRescueFile() = default;
    // A complete snapshot of version 1.
    MeetingRescueFile(QString id, QString title, Date startedAt, Date writtenAt, std::optional<double> durationSeconds,
                      QList<meeting::TranscriptSegment> segments, QList<meeting::MeetingNote> notes,
                      std::optional<QString> microphoneAudioPath, std::optional<QString> systemAudioPath,
                      std::optional<QString> ownerSubject, std::optional<QString> templateKey);

    friend bool operator==(const MeetingRescueFile&, const MeetingRescueFile&) = default;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.durationSeconds, "durationSeconds");
        v(r.id, "id");
        v(r.microphoneAudioPath, "microphoneAudioPath");
        v(r.notes, "notes");
        v(r.ownerSubject, "ownerSubject");
        v(r.segments, "segments");
        v(r.segmentsOmitted, "segmentsOmitted");
        v(r.startedAt, "startedAt", DateCoding::iso8601);
        v(r.systemAudioPath, "systemAudioPath");
        v(r.templateKey, "templateKey");
        v(r.title, "title");
        v(r.version, "version");
        v(r.writtenAt, "writtenAt", DateCoding::iso8601);
    }

    // What a write achieved.
    class WriteOutcome {
    public:
        enum class Kind {
            full,              // the complete snapshot is at the ".rescue.json" name
            reduced,           // a reduced snapshot is at the ".rescue.json" name
            reducedBesideFull, // an earlier complete snapshot stays; the reduced one is at ".rescue-reduced.json"
            failed,            // nothing was written
        };

        static WriteOutcome full(QString path) { return WriteOutcome(Kind::full, std::move(path), {}, {}); }
        static WriteOutcome reduced(QString path) { return WriteOutcome(Kind::reduced, std::move(path), {}, {}); }
        static WriteOutcome reducedBesideFull(QString fullPath, QString reducedPath)
        {
            return WriteOutcome(Kind::reducedBesideFull, std::move(fullPath), std::move(reducedPath), {});
        }
        static WriteOutcome failed(QString description)
        {
            return WriteOutcome(Kind::failed, {}, {}, std::move(description));
        }

        Kind kind() const { return kind_; }
        // The file of `full` or `reduced`, the complete file of
        // `reducedBesideFull`, nothing for `failed`.
        std::optional<QString> path() const
        {
            return kind_ == Kind::failed ? std::nullopt : std::optional<QString>(path_);
        }
        // The reduced file of `reducedBesideFull`; empty otherwise.
        const QString& reducedPath() const { return reducedPath_; }
        // The description of the last failure, for `failed`.
        const QString& failure() const { return failure_; }
        // A snapshot with the transcript segments is on disk.
        bool hasFullCopy() const { return kind_ == Kind::full || kind_ == Kind::reducedBesideFull; }

        friend bool operator==(const WriteOutcome&, const WriteOutcome&) = default;

    private:
        WriteOutcome(Kind kind, QString path, QString reducedPath, QString failure)
            : kind_(kind), path_(std::move(path)), reducedPath_(std::move(reducedPath)), failure_(std::move(failure))
        {
        }

        Kind kind_;
        QString path_;
        QString reducedPath_;
        QString failure_;
    };

    // Writes bytes to a path; the app passes talvo::atomicWrite so that a
    // reader never sees half a file.
    using Writer = std::function<FileStatus(const QString& path, const QByteArray& bytes)>;

    // `folder`/<id>.rescue.json and `folder`/<id>.rescue-reduced.json. The
    // identifier must be a UUID; anything else is refused (logged, and
    // MeetingRescueFileError::invalidIdentifier thrown).
    static QString filePath(const QString& folder, const QString& id);
    static QString reducedFilePath(const QString& folder, const QString& id);

    // Writes this snapshot into `folder` (created with mode 0700), falling
    // back to the reduced form as described above. Never throws.
    WriteOutcome write(const QString& folder, const Writer& writer = atomicWrite) const;

    // Reads and decodes the file; throws MeetingRescueFileError.
    static MeetingRescueFile read(const QString& path);

    // The file's bytes: pretty-printed JSON, keys sorted at every level.
    // Throws EncodeError when a time or duration is not a finite number.
    QByteArray encoded() const;
};

} // namespace talvo::library

TALVO_DECLARE_JSON_CODEC(talvo::library::MeetingRescueFile)
