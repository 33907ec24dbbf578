/*
 * Checks how the widget snapshot is read from and written to JSON, and the values worked out from
 * it for display. One full JSON text and the struct built to match it serve as the base; the
 * decoding cases change one spot in both and compare again. Decoding is lenient field by field but
 * throws when the text is no JSON object, and encoding throws on numbers that JSON cannot hold.
 * The remaining tests cover ring progress, content checks, stage labels and deep links.
 */
#include "SharedKit/WidgetData.h"

#include "Support/Coding/Json.h"

#include <gtest/gtest.h>

#include <functional>

namespace talvo::sharedkit {
namespace {

// A snapshot as the phone app writes it after a sync.
const QByteArray kSnapshot = R"({
  "updatedAt": 1714557600123.5,
  "pipeline": {
    "totalValue": 1250000.5,
    "weightedValue": 480000,
    "dealCount": 14,
    "byStage": [
      {"stage": "lead", "count": 6, "value": 150000},
      {"stage": "negotiation", "count": 5, "value": 700000.5, "label": "Trattativa"},
      {"stage": "closed_won", "count": 3, "value": 400000, "label": ""}
    ]
  },
  "briefing": {
    "date": "mercoledì 1 maggio",
    "pipelineLine": "14 deal attivi, 1,25 M€",
    "urgentCount": 2,
    "overdueCount": 1,
    "atRiskCount": 0,
    "topActions": [
      {"id": "d-7", "dealTitle": "Rinnovo Rossi", "action": "Chiama Mario", "urgency": "high",
       "whyToday": "La proposta scade domani"},
      {"id": "d-9", "dealTitle": "Bianchi SpA", "action": "Manda il preventivo", "urgency": null}
    ],
    "todayEvents": [
      {"id": "e-1", "title": "Demo Bianchi", "startTime": "10:30", "dealTitle": "Bianchi SpA"},
      {"id": "e-2", "title": "Pranzo", "startTime": "13:00"}
    ]
  },
  "locale": "it-IT",
  "currency": "EUR",
  "momentum": {
    "rings": [
      {"role": "calls", "done": 3, "target": 5, "label": "Chiamate"},
      {"role": "meetings", "done": 2, "target": 2, "label": "Incontri"}
    ],
    "hint": "Ancora due chiamate",
    "nextStepTitle": "Chiama Mario",
    "streakDays": 12,
    "weekDays": ["L", "M", "M", "G", "V"],
    "shields": 2
  }
})";

// Has to be kept in step with kSnapshot by hand. An empty label in the JSON is a label that is
// present, hence QString(), while a missing one is nullopt. For the urgency of d-9, null and
// absent mean the same. atRiskCount is not set because its default equals the 0 in the JSON.
WidgetData expectedSnapshot()
{
    WidgetData d;
    d.updatedAt = Date::fromMilliseconds(1714557600123.5);
    d.pipeline = {1250000.5,
                  480000,
                  14,
                  {{QStringLiteral("lead"), 6, 150000, std::nullopt},
                   {QStringLiteral("negotiation"), 5, 700000.5, QStringLiteral("Trattativa")},
                   {QStringLiteral("closed_won"), 3, 400000, QString()}}};
    d.briefing.date = QStringLiteral("mercoledì 1 maggio");
    d.briefing.pipelineLine = QStringLiteral("14 deal attivi, 1,25 M€");
    d.briefing.urgentCount = 2;
    d.briefing.overdueCount = 1;
    d.briefing.topActions = {{QStringLiteral("d-7"), QStringLiteral("Rinnovo Rossi"), QStringLiteral("Chiama Mario"),
                              QStringLiteral("high"), QStringLiteral("La proposta scade domani")},
                             {QStringLiteral("d-9"), QStringLiteral("Bianchi SpA"),
                              QStringLiteral("Manda il preventivo"), std::nullopt, std::nullopt}};
    d.briefing.todayEvents = {
        {QStringLiteral("e-1"), QStringLiteral("Demo Bianchi"), QStringLiteral("10:30"), QStringLiteral("Bianchi SpA")},
        {QStringLiteral("e-2"), QStringLiteral("Pranzo"), QStringLiteral("13:00"), std::nullopt}};
    d.locale = QStringLiteral("it-IT");
    d.currency = QStringLiteral("EUR");
    MomentumWidgetData momentum;
    momentum.rings = {{QStringLiteral("calls"), 3, 5, QStringLiteral("Chiamate")},
                      {QStringLiteral("meetings"), 2, 2, QStringLiteral("Incontri")}};
    momentum.hint = QStringLiteral("Ancora due chiamate");
    momentum.nextStepTitle = QStringLiteral("Chiama Mario");
    momentum.streakDays = 12;
    momentum.weekDays = {QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("G"),
                         QStringLiteral("V")};
    momentum.shields = 2;
    d.momentum = momentum;
    return d;
}

