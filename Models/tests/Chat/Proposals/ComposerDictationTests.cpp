/*
 * Checks how a chat composer moves between phases while a message is dictated, understood, offered
 * as a proposal or answer, and confirmed. dictationIn drives a new composer through real
 * operations to a named sample, so no test sets a phase by hand. The first test runs the
 * operations against the samples and expects a call in the wrong phase to change and return
 * nothing. The next follows longer sequences and checks text, cues and requests on the way. The
 * last two cover values derived from the phase and the plain text helpers.
 */
#include "Models/Chat/Proposals/ComposerDictation.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace talvo::models;
using CD = ComposerDictation;
using Cue = ComposerDictationCue;

namespace {

// Points a test can start from, not phases one to one: proposal and proposalWithoutCalls differ
// only in the offer's calls, and two samples are marked suspended for different causes.
enum class DictationSample {
    rest,
    listening,
    ostrel,
    proposal,
    proposalWithoutCalls,
    confirming,
    answer,
    suspendedMessage,
    nothingHeard,
    done
};

// One fixed key, so that a confirm request can be compared with the key given to receive.
const QUuid dictationKey = QUuid::fromString(QStringLiteral("6f9619ff-8b86-d011-b42d-00c04fc964ff"));

// Without calls the offer still shows as a proposal, but it can't be confirmed.
VoiceCommandProposal dictationOffer(bool withCalls)
{
    QList<VoiceProposalCall> calls;
    if (withCalls)
        calls.append(VoiceProposalCall{QStringLiteral("Crea task"), std::nullopt, {}});
    return {VoiceCommandProposal::Proposal{QStringLiteral("Titolo"), std::nullopt, calls, QStringLiteral("plan-1")}};
}

// A composer with typed text " ciao " that reached the sample's phase through the operations.
CD dictationIn(DictationSample sample)
{
    // The outer blanks show when trimming happens: the text stays as typed until the first
    // transcript update.
    CD d(QStringLiteral(" ciao "));
    if (sample == DictationSample::rest)
        return d;
    // An operation called outside its phase does nothing, so the steps from here on must keep
    // their order. Each sample returns as soon as its point is reached.
    d.startListening();
    d.updateTranscript(QStringLiteral(" crea un task "));
    if (sample == DictationSample::listening)
        return d;
    if (sample == DictationSample::suspendedMessage) {
        d.fail(QStringLiteral("Microfono non disponibile"));
        return d;
    }
    d.stopListening();
    if (sample == DictationSample::ostrel)
        return d;
    if (sample == DictationSample::nothingHeard) {
        // A blank final transcript counts as nothing heard, even though words had arrived while
        // listening.
        d.finishTranscript(QStringLiteral("  "));
        return d;
    }
    // The phase stays ostrel after this, until receive delivers the reply.
    d.finishTranscript(QStringLiteral("crea un task"));
    if (sample == DictationSample::answer) {
        d.receive({VoiceCommandProposal::Answer{QStringLiteral("Fatto")}}, dictationKey);
        return d;
    }
    d.receive(dictationOffer(sample != DictationSample::proposalWithoutCalls), dictationKey);
    if (sample == DictationSample::proposal || sample == DictationSample::proposalWithoutCalls)
        return d;
    d.confirm();
    if (sample == DictationSample::confirming)
        return d;
    // false means that nothing failed. With true the composer shows the given message instead of
    // reaching done.
    d.confirmFinished(false, QString());
    return d;
}

const DictationSample dictationSamples[] = {
    DictationSample::rest,
    DictationSample::listening,
    DictationSample::ostrel,
    DictationSample::proposal,
    DictationSample::proposalWithoutCalls,
    DictationSample::confirming,
    DictationSample::answer,
    DictationSample::suspendedMessage,
    DictationSample::nothingHeard,
    DictationSample::done,
};

// An operation's result flattened to text, for comparison across types.
using DictationOperation = std::function<QString(CD&)>;

// A cue of value 0 becomes "cue 0", so it can't be mistaken for no cue.
QString dictationCueText(std::optional<Cue> cue) { return cue ? QStringLiteral("cue %1").arg(int(*cue)) : QString(); }

// Builds the proposal the composer should hold from the same offer it was given, plus the key and,
// after a failed confirmation, the reason.
CD::Proposal dictationProposal(bool withCalls, std::optional<QString> failure = std::nullopt)
{
    const auto offer = std::get<VoiceCommandProposal::Proposal>(dictationOffer(withCalls).value);
    return {offer.title, offer.detail, offer.calls, offer.plan, dictationKey, std::move(failure)};
}

} // namespace

