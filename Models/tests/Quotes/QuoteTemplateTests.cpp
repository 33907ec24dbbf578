/*
 * Covers the path of a quote template's design from server JSON to an edit and back.
 * QuoteTemplateView reads the JSON with defaults, QuoteTemplateDraft turns the view into editable
 * values, and the draft's patch, given the starting draft, yields a QuoteTemplatePatch holding
 * just the differences. Patches are also read, merged and hashed on their own, where absent, null
 * and a value must stay three distinct states. Encoded text is compared exactly, so the key order
 * of the output is part of what is checked.
 */
#include "Models/Quotes/QuoteTemplate.h"

#include "Models/tests/ModelTesting.h"

#include <limits>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Starting point with a non-default accent, font, style and cover, so that edits back to a default
// show up as changes. It has no "elements" key, which leaves the section list absent.
QuoteTemplateDraft templateStartDraft()
{
    return QuoteTemplateDraft(decode<QuoteTemplateView>(R"({"accentColor": "#1F2A5C", "font": "serif",
        "margins": {"top": 15, "right": 20, "bottom": 20, "left": 20}, "headerText": "Offerta", "footerText": "Grazie",
        "style": "modern", "cover": {"kind": "procedural", "preset": "aurora"}})"));
}

} // namespace

TEST(QuoteMarginsMm, ReadsPresetsAndValidates)
{
    // Each side falls back to 20 on its own when it is missing, null or not a number, so the text
    // "15" is not converted. Something other than an object fails outright.
    EXPECT_EQ(decode<QuoteMarginsMm>(R"({"top": 15})"), QuoteMarginsMm(15, 20, 20, 20));
    EXPECT_EQ(decode<QuoteMarginsMm>(R"({"top": "15", "left": null, "right": 12.5})"),
              QuoteMarginsMm(20, 12.5, 20, 20));
    decodeFailure<QuoteMarginsMm>("[15]");
    EXPECT_EQ(encodeJson(QuoteMarginsMm(10, 12.5, 20, 40)), R"({"top":10,"right":12.5,"bottom":20,"left":40})");

    // A preset is recognised only when all four sides equal its value: 12 for narrow, 20 for
    // normal, 28 for wide. One side at 13 already means no preset.
    EXPECT_EQ(QuoteMarginsMm(12, 12, 12, 12).preset(), QuoteMarginsMm::Preset::narrow);
    EXPECT_EQ(QuoteMarginsMm().preset(), QuoteMarginsMm::Preset::normal);
    EXPECT_EQ(QuoteMarginsMm(12, 12, 12, 13).preset(), std::nullopt);
    EXPECT_EQ(QuoteMarginsMm(QuoteMarginsMm::Preset::wide), QuoteMarginsMm(28, 28, 28, 28));

    struct Row {
        QuoteMarginsMm margins;
        bool valid;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each side must lie from 10 to 40, both ends included. The failing rows break one side at a
    // time, so a check that skipped a side would be noticed. NaN must fail too, although it is
    // neither below 10 nor above 40.
    const Row rows[] = {
        {{10, 40, 10, 40}, true},  {{9.99, 20, 20, 20}, false}, {{20, 40.01, 20, 20}, false}, {{20, 20, 9, 20}, false},
        {{20, 20, 20, 41}, false}, {{nan, 20, 20, 20}, false},  {{20, 20, 20, -20}, false},
    };
    for (const Row& row : rows) {
        // The rows have no name, so the four values identify the failing one.
        SCOPED_TRACE(::testing::Message() << row.margins.top << ' ' << row.margins.right << ' ' << row.margins.bottom
                                          << ' ' << row.margins.left);
        EXPECT_EQ(row.margins.isValid(), row.valid);
    }
}

TEST(QuoteTemplateView, ReadsWithDefaults)
{
    // An empty object reads as the default view; the fields are then checked one by one to pin the
    // defaults themselves.
    const QuoteTemplateView empty = decode<QuoteTemplateView>("{}");
    EXPECT_EQ(empty, QuoteTemplateView());
    EXPECT_EQ(empty.accentColor, "#3B4CC8");
    EXPECT_EQ(empty.layout, "classic");
    EXPECT_EQ(empty.styleRaw, "classic");
    EXPECT_EQ(empty.fontRaw, "sans");
    EXPECT_EQ(empty.margins, QuoteMarginsMm(20, 20, 20, 20));
    EXPECT_EQ(empty.defaultBlocksCount, 0);
    EXPECT_FALSE(empty.hasLogo);
    EXPECT_EQ(empty.cover, QuoteCover::none());
    // Absent sections stay absent in the view instead of being filled with the default list.
    EXPECT_EQ(empty.elements, std::nullopt);
    decodeFailure<QuoteTemplateView>("[]");

    // Only the length of the array is kept, so elements of any type count. An object is not an
    // array and gives 0.
    EXPECT_EQ(decode<QuoteTemplateView>(R"({"defaultBlocks": [1, true, {}]})").defaultBlocksCount, 3);
    EXPECT_EQ(decode<QuoteTemplateView>(R"({"defaultBlocks": {"a": 1}})").defaultBlocksCount, 0);
    // A cover object with an unfamiliar kind reads as unknown, but a cover that is no object falls
    // back to none, the default.
    EXPECT_EQ(decode<QuoteTemplateView>(R"({"cover": {"kind": "film"}})").cover, QuoteCover::unknown());
    EXPECT_EQ(decode<QuoteTemplateView>(R"({"cover": 7, "margins": 12})"), QuoteTemplateView());

    // Here the bad element false is dropped and the readable section stays, unlike in a patch,
    // where one bad section discards the whole list.
    const QuoteTemplateView view = decode<QuoteTemplateView>(R"({"accentColor": "#abc", "isDefaultAccent": true,
        "layout": "grid", "font": "serif", "margins": {"top": 12}, "headerText": "H", "footerText": "F",
        "hasLogo": true, "logoUrl": "/logo.png", "style": "minimal", "cover": {"kind": "image", "assetKey": "c"},
        "elements": [{"id": "notes"}, false]})");
    const QuoteTemplateView typed("#abc", true, "grid", QuoteDesignFont::serif, QuoteMarginsMm(12, 20, 20, 20), "H",
                                  "F", 0, true, "/logo.png", QuoteDesignStyle::minimal, QuoteCover::image("c"),
                                  QList<QuoteDesignElement>{{"notes", true}});
    EXPECT_EQ(view, typed);
}

