/*
 * Keeps a meeting's journal as one JSON object per line, appended to a file, and reads it back
 * into its header, segments and notes. The append methods encode on the caller's thread and queue
 * the bytes to Writer, which owns the descriptor and does the writing and syncing on a thread of
 * its own. Headers and notes are synced at once, segments by a shared deferred sync. A line counts
 * only once its line feed is there: the constructor, Writer and contents() all rely on that to
 * keep a line cut short from spoiling its neighbours. After close(), further lines are dropped.
 */
#include "MeetingCapture/Journal/MeetingJournal.h"

#include "Support/AppIdentity.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/SortedJson.h"
#include "Support/Log.h"
#include "Support/SafeFiles.h"
#include "Support/TextRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvo::capture {

using meeting::CapturedSegment;
using meeting::MeetingNote;

TALVO_LOG_CATEGORY(lcMeetingJournal, "MeetingJournal")

namespace {

// Returns -1 with errno set on failure. The mode matters only with O_CREAT, and O_CLOEXEC keeps
// the descriptor out of programs started later.
int openRetrying(const QByteArray& path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes every byte unless the system refuses; on failure errno is set and
// `written` tells how far it got.
bool writeAll(int fd, const char* data, qsizetype size, qsizetype& written)
{
    written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, static_cast<size_t>(size - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // The system may take part of the data: of 100 bytes with 60 accepted, the next round
        // offers the remaining 40.
        written += n;
    }
    return true;
}

QString identifierFileName(const QString& folder, const QString& id, const char* suffix)
{
    // Checked before any path is built. The error carries the id in place of a path and no system
    // code, which is why description() words this kind separately.
    if (!isValidIdentifier(id)) {
        qCCritical(lcMeetingJournal).noquote()
            << QStringLiteral("Identificativo della riunione non valido per il diario: «%1»").arg(id);
        throw MeetingJournalError(MeetingJournalError::Kind::invalidIdentifier, id, 0);
    }
    return QDir(folder).filePath(id + QLatin1String(suffix));
}

} // namespace

// ------------------------------------------------------------------ errors

MeetingJournalError::MeetingJournalError(Kind kind, QString path, int code)
    : std::runtime_error("errore del diario della riunione"), kind_(kind), path_(std::move(path)), code_(code)
{
}

QString MeetingJournalError::description() const
{
    QString sentence;
    switch (kind_) {
    case Kind::invalidIdentifier:
        return QStringLiteral("Identificativo della riunione non valido: «%1»").arg(path_);
    case Kind::createFolder:
        sentence = QStringLiteral("Impossibile creare la cartella del diario «%1»");
        break;
    case Kind::createFile:
        sentence = QStringLiteral("Impossibile creare il diario «%1»");
        break;
    case Kind::open:
        sentence = QStringLiteral("Impossibile aprire il diario «%1»");
        break;
    case Kind::repair:
        sentence = QStringLiteral("Impossibile chiudere l'ultima riga interrotta del diario «%1»");
        break;
    case Kind::read:
        sentence = QStringLiteral("Impossibile leggere il diario «%1»");
        break;
    }
    // The path goes in before the system's text is added, so a percent sign in that text is not
    // taken for a placeholder. Code 0 means there is no such text.
    sentence = sentence.arg(path_);
    if (code_ != 0)
        sentence += QStringLiteral(": ") + systemErrorText(code_);
    return sentence;
}

// ------------------------------------------------------------------ writer

// Everything that touches the file lives here, on the journal's thread.
class MeetingJournal::Writer : public QObject {
public:
    // Takes over the descriptor: closeFile() closes it, at the latest from the destructor.
    Writer(int fd, const Clock& clock, Duration interval, SyncFunction syncFile)
        : fd_(fd), clock_(clock), interval_(interval), syncFile_(std::move(syncFile))
    {
    }

    ~Writer() override { closeFile(); }