// The snapshot with one change made to its JSON tree.
QByteArray changed(const std::function<void(json::object&)>& change)
{
    // The change works on a fresh parse, so one case cannot affect the next, and the result is
    // valid JSON whatever value was put in.
    json::value tree = parseJson(kSnapshot);
    change(tree.as_object());
    return writeJson(tree);
}

// Returns a reference, so that edits made through it land in the tree that changed() writes out.
json::object& at(json::object& object, const char* key) { return object.at(key).as_object(); }

TEST(WidgetDataDecodingTest, FullSnapshotReadsAsWritten)
{
    const WidgetData d = WidgetCoders::decode(kSnapshot);
    EXPECT_EQ(d, expectedSnapshot());
    EXPECT_TRUE(d.hasData());
}

// A bad part costs its whole top-level field and nothing beyond it: one stage without a count
// empties the pipeline, but briefing and momentum stay. Counts are not truncated, so 14.5 is
// refused. A nested optional may be null, as shields shows, but a value of the wrong type, such as
// the label 3, fails the object around it. At the top level a locale of the wrong type just
// becomes absent.
TEST(WidgetDataDecodingTest, EachTopLevelFieldFallsBackOnItsOwn)
{
    const WidgetData full = expectedSnapshot();
    const struct {
        const char* name;
        QByteArray json;
        std::function<void(WidgetData&)> expectedChange;
    } cases[] = {
        {"empty object", "{}", [](WidgetData& d) { d = WidgetData::empty(); }},
        {"ISO date text", changed([](json::object& o) { o["updatedAt"] = "2024-05-01T10:00:00Z"; }),
         [](WidgetData& d) { d.updatedAt = distantPast; }},
        {"integer date", changed([](json::object& o) { o["updatedAt"] = 1714557600000; }),
         [](WidgetData& d) { d.updatedAt = Date::fromSecondsSince1970(1714557600); }},
        {"null pipeline", changed([](json::object& o) { o["pipeline"] = nullptr; }),
         [](WidgetData& d) { d.pipeline = PipelineData::empty(); }},
        {"a stage without count",
         changed([](json::object& o) { at(o, "pipeline")["byStage"].as_array()[1].as_object().erase("count"); }),
         [](WidgetData& d) { d.pipeline = PipelineData::empty(); }},
        {"a fractional deal count", changed([](json::object& o) { at(o, "pipeline")["dealCount"] = 14.5; }),
         [](WidgetData& d) { d.pipeline = PipelineData::empty(); }},
        {"a stage label of the wrong type",
         changed([](json::object& o) { at(o, "pipeline")["byStage"].as_array()[0].as_object()["label"] = 3; }),
         [](WidgetData& d) { d.pipeline = PipelineData::empty(); }},
        {"an action id that is a number",
         changed([](json::object& o) { at(o, "briefing")["topActions"].as_array()[0].as_object()["id"] = 7; }),
         [](WidgetData& d) { d.briefing = BriefingData::empty(); }},
        {"briefing not an object", changed([](json::object& o) { o["briefing"] = "oggi"; }),
         [](WidgetData& d) { d.briefing = BriefingData::empty(); }},
        {"a ring without label",
         changed([](json::object& o) { at(o, "momentum")["rings"].as_array()[0].as_object().erase("label"); }),
         [](WidgetData& d) { d.momentum.reset(); }},
        {"momentum without streak", changed([](json::object& o) { at(o, "momentum").erase("streakDays"); }),
         [](WidgetData& d) { d.momentum.reset(); }},
        {"momentum with null shields", changed([](json::object& o) { at(o, "momentum")["shields"] = nullptr; }),
         [](WidgetData& d) { d.momentum->shields.reset(); }},
        {"locale a number", changed([](json::object& o) { o["locale"] = 1; }), [](WidgetData& d) { d.locale.reset(); }},
        {"currency null", changed([](json::object& o) { o["currency"] = nullptr; }),
         [](WidgetData& d) { d.currency.reset(); }},
        {"unknown keys", changed([](json::object& o) {
             // A key that the reader does not know is ignored, so a file with additional fields
             // still loads.
             o["future"] = json::object{{"x", 1}};
         }),
         [](WidgetData&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WidgetData expected = full;
        c.expectedChange(expected);
        // Declared outside the macro, which runs its statement in a block of its own; a variable
        // declared in there would be gone at the comparison.
        WidgetData decoded;
        ASSERT_NO_THROW(decoded = WidgetCoders::decode(c.json));
        EXPECT_EQ(decoded, expected);
        // The date alone decides hasData(). With the ISO text the pipeline and briefing are
        // complete, yet the date falls back to distantPast and the snapshot counts as having no
        // data.
        EXPECT_EQ(decoded.hasData(), expected.updatedAt != distantPast);
    }
}

TEST(WidgetDataDecodingTest, OnlyAFileThatIsNoJsonObjectFailsWhole)
{
    // Being valid JSON is not enough: a list, null, a number and a string that contains braces all
    // throw. The empty object decodes without an error, as the test above shows.
    for (const char* text : {"", "not json", "[]", "null", "12", "{\"updatedAt\": 1", "\"{}\""}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(WidgetCoders::decode(QByteArray(text)), DecodeError);
    }
}

TEST(WidgetDataEncodingTest, RoundTripKeepsEverything)
{
    const WidgetData original = expectedSnapshot();
    EXPECT_EQ(WidgetCoders::decode(WidgetCoders::encode(original)), original);

    // The sparse snapshot has its optional fields absent and half a millisecond in its date, so
    // neither a default filled in nor a rounded date would go unnoticed.
    WidgetData sparse;
    sparse.updatedAt = Date::fromMilliseconds(1.5);
    EXPECT_EQ(WidgetCoders::decode(WidgetCoders::encode(sparse)), sparse);
}

TEST(WidgetDataEncodingTest, AbsentOptionalsAreLeftOutAndDatesKeepTheirFraction)
{
    WidgetData d;
    d.updatedAt = Date::fromMilliseconds(1714557600123.5);
    d.briefing.topActions = {
        {QStringLiteral("d-1"), QStringLiteral("T"), QStringLiteral("A"), std::nullopt, std::nullopt}};
    // The comparison is byte for byte, so it also fixes the order of the keys, the lack of spaces
    // and whole doubles printed as 0 without a decimal point. Absent values such as urgency,
    // locale and momentum leave out their key instead of writing null.
    EXPECT_EQ(WidgetCoders::encode(d),
              QByteArray(R"({"updatedAt":1714557600123.5,"pipeline":{"totalValue":0,"weightedValue":0,"dealCount":0,)"
                         R"("byStage":[]},"briefing":{"date":"","pipelineLine":"","urgentCount":0,"overdueCount":0,)"
                         R"("atRiskCount":0,"topActions":[{"id":"d-1","dealTitle":"T","action":"A"}],)"
                         R"("todayEvents":[]}})"));
    // This is distantPast, the start of year 1, in milliseconds from 1970. It is written as an
    // ordinary number, so an empty snapshot stays empty when it is read back.
    EXPECT_TRUE(WidgetCoders::encode(WidgetData::empty()).startsWith(R"({"updatedAt":-62135596800000,)"));
}

TEST(WidgetDataEncodingTest, NumbersJsonCannotHoldAreRefused)
{
    WidgetData d = expectedSnapshot();
    d.pipeline.totalValue = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(WidgetCoders::encode(d), EncodeError);
}

TEST(WidgetDataDerivedValuesTest, EmptySnapshotHasNoData)
{
    EXPECT_FALSE(WidgetData::empty().hasData());
    EXPECT_EQ(WidgetData::empty().updatedAt.iso8601(), QStringLiteral("0001-01-01T00:00:00Z"));
    WidgetData dated;
    // The start of 1970 is a real date; what marks a snapshot as empty is distantPast, not zero.
    dated.updatedAt = Date::fromSecondsSince1970(0);
    EXPECT_TRUE(dated.hasData());
}

// Progress is done / target held between 0 and 1: 7 of 5 would be 1.4 and gives 1, while -3 of 5
// gives 0. A target of zero or less gives no progress and is not complete, although 3 is more than
// -2; this also avoids a division by zero.
TEST(WidgetDataDerivedValuesTest, RingProgressAndCompletion)
{
    const struct {
        qint64 done;
        qint64 target;
        double progress;
        bool complete;
    } cases[] = {
        {0, 0, 0.0, false}, {3, 0, 0.0, false}, {3, -2, 0.0, false}, {7, 5, 1.0, true},
        {5, 5, 1.0, true},  {2, 4, 0.5, false}, {-3, 5, 0.0, false}, {0, 5, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.done << " di " << c.target);
        const MomentumWidgetRing ring{QStringLiteral("calls"), c.done, c.target, QStringLiteral("Chiamate")};
        EXPECT_DOUBLE_EQ(ring.progress(), c.progress);
        EXPECT_EQ(ring.isComplete(), c.complete);
    }
}

TEST(WidgetDataDerivedValuesTest, MomentumContent)
{
    // Streak, shields and step progress do not count as content on their own. The copies below add
    // one thing each, so a hint, a step title or a ring is shown to be enough by itself, even a
    // ring with nothing done.
    MomentumWidgetData streakOnly;
    streakOnly.streakDays = 12;
    streakOnly.shields = 3;
    streakOnly.nextStepProgress = QStringLiteral("1/3");
    EXPECT_FALSE(streakOnly.hasContent());

    MomentumWidgetData withHint = streakOnly;
    withHint.hint = QString();
    EXPECT_TRUE(withHint.hasContent()) << "a hint that is present counts, even empty";

    MomentumWidgetData withStep = streakOnly;
    withStep.nextStepTitle = QStringLiteral("Chiama Mario");
    EXPECT_TRUE(withStep.hasContent());

    MomentumWidgetData withRing = streakOnly;
    withRing.rings = {{QStringLiteral("calls"), 0, 3, QStringLiteral("Chiamate")}};
    EXPECT_TRUE(withRing.hasContent());
}

// A label that is not empty wins in whatever locale. An empty or absent one gives way to the
// built-in name of the stage, which is Vinto without a locale and Won for en-US as well as plain
// en. A single space is not trimmed, so it counts as a label.
TEST(WidgetDataDerivedValuesTest, StageDisplayLabel)
{
    const struct {
        std::optional<QString> label;
        std::optional<QString> locale;
        const char* expected;
    } cases[] = {
        {QStringLiteral("Trattativa"), std::nullopt, "Trattativa"},
        {QStringLiteral("Trattativa"), QStringLiteral("en-US"), "Trattativa"},
        {QString(), std::nullopt, "Vinto"},
        {QString(), QStringLiteral("en-US"), "Won"},
        {std::nullopt, QStringLiteral("en"), "Won"},
        {QStringLiteral(" "), std::nullopt, " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const StageData stage{QStringLiteral("closed_won"), 1, 10, c.label};
        EXPECT_EQ(stage.displayLabel(c.locale), QString::fromUtf8(c.expected));
    }
}

// The id is percent-encoded before it joins the link. Left as it is, a/b would make two path
// segments, x?y#z would lose its end to the query and fragment, and ../settings would point
// outside deals. Other letters are encoded as UTF-8, so à becomes %C3%A0. An empty id still gives
// a link, with nothing after the slash.
TEST(WidgetActionTest, DeepLinkKeepsTheDealIdOneSegment)
{
    const struct {
        const char* id;
        const char* link;
    } cases[] = {
        {"deal-123", "quenta://deals/deal-123"},      {"a/b", "quenta://deals/a%2Fb"},
        {"x?y#z", "quenta://deals/x%3Fy%23z"},        {"../settings", "quenta://deals/..%2Fsettings"},
        {"città 1", "quenta://deals/citt%C3%A0%201"}, {"", "quenta://deals/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const WidgetAction action{QString::fromUtf8(c.id), QStringLiteral("T"), QStringLiteral("A"), std::nullopt,
                                  std::nullopt};
        const std::optional<QUrl> link = action.deepLinkURL();
        ASSERT_TRUE(link.has_value());
        // FullyEncoded matters here, because the default form may show encoded characters such as
        // %20 decoded and hide a difference.
        EXPECT_EQ(link->toString(QUrl::FullyEncoded), QString::fromUtf8(c.link));
        EXPECT_EQ(link->host(), u"deals");
        EXPECT_TRUE(link->query().isEmpty());
        EXPECT_TRUE(link->fragment().isEmpty());
        // Going back the other way, mid(1) drops the slash in front of the id, and decoding what
        // is left has to give the id unchanged.
        EXPECT_EQ(QUrl::fromPercentEncoding(link->path(QUrl::FullyEncoded).mid(1).toLatin1()), QString::fromUtf8(c.id));
    }
}

} // namespace
} // namespace talvo::sharedkit
