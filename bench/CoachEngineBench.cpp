// One coaching second of engine work at the 90th minute of a long Italian
// call (the run's observation and request decision, the fast lane's
// observation and a rule evaluation over a 30-rule playbook), beside a plain
// baseline in the same run: folding and splitting the whole transcript once.
// The goal is at most the baseline: the engine looks only at new and recent
// speech.

#include "BenchmarkFlags.h"
#include "CallCoach/Objections/ObjectionFastLane.h"
#include "CallCoach/Rules/CopilotRules.h"
#include "CallCoach/Run/CopilotRun.h"
#include "CallCoach/State/CopilotState.h"
#include "CallCoach/Text/CoachText.h"
#include "CoachBenchSpeech.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace talvo;
using namespace talvo::coach;

namespace {

// Replays a synthetic call into the coaching engine up to its last minute, then times one tick of
// it against folding every utterance into words. The same speech is kept in two shapes, utterances
// for the run and the fast lane and segments for the rules, and both benchmarks draw on that one
// shared copy. The engine is primed once, outside the timing, and each iteration works on a fresh
// copy of it, because a tick changes the engine's state. The two times are reported side by side,
// with no ratio worked out here.
constexpr double now = 90 * 60;
// A fixed instant, so each run of the program sees the same dates; ticks are this date plus
// seconds into the call.
const Date start = Date::fromSecondsSince1970(1'800'000'000);

// The two lists are filled together: the same index is the same utterance in both, with equal text
// and start time.
struct EngineSpeech {
    QList<CopilotUtterance> utterances;
    QList<CopilotRules::Segment> segments;
};

// An utterance every 4 s up to the 90th minute, both sides.
const EngineSpeech& engineSpeech()
{
    static const EngineSpeech speech = [] {
        EngineSpeech built;
        int i = 0;
        // An utterance lasts 3.5 s and must end by now: the last one starts at 5396 s and ends at
        // 5399.5 s, which makes 1,350 in all.
        for (double t = 0; t + 3.5 <= now; t += 4, ++i) {
            // One utterance in three is the seller's (i = 0, 3, 6), the other two the
            // counterpart's. The label "Io" has to match the one the fast lane is built with.
            const bool sellerSpeaks = i % 3 == 0;
            const QString text = QString::fromUtf8(sellerSpeaks ? coach::bench::sellerLines[i % 5]
                                                                : coach::bench::counterpartLines[i % 6]);
            built.utterances.append({sellerSpeaks ? QStringLiteral("Io") : QStringLiteral("Interlocutore"), text, t});
            built.segments.append(CopilotRules::Segment::make(
                sellerSpeaks ? CopilotRules::Speaker::seller : CopilotRules::Speaker::client, text, t, t + 3.5));
        }
        return built;
    }();
    return speech;
}

// Thirty rules of every kind, most listening for phrases.
ObjectionCardSet enginePlaybook()
{
    const char* phrases[] = {"il mio socio",    "troppo caro",           "fornitore",   "budget",    "non ci serve",
                             "ci devo pensare", "la prossima settimana", "concorrente", "contratto", "prezzo"};
    const CopilotKey keys[] = {CopilotKey::decisionMaker, CopilotKey::budget,      CopilotKey::competition,
                               CopilotKey::budget,        CopilotKey::goals,       CopilotKey::urgency,
                               CopilotKey::urgency,       CopilotKey::competition, CopilotKey::decisionCriteria,
                               CopilotKey::budget};
    ObjectionCardSet playbook;
    playbook.rulesMode = CopilotRulesMode::on;
    for (int i = 0; i < 30; ++i) {
        CopilotRuleWhen when;
        const auto kind =
            i % 3 == 0 ? CopilotRuleKind::objection : (i % 3 == 1 ? CopilotRuleKind::question : CopilotRuleKind::nudge);
        // Six of the thirty rules (i = 4, 9, 14 and so on) look at the seller's share of the talk;
        // the other 24 carry phrases and a monologue limit.
        if (i % 5 == 4) {
            when.sellerTalkRatio = CopilotRuleTalkRatio{0.9, 300};
        } else {
            // The number keeps the first phrase different in each rule: i = 1 gives "troppo caro
            // 1" and "non ci serve x". Neither ending occurs in the replayed lines, so no whole
            // phrase appears there word for word.
            when.say =
                QList{CopilotRuleSay{CopilotRuleSpeaker::client,
                                     {QString::fromUtf8(phrases[i % 10]) + QStringLiteral(" ") + QString::number(i),
                                      QString::fromUtf8(phrases[(i + 3) % 10]) + QStringLiteral(" x")}}};
            when.sellerMonologueSeconds = 120;
        }
        playbook.rules.append(CopilotRule::make(QStringLiteral("r%1").arg(i), QStringLiteral("default"), kind,
                                                keys[i % 10], when, 180, 1, std::nullopt,
                                                CopilotRuleOutput{QStringLiteral("Domanda {match}?"), std::nullopt}));
    }
    return playbook;
}

// The engine as the coordinator holds it at the 90th minute: everything
// before the last few seconds has been sent, consumed and heard.
struct Engine {
    CopilotState state{true};
    CopilotRun run{start, CopilotFrequency::everyPause,
                   CopilotCadence::Configuration::make(std::nullopt, CopilotFrequency::everyPause, 2.5, 60, 30, 300),
                   TranscriptDelta::Configuration::make(200, 11800, 20)};
    ObjectionFastLane lane{start, QStringLiteral("Io"), {20, 3, 15, 30, 6}};
    CopilotRules rules{enginePlaybook()};

    Engine()
    {
        const auto& speech = engineSpeech();
        const auto earlier = speech.utterances.mid(0, speech.utterances.size() - 2);
        // One tick a minute, from 60 s to 5340 s, 89 in all. The run has then been shown
        // utterances starting up to 5336 s, which leaves those from 5340 s to 5396 s as new speech
        // for the timed tick.
        for (double t = 60; t < now - 10; t += 60) {
            QList<CopilotUtterance> said;
            // Only utterances finished by t count as said: at t = 60 the last is the one that
            // starts at 56 s and ends at 59.5 s, the fifteenth.
            for (const auto& u : earlier)
                if (u.offsetSeconds + 3.5 <= t)
                    said.append(u);
            run.observe(said, start.addingSeconds(t));
            // Cleared before each question to the run, so a back-off from an earlier minute does
            // not carry over. A request it does give is answered as skipped one second later.
            run.clearBackoff();
            if (run.nextRequest(CopilotRun::Trigger::automatic, said, true, start.addingSeconds(t)))
                run.apply(CopilotGate::skipped, true, std::nullopt, start.addingSeconds(t + 1));
        }
        // Leaves out the last segment, so the timed evaluation has one that was not marked as
        // heard.
        rules.markSeen(speech.segments.mid(0, speech.segments.size() - 1));
    }
};

void engineCoachingSecond(benchmark::State& bench)
{
    // Priming walks the transcript once for each of its 89 ticks, so it is done once here and
    // copied in the loop.
    const Engine primed;
    const auto& speech = engineSpeech();
    const Date tick = start.addingSeconds(now);
    CopilotRules::Context context;
    context.segments = speech.segments;
    context.elapsed = now;
    context.phase = QStringLiteral("discovery");
    // Empty text and negative times set it apart from the call's own segments, which start at 0 s
    // or later, so marking it does not stand for hearing one of them.
    const CopilotRules::Segment marker = CopilotRules::Segment::make(CopilotRules::Speaker::client, {}, -1, -1);
    for (auto _ : bench) {
        bench.PauseTiming();
        // Without a fresh copy, the first iteration would use up the new speech and the later ones
        // would time a tick with nothing new. The copy is made while the clock is stopped.
        Engine engine = primed;
        engine.rules.markSeen({marker}); // its own copy of the heard keys, as the coordinator holds
        bench.ResumeTiming();
        engine.run.observe(speech.utterances, tick);
        benchmark::DoNotOptimize(engine.run.nextRequest(CopilotRun::Trigger::automatic, speech.utterances, true, tick));
        // The suppressed types are worked out as an argument, so their cost is part of the
        // measured tick.
        benchmark::DoNotOptimize(
            engine.lane.observe(speech.utterances, tick, engine.state.suppressedObjectionTypes(tick)));
        benchmark::DoNotOptimize(
            engine.rules.evaluate(context, CopilotRules::Trigger::finalized, engine.state, false, tick));
    }
    bench.counters["utterances"] = static_cast<double>(speech.utterances.size());
}

void foldWholeTranscript(benchmark::State& bench)
{
    // Fetched before the loop, so building the speech is not timed even when this benchmark runs
    // alone.
    const auto& speech = engineSpeech();
    for (auto _ : bench) {
        // Summing the word counts gives the loop a result to keep, so the compiler cannot drop the
        // folding.
        qsizetype words = 0;
        for (const auto& utterance : speech.utterances)
            words += matchingWords(utterance.text).size();
        benchmark::DoNotOptimize(words);
    }
    bench.counters["utterances"] = static_cast<double>(speech.utterances.size());
}

} // namespace

BENCHMARK(engineCoachingSecond)->Unit(benchmark::kMicrosecond);
BENCHMARK(foldWholeTranscript)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (const auto status = talvo::bench::checkBenchmarkFlags(argc, argv))
        return *status;
    // Lives until main returns, so Qt's application object exists for the whole run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
