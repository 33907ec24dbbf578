#include "Models/Chat/ChatStreamParser.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;
using Event = ChatStreamParser::Event;
using StreamKind = Event::Kind;

namespace {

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
    const struct {
        const char* line;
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
    for (const auto& row : rows)
        EXPECT_EQ(ChatStreamParser::parse(QString::fromUtf8(row.line)), row.event) << row.line;
}

TEST(ChatStreamParserLines, ActivityLinesCarryTheResolvedStep)
{
    const auto withFallback = ChatStreamParser::parse(
        QStringLiteral(R"(data: {"type":"data-activity","id":"s1","data":{"toolCallId":"","label":" Cerco ",)"
                       R"("endedAt":"1700000000000"}})"));
    ASSERT_TRUE(withFallback);
    ASSERT_EQ(withFallback->kind, StreamKind::activity);
    EXPECT_EQ(withFallback->step->toolCallId, "s1");
    EXPECT_EQ(withFallback->step->label, "Cerco");
    EXPECT_EQ(withFallback->step->status, ChatActivityStep::Status::done);

    const auto own = ChatStreamParser::parse(
        QStringLiteral(R"(data: {"type":"data-activity","id":"s1","data":{"toolCallId":"t1","status":"error"}})"));
    ASSERT_TRUE(own && own->step);
    EXPECT_EQ(own->step->toolCallId, "t1");
    EXPECT_EQ(own->step->status, ChatActivityStep::Status::error);
}

TEST(ChatStreamParserLines, DeltaAndDoneHelpers)
{
    EXPECT_EQ(ChatStreamParser::textDelta(QStringLiteral(R"(data: {"type":"text-delta","delta":"x"})")), "x");
    EXPECT_EQ(ChatStreamParser::textDelta(QStringLiteral(R"(data: {"type":"text-start"})")), std::nullopt);
    EXPECT_EQ(ChatStreamParser::textDelta(QStringLiteral("data: [DONE]")), std::nullopt);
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
