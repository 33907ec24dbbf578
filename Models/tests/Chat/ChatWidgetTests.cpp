/*
 * Exercises a chat widget from JSON text to the record it opens. Decoding is lenient about
 * everything except the type, encoding writes back the raw type, and a widget can also be built
 * from a tool's output map. The later tests take a decoded widget further, either reading its data
 * into a typed payload or deriving a destination from the ids in it. Most cases are table rows
 * whose JSON text doubles as the failure label.
 */
#include "Models/Chat/ChatWidget.h"
#include "Models/Chat/ChatWidgetPayload.h"
#include "Support/Coding/WireText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace talvo;
using namespace talvo::models;

namespace {

// Lets a DecodeError pass through to the caller, which the failure tests depend on.
ChatWidget widgetFrom(const char* text) { return decodeJson<ChatWidget>(QByteArray(text)); }

// Payload type for decodeWidgetPayload, with a text, an integer and a date so that each kind of
// conversion is met once.
struct WidgetPayloadSample {
    QString name;
    int amount = 0;
    Date closesAt;

    // Names each member with its JSON key. The record type is deduced, so one list can serve a
    // const record as well as a mutable one.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name");
        v(r.amount, "amount");
        v(r.closesAt, "closesAt");
    }
};

} // namespace

TEST(ChatWidgetCoding, DecodeRows)
{
    // Row order matters, as the ninth row is picked by index after the loop. A data value that is
    // not an object, or that holds a number beyond double range such as 1e400, leaves data empty
    // without failing the widget. An unrecognised, null or non-text state becomes normal, and a
    // fallback text that is not a string is dropped.
    const struct {
        const char* json;
        ChatWidgetType type;
        const char* rawType;
        qsizetype dataSize;
        qsizetype actions;
        ChatWidgetState state;
        std::optional<QString> fallbackText;
    } rows[] = {
        {R"({"type":"deal_card"})", ChatWidgetType::dealCard, "deal_card", 0, 0, ChatWidgetState::normal, {}},
        {R"({"type":"holo_card","data":{"a":1}})",
         ChatWidgetType::unknown,
         "holo_card",
         1,
         0,
         ChatWidgetState::normal,
         {}},
        {R"({"type":" "})", ChatWidgetType::unknown, " ", 0, 0, ChatWidgetState::normal, {}},
        {R"({"type":"agenda","data":[1,2],"state":"archived"})",
         ChatWidgetType::agenda,
         "agenda",
         0,
         0,
         ChatWidgetState::normal,
         {}},
        {R"({"type":"agenda","data":{"x":1e400},"state":null})",
         ChatWidgetType::agenda,
         "agenda",
         0,
         0,
         ChatWidgetState::normal,
         {}},
        {R"({"type":"agenda","state":"by_orvel","fallbackText":"Agenda"})", ChatWidgetType::agenda, "agenda", 0, 0,
         ChatWidgetState::byOrvel, QStringLiteral("Agenda")},
        {R"({"type":"agenda","state":"unknown","fallbackText":3})",
         ChatWidgetType::agenda,
         "agenda",
         0,
         0,
         ChatWidgetState::normal,
         {}},
        {R"({"type":"task","state":7,"actions":{"id":"a"}})",
         ChatWidgetType::task,
         "task",
         0,
         0,
         ChatWidgetState::normal,
         {}},
        {R"({"type":"task","actions":[{"label":"x"},{"id":""},{"id":"ok","primary":"yes"},{"id":"go","label":"Vai",)"
         R"("primary":true,"targetId":"t1"},5]})",
         ChatWidgetType::task,
         "task",
         0,
         2,
         ChatWidgetState::normal,
         {}},
        {R"({"type":"meeting_brief","extra":1})",
         ChatWidgetType::meetingBrief,
         "meeting_brief",
         0,
         0,
         ChatWidgetState::normal,
         {}},
    };
    for (const auto& row : rows) {
        const ChatWidget w = widgetFrom(row.json);
        EXPECT_EQ(w.type, row.type) << row.json;
        // The type text is kept as received even when it maps to unknown, down to the single
        // blank.
        EXPECT_EQ(w.rawType, QString::fromUtf8(row.rawType)) << row.json;
        EXPECT_EQ(w.data.size(), row.dataSize) << row.json;
        // Of the five entries in the action row, the one without an id, the one with an empty id
        // and the bare 5 are skipped, which leaves two.
        EXPECT_EQ(w.actions.size(), row.actions) << row.json;
        EXPECT_EQ(w.state, row.state) << row.json;
        EXPECT_EQ(w.fallbackText, row.fallbackText) << row.json;
    }
    const ChatWidget withActions = widgetFrom(rows[8].json);
    // An action without a label takes its id as label, and the text "yes" does not count as a true
    // primary flag.
    EXPECT_EQ(withActions.actions[0], (ChatWidgetAction{QStringLiteral("ok"), QStringLiteral("ok"), false, {}}));
    EXPECT_EQ(withActions.actions[1],
              (ChatWidgetAction{QStringLiteral("go"), QStringLiteral("Vai"), true, QStringLiteral("t1")}));
}

