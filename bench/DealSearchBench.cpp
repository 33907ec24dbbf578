// The local deal search over 10,000 deals (Italian names with accents,
// companies, next actions) for queries of 1, 2, 3 and 8 letters, beside a
// plain filter that finds the same deals, taken in turn: the four texts the
// search reads (title, lead, company, next action), folded once when the list
// is loaded as the search folds them (case and accents dropped), and a
// `contains` of the folded query in each at every key press. The search runs
// at every key press against an index made once for the list, and also ranks
// what it finds; the goal is at most ten times the plain filter's CPU time for
// every query. A filter that found other deals than the search stops the run.
// The index's making and the one-shot ranked() (which folds every text and
// copies the deals it returns) are timed apart.

#include "BenchmarkFlags.h"
#include "InTurn.h"
#include "Models/Deals/DealSearch.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <array>

#include <benchmark/benchmark.h>

using namespace talvo;
using namespace talvo::models;
using talvo::bench::takeInTurn;

namespace {

constexpr int dealCount = 10000;

struct SearchableDeal {
    Deal deal;
    QString leadName;
    QString company;
};

const QList<SearchableDeal>& searchableDeals()
{
    static const QList<SearchableDeal> deals = [] {
        const char* firstNames[] = {"Nicolò", "Niccolò",  "Lucia",  "Mattia",   "Chiara",
                                    "Andrea", "Élodie",   "Giosuè", "Federica", "Tommaso",
                                    "Noemi",  "Raffaele", "Ilaria", "Gioele",   "Maddalena"};
        const char* lastNames[] = {"Rossi",     "Ferretti", "Dell'Acqua", "Bianchi",   "Lucà",
                                   "Zanè",      "Mancini",  "Galli",      "De Santis", "Pellè",
                                   "Marchetti", "Caruso",   "Fabbri",     "Morò",      "Barbieri"};
        const char* companies[] = {"Ferretti Srl",      "Caffè Nerò Spa", "Officine Lucà",    "Acme Cloud",
                                   "Edilizia Città",    "Studio Bianchi", "Pasticceria Jolè", "Tessuti Galli",
                                   "Nautica Marchetti", "Vini dell'Etna", "Logistica Zanè",   "Farmacia Morò"};
        const char* subjects[] = {"Rinnovo licenze", "Nuovo impianto",  "Consulenza annuale", "Fornitura caffè",
                                  "Manutenzione",    "Migrazione dati", "Formazione",         "Ampliamento sede"};
        const char* actions[] = {"Chiamare per la proposta", "Inviare il preventivo", "Fissare la demo",
                                 "Sollecitare la firma",     "Preparare l'offerta",   "Richiamare dopo le ferie"};
        QList<SearchableDeal> list;
        list.reserve(dealCount);
        for (int i = 0; i < dealCount; ++i) {
            SearchableDeal entry;
            entry.leadName = QString::fromUtf8(firstNames[i % 15]) + u' ' + QString::fromUtf8(lastNames[(i / 15) % 15]);
            entry.company = QString::fromUtf8(companies[(i / 7) % 12]);
            entry.deal.id = QStringLiteral("deal-%1").arg(i);
            entry.deal.title = QString::fromUtf8(subjects[i % 8]) + QStringLiteral(" – ") + entry.company;
            entry.deal.nextAction = QString::fromUtf8(actions[(i / 3) % 6]);
            if (i % 4 != 0)
                entry.deal.lastCommunicationDate = Date::fromSecondsSince1970(1760000000.0 + i * 3600.0);
            entry.deal.updatedAt = Date::fromSecondsSince1970(1760000000.0 + (i * 7919 % dealCount) * 60.0);
            list.append(entry);
        }
        return list;
    }();
    return deals;
}

const QList<Deal>& plainDeals()
{
    static const QList<Deal> deals = [] {
        QList<Deal> list;
        for (const SearchableDeal& entry : searchableDeals())
            list.append(entry.deal);
        return list;
    }();
    return deals;
}

const char* const queries[] = {"n", "fe", "ro", "fer", "ferretti"};
constexpr int queryCount = 5;

// The lead and company names live beside the deal; the caller maps a deal to them.
struct DealTexts {
    QHash<QString, const SearchableDeal*> byId;

