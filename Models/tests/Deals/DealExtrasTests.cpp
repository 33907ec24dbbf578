/*
 * Pins how the deal list reads the extra data attached to a deal: priority, stage progress, quote
 * summary and last completed activity. The tests go from the parts to the row and then to the
 * page, because strictness changes with the level. Priority replaces bad values field by field,
 * while progress, quote and last activity can fail as records; a row turns such a failure into a
 * missing extra, and a page drops rows that cannot be decoded. Most cases sit in tables whose name
 * or raw input is printed on failure.
 */
#include "Models/Deals/DealListRows.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// A list of keys without the outer braces, so that extrasRow can append more before closing the
// object.
const QByteArray kRowDealKeys = R"("id": "deal-1", "contactId": "c-1", "title": "Rinnovo", "currency": "EUR",
  "probability": 40, "status": "negotiation", "pipeline": "consulting", "updatedAt": 1764000000000)";

const QByteArray kProgressJson = R"({"stageKey": "negotiation", "stageLabel": "Negoziazione", "stageIndex": 3,
  "stageCount": 6, "fill": 0.5, "state": "open", "daysInStage": 4, "stageChangedAt": 1764000000000,
  "quoteRole": "main"})";

const QByteArray kQuoteJson = R"({"count": 2, "main": {"id": "q-1", "number": "2026/14", "version": 2,
  "title": "Offerta", "status": "sent", "subtotal": 1000, "total": 1220, "currency": "EUR", "sentAt": 1764000000000,
  "viewCount": 3}, "signal": "opened_no_reply", "moment": "prep_call"})";

// Builds a list row from the deal's keys plus further ones. The argument must be comma-separated
// key and value pairs without braces; when it is empty no comma is added, since a trailing one
// would make the JSON invalid.
QByteArray extrasRow(const QByteArray& extras)
{
    return "{" + kRowDealKeys + (extras.isEmpty() ? "" : ", " + extras) + "}";
}

DealPriorityWhy why(DealPriorityCode code, std::optional<DealPriorityParams> params = std::nullopt)
{
    return DealPriorityWhy{code, std::move(params)};
}

} // namespace

TEST(DealPriorityCoding, EveryKeyFallsBackOnItsOwn)
{
    // Priority has no required keys: an empty object decodes to the same value as a default one.
    const auto empty = decode<DealPriority>("{}");
    EXPECT_EQ(empty, DealPriority{});
    EXPECT_EQ(empty.tier, DealPriorityTier::unknown);
    EXPECT_FALSE(empty.lead || empty.judgedAt);

    struct Case {
        const char* name;
        const char* key;
        const char* raw;
        // A predicate instead of an expected value, because the cases look at fields of different
        // types.
        std::function<bool(const DealPriority&)> holds;
    };
    const Case cases[] = {
        {"score as text", "score", R"("7")", [](const DealPriority& p) { return p.score == 0; }},
        {"featured as 1", "featured", "1", [](const DealPriority& p) { return !p.featured; }},
        {"tier in capitals", "tier", R"("TODAY")",
         [](const DealPriority& p) { return p.tier == DealPriorityTier::unknown; }},
        {"tier as a number", "tier", "2", [](const DealPriority& p) { return p.tier == DealPriorityTier::unknown; }},
        {"tier", "tier", R"("soon")", [](const DealPriority& p) { return p.tier == DealPriorityTier::soon; }},
        {"why not a list", "why", R"({"code": "stalled"})", [](const DealPriority& p) { return p.why.isEmpty(); }},
        {"judgedAt as text", "judgedAt", R"("ieri")", [](const DealPriority& p) { return !p.judgedAt; }},
        {"source as number", "source", "3", [](const DealPriority& p) { return p.source.isEmpty(); }},
        {"lead not an object", "lead", R"("stalled")", [](const DealPriority& p) { return !p.lead; }},
        {"lead with only a code", "lead", R"({"code": "quote_missing"})",
         [](const DealPriority& p) {
             return p.lead
                 == DealLeadSignal{DealPriorityCode::quoteMissing, std::nullopt, DealLeadTone::unknown,
                                   DealLeadTarget::unknown};
         }},
    };
    // Holds values that differ from the fallbacks, such as score 80 and featured true, so a result
    // of 0 or false can only come from the key a case replaces. It has no lead; the lead cases add
    // one.
    const QByteArray full = R"({"score": 80, "weight": 3, "timeScore": 20, "zefTerm": 5, "tier": "today",
        "rank": 1, "featured": true, "why": [], "judgedAt": 1764000000000, "source": "engine"})";
    for (const Case& c : cases)
        EXPECT_TRUE(c.holds(decode<DealPriority>(withKey(full, c.key, c.raw)))) << c.name;

    // Four elements go in and three come out. The number 12 is not an object and is dropped, while
    // an unfamiliar code and a missing code both stay in place as unknown.
    const auto mixed = decode<DealPriority>(R"({"why": [{"code": "stalled"}, 12, {"code": "mystery"}, {}]})");
    EXPECT_EQ(mixed.why,
              (QList<DealPriorityWhy>{why(DealPriorityCode::stalled), why(DealPriorityCode::unknown),
                                      why(DealPriorityCode::unknown)}));

    const auto written = decode<DealPriority>(full);
    // The unset lead is left out, but the empty why list is still written.
    EXPECT_EQ(encodedKeys(written),
              (QStringList{"score", "weight", "timeScore", "zefTerm", "tier", "rank", "featured", "why", "judgedAt",
                           "source"}));
    EXPECT_EQ(decode<DealPriority>(encodeJson(written)), written);
}

