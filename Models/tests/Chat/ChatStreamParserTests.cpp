/*
 * Pins how one line of the chat stream becomes an event, or nothing. A line needs the "data:"
 * prefix and then either [DONE] or a JSON object with a text "type"; that type picks the kind of
 * event and which members are read. Tables pair a line with the complete expected event, so a
 * field filled by mistake also fails. The last test holds the parser to the shared JSON reader on
 * duplicate keys, escapes, numbers and malformed input.
 */
#include "Models/Chat/ChatStreamParser.h"
#include "Support/Coding/Json.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;
using Event = ChatStreamParser::Event;
using StreamKind = Event::Kind;

namespace {

// Builds an expected event; whatever a row leaves out keeps the empty default and must be empty in
// the parsed event too. An absent id is nullopt, while an absent toolCallId, name or text is an
// empty string. The activity step cannot be set here, which is why those lines have their own
// test.
Event streamExpect(StreamKind kind, std::optional<QString> id = {}, QString toolCallId = {}, QString name = {},
                   QString text = {})
{
    Event e;
    e.kind = kind;
    e.id = std::move(id);
    e.toolCallId = std::move(toolCallId);
    e.name = std::move(name);
    e.text = std::move(text);
    return e;
}

} // namespace

TEST(ChatStreamParserLines, OneRowPerLineForm)
{
    const auto S = [](const char* s) { return QString::fromUtf8(s); };
    // Spaces, tabs and Unicode spaces around the line are trimmed, but a line break is not: "data:
    // [DONE]" followed by "\n" gives nothing. After a JSON payload the same "\n" does no harm,
    // since JSON allows trailing whitespace. The prefix is case-sensitive, and so are types:
    // "Finish" is not "finish".
    const struct {
        const char* line;
        // Nullopt means the line carries no event: blank lines, comments, other fields, broken
        // JSON, or a type that is missing or not text. A readable type the parser does not handle
        // still gives an event, of kind other with the type name as its text. A data-activity line
        // falls back to that as well when its data is not an object or no step id can be found.
        std::optional<Event> event;
    } rows[] = {
        {"", std::nullopt},
        {"   \t ", std::nullopt},
        {": keep-alive", std::nullopt},
        {"event: message", std::nullopt},
        {"id: 4", std::nullopt},
        {"data: [DONE]", streamExpect(StreamKind::finish)},
        {"data:[DONE]", streamExpect(StreamKind::finish)},
        {"  data:   [DONE]  \t", streamExpect(StreamKind::finish)},
        {"\u00a0data: [DONE]\u2003", streamExpect(StreamKind::finish)},
        {"[DONE]", std::nullopt},
        {"data: [DONE]\n", std::nullopt},
        {"data: [DONE]\r", std::nullopt},
        {R"(data: {"type":"text-delta","delta":"a"})"
         "\n",
         streamExpect(StreamKind::textDelta, {}, {}, {}, S("a"))},
        {R"(Data: {"type":"text-delta","delta":"a"})", std::nullopt},
        {R"(data: [{"type":"text-delta"}])", std::nullopt},
        {"data: 42", std::nullopt},
        {R"(data: "text-delta")", std::nullopt},
        {R"(data: {"type":"text-delta","delta":"a")", std::nullopt},
        {R"(data: {"delta":"a"})", std::nullopt},
        {R"(data: {"type":7,"delta":"a"})", std::nullopt},
        {R"(data: {"type":"text-delta","id":"r1","delta":"Ciao"})",
         streamExpect(StreamKind::textDelta, S("r1"), {}, {}, S("Ciao"))},
        {R"(data: {"type":"text-delta","id":5})", streamExpect(StreamKind::textDelta)},
        {R"(data: {"type":"text-delta","delta":null})", streamExpect(StreamKind::textDelta)},
        {R"(data: {"type":"text-start","id":"r1"})", streamExpect(StreamKind::textStart, S("r1"))},
        {R"(data: {"type":"text-end"})", streamExpect(StreamKind::textEnd)},
        {R"(data: {"type":"tool-input-start","toolCallId":"c1","toolName":"get_deal"})",
         streamExpect(StreamKind::toolInputStart, {}, S("c1"), S("get_deal"))},
        {R"(data: {"type":"tool-input-start","name":"get_deal"})",
         streamExpect(StreamKind::toolInputStart, {}, {}, S("unknown"))},
        {R"(data: {"type":"tool-input-delta","toolCallId":"c1","inputTextDelta":"{\"a"})",
         streamExpect(StreamKind::toolInputDelta, {}, S("c1"), {}, S("{\"a"))},
        {R"(data: {"type":"tool-input-delta","toolCallId":2})", streamExpect(StreamKind::toolInputDelta)},
        {R"(data: {"type":"tool-input-available","toolCallId":"c1","toolName":"t","name":"n",)"
         R"("input":{"url":"a/b","z":1,"a":[true,null]}})",
         streamExpect(StreamKind::toolInputAvailable, {}, S("c1"), S("t"),
                      S(R"({"url":"a\/b","z":1,"a":[true,null]})"))},
        {R"(data: {"type":"tool-call","toolCallId":"c1","name":"n","input":"{\"raw\": 1}"})",
         streamExpect(StreamKind::toolInputAvailable, {}, S("c1"), S("n"), S(R"({"raw": 1})"))},
        {R"(data: {"type":"tool-call","toolName":3,"input":5})",
         streamExpect(StreamKind::toolInputAvailable, {}, {}, S("unknown"), S("5"))},
        {R"(data: {"type":"tool-input-available","input":null})",
         streamExpect(StreamKind::toolInputAvailable, {}, {}, S("unknown"), S("null"))},
        {R"(data: {"type":"tool-input-available"})",
         streamExpect(StreamKind::toolInputAvailable, {}, {}, S("unknown"), S("{}"))},
        {R"(data: {"type":"tool-output-available","output":{"ok":true}})",
         streamExpect(StreamKind::toolOutputAvailable, {}, {}, {}, S(R"({"ok":true})"))},
        {R"(data: {"type":"tool-output-available","toolCallId":"c9","output":[1,"x/y"]})",
         streamExpect(StreamKind::toolOutputAvailable, {}, S("c9"), {}, S(R"([1,"x\/y"])"))},
        {R"(data: {"type":"data-activity","data":{"label":"x"}})",
         streamExpect(StreamKind::other, {}, {}, {}, S("data-activity"))},
        {R"(data: {"type":"data-activity","id":"","data":{"label":"x"}})",
         streamExpect(StreamKind::other, {}, {}, {}, S("data-activity"))},
        {R"(data: {"type":"data-activity","id":"s1","data":"step"})",
         streamExpect(StreamKind::other, {}, {}, {}, S("data-activity"))},
        {R"(data: {"type":"data-activity","id":"s1"})",
         streamExpect(StreamKind::other, {}, {}, {}, S("data-activity"))},
        {R"(data: {"type":"finish"})", streamExpect(StreamKind::finish)},
        {R"(data: {"type":"finish-step"})", streamExpect(StreamKind::finish)},
        {R"(data: {"type":"reasoning-delta","delta":"x"})",
         streamExpect(StreamKind::other, {}, {}, {}, S("reasoning-delta"))},
        {R"(data: {"type":"Finish"})", streamExpect(StreamKind::other, {}, {}, {}, S("Finish"))},
    };
    // Tool rows need the most care. A missing tool name becomes "unknown"; tool-input-start
    // ignores "name", while tool-call and tool-input-available use it when "toolName" is absent. A
    // string input is passed on without its quotes, and other values are written as compact JSON
    // with "/" escaped, so 5 gives "5" and null gives "null". No input at all gives "{}".
    for (const auto& row : rows)
        EXPECT_EQ(ChatStreamParser::parse(QString::fromUtf8(row.line)), row.event) << row.line;
}

