// Opening the meeting library and listing it as the library window does, on
// a store of 10,000 meetings with realistic transcripts. Reports the time of
// each step and the peak resident memory of the process. The store is built
// once per run in a temporary folder (TALVO_BENCH_SEGMENTS sets the segments
// per meeting, 150 by default: about half an hour of conversation).

#include "MeetingLibrary/MeetingStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace talvo;
using namespace talvo::library;

namespace {

constexpr int kMeetings = 10000;

int segmentsPerMeeting()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("TALVO_BENCH_SEGMENTS", &ok);
    return ok && value > 0 ? value : 150;
}

const QStringList& sentences()
{
    static const QStringList list{
        QStringLiteral("Buongiorno, grazie per il tempo che ci dedica oggi."),
        QStringLiteral("Vorrei capire meglio come gestite oggi le offerte ai clienti più grandi."),
        QStringLiteral("Al momento usiamo un foglio condiviso, ma con tre venditori diventa difficile."),
        QStringLiteral("Il budget per quest'anno è già stato approvato dalla direzione."),
        QStringLiteral("Possiamo fissare una dimostrazione con il responsabile tecnico la prossima settimana?"),
        QStringLiteral("Le integrazioni con il gestionale sono il punto che ci preoccupa di più."),
    };
    return list;
}

struct Fixture {
    QTemporaryDir folder;
    MeetingStoreLocation location;

    Fixture()
    {
        location.directory = folder.filePath(QStringLiteral("data"));
        auto store = MeetingStore::open(location, Date::fromSecondsSince1970(1714557600.0));
        const int segmentCount = segmentsPerMeeting();
        for (int i = 0; i < kMeetings; ++i) {
            auto meeting = StoredMeeting::make(QUuid::createUuid().toString(QUuid::WithoutBraces),
                                               QStringLiteral("Chiamata con il cliente %1").arg(i),
                                               Date::fromSecondsSince1970(1700000000.0 + i * 3600.0),
                                               QStringLiteral("it"), QStringLiteral("subject-1"));
            QList<meeting::TranscriptSegment> segments;
            QString text;
            segments.reserve(segmentCount);
            for (int s = 0; s < segmentCount; ++s) {
                const QString sentence = sentences().at((i + s) % sentences().size());
                const QString speaker = s % 2 ? QStringLiteral("Interlocutore") : QStringLiteral("Io");
                segments.append({s * 12.0, s * 12.0 + 11.0, speaker, sentence});
                text += speaker + QStringLiteral(": ") + sentence + QLatin1Char('\n');
            }
            meeting->setSegments(segments);
            meeting->setRawText(text);
            meeting->setDurationSeconds(segmentCount * 12.0);
            meeting->setCaptureState(i % 50 == 0 ? CaptureState::recovered : CaptureState::completed);
            meeting->setDeliveryState(i % 7 == 0 ? DeliveryState::failed : DeliveryState::delivered);
            meeting->setMicrophoneAudioPath(QStringLiteral("/nonexistent/%1-mic.aac").arg(i));
            meeting->setAiSummary(QStringLiteral("Il cliente valuta l'offerta; prossimo passo una dimostrazione."));
            store->mainContext().insert(meeting);
            if (i % 500 == 499)
                store->save(QStringLiteral("bench-seed"));
        }
        store->save(QStringLiteral("bench-seed"));
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

// What one row of the library window shows.
struct Row {
    QString id;
    QString title;
    Date startedAt;
    double duration;
    DeliveryState delivery;
    CaptureState capture;
    bool inTrash;
    bool systemAudioMissing;
};

QList<Row> listLibrary(MeetingStore& store)
{
    QList<Row> rows;
    const QList<StoredMeetingPtr> meetings = StoredMeeting::excludingCaptureInProgress(store.mainContext().fetchAll());
    rows.reserve(meetings.size());
    for (const StoredMeetingPtr& meeting : meetings)
        rows.append({meeting->id(), meeting->title(), meeting->startedAt(), meeting->durationSeconds(),
                     meeting->deliveryState(), meeting->captureState(), meeting->deletedAt().has_value(),
                     meeting->systemAudioMissing()});
    return rows;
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
        const QList<Row> rows = listLibrary(*store);
        if (rows.size() != kMeetings)
            state.SkipWithError("lista incompleta");
        benchmark::DoNotOptimize(rows.constData());
    }
    state.counters["meetings"] = kMeetings;
    state.counters["peakMiB"] = peakResidentMiB();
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

} // namespace

BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenThenOpenOneTranscript)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