TEST(ChatWidgetCoding, FailuresNameTheirCause)
{
    // A missing, numeric, empty or null type is the one defect that fails the widget, and all four
    // give the same message. A blank type is not among them: it decodes as unknown.
    const struct {
        const char* json;
        const char* message;
    } rows[] = {
        {R"({"data":{}})", "widget senza type"},
        {R"({"type":3})", "widget senza type"},
        {R"({"type":""})", "widget senza type"},
        {R"({"type":null})", "widget senza type"},
    };
    for (const auto& row : rows) {
        try {
            widgetFrom(row.json);
            // Reached only if decoding did not throw; without it such a row would pass unnoticed.
            ADD_FAILURE() << row.json;
        } catch (const DecodeError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(row.message)) << row.json;
        }
    }
    EXPECT_THROW(widgetFrom("[1]"), DecodeError);
    // Decoded on its own, an action without an id throws, whereas inside a widget's action list it
    // is merely skipped.
    try {
        decodeJson<ChatWidgetAction>(QByteArray(R"({"label":"x"})"));
        ADD_FAILURE();
    } catch (const DecodeError& error) {
        EXPECT_EQ(error.message(), "azione senza id");
    }
}

TEST(ChatWidgetCoding, EncodeWritesTheRawTypeAndOnlyWhatIsSet)
{
    // data is written even when empty, while empty actions, the normal state and an absent
    // fallback text are left out.
    EXPECT_EQ(encodeJson(ChatWidget(ChatWidgetType::agenda, {})), R"({"type":"agenda","data":{}})");
    const ChatWidget unknown = widgetFrom(R"({"type":"holo_card","data":{"a":[1,"x"]}})");
    // Writing the raw text instead of the enum lets a type unknown to this code survive a round
    // trip.
    EXPECT_EQ(encodeJson(unknown), R"({"type":"holo_card","data":{"a":[1,"x"]}})");

    ChatWidget full(ChatWidgetType::task, {{QStringLiteral("k"), CodableJSON::boolean(true)}},
                    {{QStringLiteral("a"), QStringLiteral("A"), true, QStringLiteral("t")},
                     {QStringLiteral("b"), QStringLiteral("B"), false, std::nullopt}},
                    ChatWidgetState::confirmed, QStringLiteral("testo"));
    const QByteArray text = encodeJson(full);
    // The comparison is on bytes, so member order counts too. A false primary is written out, but
    // a missing targetId is omitted.
    EXPECT_EQ(text,
              R"({"type":"task","data":{"k":true},"actions":[{"id":"a","label":"A","primary":true,)"
              R"("targetId":"t"},{"id":"b","label":"B","primary":false}],"state":"confirmed",)"
              R"("fallbackText":"testo"})");
    EXPECT_EQ(decodeJson<ChatWidget>(text), full);

    // The enum value still matches here; the raw text alone is enough to make two widgets differ.
    ChatWidget other = full;
    other.rawType = QStringLiteral("task2");
    EXPECT_NE(other, full);
}