TEST(ChatStreamParserLines, ActivityLinesCarryTheResolvedStep)
{
    // The empty toolCallId is replaced by the line's id, and the label loses its outer spaces. No
    // status is given; with endedAt present, here as text rather than a number, the step reads as
    // done.
    const auto withFallback = ChatStreamParser::parse(
        QStringLiteral(R"(data: {"type":"data-activity","id":"s1","data":{"toolCallId":"","label":" Cerco ",)"
                       R"("endedAt":"1700000000000"}})"));
    // These must be ASSERTs, as the lines after them dereference the event and its step.
    ASSERT_TRUE(withFallback);
    ASSERT_EQ(withFallback->kind, StreamKind::activity);
    EXPECT_EQ(withFallback->step->toolCallId, "s1");
    EXPECT_EQ(withFallback->step->label, "Cerco");
    EXPECT_EQ(withFallback->step->status, ChatActivityStep::Status::done);

    // A toolCallId in the data wins over the line's id, and a given status is used.
    const auto own = ChatStreamParser::parse(
        QStringLiteral(R"(data: {"type":"data-activity","id":"s1","data":{"toolCallId":"t1","status":"error"}})"));
    ASSERT_TRUE(own && own->step);
    EXPECT_EQ(own->step->toolCallId, "t1");
    EXPECT_EQ(own->step->status, ChatActivityStep::Status::error);
}

