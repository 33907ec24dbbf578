/*
 * Checks how chat activity steps are read from and written to JSON, and how a list of steps
 * becomes the timeline a chat shows. Steps are either decoded from literal text or built in
 * memory, then compared with values written out by hand. The coding tests go from lenient reading,
 * through a round trip, to the exact text written. The rule tests cover id fallback, durations,
 * upserts, duration text and steps derived from tool invocations. Tests share no state, but within
 * a test later checks often reuse a step or list that earlier lines changed.
 */
#include "Models/Chat/ChatActivity.h"
#include "Support/Coding/Json.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;

namespace {

using Status = ChatActivityStep::Status;

// Lets a DecodeError pass through to the caller, which the EXPECT_THROW checks rely on.
ChatActivityStep activityFrom(const char* text) { return decodeJson<ChatActivityStep>(QByteArray(text)); }

// Times are given in seconds here, while the JSON rows hold milliseconds. Label, tool and detail
// keep their defaults, so a test sets just the fields it is about.
ChatActivityStep activityStep(const char* id, Status status, std::optional<double> start = {},
                              std::optional<double> end = {})
{
    ChatActivityStep s;
    s.toolCallId = QString::fromUtf8(id);
    s.status = status;
    // Tests whether a time was given, not its value, so a start of 0 would still be set.
    if (start)
        s.startedAt = Date::fromSecondsSince1970(*start);
    if (end)
        s.endedAt = Date::fromSecondsSince1970(*end);
    return s;
}

} // namespace

TEST(ChatActivityCoding, DecodeRows)
{
    // 1700000000000 ms is the instant 2023-11-14T22:13:20Z. The row that spells it as ISO text
    // expects no start, because a time is read from a number or a plain numeric string; a leading
    // space also makes the string unusable.
    const Date at = Date::fromMilliseconds(1700000000000);
    const struct {
        const char* json;
        QString toolCallId;
        // Label and detail are both trimmed but differ when nothing is left: a detail of blanks
        // becomes absent, while a label of the wrong type becomes an empty string.
        QString label;
        std::optional<QString> detail;
        // A known status wins, so "running" with an end time stays running. A missing one follows
        // the end time: done when a usable endedAt exists, otherwise running. An unusable end
        // counts as none, so endedAt 9223372036854775807 gives running while 9.2e18 gives done.
        Status status;
        std::optional<Date> startedAt;
        // Zero and negative times count as absent. As a double, 9223372036854775807 rounds up to
        // 2^63, one more than a signed 64-bit integer holds, so it is dropped; 9.2e18 still fits.
        std::optional<Date> endedAt;
    } rows[] = {
        {R"({"label":"  Cerco  "})", {}, QStringLiteral("Cerco"), {}, Status::running, {}, {}},
        {R"({"toolCallId":"t1","endedAt":1700000000000})", QStringLiteral("t1"), {}, {}, Status::done, {}, at},
        {R"({"status":"waiting"})", {}, {}, {}, Status::running, {}, {}},
        {R"({"status":"error","endedAt":1700000000000})", {}, {}, {}, Status::error, {}, at},
        {R"({"status":"running","endedAt":"1700000000000"})", {}, {}, {}, Status::running, {}, at},
        {R"({"startedAt":"1700000000000"})", {}, {}, {}, Status::running, at, {}},
        {R"({"startedAt":0,"endedAt":-5})", {}, {}, {}, Status::running, {}, {}},
        // Times the encoder could not write back are absent.
        {R"({"startedAt":1e19,"endedAt":"1e19"})", {}, {}, {}, Status::running, {}, {}},
        {R"({"endedAt":9223372036854775807})", {}, {}, {}, Status::running, {}, {}},
        {R"({"endedAt":9.2e18})", {}, {}, {}, Status::done, {}, Date::fromMilliseconds(9.2e18)},
        {R"({"startedAt":"2023-11-14T22:13:20Z","endedAt":" 1700000000000"})", {}, {}, {}, Status::running, {}, {}},
        {R"({"toolCallId":3,"tool":null,"label":7,"detail":"   ","status":1})", {}, {}, {}, Status::running, {}, {}},
        {R"({"detail":" dettaglio\n","extra":true})", {}, {}, QStringLiteral("dettaglio"), Status::running, {}, {}},
    };
    for (const auto& row : rows) {
        // Must not throw for any row: a field of the wrong type, such as toolCallId 3, falls back
        // to its default instead of costing the whole step.
        const ChatActivityStep s = activityFrom(row.json);
        EXPECT_EQ(s.toolCallId, row.toolCallId) << row.json;
        EXPECT_EQ(s.label, row.label) << row.json;
        EXPECT_EQ(s.detail, row.detail) << row.json;
        EXPECT_EQ(s.status, row.status) << row.json;
        EXPECT_EQ(s.startedAt, row.startedAt) << row.json;
        EXPECT_EQ(s.endedAt, row.endedAt) << row.json;
    }
    // The leniency applies to fields inside an object; another JSON type in place of the step is
    // an error.
    EXPECT_THROW(activityFrom("[]"), DecodeError);
    // Status decoded by itself is strict. The same "waiting" inside a step becomes running, so
    // that fallback belongs to the step's decoder and not to the enum's.
    EXPECT_THROW(decodeJson<Status>(QByteArray(R"("waiting")")), DecodeError);
}

