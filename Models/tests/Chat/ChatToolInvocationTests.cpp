/*
 * Pins down how a tool invocation keeps a decoded copy of its output beside the raw text, and how
 * a record destination is built from ids. The invocation tests replace the text through
 * setOutputJson and read it back as cache, as map and as text, so the three views must stay in
 * step. The destination tests feed tables of ids and event objects through safeRecordId and
 * fromEventData, where an id that fails the check is left out of the result.
 */
#include "Models/Chat/ChatToolInvocation.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;

TEST(ChatToolInvocationCache, FollowsTheOutputText)
{
    ChatToolInvocation call(QStringLiteral("c1"), QStringLiteral("get_deal"), QStringLiteral("{}"),
                            ChatToolInvocation::State::of(ChatToolInvocation::State::Kind::running),
                            QStringLiteral(R"({"ok":true,"n":2})"));
    // Has to stop the test on an empty cache, because the next lines dereference the optional.
    ASSERT_TRUE(call.outputCache());
    EXPECT_EQ(call.outputCache()->raw, R"({"ok":true,"n":2})");
    EXPECT_EQ(call.output()->value(QStringLiteral("n")).toInt(), 2);

    // An array, broken text, a bare number and no text share one trait: none is a JSON object. The
    // call starts with a valid object, so the first pass also shows that the old cache does not
    // survive a new text.
    for (const std::optional<QString>& text :
         {std::optional<QString>(QStringLiteral("[1,2]")), std::optional<QString>(QStringLiteral("nope")),
          std::optional<QString>(QStringLiteral("7")), std::optional<QString>()}) {
        call.setOutputJson(text);
        EXPECT_EQ(call.outputCache(), std::nullopt) << text.value_or(QStringLiteral("(nessuno)")).toStdString();
        EXPECT_EQ(call.output(), std::nullopt);
        // The raw text is kept even when it cannot be decoded.
        EXPECT_EQ(call.outputJson(), text);
    }

    EXPECT_EQ(call.arguments(), QVariantMap());
    // Assigned directly, with no setter in between, so arguments() has to answer for the current
    // text: "{}" gives an empty map, "[1]" gives nothing.
    call.argsJson = QStringLiteral("[1]");
    EXPECT_EQ(call.arguments(), std::nullopt);
}

TEST(ChatToolInvocationCache, EqualityGoesByTheRawText)
{
    const auto state = ChatToolInvocation::State::completed(std::nullopt);
    const ChatToolInvocation a(QStringLiteral("c"), QStringLiteral("t"), QStringLiteral("{}"), state,
                               QStringLiteral(R"({"a":1,"b":2})"));
    const ChatToolInvocation b(QStringLiteral("c"), QStringLiteral("t"), QStringLiteral("{}"), state,
                               QStringLiteral(R"({"b":2,"a":1})"));
    EXPECT_NE(a, b);
    EXPECT_EQ(a, a);
    // Only the raw text counts here: both sides hold "x", and the differing decoded maps do not
    // make them unequal.
    EXPECT_EQ((DecodedJSONObject{QStringLiteral("x"), {{QStringLiteral("k"), 1}}}),
              (DecodedJSONObject{QStringLiteral("x"), {}}));
    EXPECT_EQ(ChatToolInvocation::State::completed(std::nullopt), ChatToolInvocation::State::completed(std::nullopt));
    EXPECT_NE(ChatToolInvocation::State::failed(QStringLiteral("a")),
              ChatToolInvocation::State::failed(QStringLiteral("b")));
}

TEST(ChatRecordDestinationRules, IdentityAndSafeIdentifiers)
{
    EXPECT_EQ(ChatRecordDestination::deal(QStringLiteral("d42")).id(), "deal:d42");
    EXPECT_EQ(ChatRecordDestination::contact(QStringLiteral("c1")).id(), "contact:c1");
    EXPECT_EQ(ChatRecordDestination::company(QStringLiteral("k")).id(), "company:k");
    // The start time and the deal do not enter the identity of an event.
    EXPECT_EQ(
        ChatRecordDestination::event(QStringLiteral("e7"), Date::fromSecondsSince1970(5), QStringLiteral("d")).id(),
        "event:e7");

    // The length limit lies between 80 and 81 characters. Letters, digits, underscore and hyphen
    // pass; a dot, slash, space, trailing newline or accented letter refuses the whole id.
    const struct {
        std::optional<QString> id;
        bool safe;
    } rows[] = {
        {QString(80, QLatin1Char('a')), true},
        {QString(81, QLatin1Char('a')), false},
        {QStringLiteral("deal_1-A"), true},
        {QString(), false},
        {std::nullopt, false},
        {QStringLiteral("a.b"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a b"), false},
        {QStringLiteral("d1\n"), false},
        {QStringLiteral("caffè"), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ChatRecordDestination::safeRecordId(row.id), row.safe ? row.id : std::nullopt)
            << row.id.value_or(QStringLiteral("(nessuno)")).toStdString();
}

TEST(ChatRecordDestinationRules, FromEventData)
{
    // Both optionals are dereferenced unchecked, so a row must hold a valid JSON object. The
    // result is returned by value and outlives the temporary parse.
    const auto object = [](const char* text) { return *CodableJSON::parse(QString::fromUtf8(text))->objectValue(); };
    // startAt is in milliseconds, as a number or as numeric text: 1700000000000 becomes second
    // 1700000000. An unreadable time or deal id costs only that field, while an unusable event id
    // falls back to the deal.
    const struct {
        const char* data;
        std::optional<ChatRecordDestination> expected;
    } rows[] = {
        {R"({"id":"evt_1","startAt":1700000000000,"dealId":"d1"})",
         ChatRecordDestination::event(QStringLiteral("evt_1"), Date::fromSecondsSince1970(1700000000),
                                      QStringLiteral("d1"))},
        {R"({"id":"evt_1","startAt":"1700000000000","dealId":"d/1"})",
         ChatRecordDestination::event(QStringLiteral("evt_1"), Date::fromSecondsSince1970(1700000000), std::nullopt)},
        {R"({"id":"evt_1","startAt":"domani"})",
         ChatRecordDestination::event(QStringLiteral("evt_1"), std::nullopt, std::nullopt)},
        {R"({"id":" evt_1 "})", ChatRecordDestination::event(QStringLiteral("evt_1"), std::nullopt, std::nullopt)},
        {R"({"id":12})", ChatRecordDestination::event(QStringLiteral("12"), std::nullopt, std::nullopt)},
        {R"({"dealId":"d1"})", ChatRecordDestination::deal(QStringLiteral("d1"))},
        {R"({"id":"a.b","dealId":"d1"})", ChatRecordDestination::deal(QStringLiteral("d1"))},
        {R"({"title":"x"})", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ChatRecordDestination::fromEventData(object(row.data)), row.expected) << row.data;
}
