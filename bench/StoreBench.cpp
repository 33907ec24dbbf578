// Opening the meeting library and listing it as the library window does, on
// a store of 10,000 meetings with realistic transcripts. Reports the time of
// each step and the peak resident memory of the process. The store is built
// once per run in a temporary folder (TALVO_BENCH_SEGMENTS sets the segments
// per meeting, 150 by default: about half an hour of conversation;
// TALVO_BENCH_STORE_FOLDER keeps it in a folder of one's own for later runs).
//
// Beside the listing, the same columns read through the plain SQLite C API
// (also taken in turn with the listing, for their ratio: the goal is at most
// 1.1x, BM_ListingOverPlainSqlite judges it on the medians), and the open and
// the first listing of a process each timed in a fresh child process
// (nothing of the store cached in it), as at a launch: with the store's file
// in the system's cache, and with its pages dropped from it first, as after
// a restart of the machine.
//
// The checkpoint of a meeting being recorded, on a store of its own: one
// checkpoint of a transcript of 10,000 turns (what the main thread spends on
// it, turns assembled from the captured segments included), and the stop of a
// 1-minute and of a 120-minute meeting checkpointed every 30 s, from the
// finishing mark to the completed meeting saved.
//
// A save while the search index's words are added to a library from before
// their table, beside the same fill with FTS5's automatic merging.
//
// On a library of 2,000 meetings of 40 turns with notes, as a user's year:
// the check of its whole file that follows every launch (on a thread of its
// own), and the reading back of its meetings once the table's first page is
// damaged (the main thread's share, the rows brought into the fresh store, apart).

#include "BenchLibrary.h"
#include "BenchmarkFlags.h"
#include "MeetingCapture/Transcript/TranscriptAssembler.h"
#include "MeetingLibrary/ListedMeeting.h"
#include "MeetingLibrary/LiveMeetingRecord.h"
#include "MeetingLibrary/MeetingSchema.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/MeetingTextIndex.h"
#include "MeetingLibrary/Store/Sqlite.h"
#include "MeetingLibrary/StoreIntegrityCheck.h"
#include "MeetingLibrary/StoreSalvage.h"
#include "MeetingLibrary/TranscriptWordsFill.h"
#include "Support/Clock.h"
#include "Support/HeapMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

using namespace talvo;
using namespace talvo::library;

namespace {

constexpr int kMeetings = benchLibraryMeetings;

struct Fixture {
    QTemporaryDir folder;
    MeetingStoreLocation location = benchLibraryLocation(folder);
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

// What the library window lists: every meeting not being captured.
QList<ListedMeeting> listLibrary(MeetingStore& store)
{
    return ListedMeeting::excludingCaptureInProgress(store.mainContext().fetchListing());
}

double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_OpenStore(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        auto store = MeetingStore::open(f.location, Date::fromSecondsSince1970(1714557600.0));
        benchmark::DoNotOptimize(store.get());
    }
    state.counters["peakMiB"] = peakResidentMiB();
}

void BM_ListLibrary(benchmark::State& state)
{
    Fixture& f = fixture();
    auto store = MeetingStore::open(f.location, Date::fromSecondsSince1970(1714557600.0));
    for (auto _ : state) {
        const QList<ListedMeeting> rows = listLibrary(*store);
        if (rows.size() != kMeetings)
            state.SkipWithError("list incomplete");
        benchmark::DoNotOptimize(rows.constData());
    }
    state.counters["meetings"] = kMeetings;
    state.counters["peakMiB"] = peakResidentMiB();
}

// What the trash's purge reads at every launch: the listing of the meetings
// in the trash (the library's ones are not), beside the whole listing above
// that it read until it had a listing of its own.
void BM_ListTrash(benchmark::State& state)
{
    Fixture& f = fixture();
    auto store = MeetingStore::open(f.location, Date::fromSecondsSince1970(1714557600.0));
    qsizetype trashed = 0;
    for (auto _ : state) {
        const QList<ListedMeeting> rows = store->mainContext().fetchTrashListing();
        trashed = rows.size();
        benchmark::DoNotOptimize(rows.constData());
    }
    state.counters["trashed"] = double(trashed);
}

// The listing as full records, as the window read it before the listed
// record: a StoredMeeting per meeting with every small value.
void BM_ListLibraryAsRecords(benchmark::State& state)
{
    Fixture& f = fixture();
    auto store = MeetingStore::open(f.location, Date::fromSecondsSince1970(1714557600.0));
    for (auto _ : state) {
        const QList<StoredMeetingPtr> meetings =
            StoredMeeting::excludingCaptureInProgress(store->mainContext().fetchAll());
        if (meetings.size() != kMeetings)
            state.SkipWithError("list incomplete");
        benchmark::DoNotOptimize(meetings.constData());
    }
}

// A read-only connection of the C API alone to the store, with the store's
// own page cache, so that both listings read the same pages from memory.
sqlite3* openPlainConnection(const Fixture& f)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(f.location.storeURL()).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_exec(db, "PRAGMA cache_size = -20000", nullptr, nullptr, nullptr);
    return db;
}

