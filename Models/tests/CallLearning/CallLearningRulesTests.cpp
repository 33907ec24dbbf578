/*
 * Checks the pure functions that derive what is shown after a call from discovery questions and
 * logged objections. They cover the ageing of open questions, counting and merging, the key that
 * ties an entry to a call, objection counts per type, and the choice of questions for a debrief.
 * The call key matters most, because both the filter by transcript and the counts depend on it.
 * Two small builders fill the fields the rules read and leave the rest neutral.
 */
#include "Models/CallLearning/CallLearningRules.h"

#include "Models/tests/ModelTesting.h"
#include "Support/Coding/WireText.h"

namespace talvo::models {
namespace {

using namespace CallLearningRules;

// Status, open calls and text are the inputs that vary. The aggregate is filled by position, so a
// new or moved field in DiscoveryQuestion must be matched here.
DiscoveryQuestion ruleQuestion(const char* id, DiscoveryQuestionStatus status, qint64 openCalls = 0,
                               const char* text = "domanda")
{
    return DiscoveryQuestion{id,       "d1",         text, status, std::nullopt, std::nullopt, openCalls,
                             "manual", std::nullopt, 0,    0};
}

ObjectionLogEntry ruleEntry(const char* id, ObjectionType type, std::optional<QString> callKey,
                            std::optional<QString> transcriptId = std::nullopt)
{
    // The struct takes transcriptId before callKey, the reverse of this helper's parameters. Both
    // are optional strings, so the compiler would not notice a swap.
    return ObjectionLogEntry{id,           type,         std::nullopt, std::nullopt, std::nullopt,
                             std::nullopt, transcriptId, callKey,      "manual"};
}

constexpr auto kOpen = DiscoveryQuestionStatus::open;
constexpr auto kResolved = DiscoveryQuestionStatus::resolved;

TEST(CallLearningRules, AgingOfOpenQuestions)
{
    struct Case {
        DiscoveryQuestionStatus status;
        qint64 openCalls;
        Aging aging;
        bool aged;
        bool longOpen;
        qint64 displayed;
    };
    // A resolved question does not age, however many calls it has. For open ones, 1 call gives
    // once, 2 gives aged, and 3 or more is also long open. The displayed number is at least 1, so
    // -1 and 0 both show 1, and that holds for resolved questions too.
    const Case cases[] = {
        {kResolved, 5, Aging::none, false, false, 5}, {kOpen, -1, Aging::none, false, false, 1},
        {kOpen, 0, Aging::none, false, false, 1},     {kOpen, 1, Aging::once, false, false, 1},
        {kOpen, 2, Aging::aged, true, false, 2},      {kOpen, 3, Aging::aged, true, true, 3},
        {kOpen, 4, Aging::aged, true, true, 4},       {kOpen, 9, Aging::aged, true, true, 9},
        {kResolved, 0, Aging::none, false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.status == kOpen ? "open " : "resolved ") << c.openCalls);
        const auto question = ruleQuestion("q", c.status, c.openCalls);
        EXPECT_EQ(aging(question), c.aging);
        EXPECT_EQ(isAged(question), c.aged);
        EXPECT_EQ(isLongOpen(question), c.longOpen);
        EXPECT_EQ(displayedOpenCalls(question), c.displayed);
    }
}

TEST(CallLearningRules, CountsAndMerging)
{
    EXPECT_EQ(questionCounts({}), (QuestionCounts{0, 0}));
    EXPECT_EQ(questionCounts({ruleQuestion("a", kOpen), ruleQuestion("b", kResolved), ruleQuestion("c", kOpen)}),
              (QuestionCounts{2, 1}));

    const QList<DiscoveryQuestion> abc{ruleQuestion("a", kOpen), ruleQuestion("b", kOpen), ruleQuestion("c", kOpen)};
    const auto changedB = ruleQuestion("b", kResolved, 0, "cambiata");
    // Merging matches by id and replaces in place, so b keeps its position between a and c. An id
    // not yet in the list goes to the end.
    EXPECT_EQ(merging(abc, changedB), (QList<DiscoveryQuestion>{abc[0], changedB, abc[2]}));
    const auto d = ruleQuestion("d", kOpen);
    EXPECT_EQ(merging(abc, d), (QList<DiscoveryQuestion>{abc[0], abc[1], abc[2], d}));
    // With a repeated id just the first match is replaced, and the second b stays as it was.
    const QList<DiscoveryQuestion> twoBs{abc[0], abc[1], ruleQuestion("b", kOpen, 0, "seconda")};
    EXPECT_EQ(merging(twoBs, changedB), (QList<DiscoveryQuestion>{abc[0], changedB, twoBs[2]}));
}

TEST(CallLearningRules, CallKeysAndTranscriptEntries)
{
    // The key is chosen in order: the entry's own call key, then its transcript id with a prefix,
    // then its row id. The last keeps entries without any call apart from each other.
    EXPECT_EQ(callKey(ruleEntry("e1", ObjectionType::price, "c9", "t1")), QStringLiteral("c9"));
    EXPECT_EQ(callKey(ruleEntry("e1", ObjectionType::price, std::nullopt, "t1")), QStringLiteral("transcript:t1"));
    EXPECT_EQ(callKey(ruleEntry("e5", ObjectionType::price, std::nullopt)), QStringLiteral("row:e5"));
    // The id goes into the key unchanged, so spaces and case make a different key.
    EXPECT_EQ(transcriptCallKey(QStringLiteral(" T1 ")), QStringLiteral("transcript: T1 "));

    const QList<ObjectionLogEntry> log{
        ruleEntry("a", ObjectionType::price, std::nullopt, "t1"),
        ruleEntry("b", ObjectionType::price, QStringLiteral("transcript:t1"), "t2"),
        ruleEntry("c", ObjectionType::price, QStringLiteral("c9")),
        ruleEntry("d", ObjectionType::price, std::nullopt, "t2"),
    };
    // Selection uses the derived key, not the transcriptId field. Entry b is kept because its
    // explicit key names t1, although its transcriptId is t2. Entry d resolves to transcript:t2
    // and drops out.
    const auto kept = entries(log, QStringLiteral("t1"));
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].id, QStringLiteral("a"));
    EXPECT_EQ(kept[1].id, QStringLiteral("b"));
}