TEST(DealPriorityCoding, ParamsKeepOnlyWholeNumbersInRange)
{
    struct Case {
        const char* name;
        const char* params;
        std::optional<DealPriorityParams> expected;
    };
    // Only whole numbers within the signed 64-bit range survive: 4.0 is kept as 4, while 2.5, the
    // text "5" and true are dropped. When nothing is left the result is no params at all, not an
    // empty map. 1e19 and 18446744073709551615 are whole but too large, and dropping them must not
    // cost the valid entry beside them.
    const Case cases[] = {
        {"mixed values", R"({"days": 3, "fraction": 2.5, "whole": 4.0, "text": "5", "flag": true, "none": null,
                              "list": [1], "map": {"a": 1}})",
         DealPriorityParams{{QStringLiteral("days"), 3}, {QStringLiteral("whole"), 4}}},
        {"only a fraction", R"({"x": 0.5})", std::nullopt},
        {"empty object", "{}", std::nullopt},
        {"not an object", "[1, 2]", std::nullopt},
        {"null", "null", std::nullopt},
        {"beyond 64 bits, whole", R"({"big": 1e19, "huge": 18446744073709551615, "ok": -9007199254740992})",
         DealPriorityParams{{QStringLiteral("ok"), -9007199254740992LL}}},
    };
    for (const Case& c : cases) {
        const QByteArray json = QByteArray(R"({"code": "stalled", "params": )") + c.params + "}";
        // The same inputs run through a reason and a lead signal, so the two types cannot drift
        // apart in how they read params.
        EXPECT_EQ(decode<DealPriorityWhy>(json).params, c.expected) << c.name;
        EXPECT_EQ(decode<DealLeadSignal>(json).params, c.expected) << c.name;
    }
}

