// The on-device list search over 20,000 candidates of five fields each for a
// three-word query, beside a plain filter over the same pre-folded field texts
// (QString::contains of each word). Filtering runs at every key press in a
// large list; the goal is at most three times the plain filter.

#include "BenchmarkFlags.h"
#include "Models/ListSearch/ListSearch.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace talvo::models;

namespace {

// Each benchmark iteration walks this many candidates once, so a reported time is for one full
// pass over the list, not for a single candidate.
constexpr int candidateCount = 20000;

const QList<ListSearchCandidate>& listSearchCandidates()
{
    // A function-local static is built by the first call and then kept, so both benchmarks scan
    // the same list. It is const and lives until exit, which keeps the candidate pointers they
    // collect valid.
    static const QList<ListSearchCandidate> candidates = [] {
        const char* firstNames[] = {"Nicolò",   "Lucia",   "Mattia", "Chiara",   "Andrea", "Élodie",   "Giosuè",
                                    "Federica", "Tommaso", "Noemi",  "Raffaele", "Ilaria", "Maddalena"};
        const char* lastNames[] = {"Rossi", "Ferretti",  "Dell'Acqua", "Bianchi",   "Lucà",   "Zanè", "Mancini",
                                   "Galli", "De Santis", "Pellè",      "Marchetti", "Caruso", "Morò"};
        const char* companies[] = {"Ferretti Srl",  "Caffè Nerò Spa",    "Officine Lucà",
                                   "Acme Cloud",    "Edilizia Città",    "Studio Bianchi",
                                   "Tessuti Galli", "Nautica Marchetti", "Vini dell'Etna"};
        const char* cities[] = {"Milano", "Roma", "Torino", "Città di Castello", "Reggio Emilia", "Forlì", "Bari"};
        const char* subjects[] = {"Rinnovo licenze", "Nuovo impianto",  "Consulenza annuale", "Fornitura caffè",
                                  "Manutenzione",    "Migrazione dati", "Formazione",         "Ampliamento sede"};
        QList<ListSearchCandidate> list;
        list.reserve(candidateCount);
        for (int i = 0; i < candidateCount; ++i) {
            ListSearchCandidate candidate;
            // The moduli must match the array lengths: a larger one reads past the end, a smaller
            // one leaves entries unused. The last name advances once the 13 first names have gone
            // round, giving 169 pairs before a repeat. For i = 14 the indices are 1 and 1, "Lucia
            // Ferretti".
            const QString person =
                QString::fromUtf8(firstNames[i % 13]) + u' ' + QString::fromUtf8(lastNames[(i / 13) % 13]);
            // Subject, company and city step at different rates, so the fields don't repeat in
            // lockstep. The number in the e-mail makes every candidate distinct, and that field
            // alone holds all three words of the broad query.
            candidate.fields = {
                ListSearchField(QStringLiteral("Titolo"), QString::fromUtf8(subjects[i % 8]), true),
                ListSearchField(QStringLiteral("Referente"), person, true),
                ListSearchField(QStringLiteral("Azienda"), QString::fromUtf8(companies[(i / 7) % 9]), false),
                ListSearchField(QStringLiteral("Città"), QString::fromUtf8(cities[(i / 3) % 7]), false),
                ListSearchField(QStringLiteral("E-mail"), QStringLiteral("contatto%1@esempio.it").arg(i), false),
            };
            list.append(candidate);
        }
        return list;
    }();
    return candidates;
}

// A narrow query (a surname, a company word and a city: most candidates fail at the first
// word) and a broad one that every candidate matches on every word, so that each field is
// scored for each word.
const char* const kQueries[] = {"Rossi ferretti MILANO", "contatto esempio it"};

void listSearchMatch(benchmark::State& state)
{
    // Fetched before the timed loop, so that building the list on the first call isn't measured.
    const QList<ListSearchCandidate>& candidates = listSearchCandidates();
    qsizetype found = 0;
    for (auto _ : state) {
        // Splitting the query is inside the timed loop here and in the plain filter, so both times
        // include the same preparation.
        const QStringList words = ListSearch::queryWords(QString::fromUtf8(kQueries[state.range(0)]));
        QList<const ListSearchCandidate*> result;
        for (const ListSearchCandidate& candidate : candidates)
            if (ListSearch::match(candidate, words))
                result.append(&candidate);
        found = result.size();
        // Makes the compiler treat the count as used, so it can't drop the work that produces it.
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetLabel(kQueries[state.range(0)]);
}

void plainContainsFilter(benchmark::State& state)
{
    const QList<ListSearchCandidate>& candidates = listSearchCandidates();
    qsizetype found = 0;
    for (auto _ : state) {
        const QStringList words = ListSearch::queryWords(QString::fromUtf8(kQueries[state.range(0)]));
        QList<const ListSearchCandidate*> result;
        for (const ListSearchCandidate& candidate : candidates) {
            // Starting from true means an empty word list would keep every candidate. Each word
            // may be found in a different field: candidate 0 is Nicolò Rossi of Ferretti Srl in
            // Milano, so the narrow query is met by three fields.
            bool all = true;
            for (const QString& word : words) {
                bool any = false;
                for (const ListSearchField& field : candidate.fields)
                    if (field.normalized().contains(word)) {
                        any = true;
                        break;
                    }
                // One missing word rejects the candidate, and the remaining words are not looked
                // up.
                if (!any) {
                    all = false;
                    break;
                }
            }
            if (all)
                result.append(&candidate);
        }
        found = result.size();
        benchmark::DoNotOptimize(found);
    }
    // The count from the last iteration, reported so that the matches of the two benchmarks can be
    // compared for the same query.
    state.counters["found"] = static_cast<double>(found);
    state.SetLabel(kQueries[state.range(0)]);
}

} // namespace

// Both ends of the range are included, giving one run for each index of kQueries. A query added
// there needs a wider range in both registrations.
BENCHMARK(listSearchMatch)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(plainContainsFilter)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Runs before benchmark::Initialize, which removes the flags it recognises from argv. A
    // returned status ends the program before any benchmark starts.
    if (const auto status = talvo::bench::checkBenchmarkFlags(argc, argv))
        return *status;
    // Holds argc by reference and stays alive until main returns, so the application object exists
    // throughout the runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
