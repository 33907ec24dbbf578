/*
 * Feeds small JSON cards to MeetingBriefWidgetData and checks what it keeps, drops or refuses. The
 * two helpers turn text into a JSON object, fromData reads that object into an optional brief, and
 * the tests then look at its fields or at the texts and destination computed from them. A bad
 * required member makes the whole card unreadable, while a bad optional one costs only itself. The
 * cases share no state, so they can run in any order.
 */
#include "Models/Today/PreMeetingBrief.h"

#include "Models/tests/ModelTesting.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;

namespace {

using Brief = MeetingBriefWidgetData;

// Both results are dereferenced unchecked, so the text must be valid JSON with an object at the
// top.
CodableJSON::Object briefData(const char* json) { return *CodableJSON::parse(QString::fromUtf8(json))->objectValue(); }

// A complete card with `members` added or replacing the base ones.
CodableJSON::Object briefWith(const char* members)
{
    CodableJSON::Object data = briefData(R"({"eventId":"e1","title":"Call con Acme","startAt":1700000000000})");
    // The members come without outer braces, which are added here, so an empty string gives an
    // empty object and leaves the base card as it is.
    const CodableJSON::Object extra = briefData((QByteArray("{") + members + "}").constData());
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        data.insert(it.key(), it.value());
    return data;
}

} // namespace

TEST(MeetingBriefWidget, RealisticCardReadsWhole)
{
    // The lists mix good and bad entries to show that each entry is judged alone. Of the five
    // people, the two with an email stay, so Bo is dropped. Of the five rows, only the goal
    // without text goes.
    const auto brief = Brief::fromData(briefData(
        R"({"eventId":"e1","eventTitle":"Demo Acme","startAt":1700000000000,"title":"Brief","companyName":"Acme",)"
        R"("people":[{"name":"Ada Rossi","role":"CFO","email":"ada@acme.it"},{"name":"Bo"},)"
        R"({"email":"x@acme.it"},{},3],)"
        R"("morePeople":2,"rows":[{"kind":"want","label":"Vuole","text":"Prezzo chiaro"},{"kind":"LastCall",)"
        R"("label":"Ultima call","text":"ieri"},{"kind":"unknown","label":"?","text":"t"},)"
        R"({"label":"L","text":"senza kind"},)"
        R"({"kind":"goal","label":"Obiettivo"}],"research":{"note":"Azienda in crescita","company":"SaaS",)"
        R"("confidence":"high","confidenceLabel":"Alta","people":[{"name":"Ada","summary":"Decide"},{"name":"Bo"}],)"
        R"("sources":["linkedin",3,"  ",true]},"dealId":"d42","contactId":"c7","ignored":1})"));
    ASSERT_TRUE(brief);
    EXPECT_EQ(brief->eventId, "e1");
    // The wire value is in milliseconds: 1700000000000 / 1000 = 1700000000 seconds after 1970,
    // which is 22:13:20 UTC on 14 November 2023.
    EXPECT_EQ(brief->startAt.toQDateTime(), QDateTime::fromString("2023-11-14T22:13:20Z", Qt::ISODate));
    ASSERT_EQ(brief->people.size(), 2);
    EXPECT_EQ(brief->people[1].displayLabel(), "x@acme.it");
    using K = Brief::RowKind;
    ASSERT_EQ(brief->rows.size(), 4);
    EXPECT_EQ(brief->rows[0], (Brief::Row{K::want, "want", "Vuole", "Prezzo chiaro"}));
    // A kind that is not recognised, here because of its capitals, keeps its row and its raw text,
    // so nothing the server sent is lost from the row.
    EXPECT_EQ(brief->rows[1], (Brief::Row{K::unknown, "LastCall", "Ultima call", "ieri"}));
    EXPECT_EQ(brief->rows[2].kind, K::unknown);
    EXPECT_EQ(brief->rows[3], (Brief::Row{K::unknown, "", "L", "senza kind"}));
    ASSERT_TRUE(brief->research);
    EXPECT_EQ(brief->research->confidence, Brief::Confidence::high);
    EXPECT_EQ(brief->research->confidenceLabel, "Alta");
    // Bo has no summary and is left out. Among the sources the number 3 becomes text, while the
    // blank string and the boolean are skipped.
    EXPECT_EQ(brief->research->people, (QList<Brief::ResearchPerson>{{"Ada", "Decide"}}));
    EXPECT_EQ(brief->research->sources, (QStringList{"linkedin", "3"}));
    EXPECT_EQ(brief->headline(), "Demo Acme");
    // The +2 is morePeople as sent. People dropped while reading, such as Bo, are not added to it.
    EXPECT_EQ(brief->subtitle(), QString::fromUtf8("Ada Rossi, CFO · x@acme.it · +2 · Acme"));
    const auto destination = brief->recordDestination();
    ASSERT_TRUE(destination);
    EXPECT_EQ(destination->kind, ChatRecordDestination::Kind::deal);
    EXPECT_EQ(destination->recordId, "d42");
}