// The listed columns of every meeting through the C API alone, from the same
// index: the floor for any listing. Returns the rows read.
int plainSqliteListing(sqlite3* db)
{
    static const QByteArray sql = QByteArray("SELECT rowid, ") + schema::listedColumnList() + " FROM "
        + schema::tableName + " INDEXED BY " + schema::listingIndexName;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    int rows = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        const int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_TEXT:
                bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, c));
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(statement, c));
                break;
            default:
                benchmark::DoNotOptimize(sqlite3_column_int64(statement, c));
                break;
            }
        }
    }
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(bytes);
    return rows;
}

void BM_PlainSqliteListing(benchmark::State& state)
{
    sqlite3* db = openPlainConnection(fixture());
    if (!db) {
        state.SkipWithError("store cannot be opened");
        return;
    }
    for (auto _ : state) {
        if (plainSqliteListing(db) != kMeetings)
            state.SkipWithError("list incomplete");
    }
    sqlite3_close_v2(db);
}

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The library's listing and the plain C API's, taken in turn: a change of
// the machine's load weighs on both alike, which two cases run one after the
// other cannot promise. Reports each median and their ratio; the listing's
// time includes freeing the listing before it, as the window's does.
void BM_ListingOverPlainSqlite(benchmark::State& state)
{
    Fixture& f = fixture();
    auto store = MeetingStore::open(f.location, Date::fromSecondsSince1970(1714557600.0));
    sqlite3* db = openPlainConnection(f);
    if (!db) {
        state.SkipWithError("store cannot be opened");
        return;
    }
    std::vector<double> listing;
    std::vector<double> plain;
    QList<ListedMeeting> shown = listLibrary(*store);
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        shown = listLibrary(*store);
        listing.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        timer.start();
        const int rows = plainSqliteListing(db);
        plain.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (shown.size() != kMeetings || rows != kMeetings)
            state.SkipWithError("list incomplete");
    }
    sqlite3_close_v2(db);
    const double ratio = medianOf(plain) > 0 ? medianOf(listing) / medianOf(plain) : 0;
    state.counters["listingMs"] = medianOf(listing);
    state.counters["plainMs"] = medianOf(plain);
    state.counters["ratio"] = ratio;
    state.SetLabel(ratio <= 1.1 ? "goal at most 1.1x: met" : "goal at most 1.1x: NOT met");
}

// ---- a launch, timed in a fresh process

// In the child: the one step asked for, timed, printed in milliseconds.
int runLaunchStep(const QString& step, const QString& directory)
{
    MeetingStoreLocation location;
    location.directory = directory;
    QElapsedTimer timer;
    timer.start();
    auto store = MeetingStore::open(location, Date::fromSecondsSince1970(1714557600.0));
    const qint64 openNs = timer.nsecsElapsed();
    if (step == QLatin1String("open")) {
        std::printf("%.3f\n", static_cast<double>(openNs) / 1e6);
        return store->outcome().kind == MeetingStoreOutcome::Kind::opened ? 0 : 1;
    }
    timer.restart();
    const QList<ListedMeeting> rows = listLibrary(*store);
    const qint64 listNs = timer.nsecsElapsed();
    std::printf("%.3f\n", static_cast<double>(listNs) / 1e6);
    return rows.size() == kMeetings ? 0 : 1;
}

