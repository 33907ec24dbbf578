// A whole sales call replayed through the engine as the coordinator drives
// it, one loop turn per simulated second: the run, the fast lane, the rules
// and the state, with scripted server answers at fixed times. What was sent
// when, the cards shown and the verdict are compared with a reviewed golden
// file (TALVO_UPDATE_GOLDEN=1 rewrites it).

#include "CallCoach/Objections/ObjectionFastLane.h"
#include "CallCoach/Rules/CopilotRules.h"
#include "CallCoach/Run/CopilotRun.h"
#include "CallCoach/State/CopilotState.h"

#include "BuildPaths.h"
#include "CoachTesting.h"
#include "CopilotStateTesting.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

using namespace talvo;
using namespace talvo::coach;
using namespace talvo::coach::testing;
using Event = CopilotState::Event;

namespace {

// Both the speech tally and the rule segments go by this track, not by who is really speaking:
// customer speech picked up in the seller's room is a microphone line.
enum class ReplayTrack { microphone, system };

// Offset and duration are seconds from the start of the call. A line becomes visible as a whole
// when it ends, so the first one (offset 2, duration 4) is heard at t=6. Keep the script in time
// order: the loop takes the last heard line of a track as that track's most recent speech.
struct ReplayLine {
    ReplayTrack track;
    double offset;
    double duration;
    const char* text;
};

// A discovery call in Italian. The customer answers briefly on the system
// track, then comes into the seller's room: the system track goes quiet,
// and once its share of the speech is small enough the microphone is heard
// as all participants. The seller marks the first objection card handled.
const ReplayLine replayScript[] = {
    {ReplayTrack::microphone, 2, 4, "Buongiorno dottor Ferri, grazie per il tempo che ci dedica oggi."},
    {ReplayTrack::system, 7, 3, "Buongiorno."},
    {ReplayTrack::microphone, 11, 6,
     "Per cominciare, quali obiettivi vi siete dati per il prossimo anno sulle vendite?"},
    {ReplayTrack::system, 18, 8, "Ridurre i tempi di risposta."},
    {ReplayTrack::microphone, 27, 5, "Chi altro è coinvolto nella scelta di uno strumento come il nostro?"},
    {ReplayTrack::system, 33, 5, "Devo sentire il mio socio."},
    {ReplayTrack::microphone, 39, 4, "Certo. E oggi che cosa usate?"},
    {ReplayTrack::system, 44, 5, "Abbiamo provato Zendra."},
    {ReplayTrack::microphone, 50, 70,
     "Le racconto come lavoriamo noi: il nostro sistema raccoglie le chiamate, le trascrive, propone i passi "
     "successivi e aggiorna il CRM senza lavoro manuale; i vostri commerciali ritrovano ogni trattativa con la "
     "storia completa, le note e le scadenze, e il responsabile vede a colpo d'occhio dove si ferma il processo. "
     "Abbiamo clienti del vostro settore che in sei mesi hanno ridotto i tempi di risposta della metà, e il "
     "lavoro di inserimento dati quasi a zero. L'integrazione richiede due settimane, con un referente dedicato "
     "che segue il vostro team, la formazione e la migrazione dei dati storici dal sistema attuale."},
    {ReplayTrack::microphone, 121, 2, "Sì, certo."},
    {ReplayTrack::microphone, 124, 60,
     "Per il vostro caso penserei al piano professionale con venti licenze, il modulo di analisi delle chiamate "
     "e il supporto prioritario; il canone comprende aggiornamenti, assistenza e la conservazione dei dati in "
     "Italia, e possiamo partire con un progetto pilota su un gruppo ridotto per misurare i risultati prima di "
     "estenderlo a tutta la rete commerciale. Il listino parte da quaranta euro per utente al mese, con uno "
     "sconto per il contratto annuale e nessun costo di attivazione per chi parte entro il trimestre. Nel prezzo "
     "rientrano anche i report settimanali per la direzione, l'accesso da telefono e tablet, le integrazioni con "
     "posta e calendario e un incontro trimestrale di revisione con il nostro team per capire che cosa migliorare."},
    {ReplayTrack::microphone, 186, 4, "Guardi, è troppo caro per noi."},
    {ReplayTrack::microphone, 192, 6, "Capisco. Rispetto a cosa le sembra caro, al budget o al valore?"},
    {ReplayTrack::microphone, 200, 6, "Al budget: quest'anno abbiamo già impegnato quasi tutto."},
    {ReplayTrack::microphone, 208, 5, "E le tempistiche? Entro quando vorreste partire?"},
    {ReplayTrack::microphone, 215, 5, "Ci devo pensare, ne riparliamo dopo l'estate."},
};

// The last line ends at 220, so 80 further turns run in silence to let pending answers, deferred
// work and card changes play out.
constexpr double replayEnd = 300;
// Compared with the loop time by ==, so it must be a whole number of seconds within the run. It
// has an effect only if an objection card is up in that turn.
constexpr double replayHandledAt = 46;
// In simulated seconds: a request sent at t=20 is answered at the start of turn 22. One sent after
// t=298 gets no answer before the loop ends.
constexpr double replayAnswerDelay = 2;

// The scripted answers of the sales-gaps requests, by request number.
std::optional<SalesGapsResponse> replaySalesGapsAnswer(int number, CopilotServiceError& failure)
{
    using S = CopilotStatus;
    using K = CopilotKey;
    // The answer depends on the request number alone, not on what the request contains. A cadence
    // change that adds or drops a request therefore shifts the later answers too, and the golden
    // file changes from there on. The failure argument is written only when nullopt is returned.
    SalesGapsResponse answer;
    switch (number) {
    case 1:
        answer.gate = CopilotGate::evaluated;
        answer.items = {itemOf(K::goals, S::partial, "ridurre i tempi di risposta"),
                        itemOf(K::decisionMaker, S::partial, "decide con il socio"),
                        itemOf(K::competition, S::partial, "ha provato Zendra")};
        answer.suggestion = suggestionFor(K::budget, "Che budget avete previsto per questo progetto?");
        return answer;
    case 2:
        // The one skipped answer, and the only case that sets consumed itself; the caller passes
        // both values on to the run.
        answer.gate = CopilotGate::skipped;
        answer.consumed = false;
        return answer;
    case 3:
        // An empty result sends the caller down its failure path, with this error given to both
        // the state and the run.
        failure = CopilotServiceError::rejected(502);
        return std::nullopt;
    case 4:
        answer.gate = CopilotGate::evaluated;
        answer.items = {itemOf(K::budget, S::partial, "budget quasi impegnato")};
        answer.objection = objectionOf(CopilotObjectionType::price, "Rispetto a cosa le sembra caro?");
        answer.objectionResolved = false;
        return answer;
    // Covers request 5 and later ones, so the replay keeps getting valid answers however many
    // requests the cadence produces.
    default:
        answer.gate = CopilotGate::evaluated;
        answer.items = {itemOf(K::urgency, S::partial, "dopo l'estate")};
        answer.suggestion = suggestionFor(K::decisionCriteria, "Su quali criteri sceglierete?");
        return answer;
    }
}

ObjectionDetectResponse replayObjectionAnswer(int number)
{
    ObjectionDetectResponse answer;
    // A fixed value instead of a measured one, so nothing derived from it can differ between two
    // runs.
    answer.latencyMs = 412.6;
    // The number is the lane's detection id, not the call count written to the log. Detections 1
    // and 2 are confirmed, later ones are turned down.
    if (number == 1 || number == 2) {
        answer.decision = ObjectionDecision::objection; // no type: the guess stands
        answer.style = ObjectionStyle::genuine;
    } else {
        answer.decision = ObjectionDecision::none;
    }
    return answer;
}

CopilotRule replayRule(const char* id, CopilotRuleKind kind, CopilotKey key, CopilotRuleWhen when, const char* question,
                       std::optional<QString> answer = std::nullopt)
{
    // The rules share one set of limits; only id, kind, key, condition and texts vary. The texts
    // hold accented letters, hence fromUtf8.
    return CopilotRule::make(QString::fromUtf8(id), QStringLiteral("default"), kind, key, std::move(when), 120, 1,
                             std::nullopt, CopilotRuleOutput{QString::fromUtf8(question), std::move(answer)});
}

ObjectionCardSet replayPlaybook()
{
    // Conditions on the client's words are met through segments from the system track, where the
    // partner is mentioned in the line heard at t=38 and the competitor in the one heard at t=49.
    CopilotRuleWhen partner;
    partner.say = QList{CopilotRuleSay{CopilotRuleSpeaker::client, {"il mio socio", "mio socio"}}};
    CopilotRuleWhen rival;
    rival.say = QList{CopilotRuleSay{CopilotRuleSpeaker::client, {"Zendra"}}};
    CopilotRuleWhen monologue;
    // In seconds. Two script lines are long enough on their own: 70 seconds from t=50, and exactly
    // 60 from t=124.
    monologue.sellerMonologueSeconds = 60;
    CopilotRuleWhen price;
    price.say = QList{CopilotRuleSay{CopilotRuleSpeaker::client, {"troppo caro"}}};
    ObjectionCardSet playbook;
    playbook.rulesMode = CopilotRulesMode::on;
    playbook.rulesVersion = QStringLiteral("replay-1");
    playbook.rules = {
        replayRule("socio", CopilotRuleKind::question, CopilotKey::decisionMaker, partner,
                   "Che cosa conta di più per il suo socio in questa scelta?"),
        replayRule("concorrente", CopilotRuleKind::question, CopilotKey::competition, rival,
                   "Che cosa non vi ha convinto di {match}?"),
        replayRule("monologo", CopilotRuleKind::nudge, CopilotKey::goals, monologue,
                   "Stai parlando da un minuto: fai una domanda aperta."),
        replayRule("prezzo", CopilotRuleKind::objection, CopilotKey::budget, price, "Rispetto a cosa?",
                   QStringLiteral("Ricolleghi il prezzo al tempo risparmiato.")),
    };
    return playbook;
}

// Padded to five characters so the log columns line up: 46 gives "t= 46.0" and 186 gives
// "t=186.0".
QString replayTime(double seconds) { return QStringLiteral("t=%1").arg(seconds, 5, 'f', 1); }

QString replayCard(const CopilotState& state)
{
    // An objection hides a suggestion that is also in the state. A provisional objection is not
    // part of this text; the loop logs it as "suspected" instead.
    if (state.objection)
        return QStringLiteral("objection %1 \"%2\"%3")
            .arg(wireString(state.objection->type), state.objection->response,
                 state.objection->card ? QStringLiteral(" (playbook)") : QString());
    if (state.suggestion)
        return QStringLiteral("suggestion %1 \"%2\"")
            .arg(wireString(state.suggestion->key), state.suggestion->question);
    // The same word lastCard starts with, so a call that opens without a card logs nothing for it.
    return QStringLiteral("none");
}

// The invariants of every step of the replay.
void expectReplayInvariants(const CopilotState& state, const CopilotRules& rules, const ObjectionFastLane& lane)
{
    // These are EXPECT checks, so a broken invariant is reported while the replay goes on, and the
    // golden comparison still shows where the run departed.
    expectStateInvariants(state);
    for (const auto& rule : rules.rules())
        EXPECT_LE(rules.fireCount(rule.id), rule.maxPerCall) << rule.id.toStdString();
    EXPECT_LE(lane.recordCount(), ObjectionFastLane::keptRecords);
    EXPECT_LE(lane.seenCount(), ObjectionFastLane::maxSeenHits);
}

} // namespace

