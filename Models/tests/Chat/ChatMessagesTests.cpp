/*
 * Pins how JSON becomes message parts, chat summaries and whole messages, and what encoding them
 * gives back. Literal JSON goes through decodeJson, then the checks read plain fields, derived
 * values such as toolName and plainText, or the exact bytes from encodeJson. The cases separate
 * input that is tolerated, where a bad field is dropped or becomes unknown, from input that throws
 * DecodeError.
 */
#include "Models/Chat/ChatMessages.h"
#include "Support/Coding/Json.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;

namespace {

ChatMessagePart partFrom(const char* text) { return decodeJson<ChatMessagePart>(QByteArray(text)); }

} // namespace

TEST(ChatMessageParts, DecodeRowsByType)
{
    const ChatMessagePart numericText = partFrom(R"({"type":"text","text":5})");
    EXPECT_EQ(numericText.type, "text");
    EXPECT_EQ(numericText.text, std::nullopt);

    // Without a type the part still decodes, as "unknown", but its well-formed text and toolCallId
    // are not kept.
    const ChatMessagePart untyped = partFrom(R"({"text":"ciao","toolCallId":"c"})");
    EXPECT_EQ(untyped.type, "unknown");
    EXPECT_EQ(untyped.text, std::nullopt);
    EXPECT_EQ(untyped.toolCallId, std::nullopt);

    const ChatMessagePart tool =
        partFrom(R"({"type":"tool-get_deal_details","toolCallId":"c1","state":"output-available",)"
                 R"("input":{"dealId":"d1"},"output":{"ok":true}})");
    EXPECT_EQ(tool.toolName(), "get_deal_details");
    EXPECT_TRUE(tool.hasToolResult());
    EXPECT_EQ(tool.state, "output-available");
    EXPECT_EQ(tool.input->member(QStringLiteral("dealId")), CodableJSON::string(QStringLiteral("d1")));
    // A null output counts as no result. 1e400 is beyond the range of a double, so the input is
    // dropped while the rest of the part survives.
    const ChatMessagePart noOutput = partFrom(R"({"type":"tool-x","toolCallId":"c1","output":null,"input":1e400})");
    EXPECT_FALSE(noOutput.hasToolResult());
    EXPECT_EQ(noOutput.input, std::nullopt);
    // An empty name and no name differ: "tool-" has the prefix with nothing after it, "text" lacks
    // the prefix.
    EXPECT_EQ(partFrom(R"({"type":"tool-"})").toolName(), "");
    EXPECT_EQ(partFrom(R"({"type":"text"})").toolName(), std::nullopt);

    const ChatMessagePart textWithTool = partFrom(R"({"type":"text","text":"a","toolCallId":"c","input":{}})");
    EXPECT_EQ(textWithTool.toolCallId, std::nullopt);
    EXPECT_EQ(textWithTool.input, std::nullopt);

    // A data: URL is not kept, though the media type and file name beside it are.
    const ChatMessagePart file =
        partFrom(R"({"type":"file","url":"data:image/png;base64,AAAA","mediaType":"image/png","filename":"a.png"})");
    EXPECT_EQ(file.url, std::nullopt);
    EXPECT_EQ(file.mediaType, "image/png");
    EXPECT_EQ(file.filename, "a.png");
    EXPECT_EQ(partFrom(R"({"type":"file","url":"https://x/y.pdf"})").url, "https://x/y.pdf");

    // An empty toolCallId gives way to the part's own id, here "s1". With no id to fall back on
    // there is no activity at all.
    const ChatMessagePart activity = partFrom(R"({"type":"data-activity","id":"s1","data":{"toolCallId":""}})");
    ASSERT_TRUE(activity.activity);
    EXPECT_EQ(activity.activity->toolCallId, "s1");
    EXPECT_EQ(partFrom(R"({"type":"data-activity","data":{"toolCallId":""}})").activity, std::nullopt);

    EXPECT_THROW(partFrom("[]"), DecodeError);
}

TEST(ChatMessageParts, EqualityAndEncoding)
{
    // Equality passes over a tool's output and a file's url, so a change in just those has to be
    // checked on the fields or the encoded bytes.
    ChatMessagePart a = partFrom(R"({"type":"tool-t","toolCallId":"c","output":{"x":1}})");
    ChatMessagePart b = partFrom(R"({"type":"tool-t","toolCallId":"c","output":{"x":2}})");
    EXPECT_EQ(a, b);
    EXPECT_EQ(partFrom(R"({"type":"file","url":"https://a"})"), partFrom(R"({"type":"file","url":"https://b"})"));
    EXPECT_NE(partFrom(R"({"type":"text","text":"a"})"), partFrom(R"({"type":"text","text":"b"})"));

    EXPECT_EQ(encodeJson(a), R"({"type":"tool-t","toolCallId":"c","output":{"x":1}})");
    // Encoding writes the resolved step, not the input: toolCallId is filled from the id, and tool
    // and status appear although neither was given.
    const ChatMessagePart activity =
        partFrom(R"({"type":"data-activity","id":"s1","data":{"label":"Cerco","endedAt":1700000000000}})");
    EXPECT_EQ(encodeJson(activity),
              R"({"type":"data-activity","id":"s1","data":{"toolCallId":"s1","tool":"",)"
              R"("label":"Cerco","status":"done","endedAt":1700000000000}})");
}

TEST(ChatSummaries, LenientFieldsAndRequiredOnes)
{
    // Both date forms name one instant: 1700000000000 milliseconds is 1700000000 seconds, or
    // 2023-11-14T22:13:20Z. The bad summary and lastUserAt become nullopt, while the unrecognised
    // source and runState become unknown.
    const ChatSummary s = decodeJson<ChatSummary>(
        QByteArray(R"({"id":"t1","title":"  Rinnovo  ","summary":3,"source":"desktop","entityType":"deal",)"
                   R"("entityId":"d1","createdAt":1700000000000,"updatedAt":"2023-11-14T22:13:20Z",)"
                   R"("lastUserAt":"ieri","runState":42,"snippet":"ok"})"));
    EXPECT_EQ(s.id, "t1");
    EXPECT_EQ(s.summary, std::nullopt);
    EXPECT_EQ(s.source, ChatSource::unknown);
    EXPECT_EQ(s.createdAt, Date::fromSecondsSince1970(1700000000));
    EXPECT_EQ(s.updatedAt, Date::fromSecondsSince1970(1700000000));
    EXPECT_EQ(s.lastUserAt, std::nullopt);
    EXPECT_EQ(s.runState, ChatRunState::unknown);
    EXPECT_EQ(s.displayTitle(), "Rinnovo");

    const ChatSummary plain = decodeJson<ChatSummary>(
        QByteArray(R"({"id":"t2","source":7,"createdAt":1,"updatedAt":2,"runState":"needs_user"})"));
    EXPECT_EQ(plain.source, ChatSource::unknown);
    EXPECT_EQ(plain.runState, ChatRunState::needsUser);
    EXPECT_EQ(plain.displayTitle(), "Senza titolo");
    EXPECT_EQ(decodeJson<ChatSummary>(QByteArray(R"({"id":"t","createdAt":1,"updatedAt":2,"runState":null})")).runState,
              std::nullopt);
    EXPECT_EQ(decodeJson<ChatSummary>(encodeJson(s)), s);

    // "ieri" was tolerated in lastUserAt above, but in createdAt it fails the whole summary.
    for (const char* bad : {R"({"createdAt":1,"updatedAt":2})", R"({"id":5,"createdAt":1,"updatedAt":2})",
                            R"({"id":"t","updatedAt":2})", R"({"id":"t","createdAt":"ieri","updatedAt":2})"})
        EXPECT_THROW(decodeJson<ChatSummary>(QByteArray(bad)), DecodeError) << bad;
}

TEST(ChatMessages, RolesPartsAndPlainText)
{
    // plainText joins the non-empty text parts with a newline and keeps their spaces. "A" and " B"
    // give "A\n B"; had the empty part been joined too, there would be two newlines.
    const ChatMessageDTO m = decodeJson<ChatMessageDTO>(
        QByteArray(R"({"id":"m1","role":"narrator","createdAt":1700000000000,"parts":[{"type":"text","text":"A"},)"
                   R"({"type":"tool-t"},{"type":"text","text":""},{"type":"text","text":" B"}]})"));
    EXPECT_EQ(m.role, ChatMessageRole::unknown);
    EXPECT_EQ(m.plainText(), "A\n B");
    EXPECT_EQ(decodeJson<ChatMessageDTO>(encodeJson(m)), m);
    // An unfamiliar role string decodes as unknown, but a role that is not a string throws, as
    // does a single part that is not an object.
    for (const char* bad :
         {R"({"id":"m","role":1,"parts":[],"createdAt":1})", R"({"id":"m","role":"user","createdAt":1})",
          R"({"id":"m","role":"user","parts":[1],"createdAt":1})", R"({"id":"m","role":"user","parts":[]})"})
        EXPECT_THROW(decodeJson<ChatMessageDTO>(QByteArray(bad)), DecodeError) << bad;
}