// Drops the store's pages from the system's file cache, as a restart of the
// machine would: what a launch then reads comes from the disk.
bool evictFromFileCache(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    ::fdatasync(file.handle()); // only pages already on disk can be dropped
    return ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_DONTNEED) == 0;
}

void timeInFreshProcess(benchmark::State& state, const char* step, bool coldFileCache = false)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        if (coldFileCache && !evictFromFileCache(f.location.storeURL())) {
            state.SkipWithError("file cache cannot be dropped");
            return;
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--launch-step=%1").arg(QLatin1String(step)), f.location.directory});
        bool ok = false;
        double ms = 0;
        if (child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
            ms = child.readAllStandardOutput().trimmed().toDouble(&ok);
        if (!ok) {
            state.SkipWithError("child process failed");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_OpenInFreshProcess(benchmark::State& state) { timeInFreshProcess(state, "open"); }
void BM_FirstListingInFreshProcess(benchmark::State& state) { timeInFreshProcess(state, "first-listing"); }
void BM_OpenInFreshProcessColdFileCache(benchmark::State& state) { timeInFreshProcess(state, "open", true); }
void BM_FirstListingInFreshProcessColdFileCache(benchmark::State& state)
{
    timeInFreshProcess(state, "first-listing", true);
}

void BM_OpenThenOpenOneTranscript(benchmark::State& state)
{
    Fixture& f = fixture();
    auto store = MeetingStore::open(f.location, Date::fromSecondsSince1970(1714557600.0));
    const QList<StoredMeetingPtr> meetings = store->mainContext().fetchAll();
    qsizetype next = 0;
    for (auto _ : state) {
        // The detail view of one meeting: its transcript is read only now.
        const auto segments = meetings.at(next++ % meetings.size())->segments();
        benchmark::DoNotOptimize(segments.constData());
    }
    state.counters["peakMiB"] = peakResidentMiB();
}

// ---- checkpoints of a meeting being recorded

constexpr Date kRecordingStart = Date::fromSecondsSince1970(1714557600.0);

// Captured segments of a conversation, the two tracks taking turns, so that
// every segment is a turn of its own (the most turns a transcript can have).
meeting::CapturedSegment capturedSegment(int index)
{
    return {index % 2 ? meeting::SpeakerTrack::system : meeting::SpeakerTrack::microphone, index * 3.0,
            index * 3.0 + 2.5, benchSentences().at(index % benchSentences().size())};
}

struct Recording {
    QTemporaryDir folder;
    std::unique_ptr<MeetingStore> store;
    std::unique_ptr<library::LiveMeetingRecord> record;
    QList<meeting::CapturedSegment> captured;
    meeting::SpeakerRoster roster;
    QList<meeting::MeetingNote> notes;

    Recording()
    {
        MeetingStoreLocation location;
        location.directory = folder.filePath(QStringLiteral("data"));
        store = MeetingStore::open(location, kRecordingStart);
        library::LiveMeetingRecord::Start start;
        start.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        start.title = QStringLiteral("Chiamata in corso");
        start.startedAt = kRecordingStart;
        start.language = QStringLiteral("it");
        start.microphoneAudioPath = folder.filePath(QStringLiteral("mic.aac"));
        start.systemAudioPath = folder.filePath(QStringLiteral("system.aac"));
        start.at = kRecordingStart;
        record = library::LiveMeetingRecord::begin(*store, start, Clock::system()).record;
        notes.append({QUuid::createUuid(), QStringLiteral("Chiedere il budget"), 12.0});
    }

    // What the session does at a checkpoint, from its captured segments.
    void checkpoint(double elapsed)
    {
        library::LiveMeetingRecord::Checkpoint values;
        values.segments =
            capture::TranscriptAssembler::segments(captured, roster, capture::TranscriptAssembler::meetingJoinGap);
        values.notes = notes;
        values.attendees = roster.transcriptAttendees();
        values.disclosure = roster.counterpartDisclosure();
        values.durationSeconds = elapsed;
        values.at = kRecordingStart.addingSeconds(elapsed);
        record->checkpoint(values);
    }

    // What the session does from the stop's finishing mark to the saved meeting.
    void stop(double elapsed)
    {
        record->markFinishing();
        const auto& meeting = record->meeting();
        meeting->setLastCheckpointAt(kRecordingStart.addingSeconds(elapsed));
        meeting->setCaptureState(CaptureState::completed);
        const auto turns =
            capture::TranscriptAssembler::segments(captured, roster, capture::TranscriptAssembler::meetingJoinGap);
        record->setFinishedSegments(turns);
        meeting->setNotes(notes);
        meeting->setRawText(capture::TranscriptAssembler::text(turns, notes));
        meeting->setAttendees(roster.transcriptAttendees());
        meeting->setDurationSeconds(elapsed);
        meeting->setLiveTranscriptPartial(std::nullopt);
        meeting->setDeliverAsText(true);
        record->save(QStringLiteral("meeting-stop"));
    }
};

// One checkpoint of a meeting whose transcript has 10,000 turns, with the
// few segments 30 s of conversation bring since the last one.
void BM_CheckpointOfTenThousandSegments(benchmark::State& state)
{
    Recording recording;
    for (int i = 0; i < 10000; ++i)
        recording.captured.append(capturedSegment(i));
    recording.checkpoint(30000); // the transcript so far, written once
    int next = 10000;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i)
            recording.captured.append(capturedSegment(next++));
        recording.checkpoint(next * 3.0);
    }
    state.counters["turns"] = static_cast<double>(next);
}

// The same checkpoint written as it was before the segment rows: the whole
// transcript and its text into the row again. The yardstick of the one above.
void BM_CheckpointRewritingTheWholeTranscript(benchmark::State& state)
{
    Recording recording;
    for (int i = 0; i < 10000; ++i)
        recording.captured.append(capturedSegment(i));
    int next = 10000;
    const auto& meeting = recording.record->meeting();
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i)
            recording.captured.append(capturedSegment(next++));
        const auto turns = capture::TranscriptAssembler::segments(recording.captured, recording.roster,
                                                                  capture::TranscriptAssembler::meetingJoinGap);
        meeting->setSegments(turns);
        meeting->setNotes(recording.notes);
        meeting->setRawText(capture::TranscriptAssembler::text(turns, recording.notes));
        meeting->setDurationSeconds(next * 3.0);
        recording.store->save(QStringLiteral("meeting-checkpoint"));
    }
    state.counters["turns"] = static_cast<double>(next);
}