TEST(MeetingReplay, DiscoveryCallMatchesGoldenFile)
{
    // All times given to the engine derive from this fixed date and the loop counter, never from
    // the real clock, which keeps the log repeatable.
    const Date start = t(0);
    const auto at = [&](double seconds) { return start.addingSeconds(seconds); };
    CopilotState state(true);
    state.reduce(Event::Reset{}, start);
    state.reduce(Event::MeetingStarted{start, false}, start);
    CopilotRun run(start, CopilotFrequency::everyPause,
                   CopilotCadence::Configuration::make(std::nullopt, CopilotFrequency::everyPause, 2.5, 60, 30, 300),
                   TranscriptDelta::Configuration::make(200, 11800, 20));
    // The seller name must be the one given to microphoneLabel in the loop, because the transcript
    // the lane observes is labelled from it.
    ObjectionFastLane lane(start, QStringLiteral("Io"), {20, 3, 15, 30, 6});
    CopilotRules rules;
    // The updated rule set comes back as a return value, so it has to be assigned for the playbook
    // to take effect.
    rules = rules.updated(replayPlaybook());

    QStringList log;
    // One slot for one outstanding request: sending another before the answer is due would
    // overwrite it and that answer would never arrive.
    std::optional<std::pair<double, int>> salesGapsDue; // answer time, request number
    // Answer time and the lane's detection id, which is needed to complete the right record.
    std::optional<std::pair<double, qint64>> objectionDue;
    int salesGapsCount = 0;
    int objectionCount = 0;
    QString lastCard = QStringLiteral("none");

    // Whole numbers of this size are exact in a double, so stepping by 1 causes no drift and the
    // == test on the handled time is reliable.
    for (double now = 1; now <= replayEnd; now += 1) {
        const Date date = at(now);
        // What recognition has finalized by now, and the speech tally.
        QList<const ReplayLine*> heard;
        // Both tallies are rebuilt from zero each turn and are totals since the start, not
        // increments.
        qint64 microphoneCharacters = 0;
        qint64 systemCharacters = 0;
        std::optional<Date> lastSeller;
        std::optional<Date> lastCounterpart;
        for (const auto& line : replayScript) {
            // A line that ends exactly now counts as heard.
            if (line.offset + line.duration > now)
                continue;
            heard.append(&line);
            // Arrival is the end of the line, not the current turn, so the silence since the last
            // speech grows from turn to turn.
            const Date arrived = at(line.offset + line.duration);
            if (line.track == ReplayTrack::microphone) {
                // Counts UTF-16 units of the decoded text, not bytes, so an accented letter such
                // as "è" counts once.
                microphoneCharacters += QString::fromUtf8(line.text).size();
                lastSeller = arrived;
            } else {
                // This total stops at 88 (11 + 28 + 26 + 23) from t=49 on. After that the system
                // share can fall only because the microphone total grows.
                systemCharacters += QString::fromUtf8(line.text).size();
                lastCounterpart = arrived;
            }
        }
        if (run.updateAttribution(microphoneCharacters, systemCharacters))
            log.append(
                QStringLiteral("%1 attribution %2 (%3/%4)")
                    .arg(replayTime(now),
                         run.attribution().isSingleTrack() ? QStringLiteral("singleTrack") : QStringLiteral("split"))
                    .arg(microphoneCharacters)
                    .arg(systemCharacters));
        // Read after updateAttribution so that a switch takes effect in the same turn. As the
        // transcript is rebuilt each time, lines heard before the switch get the new label too.
        const QString microphoneLabel = run.attribution().microphoneLabel(QStringLiteral("Io"));
        QList<CopilotUtterance> transcript;
        QList<CopilotRules::Segment> segments;
        for (const auto* line : heard) {
            const bool mic = line->track == ReplayTrack::microphone;
            const QString text = QString::fromUtf8(line->text);
            transcript.append({mic ? microphoneLabel : QStringLiteral("Interlocutore"), text, line->offset});
            // Unlike the transcript label, the speaker of a segment does not follow the
            // attribution: a microphone line stays a seller segment after the switch.
            segments.append(
                CopilotRules::Segment::make(mic ? CopilotRules::Speaker::seller : CopilotRules::Speaker::client, text,
                                            line->offset, line->offset + line->duration));
        }
        // Worked out once per turn, so the answer event, the rules and the release of queued cards
        // all act on the same view of who holds the floor.
        const bool counterpartSpeaking = state.pacing.counterpartHoldsFloor(lastCounterpart, lastSeller, date);

        // Scripted answers that arrive now.
        if (salesGapsDue && salesGapsDue->first <= now) {
            CopilotServiceError failure;
            const auto answer = replaySalesGapsAnswer(salesGapsDue->second, failure);
            if (answer) {
                // State and run must both learn of the answer: the state updates cards and items,
                // the run its pacing for the next request.
                state.reduce(Event::ResponseReceived{*answer, counterpartSpeaking, std::nullopt}, date);
                run.apply(answer->gate, answer->consumed, answer->retryAfterSeconds, date);
                log.append(QStringLiteral("%1 sales-gaps #%2 answered %3")
                               .arg(replayTime(now))
                               .arg(salesGapsDue->second)
                               .arg(wireString(answer->gate)));
            } else {
                state.reduce(Event::CallFailed{failure}, date);
                // Has to come before the log line, which dereferences the backoff time that this
                // call is expected to set.
                run.fail(failure, date);
                log.append(QStringLiteral("%1 sales-gaps #%2 failed, backoff until %3")
                               .arg(replayTime(now))
                               .arg(salesGapsDue->second)
                               .arg(replayTime(run.cadence().backoffUntil()->secondsSince(start))));
                // Retry goes to the state in the same turn, but the run is not told, so its
                // backoff is unaffected.
                state.reduce(Event::Retry{}, date);
            }
            // Without the reset the same answer would be delivered again in each later turn.
            salesGapsDue.reset();
        }
        if (objectionDue && objectionDue->first <= now) {
            const qint64 id = objectionDue->second;
            const auto done = lane.complete(id, replayObjectionAnswer(int(id)), date);
            if (done && done->first.kind == ObjectionFastLane::Outcome::Kind::confirmed) {
                const auto quote = lane.hit(id)->quote;
                const auto shown =
                    ObjectionCardSet::builtIn().makeObjection(done->first.type, quote, lane.finalStyle(id));
                state.reduce(Event::ObjectionConfirmed{CopilotObjection::fromCard(done->first.type, shown.card, quote,
                                                                                  shown.lineStyle)},
                             date);
                // The state may decline the card, so the lane is told it was shown only if an
                // objection of that type is really up.
                if (state.objection && state.objection->type == done->first.type)
                    lane.markConfirmedShown(id, date);
            } else if (done) {
                // Reports the type the lane had guessed, since that is the one the provisional
                // card was raised with.
                state.reduce(Event::ObjectionNotConfirmed{lane.hit(id)->type}, date);
            }
            // Logged after the shown mark, so the report can include it.
            log.append(QStringLiteral("%1 %2").arg(replayTime(now), ObjectionFastLane::logLine(*lane.report(id))));
            objectionDue.reset();
        }

        // Runs before the lane observes, so the suppressed types passed to it already reflect the
        // handled card in this turn.
        if (now == replayHandledAt && state.objection)
            state.reduce(Event::ObjectionHandled{state.objection->type}, date);

        // One loop turn.
        state.reduce(Event::ExpireProvisional{}, date);
        auto detection = lane.observe(transcript, date, state.suppressedObjectionTypes(date));
        if (detection) {
            state.reduce(Event::ObjectionSuspected{detection->hit.type, QStringLiteral("In che senso?"),
                                                   lane.configuration().provisionalLifetime},
                         date);
            if (state.provisionalObjection && state.provisionalObjection->type == detection->hit.type)
                lane.markProvisionalShown(detection->id, date);
            log.append(QStringLiteral("%1 suspected %2 \"%3\"")
                           .arg(replayTime(now), wireString(detection->hit.type), detection->hit.marker));
        } else {
            // Deferred work is taken up only in a turn without a new detection, which limits the
            // lane to one call per turn.
            detection = lane.takeDeferred(date);
        }
        if (detection && detection->shouldCall) {
            const auto request = lane.makeRequest(*detection, transcript, date, QStringLiteral("deal-42"),
                                                  CopilotLanguage::it, std::nullopt);
            // Follows makeRequest because it records the open objection type that the request
            // carried.
            lane.markCallStarted(detection->id, date, request.openObjectionType);
            ++objectionCount;
            // Objection answers take one turn, half the sales-gaps delay, so they can overtake a
            // sales-gaps request sent in the same turn.
            objectionDue = std::pair{now + 1, detection->id};
            log.append(QStringLiteral("%1 objection call %2 %3")
                           .arg(replayTime(now))
                           .arg(objectionCount)
                           .arg(encoded(request)));
        }
        const auto fired =
            rules.evaluate(CopilotRules::Context{segments, std::nullopt, now, QStringLiteral("discovery"), std::nullopt,
                                                 1800 - now, false},
                           CopilotRules::Trigger::finalized, state, counterpartSpeaking, date);
        if (fired)
            log.append(QStringLiteral("%1 rule %2 fired (%3 in this call)")
                           .arg(replayTime(now), fired->ruleID)
                           .arg(rules.fireCount(fired->ruleID)));
        if (!counterpartSpeaking)
            state.reduce(Event::PresentQueued{}, date);
        // The later end time of the two tracks. It stays empty until the first line is heard at
        // t=6.
        std::optional<Date> lastSpeech = lastSeller;
        if (lastCounterpart && (!lastSpeech || *lastCounterpart > *lastSpeech))
            lastSpeech = lastCounterpart;
        // The run has to see this turn's transcript before it is asked for a request, or the batch
        // would lag behind by a turn.
        run.observe(transcript, lastSpeech);
        if (const auto batch = run.nextRequest(CopilotRun::Trigger::automatic, transcript, state.isAvailable(), date)) {
            const auto request = CopilotRun::salesGapsRequest(
                *batch, CopilotRequestMode::automatic, QStringLiteral("deal-42"), CopilotLanguage::it, state.items,
                state.objection ? std::optional(state.objection->type) : std::nullopt, run.contextTurns(), std::nullopt,
                QStringLiteral("discovery"), std::nullopt, std::nullopt);
            ++salesGapsCount;
            salesGapsDue = std::pair{now + replayAnswerDelay, salesGapsCount};
            log.append(
                QStringLiteral("%1 sales-gaps #%2 %3").arg(replayTime(now)).arg(salesGapsCount).arg(encoded(request)));
        }

        // Compared once at the end of the turn, so a card that appears and goes within one turn
        // leaves no card line. A changed text is logged even if the type or key is the same.
        const QString card = replayCard(state);
        if (card != lastCard) {
            log.append(QStringLiteral("%1 card %2").arg(replayTime(now), card));
            lastCard = card;
        }
        expectReplayInvariants(state, rules, lane);
    }

    const auto verdict = state.meetingVerdict();
    // Must be fatal, because the gaps are dereferenced right after it.
    ASSERT_TRUE(verdict.isEvaluated());
    QStringList gaps;
    for (const auto& item : *verdict.gaps)
        gaps.append(wireString(item.key) + QLatin1Char('=') + wireString(item.status));
    log.append(QStringLiteral("verdict evaluated, open: %1; checks %2 evaluated, %3 skipped, %4 failed")
                   .arg(gaps.join(QStringLiteral(", ")))
                   .arg(state.checks.evaluated)
                   .arg(state.checks.skipped)
                   .arg(state.checks.failed));

    const QString actual = log.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // Points into the source tree, so rewriting the golden file changes the one under version
    // control rather than a copy in the build directory.
    const QString path =
        QString::fromUtf8(build::sourceDir) + QStringLiteral("/CallCoach/tests/data/meeting-replay.txt");
    // Only the presence of the variable counts: setting it to 0 rewrites the file as well.
    if (qEnvironmentVariableIsSet("TALVO_UPDATE_GOLDEN")) {
        // The inner scope closes and flushes the file before it is opened again for reading. The
        // comparison below then runs against what was just written.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
    }
    QFile golden(path);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << path.toStdString();
    // Read without text conversion, so a golden file saved with CRLF line ends would differ on its
    // lines.
    const QStringList expectedLines = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'));
    const QStringList actualLines = actual.split(QLatin1Char('\n'));
    // value() gives an empty string past the end, so lists of unequal length need no special case:
    // with 10 lines against 12, the first extra line that isn't empty is reported. The loop stops
    // at the first difference.
    for (qsizetype i = 0; i < std::max(expectedLines.size(), actualLines.size()); ++i)
        ASSERT_EQ(actualLines.value(i).toStdString(), expectedLines.value(i).toStdString()) << "line " << i + 1;
}