    void write(const QByteArray& bytes, bool syncAtOnce)
    {
        // A line that arrives after closeFile() is dropped without a log entry and is not counted
        // as a failure.
        if (fd_ < 0)
            return;
        // A line cut short by an earlier failed write must not swallow this one.
        const QByteArray data = tornTail_ ? QByteArray(1, '\n') + bytes : bytes;
        // If a line broke off after 5 bytes, the next one goes out with a line feed in front: the
        // 5 bytes become a line of their own that contents() skips, and the new line stays
        // readable.
        qsizetype written = 0;
        if (!writeAll(fd_, data.constData(), data.size(), written)) {
            // Saved first, since logging may change errno.
            const int code = errno;
            ++writeFailures_;
            // With nothing written the file still ends as it did, so tornTail_ keeps its value. If
            // only the leading line feed got through, the flag stays set and the next line adds
            // another; contents() ignores the empty line.
            if (written > 0) {
                dirty_ = true;
                tornTail_ = true;
            }
            // A full disk fails every line, some a second: one line for
            // the outage, and one with its count when writes work again.
            if (linesLostInOutage_++ == 0)
                qCCritical(lcMeetingJournal).noquote()
                    << QStringLiteral("Scrittura del diario fallita: %1 %2").arg(systemErrorText(code)).arg(code);
            return;
        }
        if (linesLostInOutage_ > 0)
            qCInfo(lcMeetingJournal).noquote()
                << QStringLiteral("Il diario accetta di nuovo scritture: %1 righe non scritte")
                       .arg(std::exchange(linesLostInOutage_, 0));
        tornTail_ = false;
        dirty_ = true;
        if (syncAtOnce)
            syncNow();
        else
            scheduleSync();
    }

    void syncNow()
    {
        // Nothing new since the last sync means no disk work, as when the deferred timer fires
        // after a note has already synced everything.
        if (!dirty_ || fd_ < 0)
            return;
        // On failure dirty_ stays set, so the next sync tries again. No retry is scheduled here.
        if (syncFile_(fd_) != 0) {
            const int code = errno;
            ++writeFailures_;
            qCCritical(lcMeetingJournal).noquote()
                << QStringLiteral("Sincronizzazione del diario fallita: %1 %2").arg(systemErrorText(code)).arg(code);
            return;
        }
        dirty_ = false;
        ++syncCount_;
    }

    void closeFile()
    {
        if (fd_ < 0)
            return;
        // Synced while the descriptor is still open; afterwards -1 turns write() and syncNow()
        // into no-ops, so closing twice is harmless.
        syncNow();
        timer_.cancel();
        syncScheduled_ = false;
        ::close(fd_); // a close error changes nothing for the lines already synced
        fd_ = -1;
    }

    qint64 syncCount() const { return syncCount_; }
    qint64 writeFailures() const { return writeFailures_; }

private:
    // At most one deferred sync is pending: a burst of segments costs one.
    void scheduleSync()
    {
        // A later segment does not push the timer back, so steady speech cannot postpone the sync:
        // with an interval of 5 s, segments at 0, 2 and 4 s share the sync at 5 s.
        if (syncScheduled_)
            return;
        syncScheduled_ = true;
        timer_ = clock_.after(interval_, this, [this] {
            syncScheduled_ = false;
            syncNow();
        });
    }