// Whatever the decoder takes, the encoder writes back as the same step.
TEST(ChatActivityCoding, DecodedStepsEncodeAndReadBackUnchanged)
{
    // Each text pairs an unusable time with other, valid content. In the first, endedAt 1e19 is
    // dropped, the status becomes running, and the written text must give that same step again.
    for (const char* json : {R"({"toolCallId":"t1","endedAt":1e19})", R"({"startedAt":"1e300","endedAt":1e18})",
                             R"({"startedAt":1700000000000,"endedAt":9223372036854775807})"}) {
        const ChatActivityStep s = activityFrom(json);
        QByteArray encoded;
        // The assert form ends the test on a throw, so the next line does not try to decode an
        // empty array.
        ASSERT_NO_THROW(encoded = encodeJson(s)) << json;
        EXPECT_EQ(activityFrom(encoded.constData()), s) << json << " -> " << encoded.constData();
    }
}

TEST(ChatActivityCoding, EncodesWholeMillisecondsHalfAwayFromZero)
{
    ChatActivityStep s = activityStep("t1", Status::done);
    s.tool = QStringLiteral("get_deal");
    // The .4 rounds down to 1700000000000 and the .5 below rounds up to 1700000000002.
    s.startedAt = Date::fromMilliseconds(1700000000000.4);
    s.endedAt = Date::fromMilliseconds(1700000000001.5);
    // Compares the exact text, so key order counts too. An empty label is still written, while the
    // absent detail is left out.
    EXPECT_EQ(encodeJson(s),
              R"({"toolCallId":"t1","tool":"get_deal","label":"","status":"done",)"
              R"("startedAt":1700000000000,"endedAt":1700000000002})");
    // With a detail set, its key goes between label and status. The cleared times drop their keys
    // instead of writing null.
    s.detail = QStringLiteral("d");
    s.startedAt.reset();
    s.endedAt.reset();
    EXPECT_EQ(encodeJson(s), R"({"toolCallId":"t1","tool":"get_deal","label":"","detail":"d","status":"done"})");
}

TEST(ChatActivityRules, ResolvingDurationAndProposal)
{
    const ChatActivityStep named = activityStep("t1", Status::done);
    const ChatActivityStep blank = activityStep("", Status::done);
    // A step's own id beats the fallback; the fallback fills in just for a blank one. An empty
    // fallback is as useless as a missing one, and both give no step at all.
    EXPECT_EQ(named.resolvingToolCallId(QStringLiteral("s1"))->toolCallId, "t1");
    EXPECT_EQ(blank.resolvingToolCallId(QStringLiteral("s1"))->toolCallId, "s1");
    EXPECT_EQ(blank.resolvingToolCallId(QString()), std::nullopt);
    EXPECT_EQ(blank.resolvingToolCallId(std::nullopt), std::nullopt);
    // Joins decoding with the id rule: the fallback "f" completes a step without an id, text that
    // does not parse gives nullopt instead of throwing, and a step left without an id is dropped.
    EXPECT_EQ(ChatActivityStep::decoded(R"({"label":"x"})", QStringLiteral("f"))->toolCallId, "f");
    EXPECT_EQ(ChatActivityStep::decoded("not json", QStringLiteral("f")), std::nullopt);
    EXPECT_EQ(ChatActivityStep::decoded(R"({"label":"x"})", std::nullopt), std::nullopt);

    // A running step has no duration even with both times present. For finished steps, an end
    // before the start gives 0 rather than -10, and a missing end gives none.
    EXPECT_EQ(activityStep("a", Status::running, 10, 20).duration(), std::nullopt);
    EXPECT_EQ(activityStep("a", Status::done, 20, 10).duration(), 0.0);
    EXPECT_EQ(activityStep("a", Status::error, 10, 12.5).duration(), 2.5);
    EXPECT_EQ(activityStep("a", Status::done, 10).duration(), std::nullopt);

    ChatActivityStep proposal = named;
    proposal.tool = QStringLiteral("propose_deal");
    EXPECT_TRUE(proposal.isProposal());
    // The tool name is matched with its case, so one capital letter is enough to stop it being a
    // proposal.
    proposal.tool = QStringLiteral("Propose_deal");
    EXPECT_FALSE(proposal.isProposal());
}

