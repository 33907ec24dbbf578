/*
 * Checks the rules for the ordered, switchable sections of a quote: the default order,
 * normalising, switching, moving and JSON reading. The list tests build elements from a compact
 * text form with sectionsOf, call one QuoteDesignElements function and turn the result back with
 * sectionsSpec, so order and on/off state are compared together and a mismatch prints as plain
 * ids. sectionsDefaultSpec is the shared expected order and the starting list of many move cases.
 */
#include "Models/Quotes/QuoteSections.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// A list written as "id" for an entry that is on and "-id" for one that is off.
QList<QuoteDesignElement> sectionsOf(const QStringList& spec)
{
    QList<QuoteDesignElement> out;
    for (const QString& s : spec)
        out.append(s.startsWith('-') ? QuoteDesignElement{s.mid(1), false} : QuoteDesignElement{s, true});
    return out;
}

// Reverse of sectionsOf. An id that itself began with '-' would not survive the trip, so ids in
// these tests must not start with one.
QStringList sectionsSpec(const QList<QuoteDesignElement>& elements)
{
    QStringList out;
    for (const QuoteDesignElement& e : elements)
        out.append(e.enabled ? e.id : '-' + e.id);
    return out;
}

const QStringList sectionsDefaultSpec{"cover",   "intro",   "lines",  "scope", "exclusions", "timeline",  "terms",
                                      "summary", "closing", "custom", "notes", "acceptance", "-signature"};

} // namespace

TEST(QuoteSections, CatalogueAndDefaults)
{
    EXPECT_EQ(QuoteDesignElements::allIds().size(), 13);
    EXPECT_EQ(sectionsSpec(QuoteDesignElements::defaults()), sectionsDefaultSpec);
    // Ids match by exact case, so "Lines" gets none of the special treatment of "lines".
    EXPECT_TRUE(QuoteDesignElements::isAlwaysOn("lines"));
    EXPECT_FALSE(QuoteDesignElements::isAlwaysOn("Lines"));
    EXPECT_TRUE(QuoteDesignElements::isPinned("cover"));
    EXPECT_FALSE(QuoteDesignElements::isPinned("COVER"));
}

