/*
 * Checks the design of a quote in three forms: the sparse design with optional fields, the
 * effective one where defaults fill the gaps, and the level view that holds both and tells where
 * each field came from. They share the cover type, which never fails to read but turns what it
 * cannot use into unknown. Style and font are kept as raw text with a typed reading on top, so an
 * unfamiliar name survives. The difference between an absent field and one set to null or none
 * runs through all the tests.
 */
#include "Models/Quotes/QuoteDesign.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Fills all fields, which the clearing loop relies on. The accent goes in with # and small letters
// on purpose, as the constructor is expected to clean it.
QuoteDesign designWithLogoAndSections()
{
    return QuoteDesign(QuoteDesignStyle::classic, "#3b4cc8", QuoteDesignFont::sans, Patch<QString>("logo-1"), "Testa",
                       "Piede", QuoteCover::image("cover-9"),
                       QList<QuoteDesignElement>{{"cover", true}, {"lines", true}, {"notes", false}});
}

} // namespace

TEST(QuoteCover, ReadsEveryForm)
{
    // Kinds match by exact case, and keys that do not belong to the kind are ignored. An empty
    // preset is still accepted as procedural, while an empty asset key makes an image unknown.
    // Even a bare number or string gives unknown instead of an error, which lets a design holding
    // such a cover go on reading its other fields.
    struct Row {
        const char* json;
        QuoteCover expected;
    };
    const Row rows[] = {
        {R"({"kind": "none"})", QuoteCover::none()},
        {R"({"kind": "none", "preset": "aurora"})", QuoteCover::none()},
        {R"({"kind": "procedural", "preset": "aurora"})", QuoteCover::procedural("aurora")},
        {R"({"kind": "procedural", "preset": "Neon"})", QuoteCover::procedural("Neon")},
        {R"({"kind": "procedural", "preset": ""})", QuoteCover::procedural("")},
        {R"({"kind": "procedural"})", QuoteCover::unknown()},
        {R"({"kind": "procedural", "preset": null})", QuoteCover::unknown()},
        {R"({"kind": "procedural", "preset": 3})", QuoteCover::unknown()},
        {R"({"kind": "image", "assetKey": "k/1"})", QuoteCover::image("k/1")},
        {R"({"kind": "image", "assetKey": ""})", QuoteCover::unknown()},
        {R"({"kind": "image"})", QuoteCover::unknown()},
        {R"({"kind": "image", "assetKey": 5})", QuoteCover::unknown()},
        {R"({"kind": "video"})", QuoteCover::unknown()},
        {R"({"kind": "NONE"})", QuoteCover::unknown()},
        {R"({"kind": null})", QuoteCover::unknown()},
        {R"({})", QuoteCover::unknown()},
        {R"(7)", QuoteCover::unknown()},
        {R"("none")", QuoteCover::unknown()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        EXPECT_EQ(decode<QuoteCover>(row.json), row.expected);
    }
}

TEST(QuoteCover, WritesAndDescribesItself)
{
    EXPECT_EQ(encodeJson(QuoteCover::procedural("texture")), R"({"kind":"procedural","preset":"texture"})");
    EXPECT_EQ(encodeJson(QuoteCover::image("a b")), R"({"kind":"image","assetKey":"a b"})");
    EXPECT_EQ(encodeJson(QuoteCover::none()), R"({"kind":"none"})");
    // Unknown is written as none, so the distinction is lost once a cover has been through JSON.
    EXPECT_EQ(encodeJson(QuoteCover::unknown()), R"({"kind":"none"})");

    EXPECT_EQ(QuoteCover::procedural("skyline").preset(), QuoteCoverPreset::skyline);
    // The typed preset needs the exact spelling, and other kinds give none even if their text
    // happens to be a preset name.
    EXPECT_EQ(QuoteCover::procedural("Skyline").preset(), std::nullopt);
    EXPECT_EQ(QuoteCover::image("skyline").preset(), std::nullopt);
    EXPECT_EQ(QuoteCover::image("k").assetKey(), "k");
    EXPECT_EQ(QuoteCover::none().assetKey(), std::nullopt);

    EXPECT_TRUE(QuoteCover::none().isBlank());
    EXPECT_TRUE(QuoteCover::unknown().isBlank());
    EXPECT_TRUE(QuoteCover::procedural("").isBlank());
    // A preset name that is not known counts as blank, although its text is kept and would be
    // written out.
    EXPECT_TRUE(QuoteCover::procedural("neon").isBlank());
    EXPECT_FALSE(QuoteCover::procedural("bold").isBlank());
    EXPECT_FALSE(QuoteCover::image("k").isBlank());
    // The two covers hold the same text, so the kind has to take part in the hash.
    EXPECT_NE(qHash(QuoteCover::image("k")), qHash(QuoteCover::procedural("k")));
}

TEST(QuoteDesign, KeepsTheThreeStatesOfTheLogoKey)
{
    // A null logo means that no logo is wanted, and it counts as content: the design is not empty
    // and null is written back. An absent key says nothing and is left out.
    const QuoteDesign noLogo = decode<QuoteDesign>(R"({"logoKey": null})");
    EXPECT_TRUE(noLogo.logoKey.isNull());
    EXPECT_TRUE(noLogo.isSet(QuoteDesignField::logoKey));
    EXPECT_FALSE(noLogo.isEmpty());
    EXPECT_EQ(encodeJson(noLogo), R"({"logoKey":null})");

    const QuoteDesign empty = decode<QuoteDesign>("{}");
    EXPECT_TRUE(empty.logoKey.isAbsent());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(encodeJson(empty), "{}");
    EXPECT_NE(noLogo, empty);
    EXPECT_NE(qHash(noLogo), qHash(empty));

    const QuoteDesign numberLogo = decode<QuoteDesign>(R"({"logoKey": 42, "headerText": "Offerta", "style": 3})");
    // A number must not read as null, since that would turn a bad value into an explicit choice of
    // no logo. It counts as absent, and the header beside it is still read.
    EXPECT_TRUE(numberLogo.logoKey.isAbsent());
    EXPECT_EQ(numberLogo.headerText, "Offerta");
    EXPECT_EQ(numberLogo.styleRaw, std::nullopt);

    const QuoteDesign withLogo = decode<QuoteDesign>(R"({"logoKey": "logos/a.png"})");
    ASSERT_TRUE(withLogo.logoKey.hasValue());
    EXPECT_EQ(withLogo.logoKey.value(), "logos/a.png");
    // Clearing returns a changed copy. It leads to absent, not to null, so a design whose only
    // content was a null logo becomes empty.
    EXPECT_TRUE(withLogo.clearing(QuoteDesignField::logoKey).logoKey.isAbsent());
    EXPECT_TRUE(noLogo.clearing(QuoteDesignField::logoKey).isEmpty());
}

TEST(QuoteDesign, ReadsEachFieldOnItsOwn)
{
    // Each field stands or falls alone here. Classic keeps its raw text but has no typed style,
    // the image without a key gives no cover, and the 5 is dropped from the elements while its
    // neighbours stay. An element without enabled is on.
    const QuoteDesign d = decode<QuoteDesign>(R"({"style": "Classic", "accentColor": "  #3b4cc8 ", "font": "serif",
        "headerText": "", "footerText": null, "cover": {"kind": "image"},
        "elements": [{"id": "intro"}, 5, {"id": "cover", "enabled": false}], "extra": true})");
    EXPECT_EQ(d.styleRaw, "Classic");
    EXPECT_EQ(d.style(), std::nullopt);
    EXPECT_EQ(d.accentColor, "3B4CC8");
    EXPECT_EQ(d.font(), QuoteDesignFont::serif);
    EXPECT_EQ(d.headerText, "");
    EXPECT_EQ(d.footerText, std::nullopt);
    EXPECT_EQ(d.cover, std::nullopt);
    ASSERT_TRUE(d.elements);
    // Stored as read, not normalised.
    EXPECT_EQ(*d.elements, (QList<QuoteDesignElement>{{"intro", true}, {"cover", false}}));

    // The accent is cleaned but not judged: zz is no colour and is still kept, in capitals. A lone
    // # leaves an empty string, which is not the same as no accent.
    EXPECT_EQ(decode<QuoteDesign>(R"({"accentColor": "zz"})").accentColor, "ZZ");
    EXPECT_EQ(decode<QuoteDesign>(R"({"accentColor": "#"})").accentColor, "");
    EXPECT_EQ(decode<QuoteDesign>(R"({"elements": {"id": "intro"}})").elements, std::nullopt);
    // An empty list is a value of its own; only something that is no list reads as absent.
    EXPECT_EQ(decode<QuoteDesign>(R"({"elements": []})").elements, QList<QuoteDesignElement>{});
    EXPECT_EQ(decode<QuoteDesign>(R"({"style": "nuovo"})").styleRaw, "nuovo");
    decodeFailure<QuoteDesign>("[]");

    const QuoteDesign none = decode<QuoteDesign>(R"({"cover": {"kind": "none"}})");
    EXPECT_EQ(none.cover, QuoteCover::none());
    EXPECT_TRUE(none.isSet(QuoteDesignField::cover));
    EXPECT_EQ(encodeJson(none), R"({"cover":{"kind":"none"}})");
}

TEST(QuoteDesign, WritesInFieldOrderAndRoundTrips)
{
    const QuoteDesign d = designWithLogoAndSections();
    EXPECT_EQ(d.accentColor, "3B4CC8");
    EXPECT_EQ(d.styleRaw, "classic");
    EXPECT_EQ(d.fontRaw, "sans");
    // Keys are written in this fixed order whatever the order they were read in, so the same
    // design gives the same text.
    EXPECT_EQ(
        encodedKeys(d),
        (QStringList{"style", "accentColor", "font", "logoKey", "headerText", "footerText", "cover", "elements"}));
    EXPECT_EQ(decode<QuoteDesign>(encodeJson(d)), d);

    QuoteDesign unknownCover;
    unknownCover.cover = QuoteCover::unknown();
    // An unknown cover makes the design count as not empty, yet the field is not set and nothing
    // is written. Code that asks whether there is something to save gets different answers from
    // these calls.
    EXPECT_FALSE(unknownCover.isEmpty());
    EXPECT_FALSE(unknownCover.isSet(QuoteDesignField::cover));
    EXPECT_EQ(encodeJson(unknownCover), "{}");
}

TEST(QuoteDesign, SetsClearsAndApplies)
{
    QuoteDesign d = designWithLogoAndSections();
    // Walks all enum cases, so a field added later is tested too, provided that the helper above
    // sets it; otherwise the first check fails. The inner loop makes sure that clearing one field
    // touches no other.
    for (const QuoteDesignField field : allCases<QuoteDesignField>()) {
        SCOPED_TRACE(wireString(field).toStdString());
        EXPECT_TRUE(d.isSet(field));
        const QuoteDesign cleared = d.clearing(field);
        EXPECT_FALSE(cleared.isSet(field));
        for (const QuoteDesignField other : allCases<QuoteDesignField>())
            if (other != field) {
                EXPECT_TRUE(cleared.isSet(other));
            }
    }
    d.setStyle(std::nullopt);
    EXPECT_FALSE(d.styleRaw);
    d.setFont(QuoteDesignFont::serif);
    EXPECT_EQ(d.fontRaw, "serif");

    const QuoteDesign base = designWithLogoAndSections();
    QuoteDesign unknownCover;
    unknownCover.cover = QuoteCover::unknown();
    unknownCover.headerText = "Altro";
    // An unknown cover holds back the whole application: the header text Altro is not taken over
    // either.
    EXPECT_EQ(base.applying(unknownCover), base);

    QuoteDesign noCover;
    noCover.cover = QuoteCover::none();
    noCover.fontRaw = "serif";
    // With a readable cover the set fields are taken over, here cover and font, and the unset ones
    // keep the base values.
    const QuoteDesign applied = base.applying(noCover);
    EXPECT_EQ(applied.cover, QuoteCover::none());
    EXPECT_EQ(applied.fontRaw, "serif");
    EXPECT_EQ(applied.styleRaw, base.styleRaw);
    EXPECT_EQ(applied.logoKey, base.logoKey);
    EXPECT_EQ(applied.elements, base.elements);
    EXPECT_EQ(base.applying(QuoteDesign()), base);
}

TEST(QuoteDesignEffective, ReadsWithDefaults)
{
    const QuoteDesignEffective empty = decode<QuoteDesignEffective>("{}");
    EXPECT_EQ(empty, QuoteDesignEffective());
    EXPECT_EQ(empty.styleRaw, "classic");
    // The effective accent carries its #, unlike the accent of the sparse design, which is stored
    // without it.
    EXPECT_EQ(empty.accentColor, "#3B4CC8");
    EXPECT_EQ(empty.fontRaw, "sans");
    EXPECT_EQ(empty.logoKey, std::nullopt);
    EXPECT_EQ(empty.cover, QuoteCover::none());
    EXPECT_EQ(empty.elements, QuoteDesignElements::defaults());

    // The typed readings always give a value: Serif does not match by case and falls back to sans.
    // The accent stays as sent, short form and # included.
    const QuoteDesignEffective sent = decode<QuoteDesignEffective>(R"({"style": "CLASSIC", "accentColor": "#abc",
        "font": "Serif", "logoKey": "l", "cover": {"kind": "video"}, "elements": [{"id": "lines", "enabled": false},
        {"id": "cover"}]})");
    EXPECT_EQ(sent.style(), QuoteDesignStyle::classic);
    EXPECT_EQ(sent.accentColor, "#abc");
    EXPECT_EQ(sent.font(), QuoteDesignFont::sans);
    EXPECT_EQ(sent.logoKey, "l");
    EXPECT_EQ(sent.cover, QuoteCover::unknown());
    // The elements are normalised, in contrast to the sparse design: cover moves to the front, and
    // lines is switched on although it was sent as off.
    EXPECT_EQ(sent.elements, (QList<QuoteDesignElement>{{"cover", true}, {"lines", true}}));

    EXPECT_EQ(decode<QuoteDesignEffective>(R"({"cover": 7, "elements": 3})"), QuoteDesignEffective());
    // Wrong types give the default sections, but an empty list stays empty.
    EXPECT_EQ(decode<QuoteDesignEffective>(R"({"elements": []})").elements, QList<QuoteDesignElement>{});
    EXPECT_EQ(decode<QuoteDesignEffective>(R"({"style": "modern"})").style(), QuoteDesignStyle::modern);

    const QuoteDesignEffective typed(QuoteDesignStyle::minimal, "#000000", QuoteDesignFont::serif, std::nullopt, "", "",
                                     QuoteCover::none(), QuoteDesignElements::defaults());
    EXPECT_EQ(typed.styleRaw, "minimal");
    EXPECT_EQ(typed.fontRaw, "serif");
}

TEST(QuoteDesignLevelView, ReadsWithDefaultsAndTellsSources)
{
    const QuoteDesignLevelView empty = decode<QuoteDesignLevelView>("{}");
    EXPECT_EQ(empty.level, "quote");
    EXPECT_EQ(empty.own, std::nullopt);
    EXPECT_EQ(empty.effective, QuoteDesignEffective());
    EXPECT_TRUE(empty.sources.isEmpty());
    EXPECT_FALSE(empty.canEdit);
    decodeFailure<QuoteDesignLevelView>("null");

    // An own design that sets nothing usable reads as no own design, be it {} or just a cover of
    // an unknown kind. A null logo is enough to keep it, because that is a choice.
    EXPECT_EQ(decode<QuoteDesignLevelView>(R"({"own": {}})").own, std::nullopt);
    EXPECT_EQ(decode<QuoteDesignLevelView>(R"({"own": {"cover": {"kind": "hologram"}}})").own, std::nullopt);
    EXPECT_EQ(decode<QuoteDesignLevelView>(R"({"own": {"logoKey": null}})").own->logoKey, Patch<QString>::null());

    // The source texts are turned into levels on request: default has its own level, while a name
    // such as galaxy and a field without an entry both give unknown.
    const QuoteDesignLevelView view = decode<QuoteDesignLevelView>(R"({"level": "issuer", "canEdit": true,
        "own": {"font": "serif"}, "sources": {"font": "issuer", "style": "galaxy", "cover": "default"}})");
    EXPECT_EQ(view.level, "issuer");
    EXPECT_TRUE(view.canEdit);
    ASSERT_TRUE(view.own);
    EXPECT_EQ(view.own->font(), QuoteDesignFont::serif);
    EXPECT_EQ(view.source(QuoteDesignField::font), QuoteDesignLevelKind::issuer);
    EXPECT_EQ(view.source(QuoteDesignField::style), QuoteDesignLevelKind::unknown);
    EXPECT_EQ(view.source(QuoteDesignField::cover), QuoteDesignLevelKind::defaultLevel);
    EXPECT_EQ(view.source(QuoteDesignField::accentColor), QuoteDesignLevelKind::unknown);

    const QuoteDesignLevelView badFields = decode<QuoteDesignLevelView>(
        R"({"level": 4, "own": "x", "effective": [], "sources": {"font": 1}, "canEdit": "yes"})");
    // Five wrong types at once leave the plain defaults: level quote, no own design, no sources
    // and no right to edit.
    EXPECT_EQ(badFields, QuoteDesignLevelView());
}