TEST(CallLearningRules, ObjectionTypesCountedOncePerCall)
{
    using T = ObjectionType;
    const std::optional<QString> none;
    struct Case {
        QList<ObjectionLogEntry> log;
        std::optional<QString> excluding;
        QList<ObjectionTypeCount> counts;
    };
    // Price is raised twice in call A and once in call B, which makes 2 calls and not 3 entries.
    // Excluding call A leaves one price from B, and timing vanishes instead of showing 0.
    const QList<ObjectionLogEntry> priceAndTiming{ruleEntry("1", T::price, "A"), ruleEntry("2", T::price, "A"),
                                                  ruleEntry("3", T::price, "B"), ruleEntry("4", T::timing, "A")};
    const Case cases[] = {
        {priceAndTiming, none, {{T::price, 2}, {T::timing, 1}}},
        {priceAndTiming, QStringLiteral("A"), {{T::price, 1}}},
        {{ruleEntry("1", T::trust, "A"), ruleEntry("2", T::price, "A")}, none, {{T::price, 1}, {T::trust, 1}}},
        {{ruleEntry("x", T::noNeed, std::nullopt), ruleEntry("y", T::noNeed, std::nullopt)}, none, {{T::noNeed, 2}}},
        {{ruleEntry("x", T::other, std::nullopt, "t1"), ruleEntry("y", T::other, "transcript:t1")},
         none,
         {{T::other, 1}}},
        {{}, none, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(objectionTypeCounts(c.log, c.excluding), c.counts);
        // Running the log backwards shows that the result does not depend on entry order. On a tie
        // such as price and trust, both 1, price comes first either way.
        QList<ObjectionLogEntry> reversed(c.log.rbegin(), c.log.rend());
        EXPECT_EQ(objectionTypeCounts(reversed, c.excluding), c.counts);
    }
}

TEST(CallLearningRules, DebriefQuestionsAndOrdinals)
{
    const QList<DiscoveryQuestion> questions{ruleQuestion("a", kOpen), ruleQuestion("b", kResolved),
                                             ruleQuestion("c", kOpen)};
    const QList<DiscoveryQuestion> open{questions[0], questions[2]};
    // Without learning, with empty id lists, or with ids that match no question, the open
    // questions are the fallback.
    EXPECT_EQ(debriefQuestions(questions, std::nullopt), open);
    EXPECT_EQ(debriefQuestions(questions, DebriefLearning{std::nullopt, 0, {}, {}}), open);
    EXPECT_EQ(debriefQuestions(questions, DebriefLearning{std::nullopt, 0, {"z"}, {}}), open);
    // A matching id selects the question even though it is resolved, and the open ones are then
    // left out.
    EXPECT_EQ(debriefQuestions(questions, DebriefLearning{std::nullopt, 0, {"b"}, {}}),
              (QList<DiscoveryQuestion>{questions[1]}));
    // Resolved and still-open ids are combined. The result follows the question list, a before c,
    // although c is in the first id list, and the unmatched z is ignored.
    EXPECT_EQ(debriefQuestions(questions, DebriefLearning{std::nullopt, 0, {"c"}, {"a", "z"}}), open);

    struct Case {
        qint64 occurrences;
        ProposalOrdinal ordinal;
    };
    for (const auto& c :
         {Case{-4, ProposalOrdinal::second}, Case{0, ProposalOrdinal::second}, Case{2, ProposalOrdinal::second},
          Case{3, ProposalOrdinal::third}, Case{4, ProposalOrdinal::fourth}, Case{5, ProposalOrdinal::again},
          Case{40, ProposalOrdinal::again}})
        EXPECT_EQ(proposalOrdinal(c.occurrences), c.ordinal) << c.occurrences;
    EXPECT_EQ(caseFromWire<ProposalOrdinal>(QStringLiteral("third")), ProposalOrdinal::third);
    // Wire words are matched with their case, and a miss gives no value instead of a default.
    EXPECT_EQ(caseFromWire<ProposalOrdinal>(QStringLiteral("Third")), std::nullopt);
}

} // namespace
} // namespace talvo::models