TEST(ChatActivityTimelineRules, UpsertCurrentAndTotal)
{
    ChatActivityStep first = activityStep("t1", Status::running, 100);
    first.label = QStringLiteral("Cerco");
    first.tool = QStringLiteral("search_deals");
    QList<ChatActivityStep> steps{first};

    // Carries no label, tool or start, as a closing update may. Upsert finds the step by
    // toolCallId and takes over the new status and end; blank fields must not wipe what the first
    // event stored.
    ChatActivityStep update = activityStep("t1", Status::done, std::nullopt, 104);
    ChatActivityTimeline::upsert(update, steps);
    ASSERT_EQ(steps.size(), 1);
    EXPECT_EQ(steps[0].label, "Cerco");
    EXPECT_EQ(steps[0].tool, "search_deals");
    EXPECT_EQ(steps[0].status, Status::done);
    EXPECT_EQ(steps[0].startedAt, Date::fromSecondsSince1970(100));
    EXPECT_EQ(steps[0].endedAt, Date::fromSecondsSince1970(104));

    // An id not yet in the list is appended at the end, so order of arrival is kept.
    ChatActivityTimeline::upsert(activityStep("t2", Status::running, 101), steps);
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[1].toolCallId, "t2");

    // Two steps are running, and the later one in the list, "c", must be picked over "a".
    const QList<ChatActivityStep> three{activityStep("a", Status::running), activityStep("b", Status::done),
                                        activityStep("c", Status::running)};
    EXPECT_EQ(ChatActivityTimeline::currentStep(three)->toolCallId, "c");
    EXPECT_EQ(ChatActivityTimeline::currentStep({activityStep("a", Status::done)}), std::nullopt);

    // The list now holds t1, done from 100 to 104, and t2, running since 101 without an end. The
    // total is 104 - 100 = 4, so the open step adds nothing.
    EXPECT_EQ(ChatActivityTimeline::totalDuration(steps), 4.0);
    // No finished step means no total, which is different from 0. A reversed pair of times, as in
    // the next check, does give 0.
    EXPECT_EQ(ChatActivityTimeline::totalDuration({activityStep("a", Status::running, 5)}), std::nullopt);
    EXPECT_EQ(ChatActivityTimeline::totalDuration({activityStep("a", Status::done, 50, 40)}), 0.0);
}

TEST(ChatActivityTimelineRules, DurationTextInBothLanguages)
{
    // Fixed locales keep the expected text independent of the machine's settings. In these rows
    // the two languages differ just in the decimal separator.
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const struct {
        // Below ten seconds one decimal is kept, unless it is zero: 3.45 gives 3.5 but 4.0 gives
        // 4. Rounding comes before the unit is chosen, so 9.96 shows as 10 and 59.5 becomes 60
        // seconds, hence 1 min. Zero seconds are left out, negatives show as 0, and minutes do not
        // turn into hours: 3600 is 60 min.
        double seconds;
        const char* italian;
        const char* english;
    } rows[] = {
        {3.44, "3,4 s", "3.4 s"},
        {3.45, "3,5 s", "3.5 s"},
        {9.96, "10 s", "10 s"},
        {4.0, "4 s", "4 s"},
        {-2, "0 s", "0 s"},
        {0.04, "0 s", "0 s"},
        {10.5, "11 s", "11 s"},
        {59.5, "1 min", "1 min"},
        {61, "1 min 1 s", "1 min 1 s"},
        {125, "2 min 5 s", "2 min 5 s"},
        {3600, "60 min", "60 min"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ChatActivityTimeline::durationText(row.seconds, italian), QString::fromUtf8(row.italian))
            << row.seconds;
        EXPECT_EQ(ChatActivityTimeline::durationText(row.seconds, english), QString::fromUtf8(row.english))
            << row.seconds;
    }
}

TEST(ChatActivityTimelineRules, StepsFromInvocations)
{
    using State = ChatToolInvocation::State;
    // A step has fewer statuses than an invocation has states. Pending counts as running, while
    // awaitingUser and cancelled count as done, since the tool is no longer working.
    const struct {
        State state;
        Status status;
    } rows[] = {
        {State::completed(std::nullopt), Status::done},     {State::failed(QStringLiteral("x")), Status::error},
        {State::of(State::Kind::pending), Status::running}, {State::of(State::Kind::awaitingUser), Status::done},
        {State::of(State::Kind::running), Status::running}, {State::of(State::Kind::cancelled), Status::done},
    };
    QList<ChatToolInvocation> invocations;
    // The id uses the list size before the append, giving c0 to c5 in row order; the check on
    // toolCallId below depends on that.
    for (const auto& row : rows)
        invocations.append(ChatToolInvocation(QStringLiteral("c%1").arg(invocations.size()), QStringLiteral("tool"),
                                              QStringLiteral("{}"), row.state));
    const QList<ChatActivityStep> steps = ChatActivityTimeline::resolvedSteps({}, invocations);
    // Must stop the test on a mismatch, because the loop uses the same index into rows.
    ASSERT_EQ(steps.size(), std::size(rows));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].status, rows[i].status) << i;
        EXPECT_EQ(steps[i].toolCallId, QStringLiteral("c%1").arg(i));
        EXPECT_EQ(steps[i].tool, "tool");
        // An invocation supplies neither label nor times, so these stay unset in the derived step.
        EXPECT_TRUE(steps[i].label.isEmpty());
        EXPECT_FALSE(steps[i].startedAt);
    }
    // Recorded steps take precedence: a list that is not empty comes back unchanged, with nothing
    // merged in from the invocations.
    const QList<ChatActivityStep> given{activityStep("own", Status::running)};
    EXPECT_EQ(ChatActivityTimeline::resolvedSteps(given, invocations), given);
}