TEST(QuoteTemplatePatch, WritesOnlyWhatChanges)
{
    // A fresh patch has every field absent, and absent fields are left out of the JSON.
    QuoteTemplatePatch patch;
    EXPECT_TRUE(patch.isEmpty());
    EXPECT_EQ(encodeJson(patch), "{}");

    // Null is a change in its own right: it is written out as a reset, whereas an absent field
    // leaves the stored value alone.
    patch.accentColor = QuotePatchField<QString>::null();
    patch.style = QuotePatchField<QString>("modern");
    EXPECT_FALSE(patch.isEmpty());
    EXPECT_EQ(encodeJson(patch), R"({"accentColor":null,"style":"modern"})");

    QuoteTemplatePatch full;
    full.accentColor = QuotePatchField<QString>("#0F6B48");
    full.font = "serif";
    full.margins = QuoteMarginsMm(QuoteMarginsMm::Preset::narrow);
    // Empty text counts as a value and must be written, otherwise a header could not be cleared.
    full.headerText = "";
    full.footerText = "Fine";
    full.style = QuotePatchField<QString>::null();
    full.cover = QuotePatchField<QuoteCover>(QuoteCover::procedural("bold"));
    full.elements = QuotePatchField<QList<QuoteDesignElement>>(QList<QuoteDesignElement>{{"cover", false}});
    EXPECT_EQ(encodeJson(full),
              R"({"accentColor":"#0F6B48","font":"serif","margins":{"top":12,"right":12,"bottom":12,"left":12},)"
              R"("headerText":"","footerText":"Fine","style":null,"cover":{"kind":"procedural","preset":"bold"},)"
              R"("elements":[{"id":"cover","enabled":false}]})");
    // The null style has to survive the round trip as null and not turn into absent.
    EXPECT_EQ(decode<QuoteTemplatePatch>(encodeJson(full)), full);
}