// Stop-to-saved of a meeting of `minutes`, twenty segments a minute,
// checkpointed every 30 s while it was recorded.
void BM_StopToSaved(benchmark::State& state)
{
    const int minutes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // Made and removed (store, folder and all) outside the timing.
        auto recording = std::make_unique<Recording>();
        for (int half = 1; half <= minutes * 2; ++half) {
            while (recording->captured.size() < half * 10)
                recording->captured.append(capturedSegment(static_cast<int>(recording->captured.size())));
            recording->checkpoint(half * 30.0);
        }
        state.ResumeTiming();
        recording->stop(minutes * 60.0);
        state.PauseTiming();
        if (recording->record->meeting()->captureState() != CaptureState::completed)
            state.SkipWithError("meeting not completed");
        recording.reset();
        state.ResumeTiming();
    }
}

// A save of the interface thread while the search index's words are added
// to a library from before their table (its first start after that update):
// SQLite has one writer, so a save that meets a transaction of the fill
// waits for it. The library is copied without the words table, opened (the
// opening makes it empty), and the fill started; the main thread renames a
// meeting of its own every 10 ms until the fill ends, each save timed.
// Arg 0: the fill as it ran before, batch after batch with FTS5's automatic
// merging at each commit (the yardstick); arg 1: the store's own fill, its
// merging in bounded steps and merged down at the end. Counters: the saves'
// median, 99th percentile and longest, the fill's wall time, the words
// table's segments at the end.
void BM_SaveWhileTheWordsFill(benchmark::State& state)
{
    const bool ownMerging = state.range(0) == 1;
    Fixture& f = fixture();
    std::vector<double> waits;
    double fillSeconds = 0;
    qint64 segments = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        MeetingStoreLocation location;
        location.directory = folder.filePath(QStringLiteral("data"));
        {
            // The bench library closed: no journal beside it to copy.
            QDir().mkpath(location.directory);
            if (!QFile::copy(f.location.storeURL(), location.storeURL())) {
                state.SkipWithError("library copy failed");
                return;
            }
            auto file = sqlite::Connection::open(location.storeURL(), sqlite::Connection::OpenMode::readWrite);
            file.execute(QByteArray("DROP TABLE ").append(textindex::transcriptWordsTableName).constData());
            file.execute(QByteArray("DROP TABLE ").append(textindex::transcriptWordsFillTableName).constData());
        }
        // On disk before the fill: a gigabyte still being written back makes
        // every commit's sync wait for it, saves and batches alike.
        if (const int copy = ::open(QFile::encodeName(location.storeURL()).constData(), O_RDONLY); copy >= 0) {
            ::fsync(copy);
            ::close(copy);
        }
        auto store = MeetingStore::open(location, Date::fromSecondsSince1970(1714557600.0));
        auto own =
            StoredMeeting::make(QStringLiteral("bench-saved"), QStringLiteral("Salvata durante le parole"),
                                Date::fromSecondsSince1970(1800000000.0), QStringLiteral("it"), benchLibraryOwner);
        store->mainContext().insert(own);
        store->save(QStringLiteral("bench"));
        std::atomic<bool> done{false};
        QElapsedTimer fillTime;
        fillTime.start();
        std::unique_ptr<TranscriptWordsFill> fill;
        std::thread waiter;
        if (ownMerging) {
            fill = std::make_unique<TranscriptWordsFill>(location.storeURL());
            waiter = std::thread([&] {
                fill->wait();
                done.store(true);
            });
        } else {
            waiter = std::thread([&, path = location.storeURL()] {
                auto connection = sqlite::Connection::open(path, sqlite::Connection::OpenMode::readWrite);
                connection.setBusyTimeout(10000);
                connection.execute("PRAGMA synchronous = NORMAL");
                while (!textindex::fillWords(connection)) {}
                done.store(true);
            });
        }
        int saves = 0;
        while (!done.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            own->setTitle(QStringLiteral("Salvata durante le parole %1").arg(++saves));
            QElapsedTimer saveTime;
            saveTime.start();
            store->save(QStringLiteral("bench"));
            waits.push_back(saveTime.nsecsElapsed() / 1e6);
        }
        waiter.join();
        fillSeconds = fillTime.elapsed() / 1000.0;
        if (fill && !fill->completed())
            state.SkipWithError("words not completed");
        segments = store->mainContext().container().connection().queryInteger(
            QByteArray("SELECT count(DISTINCT rowid >> 37) FROM ")
                .append(textindex::transcriptWordsTableName)
                .append("_data WHERE rowid >= (1 << 37)")
                .constData());
    }
    std::sort(waits.begin(), waits.end());
    if (waits.empty())
        return;
    const auto at = [&](double share) { return waits[std::min(waits.size() - 1, size_t(share * waits.size()))]; };
    state.counters["saves"] = double(waits.size());
    state.counters["saveMedianMs"] = at(0.5);
    state.counters["save99thMs"] = at(0.99);
    state.counters["saveLongestMs"] = waits.back();
    state.counters["fillSeconds"] = fillSeconds;
    state.counters["segments"] = double(segments);
}

