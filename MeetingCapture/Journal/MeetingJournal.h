#pragma once

// The crash-safe journal of one recording: its header, every final transcript
// segment, every note and note removal, appended as one JSON object a line to
// a file beside the audio tracks. Writing happens on the journal's own thread,
// in the order the appends were made; header and note lines reach the disk at
// once, segment lines within one sync interval. Reading back tolerates a torn
// last line, so a journal cut short by a crash still gives every line that
// made it to the disk.

#include "Models/Meeting/SpeakerRoster.h"
#include "Models/Meeting/TranscriptRecords.h"
#include "Support/Clock.h"
#include "Support/Coding/Record.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QThread;

namespace talvo::capture {

// Why a journal could not be opened or read back, or why a file name could
// not be made from an identifier.
class MeetingJournalError : public std::runtime_error {
public:
    enum class Kind {
        invalidIdentifier, // the meeting identifier is not a UUID
        createFolder,      // the folder of the journal could not be created
        createFile,        // the file was missing and could not be created
        open,              // the file could not be opened for appending
        repair,            // the line feed ending a torn last line could not be written
        read,              // the file could not be read back
    };

    MeetingJournalError(Kind kind, QString path, int code);

    Kind kind() const { return kind_; }
    const QString& path() const { return path_; }
    int code() const { return code_; } // errno, 0 when none applies
    // An Italian sentence for the log.
    QString description() const;

private:
    Kind kind_;
    QString path_;
    int code_;
};

enum class MeetingJournalLineKind { header, segment, note, noteRemoved };

inline const EnumTable<MeetingJournalLineKind>& enumTable(MeetingJournalLineKind)
{
    static const auto table = EnumTable<MeetingJournalLineKind>::strict({
        {MeetingJournalLineKind::header, "header"},
        {MeetingJournalLineKind::segment, "segment"},
        {MeetingJournalLineKind::note, "note"},
        {MeetingJournalLineKind::noteRemoved, "noteRemoved"},
    });
    return table;
}

class MeetingJournal {
public:
    static constexpr const char* fileSuffix = ".journal.jsonl";
    static constexpr const char* doneSuffix = ".journal.done";
    static constexpr int formatVersion = 1;
    static constexpr Duration defaultSyncInterval = std::chrono::seconds(5);

    // What the journal needs to rebuild a meeting.
    struct Header {
        QString id;
        QString title;
        Date startedAt; // written with whole seconds
        std::optional<QString> ownerSubject;
        std::optional<QString> ownerEmail;
        std::optional<QString> templateKey;
        meeting::SpeakerRoster roster;

        friend bool operator==(const Header&, const Header&) = default;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id");
            v(r.title, "title");
            v(r.startedAt, "startedAt", DateCoding::iso8601);
            v(r.ownerSubject, "ownerSubject");
            v(r.ownerEmail, "ownerEmail");
            v(r.templateKey, "templateKey");
            v(r.roster, "roster");
        }
    };

    // One line of the file. Only the payload of its kind is present.
    struct Line {
        using Kind = MeetingJournalLineKind;

        qint64 v = formatVersion; // read but not compared
        Kind kind = Kind::header;
        Date at;
        std::optional<Header> header;
        std::optional<meeting::CapturedSegment> segment;
        std::optional<meeting::MeetingNote> note;
        std::optional<QUuid> noteID;

        friend bool operator==(const Line&, const Line&) = default;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.at, "at", DateCoding::iso8601);
            v(r.header, "header");
            v(r.kind, "kind");
            v(r.note, "note");
            v(r.noteID, "noteID");
            v(r.segment, "segment");
            v(r.v, "v");
        }
    };

    // A journal read back.
    struct Contents {
        std::optional<Header> header;             // the last header line
        QList<meeting::CapturedSegment> segments; // every segment line, in file order
        QList<meeting::MeetingNote> notes;        // as they stand after every note and removal line
        QSet<QUuid> removedNoteIDs;               // removed and not written again afterwards
        std::optional<Date> lastEventAt;          // the latest "at" of the readable lines
        qint64 validLines = 0;
        qint64 skippedLines = 0;       // non-empty lines that did not decode
        bool hadTruncatedTail = false; // the bytes did not end with a line feed

        // No header, no segment, no note.
        bool isEmpty() const { return !header && segments.isEmpty() && notes.isEmpty(); }

        friend bool operator==(const Contents&, const Contents&) = default;
    };

    // Makes the data written to `fd` durable: 0 on success, -1 with errno set.
    // The app uses fdatasync; tests count the calls through this seam.
    using SyncFunction = std::function<int(int fd)>;

    // Creates the file at `path` (and its folder, mode 0700) or reopens it for
    // appending; a file whose last line was torn gets a line feed first.
    // `clock` stamps the lines and times the deferred sync; it must outlive
    // the journal. Throws MeetingJournalError.
    MeetingJournal(QString path, const Clock& clock, Duration syncInterval = defaultSyncInterval,
                   SyncFunction syncFile = {});
    // Syncs and closes the file if close() was not called.
    ~MeetingJournal();
    MeetingJournal(const MeetingJournal&) = delete;
    MeetingJournal& operator=(const MeetingJournal&) = delete;

    const QString& url() const { return path_; }

    // `folder`/<id>.journal.jsonl and `folder`/<id>.journal.done. The
    // identifier must be a UUID; anything else is refused (logged, and
    // MeetingJournalError::invalidIdentifier thrown).
    static QString journalURL(const QString& folder, const QString& id);
    static QString doneURL(const QString& folder, const QString& id);

    // Encode the line on the calling thread (any thread) and queue its
    // write; they never block on the disk. A line that cannot be encoded (a
    // time that is not a finite number) is logged and dropped alone.
    void appendHeader(const Header& header);
    void appendSegment(const meeting::CapturedSegment& segment);
    void appendNote(const meeting::MeetingNote& note);
    void appendNoteRemoved(const QUuid& noteID);

    // Wait until every line queued before is written and synced. Never call
    // them from the journal's own thread.
    void flush();
    // Also closes the file: later appends write nothing.
    void close();
    // Queues a sync without waiting.
    void sync();

    // Successful syncs, and failed writes plus failed syncs; both wait for
    // the lines queued before.
    qint64 syncCount() const;
    qint64 writeFailures() const;

    // The contents of the file at `path`; throws MeetingJournalError::read
    // only when the file cannot be read.
    static Contents read(const QString& path);
    // The contents of journal bytes already in memory. Never throws.
    static Contents contents(const QByteArray& bytes);

    class Writer;

private:
    void enqueue(const Line& line, bool syncAtOnce);

    QString path_;
    const Clock& clock_;
    std::unique_ptr<QThread> thread_;
    Writer* writer_ = nullptr; // lives on thread_
};

} // namespace talvo::capture

TALVO_DECLARE_JSON_CODEC(talvo::capture::MeetingJournal::Header)
TALVO_DECLARE_JSON_CODEC(talvo::capture::MeetingJournal::Line)