    DealTexts()
    {
        for (const SearchableDeal& entry : searchableDeals())
            byId.insert(entry.deal.id, &entry);
    }
    DealSearch::Fields operator()(const Deal& deal) const
    {
        const SearchableDeal* entry = byId.value(deal.id);
        return DealSearch::Fields{deal.title, entry->leadName, entry->company, deal.nextAction};
    }
};

bool notDemoted(const Deal&) { return false; }

// What the plain filter keeps beside the list: each deal's four texts, folded.
struct FoldedTexts {
    QList<std::array<QString, 4>> byDeal;

    explicit FoldedTexts(const DealTexts& texts)
    {
        byDeal.reserve(plainDeals().size());
        for (const Deal& deal : plainDeals()) {
            const DealSearch::Fields fields = texts(deal);
            byDeal.append({DealSearch::normalize(fields.title),
                           DealSearch::normalize(fields.leadName.value_or(QString())),
                           DealSearch::normalize(fields.company.value_or(QString())),
                           DealSearch::normalize(fields.nextAction.value_or(QString()))});
        }
    }
};

QList<const Deal*> plainFilter(const QList<Deal>& deals, const FoldedTexts& folded, const QString& typed)
{
    const QString query = DealSearch::normalize(typed);
    QList<const Deal*> result;
    for (qsizetype i = 0; i < deals.size(); ++i) {
        const std::array<QString, 4>& texts = folded.byDeal[i];
        if (std::any_of(texts.begin(), texts.end(), [&](const QString& text) { return text.contains(query); }))
            result.append(&deals[i]);
    }
    return result;
}

// A key press: the query normalised as typing does, ranked against the index.
void indexedSearchInTurn(benchmark::State& state)
{
    const DealTexts texts;
    const DealSearch::Index index(plainDeals(), std::cref(texts), notDemoted);
    const FoldedTexts folded(texts);
    const QString typed = QString::fromUtf8(queries[state.range(0)]);
    const QList<Deal>& deals = plainDeals();
    {
        QSet<QString> searched, filtered;
        for (const Deal* deal : index.ranked(DealSearch::normalize(typed)))
            searched.insert(deal->id);
        for (const Deal* deal : plainFilter(deals, folded, typed))
            filtered.insert(deal->id);
        if (searched != filtered) {
            state.SkipWithError("the plain filter finds other deals than the search");
            return;
        }
    }
    qsizetype found = 0;
    qsizetype plainFound = 0;
    takeInTurn(
        state, queries[state.range(0)],
        [&] {
            const QList<const Deal*> result = index.ranked(DealSearch::normalize(typed));
            benchmark::DoNotOptimize(result.constData());
            found = result.size();
        },
        [&] {
            const QList<const Deal*> result = plainFilter(deals, folded, typed);
            benchmark::DoNotOptimize(result.constData());
            plainFound = result.size();
        });
    state.counters["found"] = static_cast<double>(found);
    state.counters["plainFound"] = static_cast<double>(plainFound);
}

// Once per deal list: the texts folded, the word starts found, the order by recency.
void indexMaking(benchmark::State& state)
{
    const DealTexts texts;
    for (auto _ : state) {
        const DealSearch::Index index(plainDeals(), std::cref(texts), notDemoted);
        benchmark::DoNotOptimize(&index);
    }
}

// Without an index: every text folded at each call, the deals found copied out.
void oneShotRanked(benchmark::State& state)
{
    const DealTexts texts;
    const QString query = DealSearch::normalize(QString::fromUtf8(queries[state.range(0)]));
    qsizetype found = 0;
    for (auto _ : state) {
        const QList<Deal> result = DealSearch::ranked(plainDeals(), query, std::cref(texts), notDemoted);
        found = result.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetLabel(queries[state.range(0)]);
}

} // namespace

BENCHMARK(indexedSearchInTurn)->DenseRange(0, queryCount - 1)->Iterations(301)->Unit(benchmark::kMillisecond);
BENCHMARK(indexMaking)->Unit(benchmark::kMillisecond);
BENCHMARK(oneShotRanked)->DenseRange(0, queryCount - 1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (const auto status = talvo::bench::checkBenchmarkFlags(argc, argv))
        return *status;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    talvo::bench::printInTurnSummary("indexed deal search", "plain filter of the same texts", 10, false);
    benchmark::Shutdown();
    return 0;
}