// A library of 2,000 finished meetings of 40 turns and a note each.
struct YearLibrary {
    static constexpr int meetings = 2000;
    QTemporaryDir folder;
    MeetingStoreLocation location{folder.filePath(QStringLiteral("data")), std::nullopt};

    YearLibrary()
    {
        auto store = MeetingStore::open(location, Date::fromSecondsSince1970(1714557600.0));
        bench::ItalianSpeech speech(2);
        for (int i = 0; i < meetings; ++i) {
            auto meeting = StoredMeeting::make(
                QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), QStringLiteral("Chiamata %1").arg(i),
                Date::fromSecondsSince1970(1700000000.0 + i * 3600.0), QStringLiteral("it"), benchLibraryOwner);
            meeting->setCaptureState(CaptureState::completed);
            meeting->setDurationSeconds(160);
            QList<meeting::TranscriptSegment> segments;
            for (int turn = 0; turn < 40; ++turn)
                segments.append({turn * 4.0, turn * 4.0 + 3.5,
                                 turn % 2 ? std::optional<QString>() : QStringLiteral("Io"),
                                 speech.turn(benchTurnWords)});
            meeting->setSegments(segments);
            meeting->setNotes({{QUuid::createUuid(), speech.turn(20), 12}});
            store->mainContext().insert(meeting);
            if (i % 100 == 99)
                store->save(QStringLiteral("bench"));
        }
    }
};