TEST(ChatStreamParserLines, DeltaAndDoneHelpers)
{
    // textDelta yields text for delta lines alone. A text-start line and [DONE] are valid events,
    // yet both give nullopt.
    EXPECT_EQ(ChatStreamParser::textDelta(QStringLiteral(R"(data: {"type":"text-delta","delta":"x"})")), "x");
    EXPECT_EQ(ChatStreamParser::textDelta(QStringLiteral(R"(data: {"type":"text-start"})")), std::nullopt);
    EXPECT_EQ(ChatStreamParser::textDelta(QStringLiteral("data: [DONE]")), std::nullopt);
    // isDone does not agree with parse on every line. It accepts a bare "[DONE]", which parse
    // ignores, and allows exactly one space after "data:", so "data:[DONE]" is false here although
    // parse gives finish.
    const struct {
        const char* line;
        bool done;
    } rows[] = {
        {"data: [DONE]", true},    {" [DONE]\t", true},      {"data:[DONE]", false},
        {"data: [DONE]\n", false}, {"data:  [DONE]", false}, {"", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ChatStreamParser::isDone(QString::fromUtf8(row.line)), row.done) << row.line;
}

TEST(ChatStreamParserLines, ReadsMembersAsTheFullJsonTreeDoes)
{
    // What the input or output of a tool reads as: the tree of the shared JSON
    // reader written back compactly, "/" escaped.
    const auto written = [](const char* json) {
        // Expected texts come from the shared reader and writer instead of literals, so the rows
        // check agreement with them, not a particular spelling of a number.
        return QString::fromUtf8(writeJson(parseJson(QByteArray(json)), {.escapedSlashes = true}));
    };
    // The temporary from toUtf8 lives until the end of the full expression, so the pointer stays
    // valid during the call.
    const auto writtenText = [&](const QString& json) { return written(json.toUtf8().constData()); };
    const auto line = [](const QString& payload) { return QStringLiteral("data: ") + payload; };
    const auto S = [](const char* s) { return QString::fromUtf8(s); };

    // Both strings stand for the same 6005 characters, longText decoded and longEscaped as it
    // appears inside a JSON string. The escapes sit in the middle, with 3000 plain characters on
    // either side.
    const QString longText = QString(3000, QLatin1Char('x')) + S("\u00e8\"/\\\n") + QString(3000, QLatin1Char('y'));
    const QString longEscaped =
        QString(3000, QLatin1Char('x')) + S(R"(\u00e8\"\/\\\n)") + QString(3000, QLatin1Char('y'));
    // Number forms that are easily altered: more digits than a float holds, negative zero, the
    // largest unsigned 64-bit integer and an upper-case exponent.
    const char* numbers = R"({"d":1.8888888888888889e58,"m":-0,"u":18446744073709551615,"f":0.1,"i":-7,"e":2E-3})";
    // Keys repeat at the top, in a nested object and in an object within an array, so the
    // last-one-wins rule is tested at each depth.
    const char* duplicates = R"({"a":1,"b":{"c":true,"c":null},"a":[3,{"k":"v","k":"w"}]})";
    // The brackets balance, so nesting depth is the one ground for refusing this input.
    const QString deep = QString(600, QLatin1Char('[')) + QString(600, QLatin1Char(']'));

    // Captured members count at the top level only: the "input" inside "skip" must not be taken
    // for the tool's input. "type" may also come after the member it gives meaning to, as in the
    // row that starts with "output". An output holding 1e400, too large for a double, becomes "{}"
    // without the line being refused.
    const struct {
        QString payload;
        std::optional<Event> event;
    } rows[] = {
        // The last of duplicate keys holds, whatever kind the earlier one had.
        {S(R"({"type":"text-end","type":"text-delta","delta":"a"})"),
         streamExpect(StreamKind::textDelta, {}, {}, {}, S("a"))},
        {S(R"({"type":"text-delta","delta":"a","delta":5})"), streamExpect(StreamKind::textDelta)},
        {S(R"({"type":"text-delta","delta":5,"delta":"b"})"), streamExpect(StreamKind::textDelta, {}, {}, {}, S("b"))},
        {S(R"({"type":"text-delta","type":3,"delta":"a"})"), std::nullopt},
        {S(R"({"type":"tool-output-available","output":{"a":1},"output":"raw"})"),
         streamExpect(StreamKind::toolOutputAvailable, {}, {}, {}, S("raw"))},
        // Escapes in keys and values, and texts longer than the parser's buffer.
        {S(R"({"t\u0079pe":"text-delta","del\u0074a":"riga\nnuova \u00e8 \"ok\" \ud83d\ude00"})"),
         streamExpect(StreamKind::textDelta, {}, {}, {}, S("riga\nnuova \u00e8 \"ok\" \U0001F600"))},
        {S(R"({"type":"text-delta","id":"r1","delta":")") + longEscaped + S(R"("})"),
         streamExpect(StreamKind::textDelta, S("r1"), {}, {}, longText)},
        {S(R"({"type":"tool-call","input":{"note":")") + longEscaped + S(R"("}})"),
         streamExpect(StreamKind::toolInputAvailable, {}, {}, S("unknown"),
                      writtenText(S(R"({"note":")") + longEscaped + S(R"("})")))},
        // Numbers, nested duplicates and members beside the captured ones.
        {S(R"({"type":"tool-call","skip":{"input":[1,2]},"input":)") + S(numbers) + S(R"(,"after":[{"x":1}]})"),
         streamExpect(StreamKind::toolInputAvailable, {}, {}, S("unknown"), written(numbers))},
        {S(R"({"output":)") + S(duplicates) + S(R"(,"type":"tool-output-available","toolCallId":"c1"})"),
         streamExpect(StreamKind::toolOutputAvailable, {}, S("c1"), {}, written(duplicates))},
        {S(R"({"type":"tool-output-available","output":[1e400]})"),
         streamExpect(StreamKind::toolOutputAvailable, {}, {}, {}, S("{}"))},
        {S(R"({"type":"tool-output-available","output":true})"),
         streamExpect(StreamKind::toolOutputAvailable, {}, {}, {}, S("true"))},
        // What the reader refuses, the line refuses.
        {S(R"({"type":"finish"} x)"), std::nullopt},
        {S(R"({"type":"finish"}{})"), std::nullopt},
        {S(R"({"type":"finish", /* note */ "id":"a"})"), std::nullopt},
        {S(R"({"type":"finish",})"), std::nullopt},
        {S(R"({"type":"tool-call","input":)") + deep + S("}"), std::nullopt},
    };
    // Some payloads run to thousands of characters, so failure messages show just the first 120.
    for (const auto& row : rows)
        EXPECT_EQ(ChatStreamParser::parse(line(row.payload)), row.event) << row.payload.left(120).toStdString();

    // The first "data" arrives before the type is known and is then replaced whole by the second.
    // The step takes "t2" and "Dopo" from the second one, and the id "s1" is not needed.
    const auto activity = ChatStreamParser::parse(line(
        S(R"({"data":{"label":"Prima"},"type":"data-activity","id":"s1","data":{"toolCallId":"t2","label":"Dopo"}})")));
    ASSERT_TRUE(activity && activity->step);
    EXPECT_EQ(activity->step->toolCallId, "t2");
    EXPECT_EQ(activity->step->label, "Dopo");
}