TEST(ComposerDictationOperations, EveryOperationInEveryPhase)
{
    using S = DictationSample;
    const struct {
        const char* name;
        DictationOperation operation;
        // Samples in which the operation must change the composer. In the others it must leave the
        // composer equal and return nothing.
        std::set<S> acting;
    } rows[] = {
        {"edit",
         [](CD& d) {
             d.edit(QStringLiteral("nuovo"));
             return QString();
         },
         {S::rest, S::suspendedMessage, S::nothingHeard}},
        {"clear",
         [](CD& d) {
             d.clear();
             return QString();
         },
         {S::rest, S::suspendedMessage, S::nothingHeard}},
        {"restore",
         [](CD& d) {
             // restore acts in none of the samples, as they start from typed text; the next test
             // restores into an empty composer.
             d.restore(QStringLiteral("x"));
             return QString();
         },
         {}},
        {"startListening",
         [](CD& d) { return dictationCueText(d.startListening()); },
         {S::rest, S::suspendedMessage, S::nothingHeard}},
        {"updateTranscript",
         [](CD& d) {
             // The words must differ from those the sample already holds, or the composer would
             // stay equal although the operation acted.
             d.updateTranscript(QStringLiteral("altro"));
             return QString();
         },
         {S::listening}},
        {"stopListening", [](CD& d) { return dictationCueText(d.stopListening()); }, {S::listening}},
        {"cancelListening",
         [](CD& d) {
             d.cancelListening();
             return QString();
         },
         {S::listening}},
        {"finishTranscript",
         [](CD& d) { return d.finishTranscript(QStringLiteral("fine")).value_or(QString()); },
         {S::ostrel}},
        {"fail",
         [](CD& d) {
             d.fail(QStringLiteral("errore"));
             return QString();
         },
         {S::listening, S::ostrel}},
        {"receive",
         [](CD& d) {
             return dictationCueText(d.receive({VoiceCommandProposal::None{QStringLiteral("n")}}, dictationKey));
         },
         {S::ostrel}},
        {"dismissProposal",
         [](CD& d) {
             d.dismissProposal();
             return QString();
         },
         {S::proposal, S::proposalWithoutCalls}},
        {"confirm", [](CD& d) { return d.confirm() ? QStringLiteral("request") : QString(); }, {S::proposal}},
        {"confirmFailed",
         [](CD& d) {
             d.confirmFailed(QStringLiteral("rete"));
             return QString();
         },
         {S::confirming}},
        {"confirmAborted",
         [](CD& d) {
             d.confirmAborted(QStringLiteral("stop"));
             return QString();
         },
         {S::confirming}},
        {"confirmFinished",
         [](CD& d) {
             d.confirmFinished(false, QString());
             return QString();
         },
         {S::confirming}},
        {"dismissAnswer",
         [](CD& d) {
             d.dismissAnswer();
             return QString();
         },
         {S::answer}},
        {"acknowledgeDone",
         [](CD& d) {
             d.acknowledgeDone();
             return QString();
         },
         {S::done}},
    };
    for (const auto& row : rows) {
        for (const S sample : dictationSamples) {
            const CD before = dictationIn(sample);
            // The operation works on a copy, so that before remains the reference for the
            // comparison.
            CD after = before;
            const QString result = row.operation(after);
            if (row.acting.count(sample))
                EXPECT_NE(after, before) << row.name << " in sample " << int(sample);
            else {
                EXPECT_EQ(after, before) << row.name << " in sample " << int(sample);
                // Also catches a cue, text or request handed out in the wrong phase.
                EXPECT_TRUE(result.isEmpty()) << row.name << " in sample " << int(sample);
            }
        }
    }
}