TEST(ChatWidgetTypes, TablesOfTheTypes)
{
    // The two counts are fixed on purpose: adding or removing a type, or moving one in or out of
    // the base set, has to be reflected here.
    EXPECT_EQ(allCases<ChatWidgetType>().size(), 27);
    const QList<ChatWidgetType> base = ChatWidgetTypes::baseCases();
    EXPECT_EQ(base.size(), 17);
    EXPECT_FALSE(base.contains(ChatWidgetType::quoteCard));
    EXPECT_TRUE(base.contains(ChatWidgetType::stakeholder));
    // A tool name need not resemble its type: show_deal_brief leads to dealDetail. The lookup is
    // case sensitive, so the upper-case name below finds nothing.
    EXPECT_EQ(ChatWidgetTypes::forTool(QStringLiteral("show_deal_brief")), ChatWidgetType::dealDetail);
    EXPECT_EQ(ChatWidgetTypes::forTool(QStringLiteral("get_meeting_brief")), ChatWidgetType::meetingBrief);
    EXPECT_EQ(ChatWidgetTypes::forTool(QStringLiteral("SHOW_METRICS_CARD")), std::nullopt);
}

TEST(ChatWidgetFromTool, BuildsOnlyKnownTypesFromCleanOutput)
{
    const QVariantMap plain{{QStringLiteral("total"), 3}, {QStringLiteral("label"), QStringLiteral("Q3")}};
    const auto metrics = ChatWidget::fromToolOutput(QStringLiteral("show_metrics_card"), plain);
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->type, ChatWidgetType::metricsCard);
    EXPECT_EQ(metrics->rawType, "metrics_card");
    // The integer in the map arrives as a JSON number, the one numeric kind CodableJSON has.
    EXPECT_EQ(metrics->data.value(QStringLiteral("total")), CodableJSON::number(3));
    EXPECT_TRUE(metrics->actions.isEmpty());
    EXPECT_EQ(metrics->state, ChatWidgetState::normal);

    // The mere presence of an "error" key suppresses the widget, even when its value is null.
    QVariantMap withError = plain;
    withError.insert(QStringLiteral("error"), QVariant::fromValue(nullptr));
    EXPECT_EQ(ChatWidget::fromToolOutput(QStringLiteral("show_metrics_card"), withError), std::nullopt);
    EXPECT_EQ(ChatWidget::fromToolOutput(QStringLiteral("show_metrics_card"), std::nullopt), std::nullopt);
    // This tool has no widget type of its own, so a plain output yields nothing until widgetType
    // names one.
    EXPECT_EQ(ChatWidget::fromToolOutput(QStringLiteral("update_deal"), plain), std::nullopt);

    QVariantMap named = plain;
    named.insert(QStringLiteral("widgetType"), QStringLiteral("deal_card"));
    EXPECT_EQ(ChatWidget::fromToolOutput(QStringLiteral("update_deal"), named)->type, ChatWidgetType::dealCard);
    // A textual widgetType takes precedence over the tool: "unknown" blocks the widget although
    // the tool maps to a type. The number 4 is not text, so it is ignored and the tool decides
    // again.
    named.insert(QStringLiteral("widgetType"), QStringLiteral("unknown"));
    EXPECT_EQ(ChatWidget::fromToolOutput(QStringLiteral("show_metrics_card"), named), std::nullopt);
    named.insert(QStringLiteral("widgetType"), 4);
    EXPECT_EQ(ChatWidget::fromToolOutput(QStringLiteral("show_metrics_card"), named)->type,
              ChatWidgetType::metricsCard);
}