    // Below 0 once closed.
    int fd_;
    const Clock& clock_;
    Duration interval_;
    SyncFunction syncFile_;
    // Bytes have reached the file, even part of a line, since the last successful sync.
    bool dirty_ = false;
    bool syncScheduled_ = false;
    // The file may end in the middle of a line because a write failed partway.
    bool tornTail_ = false;
    qint64 syncCount_ = 0;
    // Failed writes and failed syncs together; lines arriving after the close are not included.
    qint64 writeFailures_ = 0;
    qint64 linesLostInOutage_ = 0; // lines not written since the last one that was
    TimerHandle timer_;
};

// ------------------------------------------------------------------ journal

MeetingJournal::MeetingJournal(QString path, const Clock& clock, Duration syncInterval, SyncFunction syncFile)
    : path_(std::move(path)), clock_(clock)
{
    if (!syncFile)
        syncFile = [](int fd) { return ::fdatasync(fd); };

    const QString folder = QFileInfo(path_).absolutePath();
    if (const FileStatus status = ensureDirectory(folder); !status)
        throw MeetingJournalError(MeetingJournalError::Kind::createFolder, folder, status.error().code);

    const QByteArray nativePath = QFile::encodeName(path_);
    struct stat info {};
    if (::stat(nativePath.constData(), &info) != 0) {
        // O_EXCL makes the creation fail if the file has appeared since the stat, and EEXIST is
        // then accepted: its contents are kept and appended to. Mode 0600 leaves it readable by
        // its owner alone. The folder is synced after a creation so that the new name survives a
        // power loss too.
        const int created = openRetrying(nativePath, O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (created < 0 && errno != EEXIST)
            throw MeetingJournalError(MeetingJournalError::Kind::createFile, path_, errno);
        if (created >= 0) {
            ::close(created);
            (void)talvo::syncFolder(folder);
        }
    }

    // With O_APPEND each write lands at the current end of the file, so nothing has to track a
    // position.
    const int fd = openRetrying(nativePath, O_WRONLY | O_APPEND);
    if (fd < 0)
        throw MeetingJournalError(MeetingJournalError::Kind::open, path_, errno);

    // A crashed run may have left half a line: end it, so the next line
    // starts on its own and the broken one stays a separate, unreadable line.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        // A second descriptor, because the journal's own is write-only and cannot read the last
        // byte. If it cannot be opened, the check is skipped and the journal still opens.
        const int reader = openRetrying(nativePath, O_RDONLY);
        if (reader >= 0) {
            char last = '\n';
            const bool readLast = ::pread(reader, &last, 1, info.st_size - 1) == 1;
            ::close(reader);
            if (readLast && last != '\n') {
                qsizetype written = 0;
                if (!writeAll(fd, "\n", 1, written)) {
                    // Taken before the close, which may overwrite errno. The descriptor is closed
                    // by hand because no Writer owns it yet and the destructor does not run when a
                    // constructor throws.
                    const int code = errno;
                    ::close(fd);
                    throw MeetingJournalError(MeetingJournalError::Kind::repair, path_, code);
                }
            }
        }
    }

    thread_ = std::make_unique<QThread>();
    thread_->setObjectName(QLatin1String(bundleIdentifier) + QStringLiteral(".journal"));
    // Created without a parent, since Qt does not move an object that has one to another thread;
    // the destructor deletes it instead.
    writer_ = new Writer(fd, clock_, syncInterval, std::move(syncFile));
    writer_->moveToThread(thread_.get());
    thread_->start(QThread::LowPriority);
}

MeetingJournal::~MeetingJournal()
{
    // The order matters: close() needs the thread's event loop to run the queued lines and the
    // final sync, quit() ends that loop, and the writer may be deleted from here only after wait()
    // has returned.
    close();
    thread_->quit();
    thread_->wait();
    delete writer_;
}

QString MeetingJournal::journalURL(const QString& folder, const QString& id)
{
    return identifierFileName(folder, id, fileSuffix);
}

QString MeetingJournal::doneURL(const QString& folder, const QString& id)
{
    return identifierFileName(folder, id, doneSuffix);
}

void MeetingJournal::enqueue(const Line& line, bool syncAtOnce)
{
    QByteArray bytes;
    try {
        // Encoded here, so the queue holds finished bytes and later changes to the caller's data
        // cannot reach them. A line that fails to encode is logged and dropped, and
        // writeFailures() does not count it.
        bytes = writeSortedJson(encodeJsonValue(line));
    } catch (const EncodeError&) {
        qCCritical(lcMeetingJournal).noquote() << QStringLiteral("Riga del diario non codificabile (%1)")
                                                      .arg(QLatin1String(enumTable(line.kind).wire(line.kind)));
        return;
    }
    // The mark of a complete line: contents() does not decode what follows the last line feed.
    bytes += '\n';
    Writer* writer = writer_;
    // Returns without waiting for the disk. Calls queued from one thread run in the order they
    // were made, which keeps a note ahead of its removal.
    QMetaObject::invokeMethod(
        writer, [writer, bytes = std::move(bytes), syncAtOnce] { writer->write(bytes, syncAtOnce); },
        Qt::QueuedConnection);
}

void MeetingJournal::appendHeader(const Header& header)
{
    Line line;
    line.kind = Line::Kind::header;
    line.at = clock_.now();
    line.header = header;
    enqueue(line, true);
}

void MeetingJournal::appendSegment(const CapturedSegment& segment)
{
    Line line;
    line.kind = Line::Kind::segment;
    // The time of the call, not of the write, so a busy disk does not shift it.
    line.at = clock_.now();
    line.segment = segment;
    // Not synced at once: segments wait for the deferred sync, and a power loss can cost those
    // since the last one.
    enqueue(line, false);
}

void MeetingJournal::appendNote(const MeetingNote& note)
{
    Line line;
    line.kind = Line::Kind::note;
    line.at = clock_.now();
    line.note = note;
    enqueue(line, true);
}

void MeetingJournal::appendNoteRemoved(const QUuid& noteID)
{
    Line line;
    line.kind = Line::Kind::noteRemoved;
    line.at = clock_.now();
    line.noteID = noteID;
    enqueue(line, true);
}

namespace {

// Runs `work` on the writer's thread and waits for it; on that thread itself
// it runs at once, since waiting there could never end.
template <class Work>
void runOnWriter(QObject* writer, Work&& work)
{
    if (writer->thread() == QThread::currentThread())
        work();
    else
        QMetaObject::invokeMethod(writer, std::forward<Work>(work), Qt::BlockingQueuedConnection);
}

} // namespace

void MeetingJournal::flush()
{
    Writer* writer = writer_;
    // Queued behind the lines this thread appended earlier, so they are written before the sync.
    // Failures do not reach the caller; they show in the log and in writeFailures().
    runOnWriter(writer, [writer] { writer->syncNow(); });
}

void MeetingJournal::close()
{
    Writer* writer = writer_;
    // Lines this thread queued earlier still go into the file, since the close waits its turn
    // behind them.
    runOnWriter(writer, [writer] { writer->closeFile(); });
}

void MeetingJournal::sync()
{
    Writer* writer = writer_;
    // The same sync as flush(), without waiting for it to finish.
    QMetaObject::invokeMethod(
        writer, [writer] { writer->syncNow(); }, Qt::QueuedConnection);
}

qint64 MeetingJournal::syncCount() const
{
    qint64 count = 0;
    Writer* writer = writer_;
    // Read on the writer's thread, so the counter needs no lock and takes in the caller's earlier
    // lines. The reference to count is valid because the call blocks until it has been filled.
    runOnWriter(writer, [writer, &count] { count = writer->syncCount(); });
    return count;
}

qint64 MeetingJournal::writeFailures() const
{
    qint64 count = 0;
    Writer* writer = writer_;
    runOnWriter(writer, [writer, &count] { count = writer->writeFailures(); });
    return count;
}

// ------------------------------------------------------------------ reading back

MeetingJournal::Contents MeetingJournal::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw MeetingJournalError(MeetingJournalError::Kind::read, path, errno);
    // The whole file is loaded at once. An error partway throws rather than passing a shortened
    // journal off as complete.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw MeetingJournalError(MeetingJournalError::Kind::read, path, errno);
    return contents(bytes);
}