TEST(QuoteTemplatePatch, ReadsLeniently)
{
    struct Row {
        const char* name;
        const char* json;
        QuoteTemplatePatch expected;
    };
    // In a patch a cover that is no object becomes unknown, where the view would fall back to
    // none.
    QuoteTemplatePatch unknownCover;
    unknownCover.cover = QuotePatchField<QuoteCover>(QuoteCover::unknown());
    // These four fields can carry null. The font cannot, so the "nulls reset" row expects its null
    // to read as absent.
    QuoteTemplatePatch resetAll;
    resetAll.accentColor = QuotePatchField<QString>::null();
    resetAll.style = QuotePatchField<QString>::null();
    resetAll.cover = QuotePatchField<QuoteCover>::null();
    resetAll.elements = QuotePatchField<QList<QuoteDesignElement>>::null();
    QuoteTemplatePatch sections;
    sections.elements = QuotePatchField<QList<QuoteDesignElement>>(QList<QuoteDesignElement>{{"intro", true}});
    // Unreadable values mostly read as absent, so applying the patch changes nothing there. A
    // section list with one bad entry is dropped as a whole, because sending the shortened list
    // would remove a section.
    const Row rows[] = {
        {"empty", "{}", QuoteTemplatePatch()},
        {"a cover that is no object", R"({"cover": 7})", unknownCover},
        {"one bad section keeps the list", R"({"elements": [{"id": "intro"}, 3]})", QuoteTemplatePatch()},
        {"readable sections", R"({"elements": [{"id": "intro"}]})", sections},
        {"a font that is no text", R"({"font": 3, "margins": "wide", "headerText": null})", QuoteTemplatePatch()},
        {"nulls reset", R"({"accentColor": null, "style": null, "cover": null, "elements": null, "font": null})",
         resetAll},
        {"unreadable patch fields keep", R"({"accentColor": 5, "style": [], "elements": {}})", QuoteTemplatePatch()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decode<QuoteTemplatePatch>(row.json), row.expected);
    }
    // Leniency stops at the top level: the patch itself must be an object.
    decodeFailure<QuoteTemplatePatch>("null");
    decodeFailure<QuoteTemplatePatch>("[]");
}

TEST(QuoteTemplatePatch, MergesLaterOverEarlier)
{
    QuoteTemplatePatch setAccent;
    setAccent.accentColor = QuotePatchField<QString>("#1F2A5C");
    setAccent.headerText = "Uno";
    QuoteTemplatePatch resetAccent;
    resetAccent.accentColor = QuotePatchField<QString>::null();
    resetAccent.footerText = "Due";

    // The argument is the later patch. Its present fields win, including null, and its absent ones
    // let the earlier value through: the accent ends as a reset while "Uno" remains.
    const QuoteTemplatePatch merged = setAccent.merging(resetAccent);
    EXPECT_TRUE(merged.accentColor.isNull());
    EXPECT_EQ(merged.headerText, "Uno");
    EXPECT_EQ(merged.footerText, "Due");
    // An empty patch is neutral on either side of a merge.
    EXPECT_EQ(setAccent.merging(QuoteTemplatePatch()), setAccent);
    EXPECT_EQ(QuoteTemplatePatch().merging(setAccent), setAccent);
    // In the other order the later value replaces the earlier reset.
    EXPECT_EQ(resetAccent.merging(setAccent).accentColor, QuotePatchField<QString>("#1F2A5C"));
}