TEST(ComposerDictationOperations, EffectsWhereTheyAct)
{
    using S = DictationSample;
    using P = CD::Phases;

    CD d = dictationIn(S::rest);
    EXPECT_EQ(d.startListening(), Cue::decision);
    EXPECT_EQ(d.text(), QStringLiteral(" ciao "));
    // A blank update adds no words but already trims the typed text, and the message doesn't count
    // as dictated yet.
    d.updateTranscript(QStringLiteral("  "));
    EXPECT_EQ(d.text(), QStringLiteral("ciao"));
    EXPECT_FALSE(d.carriesDictation());
    d.updateTranscript(QStringLiteral(" crea un task "));
    EXPECT_EQ(d.text(), QStringLiteral("ciao crea un task"));
    EXPECT_TRUE(d.carriesDictation());
    EXPECT_EQ(d.stopListening(), Cue::tick);
    // The transcript replaces the words heard so far and isn't appended to them, so "crea un task"
    // gives way to "crea due task" after the typed "ciao".
    EXPECT_EQ(d.finishTranscript(QStringLiteral(" crea due task ")), QStringLiteral("ciao crea due task"));
    EXPECT_TRUE(std::holds_alternative<P::Ostrel>(d.phase()));
    EXPECT_EQ(d.receive(dictationOffer(true), dictationKey), Cue::okTalvo);
    EXPECT_EQ(d.proposal(), dictationProposal(true));
    EXPECT_TRUE(d.canConfirm());

    // The request pairs the offer's plan with the key from receive. A failed confirmation keeps
    // the proposal with the reason attached; confirming again yields an equal request and clears
    // the reason.
    const auto request = d.confirm();
    EXPECT_EQ(request, (VoiceConfirmRequest{QStringLiteral("plan-1"), dictationKey}));
    d.confirmFailed(QStringLiteral("rete"));
    EXPECT_EQ(d.proposal(), dictationProposal(true, QStringLiteral("rete")));
    EXPECT_TRUE(d.awaitsDecision());
    EXPECT_EQ(d.confirm(), request);
    EXPECT_EQ(d.proposal(), dictationProposal(true));
    d.confirmFinished(false, QString());
    EXPECT_TRUE(std::holds_alternative<P::Done>(d.phase()));
    // The text no longer counts as dictated once done, but it stays in place until acknowledgeDone
    // empties the composer.
    EXPECT_FALSE(d.carriesDictation());
    EXPECT_EQ(d.text(), QStringLiteral("ciao crea due task"));
    d.acknowledgeDone();
    EXPECT_EQ(d.text(), QString());
    EXPECT_FALSE(d.carriesDictation());
    EXPECT_TRUE(std::holds_alternative<P::Rest>(d.phase()));

    CD failing = dictationIn(S::confirming);
    // Unlike confirmFailed, which keeps the proposal for another try, a confirmation that finishes
    // with a failure or is aborted leaves only a message.
    failing.confirmFinished(true, QStringLiteral("Non riuscito"));
    EXPECT_EQ(failing.label(), (CD::Label{CD::Label::Kind::message, QStringLiteral("Non riuscito")}));
    EXPECT_TRUE(failing.carriesDictation());
    CD aborted = dictationIn(S::confirming);
    aborted.confirmAborted(QStringLiteral("stop"));
    EXPECT_EQ(aborted.label(), (CD::Label{CD::Label::Kind::message, QStringLiteral("stop")}));

    CD empty;
    empty.startListening();
    empty.updateTranscript(QStringLiteral("  parola  "));
    EXPECT_EQ(empty.text(), QStringLiteral("parola"));
    empty.stopListening();
    // With nothing typed, a blank final transcript also discards "parola", heard earlier, and
    // leaves an empty text.
    EXPECT_EQ(empty.finishTranscript(QStringLiteral(" ")), std::nullopt);
    EXPECT_EQ(empty.text(), QString());
    EXPECT_FALSE(empty.carriesDictation());
    EXPECT_EQ(empty.label().kind, CD::Label::Kind::nothingHeard);

    // Here the typed "ciao" survives the blank transcript and still counts as dictated, until it
    // is edited to blank.
    CD heard = dictationIn(S::nothingHeard);
    EXPECT_EQ(heard.text(), QStringLiteral("ciao"));
    EXPECT_TRUE(heard.carriesDictation());
    heard.edit(QStringLiteral("  "));
    EXPECT_TRUE(std::holds_alternative<P::Rest>(heard.phase()));
    EXPECT_FALSE(heard.carriesDictation());

    CD withoutCalls = dictationIn(S::proposalWithoutCalls);
    EXPECT_TRUE(withoutCalls.hasProposal());
    EXPECT_FALSE(withoutCalls.canConfirm());
    // Dismissing a proposal leaves the words in the composer to be edited or sent, whereas
    // dismissing an answer empties it.
    withoutCalls.dismissProposal();
    EXPECT_EQ(withoutCalls.text(), QStringLiteral("ciao crea un task"));
    EXPECT_TRUE(withoutCalls.carriesDictation());

    CD answered = dictationIn(S::answer);
    EXPECT_EQ(answered.answer(), QStringLiteral("Fatto"));
    EXPECT_EQ(answered.mark(), CD::Mark::rest);
    answered.dismissAnswer();
    EXPECT_EQ(answered.text(), QString());
    EXPECT_TRUE(std::holds_alternative<P::Rest>(answered.phase()));

    CD none = dictationIn(S::ostrel);
    none.receive({VoiceCommandProposal::None{QStringLiteral("Niente")}}, dictationKey);
    EXPECT_EQ(none.label(), (CD::Label{CD::Label::Kind::message, QStringLiteral("Niente")}));

    CD cancelled = dictationIn(S::listening);
    // Cancelling ends the listening but keeps the words heard so far.
    cancelled.cancelListening();
    EXPECT_EQ(cancelled.text(), QStringLiteral("ciao crea un task"));
    EXPECT_TRUE(std::holds_alternative<P::Rest>(cancelled.phase()));

    CD restored;
    // Restored text is trimmed and counts as dictated. It is ignored when the composer already has
    // typed text, and also when it is blank itself, in which case even the blanks in the composer
    // stay as they were.
    restored.restore(QStringLiteral(" detto prima "));
    EXPECT_EQ(restored.text(), QStringLiteral("detto prima"));
    EXPECT_EQ(restored.dictatedText(), QStringLiteral("detto prima"));
    CD typed(QStringLiteral("scritto"));
    typed.restore(QStringLiteral("detto"));
    EXPECT_EQ(typed, CD(QStringLiteral("scritto")));
    CD blank(QStringLiteral(" \n"));
    blank.restore(QStringLiteral("  "));
    EXPECT_EQ(blank, CD(QStringLiteral(" \n")));
}

