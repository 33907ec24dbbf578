// Objection detection on the 20 s window at the 90th minute of a long Italian
// call, beside what a developer would write instead over the same text: the
// table's phrases as one combined case-insensitive regular expression, an
// alternative a phrase, run once over the window (the baseline that counts);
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

// The counterpart's words in the window, as the baseline reads them.
QString windowText()
{
    QStringList parts;
    for (const CopilotUtterance& u : transcript())
        if (u.speaker != QStringLiteral("Io") && u.offsetSeconds >= now - windowSeconds)
            parts.append(u.text);
    return parts.join(u' ');
}

void prefilterDetection(benchmark::State& state)
{
    const ObjectionPrefilter prefilter(windowSeconds, QStringLiteral("Io"));
    const QList<CopilotUtterance>& utterances = transcript();
    ObjectionPrefilter::sharedIndex(); // compiled once per process, not per tick
    for (auto _ : state)
        benchmark::DoNotOptimize(prefilter.detect(utterances, now));
    state.counters["utterances"] = static_cast<double>(utterances.size());
}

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
    const QString text = windowText();
    for (auto _ : state) {
        int hits = 0;
        for (const QRegularExpression& expression : expressions)
            hits += expression.match(text).hasMatch() ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["phrases"] = static_cast<double>(expressions.size());
    state.counters["characters"] = static_cast<double>(text.size());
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
    const QString text = windowText();
    qsizetype matched = 0;
    for (auto _ : state) {
        QSet<QString> found;
        for (auto it = expression.globalMatch(text); it.hasNext();)
            found.insert(it.next().captured(0).toLower());
        matched = found.size();
        benchmark::DoNotOptimize(matched);
    }
    state.counters["phrases"] = static_cast<double>(patterns.size());
    state.counters["characters"] = static_cast<double>(text.size());
    state.counters["found"] = static_cast<double>(matched);
}

} // namespace

BENCHMARK(prefilterDetection)->Unit(benchmark::kMicrosecond);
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
