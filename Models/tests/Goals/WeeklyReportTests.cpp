/*
 * Checks the weekly report from decoding to the edits made on it afterwards. One payload serves
 * several tests, which read it whole, swap a single key with withKey or change the decoded copy. A
 * missing week start fails the report, whereas a list entry without an id is merely dropped and
 * the other unusable values tried here fall back to defaults. The last test covers the day strings
 * and the shifting of weeks.
 */
#include "Models/Goals/WeeklyReport.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Good entries are mixed with a blank id, a missing id, a null, padded texts and negative numbers.
// Several tests rely on the exact ids and list sizes, so a change here has to be carried through
// to them.
const QByteArray kWeeklyReport = R"({
    "weekStart": "2025-03-03", "weekEnd": "2025-03-09", "generatedAt": "2025-03-10T06:00:00Z", "currency": "EUR",
    "won": {"count": 2, "value": 18000.5, "deals": [{"id": "d1", "title": "Rinnovo Acme", "value": 12000},
                                                     {"id": "d2", "label": "Ostrel"}]},
    "lost": {"count": 1, "value": 4000}, "moved": {"count": 5, "value": 30000}, "created": {"count": -2},
    "meetings": 7, "followUps": 4, "tasksDone": 12, "openDeals": 31,
    "objective": {"kind": "revenue", "period": "month", "targetValue": 50000, "currentValue": 21000,
                  "currency": "EUR", "pct": 42, "gap": 29000},
    "stalled": [{"id": "  s1 ", "title": " Kinde ", "silentDays": 21}, {"title": "senza id"}, null,
                {"id": "s2", "title": "", "label": "Quenta", "silentDays": -2}],
    "killList": [{"id": "k1", "title": "Vecchio", "silentDays": 60, "thresholdDays": -1,
                  "reason": " fermo da due mesi ", "neverContacted": true, "status": "open"}, {"id": " "}],
    "killMinDays": 45,
    "text": {"headline": " Settimana solida ", "closedLine": "Chiusi 2 deal.", "lostLine": "Perso 1.",
             "killLead": "  "},
    "isEmpty": false,
    "rootCause": {"status": "ok", "direction": "up", "delta": 5000},
    "firstResponse": {"leads": 9, "responded": 7, "medianMinutes": 42.5}
})";

} // namespace

TEST(WeeklyReport, DecodesAFullWeek)
{
    const WeeklyReport report = decode<WeeklyReport>(kWeeklyReport);
    EXPECT_EQ(report.weekEnd, "2025-03-09");
    EXPECT_EQ(report.won.deals.size(), 2);
    EXPECT_EQ(report.won.deals[1].title, "Ostrel") << "the title takes the label";
    EXPECT_EQ(report.won.deals[0].label, "Rinnovo Acme") << "the label takes the title";
    // The negative count sent for created is raised to 0.
    EXPECT_EQ(report.created.count, 0);
    // Four elements were sent; the one without an id and the null are gone. The size is asserted
    // before the entries are read by index.
    ASSERT_EQ(report.stalled.size(), 2);
    EXPECT_EQ(report.stalled[0].id, "s1");
    EXPECT_EQ(report.stalled[0].title, "Kinde");
    EXPECT_EQ(report.stalled[1].silentDays, 0) << "a negative count becomes 0 and stays present";
    ASSERT_EQ(report.killList.size(), 1);
    // Unlike silentDays, the threshold is not raised to 0. killMinDays keeps negative values in
    // the same way.
    EXPECT_EQ(report.killList[0].thresholdDays, -1);
    EXPECT_EQ(report.killList[0].reason, "fermo da due mesi");
    EXPECT_EQ(report.text.headline, "Settimana solida");
    // The blank killLead goes absent, so a caller need not test for an empty text.
    EXPECT_FALSE(report.text.killLead);
    // The closed line comes first and a single space joins the two.
    EXPECT_EQ(report.text.outcomeLine(), "Chiusi 2 deal. Perso 1.");
    ASSERT_TRUE(report.objective);
    // Progress is pct as a fraction: 42 gives 0.42.
    EXPECT_DOUBLE_EQ(report.objective->progress(), 0.42);
    ASSERT_TRUE(report.rootCause);
    EXPECT_EQ(report.rootCause->direction, RevenueDirection::up);
    EXPECT_EQ(report.firstResponse->medianMinutes, 42.5);
    // Titles and labels filled in from each other must come back equal, so decoding twice must not
    // alter the report further.
    EXPECT_EQ(decode<WeeklyReport>(encodeJson(report)), report);
}