YearLibrary& yearLibrary()
{
    static YearLibrary instance;
    return instance;
}

void BM_WholeFileCheckOfTwoThousandMeetings(benchmark::State& state)
{
    YearLibrary& year = yearLibrary();
    auto store = MeetingStore::open(year.location, Date::fromSecondsSince1970(1714557600.0));
    for (auto _ : state) {
        StoreIntegrityCheck::Verdict verdict = StoreIntegrityCheck::Verdict::unfinished;
        StoreIntegrityCheck check(store->container().path(),
                                  [&](StoreIntegrityCheck::Verdict found, const QString&) { verdict = found; });
        check.wait();
        if (verdict != StoreIntegrityCheck::Verdict::sound)
            state.SkipWithError("the check did not find the file sound");
    }
    state.counters["fileMiB"] = double(QFileInfo(store->container().path()).size()) / (1024.0 * 1024.0);
}

void BM_ReadingBackTwoThousandMeetings(benchmark::State& state)
{
    YearLibrary& year = yearLibrary();
    QTemporaryDir aside;
    const QString damaged = aside.filePath(QStringLiteral("Library.store.corrupt-20240501-1000"));
    {
        auto store = MeetingStore::open(year.location, Date::fromSecondsSince1970(1714557600.0));
        store->container().connection().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    QFile::copy(year.location.storeURL(), damaged);
    {
        auto connection = sqlite::Connection::open(damaged, sqlite::Connection::OpenMode::readWrite);
        const qint64 first = connection.queryInteger(
            "SELECT pageno FROM dbstat WHERE name = 'StoredMeeting' AND pagetype = 'leaf' ORDER BY path LIMIT 1");
        const qint64 pageSize = connection.queryInteger("PRAGMA page_size");
        QFile file(damaged);
        file.open(QIODevice::ReadWrite);
        file.seek((first - 1) * pageSize);
        file.write(QByteArray(int(pageSize), '\x5a'));
    }
    double mainThreadMs = 0;
    int back = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir fresh;
        auto store = MeetingStore::open({fresh.filePath(QStringLiteral("data")), std::nullopt},
                                        Date::fromSecondsSince1970(1714557600.0));
        state.ResumeTiming();
        StoreSalvage salvage(damaged);
        if (!salvage.open())
            state.SkipWithError("the set-aside copy did not open");
        back = 0;
        QElapsedTimer onMain;
        qint64 mainNs = 0;
        for (QList<StoreSalvage::Values> rows = salvage.next(); !rows.isEmpty(); rows = salvage.next()) {
            onMain.start();
            back += StoreSalvage::bringBack(rows, *store).written;
            mainNs += onMain.nsecsElapsed();
        }
        mainThreadMs = double(mainNs) / 1e6;
    }
    state.counters["broughtBack"] = back;
    state.counters["mainThreadMs"] = mainThreadMs;
}

} // namespace

BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListTrash)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListLibraryAsRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenThenOpenOneTranscript)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSqliteListing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingOverPlainSqlite)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_OpenInFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(BM_FirstListingInFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(BM_OpenInFreshProcessColdFileCache)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(BM_FirstListingInFreshProcessColdFileCache)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(BM_CheckpointOfTenThousandSegments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckpointRewritingTheWholeTranscript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StopToSaved)->Arg(1)->Arg(120)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveWhileTheWordsFill)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_WholeFileCheckOfTwoThousandMeetings)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadingBackTwoThousandMeetings)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    keepFreedHeapForReuse(); // as the app's main does
    if (argc == 3 && std::strncmp(argv[1], "--launch-step=", 14) == 0) {
        QCoreApplication app(argc, argv);
        return runLaunchStep(QString::fromLocal8Bit(argv[1] + 14), QString::fromLocal8Bit(argv[2]));
    }
    if (const auto status = talvo::bench::checkBenchmarkFlags(argc, argv))
        return *status;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
