// Objection detection on the 20 s window at the 90th minute of a long Italian
// call, beside what a developer would write instead over the same text: the
// table's phrases as one combined case-insensitive regular expression, an
// alternative a phrase, run once over the window it picks from the transcript
// (the baseline that counts);
// and, as a second figure, one expression per phrase.
// Detection runs every second on the main thread; the goal is at most a tenth
// of the combined expression's time.

#include "BenchmarkFlags.h"
#include "CallCoach/Text/ObjectionPrefilter.h"
#include "CoachBenchSpeech.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

#include <benchmark/benchmark.h>

using namespace talvo::coach;

namespace {

constexpr double windowSeconds = 20;
constexpr double now = 90 * 60;

// About one utterance every 4 s for 95 minutes, both sides, everyday Italian
// with an objection now and then.
const QList<CopilotUtterance>& transcript()
{
    static const QList<CopilotUtterance> utterances = [] {
        QList<CopilotUtterance> list;
        int i = 0;
        for (double t = 0; t < 95 * 60; t += 4, ++i) {
            const bool sellerSpeaks = i % 3 == 0;
            list.append({sellerSpeaks ? QStringLiteral("Io") : QStringLiteral("Interlocutore"),
                         QString::fromUtf8(sellerSpeaks ? talvo::coach::bench::sellerLines[i % 5]
                                                        : talvo::coach::bench::counterpartLines[i % 6]),
                         t});
        }
        // What has been said by "now": the window ends there.
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& u) { return u.offsetSeconds > now; }),
                   list.end());
        return list;
    }();
    return utterances;
}

// What the app's objection lane hands the prefilter at every tick: the
// transcript's last 60 utterances that end within the last 30 s (an utterance
// here lasts until the next one starts, 4 s later), not the whole call.
const QList<CopilotUtterance>& recentTurns()
{
    static const QList<CopilotUtterance> turns = [] {
        constexpr double lookBackSeconds = 30;
        constexpr qsizetype segmentWindow = 60;
        const QList<CopilotUtterance>& all = transcript();
        QList<CopilotUtterance> recent;
        for (qsizetype i = std::max<qsizetype>(0, all.size() - segmentWindow); i < all.size(); ++i)
            if (all[i].offsetSeconds + 4 >= now - lookBackSeconds)
                recent.append(all[i]);
        return recent;
    }();
    return turns;
}

// The counterpart's words in the window, as the baselines read them: picked
// from the same recent turns at every tick, as the prefilter picks its own,
// so that both do a tick's work from the same input.
QString windowText(const QList<CopilotUtterance>& utterances)
{
    static const QString seller = QStringLiteral("Io");
    QString text;
    for (const CopilotUtterance& u : utterances)
        if (u.offsetSeconds >= now - windowSeconds && u.speaker != seller) {
            if (!text.isEmpty())
                text += u' ';
            text += u.text;
        }
    return text;
}

void detection(benchmark::State& state, const QList<CopilotUtterance>& utterances)
{
    const ObjectionPrefilter prefilter(windowSeconds, QStringLiteral("Io"));
    ObjectionPrefilter::sharedIndex(); // compiled once per process, not per tick
    for (auto _ : state)
        benchmark::DoNotOptimize(prefilter.detect(utterances, now));
    state.counters["utterances"] = static_cast<double>(utterances.size());
}

void prefilterDetection(benchmark::State& state) { detection(state, recentTurns()); }

// A second figure: the whole call handed over at every tick, which no caller
// of the app does; the prefilter then checks the order of every utterance.
void prefilterDetectionWholeTranscript(benchmark::State& state) { detection(state, transcript()); }

// The table phrases, each as the pattern a developer would write for it.
QStringList phrasePatterns()
{
    QStringList patterns;
    const ObjectionPrefilter::Index& index = ObjectionPrefilter::sharedIndex();
    for (const ObjectionPrefilter::Index::CompiledRule& rule : index.rules) {
        if (rule.groups.size() != 1)
            continue; // table phrases only
        QString phrase = rule.key;
        const bool prefix = phrase.endsWith(u'*');
        if (prefix)
            phrase.chop(1);
        QString pattern = QStringLiteral("\\b")
            + QRegularExpression::escape(phrase).replace(QStringLiteral("\\ "), QStringLiteral("\\W+"));
        pattern += prefix ? QStringLiteral("\\w*") : QStringLiteral("\\b");
        patterns.append(pattern);
    }
    return patterns;
}

constexpr auto expressionOptions =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

void regexBaseline(benchmark::State& state)
{
    QList<QRegularExpression> expressions;
    for (const QString& pattern : phrasePatterns()) {
        QRegularExpression expression(pattern, expressionOptions);
        expression.optimize();
        expressions.append(expression);
    }
    const QList<CopilotUtterance>& utterances = recentTurns();
    qsizetype characters = 0;
    for (auto _ : state) {
        const QString text = windowText(utterances);
        characters = text.size();
        int hits = 0;
        for (const QRegularExpression& expression : expressions)
            hits += expression.match(text).hasMatch() ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["phrases"] = static_cast<double>(expressions.size());
    state.counters["characters"] = static_cast<double>(characters);
}

// One expression for every phrase, one pass over the text, as a developer
// writes it: the word boundary that starts every phrase taken out in front,
// the phrases as alternatives, and the phrases found the texts matched.
void combinedRegexBaseline(benchmark::State& state)
{
    const QStringList patterns = phrasePatterns();
    QStringList alternatives;
    for (const QString& pattern : patterns)
        alternatives.append(pattern.mid(2)); // without its leading "\\b"
    QRegularExpression expression(QStringLiteral("\\b(?:") + alternatives.join(u'|') + QLatin1Char(')'),
                                  expressionOptions);
    expression.optimize();
    if (!expression.isValid()) {
        state.SkipWithError("the combined expression does not compile");
        return;
    }
    const QList<CopilotUtterance>& utterances = recentTurns();
    qsizetype matched = 0;
    qsizetype characters = 0;
    for (auto _ : state) {
        const QString text = windowText(utterances);
        characters = text.size();
        QSet<QString> found;
        for (auto it = expression.globalMatch(text); it.hasNext();)
            found.insert(it.next().captured(0).toLower());
        matched = found.size();
        benchmark::DoNotOptimize(matched);
    }
    state.counters["phrases"] = static_cast<double>(patterns.size());
    state.counters["characters"] = static_cast<double>(characters);
    state.counters["found"] = static_cast<double>(matched);
}

} // namespace

BENCHMARK(prefilterDetection)->Unit(benchmark::kMicrosecond);
BENCHMARK(prefilterDetectionWholeTranscript)->Unit(benchmark::kMicrosecond);
BENCHMARK(combinedRegexBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(regexBaseline)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (const auto status = talvo::bench::checkBenchmarkFlags(argc, argv))
        return *status;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