TEST(ChatWidgetPayloads, KeyOrWholeData)
{
    // The same three fields appear inside "deal" and at the top level with different values, so
    // the decoded name tells which of the two was read.
    const ChatWidget w =
        widgetFrom(R"({"type":"deal_card","data":{"deal":{"name":"Acme","amount":5,"closesAt":1700000000000},)"
                   R"("name":"Tutto","amount":1,"closesAt":0}})");
    const auto deal = decodeWidgetPayload<WidgetPayloadSample>(w, QStringLiteral("deal"));
    ASSERT_TRUE(deal);
    EXPECT_EQ(deal->name, "Acme");
    EXPECT_EQ(deal->closesAt, Date::fromSecondsSince1970(1700000000));
    // An absent key falls back to the whole data object.
    const auto whole = decodeWidgetPayload<WidgetPayloadSample>(w, QStringLiteral("missing"));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->name, "Tutto");
    EXPECT_EQ(decodeWidgetPayload<WidgetPayloadSample>(ChatWidget(ChatWidgetType::agenda, {})), std::nullopt);
    // The key exists but holds a string. That gives nothing, with no fallback to the whole data,
    // which would have decoded.
    EXPECT_EQ(decodeWidgetPayload<WidgetPayloadSample>(w, QStringLiteral("name")), std::nullopt);
    // The untyped view holds numbers as doubles, hence 5.0 for the 5 in the text.
    EXPECT_EQ(w.dataObject().value(QStringLiteral("deal")).toMap().value(QStringLiteral("amount")), QVariant(5.0));
}

TEST(ChatWidgetDestinations, PerType)
{
    // A candidate id that fails the check gives way to the next: "a/b" is passed over for dealId
    // "d7", and "bad id" for the company "k". For a quote card the ids inside "quote" come before
    // those beside it, so "d9" wins over "d1". An event with the unusable id "e.1" leads to its
    // deal. Agenda and unknown types have no destination, even with a valid dealId.
    const struct {
        const char* json;
        std::optional<ChatRecordDestination> expected;
    } rows[] = {
        {R"({"type":"deal_card","data":{"id":42}})", ChatRecordDestination::deal(QStringLiteral("42"))},
        {R"({"type":"deal_card","data":{"id":"a/b","dealId":"d7"}})",
         ChatRecordDestination::deal(QStringLiteral("d7"))},
        {R"({"type":"deal_detail","data":{"id":"a/b"}})", std::nullopt},
        {R"({"type":"contact_card","data":{"contactId":"c1"}})", ChatRecordDestination::contact(QStringLiteral("c1"))},
        {R"({"type":"company_card","data":{"id":"k1","companyId":"k2"}})",
         ChatRecordDestination::company(QStringLiteral("k1"))},
        {R"({"type":"quote_card","data":{"quote":{"total":3},"contactId":"c1"}})",
         ChatRecordDestination::contact(QStringLiteral("c1"))},
        {R"({"type":"quote_card","data":{"quote":{"dealId":"d9"},"dealId":"d1"}})",
         ChatRecordDestination::deal(QStringLiteral("d9"))},
        {R"({"type":"quote_card","data":{"quote":{},"dealId":"d1"}})",
         ChatRecordDestination::deal(QStringLiteral("d1"))},
        {R"({"type":"quote_draft","data":{"dealId":"bad id","companyId":"k"}})",
         ChatRecordDestination::company(QStringLiteral("k"))},
        {R"({"type":"task","data":{"contactId":"c"}})", ChatRecordDestination::contact(QStringLiteral("c"))},
        {R"({"type":"interaction","data":{}})", std::nullopt},
        {R"({"type":"event_change","data":{"eventId":"e1","startAt":1700000000000,"dealId":"d1"}})",
         ChatRecordDestination::event(QStringLiteral("e1"), Date::fromSecondsSince1970(1700000000),
                                      QStringLiteral("d1"))},
        {R"({"type":"event_change","data":{"eventId":"e.1","dealId":"d1"}})",
         ChatRecordDestination::deal(QStringLiteral("d1"))},
        {R"({"type":"agenda","data":{"dealId":"d1"}})", std::nullopt},
        {R"({"type":"holo","data":{"dealId":"d1"}})", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(widgetFrom(row.json).destination(), row.expected) << row.json;
}