MeetingJournal::Contents MeetingJournal::contents(const QByteArray& bytes)
{
    Contents result;
    qsizetype start = 0;
    for (;;) {
        // For "A\nB\nC" the pieces A and B are decoded and C sets hadTruncatedTail; for "A\nB\n",
        // or no bytes at all, the flag stays false.
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            // What follows the last line feed is a line still being written
            // when the program stopped: never decoded.
            result.hadTruncatedTail = start < bytes.size();
            break;
        }
        const QByteArray piece = bytes.sliced(start, end - start);
        start = end + 1;
        // Empty lines come from repairs and count neither as valid nor as skipped.
        if (piece.isEmpty())
            continue;

        Line line;
        try {
            line = decodeJson<Line>(piece);
        } catch (const std::exception&) {
            // One unreadable line costs only itself; reading goes on with the next.
            ++result.skippedLines;
            continue;
        }
        ++result.validLines;
        // Keeps the latest time rather than the last line's: if the clock was set back, 10:05
        // followed by 10:03 leaves 10:05.
        if (!result.lastEventAt || line.at >= *result.lastEventAt)
            result.lastEventAt = line.at;

        switch (line.kind) {
        // A later header replaces an earlier one. Here and below, a line without the part its kind
        // calls for counts as valid but changes nothing.
        case Line::Kind::header:
            if (line.header)
                result.header = std::move(line.header);
            break;
        case Line::Kind::segment:
            if (line.segment)
                result.segments.append(std::move(*line.segment));
            break;
        case Line::Kind::note:
            if (line.note) {
                // Lines are replayed in file order, so a note written again after its removal is
                // back. A known id is replaced in its old position, which keeps an edited note
                // from moving to the end.
                result.removedNoteIDs.remove(line.note->id);
                auto existing = std::find_if(result.notes.begin(), result.notes.end(),
                                             [&](const MeetingNote& note) { return note.id == line.note->id; });
                if (existing != result.notes.end())
                    *existing = std::move(*line.note);
                else
                    result.notes.append(std::move(*line.note));
            }
            break;
        case Line::Kind::noteRemoved:
            if (line.noteID) {
                result.notes.removeIf([&](const MeetingNote& note) { return note.id == *line.noteID; });
                // The id is kept even if no such note was read, as when the note's own line was
                // unreadable.
                result.removedNoteIDs.insert(*line.noteID);
            }
            break;
        }
    }
    return result;
}

} // namespace talvo::capture

// enqueue() encodes lines and contents() decodes them through these codecs, so a change to the
// fields of either type also affects journals already on disk.
TALVO_DEFINE_JSON_CODEC(talvo::capture::MeetingJournal::Header)
TALVO_DEFINE_JSON_CODEC(talvo::capture::MeetingJournal::Line)
