// The live summariser: when a run is due, what it sends, how generator
// answers are cleaned, and how failures, fallbacks and resets behave. Time
// through TestClock; the remote generator and the on-device model are
// scripted by each test.

#include "MeetingCapture/Summary/LiveSummarizer.h"
#include "Support/Async/ThreadEvent.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TestClock.h"

#include <gtest/gtest.h>

namespace talvo::testing {
namespace {

using capture::DigestGate;
using capture::LiveSummarizer;
using capture::LiveSummarizerDigestSnapshot;
using capture::RemoteDigestInput;
using meeting::TranscriptSegment;
using Generated = LiveSummarizer::Generated;

const QString kCategory = QStringLiteral("LiveSummarizer");

TranscriptSegment turn(double start, double end, QString text, std::optional<QString> speaker = QStringLiteral("Io"))
{
    return TranscriptSegment{start, end, std::move(speaker), std::move(text)};
}

// Turn i runs from 10i to 10i + 5 seconds after the start, so turns(1) ends at 5 and turns(2)
// repeats that turn and adds one ending at 15. Tests use this to offer exactly one new turn after
// a run over turns(1).
QList<TranscriptSegment> turns(int count, double from = 0)
{
    QList<TranscriptSegment> out;
    for (int i = 0; i < count; ++i)
        out.append(turn(from + i * 10, from + i * 10 + 5, QStringLiteral("battuta %1").arg(i)));
    return out;
}

// A remote generator that records what it was asked and answers as told.
struct ScriptedRemote {
    QList<RemoteDigestInput> inputs;
    std::function<Generated(const RemoteDigestInput&)> answer = [](const RemoteDigestInput&) {
        return Generated{QStringLiteral("Prezzi"), {QStringLiteral("Sconto del 10%")}};
    };
    // While set, calls wait for release.
    std::optional<ThreadEvent> gate;

    // The returned function keeps a pointer to this object, so the object must outlive every
    // summariser built with it. It looks up answer and gate when it is called, which lets a test
    // replace them after the summariser has been made.
    LiveSummarizer::RemoteGenerator generator()
    {
        return [this](RemoteDigestInput input) -> QCoro::Task<Generated> {
            // Recorded before the wait, so a run held at the gate already counts in inputs.
            inputs.append(input);
            if (gate) {
                // The coroutine waits on its own copy, which shares its state with the original:
                // setting the member releases this wait, and the member can be reset without
                // pulling the event from under a suspended run.
                auto wait = *gate;
                co_await wait.wait();
            }
            // The answer is worked out after the release, so a scripted failure is thrown at that
            // moment and not when the run begins.
            co_return answer(input);
        };
    }
};

class ScriptedModel final : public platform::OnDeviceLanguageModel {
public:
    // Reason none stands for an available model; the other reasons say why it cannot be used.
    platform::LanguageModelAvailability state{platform::LanguageModelAvailability::Reason::none};
    std::function<platform::GeneratedDigestText()> shaped = [] {
        return platform::GeneratedDigestText{QStringLiteral("Dal modello"), {QStringLiteral("un punto")}};
    };
    QString plain;
    QStringList prompts;
    int plainRequests = 0;

    platform::LanguageModelAvailability availability() const override { return state; }
    QCoro::Task<platform::GeneratedDigestText> generateDigest(QString instructions, QString prompt,
                                                              platform::DigestSchema schema,
                                                              platform::GenerationOptions options) override
    {
        // The expectations sit inside the model, so every test that reaches the shaped request
        // also checks the instructions, the five-point limit and the generation options.
        EXPECT_EQ(instructions, LiveSummarizer::instructions());
        EXPECT_EQ(schema.maximumPoints, 5);
        EXPECT_EQ(options.temperature, 0.2);
        EXPECT_EQ(options.maximumResponseTokens, 512);
        // Stored before shaped runs, so the prompt is kept even when shaped throws. A plain-text
        // retry then adds a second prompt after it.
        prompts.append(prompt);
        co_return shaped();
    }
    // Counted apart from the shaped requests, so a test can tell that the plain-text path was
    // taken and how often.
    QCoro::Task<QString> respond(QString, QString prompt, platform::GenerationOptions) override
    {
        ++plainRequests;
        prompts.append(prompt);
        co_return plain;
    }
};

class LiveSummarizerTest : public ::testing::Test {
protected:
    // The clock and the remote are fixture members, while the summarisers are locals of the test
    // bodies. The summarisers are therefore destroyed first, which the generator's pointer into
    // remote depends on.
    TestClock clock;
    ScriptedRemote remote;
    std::shared_ptr<ScriptedModel> model = std::make_shared<ScriptedModel>();

