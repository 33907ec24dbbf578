/*
 * Pins how event links are read, written, judged live and given slugs, and how call outcomes map
 * to labels, symbols and wire texts. Tables drive most of it: a row changes one key of a valid
 * base JSON or one member of a base link, then checks the effect. Reading is lenient for optional
 * values, which fall back to a default, and strict for id and slug. Writing is exact, so request
 * bodies are compared as whole JSON texts, key order included.
 */
#include "Models/Cards/CallOutcome.h"
#include "Models/Cards/CardEventLinks.h"
#include "Models/Common/ModelLocalization.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/Deals/DealTesting.h"
#include "Models/tests/ModelTesting.h"

#include <functional>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Mixes the accepted date forms on purpose: endsAt is ISO text while the other dates are
// millisecond numbers. The preset carries a leading space and a newline, so it matches aurora only
// if the lookup trims.
const QByteArray kEventLinkJson = R"({
  "id": "el-1", "slug": "salone-nautico-2026", "label": "Salone Nautico 2026", "listId": "list-7", "active": true,
  "scanCount": 120, "exchangeCount": 14,
  "overrides": {"accentColorHex": "#0F766E", "headline": "Vieni allo stand B12", "backgroundPreset": " aurora\n"},
  "startsAt": 1790000000000, "endsAt": "2026-09-22T18:00:00Z", "createdAt": 1780000000000,
  "updatedAt": 1781000000000
})";

} // namespace