TEST(ComposerDictationDerived, MarksLabelsAndPredicates)
{
    using S = DictationSample;
    using M = CD::Mark;
    using K = CD::Label::Kind;
    // proposal and confirming share all their values here, so these predicates can't tell them
    // apart. An answer is active although its mark is rest.
    const struct {
        S sample;
        M mark;
        K label;
        // Also the expected value of canSend, since these samples have text. A blank composer
        // can't send, as the check after the loop shows.
        bool idle;
        bool active;
        // True where listening can start and while it is running.
        bool microphone;
        bool awaiting;
    } rows[] = {
        {S::rest, M::rest, K::invite, true, false, true, false},
        {S::listening, M::listening, K::listening, false, true, true, false},
        {S::ostrel, M::ostrel, K::understanding, false, true, false, true},
        {S::proposal, M::awaitingApproval, K::proposal, false, true, false, true},
        {S::confirming, M::awaitingApproval, K::proposal, false, true, false, true},
        {S::answer, M::rest, K::answer, false, true, false, false},
        {S::suspendedMessage, M::suspended, K::message, true, true, true, false},
        {S::nothingHeard, M::suspended, K::nothingHeard, true, true, true, false},
        {S::done, M::done, K::done, false, false, false, false},
    };
    for (const auto& row : rows) {
        const CD d = dictationIn(row.sample);
        EXPECT_EQ(d.mark(), row.mark) << int(row.sample);
        EXPECT_EQ(d.label().kind, row.label) << int(row.sample);
        EXPECT_EQ(d.isIdle(), row.idle) << int(row.sample);
        EXPECT_EQ(d.canSend(), row.idle) << int(row.sample);
        EXPECT_EQ(d.isActive(), row.active) << int(row.sample);
        EXPECT_EQ(d.acceptsMicrophone(), row.microphone) << int(row.sample);
        EXPECT_EQ(d.isAwaitingOutcome(), row.awaiting) << int(row.sample);
    }
    EXPECT_FALSE(CD(QStringLiteral("  ")).canSend());
    EXPECT_EQ(CD(QStringLiteral("scritto")).dictatedText(), std::nullopt);
}

TEST(ComposerDictationText, JoinedAndElapsed)
{
    // The dictation is trimmed and joined to the prefix by one blank; if either side is empty, no
    // stray blank is left.
    const struct {
        QString prefix;
        QString dictation;
        QString joined;
    } joinRows[] = {
        {QStringLiteral("ciao"), QStringLiteral(" mondo "), QStringLiteral("ciao mondo")},
        {QStringLiteral("ciao"), QStringLiteral(" \n"), QStringLiteral("ciao")},
        {QString(), QStringLiteral(" parola "), QStringLiteral("parola")},
        {QString(), QString(), QString()},
    };
    for (const auto& row : joinRows)
        EXPECT_EQ(CD::joined(row.prefix, row.dictation), row.joined);

    // Seconds take two digits, so 65 gives 1:05. Minutes aren't carried into hours, so 3600 gives
    // 60:00, and a negative time counts as zero.
    const struct {
        qint64 seconds;
        const char* text;
    } elapsedRows[] = {{0, "0:00"},    {7, "0:07"},     {65, "1:05"}, {100, "1:40"},
                       {600, "10:00"}, {3600, "60:00"}, {-5, "0:00"}};
    for (const auto& row : elapsedRows)
        EXPECT_EQ(CD::elapsedText(row.seconds), QString::fromLatin1(row.text)) << row.seconds;
}