    // Without the remote an empty function is passed, which stands for having no remote generator.
    // The scripted model is handed over in both cases; the onDevice flag decides whether it may be
    // used. The defaults ask for six new turns and 120 s between runs.
    std::unique_ptr<LiveSummarizer> make(bool withRemote = true, bool onDevice = false, int minimumNew = 6,
                                         double interval = 120)
    {
        return std::make_unique<LiveSummarizer>(minimumNew, interval,
                                                withRemote ? remote.generator() : LiveSummarizer::RemoteGenerator{},
                                                onDevice, model, clock);
    }
    // Blocks until the call is over. With a closed gate this returns only if the summariser
    // refuses the call before it reaches the generator.
    std::optional<LiveSummarizer::Digest> summarize(LiveSummarizer& summarizer, const QList<TranscriptSegment>& lines)
    {
        return runToCompletion(summarizer.summarize(lines));
    }
};

TEST_F(LiveSummarizerTest, ARunNeedsEnoughNewNonBlankTurns)
{
    auto summarizer = make();
    auto lines = turns(5);
    lines.append(turn(60, 61, QStringLiteral("  \n ")));
    EXPECT_FALSE(summarize(*summarizer, lines)) << "five real turns and a blank one are not six";
    EXPECT_TRUE(remote.inputs.isEmpty());

    lines.append(turn(70, 71, QStringLiteral("la sesta")));
    const auto digest = summarize(*summarizer, lines);
    ASSERT_TRUE(digest);
    // The third field is the coverage: the end of the newest turn that was summarised, here 71.
    // Later calls measure new turns against it.
    EXPECT_EQ(*digest, (LiveSummarizer::Digest{QStringLiteral("Prezzi"), {QStringLiteral("Sconto del 10%")}, 71}));
    ASSERT_EQ(remote.inputs.size(), 1);
    EXPECT_EQ(remote.inputs[0].lines.size(), 6) << "the blank turn is not sent";
    EXPECT_FALSE(remote.inputs[0].previousHeadline);
    EXPECT_EQ(summarizer->latest(), digest);
}

TEST_F(LiveSummarizerTest, OnlyTurnsEndingAfterTheCoverageAreNewAndTheyCarryThePreviousDigest)
{
    // One new turn is enough and there is no interval, so the coverage rule alone decides whether
    // a run takes place.
    auto summarizer = make(true, false, 1, 0);
    ASSERT_TRUE(summarize(*summarizer, {turn(0, 10, QStringLiteral("prima"))}));
    // Ending exactly at the coverage is not new; a millisecond later is.
    EXPECT_FALSE(summarize(*summarizer, {turn(0, 10, QStringLiteral("prima"))}));
    // The second turn starts at 9, inside the covered 10 s, but ends at 10.001. The end decides,
    // so it is new, while the first turn is not sent again.
    ASSERT_TRUE(summarize(*summarizer, {turn(0, 10, QStringLiteral("prima")), turn(9, 10.001, QStringLiteral("poi"))}));
    ASSERT_EQ(remote.inputs.size(), 2);
    const RemoteDigestInput expected{QStringLiteral("Prezzi"),
                                     {QStringLiteral("Sconto del 10%")},
                                     {RemoteDigestInput::Line{QStringLiteral("Io"), QStringLiteral("poi")}}};
    EXPECT_EQ(remote.inputs[1], expected);
}

TEST_F(LiveSummarizerTest, TheNewestTurnIsSentWholeAndOlderOnesOnlyWithinTheBudget)
{
    // Longer than the whole budget of 3000 characters, so no room is left for the older turn; the
    // newest is still sent uncut.
    const QString long5000(5000, QLatin1Char('a'));
    auto lines = QList<TranscriptSegment>{turn(0, 1, QStringLiteral("vecchia")), turn(2, 3, long5000)};
    auto budgeted = LiveSummarizer::budgetedLines(lines);
    ASSERT_EQ(budgeted.size(), 1);
    EXPECT_EQ(budgeted[0].text, long5000);

    // 1000 + 1500 + 500 characters fit exactly; one more does not.
    lines = {turn(0, 1, QString(1, QLatin1Char('x'))), turn(1, 2, QString(1000, QLatin1Char('b'))),
             turn(2, 3, QString(1500, QLatin1Char('c'))), turn(3, 4, QString(500, QLatin1Char('d')))};
    // Lines are taken from the newest back: 500, then 2000, then 3000 characters in total. The
    // single x would make 3001 and is left out.
    budgeted = LiveSummarizer::budgetedLines(lines);
    ASSERT_EQ(budgeted.size(), 3);
    EXPECT_EQ(budgeted[0].text.size(), 1000) << "chronological order";
    // Characters are counted as a reader sees them: one accented letter
    // written as two code points is one character.
    const QString accented = QStringLiteral("e\u0301");
    // As seen by a reader this is 10 + 2990 = 3000 characters, which fits. Counting code points
    // would give 3010 and drop the older turn.
    lines = {turn(0, 1, accented.repeated(10)), turn(1, 2, QString(2990, QLatin1Char('z')))};
    EXPECT_EQ(LiveSummarizer::budgetedLines(lines).size(), 2);

    // The coverage still reaches the newest turn when older ones were cut.
    DigestGate gate{1, 0};
    const auto pending = gate.pendingLines({turn(0, 1, QStringLiteral("vecchia")), turn(2, 3, long5000)});
    ASSERT_TRUE(pending);
    // Turn "vecchia" ends at 1, below the coverage of 3, so although it was cut from the lines it
    // will not be offered as new later on.
    EXPECT_EQ(pending->coverage, 3);
    EXPECT_EQ(pending->lines.size(), 1);
}

TEST_F(LiveSummarizerTest, RunsAreSeparatedByTheMinimumInterval)
{
    auto summarizer = make(true, false, 1, 120);
    ASSERT_TRUE(summarize(*summarizer, turns(1)));
    // turns(2) holds a turn ending at 15, past the coverage of 5, so there is something new to
    // send and the interval is what refuses the call. At 119 s it is too early; at exactly 120 s
    // the run is allowed.
    clock.advance(seconds(119));
    EXPECT_FALSE(summarize(*summarizer, turns(2)));
    clock.advance(seconds(1));
    EXPECT_TRUE(summarize(*summarizer, turns(2)));
    EXPECT_EQ(remote.inputs.size(), 2);
}

TEST_F(LiveSummarizerTest, AnEmptyAnswerKeepsThePreviousDigestAndPauses)
{
    LogCapture logs;
    auto summarizer = make(true, false, 1, 0);
    const auto first = summarize(*summarizer, turns(1));
    ASSERT_TRUE(first);
    // The headline is blank and both points are reduced to nothing once their markers and white
    // space are removed, so the answer counts as empty although it has entries.
    remote.answer = [](const RemoteDigestInput&) {
        return Generated{QStringLiteral("  "), {QStringLiteral("- "), QStringLiteral(" \t")}};
    };
    EXPECT_FALSE(summarize(*summarizer, turns(2)));
    EXPECT_EQ(summarizer->latest(), first);
    EXPECT_TRUE(logs.contains(kCategory, QtCriticalMsg, u"Riassunto live vuoto, digest precedente mantenuto"));

    remote.answer = [](const RemoteDigestInput&) { return Generated{QStringLiteral("Di nuovo"), {}}; };
    // The interval of this summariser is 0, so the wait comes from the pause after an empty
    // answer: 29 s is too short, 30 s is enough.
    clock.advance(seconds(29));
    EXPECT_FALSE(summarize(*summarizer, turns(2))) << "paused for 30 s";
    clock.advance(seconds(1));
    // A headline without points is enough for a digest.
    const auto again = summarize(*summarizer, turns(2));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->headline, QStringLiteral("Di nuovo"));
    EXPECT_EQ(remote.inputs.last().lines.size(), 1) << "the same new line is offered again";
}

TEST_F(LiveSummarizerTest, AnswersAreCleanedAndCutToFivePoints)
{
    auto summarizer = make(true, false, 1, 0);
    // Seven points with different markers, one of them with two in a row. The markers are removed
    // and the list is cut after the fifth, so "sei" and "sette" are lost.
    remote.answer = [](const RemoteDigestInput&) {
        return Generated{QStringLiteral("  Budget 2025 \n"),
                         {QStringLiteral("\u2022 uno"), QStringLiteral("1. due"), QStringLiteral("2) tre"),
                          QStringLiteral("- * quattro"), QStringLiteral("\u2014 cinque"), QStringLiteral("sei"),
                          QStringLiteral("sette")}};
    };
    const auto digest = summarize(*summarizer, turns(1));
    ASSERT_TRUE(digest);
    EXPECT_EQ(digest->headline, QStringLiteral("Budget 2025"));
    EXPECT_EQ(digest->points,
              (QStringList{QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre"),
                           QStringLiteral("quattro"), QStringLiteral("cinque")}));
}

TEST_F(LiveSummarizerTest, LineCleaning)
{
    struct Case {
        QString in, out;
    };
    // Markers are removed repeatedly from the front: "* 1. misto" loses the star, then the number.
    // A number counts as a marker when a dot or bracket and then white space follow, so "2025
    // obiettivi" stays whole. A lone dash leaves nothing, and a null QString compares equal to an
    // empty one.
    const std::vector<Case> cases{
        {QStringLiteral("  - punto "), QStringLiteral("punto")},
        {QStringLiteral("\u2013\u2013 trattino"), QStringLiteral("trattino")},
        {QStringLiteral("12. dodici"), QStringLiteral("dodici")},
        {QStringLiteral("3)tre"), QStringLiteral("3)tre")}, // a number needs white space after it
        {QStringLiteral("2025 obiettivi"), QStringLiteral("2025 obiettivi")},
        {QStringLiteral("* 1. misto"), QStringLiteral("misto")},
        {QStringLiteral("-"), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LiveSummarizer::cleanedLine(c.in), c.out) << c.in.toStdString();
}

TEST_F(LiveSummarizerTest, PromptOfTheFirstAndOfALaterRun)
{
    // The second turn has no speaker, so its line in the prompt is the bare text, without a name
    // or a colon.
    const QList<TranscriptSegment> lines{turn(0, 1, QStringLiteral("Buongiorno")),
                                         turn(1, 2, QStringLiteral("Salve"), std::nullopt)};
    EXPECT_EQ(LiveSummarizer::prompt(std::nullopt, lines),
              QStringLiteral("Riassunto precedente:\nNessuno: è l'inizio della riunione.\n\n"
                             "Battute nuove:\nIo: Buongiorno\nSalve"));
    EXPECT_EQ(LiveSummarizer::prompt(
                  LiveSummarizerDigestSnapshot{QStringLiteral("Prezzi"), {QStringLiteral("a"), QStringLiteral("b")}},
                  lines.mid(1)),
              QStringLiteral("Riassunto precedente:\nPrezzi\n- a\n- b\n\nBattute nuove:\nSalve"));
    // An empty headline leaves out its own line and keeps the points. A snapshot with neither, as
    // in the next check, reads the same as having no previous digest.
    EXPECT_EQ(LiveSummarizer::prompt(LiveSummarizerDigestSnapshot{QString(), {QStringLiteral("a")}}, lines.mid(1)),
              QStringLiteral("Riassunto precedente:\n- a\n\nBattute nuove:\nSalve"));
    EXPECT_EQ(LiveSummarizer::prompt(LiveSummarizerDigestSnapshot{}, lines.mid(1)),
              QStringLiteral("Riassunto precedente:\nNessuno: è l'inizio della riunione.\n\nBattute nuove:\nSalve"));
    // Pins the instructions by their length in UTF-8 bytes, where an accented letter such as è
    // takes two. A change of wording that alters the length has to change this number too.
    EXPECT_EQ(LiveSummarizer::instructions().toUtf8().size(), 274);
}

TEST_F(LiveSummarizerTest, PlainTextAnswersAreReadLineByLine)
{
    // The input mixes the line ends \n, \r\n and U+2028 and has a blank line, which is skipped.
    // The first line with text is the headline; of the six points after it, five are kept.
    const auto digest = LiveSummarizer::parsePlainDigest(
        QStringLiteral("Titolo della riunione\n\n- uno\n\u2022 due\r\n3. tre\u2028* quattro\n- cinque\n- sei\n"));
    EXPECT_EQ(digest.headline, QStringLiteral("Titolo della riunione"));
    EXPECT_EQ(digest.points,
              (QStringList{QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre"),
                           QStringLiteral("quattro"), QStringLiteral("cinque")}));
    EXPECT_EQ(LiveSummarizer::parsePlainDigest(QStringLiteral(" \n - \n")).headline, QString());
    // Both parts have their own length limit: 300 characters of headline are cut to 240 and 500
    // characters of a point to 400.
    const auto cut = LiveSummarizer::parsePlainDigest(QString(300, QLatin1Char('t')) + QStringLiteral("\n")
                                                      + QString(500, QLatin1Char('p')));
    EXPECT_EQ(cut.headline.size(), 240);
    EXPECT_EQ(cut.points.value(0).size(), 400);
}

TEST_F(LiveSummarizerTest, ARemoteFailureFallsBackToTheDeviceOnlyWhenItIsAvailable)
{
    remote.answer = [](const RemoteDigestInput&) -> Generated { throw std::runtime_error("servizio giù"); };
    {
        LogCapture logs;
        // With the device allowed, the remote failure costs one critical log entry and the caller
        // still gets a digest, built from the same prompt a first run would use.
        auto summarizer = make(true, true, 1, 0);
        const auto digest = summarize(*summarizer, turns(1));
        ASSERT_TRUE(digest);
        EXPECT_EQ(digest->headline, QStringLiteral("Dal modello"));
        EXPECT_EQ(logs.count(kCategory, QtCriticalMsg), 1);
        EXPECT_TRUE(logs.contains(kCategory, QtCriticalMsg, u"Riassunto dal CRM non arrivato"));
        ASSERT_EQ(model->prompts.size(), 1);
        EXPECT_TRUE(model->prompts[0].startsWith(QStringLiteral("Riassunto precedente:\nNessuno")));
    }
    {
        LogCapture logs;
        auto summarizer = make(true, false, 1, 0);
        // With no device to turn to, the call gives no digest and the log carries the exception's
        // text. The failure also starts a pause, which the call 29 s later runs into.
        EXPECT_FALSE(summarize(*summarizer, turns(1)));
        EXPECT_TRUE(logs.contains(kCategory, QtCriticalMsg, u"Riassunto live non generato: servizio giù"));
        clock.advance(seconds(29));
        EXPECT_FALSE(summarize(*summarizer, turns(1)));
        // The remote is shared by both blocks: one input comes from the first block and one from
        // the failed run here. The paused call adds none.
        EXPECT_EQ(remote.inputs.size(), 2) << "the second run is paused, not tried";
    }
}

TEST_F(LiveSummarizerTest, AnUnreadableShapedAnswerIsAskedAgainInPlainText)
{
    // The decoding failure is what sends the summariser to the plain-text request; the model
    // itself remains available.
    model->shaped = []() -> platform::GeneratedDigestText {
        throw platform::LanguageModelError(platform::LanguageModelError::Kind::decodingFailure,
                                           QStringLiteral("JSON non valido"));
    };
    model->plain = QStringLiteral("Titolo\n\n- a\n- b\n- c\n- d\n- e\n- f");
    auto summarizer = make(false, true, 1, 0);
    const auto digest = summarize(*summarizer, turns(1));
    ASSERT_TRUE(digest);
    EXPECT_EQ(digest->headline, QStringLiteral("Titolo"));
    EXPECT_EQ(digest->points.size(), 5);
    EXPECT_EQ(model->plainRequests, 1);
    // The last prompt is the one respond stored: the plain-text request is added on a line of its
    // own at the end.
    EXPECT_TRUE(model->prompts.last().endsWith(QStringLiteral("\n") + LiveSummarizer::plainTextRequest()));
}

TEST_F(LiveSummarizerTest, WithoutARemoteGeneratorOnLinuxARunFailsForWantOfAModel)
{
    LogCapture logs;
    // This is the platform's own model and not the scripted one, so what the test sees depends on
    // the platform it is built for; on Linux the reason given is deviceNotEligible.
    auto linuxModel = std::make_shared<platform::SystemLanguageModel>();
    LiveSummarizer summarizer(1, 0, {}, false, linuxModel, clock);
    EXPECT_FALSE(runToCompletion(summarizer.summarize(turns(1))));
    EXPECT_TRUE(logs.contains(kCategory, QtCriticalMsg, u"Riassunto live non generato"));
    EXPECT_EQ(runToCompletion(LiveSummarizer::onDeviceAvailability(linuxModel)),
              LiveSummarizer::Availability::unavailable(text("capture.summary.unavailable.deviceNotEligible")));
}

TEST_F(LiveSummarizerTest, AvailabilityReasonsMapToTheirTexts)
{
    using Reason = platform::LanguageModelAvailability::Reason;
    const std::vector<std::pair<Reason, QString>> cases{
        {Reason::deviceNotEligible, text("capture.summary.unavailable.deviceNotEligible")},
        {Reason::intelligenceOff, text("capture.summary.unavailable.appleIntelligenceOff")},
        {Reason::modelNotReady, text("capture.summary.unavailable.modelNotReady")},
        {Reason::other, text("capture.summary.unavailable.unknown")},
    };
    for (const auto& [reason, expected] : cases)
        EXPECT_EQ(LiveSummarizer::describe({reason}), LiveSummarizer::Availability::unavailable(expected));
    EXPECT_EQ(LiveSummarizer::describe({Reason::none}), LiveSummarizer::Availability::makeAvailable());
}

TEST_F(LiveSummarizerTest, OneRunAtATimeAndAResetDropsTheRunInFlight)
{
    remote.gate.emplace();
    auto summarizer = make(true, false, 1, 120);
    auto outcome = std::make_shared<detail::Outcome<std::optional<LiveSummarizer::Digest>>>();
    // Starts the run without blocking. It goes as far as the gate and stays there, so the checks
    // below see a summariser that is in the middle of a run.
    detail::awaitInto<std::optional<LiveSummarizer::Digest>>(summarizer->summarize(turns(1)), outcome);
    EXPECT_TRUE(summarizer->isGenerating());
    EXPECT_FALSE(summarize(*summarizer, turns(2))) << "a second call while one runs";
    // The reset does not stop the run; it makes its answer worthless. The summariser stays busy
    // until the generator returns, so two requests cannot overlap.
    summarizer->reset();
    EXPECT_FALSE(summarize(*summarizer, turns(2))) << "still generating until the run ends";
    remote.gate->set();
    ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
    EXPECT_FALSE(*outcome->value) << "the dropped run's answer is neither returned";
    EXPECT_FALSE(summarizer->latest()) << "nor kept";
    EXPECT_EQ(remote.inputs.size(), 1);
    // Its end starts a new interval.
    clock.advance(seconds(119));
    remote.gate.reset();
    EXPECT_FALSE(summarize(*summarizer, turns(2)));
    clock.advance(seconds(1));
    EXPECT_TRUE(summarize(*summarizer, turns(2)));
    // A reset with nothing in flight lets the next call run at once.
    summarizer->reset();
    EXPECT_TRUE(summarize(*summarizer, turns(2)));
    EXPECT_EQ(remote.inputs.last().lines.size(), 2) << "coverage forgotten";
}

TEST_F(LiveSummarizerTest, ACancelledCallIsDroppedSilently)
{
    LogCapture logs;
    remote.answer = [](const RemoteDigestInput&) -> Generated { throw std::runtime_error("giù"); };
    auto summarizer = make(true, false, 1, 0);
    CancellationSource cancel;
    remote.gate.emplace();
    auto outcome = std::make_shared<detail::Outcome<std::optional<LiveSummarizer::Digest>>>();
    detail::awaitInto<std::optional<LiveSummarizer::Digest>>(summarizer->summarize(turns(1), cancel.token()), outcome);
    // The cancellation comes before the release, so the generator throws inside a call that is
    // already cancelled. That failure must be neither logged nor followed by a pause.
    cancel.cancel();
    remote.gate->set();
    ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
    EXPECT_FALSE(*outcome->value);
    EXPECT_EQ(logs.count(kCategory, QtCriticalMsg), 0);
    remote.gate.reset();
    // The clock has not moved since the cancelled run, so a 30 s pause would block this call. It
    // fails as well, since the answer still throws, but the second input shows that it was tried.
    summarize(*summarizer, turns(1));
    EXPECT_EQ(remote.inputs.size(), 2) << "no pause after a cancelled run";
}

} // namespace
} // namespace talvo::testing