TEST(CardEventLink, DecodesLinksWithTheirDefaults)
{
    const auto link = decode<CardEventLink>(kEventLinkJson);
    EXPECT_EQ(link.overrides->backgroundPresetValue(), CardEventImagePreset::aurora);
    // Compares values rather than JSON text, so endsAt must come back as the same instant
    // whichever form the encoder writes.
    EXPECT_EQ(decode<CardEventLink>(encodeJson(link)), link);

    const auto minimal = decode<CardEventLink>(R"({"id":"el-2","slug":"abc"})");
    EXPECT_EQ(minimal.label, "");
    EXPECT_TRUE(minimal.active);
    EXPECT_EQ(minimal.scanCount, 0);
    EXPECT_EQ(minimal.overrides, std::nullopt);
    EXPECT_EQ(minimal.scheduleWindow(), std::nullopt);
    // Label, active and both counts are written even though the input lacked them, while unset
    // optionals leave no key behind.
    EXPECT_EQ(encodedKeys(minimal), (QStringList{"id", "slug", "label", "active", "scanCount", "exchangeCount"}));

    struct Row {
        const char* key;
        const char* raw;
        std::function<void(const CardEventLink&)> check;
    };
    // A value of the wrong type gives the member's default, not the value from the base JSON. The
    // text "false" therefore leaves active true, and a scanCount of 2.5 becomes 0 instead of being
    // rounded or keeping 120. A number written as 7.0 still counts as the integer 7, and 1e300,
    // far beyond any integer type, gives 0 instead of overflowing.
    const std::vector<Row> rows{
        {"active", "null", [](const auto& l) { EXPECT_TRUE(l.active); }},
        {"active", R"("false")", [](const auto& l) { EXPECT_TRUE(l.active); }},
        {"active", "false", [](const auto& l) { EXPECT_FALSE(l.active); }},
        {"scanCount", "2.5", [](const auto& l) { EXPECT_EQ(l.scanCount, 0); }},
        {"scanCount", R"("12")", [](const auto& l) { EXPECT_EQ(l.scanCount, 0); }},
        {"scanCount", "1e300", [](const auto& l) { EXPECT_EQ(l.scanCount, 0); }},
        {"exchangeCount", "7.0", [](const auto& l) { EXPECT_EQ(l.exchangeCount, 7); }},
        {"startsAt", R"("presto")",
         [](const auto& l) {
             // An unreadable start date costs only itself; the end date next to it survives.
             EXPECT_EQ(l.startsAt, std::nullopt);
             EXPECT_TRUE(l.endsAt);
         }},
        {"overrides", "[]", [](const auto& l) { EXPECT_EQ(l.overrides, std::nullopt); }},
        {"overrides", R"({"headline":""})",
         [](const auto& l) {
             // isEmpty() asks whether a member is present, not whether it has text, so an empty
             // headline still counts as an override.
             EXPECT_FALSE(l.overrides->isEmpty());
             EXPECT_EQ(l.overrides->headline, QString(""));
         }},
        {"overrides", R"({"headline":7,"backgroundPreset":"Aurora"})",
         [](const auto& l) {
             // The headline 7 is dropped, but the text "Aurora" is kept as an override although
             // its capital letter matches no preset. Presence and a usable preset are therefore
             // separate questions.
             EXPECT_TRUE(l.overrides->isEmpty() == false);
             EXPECT_EQ(l.overrides->headline, std::nullopt);
             EXPECT_EQ(l.overrides->backgroundPresetValue(), std::nullopt);
         }},
        {"listId", "false", [](const auto& l) { EXPECT_EQ(l.listId, std::nullopt); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " = " + row.raw);
        row.check(decode<CardEventLink>(withKey(kEventLinkJson, row.key, row.raw)));
    }
    // A null pointer removes the key, unlike the text "null", which writes a JSON null. Neither a
    // missing id nor a numeric slug has a fallback, so the whole link fails.
    decodeFailure<CardEventLink>(withKey(kEventLinkJson, "id", nullptr));
    decodeFailure<CardEventLink>(withKey(kEventLinkJson, "slug", "5"));
    EXPECT_TRUE(CardEventLinkOverrides().isEmpty());
    EXPECT_EQ((CardEventLinkOverrides{std::nullopt, std::nullopt, std::nullopt, QString("")}).backgroundPresetValue(),
              std::nullopt);
}

TEST(CardEventLink, LiveOnlyInsideItsWindowBothEndsIncluded)
{
    const Date start = Date::fromMilliseconds(1'790'000'000'000.0);
    const Date end = Date::fromMilliseconds(1'790'500'000'000.0);
    // Positional initialisation, so it depends on the member order of CardEventLink; the two dates
    // passed last become the schedule window checked at the end.
    CardEventLink link{"el-1", "abc", "", std::nullopt, true, 0, 0, std::nullopt, std::nullopt, start, end};
    struct Row {
        const char* what;
        std::function<void(CardEventLink&)> change;
        Date at;
        bool live;
    };
    // The window is closed at both ends: start and end are live, one millisecond outside is not.
    // Being inactive or archived wins over being inside the window. A link without an end is not
    // live even at its start, so half a window does not mean open-ended.
    const std::vector<Row> rows{
        {"at the start", {}, start, true},
        {"at the end", {}, end, true},
        {"1 ms after the end", {}, end.addingSeconds(0.001), false},
        {"1 ms before the start", {}, start.addingSeconds(-0.001), false},
        {"inactive", [](auto& l) { l.active = false; }, start, false},
        {"archived", [&](auto& l) { l.archivedAt = start; }, start, false},
        {"no end", [](auto& l) { l.endsAt.reset(); }, start, false},
    };
    for (const auto& row : rows) {
        // Each row works on its own copy, so a change such as archiving cannot leak into the next
        // row.
        CardEventLink changed = link;
        // Rows that change nothing hold an empty std::function, and calling one throws
        // std::bad_function_call.
        if (row.change)
            row.change(changed);
        EXPECT_EQ(changed.isLive(row.at), row.live) << row.what;
    }
    EXPECT_EQ(link.scheduleWindow(), std::make_pair(start, end));
}

TEST(CardEventLink, Slugs)
{
    // Accents are stripped, and runs of other characters collapse into one hyphen that is dropped
    // at either end. The letter ß has no accent to strip, so it turns into a hyphen, and text
    // without usable letters gives an empty slug. The cut is at 60 characters: 30 a, a hyphen and
    // 39 b keep 29 b. With 59 a the cut would end on the hyphen, so that goes too and 59 remain.
    const std::vector<std::pair<QString, QString>> normalized{
        {QString::fromUtf8("Café Milano 2025!"), "cafe-milano-2025"},
        {"  --Hello__World--  ", "hello-world"},
        {QString::fromUtf8("展示会"), ""},
        {QString::fromUtf8("Straße"), "stra-e"},
        {QString(30, u'a') + " " + QString(39, u'b'), QString(30, u'a') + "-" + QString(29, u'b')},
        {QString(59, u'a') + " b", QString(59, u'a')},
    };
    for (const auto& [text, slug] : normalized) {
        EXPECT_EQ(CardEventLink::normalizedSlug(text), slug) << text.toStdString();
        // Normalising must be idempotent, so a slug passed through a second time stays the same.
        EXPECT_EQ(CardEventLink::normalizedSlug(slug), slug);
    }
    struct Row {
        QString slug;
        bool valid;
    };
    // Valid lengths run from 3 to 60. Validation does not normalise first: capitals, doubled
    // hyphens and hyphens at either end are refused.
    const std::vector<Row> rows{
        {"abc", true},
        {"ab", false},
        {"Hello", false},
        {"a--b", false},
        {"-abc", false},
        {QString(60, u'a'), true},
        {QString(61, u'a'), false},
        {"abc-", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CardEventLink::isValidSlug(row.slug), row.valid) << row.slug.toStdString();
}

TEST(CardEventLink, BodiesWriteThreeStatesAndCompleteOverrides)
{
    // The overrides patch names its four keys even when one is set, with null for the rest, unlike
    // the link patch below, which leaves untouched keys out.
    CardEventLinkOverridesPatch overrides;
    overrides.headline = "Stand B12";
    EXPECT_EQ(encodeJson(overrides),
              R"({"accentColorHex":null,"headline":"Stand B12","imageUrl":null,"backgroundPreset":null})");

    const auto current = CardEventLinkOverridesPatch::from(
        CardEventLinkOverrides{QString("#0F766E"), QString("Stand B12"), std::nullopt, QString("aurora")});
    // A default argument means keep, Patch::null() means clear and a value means set. Calling
    // updating() without arguments must therefore return an equal patch.
    EXPECT_EQ(current.updating(), current);
    const auto cleared = current.updating({}, Patch<QString>::null());
    EXPECT_EQ(cleared.headline, std::nullopt);
    EXPECT_EQ(cleared.accentColorHex, QString("#0F766E"));
    // The arguments are positional: two empty braces keep accent colour and headline, and the
    // third sets the image.
    EXPECT_EQ(current.updating({}, {}, QString("https://cdn.example.com/e.png")).imageUrl,
              QString("https://cdn.example.com/e.png"));

    struct Row {
        CardEventLinkPatch patch;
        QByteArray body;
    };
    const Date start = Date::fromMilliseconds(1'790'000'000'000.0);
    // Row 0 keeps its default patch, so a patch nobody touched must encode as an empty object.
    std::vector<Row> rows(4);
    rows[0].body = "{}";
    rows[1].patch.listId = Patch<QString>::null();
    rows[1].patch.startsAt = Patch<Date>::null();
    rows[1].body = R"({"listId":null,"startsAt":null})";
    rows[2].patch.listId = QString("list-7");
    rows[2].patch.endsAt = start;
    rows[2].patch.archived = true;
    // Key order is fixed by the encoder, not by assignment: endsAt was set before archived but is
    // written after it.
    rows[2].body = R"({"listId":"list-7","archived":true,"endsAt":1790000000000})";
    rows[3].patch.label = "Salone";
    // Only the headline was cleared, yet the nested object repeats the accent colour and preset,
    // so their values are not lost from the body.
    rows[3].patch.overrides = cleared;
    rows[3].body = R"({"label":"Salone","overrides":{"accentColorHex":"#0F766E","headline":null,"imageUrl":null,)"
                   R"("backgroundPreset":"aurora"}})";
    for (const auto& row : rows)
        EXPECT_EQ(encodeJson(row.patch), row.body);

    // An insert has no clear state, so its unset optionals are left out instead of being written
    // as null.
    EXPECT_EQ(encodeJson(CardEventLinkInsert{"Salone", "salone", std::nullopt, start, std::nullopt, true}),
              R"({"label":"Salone","slug":"salone","startsAt":1790000000000,"harvestList":true})");

    const auto created = decode<CardEventLinkCreateResponse>(
        R"({"link":{"id":"el-1","slug":"abc"},"list":{"id":"l-1"},"listCreated":"yes"})");
    // The list has no name, so it is dropped as a whole, and "yes" is not a boolean, so the flag
    // is absent. The link gets no such leniency: without its slug the whole response fails, as the
    // last check shows.
    EXPECT_EQ(created.list, std::nullopt);
    EXPECT_EQ(created.listCreated, std::nullopt);
    const auto withList = decode<CardEventLinkCreateResponse>(
        R"({"link":{"id":"el-1","slug":"abc"},"list":{"id":"l-1","name":"Salone"},"listCreated":true})");
    EXPECT_EQ(withList.list, (CardEventLinkCreateResponse::HarvestList{"l-1", "Salone"}));
    decodeFailure<CardEventLinkCreateResponse>(R"({"link":{"id":"el-1"}})");
}

// The locale fixture of the deal tests: a private settings store per test.
using CallOutcomeLabels = DealLocaleTest;

TEST_F(CallOutcomeLabels, LabelsInBothLanguagesAndSymbols)
{
    struct Row {
        CallOutcome outcome;
        QString italian;
        QString english;
        char32_t symbol;
    };
    const std::vector<Row> rows{
        {CallOutcome::noAnswer, "Nessuna risposta", "No answer", 0x1F4F5},
        {CallOutcome::busy, "Occupato · richiamare", "Busy · call back", 0x1F4DE},
        {CallOutcome::voicemail, "Segreteria", "Voicemail", 0x1F399},
        {CallOutcome::notInterested, "Non interessato", "Not interested", 0x1F6AB},
        {CallOutcome::interested, "Interessato", "Interested", 0x2705},
        {CallOutcome::unknown, "Esito", "Outcome", 0x2754},
    };
    for (const auto& row : rows) {
        // The language is switched before each lookup, in both directions, so label() must read
        // the current language on every call.
        useEnglish(true);
        EXPECT_EQ(CallOutcomes::label(row.outcome), row.english);
        useEnglish(false);
        EXPECT_EQ(CallOutcomes::label(row.outcome), row.italian);
        // Compares code points because symbols such as 0x1F4F5 take two UTF-16 units in a QString.
        // The one-element list also rules out a trailing variation selector.
        EXPECT_EQ(CallOutcomes::symbol(row.outcome).toUcs4(), QList<uint>{row.symbol});
    }
}

TEST(CallOutcome, WireTextsAndChoices)
{
    EXPECT_EQ(decode<CallOutcome>(R"("not_interested")"), CallOutcome::notInterested);
    // Matching is exact, case included, and any other text decodes to unknown. A number or null is
    // not text and fails instead.
    for (const char* other : {R"("NOT_INTERESTED")", R"("")", R"("richiamato")"})
        EXPECT_EQ(decode<CallOutcome>(other), CallOutcome::unknown) << other;
    decodeFailure<CallOutcome>("3");
    decodeFailure<CallOutcome>("null");
    // caseFromWire() reports an unrecognised text as no value, where decoding folds it into
    // unknown. Use it when the two must be told apart.
    EXPECT_EQ(caseFromWire<CallOutcome>("richiamato"), std::nullopt);
    EXPECT_EQ(caseFromWire<CallOutcome>("unknown"), CallOutcome::unknown);
    for (CallOutcome outcome : allCases<CallOutcome>())
        EXPECT_EQ(decode<CallOutcome>(encodeJson(outcome)), outcome);
    EXPECT_EQ(encodeJson(CallOutcome::noAnswer), R"("no_answer")");
    // The choices leave out unknown, which remains a reading fallback with its own label.
    EXPECT_EQ(CallOutcomes::choices(),
              (QList<CallOutcome>{CallOutcome::noAnswer, CallOutcome::busy, CallOutcome::voicemail,
                                  CallOutcome::notInterested, CallOutcome::interested}));
}