TEST(DealPriorityLead, DerivedFromTheFirstReasonThatMayLead)
{
    const DealPriorityParams days{{QStringLiteral("days"), 12}};
    struct Case {
        const char* name;
        QList<DealPriorityWhy> reasons;
        std::optional<DealLeadSignal> expected;
    };
    // The lead is the first reason in list order whose code is not among nonLeadCodes. In the
    // first case value and closing are passed over, stalled is taken with its params, and
    // quoteDraft is not reached. Tone and target follow from the chosen code, and a list with no
    // eligible reason gives no lead.
    const Case cases[] = {
        {"skips value and closing",
         {why(DealPriorityCode::value), why(DealPriorityCode::closing), why(DealPriorityCode::stalled, days),
          why(DealPriorityCode::quoteDraft)},
         DealLeadSignal{DealPriorityCode::stalled, days, DealLeadTone::warn, DealLeadTarget::deal}},
        {"quote missing alone",
         {why(DealPriorityCode::quoteMissing)},
         DealLeadSignal{DealPriorityCode::quoteMissing, std::nullopt, DealLeadTone::accent, DealLeadTarget::quote}},
        {"accepted quote",
         {why(DealPriorityCode::quoteAccepted)},
         DealLeadSignal{DealPriorityCode::quoteAccepted, std::nullopt, DealLeadTone::good, DealLeadTarget::quote}},
        {"none may lead",
         {why(DealPriorityCode::followUpSoon), why(DealPriorityCode::zefDecisive), why(DealPriorityCode::unknown)},
         std::nullopt},
        {"empty", {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DealLeadSignal::derived(c.reasons), c.expected) << c.name;

    // Includes unknown, so a code this build does not recognise cannot become the lead. A new code
    // that should not lead has to be added to this set as well.
    EXPECT_EQ(nonLeadCodes(),
              (QSet<DealPriorityCode>{DealPriorityCode::value, DealPriorityCode::zefDecisive, DealPriorityCode::closing,
                                      DealPriorityCode::nbaThisWeek, DealPriorityCode::followUpSoon,
                                      DealPriorityCode::unknown}));
    EXPECT_EQ(caseFromWire<DealPriorityCode>(QStringLiteral("quote_opened_no_reply")),
              DealPriorityCode::quoteOpenedNoReply);
    EXPECT_FALSE(caseFromWire<DealPriorityCode>(QStringLiteral("Quote_opened_no_reply")));
    EXPECT_EQ(caseFromWire<DealPriorityTier>(QStringLiteral("unknown")), DealPriorityTier::unknown);
}

TEST(DealProgressCoding, StrictFieldsAndATolerantState)
{
    const auto progress = decode<DealProgress>(kProgressJson);
    EXPECT_EQ(progress.state, DealProgressState::open);
    EXPECT_EQ(decode<DealProgress>(encodeJson(progress)), progress);

    struct Case {
        const char* name;
        const char* key;
        const char* raw;
        std::optional<DealProgressState> state; // nothing: the record fails
    };
    // The state tolerates a bad value but not a missing key: null, 3 and closed become unknown,
    // while removing the key fails the record. The stage index is optional, so without it the
    // record decodes and the state is still open.
    const Case cases[] = {
        {"state closed", "state", R"("closed")", DealProgressState::unknown},
        {"state null", "state", "null", DealProgressState::unknown},
        {"state a number", "state", "3", DealProgressState::unknown},
        {"state won", "state", R"("won")", DealProgressState::won},
        {"no state key", "state", nullptr, std::nullopt},
        {"no stageCount", "stageCount", nullptr, std::nullopt},
        {"stageKey a number", "stageKey", "1", std::nullopt},
        {"daysInStage as text", "daysInStage", R"("4")", std::nullopt},
        {"no stageIndex", "stageIndex", nullptr, DealProgressState::open},
    };
    for (const Case& c : cases) {
        const QByteArray json = withKey(kProgressJson, c.key, c.raw);
        if (c.state) {
            EXPECT_EQ(decode<DealProgress>(json).state, *c.state) << c.name;
        } else {
            decodeFailure<DealProgress>(json);
        }
    }
    // A whole JSON number is accepted for the fractional fill.
    EXPECT_EQ(decode<DealProgress>(withKey(kProgressJson, "fill", "1")).fill, 1.0);
    EXPECT_FALSE(
        encodedKeys(decode<DealProgress>(withKey(kProgressJson, "daysInStage", nullptr))).contains("daysInStage"));
}

TEST(DealProgressCoding, LastDoneTimestamps)
{
    struct Case {
        const char* at;
        std::optional<qint64> expected; // nothing: the record fails
    };
    // A fraction is cut toward zero, so -12.9 gives -12 where rounding down would give -13. Unlike
    // priority, nothing is substituted for text, null or a number outside 64 bits: the record
    // fails.
    const Case cases[] = {
        {"1764000000000", 1764000000000}, {"12.9", 12},           {"-12.9", -12},           {R"("12")", std::nullopt},
        {"null", std::nullopt},           {"1e19", std::nullopt}, {"-1e300", std::nullopt},
    };
    for (const Case& c : cases) {
        const QByteArray json = QByteArray(R"({"title": "Chiamata", "at": )") + c.at + "}";
        if (c.expected) {
            EXPECT_EQ(decode<DealLastDone>(json).at, *c.expected) << c.at;
        } else {
            decodeFailure<DealLastDone>(json);
        }
    }
    // Only the time is strict. A missing or non-text title becomes an empty string.
    EXPECT_EQ(decode<DealLastDone>(R"({"at": 5})").title, QString());
    EXPECT_EQ(decode<DealLastDone>(R"({"title": 3, "at": 5})").title, QString());
}

TEST(DealQuoteSummaryCoding, SignalsMovesAndTheMainQuote)
{
    const auto summary = decode<DealQuoteSummary>(kQuoteJson);
    EXPECT_EQ(summary.signal, QuoteSignal::openedNoReply);
    EXPECT_EQ(summary.moment, QuoteMomentKind::prepCall);
    EXPECT_EQ(summary.main->total, 1220);
    EXPECT_FALSE(summary.main->acceptedAt);
    EXPECT_FALSE(encodedKeys(*summary.main).contains("acceptedAt"));
    EXPECT_EQ(decode<DealQuoteSummary>(encodeJson(summary)), summary);

    // Wrong case, a number or null in signal or moment ends as unknown, but the key itself is
    // required, as the failure for a missing moment shows.
    EXPECT_EQ(decode<DealQuoteSummary>(withKey(kQuoteJson, "signal", R"("OPENED")")).signal, QuoteSignal::unknown);
    EXPECT_EQ(decode<DealQuoteSummary>(withKey(kQuoteJson, "signal", "4")).signal, QuoteSignal::unknown);
    EXPECT_EQ(decode<DealQuoteSummary>(withKey(kQuoteJson, "moment", "null")).moment, QuoteMomentKind::unknown);
    EXPECT_FALSE(decode<DealQuoteSummary>(withKey(kQuoteJson, "main", "null")).main);
    decodeFailure<DealQuoteSummary>(withKey(kQuoteJson, "moment", nullptr));
    // No main quote can be said with null; an incomplete one fails the summary.
    decodeFailure<DealQuoteSummary>(withKey(kQuoteJson, "main", R"({"id": "q"})"));
    // none is a value of its own on the wire, separate from the unknown used for unreadable input.
    EXPECT_EQ(caseFromWire<QuoteSignal>(QStringLiteral("none")), QuoteSignal::none);
    EXPECT_EQ(caseFromWire<QuoteMomentKind>(QStringLiteral("none")), QuoteMomentKind::none);
    EXPECT_FALSE(caseFromWire<QuoteMomentKind>(QStringLiteral("later")));
}

TEST(DealListRowCoding, BrokenExtrasNeverCostTheDeal)
{
    const auto full = decode<DealListRow>(extrasRow("\"progress\": " + kProgressJson + ", \"quote\": " + kQuoteJson
                                                    + R"(, "priority": {"score": 4}, "lastDone": {"at": 9})"));
    EXPECT_TRUE(full.priority && full.progress && full.quote && full.lastDone);
    EXPECT_EQ(full.id(), "deal-1");
    EXPECT_EQ(decode<DealListRow>(encodeJson(full)), full);
    // Reading the same JSON as extras alone gives what the row reports, so the extras decoder has
    // to ignore the deal's own keys.
    EXPECT_EQ(full.extras(), decode<DealListExtras>(encodeJson(full)));

    // The unusable priority is lost on its own; progress beside it and the deal itself survive.
    const auto stringPriority =
        decode<DealListRow>(extrasRow("\"priority\": \"alta\", \"progress\": " + kProgressJson));
    EXPECT_FALSE(stringPriority.priority);
    EXPECT_TRUE(stringPriority.progress);
    EXPECT_EQ(stringPriority.deal.status, DealStatus::negotiation());

    // A quote without its moment fails when decoded alone. Inside a row that failure is caught and
    // leaves the quote empty.
    const auto noMoment = decode<DealListRow>(extrasRow("\"quote\": " + withKey(kQuoteJson, "moment", nullptr)));
    EXPECT_FALSE(noMoment.quote);
    EXPECT_FALSE(decode<DealListRow>(extrasRow(R"("lastDone": {"at": "ieri"})")).lastDone);
    // The tolerance stops at the extras: a deal lacking its own required keys fails the row, even
    // with a valid priority.
    decodeFailure<DealListRow>(R"({"id": "deal-1", "priority": {}})");

    const auto plain = decode<DealListRow>(extrasRow(""));
    // A row without extras must encode to the same bytes as its deal, with no nulls or empty
    // objects added.
    EXPECT_EQ(encodeJson(plain), encodeJson(plain.deal));
    EXPECT_TRUE(plain.extras().isEmpty());
    EXPECT_TRUE(decode<DealListExtras>("{}").isEmpty());
    EXPECT_FALSE(decode<DealListExtras>(R"({"lastDone": {"at": 1}})").isEmpty());
    EXPECT_EQ(encodeJson(DealListExtras{}), "{}");
}

TEST(DealListRowCoding, PagesKeepTheGoodRows)
{
    const QByteArray good = extrasRow(R"("lastDone": {"at": 9})");
    const QByteArray broken = R"({"id": "deal-x", "title": "senza contatto"})";
    // Three usable rows surround one that lacks most of the deal's keys, so the page must carry on
    // after the broken one instead of stopping there.
    const QByteArray rows = "[" + good + "," + good + "," + broken + "," + good + "]";
    struct Case {
        const char* name;
        QByteArray json;
        qint64 total;
        qsizetype rows;
    };
    // A usable total is kept even when it disagrees with the rows, as with 40 and 3. Without one,
    // or with a text in its place, the total is the number of rows that survived, 3 and not the 4
    // received.
    const Case cases[] = {
        {"no total", "{\"items\": " + rows + "}", 3, 3},
        {"total 40", "{\"items\": " + rows + ", \"total\": 40}", 40, 3},
        {"total as text", "{\"items\": " + rows + ", \"total\": \"40\"}", 3, 3},
        {"empty object", "{}", 0, 0},
        {"items not a list", R"({"items": {"a": 1}, "total": 2})", 2, 0},
    };
    for (const Case& c : cases) {
        const auto page = decode<DealListExtrasPage>(c.json);
        EXPECT_EQ(page.total, c.total) << c.name;
        EXPECT_EQ(page.items.size(), c.rows) << c.name;
    }
    // Tolerance starts inside the object: a bare list is not accepted as a page.
    decodeFailure<DealListExtrasPage>("[]");

    const QByteArray meta =
        R"({"mode": "full", "judged": 20, "active": 25, "computedAt": 1764000000000, "truncated": false})";
    const auto withMeta =
        decode<DealListExtrasPage>("{\"items\": [" + good + "], \"nextCursor\": 7, \"priority\": " + meta + "}");
    // A numeric cursor is dropped instead of converted, and the rest of the page stays.
    EXPECT_FALSE(withMeta.nextCursor);
    EXPECT_EQ(withMeta.priority->judged, 20);
    EXPECT_EQ(decode<DealListExtrasPage>(encodeJson(withMeta)), withMeta);
    // The page's priority details are strict inside, yet losing truncated costs only those
    // details, not the page.
    EXPECT_FALSE(decode<DealListExtrasPage>("{\"priority\": " + withKey(meta, "truncated", nullptr) + "}").priority);
}