TEST(MeetingBriefWidget, RequiredMembers)
{
    // An error member refuses the card even when it is null, so its presence counts and not its
    // value. startAt must be a JSON number, because digits in quotes and ISO text both fail. The
    // last row gives three optional members the wrong type and still reads.
    const struct {
        const char* members;
        bool reads;
    } rows[] = {
        {"", true},
        {R"("error":null)", false},
        {R"("error":"timeout")", false},
        {R"("startAt":"1700000000000")", false},
        {R"("startAt":"2023-11-14T22:13:20Z")", false},
        {R"("startAt":null)", false},
        {R"("eventId":"   ")", false},
        {R"("eventId":true)", false},
        {R"("title":"")", false},
        {R"("title":{"a":1})", false},
        {R"("people":"Ada","rows":7,"research":"x")", true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Brief::fromData(briefWith(row.members)).has_value(), row.reads) << row.members;
    EXPECT_FALSE(Brief::fromData({}));
    // briefWith can add or replace members but not take one away, so the title is removed by hand.
    CodableJSON::Object withoutTitle = briefWith("");
    withoutTitle.remove(QStringLiteral("title"));
    EXPECT_FALSE(Brief::fromData(withoutTitle));
}

TEST(MeetingBriefWidget, MemberForms)
{
    EXPECT_EQ(Brief::fromData(briefWith(R"("startAt":1500)"))->startAt.secondsSince1970, 1.5);
    EXPECT_EQ(Brief::fromData(briefWith(R"("eventId":12)"))->eventId, "12");
    EXPECT_EQ(Brief::fromData(briefWith(R"("eventId":12.5)"))->eventId, "12.5");
    EXPECT_EQ(Brief::fromData(briefWith(R"("eventId":"  e9 ")"))->eventId, "e9");
    // Text holding a number is accepted and fractions are cut, so 2.9 gives 2. Negative,
    // not-a-number and oversized values all end as 0, so 1e300 is not clamped to the largest
    // integer.
    const struct {
        const char* value;
        qint64 more;
    } rows[] = {{"-2", 0}, {R"("4")", 4}, {"2.9", 2}, {R"("nan")", 0}, {"1e300", 0}, {R"("x")", 0}, {"true", 0}};
    for (const auto& row : rows) {
        const QByteArray members = QByteArray(R"("morePeople":)") + row.value;
        EXPECT_EQ(Brief::fromData(briefWith(members.constData()))->morePeople, row.more) << row.value;
    }
}

TEST(MeetingBriefWidget, Research)
{
    // Company alone or a blank note does not make a research block. The confidence label survives
    // only beside a recognised confidence, matched by exact case: "HIGH" loses both, while "low"
    // without a label keeps its level.
    const struct {
        const char* research;
        bool present;
        std::optional<Brief::Confidence> confidence;
        std::optional<QString> label;
    } rows[] = {
        {R"({"company":"Acme"})", false, std::nullopt, std::nullopt},
        {R"({"note":"  "})", false, std::nullopt, std::nullopt},
        {R"({"note":"n","confidence":"sure","confidenceLabel":"Certa"})", true, std::nullopt, std::nullopt},
        {R"({"note":"n","confidence":"HIGH","confidenceLabel":"Alta"})", true, std::nullopt, std::nullopt},
        {R"({"note":"n","confidence":"low"})", true, Brief::Confidence::low, std::nullopt},
        {R"({"note":"n","confidence":"medium","confidenceLabel":"Media"})", true, Brief::Confidence::medium,
         QStringLiteral("Media")},
    };
    for (const auto& row : rows) {
        const QByteArray members = QByteArray(R"("research":)") + row.research;
        const auto brief = Brief::fromData(briefWith(members.constData()));
        ASSERT_TRUE(brief) << row.research;
        // Stops the test on a mismatch, since the checks below dereference research.
        ASSERT_EQ(brief->research.has_value(), row.present) << row.research;
        if (row.present) {
            EXPECT_EQ(brief->research->confidence, row.confidence) << row.research;
            EXPECT_EQ(brief->research->confidenceLabel, row.label) << row.research;
        }
    }
}

TEST(MeetingBriefWidget, HeadlineSubtitleAndDestination)
{
    // The headline takes the event title, then the company, then the card title. The company joins
    // the subtitle only when it differs from the headline, so "Acme" is never shown twice. A
    // person without a name is shown by email alone, without the role.
    const struct {
        const char* members;
        const char* headline;
        std::optional<QString> subtitle;
    } rows[] = {
        {R"("companyName":"Acme")", "Acme", std::nullopt},
        {R"("companyName":"Acme","eventTitle":"Acme")", "Acme", std::nullopt},
        {R"("companyName":"Acme","eventTitle":"Demo")", "Demo", QStringLiteral("Acme")},
        {R"("morePeople":3)", "Call con Acme", QStringLiteral("+3")},
        {R"("people":[{"email":"a@b.it","role":"CTO"}])", "Call con Acme", QStringLiteral("a@b.it")},
        {"", "Call con Acme", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto brief = Brief::fromData(briefWith(row.members));
        ASSERT_TRUE(brief) << row.members;
        EXPECT_EQ(brief->headline(), QString::fromUtf8(row.headline)) << row.members;
        EXPECT_EQ(brief->subtitle(), row.subtitle) << row.members;
    }

    // The deal wins over the contact, but a dealId that looks like a path is not taken as an id
    // and the contact is used in its place. The empty ids in the last two rows are never compared.
    const struct {
        const char* members;
        std::optional<ChatRecordDestination::Kind> kind;
        const char* id;
    } destinations[] = {
        {R"("dealId":"d1","contactId":"c1")", ChatRecordDestination::Kind::deal, "d1"},
        {R"("contactId":"c1")", ChatRecordDestination::Kind::contact, "c1"},
        {R"("dealId":"../../settings","contactId":"c1")", ChatRecordDestination::Kind::contact, "c1"},
        {R"("dealId":"  ")", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const auto& row : destinations) {
        const auto destination = Brief::fromData(briefWith(row.members))->recordDestination();
        ASSERT_EQ(destination.has_value(), row.kind.has_value()) << row.members;
        if (destination) {
            EXPECT_EQ(destination->kind, *row.kind) << row.members;
            EXPECT_EQ(destination->recordId, QString::fromUtf8(row.id)) << row.members;
        }
    }
}

TEST(MeetingBriefWidget, OnlyMeetingBriefWidgets)
{
    // The same readable data goes into all three widgets, so only the widget type can explain the
    // different results.
    const CodableJSON::Object data = briefWith("");
    EXPECT_TRUE(Brief::fromWidget(ChatWidget(ChatWidgetType::meetingBrief, data)));
    EXPECT_FALSE(Brief::fromWidget(ChatWidget(ChatWidgetType::dealCard, data)));
    EXPECT_FALSE(Brief::fromWidget(ChatWidget(ChatWidgetType::unknown, data)));
}