TEST(QuoteTemplatePatch, HashesLikeItCompares)
{
    // Qt treats a null and an empty QString as equal, so the state of the field, and not just its
    // text, must enter both comparison and hash.
    QuoteTemplatePatch reset;
    reset.style = QuotePatchField<QString>::null();
    QuoteTemplatePatch setEmpty;
    setEmpty.style = QuotePatchField<QString>("");
    EXPECT_NE(reset, setEmpty);
    EXPECT_NE(qHash(reset), qHash(setEmpty));
    EXPECT_NE(qHash(reset), qHash(QuoteTemplatePatch()));
    EXPECT_EQ(qHash(decode<QuoteTemplatePatch>(encodeJson(reset))), qHash(reset));

    const QuoteTemplateDraft start = templateStartDraft();
    QuoteTemplateDraft copy = start;
    EXPECT_EQ(qHash(copy), qHash(start));
    // An empty section list differs from the absent one in the starting draft.
    copy.elements = QList<QuoteDesignElement>{};
    EXPECT_NE(qHash(copy), qHash(start));
}

TEST(QuoteTemplateDraft, StartsFromTheView)
{
    const QuoteTemplateDraft fromEmpty(decode<QuoteTemplateView>("{}"));
    EXPECT_EQ(fromEmpty, QuoteTemplateDraft());
    // The draft holds the accent without '#', in upper case and with six digits: "#abc" becomes
    // "AABBCC". Text that is no colour gives the default accent.
    EXPECT_EQ(fromEmpty.accentHex, "3B4CC8");
    EXPECT_TRUE(fromEmpty.isValid());

    EXPECT_EQ(QuoteTemplateDraft(decode<QuoteTemplateView>(R"({"accentColor": "#abc"})")).accentHex, "AABBCC");
    EXPECT_EQ(QuoteTemplateDraft(decode<QuoteTemplateView>(R"({"accentColor": "blu"})")).accentHex, "3B4CC8");

    // Values the editor cannot offer fall back: font names match by exact case, so "SERIF" gives
    // sans, and an unknown style or cover gives classic or none. Sections are taken as read, with
    // "lines" still off, since normalising waits until the patch.
    const QuoteTemplateDraft draft(decode<QuoteTemplateView>(R"({"font": "SERIF", "style": "nuovo",
        "cover": {"kind": "odd"}, "elements": [{"id": "lines", "enabled": false}]})"));
    EXPECT_EQ(draft.font, QuoteDesignFont::sans);
    EXPECT_EQ(draft.style, QuoteDesignStyle::classic);
    EXPECT_EQ(draft.cover, QuoteCover::none());
    EXPECT_EQ(draft.elements, (QList<QuoteDesignElement>{{"lines", false}}));

    const QuoteTemplateDraft start = templateStartDraft();
    EXPECT_EQ(start.font, QuoteDesignFont::serif);
    EXPECT_EQ(start.style, QuoteDesignStyle::modern);
    EXPECT_EQ(start.accentHex, "1F2A5C");
}

TEST(QuoteTemplateDraft, Validates)
{
    QuoteTemplateDraft draft;
    // The limit is 200 characters inclusive. Each field is cleared before the next is tried, so
    // every failure has a single cause.
    draft.headerText = QString(200, 'a');
    EXPECT_TRUE(draft.isValid());
    draft.headerText = QString(201, 'a');
    EXPECT_FALSE(draft.isValid());
    draft.headerText.clear();
    // Counted in user-perceived characters: an "e" with a combining accent is one.
    draft.footerText = QString::fromUtf8("e\u0301").repeated(200);
    EXPECT_TRUE(draft.isValid());
    draft.footerText += 'x';
    EXPECT_FALSE(draft.isValid());
    draft.footerText.clear();
    draft.accentHex = "GG0000";
    EXPECT_FALSE(draft.isValid());
    // The three-digit form is valid too. This also clears the colour error, leaving the margin as
    // the only cause of the last failure.
    draft.accentHex = "abc";
    EXPECT_TRUE(draft.isValid());
    draft.margins.left = 9.99;
    EXPECT_FALSE(draft.isValid());
}

TEST(QuoteTemplateDraft, PatchesOnlyWhatChanged)
{
    const QuoteTemplateDraft start = templateStartDraft();
    // The argument is the baseline and the receiver holds the edits; comparing a draft with itself
    // yields nothing to send.
    EXPECT_TRUE(start.patch(start).isEmpty());

    QuoteTemplateDraft edited = start;
    // Choosing the default accent is sent as null, a reset, rather than as the colour "#3B4CC8".
    edited.accentHex = "3B4CC8";
    EXPECT_EQ(encodeJson(edited.patch(start)), R"({"accentColor":null})");

    QuoteTemplateDraft fromDefault;
    QuoteTemplateDraft green = fromDefault;
    green.accentHex = "0F6B48";
    EXPECT_EQ(encodeJson(green.patch(fromDefault)), R"({"accentColor":"#0F6B48"})");

    edited = start;
    edited.headerText.clear();
    edited.font = QuoteDesignFont::sans;
    edited.style = QuoteDesignStyle::quenta;
    edited.cover = QuoteCover::procedural("bold");
    EXPECT_EQ(encodeJson(edited.patch(start)),
              R"({"font":"sans","headerText":"","style":"quenta","cover":{"kind":"procedural","preset":"bold"}})");

    edited = start;
    // Margins travel as one object, so changing the top sends the other three sides as well.
    edited.margins.top = 20;
    EXPECT_EQ(encodeJson(edited.patch(start)), R"({"margins":{"top":20,"right":20,"bottom":20,"left":20}})");
    edited = start;
    // NaN is unequal even to itself, so two identical copies still count as a change of margins.
    edited.margins.top = std::numeric_limits<double>::quiet_NaN();
    QuoteTemplateDraft same = edited;
    EXPECT_TRUE(edited.patch(same).margins.has_value());

    // Sections: an absent list is the default list.
    QuoteTemplateDraft withDefaults = start;
    // Writing the default list out in full, or dropping it again, is no change in either
    // direction.
    withDefaults.elements = QuoteDesignElements::defaults();
    EXPECT_TRUE(start.patch(withDefaults).elements.isAbsent());
    EXPECT_TRUE(withDefaults.patch(start).elements.isAbsent());
    // The trailing underscore is needed because signed is a C++ keyword.
    QuoteTemplateDraft signed_ = start;
    signed_.elements = QuoteDesignElements::setEnabled(QuoteDesignElements::defaults(), "signature", true);
    const QuoteTemplatePatch signedPatch = signed_.patch(withDefaults);
    // Stops the test before value() is read from a field that has none. The whole list of 13 is
    // sent, not just the switched entry.
    ASSERT_TRUE(signedPatch.elements.hasValue());
    EXPECT_EQ(signedPatch.elements.value().size(), 13);
    EXPECT_TRUE(signedPatch.elements.value().last().enabled);
    // A list that only normalises differently is no change; the one sent is normalised.
    QuoteTemplateDraft linesOff = start;
    // Normalising {"-lines", "cover"} gives {"cover", "lines"}, exactly the list in linesOn.
    // Against linesOn there is nothing to send; against the absent list, which stands for the 13
    // defaults, the normalised form goes out.
    linesOff.elements = QList<QuoteDesignElement>{{"lines", false}, {"cover", true}};
    QuoteTemplateDraft linesOn = start;
    linesOn.elements = QList<QuoteDesignElement>{{"cover", true}, {"lines", true}};
    EXPECT_TRUE(linesOff.patch(linesOn).elements.isAbsent());
    EXPECT_EQ(linesOff.patch(start).elements.value(), linesOn.elements);
}