TEST(QuoteSections, Normalizes)
{
    struct Row {
        const char* name;
        // nullopt is an absent list and yields the defaults; an empty list is a value of its own
        // and stays empty.
        std::optional<QStringList> input;
        QStringList expected;
    };
    // Normalising switches "lines" entries on and brings the first cover to the front, so
    // {"-lines", "cover"} becomes {"cover", "lines"}. Unknown ids, duplicates and the cover's own
    // off state are kept.
    const Row rows[] = {
        {"absent gives the defaults", std::nullopt, sectionsDefaultSpec},
        {"lines on, cover first", QStringList{"-lines", "cover"}, {"cover", "lines"}},
        {"only the first cover moves",
         QStringList{"intro", "cover", "notes", "cover"},
         {"cover", "intro", "notes", "cover"}},
        {"a switched-off cover moves too", QStringList{"intro", "-cover"}, {"-cover", "intro"}},
        {"empty stays empty", QStringList{}, {}},
        {"unknown and duplicates stay", QStringList{"x", "-lines", "-lines", "-x"}, {"x", "lines", "lines", "-x"}},
        {"no cover keeps the order", QStringList{"notes", "intro"}, {"notes", "intro"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Wrapping the list in std::optional gives both branches of the conditional a common type
        // with nullopt.
        const auto input = row.input ? std::optional(sectionsOf(*row.input)) : std::nullopt;
        EXPECT_EQ(sectionsSpec(QuoteDesignElements::normalized(input)), row.expected);
    }
}

TEST(QuoteSections, SwitchesSections)
{
    const auto& defaults = QuoteDesignElements::defaults();
    // Switching off an always-on section leaves the list as it was.
    EXPECT_EQ(QuoteDesignElements::setEnabled(defaults, "lines", false), defaults);
    QStringList signatureOn = sectionsDefaultSpec;
    signatureOn.last() = "signature";
    EXPECT_EQ(sectionsSpec(QuoteDesignElements::setEnabled(defaults, "signature", true)), signatureOn);
    EXPECT_EQ(QuoteDesignElements::setEnabled(defaults, "missing", false), defaults);
    EXPECT_EQ(QuoteDesignElements::setEnabled(defaults, "Intro", false), defaults);
    // The switch reaches every entry with the id, not just the first one.
    EXPECT_EQ(sectionsSpec(QuoteDesignElements::setEnabled(sectionsOf({"notes", "intro", "notes"}), "notes", false)),
              (QStringList{"-notes", "intro", "-notes"}));
}

TEST(QuoteSections, MovesLikeADragAndDrop)
{
    struct Row {
        const char* name;
        QStringList list;
        QSet<qsizetype> from;
        // A gap in the list as it was before the move. Moving "lines" from 2 to 5 puts it before
        // "timeline", the old entry 5, and it ends at index 4 once its own slot closes.
        qsizetype to;
        QStringList expected;
    };
    const QStringList d = sectionsDefaultSpec;
    // A leading cover stays at 0 even when selected, and drops at or above it land at 1. Selected
    // positions outside the list are ignored and a target past the end means the end. Moved
    // entries keep their list order, so {3, 1} still gives "a" before "c".
    const Row rows[] = {
        {"lines down",
         d,
         {2},
         5,
         {"cover", "intro", "scope", "exclusions", "lines", "timeline", "terms", "summary", "closing", "custom",
          "notes", "acceptance", "-signature"}},
        {"scope to the top stays below the cover",
         d,
         {3},
         0,
         {"cover", "scope", "intro", "lines", "exclusions", "timeline", "terms", "summary", "closing", "custom",
          "notes", "acceptance", "-signature"}},
        {"the cover never moves", d, {0}, 5, d},
        {"cover and exclusions move exclusions only",
         d,
         {0, 4},
         1,
         {"cover", "exclusions", "intro", "lines", "scope", "timeline", "terms", "summary", "closing", "custom",
          "notes", "acceptance", "-signature"}},
        {"positions outside the list", d, {-1, 13, 99}, 2, d},
        {"signature far past the end stays last", d, {12}, 99, d},
        {"a drop far below the list",
         d,
         {5},
         std::numeric_limits<qsizetype>::min(),
         {"cover", "timeline", "intro", "lines", "scope", "exclusions", "terms", "summary", "closing", "custom",
          "notes", "acceptance", "-signature"}},
        {"list without a cover", {"intro", "scope", "notes"}, {2}, 0, {"notes", "intro", "scope"}},
        {"a block keeps its order", {"cover", "a", "b", "c", "d"}, {3, 1}, 5, {"cover", "b", "d", "a", "c"}},
        {"a block dropped inside itself", {"a", "b", "c", "d"}, {1, 2}, 2, {"a", "b", "c", "d"}},
        {"empty list", {}, {0}, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(sectionsSpec(QuoteDesignElements::move(sectionsOf(row.list), row.from, row.to)), row.expected);
    }
}

TEST(QuoteSections, ReadsEntriesAndLenientLists)
{
    // Only a readable false switches an entry off: a missing, null or numeric "enabled" counts as
    // on.
    EXPECT_EQ(decode<QuoteDesignElement>(R"({"id": "intro"})"), (QuoteDesignElement{"intro", true}));
    EXPECT_EQ(decode<QuoteDesignElement>(R"({"id": "intro", "enabled": null})"), (QuoteDesignElement{"intro", true}));
    EXPECT_EQ(decode<QuoteDesignElement>(R"({"id": "intro", "enabled": 0})"), (QuoteDesignElement{"intro", true}));
    EXPECT_EQ(decode<QuoteDesignElement>(R"({"id": "x", "enabled": false, "extra": 1})"),
              (QuoteDesignElement{"x", false}));
    // The id has no fallback, so a missing or non-text one fails the entry.
    decodeFailure<QuoteDesignElement>(R"({"enabled": true})");
    decodeFailure<QuoteDesignElement>(R"({"id": 3})");
    EXPECT_EQ(encodeJson(QuoteDesignElement{"signature", true}), R"({"id":"signature","enabled":true})");

    // The lossy mode drops the number, the entry without an id and the null, and keeps the two
    // readable entries in order.
    const auto read = decodeJson<QList<QuoteDesignElement>>(
        QByteArray(R"([{"id": "intro"}, 5, {"enabled": false}, {"id": "notes", "enabled": false}, null])"),
        MazzoLossyElements);
    EXPECT_EQ(sectionsSpec(read), (QStringList{"intro", "-notes"}));
    EXPECT_TRUE(decodeJson<QList<QuoteDesignElement>>(QByteArray("[]"), MazzoLossyElements).isEmpty());
    // Leniency covers elements only; an object in place of the array still throws.
    EXPECT_THROW(decodeJson<QList<QuoteDesignElement>>(QByteArray(R"({"id": "intro"})"), MazzoLossyElements),
                 DecodeError);
}
