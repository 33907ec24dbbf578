/*
 * Checks the decoding of the revenue report and the view that is built from it. The first three
 * tests start from JSON: most fields fall back to a default when a value is unusable, whereas an
 * incomplete branch is dropped. The last three build reports in memory and pass them to
 * RootCauseView::make, which first picks a kind from status and direction. For the ok kind it also
 * prepares the ordered branches and the metric rows.
 */
#include "Models/Goals/RevenueRootCause.h"
#include "Models/Goals/RevenueRootCauseView.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The two trailing numbers are fixed because no test here reads them back. Key, contribution and
// share are what decide the order and the percentages.
RevenueBranch rootCauseBranch(RevenueBranchKey key, double contribution, std::optional<double> share)
{
    return {key, contribution, share, 1.0, 2.0};
}

} // namespace

TEST(RevenueRootCauseReport, DecodesLenientlyWithItsDefaults)
{
    const RevenueRootCauseReport bare = decode<RevenueRootCauseReport>("{}");
    EXPECT_EQ(bare.currency, "EUR");
    EXPECT_EQ(bare.windowDays, 30);
    EXPECT_EQ(bare.thresholds.minClosed, 5);
    EXPECT_DOUBLE_EQ(bare.thresholds.minChangePct, 0.2);
    // deltaPct, dominant and verdict have no value and so leave no key. Both windows and the
    // thresholds are written even though the payload was empty.
    EXPECT_EQ(encodedKeys(bare),
              (QStringList{"status", "currency", "windowDays", "current", "previous", "delta", "direction", "branches",
                           "thresholds"}));

    // The predicate lets every row look at a different field of the decoded report.
    struct Case {
        const char* key;
        const char* raw;
        std::function<bool(const RevenueRootCauseReport&)> holds;
    };
    // Each row puts one key into an otherwise empty object. For windowDays the fallback and the
    // lower limit differ: 0 and -7 are numbers and are raised to 1, while the text "seven" gives
    // the default 30. Texts are trimmed, and a blank one counts as missing, so currency returns to
    // EUR and verdict goes absent. An unrecognised status or direction becomes unknown, but an
    // unrecognised dominant key goes absent.
    const Case cases[] = {
        {"currency", R"("  ")", [](const RevenueRootCauseReport& r) { return r.currency == "EUR"; }},
        {"currency", R"(" USD ")", [](const RevenueRootCauseReport& r) { return r.currency == "USD"; }},
        {"windowDays", "0", [](const RevenueRootCauseReport& r) { return r.windowDays == 1; }},
        {"windowDays", "-7", [](const RevenueRootCauseReport& r) { return r.windowDays == 1; }},
        {"windowDays", "1", [](const RevenueRootCauseReport& r) { return r.windowDays == 1; }},
        {"windowDays", "14", [](const RevenueRootCauseReport& r) { return r.windowDays == 14; }},
        {"windowDays", R"("seven")", [](const RevenueRootCauseReport& r) { return r.windowDays == 30; }},
        {"status", "1", [](const RevenueRootCauseReport& r) { return r.status == RevenueRootCauseStatus::unknown; }},
        {"status", R"("insufficient_data")",
         [](const RevenueRootCauseReport& r) { return r.status == RevenueRootCauseStatus::insufficientData; }},
        {"direction", R"("sideways")",
         [](const RevenueRootCauseReport& r) { return r.direction == RevenueDirection::unknown; }},
        {"deltaPct", R"("12%")", [](const RevenueRootCauseReport& r) { return !r.deltaPct; }},
        {"dominant", R"("pricing")", [](const RevenueRootCauseReport& r) { return !r.dominant; }},
        {"dominant", R"("winRate")",
         [](const RevenueRootCauseReport& r) { return r.dominant == RevenueBranchKey::winRate; }},
        {"verdict", "\" \\n \"", [](const RevenueRootCauseReport& r) { return !r.verdict; }},
        {"verdict", R"("  Più trattative chiuse  ")",
         [](const RevenueRootCauseReport& r) { return r.verdict == QString::fromUtf8("Più trattative chiuse"); }},
        {"thresholds", "{}", [](const RevenueRootCauseReport& r) { return r.thresholds.minClosed == 5; }},
        {"thresholds", R"({"minClosed": 3})",
         [](const RevenueRootCauseReport& r) {
             // A partly filled thresholds object is completed member by member: the sent 3 is kept
             // beside the default 0.2.
             return r.thresholds.minClosed == 3 && r.thresholds.minChangePct == 0.2;
         }},
        {"current", "[]", [](const RevenueRootCauseReport& r) { return r.current == RevenueWindowMetrics{}; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.holds(decode<RevenueRootCauseReport>(withKey("{}", c.key, c.raw)))) << c.key << " " << c.raw;
}

TEST(RevenueRootCauseReport, CountsRoundAndNeverGoNegative)
{
    struct Case {
        const char* raw;
        qint64 count;
    };
    // Halves round up, so 2.5 gives 3 and 2.4 gives 2. Negative numbers end at 0. 1e30 is beyond
    // qint64 and gives 0 instead of the largest count, and the text "3" is not converted to a
    // number.
    const Case cases[] = {
        {"2.5", 3}, {"2.4", 2}, {"-1", 0}, {"-0.4", 0}, {"1e30", 0}, {R"("3")", 0}, {"null", 0}, {"7", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode<RevenueWindowMetrics>(withKey("{}", "closed", c.raw)).closed, c.count) << c.raw;
    // A null rate stays absent, which keeps "no rate" apart from a rate of 0. A null won value
    // simply counts as 0.
    const RevenueWindowMetrics nulls = decode<RevenueWindowMetrics>(R"({"winRate": null, "wonValue": null})");
    EXPECT_FALSE(nulls.winRate);
    EXPECT_DOUBLE_EQ(nulls.wonValue, 0.0);
}

TEST(RevenueRootCauseReport, BranchesAreStrictAndTheRestRoundTrips)
{
    // Two of the five branches survive. "pricing" is not a known key, and the first "closed" entry
    // has no current value. The second survivor carries no share, so a branch can do without one.
    const RevenueRootCauseReport report = decode<RevenueRootCauseReport>(R"({"status": "ok", "currency": "EUR",
        "windowDays": 30, "current": {"opportunities": 12, "closed": 8, "won": 5, "lost": 3, "wonValue": 40000,
        "avgValue": 8000, "winRate": 0.625}, "previous": {"opportunities": 10, "closed": 6, "won": 3, "lost": 3,
        "wonValue": 24000, "avgValue": 8000, "winRate": 0.5}, "delta": 16000, "deltaPct": 0.667, "direction": "up",
        "branches": [{"key": "pricing", "contribution": 1, "current": 1, "previous": 1},
                     {"key": "winRate", "contribution": 9000, "share": 0.56, "current": 0.625, "previous": 0.5},
                     {"key": "closed", "contribution": 7000, "previous": 6},
                     {"key": "closed", "contribution": 7000, "share": "big", "current": 8, "previous": 6},
                     {"key": "closed", "contribution": 7000, "share": null, "current": 8, "previous": 6}],
        "dominant": "winRate", "verdict": "Win rate in crescita",
        "thresholds": {"minClosed": 5, "minChangePct": 0.2}})");
    ASSERT_EQ(report.branches.size(), 2);
    EXPECT_EQ(report.branches[0].key, RevenueBranchKey::winRate);
    EXPECT_FALSE(report.branches[1].share);
    // The dropped branches are already missing from the report, so encoding and decoding it again
    // must give an equal value.
    EXPECT_EQ(decode<RevenueRootCauseReport>(encodeJson(report)), report);

    // A negative median is raised to 0, while a null one stays absent, because no measurement is
    // not the same as an instant response.
    const FirstResponseStats stats = decode<FirstResponseStats>(R"({"leads": -2, "medianMinutes": -4})");
    EXPECT_EQ(stats.leads, 0);
    EXPECT_EQ(stats.medianMinutes, 0.0);
    EXPECT_FALSE(decode<FirstResponseStats>(R"({"medianMinutes": null})").medianMinutes);
    EXPECT_EQ(revenueBranchFormat(RevenueBranchKey::closeRate), RevenueValueFormat::factor);
    EXPECT_EQ(revenueBranchFormat(RevenueBranchKey::avgValue), RevenueValueFormat::money);
    EXPECT_EQ(revenueBranchFormat(RevenueBranchKey::discount), RevenueValueFormat::ratio);
    // The count is fixed on purpose: a new key fails here until the expectations are extended.
    EXPECT_EQ(allRevenueBranchKeys().size(), 6);
    EXPECT_EQ(allRevenueBranchKeys().first(), RevenueBranchKey::opportunities);
}

TEST(RootCauseView, ChoosesWhatToShow)
{
    EXPECT_FALSE(RootCauseView::make(std::nullopt));

    RevenueRootCauseReport report;
    report.status = RevenueRootCauseStatus::insufficientData;
    report.current.closed = 3;
    report.previous.closed = 4;
    report.thresholds.minClosed = 6;
    // The numbers 3, 4 and 6 differ so that the result shows its source. The 4 is the count of the
    // previous window, which is also the larger one, and the 6 is the report's own threshold, not
    // the default 5.
    const auto tooFew = RootCauseView::make(report);
    EXPECT_EQ(tooFew->kind, RootCauseView::Kind::tooFew);
    EXPECT_EQ(tooFew->closed, 4);
    EXPECT_EQ(tooFew->minClosed, 6);

    struct Case {
        RevenueRootCauseStatus status;
        RevenueDirection direction;
        RootCauseView::Kind kind;
    };
    // The ok kind needs both the status ok and a direction of up or down. Every other pair tried
    // here falls back to stable, so an unknown value does not lead to a claimed cause.
    const Case cases[] = {
        {RevenueRootCauseStatus::ok, RevenueDirection::up, RootCauseView::Kind::ok},
        {RevenueRootCauseStatus::ok, RevenueDirection::down, RootCauseView::Kind::ok},
        {RevenueRootCauseStatus::ok, RevenueDirection::flat, RootCauseView::Kind::stable},
        {RevenueRootCauseStatus::ok, RevenueDirection::unknown, RootCauseView::Kind::stable},
        {RevenueRootCauseStatus::stable, RevenueDirection::up, RootCauseView::Kind::stable},
        {RevenueRootCauseStatus::unknown, RevenueDirection::down, RootCauseView::Kind::stable},
    };
    // The report still has 3 and 4 closed against a minimum of 6, yet no case gives tooFew. That
    // kind follows from the status sent, not from comparing the counts again.
    for (const Case& c : cases) {
        report.status = c.status;
        report.direction = c.direction;
        const auto view = RootCauseView::make(report);
        EXPECT_EQ(view->kind, c.kind) << static_cast<int>(c.status) << "/" << static_cast<int>(c.direction);
        // The details exist for the ok kind alone, so a caller has to know the kind before
        // dereferencing them.
        EXPECT_EQ(view->ok.has_value(), c.kind == RootCauseView::Kind::ok);
    }
}

TEST(RootCauseView, BranchesAndRows)
{
    RevenueRootCauseReport report;
    report.status = RevenueRootCauseStatus::ok;
    report.direction = RevenueDirection::down;
    report.delta = -999; // shown as sent, whatever the won values say
    // The values are positional: opportunities, closed, won, lost, won value, average value, win
    // rate, average discount. Each window lacks a different metric, the current one its discount
    // and the previous one its average value.
    report.current = {10, 6, 3, 3, 20000, 6666.0, 0.5, std::nullopt};
    report.previous = {12, 8, 5, 3, 30000, std::nullopt, 0.625, 0.1};
    // The shares cover the edge cases: one negative, one above 1 and one missing.
    report.branches = {rootCauseBranch(RevenueBranchKey::opportunities, 100, 0.8),
                       rootCauseBranch(RevenueBranchKey::winRate, -300, -0.2),
                       rootCauseBranch(RevenueBranchKey::closed, -150, 0.3),
                       rootCauseBranch(RevenueBranchKey::avgValue, 50, 0.4567),
                       rootCauseBranch(RevenueBranchKey::discount, -50, 1.7),
                       rootCauseBranch(RevenueBranchKey::closeRate, 10, std::nullopt)};
    // Dereferencing is valid here because the status is ok and the direction is down.
    const RootCauseOkView view = *RootCauseView::make(report)->ok;

    QList<RevenueBranchKey> order;
    for (const RootCauseBranchView& b : view.branches)
        order.append(b.key);
    // Size counts without its sign: closed with -150 comes before opportunities with 100. avgValue
    // and discount tie at 50 and keep the report order. winRate has the largest size, 300, but its
    // negative share puts it behind them. closeRate, with no share and a size of 10, ends last.
    EXPECT_EQ(
        order,
        (QList<RevenueBranchKey>{RevenueBranchKey::closed, RevenueBranchKey::opportunities, RevenueBranchKey::avgValue,
                                 RevenueBranchKey::discount, RevenueBranchKey::winRate, RevenueBranchKey::closeRate}));
    // Percentages keep one decimal, so 0.4567 becomes 45.7, and a share of 1.7 is capped at 100.
    EXPECT_DOUBLE_EQ(view.branches[2].sharePct, 45.7);
    EXPECT_DOUBLE_EQ(view.branches[3].sharePct, 100.0);
    // The flag follows the sign of the share. This contribution, -300, points the same way as the
    // falling total, yet the branch is marked opposite and its percentage is 0.
    EXPECT_TRUE(view.branches[4].opposite);
    EXPECT_DOUBLE_EQ(view.branches[4].sharePct, 0.0);

    // Rounding is to tenths of a percent: 0.00049 is 0.49 tenths and gives 0.0, while 0.0005 is
    // 0.5 tenths and gives 0.1.
    for (const auto& [share, pct] : {std::pair{0.25, 25.0}, std::pair{0.00049, 0.0}, std::pair{0.0005, 0.1}}) {
        RevenueRootCauseReport one = report;
        one.branches = {rootCauseBranch(RevenueBranchKey::closed, 1, share)};
        const RootCauseBranchView b = RootCauseView::make(one)->ok->branches.first();
        EXPECT_DOUBLE_EQ(b.sharePct, pct) << share;
        EXPECT_FALSE(b.opposite);
    }

    // The seventh row is the discount, present because one of the two windows has a value for it.
    // The size is asserted first, since the rows are read by index below.
    ASSERT_EQ(view.rows.size(), 7);
    EXPECT_EQ(view.rows[0],
              (RootCauseRow{RootCauseMetricKey::wonValue, 20000.0, 30000.0, -999.0, RevenueValueFormat::money}));
    // Here the difference is computed, 3 - 5 = -2, unlike the won value row, which takes the
    // report's delta. In the next row the previous average is missing, so there is no difference
    // to show.
    EXPECT_EQ(view.rows[1], (RootCauseRow{RootCauseMetricKey::won, 3.0, 5.0, -2.0, RevenueValueFormat::count}));
    EXPECT_EQ(
        view.rows[2],
        (RootCauseRow{RootCauseMetricKey::avgValue, 6666.0, std::nullopt, std::nullopt, RevenueValueFormat::money}));
    // The difference stays a ratio, -0.125, and is not turned into percentage points.
    EXPECT_EQ(view.rows[5].delta, 0.5 - 0.625);
    EXPECT_EQ(
        view.rows[6],
        (RootCauseRow{RootCauseMetricKey::avgDiscount, std::nullopt, 0.1, std::nullopt, RevenueValueFormat::ratio}));

    // Now neither window has a discount, so that row disappears. The average value row stays with
    // one side missing.
    report.previous.avgDiscount.reset();
    report.branches.clear();
    const RootCauseOkView plain = *RootCauseView::make(report)->ok;
    EXPECT_EQ(plain.rows.size(), 6);
    EXPECT_TRUE(plain.branches.isEmpty());

    // The true difference is about -1.8e19, which does not fit in qint64. The expected delta stops
    // at the lowest qint64 value, about -9.2e18; a wrapped subtraction would give 1.
    report.current.won = std::numeric_limits<qint64>::min();
    report.previous.won = std::numeric_limits<qint64>::max();
    EXPECT_EQ(RootCauseView::make(report)->ok->rows[1].delta, static_cast<double>(std::numeric_limits<qint64>::min()));
}

TEST(RootCauseView, EqualContributionsKeepTheReportOrder)
{
    RevenueRootCauseReport report;
    report.status = RevenueRootCauseStatus::ok;
    report.direction = RevenueDirection::up;
    // The first two have the same size, 50, with opposite signs, so their places depend on the
    // report order alone. The third is not a number, and since such a value compares false with
    // everything, a plain comparison would not give a consistent order for sorting.
    report.branches = {rootCauseBranch(RevenueBranchKey::closed, 50, 0.5),
                       rootCauseBranch(RevenueBranchKey::winRate, -50, 0.5),
                       rootCauseBranch(RevenueBranchKey::discount, std::nan(""), 0.5),
                       rootCauseBranch(RevenueBranchKey::avgValue, 10, 0.5)};
    const RootCauseOkView view = *RootCauseView::make(report)->ok;
    EXPECT_EQ(view.branches[0].key, RevenueBranchKey::closed);
    EXPECT_EQ(view.branches[1].key, RevenueBranchKey::winRate);
    // The exact place of this branch is left open. With the first two places taken by the checks
    // above, it can be third or fourth.
    EXPECT_NE(view.branches[0].key, RevenueBranchKey::discount) << "a contribution that is not a number never leads";
}