TEST(WeeklyReport, OnlyAWeekStartIsRequired)
{
    const WeeklyReport bare = decode<WeeklyReport>(R"({"weekStart": " 2025-03-03 "})");
    EXPECT_EQ(bare.weekStart, "2025-03-03");
    // Without a weekEnd the report takes its start, already trimmed.
    EXPECT_EQ(bare.weekEnd, "2025-03-03");
    EXPECT_EQ(bare.currency, "EUR");
    EXPECT_EQ(bare.won, WeeklyReport::WonTally{});
    EXPECT_TRUE(bare.stalled.isEmpty());
    EXPECT_EQ(bare.text.headline, "");
    EXPECT_FALSE(bare.objective);
    EXPECT_FALSE(bare.rootCause);
    EXPECT_FALSE(bare.isEmpty);
    EXPECT_FALSE(encodedKeys(bare).contains("objective"));

    // The null pointer is the case without the key, and 20250303 is a JSON number, not text. The
    // list type is spelled out because the element type cannot be deduced from texts mixed with
    // nullptr.
    for (const char* weekStart : std::initializer_list<const char*>{R"("   ")", "null", "20250303", nullptr}) {
        const DecodeError error = decodeFailure<WeeklyReport>(withKey(kWeeklyReport, "weekStart", weekStart));
        EXPECT_EQ(error.message(), "Report senza settimana") << (weekStart ? weekStart : "missing");
        EXPECT_EQ(error.path(), "weekStart");
    }

    struct Case {
        const char* key;
        const char* raw;
        std::function<bool(const WeeklyReport&)> holds;
    };
    // weekEnd is taken as sent, so padding and even an empty text are kept; just a missing value
    // or one that is not text falls back to the week start. currency is trimmed and falls back
    // when blank. A part of the wrong JSON type becomes its empty value or goes absent, without
    // failing the report.
    const Case cases[] = {
        {"weekEnd", R"(" 2025-03-09 ")", [](const WeeklyReport& r) { return r.weekEnd == " 2025-03-09 "; }},
        {"weekEnd", "null", [](const WeeklyReport& r) { return r.weekEnd == "2025-03-03"; }},
        {"weekEnd", "7", [](const WeeklyReport& r) { return r.weekEnd == "2025-03-03"; }},
        {"weekEnd", R"("")", [](const WeeklyReport& r) { return r.weekEnd.isEmpty(); }},
        {"currency", R"("   ")", [](const WeeklyReport& r) { return r.currency == "EUR"; }},
        {"currency", R"(" USD ")", [](const WeeklyReport& r) { return r.currency == "USD"; }},
        {"meetings", "-3", [](const WeeklyReport& r) { return r.meetings == 0; }},
        {"meetings", R"("7")", [](const WeeklyReport& r) { return r.meetings == 0; }},
        {"won", "[]", [](const WeeklyReport& r) { return r.won == WeeklyReport::WonTally{}; }},
        {"text", R"("headline")", [](const WeeklyReport& r) { return r.text == WeeklyReport::Text{}; }},
        {"objective", "3", [](const WeeklyReport& r) { return !r.objective; }},
        {"rootCause", "[]", [](const WeeklyReport& r) { return !r.rootCause; }},
        {"stalled", R"({"id": "x"})", [](const WeeklyReport& r) { return r.stalled.isEmpty(); }},
        {"killMinDays", "-5", [](const WeeklyReport& r) { return r.killMinDays == -5; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.holds(decode<WeeklyReport>(withKey(kWeeklyReport, c.key, c.raw)))) << c.key << " " << c.raw;
}

TEST(WeeklyReport, DealsAndEntriesWithoutIdAreDroppedWithTheirOwnText)
{
    // Decoded alone, these types throw, each with its own message. Inside a report the same
    // failure costs just the one entry.
    EXPECT_EQ(decodeFailure<WeeklyReport::Deal>(R"({"id": "  ", "title": "x"})").message(), "Deal del report senza id");
    EXPECT_EQ(decodeFailure<WeeklyReport::KillEntry>(R"({"title": "x"})").message(), "Voce della kill list senza id");
    // With both texts blank there is nothing to fill in from the other side, and this is no error:
    // the id alone makes a valid deal.
    const WeeklyReport::Deal blank = decode<WeeklyReport::Deal>(R"({"id": "d", "title": " ", "label": "  "})");
    EXPECT_TRUE(blank.title.isEmpty());
    EXPECT_TRUE(blank.label.isEmpty());
    // A deal can lack a silent day count, whereas a kill entry, checked below, falls back to 0.
    EXPECT_FALSE(blank.silentDays);
    const WeeklyReport::KillEntry entry = decode<WeeklyReport::KillEntry>(R"({"id": "k", "ownerName": " Ada "})");
    EXPECT_EQ(entry.silentDays, 0);
    EXPECT_EQ(entry.ownerName, " Ada ") << "owner names are kept as sent";
    EXPECT_FALSE(encodedKeys(WeeklyReport::Deal("d", "t")).contains("ownerName"));
    // The constructors follow the same rule as decoding: the label takes the title unless one is
    // given.
    EXPECT_EQ(WeeklyReport::Deal("d", "Titolo").label, "Titolo");
    EXPECT_EQ(WeeklyReport::KillEntry("k", "Titolo", QString("Etichetta")).label, "Etichetta");
}

TEST(WeeklyReport, ObjectiveClampsAndTexts)
{
    struct Case {
        const char* json;
        qint64 pct;
        double gap;
    };
    // pct is held between 0 and 100 and gap is not allowed below 0. A missing value counts as 0,
    // which is why the rows with pct alone expect a gap of 0.
    const Case cases[] = {
        {R"({"pct": 140})", 100, 0},
        {R"({"pct": -5})", 0, 0},
        {R"({"gap": -200})", 0, 0},
        {R"({"pct": 50, "gap": 3.5})", 50, 3.5},
    };
    for (const Case& c : cases) {
        const WeeklyReport::Objective o = decode<WeeklyReport::Objective>(c.json);
        EXPECT_EQ(o.pct, c.pct) << c.json;
        EXPECT_DOUBLE_EQ(o.gap, c.gap) << c.json;
    }
    // Progress uses the limited pct, so 140 gives 1.0 and not 1.4.
    EXPECT_DOUBLE_EQ(decode<WeeklyReport::Objective>(R"({"pct": 140})").progress(), 1.0);
    EXPECT_EQ(decode<WeeklyReport::Objective>(R"({"kind": "pipeline"})").kind, ObjectiveKind::unknown);

    WeeklyReport::Text text;
    // With neither line set there is no outcome at all, rather than an empty text. With one line
    // set, it is returned without a joining space.
    EXPECT_FALSE(text.outcomeLine());
    text.closedLine = "A";
    EXPECT_EQ(text.outcomeLine(), "A");
    text.closedLine.reset();
    text.lostLine = "B";
    EXPECT_EQ(text.outcomeLine(), "B");
    EXPECT_FALSE(decode<WeeklyReport::Text>(R"({"closedLine": " \n "})").closedLine);
}

TEST(WeeklyReport, RemovingDealsLeavesTheWonOnes)
{
    WeeklyReport report = decode<WeeklyReport>(kWeeklyReport);
    // d1 is already among the won deals. Adding it to both other lists shows that a removal
    // reaches those lists and leaves the won tally as the record of the week.
    report.stalled.append(WeeklyReport::Deal("d1", "stallo"));
    report.killList.append(WeeklyReport::KillEntry("d1", "kill"));
    EXPECT_EQ(report.killListIds(), (QSet<QString>{"k1", "d1"}));
    const WeeklyReport trimmed = report.removingDeals({"d1"});
    // Three stalled entries become two: s1 and s2 remain.
    EXPECT_EQ(trimmed.stalled.size(), 2);
    EXPECT_EQ(trimmed.killListIds(), (QSet<QString>{"k1"}));
    EXPECT_EQ(trimmed.won.deals, report.won.deals);
    EXPECT_EQ(report.removingDeals({}), report);
}

TEST(WeeklyReportDates, DaysAndWeekShifts)
{
    // A day stands for noon UTC. In zones less than twelve hours away that moment still falls on
    // the same calendar day.
    EXPECT_EQ(WeeklyReportDates::dateFromDay("2025-03-03"),
              Date::fromIso8601(std::string_view("2025-03-03T12:00:00Z")));
    // The form must match exactly, with two-digit months and days and no padding or time.
    // 2025-02-30 has the right form but is no real day, and it must be refused, not rolled over
    // into March.
    for (const char* bad : {"2025-3-3", "2025-03-3", " 2025-03-03", "2025-03-03T10:00:00Z", "2025-03-03 10:00",
                            "2025-02-30", "2025-13-01", "", "tomorrow"})
        EXPECT_FALSE(WeeklyReportDates::dateFromDay(bad)) << bad;

    struct Case {
        const char* day;
        qint64 weeks;
        std::optional<QString> shifted;
    };
    // The shifts cross a year end and a leap day: 26 February 2024 plus 7 days is 4 March, because
    // that February has 29 days. With the extreme week counts, multiplying by 7 would overflow, so
    // there is no result. One week after 9999-12-27 lies in the year 10000, which the four-digit
    // form cannot hold.
    const Case cases[] = {
        {"2024-12-30", 1, QString("2025-01-06")},
        {"2024-12-30", -1, QString("2024-12-23")},
        {"2024-12-30", 0, QString("2024-12-30")},
        {"2024-02-26", 1, QString("2024-03-04")},
        {"no day", 1, std::nullopt},
        {"2024-12-30", std::numeric_limits<qint64>::max(), std::nullopt},
        {"2024-12-30", std::numeric_limits<qint64>::min(), std::nullopt},
        {"9999-12-27", 1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeeklyReportDates::dayShiftedByWeeks(c.day, c.weeks), c.shifted) << c.day << " " << c.weeks;
}
